// The script host a window owns: language, time-out, named objects, code, and running procedures.
#pragma once

#include "platform/script/ScriptError.h"
#include "platform/script/ScriptObject.h"

#include <functional>
#include <memory>
#include <optional>

namespace ordivo::ui {
class Prompter;
}

namespace ordivo::script {

namespace internal {
class Interpreter;
}

class ScriptControl {
public:
    ScriptControl();
    ~ScriptControl();
    ScriptControl(const ScriptControl&) = delete;
    ScriptControl& operator=(const ScriptControl&) = delete;

    // Only "VBScript" is offered; anything else is error 5.
    void setLanguage(const QString& language);
    QString language() const { return QStringLiteral("VBScript"); }
    // Milliseconds one AddCode, Run or Eval may take before it is stopped; 0 or less: no limit.
    void setTimeout(int milliseconds);
    int timeout() const;
    // Called at intervals while a script runs, so a host can keep its window responsive.
    void setEventPump(std::function<void()> pump, int intervalMs = 100);
    // MsgBox and InputBox go here; without one, through ui::prompter().
    void setPrompter(ui::Prompter* prompter);
    // CreateObject(progId) makes one of these; Scripting.Dictionary and
    // Scripting.FileSystemObject are registered from the start.
    void registerClass(const QString& progId, std::function<ObjectRef()> factory);

    // Drops code, variables and objects.
    void reset();
    // The object is seen under its name; Nothing is allowed (a host object not there yet).
    // With globalMembers its members are also reached without the name in front.
    void addObject(const QString& name, ObjectRef object, bool globalMembers = false);
    // Compiles the code and runs its top-level statements; a ScriptError on failure.
    void addCode(const QString& code);
    bool hasProcedure(const QString& name) const;
    // Runs a Sub or Function by name; the Function's value is returned.
    Value run(const QString& name, std::vector<Value> args = {});
    Value eval(const QString& expression);

    // The last error AddCode, Run or Eval raised; cleared at their start.
    const std::optional<ScriptError>& error() const { return m_error; }

private:
    template <typename F>
    auto guarded(F&& f) -> decltype(f());

    std::unique_ptr<internal::Interpreter> m_interpreter;
    std::optional<ScriptError> m_error;
};

}  // namespace ordivo::script

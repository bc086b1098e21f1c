// The script host: wraps the interpreter and keeps the last error for the caller to report.
#include "platform/script/ScriptControl.h"

#include "platform/script/Dictionary.h"
#include "platform/script/FileSystemObject.h"
#include "platform/script/internal/Interpreter.h"

namespace ordivo::script {

ScriptControl::ScriptControl() : m_interpreter(std::make_unique<internal::Interpreter>())
{
    registerClass(QStringLiteral("Scripting.Dictionary"),
                  [] { return std::make_shared<Dictionary>(); });
    registerClass(QStringLiteral("Scripting.FileSystemObject"),
                  [] { return std::make_shared<FileSystemObject>(); });
}

ScriptControl::~ScriptControl() = default;

void ScriptControl::setLanguage(const QString& language)
{
    if (language.compare(u"VBScript", Qt::CaseInsensitive) != 0)
        throw ScriptError(ScriptError::Kind::Runtime, err::InvalidProcedureCall);
}

void ScriptControl::setTimeout(int milliseconds) { m_interpreter->setTimeout(milliseconds); }

int ScriptControl::timeout() const { return m_interpreter->timeout(); }

void ScriptControl::setEventPump(std::function<void()> pump, int intervalMs)
{
    m_interpreter->setEventPump(std::move(pump), intervalMs);
}

void ScriptControl::setPrompter(ui::Prompter* prompter) { m_interpreter->setPrompter(prompter); }

void ScriptControl::registerClass(const QString& progId, std::function<ObjectRef()> factory)
{
    m_interpreter->registerClass(progId, std::move(factory));
}

void ScriptControl::reset()
{
    m_error.reset();
    m_interpreter->reset();
}

void ScriptControl::addObject(const QString& name, ObjectRef object, bool globalMembers)
{
    m_interpreter->addObject(name, std::move(object), globalMembers);
}

template <typename F>
auto ScriptControl::guarded(F&& f) -> decltype(f())
{
    m_error.reset();
    try {
        return f();
    } catch (const ScriptError& e) {
        m_error = e;
        throw;
    } catch (const ordivo::Error& e) {
        // An error from a host object that escaped without passing a statement.
        m_error = ScriptError(ScriptError::Kind::Runtime, e.number(),
                              QString::fromStdString(e.what()));
        throw *m_error;
    }
}

void ScriptControl::addCode(const QString& code)
{
    guarded([&] { m_interpreter->addCode(code); });
}

bool ScriptControl::hasProcedure(const QString& name) const
{
    return m_interpreter->hasProcedure(name);
}

Value ScriptControl::run(const QString& name, std::vector<Value> args)
{
    return guarded([&] { return m_interpreter->run(name, std::move(args)); });
}

Value ScriptControl::eval(const QString& expression)
{
    return guarded([&] { return m_interpreter->eval(expression); });
}

}  // namespace ordivo::script

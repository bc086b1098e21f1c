// What GetRef gives: a script procedure held as an object, called through its default member.
#pragma once

#include "platform/script/ScriptObject.h"

namespace ordivo::script::internal {

class Interpreter;

class ProcedureRef : public ScriptObject {
public:
    ProcedureRef(std::weak_ptr<Interpreter*> interpreter, QString name)
        : m_interpreter(std::move(interpreter)), m_name(std::move(name)) {}

    // f(a, b) and Call f(a, b) run the procedure with the arguments, by value.
    Value defaultMember(const std::vector<Value>& args) override;
    Value call(const QString& name, const std::vector<Value>& args) override;

private:
    std::weak_ptr<Interpreter*> m_interpreter;
    QString m_name;
};

}  // namespace ordivo::script::internal

// Calls through a GetRef reference; one that outlived its interpreter is error 91.
#include "platform/script/internal/ProcedureRef.h"

#include "platform/script/ScriptError.h"
#include "platform/script/internal/Interpreter.h"

namespace ordivo::script::internal {

// Runs the named procedure in the interpreter behind a weak link, which is checked both for having
// expired and for holding a null pointer. Arguments are copied first, so the procedure works on
// its own values. A call without a member name takes the same path.
Value ProcedureRef::defaultMember(const std::vector<Value>& args)
{
    const auto link = m_interpreter.lock();
    if (!link || !*link)
        throw ScriptError(ScriptError::Kind::Runtime, err::ObjectVariableNotSet);
    std::vector<Value> copies;
    for (const Value& a : args)
        copies.push_back(a.copied());
    return (*link)->run(m_name, std::move(copies));
}

Value ProcedureRef::call(const QString& name, const std::vector<Value>& args)
{
    if (name.isEmpty())
        return defaultMember(args);
    return ScriptObject::call(name, args);
}

}  // namespace ordivo::script::internal

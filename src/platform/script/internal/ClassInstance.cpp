// Member access on script class instances, handed to the interpreter that runs them.
#include "platform/script/internal/ClassInstance.h"

#include "platform/script/ScriptError.h"
#include "platform/script/internal/Interpreter.h"

namespace ordivo::script::internal {

// Runs before the members are destroyed, so the interpreter can still use this instance's fields
// and class definition while it terminates it.
ClassInstance::~ClassInstance()
{
    const auto link = m_interpreter.lock();
    if (link && *link)
        (*link)->terminate(*this);
}

Interpreter& ClassInstance::interpreter() const
{
    // The interpreter counts as gone both when the link has expired and when the pointer it holds
    // is null, so both are tested before the double dereference.
    const auto link = m_interpreter.lock();
    if (!link || !*link)
        throw ScriptError(ScriptError::Kind::Runtime, err::ObjectVariableNotSet);
    return **link;
}

Value ClassInstance::get(const QString& name, const std::vector<Value>& args)
{
    return interpreter().memberGet(*this, name, args);
}

void ClassInstance::set(const QString& name, const std::vector<Value>& args, const Value& value)
{
    interpreter().memberSet(*this, name, args, value);
}

Value ClassInstance::defaultMember(const std::vector<Value>& args)
{
    // An empty name stands for the default member in the interpreter's member access.
    return interpreter().memberGet(*this, QString(), args);
}

void ClassInstance::setDefaultMember(const std::vector<Value>& args, const Value& value)
{
    interpreter().memberSet(*this, QString(), args, value);
}

}  // namespace ordivo::script::internal

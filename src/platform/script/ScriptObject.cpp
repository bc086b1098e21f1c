// Default members of the object interface: everything an object does not offer is error 438.
#include "platform/script/ScriptObject.h"

#include "platform/script/ScriptError.h"

namespace ordivo::script {

namespace {

// Being [[noreturn]] lets the defaults below that return a Value consist of this call alone, with
// no return statement.
[[noreturn]] void unsupported(int number = err::NotSupported)
{
    throw ScriptError(ScriptError::Kind::Runtime, number);
}

}  // namespace

Value ScriptObject::get(const QString&, const std::vector<Value>&) { unsupported(); }

void ScriptObject::set(const QString&, const std::vector<Value>&, const Value&) { unsupported(); }

Value ScriptObject::call(const QString& name, const std::vector<Value>& args)
{
    return get(name, args);
}

Value ScriptObject::defaultMember(const std::vector<Value>&) { unsupported(); }

void ScriptObject::setDefaultMember(const std::vector<Value>&, const Value&) { unsupported(); }

std::vector<Value> ScriptObject::enumerate() { unsupported(err::NotACollection); }

// Follows default members recursively until a plain value turns up, so an object whose default
// member is another object is unwrapped once more.
vb::Variant ScriptObject::plain(const Value& value)
{
    if (value.isVariant())
        return value.variant();
    if (value.isArray())
        unsupported(err::TypeMismatch);
    // Nothing also counts as an object, so the null test has to come before the call through the
    // pointer.
    if (!value.object())
        unsupported(err::ObjectVariableNotSet);
    return plain(value.object()->defaultMember({}));
}

}  // namespace ordivo::script

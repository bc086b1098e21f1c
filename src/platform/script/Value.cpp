// Script values: plain values, object references and arrays.
#include "platform/script/Value.h"

#include "platform/script/ScriptArray.h"
#include "platform/script/ScriptError.h"

namespace ordivo::script {

const vb::Variant& Value::variant() const
{
    if (const auto* v = std::get_if<vb::Variant>(&m_v))
        return *v;
    throw ScriptError(ScriptError::Kind::Runtime, err::TypeMismatch);
}

Value Value::copied() const
{
    if (isArray() && array())
        return Value(array()->clone());
    return *this;
}

}  // namespace ordivo::script

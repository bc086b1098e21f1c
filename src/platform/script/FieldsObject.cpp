// Fields of a recordset for scripts.
#include "platform/script/FieldsObject.h"

#include "platform/script/FieldObject.h"
#include "platform/script/RecordsetObject.h"
#include "platform/script/ScriptError.h"

namespace ordivo::script {

Value FieldsObject::get(const QString& name, const std::vector<Value>& args)
{
    const QString key = name.toUpper();
    if (key == u"COUNT" && args.empty())
        return vb::Variant(m_owner->recordset()->fieldCount());
    if (key == u"ITEM")
        return defaultMember(args);
    return ScriptObject::get(name, args);
}

Value FieldsObject::defaultMember(const std::vector<Value>& args)
{
    if (args.size() != 1)
        throw ScriptError(ScriptError::Kind::Runtime, err::WrongArgumentCount);
    return ObjectRef(
        std::make_shared<FieldObject>(m_owner->recordset(), m_owner->fieldIndex(args[0])));
}

std::vector<Value> FieldsObject::enumerate()
{
    std::vector<Value> out;
    for (int i = 0; i < m_owner->recordset()->fieldCount(); ++i)
        out.emplace_back(ObjectRef(std::make_shared<FieldObject>(m_owner->recordset(), i)));
    return out;
}

}  // namespace ordivo::script

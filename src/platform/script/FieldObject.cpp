// Field values between the database layer's QVariants and script values.
#include "platform/script/FieldObject.h"

#include "platform/db/FieldType.h"
#include "platform/script/ScriptError.h"
#include "platform/vb/Currency.h"

namespace ordivo::script {

vb::Variant FieldObject::valueOf(const db::Recordset& rs, int index)
{
    const QVariant stored = rs.value(index);
    if (stored.isNull() || !stored.isValid())
        return vb::Variant::null();
    switch (rs.field(index).type) {
    case db::FieldType::Boolean: return vb::Variant(stored.toLongLong() != 0);
    case db::FieldType::Byte: return vb::Variant::byte(static_cast<std::uint8_t>(stored.toInt()));
    case db::FieldType::Integer:
        return vb::Variant::integer(static_cast<std::int16_t>(stored.toInt()));
    case db::FieldType::Long: return vb::Variant(stored.toInt());
    case db::FieldType::Single: return vb::Variant::single(stored.toFloat());
    case db::FieldType::Currency:
        if (stored.canConvert<vb::Currency>() && stored.typeId() == qMetaTypeId<vb::Currency>())
            return vb::Variant(stored.value<vb::Currency>());
        return vb::Variant(vb::Currency::fromDouble(stored.toDouble()));
    default: return vb::Variant::fromQVariant(stored);
    }
}

QVariant FieldObject::toStored(const vb::Variant& value)
{
    if (value.type() == vb::VarType::Currency)
        return QVariant(value.currency().toDouble());  // the layer rounds Currency to 4 decimals
    return value.toQVariant();
}

Value FieldObject::get(const QString& name, const std::vector<Value>& args)
{
    const QString key = name.toUpper();
    if (!args.empty())
        return ScriptObject::get(name, args);
    if (key == u"VALUE")
        return valueOf(*m_rs, m_index);
    const db::Field& field = m_rs->field(m_index);
    if (key == u"NAME")
        return vb::Variant(field.name);
    if (key == u"TYPE")
        return vb::Variant(static_cast<int>(field.type));
    if (key == u"SIZE")
        return vb::Variant(field.size);
    return ScriptObject::get(name, args);
}

void FieldObject::set(const QString& name, const std::vector<Value>& args, const Value& value)
{
    if (name.compare(u"Value", Qt::CaseInsensitive) == 0 && args.empty())
        m_rs->setValue(m_index, toStored(plain(value)));
    else
        ScriptObject::set(name, args, value);
}

Value FieldObject::defaultMember(const std::vector<Value>& args)
{
    if (!args.empty())
        return ScriptObject::defaultMember(args);
    return valueOf(*m_rs, m_index);
}

void FieldObject::setDefaultMember(const std::vector<Value>& args, const Value& value)
{
    if (!args.empty())
        ScriptObject::setDefaultMember(args, value);
    m_rs->setValue(m_index, toStored(plain(value)));
}

}  // namespace ordivo::script

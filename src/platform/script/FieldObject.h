// One field of a recordset: Value (its default member), Name, Type, Size; always the current row's.
#pragma once

#include "platform/db/Recordset.h"
#include "platform/script/ScriptObject.h"

namespace ordivo::script {

class FieldObject : public ScriptObject {
public:
    FieldObject(std::shared_ptr<db::Recordset> recordset, int index)
        : m_rs(std::move(recordset)), m_index(index) {}

    QString typeName() const override { return QStringLiteral("Field"); }
    Value get(const QString& name, const std::vector<Value>& args) override;
    void set(const QString& name, const std::vector<Value>& args, const Value& value) override;
    Value defaultMember(const std::vector<Value>& args) override;
    void setDefaultMember(const std::vector<Value>& args, const Value& value) override;

    // The stored value with the field's own sub-type (Yes/No as Boolean, Currency exact).
    static vb::Variant valueOf(const db::Recordset& rs, int index);
    static QVariant toStored(const vb::Variant& value);

private:
    std::shared_ptr<db::Recordset> m_rs;
    int m_index;
};

}  // namespace ordivo::script

// A recordset as scripts see it: moving, fields by name or position, editing, finding.
#pragma once

#include "platform/db/Recordset.h"
#include "platform/script/ScriptObject.h"

namespace ordivo::script {

class RecordsetObject : public ScriptObject {
public:
    explicit RecordsetObject(db::Recordset recordset);

    QString typeName() const override { return QStringLiteral("Recordset"); }
    Value get(const QString& name, const std::vector<Value>& args) override;
    void set(const QString& name, const std::vector<Value>& args, const Value& value) override;
    // rs("CODICE") and rs(0): the field; rs("CODICE") = x writes it.
    Value defaultMember(const std::vector<Value>& args) override;
    void setDefaultMember(const std::vector<Value>& args, const Value& value) override;

    // Field objects share the recordset, so they follow its current record.
    const std::shared_ptr<db::Recordset>& recordset() const { return m_rs; }
    int fieldIndex(const Value& nameOrPosition) const;  // 3265 when there is no such field

private:
    Value moveOrEdit(const QString& key, const std::vector<Value>& args, bool& handled);
    Value find(const QString& key, const std::vector<Value>& args, bool& handled);

    std::shared_ptr<db::Recordset> m_rs;
};

}  // namespace ordivo::script

// The Fields collection of a recordset: Count, Item, For Each.
#pragma once

#include "platform/db/Recordset.h"
#include "platform/script/ScriptObject.h"

namespace ordivo::script {

class RecordsetObject;

class FieldsObject : public ScriptObject {
public:
    explicit FieldsObject(std::shared_ptr<RecordsetObject> owner) : m_owner(std::move(owner)) {}

    QString typeName() const override { return QStringLiteral("Fields"); }
    Value get(const QString& name, const std::vector<Value>& args) override;
    Value defaultMember(const std::vector<Value>& args) override;
    std::vector<Value> enumerate() override;

private:
    std::shared_ptr<RecordsetObject> m_owner;
};

}  // namespace ordivo::script

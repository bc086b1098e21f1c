// A database as scripts see it (Db, DbStampe): Execute, OpenRecordset, RecordsAffected, Close.
#pragma once

#include "platform/db/Database.h"
#include "platform/script/ScriptObject.h"

namespace ordivo::script {

class DatabaseObject : public ScriptObject {
public:
    explicit DatabaseObject(db::Database database) : m_db(std::move(database)) {}

    QString typeName() const override { return QStringLiteral("Database"); }
    Value get(const QString& name, const std::vector<Value>& args) override;

    // The legacy engine's numbers for recordset types and the fail-on-error option.
    static db::RecordsetType recordsetType(int legacyType);
    static constexpr int dbFailOnError = 128;

private:
    db::Database m_db;
};

}  // namespace ordivo::script

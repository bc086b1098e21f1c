// Rows of a document staged in the user's scratch database, written through the archive's
// connection so that one transaction covers both files.
#include "documents/conversions/StagedRows.h"

#include "platform/db/Database.h"
#include "platform/db/JetLiteral.h"
#include "platform/db/Recordset.h"

#include <QStringList>

namespace ordivo::documents {

QString stagedTable(const db::Database& scratch, const QString& table)
{
    return table + " IN " + db::jetText(scratch.name());
}

void attachStaged(db::Database& main, const QString& table)
{
    main.openRecordset("SELECT COUNT(*) FROM " + table, db::RecordsetType::Snapshot);
}

// Field names come from our own mapping tables, never from outside input.
void insertRow(db::Database& db, const QString& table, const QVariantMap& fields)
{
    QStringList marks;
    for (int i = 0; i < fields.size(); ++i) marks << QStringLiteral("?");
    db.execute("INSERT INTO " + table + " (" + fields.keys().join(", ") + ") VALUES (" +
                   marks.join(", ") + ")",
               db::ExecuteMode::FailOnError, fields.values());
}

int updateRows(db::Database& db, const QString& table, const QVariantMap& fields,
               const QString& condition, const QVariantList& keys)
{
    QStringList set;
    for (auto it = fields.begin(); it != fields.end(); ++it) set << it.key() + "=?";
    return db.execute("UPDATE " + table + " SET " + set.join(", ") + " WHERE " + condition,
                      db::ExecuteMode::FailOnError, QVariantList(fields.values()) << keys);
}

}  // namespace ordivo::documents

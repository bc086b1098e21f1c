// The staged header's first storage, shared by the document windows.
#include "documents/linetools/StagedHeader.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/JetLiteral.h"
#include "platform/db/Transaction.h"

namespace ordivo::documents {

void emptyStaged(db::Database& scratch, const QString& headerTable, const QString& rowsTable) {
    db::Transaction tx(scratch);
    scratch.execute("DELETE * FROM " + headerTable, db::ExecuteMode::FailOnError);
    scratch.execute("DELETE * FROM " + rowsTable, db::ExecuteMode::FailOnError);
    tx.commit();
}

void stageDocument(db::Database& main, db::Database& scratch, const QString& headerTable,
                   const QString& rowsTable, qint32 idKey) {
    emptyStaged(scratch, headerTable, rowsTable);
    const QString file = db::jetText(scratch.name());
    main.execute("INSERT INTO " + headerTable + " IN " + file + " SELECT * FROM " + headerTable +
                     " WHERE ID_KEY=?",
                 db::ExecuteMode::FailOnError, {idKey});
    main.execute("INSERT INTO " + rowsTable + " IN " + file + " SELECT * FROM " + rowsTable +
                     " WHERE ID_KEY=?",
                 db::ExecuteMode::FailOnError, {idKey});
}

void copyHeaderFields(const db::Recordset& from, db::Recordset& to) {
    for (int i = 0; i < to.fieldCount(); ++i) {
        const QString name = to.field(i).name;
        if (name.compare("ID_KEY", Qt::CaseInsensitive) == 0) continue;
        const int source = from.fieldIndex(name);
        if (source >= 0) to.setValue(i, from.value(source));
    }
}

db::Recordset stagedHeader(db::Database& scratch, const QString& table) {
    db::Recordset staged = scratch.openRecordset("SELECT * FROM " + table,
                                                 db::RecordsetType::Dynaset);
    if (staged.eof()) throw db::Error(db::err::NoCurrentRecord, "Nessun record corrente.");
    return staged;
}

qint32 storeStagedHeader(db::Database& main, const db::Recordset& staged, const QString& table,
                         qint32 idDocumento) {
    if (idDocumento != 0) {
        db::Recordset stored = main.openRecordset("SELECT * FROM " + table + " WHERE ID_KEY=?",
                                                  db::RecordsetType::Dynaset, {idDocumento});
        if (!stored.eof()) {
            stored.edit();
            copyHeaderFields(staged, stored);
            stored.update();
            return idDocumento;
        }
    }
    db::Recordset archive = main.openRecordset(table, db::RecordsetType::Table);
    archive.addNew();
    copyHeaderFields(staged, archive);
    archive.update();
    archive.setBookmark(archive.lastModified());
    return archive.value("ID_KEY").toInt();
}

QVariant defaultDestination(db::Database& main, const QString& codCli) {
    db::Recordset dest = main.openRecordset(
        "SELECT NUM FROM DESTINAZ WHERE CODCLI=? AND [DEFAULT]", db::RecordsetType::Snapshot,
        {codCli});
    return dest.eof() ? QVariant(0) : dest.value("NUM");
}

}  // namespace ordivo::documents

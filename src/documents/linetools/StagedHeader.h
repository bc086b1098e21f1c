// A document's staged header in the scratch database and its first storage in the main archive,
// shared by the order and the invoice windows.
#pragma once

#include "platform/db/Forward.h"
#include "platform/db/Recordset.h"

#include <QString>
#include <QVariant>

namespace ordivo::documents {

// Empties the staged header and rows tables of the scratch database.
void emptyStaged(db::Database& scratch, const QString& headerTable, const QString& rowsTable);

// Stages the stored document: its header and every row, or the error that stopped the copy
// (a refused row is not skipped: an opening on a partial copy would lose rows at write-back).
void stageDocument(db::Database& main, db::Database& scratch, const QString& headerTable,
                   const QString& rowsTable, qint32 idKey);

// Every field of the target but its key takes the value of the source's field of that name; a
// stored row being edited is written only where it differs.
void copyHeaderFields(const db::Recordset& from, db::Recordset& to);

// Sets the field of the row being edited unless it holds that value already (Null, type and
// value alike); true when it was set, so that a row with nothing set need not be written.
bool setChanged(db::Recordset& rs, const QString& field, const QVariant& value);
// Whether the field at that place holds the value already, as setChanged tells it.
bool heldBy(const db::Recordset& rs, int field, const QVariant& value);

// The number of the client's default destination, 0 when it has none: a new header's DEST.
QVariant defaultDestination(db::Database& main, const QString& codCli);

// The one header staged in the scratch table; NoCurrentRecord when there is none.
db::Recordset stagedHeader(db::Database& scratch, const QString& table);

// Stores the staged header in the main table and answers its key. A document already stored
// (key not 0, row still there) is updated in place, so a stored document without rows that
// takes its first rows never gets a second header. Runs inside the caller's transaction.
qint32 storeStagedHeader(db::Database& main, const db::Recordset& staged, const QString& table,
                         qint32 idDocumento);

}  // namespace ordivo::documents

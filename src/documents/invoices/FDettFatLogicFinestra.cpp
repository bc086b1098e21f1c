// The invoice's staged header and rows, read by key.
#include "documents/invoices/FDettFatLogicFinestra.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace ordivo::documents {

// The key must be the one staged now: once SalvaTestata has rewritten ID_KEY, asking with the
// former 0 finds no header.
db::Recordset testataStaged(db::Database& scratch, qint32 idFattura) {
    return scratch.openRecordset("SELECT * FROM FATTURE WHERE ID_KEY=?",
                                 db::RecordsetType::Dynaset, {idFattura});
}

// RIGA fixes the order shown; an invoice without rows gives an empty recordset.
db::Recordset righeStaged(db::Database& scratch, qint32 idFattura) {
    return scratch.openRecordset("SELECT * FROM DETT_FAT WHERE ID_KEY=? ORDER BY RIGA",
                                 db::RecordsetType::Dynaset, {idFattura});
}

}  // namespace ordivo::documents

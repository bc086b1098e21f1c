// The invoices an order's rows went into, read from the invoice rows that name the order.
#include "documents/linetools/FDettOrdLogicCollegati.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace ordivo::documents {

QList<DocCollegato> CaricaDocCollegati(db::Database& main, qint32 idOrdine) {
    QList<DocCollegato> docs;
    if (idOrdine == 0) return docs;
    db::Recordset rs = main.openRecordset(
        "SELECT DISTINCT NUMFAT,DATA,DITTA,ID_KEY FROM DETT_FAT WHERE ID_ORD=?",
        db::RecordsetType::Snapshot, {idOrdine});
    for (; !rs.eof(); rs.moveNext())
        docs.push_back({rs.value("NUMFAT").toString(), rs.value("DATA"),
                        rs.value("DITTA").toString(), rs.value("ID_KEY").toInt()});
    return docs;
}

}  // namespace ordivo::documents

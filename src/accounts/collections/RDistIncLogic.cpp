// The sent lists as the reprint offers them.
#include "accounts/collections/RDistIncLogic.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace ordivo::accounts {

// Reads the two lists the reprint window offers, firms from FORNIT and then, for the code of one
// firm, its sent lists from RISOLTI. Both are copied into plain lists, so nothing stays tied to
// the recordsets.
QList<DittaElenco> DitteAttive(db::Database& db) {
    QList<DittaElenco> ditte;
    db::Recordset rs = db.openRecordset(
        QStringLiteral("SELECT COD, RAGSOC FROM FORNIT WHERE INATTIVO <> 1 ORDER BY RAGSOC"),
        db::RecordsetType::Snapshot);
    for (; !rs.eof(); rs.moveNext())
        ditte.append({rs.value(0).toString(), rs.value(1).toString()});
    return ditte;
}

QList<DistintaElencata> DistinteInviate(db::Database& db, const QString& ditta) {
    QList<DistintaElencata> elenco;
    db::Recordset rs = db.openRecordset(
        QStringLiteral("SELECT DISTINCT PROTOCOLLO, DITTA, DATAINVIO, NOTEINVIO, VALUTA FROM "
                       "RISOLTI WHERE DITTA = ? AND FLAG = 'S' AND PROTOCOLLO IS NOT NULL AND "
                       "DATAINVIO IS NOT NULL ORDER BY DATAINVIO DESC, PROTOCOLLO DESC, "
                       "NOTEINVIO"),
        db::RecordsetType::Snapshot, {ditta});
    for (; !rs.eof(); rs.moveNext()) {
        // The struct wants the firm before the number while the query gives the number first,
        // hence value(1) before value(0).
        DistintaInviata d{rs.value(1).toString(), rs.value(0).toString(), rs.value(2).toDate(),
                          rs.value(3).toString(), rs.value(4).toString()};
        // Built before the append, which moves d away.
        const QString descrizione = QStringLiteral("N. ") + d.protocollo +
                                    QStringLiteral(" DEL ") + d.dataInvio.toString("dd/MM/yyyy");
        elenco.append({std::move(d), descrizione});
    }
    return elenco;
}

}  // namespace ordivo::accounts

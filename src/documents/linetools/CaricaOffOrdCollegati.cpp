/*
 * Looks up the documents linked to an offer or an order through the ID_OFF column of DETT_ORD, and
 * decides whether one of them may be opened. The document type picks the direction: from an offer
 * it reads the order rows that carry its key, from anything else it goes back through ID_OFF to
 * VENDITE.
 */
#include "documents/linetools/CaricaOffOrdCollegati.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Prompter.h"

namespace ordivo::documents {

QList<OffOrdCollegato> CaricaOffOrdCollegati(db::Database& main, qint32 idDocumento,
                                            const QString& tipoDoc) {
    QList<OffOrdCollegato> docs;
    if (idDocumento == 0) return docs;
    // Both queries return the same four columns, so one loop reads either result.
    const QString sql = tipoDoc == QLatin1String("Offerta")
        ? QStringLiteral("SELECT DISTINCT NUMORD,DATA,DITTA,ID_KEY FROM DETT_ORD WHERE ID_OFF=?")
        : QStringLiteral("SELECT DISTINCT NUMORD,DATA,DITTA,ID_KEY FROM VENDITE WHERE ID_KEY IN "
                         "(SELECT DISTINCT ID_OFF FROM DETT_ORD WHERE ID_KEY=?)");
    db::Recordset rs = main.openRecordset(sql, db::RecordsetType::Snapshot, {idDocumento});
    for (; !rs.eof(); rs.moveNext())
        docs.push_back({rs.value("NUMORD").toString(), rs.value("DATA"),
                        rs.value("DITTA").toString(), rs.value("ID_KEY").toInt()});
    return docs;
}

bool PuoVisualizzareCollegato(bool impedisciChiamata, ui::Prompter& prompter) {
    if (!impedisciChiamata) return true;
    prompter.msgBox(kVisualizzazioneDocumentoAttiva, ui::vbInformation);
    return false;
}

}  // namespace ordivo::documents

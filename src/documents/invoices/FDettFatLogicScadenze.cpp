// Due dates are found by the invoice's key: an invoice and a credit note with the same number
// and date no longer show each other's.
#include "documents/invoices/FDettFatLogicScadenze.h"

#include "documents/engine/GeneraScadenzeFattura.h"
#include "documents/invoices/FDettFatLogicChiusura.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Prompter.h"

namespace ordivo::documents {

db::Recordset CaricaPagamenti(db::Database& main, qint32 idFattura) {
    return main.openRecordset("SELECT SCADENZA, TIPO, IMPORTO_VAL, PAGATO_VAL, DATPAG, ANNOT "
                              "FROM PAGAM WHERE ID_FAT = ? ORDER BY SCADENZA",
                              db::RecordsetType::Snapshot, {idFattura});
}

EsitoChiusura RigeneraScadenze(db::Database& main, db::Database& scratch, qint32 idFattura,
                               ui::Prompter& prompter) {
    const EsitoChiusura scritta = RiportaInArchivio(main, scratch, idFattura, prompter);
    if (scritta != EsitoChiusura::Chiudi) return scritta;
    const QString problema = GeneraScadenzeFattura(main, idFattura, prompter);
    if (!problema.isEmpty()) {
        prompter.msgBox("Problemi durante la generazione delle scadenze:\r\r" + problema,
                        ui::vbInformation, QString());
        return scritta;
    }
    scratch.execute("UPDATE FATTURE SET FLAG1 = 'S' WHERE ID_KEY = ?",
                    db::ExecuteMode::FailOnError, {idFattura});
    return scritta;
}

}  // namespace ordivo::documents

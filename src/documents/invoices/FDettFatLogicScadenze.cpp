// Due dates are found by the invoice's key: an invoice and a credit note with the same number
// and date no longer show each other's.
#include "documents/invoices/FDettFatLogicScadenze.h"

#include "documents/engine/GeneraScadenzeFattura.h"
#include "documents/invoices/FDettFatLogicChiusura.h"
#include "documents/linetools/StagedHeader.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Prompter.h"

namespace ordivo::documents {

db::Recordset CaricaPagamenti(db::Database& main, qint32 idFattura) {
    return main.openRecordset("SELECT SCADENZA, TIPO, IMPORTO_VAL, PAGATO_VAL, DATPAG, ANNOT "
                              "FROM PAGAM WHERE ID_FAT = ? ORDER BY SCADENZA",
                              db::RecordsetType::Snapshot, {idFattura});
}

// The questions come before the write-back, so that the invoice and its new due dates are
// written in one transaction and no box stays open over it.
EsitoChiusura RigeneraScadenze(db::Database& main, db::Database& scratch, qint32 idFattura,
                               ui::Prompter& prompter, const WriteProbe& probe) {
    ScadenzeConsentite consenso;  // an empty invoice is deleted, not given due dates
    if (righeInStaging(scratch))
        consenso = ChiediScadenzeFattura(main, stagedHeader(scratch, "FATTURE"), prompter);
    ScadenzeScritte scritte;
    PostingFn scadenze;
    if (consenso.procedere)
        scadenze = [&](db::Database& m) { scritte = ScriviScadenzeFattura(m, idFattura); };
    const EsitoChiusura scritta =
        RiportaInArchivio(main, scratch, idFattura, prompter, probe, scadenze);
    if (scritta != EsitoChiusura::Chiudi) return scritta;
    AvvisaScadenzePosticipate(scritte, prompter);
    const QString problema = consenso.procedere ? scritte.problema : consenso.problema;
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

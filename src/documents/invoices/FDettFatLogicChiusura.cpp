// Closing the invoice window.
#include "documents/invoices/FDettFatLogicChiusura.h"

#include "documents/engine/GeneraScadenzeFattura.h"

#include "common/StornaRisoluzionePagamento.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Prompter.h"

#include <vector>

namespace ordivo::documents {

namespace {

std::vector<int> scadenze(db::Database& main, qint32 idFattura) {
    std::vector<int> ids;
    db::Recordset rs = main.openRecordset("SELECT IDPAG FROM PAGAM WHERE ID_FAT=?",
                                          db::RecordsetType::Snapshot, {idFattura});
    for (; !rs.eof(); rs.moveNext()) ids.push_back(rs.value(0).toInt());
    return ids;
}

bool flagScadenze(db::Database& scratch) {
    db::Recordset h = scratch.openRecordset("SELECT FLAG1 FROM FATTURE",
                                            db::RecordsetType::Snapshot);
    return !h.eof() && !h.value(0).isNull() && !h.value(0).toString().isEmpty();
}

// Step 4 of "Chiudi": the due dates of an invoice that has none yet.
bool offriScadenze(db::Database& main, db::Database& scratch, qint32 idFattura,
                   ui::Prompter& prompter) {
    if (flagScadenze(scratch) || !scadenze(main, idFattura).empty()) return true;
    if (prompter.msgBox("Generare le scadenze associate alla fattura ?",
                        ui::vbInformation + ui::vbYesNo, QString()) != ui::vbYes)
        return true;
    const QString errore = GeneraScadenzeFattura(main, idFattura, prompter);
    if (errore.isEmpty()) return true;
    return prompter.msgBox("Attenzione non è stato possibile generare le scadenze !!!\r" +
                               errore + "\rUscire comunque?",
                           ui::vbInformation + ui::vbYesNo, QString()) != ui::vbNo;
}

}  // namespace

QString rifiutoEliminazioneFattura(db::Database& main, qint32 idFattura) {
    for (int idPag : scadenze(main, idFattura))
        if (common::ControllaPagamentoRisolto(main, idPag))
            return QStringLiteral("Una scadenza della fattura ha incassi registrati: "
                                  "la fattura non può essere eliminata.");
    return QString();
}

void eliminaCollegamentiFattura(db::Database& main, qint32 idFattura) {
    for (int idPag : scadenze(main, idFattura)) common::EliminaScadenza(main, idPag);
    main.execute("UPDATE DETT_ORD SET ID_FAT=Null, NUMFAT=Null, DATAFAT=Null WHERE ID_FAT=?",
                 db::ExecuteMode::FailOnError, {idFattura});
}

EsitoChiusura RiportaInArchivio(db::Database& main, db::Database& scratch, qint32 idFattura,
                                ui::Prompter& prompter, const WriteProbe& probe) {
    WriteBackSteps steps;
    steps.probe = probe;
    steps.deleting = [idFattura](db::Database& m) { eliminaCollegamentiFattura(m, idFattura); };
    steps.deletionRefusal = [idFattura](db::Database& m) {
        return rifiutoEliminazioneFattura(m, idFattura);
    };
    return consolidateStaged(main, scratch, {"FATTURE", "DETT_FAT"}, idFattura, prompter, steps);
}

EsitoChiusura ChiudiFattura(db::Database& main, db::Database& scratch, const ChiusuraFattura& c,
                            ui::Prompter& prompter) {
    if (c.ModificaTestata) {
        if (prompter.msgBox("E' in corso una modifica dell'intestazione della fattura.\r"
                            "Chiudendo ora questa verrà interrotta.\rChiudere comunque ?",
                            ui::vbInformation + ui::vbYesNo, QString()) == ui::vbNo)
            return EsitoChiusura::Resta;
        if (c.annullaModifica) c.annullaModifica();
    } else if (c.salvaCampi) {
        c.salvaCampi();
    }
    const EsitoChiusura esito = RiportaInArchivio(main, scratch, c.IdFattura, prompter);
    if (esito != EsitoChiusura::Chiudi) return esito;
    return offriScadenze(main, scratch, c.IdFattura, prompter) ? EsitoChiusura::Chiudi
                                                                : EsitoChiusura::Resta;
}

bool AnnullaFattura(ui::Prompter& prompter) {
    return prompter.msgBox("Annullare l'inserimento della fattura ?",
                           ui::vbInformation + ui::vbYesNo, QString()) != ui::vbNo;
}

}  // namespace ordivo::documents

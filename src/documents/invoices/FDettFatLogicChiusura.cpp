// Closing the invoice window.
#include "documents/invoices/FDettFatLogicChiusura.h"

#include "documents/engine/GeneraScadenzeFattura.h"
#include "documents/linetools/InvoiceNumbering.h"
#include "documents/linetools/StagedHeader.h"

#include "common/ContatoriDocumenti.h"
#include "common/StornaRisoluzionePagamento.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Prompter.h"

#include <optional>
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

// Step 4 of "Chiudi": the due dates of an invoice that has none yet, offered before the
// write-back so that the invoice and its due dates are written in one transaction and no box
// stays open over it. The questions are asked on the staged header (what will be stored).
struct OffertaScadenze {
    bool offerta = false;  // the user chose to generate them
    ScadenzeConsentite consenso;
};

OffertaScadenze chiediScadenze(db::Database& main, db::Database& scratch, qint32 idFattura,
                               ui::Prompter& prompter) {
    OffertaScadenze o;
    // An invoice left without rows is deleted, not given due dates; one gone from the archive
    // is not written back.
    if (!righeInStaging(scratch) || flagScadenze(scratch) || !scadenze(main, idFattura).empty()
        || main.openRecordset("SELECT ID_KEY FROM FATTURE WHERE ID_KEY=?",
                              db::RecordsetType::Snapshot, {idFattura})
               .eof())
        return o;
    if (prompter.msgBox("Generare le scadenze associate alla fattura ?",
                        ui::vbInformation + ui::vbYesNo, QString()) != ui::vbYes)
        return o;
    o.offerta = true;
    o.consenso = ChiediScadenzeFattura(main, stagedHeader(scratch, "FATTURE"), prompter);
    return o;
}

// After the write-back: the notice of postponed dates, and what went wrong, with the choice
// of leaving anyway.
bool esitoScadenze(const OffertaScadenze& o, const ScadenzeScritte& scritte,
                   ui::Prompter& prompter) {
    if (!o.offerta) return true;
    AvvisaScadenzePosticipate(scritte, prompter);
    const QString errore = o.consenso.procedere ? scritte.problema : o.consenso.problema;
    if (errore.isEmpty()) return true;
    return prompter.msgBox("Attenzione non è stato possibile generare le scadenze !!!\r" +
                               errore + "\rUscire comunque?",
                           ui::vbInformation + ui::vbYesNo, QString()) != ui::vbNo;
}

struct NumeroFattura {
    QString numero;
    QDate data;
    QString ditta;
};

QString text(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

// The staged number when the header edit changed the stored invoice's number, year or firm;
// nothing otherwise (numbers already in the archive are left as they are).
std::optional<NumeroFattura> numeroCambiato(db::Database& main, db::Database& scratch,
                                            qint32 idFattura) {
    db::Recordset staged = scratch.openRecordset(
        "SELECT NUMFAT, DATA, CODDITTA, TIPOFAT FROM FATTURE", db::RecordsetType::Snapshot);
    if (staged.eof() || staged.value("TIPOFAT").toInt() == ProForma) return std::nullopt;
    db::Recordset stored = main.openRecordset(
        "SELECT NUMFAT, DATA, CODDITTA FROM FATTURE WHERE ID_KEY=?", db::RecordsetType::Snapshot,
        {idFattura});
    if (stored.eof()) return std::nullopt;
    const NumeroFattura n{text(staged.value("NUMFAT")), staged.value("DATA").toDate(),
                          text(staged.value("CODDITTA"))};
    if (n.numero == text(stored.value("NUMFAT"))
        && n.data.year() == stored.value("DATA").toDate().year()
        && n.ditta.compare(text(stored.value("CODDITTA")), Qt::CaseInsensitive) == 0)
        return std::nullopt;
    return n;
}

// The e-invoice mark the panel writes to the archive as soon as its file stands.
struct MarcaFattEl {
    QVariant progressivo;
    QVariant tipoDocFE;
};

std::optional<MarcaFattEl> marcaArchiviata(db::Database& main, qint32 idFattura) {
    db::Recordset rs = main.openRecordset(
        "SELECT STATO_FATT_EL, PROGRESSIVO, TipoDocFE FROM FATTURE WHERE ID_KEY=?",
        db::RecordsetType::Snapshot, {idFattura});
    if (rs.eof() || text(rs.value(0)) != QLatin1String("G")) return std::nullopt;
    return MarcaFattEl{rs.value(1), rs.value(2)};
}

// A staged copy that missed the mark (its own commit failed after the archive's) must not
// turn a transmitted invoice back into one never generated.
void conservaMarca(db::Database& main, qint32 idFattura, const MarcaFattEl& m) {
    main.execute("UPDATE FATTURE SET STATO_FATT_EL='G', PROGRESSIVO=?, TipoDocFE=? "
                 "WHERE ID_KEY=? AND (STATO_FATT_EL IS NULL OR STATO_FATT_EL<>'G')",
                 db::ExecuteMode::FailOnError, {m.progressivo, m.tipoDocFE, idFattura});
}

}  // namespace

bool righeInStaging(db::Database& scratch) {
    db::Recordset rs = scratch.openRecordset("SELECT COUNT(*) FROM DETT_FAT",
                                             db::RecordsetType::Snapshot);
    return rs.value(0).toInt() > 0;
}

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
                                ui::Prompter& prompter, const WriteProbe& probe,
                                const PostingFn& dopo) {
    WriteBackSteps steps;
    steps.probe = probe;
    steps.deleting = [idFattura](db::Database& m) { eliminaCollegamentiFattura(m, idFattura); };
    steps.deletionRefusal = [idFattura](db::Database& m) {
        return rifiutoEliminazioneFattura(m, idFattura);
    };
    // A number the header edit changed was checked when the edit ended; another workstation
    // may have stored it since, so it is checked again under the write-back's transaction.
    const std::optional<NumeroFattura> cambiato = numeroCambiato(main, scratch, idFattura);
    const std::optional<MarcaFattEl> marca = marcaArchiviata(main, idFattura);
    steps.posting = [&](db::Database& m) {
        if (cambiato)
            common::requireFreeNumber(m, common::TipoDocumento::Fattura, cambiato->numero,
                                      cambiato->data, cambiato->ditta, idFattura);
        if (marca) conservaMarca(m, idFattura, *marca);
        if (dopo) dopo(m);
    };
    return consolidateStaged(main, scratch, {"FATTURE", "DETT_FAT"}, idFattura, prompter, steps);
}

EsitoChiusura ChiudiFattura(db::Database& main, db::Database& scratch, const ChiusuraFattura& c,
                            ui::Prompter& prompter, const WriteProbe& probe) {
    if (c.ModificaTestata) {
        if (prompter.msgBox("E' in corso una modifica dell'intestazione della fattura.\r"
                            "Chiudendo ora questa verrà interrotta.\rChiudere comunque ?",
                            ui::vbInformation + ui::vbYesNo, QString()) == ui::vbNo)
            return EsitoChiusura::Resta;
        if (c.annullaModifica) c.annullaModifica();
    } else if (c.salvaCampi) {
        c.salvaCampi();
    }
    const OffertaScadenze offerta = chiediScadenze(main, scratch, c.IdFattura, prompter);
    ScadenzeScritte scritte;
    PostingFn dopo;
    if (offerta.consenso.procedere)
        dopo = [&](db::Database& m) { scritte = ScriviScadenzeFattura(m, c.IdFattura); };
    const EsitoChiusura esito =
        RiportaInArchivio(main, scratch, c.IdFattura, prompter, probe, dopo);
    if (esito != EsitoChiusura::Chiudi) return esito;
    return esitoScadenze(offerta, scritte, prompter) ? EsitoChiusura::Chiudi
                                                     : EsitoChiusura::Resta;
}

bool AnnullaFattura(ui::Prompter& prompter) {
    return prompter.msgBox("Annullare l'inserimento della fattura ?",
                           ui::vbInformation + ui::vbYesNo, QString()) != ui::vbNo;
}

}  // namespace ordivo::documents

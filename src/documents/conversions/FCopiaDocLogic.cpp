// Document copy: preparation, checks and the copy itself.
#include "documents/conversions/FCopiaDocLogic.h"

#include "documents/conversions/ConversionRecords.h"

#include "common/AggiornaStatoOrdine.h"
#include "common/ContatoriDocumenti.h"
#include "common/EsisteNumeroDocumento.h"
#include "common/IncrementaCodice.h"
#include "documents/engine/RicalcolaDocumento.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Prompter.h"
#include "platform/vb/Clock.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Dates.h"

#include <vector>

namespace ordivo::documents {
namespace {

// Copies an order or offer into a new header with its rows. CopiaPossibile and PreparaCopia serve
// the opening of the window, ControllaDatiCopia validates number and date, and EseguiCopia does
// the work. In the latter, questions to the user come first and yield the list of rows;
// scriviCopia then writes within a single transaction. Two counters are involved: the firm's,
// advanced inside that transaction, and the agency's, advanced through the INI path after the
// commit.
const QString kVarie = QStringLiteral("VARIE");
const int kInfo = ui::vbOKOnly | ui::vbInformation;

// The source's own history starts empty in the copy.
const QSet<QString> kTestataVuota{"ID_KEY", "DATA_CONS", "DATFAT", "IMPFAT", "STATO", "NUMFAT",
                                  "SPEDITO", "ID_IMPORTAZIONE", "NUMBOL", "DATBOL", "IBAN",
                                  "BANCA", "CC", "CIN", "ABI", "CAB"};
// ID_KEY is not listed here, unlike in the header's set, because scriviCopia gives each row the
// key of the new header.
const QSet<QString> kRigaVuota{"ID_FAT", "LIB2", "NUMFAT", "DATAFAT", "DATCONS", "QTCONF",
                               "DATCONF", "ID_OFF", "RIGA_GREGGIO", "DATA_ORD_GREGGIO",
                               "NUM_ORD_GREGGIO"};

// Codes are compared as text without regard to case, so "ab1" equals "AB1".
bool uguali(const QVariant& a, const QVariant& b) {
    return testo(a).compare(testo(b), Qt::CaseInsensitive) == 0;
}

// This helper and the two below must agree on the kind: "P" selects the offer values and anything
// else the order ones. CopiaPossibile lets just "O" and "P" through.
const char* campoContatore(const QString& tipo) { return tipo == "P" ? "ULTOFF" : "ULTNUM"; }
const char* sezioneAgenzia(const QString& tipo) {
    return tipo == "P" ? common::kUltProgOffAgenzia : common::kUltProgOrdAgenzia;
}
common::TipoDocumento tipoDocumento(const QString& tipo) {
    return tipo == "P" ? common::TipoDocumento::Offerta : common::TipoDocumento::Ordine;
}

// An empty map means that no header has this key; CopiaPossibile and EseguiCopia test for it with
// isEmpty.
QVariantMap leggiTestata(db::Database& main, qint32 idDoc) {
    db::Recordset rs = main.openRecordset(QStringLiteral("SELECT * FROM VENDITE WHERE ID_KEY=?"),
                                          db::RecordsetType::Snapshot, {idDoc});
    return rs.eof() ? QVariantMap{} : valoriRecord(rs);
}

// Gives an empty string for a code absent from PRODOTTI, so such a row fails a filter on a firm.
QString fornitoreProdotto(db::Database& main, const QVariant& codice) {
    db::Recordset rs = main.openRecordset(
        QStringLiteral("SELECT TOP 1 FORNITORE FROM PRODOTTI WHERE CODICE=?"),
        db::RecordsetType::Snapshot, {codice});
    return rs.eof() ? QString() : testo(rs.value(0));
}

// The source rows the copy takes, each after its allocation question (orders only).
std::vector<QVariantMap> righeDaCopiare(db::Database& main, const RichiestaCopia& r,
                                        const QVariantMap& testata, const QDateTime& data,
                                        ui::Prompter& prompter) {
    std::vector<QVariantMap> scelte;
    // One object goes to all the allocation questions of this copy, not a new one per row.
    common::DisponibilitaCorrenti correnti;
    db::Recordset rs = main.openRecordset(QStringLiteral("SELECT * FROM DETT_ORD WHERE ID_KEY=?"),
                                          db::RecordsetType::Snapshot, {r.idDoc});
    for (; !rs.eof(); rs.moveNext()) {
        const QVariantMap riga = valoriRecord(rs);
        // Sharing the header's key is not enough: a row whose client or number differs from the
        // header's is left out.
        if (!uguali(riga.value("CODCLI"), testata.value("CODCLI"))
            || !uguali(riga.value("NUMORD"), testata.value("NUMORD")))
            continue;
        // The filter looks at the product's supplier in PRODOTTI, not at the DITTA stored in the
        // row.
        if (r.filtroDitta
            && fornitoreProdotto(main, riga.value("CODPRO")).compare(r.dittaFiltro,
                                                                     Qt::CaseInsensitive) != 0)
            continue;
        // Pieces are packs times pack size: QTA 3 with CONFEZIONE 12 asks for 36. scriviCopia
        // repeats this product when it reduces the allocation, so the two must stay equal.
        const float pezzi = numero0(riga.value("QTA")) * numero0(riga.value("CONFEZIONE"));
        // A false answer drops this row alone and the loop goes on. Offers skip the question
        // altogether.
        if (r.tipo == "O"
            && !common::ProvaAssegnazione(main, testo(riga.value("CODPRO")),
                                          testo(riga.value("DITTA")), data, pezzi, true, correnti,
                                          prompter))
            continue;
        scelte.push_back(riga);
    }
    return scelte;
}

// Asks just when the client changes and the source's conditions or commissions depend on it.
// TIPO_COND_EC "D" with another client brings up the question; the same client passes silently.
// Answering no makes EseguiCopia stop before anything is written.
bool confermaCliente(const RichiestaCopia& r, const QVariantMap& testata, ui::Prompter& prompter) {
    const QString cond = testo(testata.value("TIPO_COND_EC")).toUpper();
    const bool legate = cond == "C" || cond == "D"
                        || testo(testata.value("TIPO_CALCOLO_PROVV")).toUpper() == "C";
    if (uguali(r.cliente, testata.value("CODCLI")) || !legate) return true;
    const QString domanda =
        QStringLiteral("Attenzione !!! Il calcolo delle condizioni economiche e/o delle provvigioni ")
        + QStringLiteral("nel documento sorgente sono legate al cliente. Dato che il cliente ")
        + QStringLiteral("del documento finale è diverso, occorrerà verificare la corretta "
                         "impostazione dei valori.")
        + QStringLiteral("\r\rProseguire ?");
    return prompter.msgBox(domanda, ui::vbYesNo | ui::vbInformation) == ui::vbYes;
}

// Expects the caller to hold an open transaction and to commit it. The order matters: the header
// is saved first because the rows need its key, the recount follows once the rows exist, and the
// firm counter comes last.
void scriviCopia(db::Database& main, const RichiestaCopia& r, const QVariantMap& testata,
                 const std::vector<QVariantMap>& righe, const QDateTime& data) {
    const QString numero = r.numero.trimmed();
    const bool varie = r.sceltaDitta.compare(kVarie, Qt::CaseInsensitive) == 0;
    QSet<QString> vuoti = kTestataVuota;
    // A destination belongs to its client.
    if (!uguali(r.cliente, testata.value("CODCLI"))) vuoti.insert("DEST");
    // Opened for adding a record, not for reading: addNew follows at once.
    db::Recordset nuova = main.openRecordset(QStringLiteral("SELECT * FROM VENDITE WHERE ID_KEY=0"),
                                             db::RecordsetType::Dynaset);
    nuova.addNew();
    // The overrides decide the firm of the copy. Choice VARIE without the filter gives DITTA
    // "VARIE" and PIUDITTE "S"; VARIE filtered on firm "A1" gives "A1" and "N"; a single-firm
    // choice gives that firm and "N".
    copiaCampi(testata, nuova,
               {{"NUMORD", numero}, {"DATA", data}, {"CODCLI", r.cliente},
                {"DITTA", r.filtroDitta ? r.dittaFiltro : r.sceltaDitta},
                {"PIUDITTE", r.filtroDitta ? "N" : varie ? "S" : "N"}},
               vuoti);
    nuova.update();
    // After update the cursor is not left on the added record. Moving to it makes the new ID_KEY
    // readable and puts the recordset on the copy for RicalcolaDocumento below.
    nuova.setBookmark(nuova.lastModified());
    const QVariant idKey = nuova.value("ID_KEY");
    db::Recordset dett = main.openRecordset(QStringLiteral("SELECT * FROM DETT_ORD WHERE ID_KEY=0"),
                                            db::RecordsetType::Dynaset);
    for (const QVariantMap& riga : righe) {
        // Orders take up the allocation tested in righeDaCopiare, using the source row's product,
        // firm and pieces with the copy's date.
        if (r.tipo == "O")
            common::RiduciAssegnazione(
                main, testo(riga.value("CODPRO")), testo(riga.value("DITTA")), data,
                numero0(riga.value("QTA")) * numero0(riga.value("CONFEZIONE")));
        dett.addNew();
        copiaCampi(riga, dett,
                   {{"ID_KEY", idKey}, {"NUMORD", numero}, {"DATA", data}, {"CODCLI", r.cliente}},
                   kRigaVuota);
        dett.update();
    }
    double sconti = 0, spese = 0, pezzi = 0;
    // Called for its effect on the new document; the three totals are required arguments and are
    // not used afterwards.
    RicalcolaDocumento(main, r.tipo, &nuova, nullptr, sconti, spese, pezzi);
    // A VARIE choice, even one filtered down to a single firm, took its number from the agency
    // counter, so the firm's counter stays as it was.
    if (!varie) common::advanceFirmCounter(main, campoContatore(r.tipo), r.sceltaDitta, numero);
}

}  // namespace

// The window shows RAGSOC and reads the choice back from CODICE, so both columns must stay in the
// query.
db::Recordset ApriClientiCopia(db::Database& main) {
    return main.openRecordset(QStringLiteral("SELECT CODICE, RAGSOC FROM CLIENTI ORDER BY RAGSOC"),
                              db::RecordsetType::Snapshot);
}

db::Recordset ApriDitteCopia(db::Database& main) {
    return main.openRecordset(QStringLiteral("SELECT COD, RAGSOC FROM FORNIT ORDER BY RAGSOC"),
                              db::RecordsetType::Snapshot);
}

// Kind, header and rows are tested in turn; one row is enough to answer, hence TOP 1.
bool CopiaPossibile(db::Database& main, qint32 idDoc, const QString& tipo) {
    if (tipo != "O" && tipo != "P") return false;
    if (leggiTestata(main, idDoc).isEmpty()) return false;
    db::Recordset righe = main.openRecordset(
        QStringLiteral("SELECT TOP 1 ID_KEY FROM DETT_ORD WHERE ID_KEY=?"),
        db::RecordsetType::Snapshot, {idDoc});
    return !righe.eof();
}

// Numbers are proposed here, not reserved: the counters move when a copy is made, so cancelling
// the window uses up no number.
PreparazioneCopia PreparaCopia(db::Database& main, qint32 idDoc, const QString& tipo,
                               const QString& datiIni) {
    const QVariantMap testata = leggiTestata(main, idDoc);
    PreparazioneCopia p;
    p.codCli = testo(testata.value("CODCLI"));
    // Read for a single-firm source too, because the user may switch that copy to VARIE.
    p.prossimoAgenzia = common::nextAgencyNumber(datiIni, sezioneAgenzia(tipo));
    p.data = vb::today().toString(QStringLiteral("dd/MM/yyyy"));
    p.sorgenteVarie = uguali(testata.value("DITTA"), kVarie);
    // For a VARIE source the firm's code, name and next number stay empty.
    if (!p.sorgenteVarie) {
        p.dittaSorgente = testo(testata.value("DITTA"));
        db::Recordset ditta = main.openRecordset(
            QStringLiteral("SELECT COD, RAGSOC FROM FORNIT WHERE COD=?"),
            db::RecordsetType::Snapshot, {p.dittaSorgente});
        if (!ditta.eof()) p.ragSocDitta = testo(ditta.value("RAGSOC"));
        p.prossimoDitta = common::IncrementaCodice(
            common::firmCounter(main, campoContatore(tipo), p.dittaSorgente));
    }
    return p;
}

// Reports the first failure together with the field to correct; an empty message means all tests
// passed. A number made of blanks stops at the first test, so the date is not looked at.
VerificaCopia ControllaDatiCopia(db::Database& main, const QString& tipo, const QString& numero,
                                 const QString& data, const QString& sceltaDitta) {
    const QString prefisso = QStringLiteral("Attenzione!!!\r");
    if (numero.trimmed().isEmpty())
        return {prefisso + QStringLiteral("Specificare il numero."), VerificaCopia::Numero};
    // Has to precede the duplicate test, which converts the text with DateValue.
    if (!vb::IsDate(vb::Variant(data)))
        return {prefisso + QStringLiteral("Data non valida."), VerificaCopia::Data};
    // The number is trimmed as it is when written: " 15 " is looked up, and stored, as "15".
    if (common::EsisteNumeroDocumento(main, tipoDocumento(tipo), numero.trimmed(),
                                      vb::dateOf(vb::DateValue(data)), sceltaDitta, 0))
        return {prefisso + QStringLiteral("Riferimento al documento già esistente"),
                VerificaCopia::Numero};
    return {};
}

bool EseguiCopia(db::Database& main, const RichiestaCopia& r, const QString& datiIni,
                 ui::Prompter& prompter) {
    // Checked again here so that the function does not depend on its caller having done so.
    if (const VerificaCopia v = ControllaDatiCopia(main, r.tipo, r.numero, r.data, r.sceltaDitta);
        !v.messaggio.isEmpty()) {
        prompter.msgBox(v.messaggio, kInfo);
        return false;
    }
    try {
        const QVariantMap testata = leggiTestata(main, r.idDoc);
        // The header may have gone since the window opened; the throw leads to the same message as
        // a database error.
        if (testata.isEmpty()) throw db::Error(db::err::NoCurrentRecord, "Nessun record corrente.");
        if (!confermaCliente(r, testata, prompter)) return false;
        const QDateTime data(vb::dateOf(vb::DateValue(r.data)), QTime(0, 0));
        // All allocation questions are asked before the transaction opens, so it never waits for
        // an answer from the user.
        const std::vector<QVariantMap> righe = righeDaCopiare(main, r, testata, data, prompter);
        QString preso;  // shown once the transaction is over, never with it open
        {
            db::Transaction tx(main);
            // Another workstation may have taken the number since the check.
            preso = ControllaDatiCopia(main, r.tipo, r.numero, r.data, r.sceltaDitta).messaggio;
            // With a message present the block ends without a commit, and the refusal is shown
            // below, after the transaction object is gone.
            if (preso.isEmpty()) {
                scriviCopia(main, r, testata, righe, data);
                tx.commit();
            }
        }
        if (!preso.isEmpty()) {
            prompter.msgBox(preso, kInfo);
            return false;
        }
        // Comes after the commit because a value kept through the INI path is not part of the
        // database transaction; a copy that fails earlier leaves this counter alone.
        if (r.sceltaDitta.compare(kVarie, Qt::CaseInsensitive) == 0)
            common::advanceAgencyCounter(datiIni, sezioneAgenzia(r.tipo), r.numero.trimmed());
    } catch (const db::Error& e) {
        prompter.msgBox(QStringLiteral("Attenzione !!! Errore duranete la duplicazione.\r")
                            + QString::fromStdString(e.what()),
                        kInfo);
        return false;
    }
    prompter.msgBox(QStringLiteral("Documento correttamente generato"), kInfo);
    return true;
}

}  // namespace ordivo::documents

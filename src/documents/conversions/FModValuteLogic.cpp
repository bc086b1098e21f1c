// Currency change of documents: checks, the staged edits and the run over the main archive.
#include "documents/conversions/FModValuteLogic.h"

#include "documents/conversions/ConversionRecords.h"

#include "common/ArrotondaValore.h"
#include "documents/engine/RicalcolaDocumento.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Field.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Prompter.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Format.h"

#include <vector>

namespace ordivo::documents {
namespace {

// Changes the currency and factor of staged documents and carries the change through the main
// archive. The staged rows live in a scratch database, where the grid and ImpostaTuttiDocumenti
// edit them. ApplicaModificheValuta reads them into memory, refuses the lot if a factor is not
// positive, and then converts the documents one by one in a single transaction. For invoices the
// change can continue into due dates, their links and the collections. Headers, rows and payment
// records share ModificaImporti_VAL, which finds the amounts by the "_VAL" ending of their field
// names.
const int kInfo = ui::vbOKOnly | ui::vbInformation;

// A staged document copied out of the scratch table. The factor stays a QVariant so that an empty
// one can be told from a typed number, and the date is already text because it serves the error
// message.
struct Staged {
    qint32 idKey;
    QString numero, data, valuta;
    QVariant fattConv;
};

std::vector<Staged> leggiElenco(db::Database& scratch, const TabelleValuta& t) {
    std::vector<Staged> elenco;
    db::Recordset rs = scratch.openRecordset(t.elenco, db::RecordsetType::Snapshot);
    for (; !rs.eof(); rs.moveNext())
        elenco.push_back({rs.value("ID_KEY").toInt(), testo(rs.value("NUMDOC")),
                          rs.value("DATA").toDate().toString("dd/MM/yyyy"),
                          testo(rs.value("VALUTA")), rs.value("FATTCONV")});
    return elenco;
}

// An empty factor counts as 0: the run refuses it as a new factor, while convertiDocumento
// replaces it by 1 as an old one.
double fattore(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }

// The record step shared by due dates, links and collections.
void passoScadenza(db::Recordset& rs, double nuovoFattore, const QString& nuovaValuta) {
    // Taken before the edit overwrites FATTCONV. From factor 2 to 4 the ratio is 0.5: an X_VAL of
    // 100 becomes 50 and X is 50 x 4 = 200, the same worth as 100 x 2.
    const double rapporto = fattore(rs.value("FATTCONV")) / nuovoFattore;
    const bool cambiata = testo(rs.value("VALUTA")) != nuovaValuta;
    rs.edit();
    rs.setValue("VALUTA", nuovaValuta);
    rs.setValue("FATTCONV", nuovoFattore);
    rs.update();
    // With the currency unchanged the ratio is passed as 0, which leaves the _VAL amounts alone
    // and recomputes their counterparts with the new factor.
    ModificaImporti_VAL(rs, cambiata ? rapporto : 0, nuovoFattore);
}

void convertiDocumento(db::Database& main, const TabelleValuta& t, const QString& tipo,
                       db::Recordset& testata, const Staged& s, bool aggiornaScadenze) {
    // The old currency and factor must be read before the header is overwritten, as both the
    // comparison and the ratio need them.
    const QString vecchiaValuta = testo(testata.value("VALUTA"));
    const double nuovo = fattore(s.fattConv);
    double vecchio = common::ArrotondaValore(fattore(testata.value("FATTCONV")), 10);
    testata.edit();
    testata.setValue("VALUTA", s.valuta);
    testata.setValue("FATTCONV", s.fattConv);
    testata.update();
    // An unchanged document stops here, without conversion, recount or a pass over its due dates.
    if (vecchiaValuta == s.valuta && nuovo == vecchio) return;
    // A missing old factor counts as 1. The replacement follows the comparison, so a document
    // going from an empty factor to 1 still gets its recount.
    if (vecchio == 0) vecchio = 1;
    if (vecchiaValuta != s.valuta) {
        // Going from a currency worth 2 to one worth 4 gives 0.5, so 100 becomes 50. The new
        // factor cannot be 0 here, because the caller has checked the whole list.
        const double rapporto = vecchio / nuovo;
        // The second figure is 0, so this step converts the _VAL amounts and leaves their
        // counterparts alone. When the factor alone changes, the block is skipped and the document
        // goes straight to the recount.
        if (ModificaImporti_VAL(testata, rapporto, 0)) {
            db::Recordset righe = main.openRecordset(
                QStringLiteral("SELECT * FROM ") + t.righe + QStringLiteral(" WHERE ID_KEY=?"),
                db::RecordsetType::Dynaset, {s.idKey});
            for (; !righe.eof(); righe.moveNext()) ModificaImporti_VAL(righe, rapporto, 0);
        }
    }
    double sconti = 0, spese = 0, pezzi = 0;
    RicalcolaDocumento(main, tipo, &testata, nullptr, sconti, spese, pezzi);
    if (t.fatture && aggiornaScadenze) AggiornaValutaScadenze(main, s.idKey, nuovo, s.valuta);
}

}  // namespace

// The two list queries give number and firm the same names, NUMDOC and DITTA, so the grid and
// leggiElenco serve both kinds. Their field order differs, so the fields have to be read by name.
TabelleValuta TabelleDelTipo(const QString& tipo) {
    if (tipo == "P" || tipo == "O")
        return {QStringLiteral("Ordini"), QStringLiteral("VENDITE"), QStringLiteral("DETT_ORD"),
                QStringLiteral("SELECT NUMORD AS NUMDOC,DATA,DITTA,VALUTA,FATTCONV,ID_KEY FROM "
                               "VENDITE"),
                false};
    return {QStringLiteral("Fatture"), QStringLiteral("FATTURE"), QStringLiteral("DETT_FAT"),
            QStringLiteral("SELECT NUMFAT AS NUMDOC,DATA,CODDITTA AS DITTA,FATTCONV,VALUTA,ID_KEY "
                           "FROM FATTURE"),
            true};
}

db::Recordset ApriDocumentiSelezionati(db::Database& scratch, const QString& tipo) {
    return scratch.openRecordset(TabelleDelTipo(tipo).elenco, db::RecordsetType::Dynaset);
}

QStringList CodiciValute(db::Database& main) {
    QStringList codici;
    db::Recordset rs = main.openRecordset(QStringLiteral("SELECT * FROM VALUTE ORDER BY VALUTA"),
                                          db::RecordsetType::Snapshot);
    for (; !rs.eof(); rs.moveNext()) codici << testo(rs.value("VALUTA"));
    return codici;
}

bool ModificaImporti_VAL(db::Recordset& rs, double FC, double FattConv) {
    if (rs.eof() || rs.bof()) return false;
    rs.edit();
    for (int i = 0; i < rs.fieldCount(); ++i) {
        const QString nome = rs.field(i).name;
        // The ending decides, with upper case required; a new amount field takes part as soon as
        // its name ends this way.
        if (!nome.endsWith(QStringLiteral("_VAL"))) continue;
        QVariant valore = rs.value(i);
        if (valore.isNull()) continue;  // an empty amount stays empty
        if (FC != 0) {
            valore = valore.toDouble() * FC;
            rs.setValue(i, valore);
        }
        // Dropping the four characters of "_VAL" gives the counterpart: IMPORTO_VAL leads to
        // IMPORTO. If the record has no such field, that step is skipped. The amount used is the
        // one already converted by FC.
        const int base = rs.fieldIndex(nome.left(nome.size() - 4));
        if (FattConv != 0 && base >= 0) rs.setValue(base, valore.toDouble() * FattConv);
    }
    rs.update();
    return true;
}

bool ValidaFattoreConversione(const QString& testoFattore, ui::Prompter& prompter) {
    const vb::Variant v(testoFattore);
    // The numeric test comes first, because CDbl raises an error on text that is not a number.
    if (!vb::IsNumeric(v)) {
        prompter.msgBox(QStringLiteral("Occorre immettere un valore numerico."), kInfo);
        return false;
    }
    if (!(vb::CDbl(v) > 0)) {
        prompter.msgBox(QStringLiteral("Il fattore di conversione non puo' essere nullo o negativo."),
                        kInfo);
        return false;
    }
    return true;
}

bool ValidaValutaDocumento(db::Database& main, const QString& valuta, ui::Prompter& prompter) {
    db::Recordset rs = main.openRecordset(QStringLiteral("SELECT CONV FROM VALUTE WHERE VALUTA=?"),
                                          db::RecordsetType::Snapshot, {valuta});
    // An unknown code gives no record and a currency may have an empty or zero CONV; both are
    // refused, since the factor later serves as a divisor.
    if (rs.eof() || fattore(rs.value(0)) == 0) {
        prompter.msgBox(QStringLiteral("Valuta non valida."), kInfo);
        return false;
    }
    return true;
}

void ImpostaTuttiDocumenti(db::Database& scratch, const QString& tipo, const QString& valuta,
                           double fattoreNuovo) {
    // No condition is needed: the scratch table holds the staged documents, and the same statement
    // on the main archive would change every document in it.
    scratch.execute(QStringLiteral("UPDATE ") + TabelleDelTipo(tipo).testata
                        + QStringLiteral(" SET VALUTA=?, FATTCONV=?"),
                    db::ExecuteMode::FailOnError, {valuta, fattoreNuovo});
}

bool ControllaIncassiCollegati(db::Database& main, db::Database& scratch, const QString& tipo,
                               bool aggiornaScadenze, ui::Prompter& prompter) {
    // Without the due dates no collection is touched, so there is nothing to warn about.
    if (tipo != "F" || !aggiornaScadenze) return true;
    bool collegati = false;
    for (const Staged& s : leggiElenco(scratch, TabelleDelTipo(tipo))) {
        db::Recordset rs = main.openRecordset(
            QStringLiteral("SELECT TOP 1 IDPAG FROM PAGAM_RISOLTI WHERE IDPAG IN "
                           "(SELECT IDPAG FROM PAGAM WHERE ID_FAT=?)"),
            db::RecordsetType::Snapshot, {s.idKey});
        // One linked collection is enough for the question, so the search ends at the first.
        if ((collegati = !rs.eof())) break;
    }
    if (!collegati) return true;
    const QString domanda =
        QStringLiteral("Attenzione !!!\r\r") + QStringLiteral("Sono stati rilevati assegni e/o pagamenti generici ")
        + QStringLiteral("che saldano scadenze legate ad alcune delle fatture selezionate. Potranno "
                         "verificarsi delle ")
        + QStringLiteral("incongruenze se i suddetti pagamenti saldano anche scadenze di fatture non "
                         "incluse nella lista ")
        + QStringLiteral("la cui valuta è diversa da quella che si cerca di impostare.")
        + QStringLiteral("\r\rProseguire comunque ?");
    // The second button, No, is the default, so pressing Enter does not start the run by accident.
    return prompter.msgBox(domanda, ui::vbYesNo | ui::vbInformation | ui::vbDefaultButton2)
           == ui::vbYes;
}

bool ApplicaModificheValuta(db::Database& main, db::Database& scratch, const QString& tipo,
                            bool aggiornaScadenze, const Avanzamento& avanzamento,
                            ui::Prompter& prompter) {
    const TabelleValuta t = TabelleDelTipo(tipo);
    const std::vector<Staged> elenco = leggiElenco(scratch, t);
    // The whole list is checked before the transaction opens, so a bad factor in the last document
    // stops the run before the first one is written.
    for (const Staged& s : elenco)
        if (fattore(s.fattConv) <= 0) {
            prompter.msgBox(QStringLiteral("Fattore di conversione non valido nel documento n. ")
                                + s.numero + QStringLiteral(" del ") + s.data + '.',
                            kInfo);
            return false;
        }
    const int massimo = static_cast<int>(elenco.size());
    if (avanzamento) avanzamento(0, massimo);
    db::Transaction tx(main);
    for (int i = 0; i < massimo; ++i) {
        db::Recordset testata = main.openRecordset(
            QStringLiteral("SELECT * FROM ") + t.testata + QStringLiteral(" WHERE ID_KEY=?"),
            db::RecordsetType::Dynaset, {elenco[i].idKey});
        // A staged document that no longer exists in the archive is passed over, but still counts
        // in the progress.
        if (!testata.eof()) convertiDocumento(main, t, tipo, testata, elenco[i], aggiornaScadenze);
        if (avanzamento) avanzamento(i + 1, massimo);
    }
    tx.commit();
    return true;
}

void AggiornaValutaScadenze(db::Database& main, qint32 idFat, double fattoreNuovo,
                            const QString& valuta) {
    // Follows the chain from invoice to due dates, from due date to links by IDPAG, and from link
    // to collections by IDRIS. A collection can be reached again through another due date; by then
    // it already carries the new currency, so its _VAL amounts are not converted twice and the
    // counterparts are recomputed to the same figures.
    db::Recordset scadenze = main.openRecordset(QStringLiteral("SELECT * FROM PAGAM WHERE ID_FAT=?"),
                                                db::RecordsetType::Dynaset, {idFat});
    for (; !scadenze.eof(); scadenze.moveNext()) {
        passoScadenza(scadenze, fattoreNuovo, valuta);
        db::Recordset legami = main.openRecordset(
            QStringLiteral("SELECT * FROM PAGAM_RISOLTI WHERE IDPAG=?"), db::RecordsetType::Dynaset,
            {scadenze.value("IDPAG")});
        for (; !legami.eof(); legami.moveNext()) {
            passoScadenza(legami, fattoreNuovo, valuta);
            db::Recordset incassi = main.openRecordset(
                QStringLiteral("SELECT * FROM RISOLTI WHERE IDRIS=?"), db::RecordsetType::Dynaset,
                {legami.value("IDRIS")});
            for (; !incassi.eof(); incassi.moveNext()) passoScadenza(incassi, fattoreNuovo, valuta);
        }
    }
}

}  // namespace ordivo::documents

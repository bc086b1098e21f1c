/*
 * Carries out the commands on a whole due date or collection, as opposed to edits of single cells.
 * Each one tests its refusals and puts its questions through the Prompter before it writes, so a
 * false or empty result after a message means that nothing was changed. Splitting and full payment
 * reload the row by its identifier and rewrite amounts, commissions and settled state inside a
 * transaction. Deletion looks at the links between due dates and collections in PAGAM_RISOLTI
 * before it proceeds. The selection and invoice functions write nothing: they only decide which
 * identifiers the caller goes on with.
 */
#include "accounts/duedates/FScadPagLogicOperazioni.h"

#include "accounts/duedates/ScadenzaCampi.h"

#include "accounts/duedates/FScadPagLogicModifica.h"

#include "common/ArrotondaValore.h"
#include "common/LeggiValoreNumerico.h"
#include "common/StornaRisoluzionePagamento.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Prompter.h"
#include "platform/vb/Clock.h"

#include <algorithm>

namespace ordivo::accounts {

namespace {

using campi::cent;
using campi::num;
using campi::scadenza;

constexpr int kInfo = ui::vbInformation;
constexpr int kDomanda = ui::vbYesNo | ui::vbInformation;

QString data(const QVariant& v) {
    return v.isNull() ? QString() : v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
}

}  // namespace

// An invalid date leaves its place in the sentence empty; the rest of the text is still produced.
QString NotaDivisione(const QDate& scadenza, const QString& numFat, const QDate& datFat) {
    auto d = [](const QDate& x) {
        return x.isValid() ? x.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    };
    return QStringLiteral("Generata su parte aperta della scadenza del ") + d(scadenza) +
           QStringLiteral(" relativa alla fattura ") + numFat + QStringLiteral(" del ") + d(datFat);
}

// Inserts the open part as a new row first, then shrinks the old row to its settled part. The
// order matters because the new row is filled from the old one's values. With an amount of 1000
// and 600 paid, the old row ends at 600, settled, and the new one starts at 400, open.
bool DividiScadenza(db::Database& db, int idPag, ui::Prompter& prompter) {
    db::Recordset vecchia = scadenza(db, idPag);
    if (vecchia.eof()) return false;
    // With nothing paid, or everything paid, one of the two halves would be 0, so there is nothing
    // to split.
    if (num(vecchia, "PAGATO") == 0 || num(vecchia, "IMPORTO") == num(vecchia, "PAGATO")) {
        prompter.msgBox(QStringLiteral("E' possibile dividere solo le scadenze saldate parzialmente"),
                        kInfo);
        return false;
    }
    if (prompter.msgBox(QString::fromUtf8("La scadenza verrà divisa in due:\runa completamente "
                                          "saldata\re l'altra con la parte rimanente da saldare."
                                          "\r\rProseguire ?"),
                        kDomanda) != ui::vbYes)
        return false;
    // Kept aside because IMPORTO_VAL is overwritten on the old row further down, while the net
    // shares and the last check still need the original amount.
    const double importoVal = num(vecchia, "IMPORTO_VAL");
    const QVariant netto = vecchia.value(QStringLiteral("NETTO_FATTURA"));
    // Shares the invoice net in proportion to the amount: net 800 on 1000 gives 320 to an open
    // part of 400 and 480 to a settled part of 600. An amount of 0 allows no proportion and gives
    // null.
    auto quotaNetto = [&](double parte) {
        return importoVal == 0 ? QVariant()
                               : QVariant(cent(common::readNumberExact(netto, 0) * parte / importoVal));
    };
    // Both rows are written before the single commit, so the split is confirmed as a whole.
    db::Transaction t(db);
    db::Recordset nuova = db.openRecordset(QStringLiteral("PAGAM"), db::RecordsetType::Dynaset);
    nuova.addNew();
    // The new row keeps the old one's customer, invoice, agent, due date and conversion factor;
    // IDPAG is not copied, since it identifies the old row.
    for (const char* c : {"VALUTA", "CODCLI", "DATFAT", "SCADENZA", "DITTA", "AGENTE", "LOC", "ZONA",
                          "NUMFAT", "FATTCONV", "AGENZIA", "ID_FAT", "TIPO", "RIBA"})
        nuova.setValue(QString::fromLatin1(c), vecchia.value(QString::fromLatin1(c)));
    // The old open part becomes both the full amount and the open part of the new row, in each
    // currency.
    for (const char* c : {"IMPORTO", "PARTEAPERTA"}) {
        nuova.setValue(QString::fromLatin1(c), num(vecchia, "PARTEAPERTA"));
        nuova.setValue(QString::fromLatin1(c) + QStringLiteral("_VAL"), num(vecchia, "PARTEAPERTA_VAL"));
    }
    for (const char* c : {"PAGATO", "PAGATO_VAL", "PARTESALDATA", "PARTESALDATA_VAL", "VALPROV",
                          "VALPROV_VAL", "VALPROVSUB", "VALPROVSUB_VAL"})
        nuova.setValue(QString::fromLatin1(c), 0.0);
    // Only commission not yet matured moves to the new row: of 30 maturable with 18 matured, 12 go
    // there and 18 stay, so the sum is unchanged.
    nuova.setValue(QStringLiteral("TOTPROV"), cent(num(vecchia, "TOTPROV") - num(vecchia, "VALPROV")));
    nuova.setValue(QStringLiteral("TOTPROVSUB"),
                   cent(num(vecchia, "TOTPROVSUB") - num(vecchia, "VALPROVSUB")));
    nuova.setValue(QStringLiteral("TOTPROV_VAL"),
                   cent(num(vecchia, "TOTPROV_VAL") - num(vecchia, "VALPROV_VAL")));
    nuova.setValue(QStringLiteral("TOTPROVSUB_VAL"),
                   cent(num(vecchia, "TOTPROVSUB_VAL") - num(vecchia, "VALPROVSUB_VAL")));
    nuova.setValue(QStringLiteral("SALDATA"), QStringLiteral("N"));
    nuova.setValue(QStringLiteral("ANNOT"),
                   NotaDivisione(vecchia.value(QStringLiteral("SCADENZA")).toDate(),
                                 vecchia.value(QStringLiteral("NUMFAT")).toString(),
                                 vecchia.value(QStringLiteral("DATFAT")).toDate()));
    nuova.setValue(QStringLiteral("NETTO_FATTURA"), quotaNetto(num(vecchia, "PARTEAPERTA_VAL")));
    nuova.update();

    // Uses the original amount and net, like the open share above, so that the two shares add up
    // to the invoice net apart from rounding.
    const QVariant nettoSaldato = quotaNetto(num(vecchia, "PARTESALDATA_VAL"));
    vecchia.edit();
    // PARTESALDATA is left as it is and serves as the source: amount and paid both become equal to
    // it, which makes the old row fully settled.
    vecchia.setValue(QStringLiteral("IMPORTO"), num(vecchia, "PARTESALDATA"));
    vecchia.setValue(QStringLiteral("PAGATO"), num(vecchia, "PARTESALDATA"));
    vecchia.setValue(QStringLiteral("IMPORTO_VAL"), num(vecchia, "PARTESALDATA_VAL"));
    vecchia.setValue(QStringLiteral("PAGATO_VAL"), num(vecchia, "PARTESALDATA_VAL"));
    vecchia.setValue(QStringLiteral("PARTEAPERTA"), 0.0);
    vecchia.setValue(QStringLiteral("PARTEAPERTA_VAL"), 0.0);
    // The maturable commission drops to the matured one, because the remainder now belongs to the
    // new row.
    for (const char* c : {"PROV", "PROVSUB", "PROV_VAL", "PROVSUB_VAL"})
        vecchia.setValue(QStringLiteral("TOT") + QString::fromLatin1(c),
                         vecchia.value(QStringLiteral("VAL") + QString::fromLatin1(c)));
    vecchia.setValue(QStringLiteral("SALDATA"), QStringLiteral("S"));
    // With an amount of 0 there is no share to store, so the old net stays.
    if (importoVal != 0) vecchia.setValue(QStringLiteral("NETTO_FATTURA"), nettoSaldato);
    vecchia.update();
    t.commit();
    return true;
}

// Fills the _VAL side first and then converts it, so both currencies describe the same full
// payment. Returns false when the row doesn't exist, on a refusal, or when the user declines.
bool SaldaScadenza(db::Database& db, int idPag, ui::Prompter& prompter) {
    db::Recordset rs = scadenza(db, idPag);
    if (rs.eof()) return false;
    // A due date tied to a registered collection is refused here, since this path changes the row
    // alone and leaves collections as they are.
    if (common::ControllaPagamentoRisolto(db, idPag)) {
        prompter.msgBox(QStringLiteral("La scadenza risulta parzialmente o totalmente pagata con un "
                                       "assegno. Impossibile saldarla in automatico."),
                        kInfo);
        return false;
    }
    if (num(rs, "IMPORTO_VAL") == num(rs, "PAGATO_VAL")) {
        prompter.msgBox(QString::fromUtf8("Scadenza già saldata."), kInfo);
        return false;
    }
    // The question appears only for a partial payment; an untouched due date is settled without
    // asking.
    if (num(rs, "PAGATO_VAL") != 0 &&
        prompter.msgBox(QString::fromUtf8("Scadenza già parzialmente saldata. Chiuderla completamente ?"),
                        kDomanda) != ui::vbYes)
        return false;
    db::Transaction t(db);
    rs.edit();
    rs.setValue(QStringLiteral("PAGATO_VAL"), num(rs, "IMPORTO_VAL"));
    // Today replaces the date of any earlier partial payment.
    rs.setValue(QStringLiteral("DATPAG"), vb::today());
    // Full payment matures the whole commission: with 30 maturable and 12 matured, the matured
    // value becomes 30.
    rs.setValue(QStringLiteral("VALPROV_VAL"), num(rs, "TOTPROV_VAL"));
    rs.setValue(QStringLiteral("VALPROVSUB_VAL"), num(rs, "TOTPROVSUB_VAL"));
    rs.setValue(QStringLiteral("PARTESALDATA_VAL"), num(rs, "IMPORTO_VAL"));
    rs.setValue(QStringLiteral("PARTEAPERTA_VAL"), 0.0);
    rs.setValue(QStringLiteral("SALDATA"), QStringLiteral("S"));
    const double f = FattoreConversione(rs);
    // Runs after the _VAL fields are set, because it reads them back from the row: 100 paid at a
    // factor of 2 gives PAGATO 200. IMPORTO is not in the list and keeps its value.
    for (const char* c : {"PARTEAPERTA", "PARTESALDATA", "PAGATO", "VALPROV", "VALPROVSUB"})
        rs.setValue(QString::fromLatin1(c),
                    cent(num(rs, (QByteArray(c) + "_VAL").constData()) * f));
    rs.update();
    t.commit();
    return true;
}

// The refusal comes before the question, so the user is not asked to confirm a deletion that
// cannot go ahead.
bool EliminaScadenzaCorrente(db::Database& db, int idPag, ui::Prompter& prompter) {
    // Finds collections of this due date that are also linked to another one. If collection 7
    // covers due dates 1 and 2, deleting either is refused, as removing the collection would also
    // affect the other.
    db::Recordset condivise = db.openRecordset(
        QStringLiteral("SELECT IDRIS FROM PAGAM_RISOLTI WHERE IDPAG=? AND IDRIS IN "
                       "(SELECT IDRIS FROM PAGAM_RISOLTI WHERE IDPAG<>?)"),
        db::RecordsetType::Snapshot, {idPag, idPag});
    if (!condivise.eof()) {
        prompter.msgBox(QString::fromUtf8("Attenzione !\rIl pagamento che si intende eliminare è stato "
                                          "saldato con delle risoluzioni che coinvolgono altri "
                                          "pagamenti ...prima di procedere eliminare quest'ultime."),
                        kInfo);
        return false;
    }
    // Collections marked 'S' count as already printed; they call for a confirmation but do not
    // block the deletion.
    db::Recordset inviate = db.openRecordset(
        QStringLiteral("SELECT IDRIS FROM RISOLTI WHERE FLAG='S' AND IDRIS IN "
                       "(SELECT IDRIS FROM PAGAM_RISOLTI WHERE IDPAG=?)"),
        db::RecordsetType::Snapshot, {idPag});
    if (!inviate.eof() &&
        prompter.msgBox(QStringLiteral("Attenzione delle risoluzioni di pagamento risultano essere "
                                       "gia' stampate.\rProseguire comunque ?"),
                        kDomanda) != ui::vbYes)
        return false;
    common::EliminaScadenza(db, idPag);
    return true;
}

// The user may have to answer twice, here and again for printed collections. False covers a "No"
// to either question as well as the refusal for shared collections.
bool EliminaScadenzaConDomanda(db::Database& db, int idPag, ui::Prompter& prompter) {
    if (prompter.msgBox(QStringLiteral("Eliminare il documento selezionato ?"), kDomanda) != ui::vbYes)
        return false;
    return EliminaScadenzaCorrente(db, idPag, prompter);
}

// When every selected row is already paid, the result is an empty list rather than nullopt, and no
// message is shown; the caller has to tell the two apart.
std::optional<QList<int>> ScadenzeDaSaldare(const QList<ScadenzaSelezionata>& selezionate,
                                            ui::Prompter& prompter) {
    if (selezionate.isEmpty()) {
        prompter.msgBox(QStringLiteral("Indicare le scadenze da saldare selezionando l'intera riga.\r\r"
                                       "Le selezioni multiple possono essere fatte premendo il "
                                       "tasto [Ctrl]."),
                        kInfo);
        return std::nullopt;
    }
    const QString valuta = selezionate.first().valuta;
    QList<ScadenzaSelezionata> aperte;
    for (const ScadenzaSelezionata& r : selezionate) {
        if (r.importo == r.pagato) continue;
        // Upper and lower case count as the same currency, so "EUR" and "eur" can be settled
        // together.
        if (r.valuta.compare(valuta, Qt::CaseInsensitive) != 0) {
            prompter.msgBox(QStringLiteral("Impossibile saldare contemporaneamente piu' scadenze con "
                                           "valute non omogenee"),
                            kInfo);
            return std::nullopt;
        }
        aperte.append(r);
    }
    // Rows 1, 2 and 3 due on 10/03, 05/03 and 10/03 come out as 2, 1, 3.
    std::stable_sort(aperte.begin(), aperte.end(),
                     [](const auto& a, const auto& b) { return a.scadenza < b.scadenza; });
    QList<int> id;
    for (const auto& r : aperte) id.append(r.idPag);
    return id;
}

// An invoice already on view is reported first, whatever the row refers to; only then is the row's
// own key tested, where null and empty text both mean that there is no invoice.
std::optional<int> FatturaDaVisualizzare(bool fatturaAperta, const QVariant& idFat,
                                         ui::Prompter& prompter) {
    if (fatturaAperta) {
        prompter.msgBox(QString::fromUtf8("E' già attiva la visualizzazone di una fattura."), kInfo);
        return std::nullopt;
    }
    if (idFat.isNull() || idFat.toString().isEmpty()) {
        prompter.msgBox(QString::fromUtf8("Riferimento alla fattura mancante. Probabilmente la "
                                          "scadenza è stata generata manualmente."),
                        kInfo);
        return std::nullopt;
    }
    return idFat.toInt();
}

bool SbloccaDaDistinta(db::Database& db, int idRis, ui::Prompter& prompter) {
    if (prompter.msgBox(QStringLiteral("Conferma di voler cancellare questo incasso da una distinta "
                                       "definitiva"),
                        ui::vbYesNo, QStringLiteral("Attenzione")) != ui::vbYes)
        return false;
    // Besides emptying the dispatch data, this sets FLAG back to 'N', so EliminaScadenzaCorrente
    // no longer counts the collection as printed. The collection and its links to due dates
    // remain.
    db.execute(QStringLiteral("UPDATE RISOLTI SET DATAINVIO = NULL, FLAG = 'N', PROTOCOLLO = '', "
                              "GRUPPOINVIO = '' WHERE IDRIS = ?"),
               db::ExecuteMode::FailOnError, {idRis});
    return true;
}

}  // namespace ordivo::accounts

// Due dates (PAGAM) of an invoice from its payment terms.
#include "documents/engine/GeneraScadenzeFattura.h"

#include "common/AggiornaStatoOrdine.h"
#include "common/ArrotondaValore.h"
#include "common/CalcolaDataScadenza.h"
#include "common/EsisteNumeroDocumento.h"
#include "common/LeggiValoreNumerico.h"
#include "common/StornaRisoluzionePagamento.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/WaitCursor.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Variant.h"

#include <QDate>
#include <QList>

#include <optional>

namespace ordivo::documents {
namespace {

// Turns an invoice's payment terms into dated PAGAM rows, in two phases: ChiediScadenzeFattura
// checks the data and asks the user, ScriviScadenzeFattura replaces the rows. Both phases read the
// client, the terms and the existing rows for themselves; the only thing that links them is the
// caller, which must not write unless the first one allowed it. Inside the write, amounts and
// dates are settled before a row is removed, since the last dated instalment has to be known to
// receive the rounding remainders. GeneraScadenzeFattura runs both phases and opens its
// transaction only for the second.
const QString kCr = QStringLiteral("\r");

// Null reads as an empty text, so callers can compare or cut the result without testing it first.
QString text(const db::Recordset& rs, const char* field)
{
    const vb::Variant v = vb::Variant::fromQVariant(rs.value(QString::fromLatin1(field)));
    return v.isNull() ? QString() : vb::CStr(v);
}

// Header amounts are needed: Null raises the run time's error 94.
double amount(const db::Recordset& rs, const char* field)
{
    return vb::CDbl(vb::Variant::fromQVariant(rs.value(QString::fromLatin1(field))));
}

// Null and Empty both count as false, so an option never filled in is simply off.
bool flag(const db::Recordset& rs, const char* field)
{
    const vb::Variant v = vb::Variant::fromQVariant(rs.value(QString::fromLatin1(field)));
    return !v.isNull() && !v.isEmpty() && vb::CBool(v);
}

// How the totals split over the instalments.
struct Shares {
    // The decimals and the two flags are inputs, set by sharesOf before computeShares fills in the
    // amounts.
    int decimals = 2;
    // With ivaFirst the whole VAT goes on the first instalment; firstOnlyIva then leaves nothing
    // else on it, and has no effect without ivaFirst.
    bool ivaFirst = false;
    bool firstOnlyIva = false;
    double iva = 0;
    // Each resto is what the rounded shares leave of the total. It can be negative: 200 over 3
    // gives 66.67 each and a resto of -0.01.
    double rata = 0, restoRata = 0;
    double provv = 0, restoProvv = 0;
    double provvSub = 0, restoProvvSub = 0;
    double netto = 0;

    // Instalments are numbered from 1 here, while Plan::dates is indexed from 0.
    bool vatAlone(int i) const { return i == 1 && ivaFirst && firstOnlyIva; }
};

// Needs a divisor of at least 1, which sharesOf checks beforehand. The shares are rounded and the
// differences kept apart, so that the instalments add up to the total again.
Shares computeShares(const db::Recordset& fattura, int divisor, Shares s)
{
    const auto r = [&](double x) { return common::ArrotondaValore(x, s.decimals); };
    s.iva = amount(fattura, "IVA1_VAL");
    const double totale = amount(fattura, "IMP2_VAL");
    // VAT that is charged up front must not be spread as well: a total of 122 with VAT 22 leaves a
    // base of 100.
    const double base = s.ivaFirst ? totale - s.iva : totale;
    const double provv = amount(fattura, "PROVLIRE_VAL");
    const double provvSub = amount(fattura, "TOTPROVSUBL_VAL");
    // A base of 100 over 3 gives a rata of 33.33 and a restoRata of 0.01.
    s.rata = r(base / divisor);
    s.restoRata = base - s.rata * divisor;
    s.provv = r(provv / divisor);
    s.restoProvv = provv - s.provv * divisor;
    s.provvSub = r(provvSub / divisor);
    s.restoProvvSub = provvSub - s.provvSub * divisor;
    // Neither rounded nor given a remainder, unlike the other shares.
    s.netto = amount(fattura, "IMP1_VAL") / divisor;
    return s;
}

// The due date of each instalment, or nothing for an instalment without days.
struct Plan {
    // An instalment without a date keeps its place as an empty entry, so position i - 1 stays
    // instalment i.
    QList<std::optional<QDate>> dates;
    bool postponed = false;
    int lastWritten = 0;  // the instalment that takes the remainders; 0 when none
};

// Works out the dates without touching PAGAM. If the third of three instalments gets no date,
// lastWritten stays at 2, so the remainders land on a row that will really be written.
Plan planDates(const db::Recordset& modpag, int count, const QDate& base, const QString& mask)
{
    Plan plan;
    for (int i = 1; i <= count; ++i) {
        QDate due;
        if (common::CalcolaDataScadenza(due, i, modpag, base, mask, plan.postponed)) {
            plan.dates.append(due);
            plan.lastWritten = i;
        } else {
            plan.dates.append(std::nullopt);
        }
    }
    return plan;
}

// Holds references only: the database, the invoice and the records of Sources must outlive it.
struct Context {
    db::Database& db;
    int idKey;
    const db::Recordset& fattura;
    const db::Recordset& cliente;
    const db::Recordset& modpag;
    float fattConv;
};

// Keeps a pair of fields in step: the _VAL one takes the amount as given, the plain one the same
// amount times the conversion factor, with no rounding here.
void setTwin(db::Recordset& rs, const char* field, double valueVal, float f)
{
    const QString name = QString::fromLatin1(field);
    rs.setValue(name + QStringLiteral("_VAL"), valueVal);
    rs.setValue(name, valueVal * static_cast<double>(f));
}

void writeAmounts(db::Recordset& rs, const Shares& s, int i, bool last, bool paid, float f)
{
    const auto r = [&](double x) { return common::ArrotondaValore(x, s.decimals); };
    double rata = s.rata, provv = s.provv, provvSub = s.provvSub;
    // Rounded again after adding the remainder, to drop floating-point residue: 33.33 + 0.01 is
    // stored as 33.34.
    if (last) {
        rata = r(rata + s.restoRata);
        provv = r(provv + s.restoProvv);
        provvSub = r(provvSub + s.restoProvvSub);
    }
    double importo = rata;
    // Take a total of 122 with VAT 22 and three instalments. With ivaFirst alone the first is
    // 33.33 + 22 = 55.33; with firstOnlyIva too it is 22, and the other two are 50 each because
    // the divisor was 2.
    if (i == 1 && s.ivaFirst) importo = s.firstOnlyIva ? s.iva : rata + s.iva;
    // A VAT-only instalment was left out of the divisor, so it must carry no commission and no
    // net, or the sums over the rows would exceed the invoice's.
    const bool vatAlone = s.vatAlone(i);
    setTwin(rs, "IMPORTO", importo, f);
    setTwin(rs, "TOTPROV", vatAlone ? 0.0 : provv, f);
    setTwin(rs, "TOTPROVSUB", vatAlone ? 0.0 : provvSub, f);
    rs.setValue(QStringLiteral("NETTO_FATTURA"), vatAlone ? 0.0 : s.netto);
    // The paid and the open part always add up to importo: the row starts either wholly settled or
    // wholly open.
    setTwin(rs, "PAGATO", paid ? importo : 0.0, f);
    setTwin(rs, "PARTESALDATA", paid ? importo : 0.0, f);
    setTwin(rs, "PARTEAPERTA", paid ? 0.0 : importo, f);
    // The commission counts in VALPROV and VALPROVSUB only on a row that is born paid; TOTPROV and
    // TOTPROVSUB hold it in both cases.
    setTwin(rs, "VALPROV", paid && !vatAlone ? provv : 0.0, f);
    setTwin(rs, "VALPROVSUB", paid && !vatAlone ? provvSub : 0.0, f);
    rs.setValue(QStringLiteral("SALDATA"), paid ? QStringLiteral("S") : QStringLiteral("N"));
}

void writeDueDate(const Context& c, db::Recordset& pagam, const Shares& s, int i, bool last,
                  const QDate& due)
{
    // AUTOPAG in the payment terms makes the instalment settled from the start, with its own due
    // date as payment date.
    const bool paid = flag(c.modpag, "AUTOPAG");
    const QString ditta = text(c.fattura, "CODDITTA");
    pagam.addNew();
    // The key is what lets openExisting find this row again without falling back on firm, number
    // and year.
    pagam.setValue(QStringLiteral("ID_FAT"), c.idKey);
    pagam.setValue(QStringLiteral("CODCLI"), c.fattura.value(QStringLiteral("CODCLI")));
    pagam.setValue(QStringLiteral("SCADENZA"), due);
    pagam.setValue(QStringLiteral("VALUTA"), c.fattura.value(QStringLiteral("VALUTA")));
    pagam.setValue(QStringLiteral("FATTCONV"), c.fattConv);
    pagam.setValue(QStringLiteral("DATFAT"), c.fattura.value(QStringLiteral("DATA")));
    pagam.setValue(QStringLiteral("NUMFAT"), c.fattura.value(QStringLiteral("NUMFAT")));
    writeAmounts(pagam, s, i, last, paid, c.fattConv);
    if (paid) pagam.setValue(QStringLiteral("DATPAG"), due);
    if (flag(c.modpag, "RIBA")) pagam.setValue(QStringLiteral("RIBA"), true);
    // The description of the terms is cut to its first 40 characters.
    pagam.setValue(QStringLiteral("TIPO"), text(c.modpag, "DES").left(40));
    pagam.setValue(QStringLiteral("DITTA"),
                   ditta == QStringLiteral("VARIE") ? QStringLiteral("AGENZIA") : ditta);
    pagam.setValue(QStringLiteral("AGENTE"), c.fattura.value(QStringLiteral("CODAGE")));
    pagam.setValue(QStringLiteral("AGENZIA"), c.fattura.value(QStringLiteral("CODAGENZIA")));
    pagam.setValue(QStringLiteral("LOC"), text(c.cliente, "LOC"));
    pagam.setValue(QStringLiteral("ZONA"), text(c.cliente, "ZONA"));
    pagam.update();
}

// The invoice's own due dates, by its key: a number is shared by pro-formas, and by an
// invoice and a credit note. Rows of older archives carry no key; those are found by firm,
// number and year, a credit note's by their negative amount and an invoice's by the others.
db::Recordset openExisting(db::Database& db, int idKey, const db::Recordset& fattura)
{
    const QString ditta = text(fattura, "PIUDITTE") == QStringLiteral("S")
                              ? QStringLiteral("AGENZIA")
                              : text(fattura, "CODDITTA");
    const int anno = fattura.value(QStringLiteral("DATA")).toDate().year();
    const bool notaCredito = fattura.value(QStringLiteral("TIPOFAT")).toInt() == 1;
    // The fallback applies only to rows whose ID_FAT is Null or 0, so a row tied to another
    // invoice is not caught by an equal number. The IIf gives 1 for a negative amount and 0
    // otherwise, Null included, and is matched with the last parameter, 1 for a credit note.
    return db.openRecordset(
        QStringLiteral("SELECT IDPAG FROM PAGAM WHERE ID_FAT = ? OR (Nz(ID_FAT, 0) = 0 "
                       "AND DITTA = ? AND NUMFAT = ? AND Year(DATFAT) = ? "
                       "AND IIf(Nz(IMPORTO_VAL, 0) < 0, 1, 0) = ?)"),
        db::RecordsetType::Dynaset,
        {idKey, ditta, text(fattura, "NUMFAT"), anno, notaCredito ? 1 : 0});
}

// Copies the keys out of the recordset, so the later deletions run over a fixed list. It has to be
// taken before new rows are added, as those carry the same ID_FAT.
QList<int> keysOf(db::Recordset& rs)
{
    QList<int> keys;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        keys.append(rs.value(QStringLiteral("IDPAG")).toInt());
    return keys;
}

// One collected row is enough to change the wording of the question, so the search stops at the
// first.
bool anyCollected(db::Database& db, const QList<int>& keys)
{
    for (int idPag : keys)
        if (common::ControllaPagamentoRisolto(db, idPag)) return true;
    return false;
}

}  // namespace

namespace {

// Reported when at least one instalment got no date; the dated ones are written all the same.
const QString kNoDate = QStringLiteral(
    "Rilevata modalità di pagamento errata, alcune scadenze potrebbero non essere generate");

// Whether existing due dates may go: refused once one went out in a RiBa batch; otherwise the
// user is asked, and told plainly when recorded collections would go with them.
std::optional<QString> confirmReplacement(db::Database& db, db::Recordset& existing,
                                          const QList<int>& keys, ui::Prompter& prompter)
{
    // Checked before the question, so the user is not asked about a replacement that would be
    // refused anyway.
    if (common::ControllaScadenzeInviate(db, existing))
        return QStringLiteral("Attenzione. Impossibile rigenerare le scadenze in quanto esistono "
                              "pagamenti già inviati con distinta.");
    QString question = QStringLiteral("Esistono gia' scadenze del cliente associate a questa "
                                      "fattura.");
    if (anyCollected(db, keys))
        question += kCr + QStringLiteral("Su alcune sono registrati incassi: gli incassi che "
                                         "saldano solo queste scadenze verranno eliminati.");
    question += kCr + QStringLiteral("Si desidera ricalcolarle ?");
    // Declining is not an error: it returns an empty text, which the caller must tell apart from
    // no value at all.
    if (prompter.msgBox(question, ui::vbYesNo | ui::vbInformation, QStringLiteral("Attenzione"))
        == ui::vbNo)
        return QString();
    // No value means go on; a text, even an empty one, means stop.
    return std::nullopt;
}

// Null and 0 are treated alike, as a count that was never set.
bool withoutCount(const db::Recordset& modpag)
{
    const vb::Variant nsca = vb::Variant::fromQVariant(modpag.value(QStringLiteral("NSCA")));
    return nsca.isNull() || common::LeggiValoreNumerico(nsca, 0) == 0;
}

// Reads without asking or writing, which is why the write phase can use it inside a transaction. A
// missing count gives 1.
int storedCount(const db::Recordset& modpag)
{
    if (withoutCount(modpag)) return 1;
    const float nsca = common::LeggiValoreNumerico(modpag.value(QStringLiteral("NSCA")), 1);
    return vb::CInt(vb::Variant(static_cast<double>(nsca)));
}

// Payment terms without an instalment count get one, for good.
int instalmentCount(db::Database& db, db::Recordset& modpag, ui::Prompter& prompter)
{
    if (withoutCount(modpag)) {
        // The box only informs, with no way to refuse. The update follows at once and does not
        // depend on the later answer about replacing due dates.
        prompter.msgBox(QStringLiteral("La modalità di pagamento selezionata non ha impostato il "
                                       "numero di scadenze. Viene impostato ad 1 per default"),
                        ui::vbOKOnly);
        db.execute(QStringLiteral("UPDATE MODPAGAM SET NSCA = 1 WHERE COD = ?"),
                   db::ExecuteMode::FailOnError, {modpag.value(QStringLiteral("COD"))});
    }
    // The result is 1 after the update whether or not the open record shows the new value, because
    // storedCount reads an unset count as 1.
    return storedCount(modpag);
}

// Writes the instalments and marks the invoice; the caller's transaction holds it together.
QString writeAll(const Context& c, const Shares& s, const Plan& plan, const QList<int>& replaced)
{
    // The old rows go first; replaced was listed before any new row existed, so nothing written
    // below can be removed by it.
    for (int idPag : replaced) common::EliminaScadenza(c.db, idPag);
    db::Recordset pagam = c.db.openRecordset(QStringLiteral("PAGAM"), db::RecordsetType::Table);
    QString message;
    for (int i = 1; i <= plan.dates.size(); ++i) {
        const std::optional<QDate>& due = plan.dates.at(i - 1);
        // An instalment without a date is skipped, not fatal: the loop goes on and the message is
        // returned at the end.
        if (!due) {
            message = kNoDate;
            continue;
        }
        // The remainders go to the last dated instalment, which need not be the last one in the
        // plan.
        writeDueDate(c, pagam, s, i, i == plan.lastWritten, *due);
    }
    // The invoice is flagged as done only when every instalment was written.
    if (message.isEmpty())
        c.db.execute(QStringLiteral("UPDATE FATTURE SET FLAG1 = 'S' WHERE ID_KEY = ?"),
                     db::ExecuteMode::FailOnError, {c.idKey});
    return message;
}

// What the generation reads beside the invoice: its client and payment terms.
struct Sources {
    // Both are filled step by step by sourcesOf, so problem must be found empty before either is
    // dereferenced; modpag has no value when the client or the payment code failed.
    std::optional<db::Recordset> cliente;
    std::optional<db::Recordset> modpag;
    float fattConv = 1;
    QString problem;
};

// Checks the client, then the payment code, then the terms, and stops at the first that fails, so
// one problem is reported at a time.
Sources sourcesOf(db::Database& db, const db::Recordset& fattura)
{
    Sources src;
    src.cliente = db.openRecordset(QStringLiteral("SELECT * FROM CLIENTI WHERE CODICE = ?"),
                                   db::RecordsetType::Dynaset,
                                   {fattura.value(QStringLiteral("CODCLI"))});
    if (src.cliente->eof()) {
        src.problem = QStringLiteral("Cliente non valido.");
        return src;
    }
    // A missing factor counts as the neutral one, as for a currency the table lacks.
    src.fattConv = common::LeggiValoreNumerico(fattura.value(QStringLiteral("FATTCONV")), 1);
    const QString codice = text(fattura, "CODMODPAG");
    if (codice.isEmpty()) {
        src.problem = QStringLiteral("Non è stata definita la modalità di pagamento");
        return src;
    }
    src.modpag = db.openRecordset(QStringLiteral("SELECT * FROM MODPAGAM WHERE COD = ?"),
                                  db::RecordsetType::Dynaset, {codice});
    if (src.modpag->eof())
        src.problem = QStringLiteral("Codice pagamento non presente in archivio");
    return src;
}

// How the total splits, or the problem of terms that leave no instalment to split it over.
std::optional<QString> sharesOf(db::Database& db, const db::Recordset& fattura,
                                const db::Recordset& modpag, int n, Shares& s)
{
    // Decimals and flags must be set before computeShares, which rounds and splits by them.
    s.decimals = common::RicavaDecimaliValuta(db, text(fattura, "VALUTA"));
    s.firstOnlyIva = flag(modpag, "PRIMA_SOLO_IVA");
    s.ivaFirst = common::LeggiValoreNumerico(modpag.value(QStringLiteral("IVANT")), 0) != 0;
    // A first instalment that holds only VAT takes no share of the rest: 3 instalments split the
    // base over 2. With a single instalment the divisor would be 0, and the terms are refused
    // below.
    const int divisor = s.ivaFirst && s.firstOnlyIva ? n - 1 : n;
    if (divisor < 1)
        return QStringLiteral("Problemi durante la generazione delle scadenze.") + kCr
               + QStringLiteral("Il numero di scadenze non è corretto");
    s = computeShares(fattura, divisor, s);
    return std::nullopt;
}

}  // namespace

// Writes no due dates; the one thing it may change is a missing instalment count in the terms. The
// header is passed in rather than read by key, so it can be a row that is not stored yet.
ScadenzeConsentite ChiediScadenzeFattura(db::Database& db, const db::Recordset& fattura,
                                         ui::Prompter& prompter)
{
    Sources src = sourcesOf(db, fattura);
    if (!src.problem.isEmpty()) return {src.problem, false};
    const int n = instalmentCount(db, *src.modpag, prompter);
    Shares s;
    // The shares are thrown away here: they are computed so that bad terms show up before the user
    // is asked about replacing anything.
    if (auto problem = sharesOf(db, fattura, *src.modpag, n, s)) return {*problem, false};
    db::Recordset existing =
        openExisting(db, fattura.value(QStringLiteral("ID_KEY")).toInt(), fattura);
    const QList<int> replaced = keysOf(existing);
    // With no earlier due dates there is nothing to confirm, and the generation may proceed
    // unasked.
    if (!replaced.isEmpty()) {
        // An empty text in stop means the user declined, which the caller sees as procedere false
        // with no problema.
        if (auto stop = confirmReplacement(db, existing, replaced, prompter))
            return {*stop, false};
    }
    return {QString(), true};
}

// Removes the existing due dates without asking and without checking for RiBa batches, so
// ChiediScadenzeFattura must have allowed it first. The invoice has to be stored already, since it
// is read again by its key.
ScadenzeScritte ScriviScadenzeFattura(db::Database& db, int idKey)
{
    db::Recordset fattura = db.openRecordset(
        QStringLiteral("SELECT * FROM FATTURE WHERE ID_KEY = ?"), db::RecordsetType::Dynaset,
        {idKey});
    if (fattura.eof()) return {QStringLiteral("Riferimento alla fattura non valido"), false};
    Sources src = sourcesOf(db, fattura);
    if (!src.problem.isEmpty()) return {src.problem, false};
    // A missing count was set to 1 when the user agreed.
    const int n = storedCount(*src.modpag);
    Shares s;
    if (auto problem = sharesOf(db, fattura, *src.modpag, n, s)) return {*problem, false};
    db::Recordset existing = openExisting(db, idKey, fattura);
    const QList<int> replaced = keysOf(existing);
    // Dates count from the invoice's own date, not from today, and the client's MESI_SCADENZE is
    // passed along for the months to avoid.
    const Plan plan = planDates(*src.modpag, n, fattura.value(QStringLiteral("DATA")).toDate(),
                                text(*src.cliente, "MESI_SCADENZE"));
    // Safe to build on references because fattura and src live until this function returns.
    const Context c{db, idKey, fattura, *src.cliente, *src.modpag, src.fattConv};
    return {writeAll(c, s, plan, replaced), plan.postponed};
}

void AvvisaScadenzePosticipate(const ScadenzeScritte& scritte, ui::Prompter& prompter)
{
    if (!scritte.posticipate) return;
    prompter.msgBox(QStringLiteral("Attenzione !!!") + kCr
                        + QStringLiteral("La data di alcune scadenze è stata posticipata in "
                                         "quanto si riferivano a mesi nei quali il cliente "
                                         "non è disposto a pagare."),
                    ui::vbInformation);
}

// Asks first, then writes in one transaction: no box stays open over the write.
QString GeneraScadenzeFattura(db::Database& db, int idKey, ui::Prompter& prompter)
{
    ui::WaitCursor hourglass;
    db::Recordset fattura = db.openRecordset(
        QStringLiteral("SELECT * FROM FATTURE WHERE ID_KEY = ?"), db::RecordsetType::Snapshot,
        {idKey});
    if (fattura.eof()) return QStringLiteral("Riferimento alla fattura non valido");
    // Runs before the transaction is opened, so a count it sets in the terms remains even if the
    // user then declines.
    const ScadenzeConsentite consenso = ChiediScadenzeFattura(db, fattura, prompter);
    if (!consenso.procedere) return consenso.problema;
    db::Transaction tx(db);
    // A text in problema does not prevent the commit: when some instalments had no date, the dated
    // ones are kept and the message goes back to the caller. An exception leaves before the commit
    // is reached.
    const ScadenzeScritte scritte = ScriviScadenzeFattura(db, idKey);
    tx.commit();
    AvvisaScadenzePosticipate(scritte, prompter);
    return scritte.problema;
}

}  // namespace ordivo::documents

// The promotion analysis: periods, reuse, staging into CONFIG, report selection and formulas.
#include "pricing/promotions/FStatPromoLogic.h"

#include "pricing/promotions/FNewPromoLogicStampa.h"

#include "common/PulisciTestoSQL.h"
#include "common/ctlSelExtraLogic.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Prompter.h"

#include <QDateTime>
#include <QStringList>

#include <algorithm>

namespace ordivo::pricing {
namespace {

// The promotion's date pair of each period; "Dal Al" reads the Sell In.
const char* const kCoppie[5][2] = {{"SI_DATA_INI", "SI_DATA_FINE"},
                                   {"SI_DATA_INI_EXTRA", "SI_DATA_FINE_EXTRA"},
                                   {"SO_DATA_INI", "SO_DATA_FINE"},
                                   {"CONSEGNA_DATA_INI", "CONSEGNA_DATA_FINE"},
                                   {"SI_DATA_INI", "SI_DATA_FINE"}};

QString testoData(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }
// Midnight in UTC keeps the chosen day free of any local time offset when it is bound as a
// parameter.
QVariant data(const QDate& d) { return QDateTime(d, QTime(0, 0), Qt::UTC); }

// The codes are read to the end into a list, which gives the caller a total for its percentages
// and closes the recordset before the inserts begin.
QStringList promozioni(db::Database& main, const PeriodiAnalisi& p)
{
    QVariantList par;
    const QString cond = CondizionePeriodi(p, par);
    QStringList out;
    for (db::Recordset rs = main.openRecordset(
             "SELECT CODICE FROM PROMO_DEFINIZIONI PR WHERE " + cond,
             db::RecordsetType::Snapshot, par);
         !rs.eof(); rs.moveNext())
        out << rs.value(0).toString();
    return out;
}

// The rows of one promotion: every (client, destination) pair its client rules reach with
// every (product, rule) pair its product rules reach, in one statement. Both sides are made
// once each and are unique, so their product needs no DISTINCT. Returns the rows written.
int righePromozione(db::Database& main, const QString& config, const QString& codice)
{
    // Placeholders are matched by position: the code for TESTO3 comes first, then those of the
    // client query, then those of the product query. The two calls share this list, so they must
    // stay separate statements in this order. With 3 client pairs and 4 product pairs the
    // statement writes 12 rows.
    QVariantList p{codice};
    const QString clienti = ClientiRaggiunti(codice, p);
    const QString prodotti = ProdottiRaggiunti(codice, p);
    return main.execute("INSERT INTO " + config + " (TESTO1, TESTO2, TESTO3, COD_PRO, COD_DITTA, "
                        "ID_LONG) SELECT K.CODICE, K.DEST, ?, X.CODICE, X.FORNITORE, X.IDREC "
                        "FROM (" + clienti + ") AS K, (" + prodotti + ") AS X",
                        db::ExecuteMode::FailOnError, p);
}

// Whether the promotion's client rules reach anyone.
bool raggiungeClienti(db::Database& main, const QString& codice)
{
    QVariantList p;
    const QString clienti = ClientiRaggiunti(codice, p);
    return !main.openRecordset("SELECT TOP 1 K.CODICE FROM (" + clienti + ") AS K",
                               db::RecordsetType::Snapshot, p)
                .eof();
}

}  // namespace

// Two selections with the same key are treated as the same analysis. Dates of an unselected period
// are left out, so editing them does not cause a new run. With only the first period selected the
// key is its two dates joined by a dash, then "|*|*|*|".
QString ChiavePeriodi(const PeriodiAnalisi& p)
{
    QString k;
    for (size_t i = 0; i < 5; ++i) {
        const PeriodoAnalisi& x = p[i];
        // The fifth period adds a part only when selected; unselected, it leaves no "*" behind.
        if (i == 4 && !x.selezionato) break;
        k += x.selezionato ? testoData(x.ini) + '-' + testoData(x.fine) : QStringLiteral("*");
        k += '|';
    }
    return k;
}

// Starting from TRUE lets each period be added with AND, and with none selected every promotion
// matches. A promotion has to meet all selected periods, and one with a null date in a tested pair
// drops out, since comparing with null is not true.
QString CondizionePeriodi(const PeriodiAnalisi& p, QVariantList& parametri)
{
    QString c = QStringLiteral("TRUE");
    for (size_t i = 0; i < 5; ++i) {
        if (!p[i].selezionato) continue;
        // Sharing a day: a promotion that starts before and ends after the period counts.
        c += QStringLiteral(" AND (PR.%1<=? AND PR.%2>=?)")
                 .arg(QLatin1String(kCoppie[i][0]), QLatin1String(kCoppie[i][1]));
        // The end goes in first because the first placeholder limits the promotion's start. For a
        // period from day 10 to 20, a promotion from 5 to 12 passes: 5<=20 and 12>=10.
        parametri << data(p[i].fine) << data(p[i].ini);
    }
    return c;
}

// Fills CONFIG for the given periods, or leaves it alone when ultimaChiave shows it already holds
// them. Each return of false clears the key, so the next call starts over; an exception does not,
// and the caller has to clear it.
bool PreparaDatiAnalisi(db::Database& main, const QString& fileStampe, PeriodiAnalisi& periodi,
                        QString& ultimaChiave, ui::Prompter& prompter,
                        const std::function<bool(int)>& avanza)
{
    // This must come before the key is built, so that a period ignored by the query is also
    // ignored by the comparison. The array is the caller's, which sees the change.
    for (PeriodoAnalisi& x : periodi)
        if (!x.valido()) x.selezionato = false;
    const QString chiave = ChiavePeriodi(periodi);
    if (chiave == ultimaChiave) return true;
    ultimaChiave = chiave;
    // Reports before the first query, so the caller can show its wait panel or stop while CONFIG
    // is still untouched.
    if (!avanza(0)) {
        ultimaChiave.clear();
        return false;
    }
    const QStringList codici = promozioni(main, periodi);
    if (codici.isEmpty()) {
        prompter.msgBox(
            QStringLiteral("Non esistono promozioni che soddisfano i criteri impostati."),
            ui::vbInformation);
        ultimaChiave.clear();
        return false;
    }
    // The inserts below only add rows, so those of the previous analysis have to go first. This
    // waits until at least one promotion is found.
    common::SvuotaTabella(fileStampe, QStringLiteral("CONFIG"));
    const QString config = TabellaScratch(fileStampe, QStringLiteral("CONFIG"));
    const int m = int(codici.size());
    int righe = 0;
    for (int i = 0; i < m; ++i) {
        righe += righePromozione(main, config, codici[i]);
        // With 3 promotions the steps are 33, 66 and 100; m cannot be zero after the test above. A
        // stop leaves the rows written so far, which the cleared key keeps from being reused, and
        // it counts even after the last promotion.
        if (!avanza(100 * (i + 1) / m)) {
            ultimaChiave.clear();
            return false;
        }
    }
    // Clients reached without a product still make a report, empty; no client reached, none.
    if (righe == 0 && std::none_of(codici.begin(), codici.end(), [&](const QString& c) {
            // Asked only when no row was written, and the search ends at the first promotion that
            // reaches a client.
            return raggiungeClienti(main, c);
        })) {
        ultimaChiave.clear();
        return false;
    }
    return true;
}

// Each argument narrows the report unless it is null; an empty but non-null string still adds its
// condition. With all three null only TRUE remains and every staged row is printed.
QString SelezioneAnalisi(const QString& ditta, const QString& cliente, const QString& agente)
{
    QString s = QStringLiteral("TRUE ");
    if (!ditta.isNull()) s += "AND {FORNIT.COD}=" + common::FormulaTextLiteral(ditta);
    if (!cliente.isNull()) s += "AND {CLIENTI.CODICE}=" + common::FormulaTextLiteral(cliente);
    if (!agente.isNull()) s += "AND {CLIDITT.CODAGE}=" + common::FormulaTextLiteral(agente);
    return s;
}

// Quotes inside the text are doubled so that they do not end the literal: Bar "Sole" becomes "Bar
// ""Sole""".
QString FormulaTestoVirgolette(const QString& testo)
{
    QString t = testo;
    return '"' + t.replace('"', QStringLiteral("\"\"")) + '"';
}

// Builds an expression, not plain text: each selected period among the first four becomes a quoted
// literal, and chr(13) between them starts a new line. The fifth is not described. With none
// selected the result is a quoted empty literal, which is still a valid formula.
QString FormulaDescrizioneFiltri(const PeriodiAnalisi& p)
{
    QStringList righe;
    for (size_t i = 0; i < 4; ++i)
        if (p[i].selezionato)
            righe << FormulaTestoVirgolette(QLatin1String(kNomiPeriodiAnalisi[i]) +
                                            QStringLiteral(": dal ") + testoData(p[i].ini) +
                                            QStringLiteral(" al ") + testoData(p[i].fine));
    return righe.isEmpty() ? QStringLiteral("\"\"") : righe.join(QStringLiteral("+chr(13)+"));
}

// The report evaluates this against its own fields, so the text follows the current promotion.
// Sell-In starts a new line and Sell-out continues the line before it; each is skipped when its
// start date fails the test. The closing Buff gives the formula its value.
QString FormulaDescrizionePromo()
{
    return QStringLiteral(
        "stringvar Buff:={PROMO_DEFINIZIONI.CODICE}+' - '+{PROMO_DEFINIZIONI.DESCR};\r"
        "if not isnull({PROMO_DEFINIZIONI.SI_DATA_INI}) then \r"
        "Buff:=Buff+chr(13)+'Sell-In: dal '+ToText({PROMO_DEFINIZIONI.SI_DATA_INI},'dd/MM/yy')+"
        "' al '+totext({PROMO_DEFINIZIONI.SI_DATA_FINE},'dd/MM/yy');\r"
        "if isdate(ToText({PROMO_DEFINIZIONI.SO_DATA_INI})) then \r"
        "Buff:=Buff+'  -  Sell-out: dal '+ToText({PROMO_DEFINIZIONI.SO_DATA_INI},'dd/MM/yy')+"
        "' al '+ToText({PROMO_DEFINIZIONI.SO_DATA_FINE},'dd/MM/yy');\r"
        "Buff;");
}

}  // namespace ordivo::pricing

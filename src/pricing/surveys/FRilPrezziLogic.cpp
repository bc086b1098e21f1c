// The price surveys of one client at the outlet.
#include "pricing/surveys/FRilPrezziLogic.h"

#include "common/ctlSelExtraLogic.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Prompter.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"
#include "platform/vb/Variant.h"

namespace ordivo::pricing {

namespace {

// Builds the grid's query, stores and deletes surveys, and writes the selections and formulas for
// the printed reports. Prices are stored multiplied by the conversion factor of their currency,
// and the query divides them by the factor of the currency chosen for display. Storing reports
// failures through a message and a false result, while the query and report functions only build
// text and parameters and never touch the database.
const char* const kColonneOrdine[] = {"PRODOTTI.CODICE", "PRODOTTI.DESCR", "RILPREZZI.POS",
                                      "RILPREZZI.FACING"};

// Year, month and day are written as plain numbers without padding, so the text does not depend on
// regional date settings: March gives 3, not 03.
QString DataFormula(const QDate& d) {
    return QStringLiteral("DATE(%1,%2,%3)").arg(d.year()).arg(d.month()).arg(d.day());
}

// A number as the report formulas read it: a point, every digit the double keeps.
QString NumeroFormula(double v) { return QString::number(v, 'g', 15); }

// Dropping the fractions of a second lets two readings of the same moment match even if they
// differ by milliseconds.
QString ChiaveSecondo(const QDateTime& d) {
    return d.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
}

// Text that is not a whole number is stored as Null, which the grid shows as NR: " 4 " gives 4,
// while an empty box or "4x" gives Null. A typed 0 stays 0.
QVariant Facing(const QString& testo) {
    bool ok = false;
    const int n = testo.trimmed().toInt(&ok);
    return ok ? QVariant(n) : QVariant();
}

}  // namespace

Interrogazione QueryRilevazioni(const FiltroRilevazioni& f) {
    Interrogazione q;
    q.sql = QStringLiteral(
        "SELECT PRODOTTI.CODICE AS CODPRO,PRODOTTI.DESCR AS DESCR,"
        "RILPREZZI.CODDITTA AS CODDITTA,RILPREZZI.DATARIL AS DATARIL,"
        "IIF(ISNULL(RILPREZZI.PREZZOPUB),'NR',RILPREZZI.PREZZOPUB/?) AS PREZZOPUB,"
        "IIF(ISNULL(RILPREZZI.PREZZOPROMO),'NR',RILPREZZI.PREZZOPROMO/?) AS PREZZOPROMO,"
        "IIF(ISNULL(RILPREZZI.FACING),'NR',RILPREZZI.FACING) AS FACING,"
        "IIF(ISNULL(RILPREZZI.POS),'NR',RILPREZZI.POS) AS POSIZ,"
        "IIF(ISNULL(RILPREZZI.NOTE),'NR',RILPREZZI.NOTE) AS NOTARIL "
        "FROM PRODOTTI ");
    // The left join keeps products without a survey, whose survey columns then come out as NR.
    q.sql += f.tutti ? QStringLiteral("LEFT ") : QStringLiteral("INNER ");
    q.sql += QStringLiteral("JOIN RILPREZZI ON (PRODOTTI.CODICE=RILPREZZI.CODPROD AND "
                            "PRODOTTI.FORNITORE=RILPREZZI.CODDITTA) "
                            "WHERE PRODOTTI.FORNITORE=? AND (RILPREZZI.CODCLI=?");
    // Without this condition the WHERE would drop the unmatched products again, since their CODCLI
    // is null. The parenthesis opened before it is closed in the ORDER BY text below.
    if (f.tutti) q.sql += QStringLiteral(" OR RILPREZZI.CODCLI IS NULL");
    // An order outside the range falls back to the code, which keeps the table index valid.
    const int ordine = f.ordine >= PerCodice && f.ordine <= PerFacing ? f.ordine : PerCodice;
    q.sql += ") ORDER BY " + QLatin1String(kColonneOrdine[ordine]) +
             (f.crescente ? QStringLiteral(" ASC") : QStringLiteral(" DESC"));
    // The values follow the question marks in the text: public price, promotion price, firm,
    // client. A price of 10 entered at factor 2 is stored as 20 and shown as 5 at factor 4.
    q.parametri = {f.fattore, f.fattore, f.ditta, f.cliente};
    return q;
}

// Empty or non-numeric text counts as 0, so a price left blank is stored as 0 and not as Null.
double ImportoRilevato(const QString& testo) {
    const vb::Variant v(testo);
    if (testo.trimmed().isEmpty() || !vb::IsNumeric(v)) return 0;
    return vb::CCur(v).toDouble();
}

bool Memorizza(db::Database& db, const Rilevazione& r, ui::Prompter& prompter, QString& pMsg) {
    if (r.prodotto.isEmpty()) {
        pMsg = QString::fromUtf8(kProdottoMancante);
        return false;
    }
    const double pub = ImportoRilevato(r.prezzoPub);
    const double promo = ImportoRilevato(r.prezzoPromo);
    const QVariantList chiave = {r.cliente, r.ditta, r.prodotto};
    try {
        db::Recordset prima = db.openRecordset(
            QStringLiteral("SELECT COUNT(*) FROM RILPREZZI WHERE CODCLI=? AND CODDITTA=? AND "
                           "CODPROD=?"),
            db::RecordsetType::Snapshot, chiave);
        // The question is asked only if this client, firm and product already have a survey,
        // whatever its date. Yes removes all of them; any other answer keeps them and adds the new
        // one beside them.
        const bool sostituisci =
            prima.value(0).toInt() > 0 &&
            prompter.msgBox(QString::fromUtf8(kDomandaSostituisci),
                            ui::vbYesNo + ui::vbInformation) == ui::vbYes;
        // The transaction starts after the question, so it is not held open while the user
        // decides. Deletion and insertion share one commit, so the old surveys are not given up
        // without the new one.
        db::Transaction t(db);
        if (sostituisci)
            db.execute(QStringLiteral("DELETE FROM RILPREZZI WHERE CODCLI=? AND CODDITTA=? AND "
                                      "CODPROD=?"),
                       db::ExecuteMode::FailOnError, chiave);
        db::Recordset ril = db.openRecordset(QStringLiteral("RILPREZZI"), db::RecordsetType::Table);
        ril.addNew();
        ril.setValue(QStringLiteral("CODCLI"), r.cliente);
        ril.setValue(QStringLiteral("CODDITTA"), r.ditta);
        ril.setValue(QStringLiteral("CODPROD"), r.prodotto);
        ril.setValue(QStringLiteral("DESCR"), r.descr);
        ril.setValue(QStringLiteral("VALUTA"), r.valuta);
        ril.setValue(QStringLiteral("CONV"), r.conv);
        // Each price is stored twice, converted and as typed: 10 at factor 2 gives 20 in PREZZOPUB
        // and 10 in PREZZOPUB_VAL.
        ril.setValue(QStringLiteral("PREZZOPUB"), pub * r.conv);
        ril.setValue(QStringLiteral("PREZZOPUB_VAL"), pub);
        ril.setValue(QStringLiteral("PREZZOPROMO"), promo * r.conv);
        ril.setValue(QStringLiteral("PREZZOPROMO_VAL"), promo);
        ril.setValue(QStringLiteral("FACING"), Facing(r.facing));
        ril.setValue(QStringLiteral("POS"), r.pos);
        ril.setValue(QStringLiteral("NOTE"), r.note);
        ril.setValue(QStringLiteral("DATARIL"), r.data);
        ril.update();
        t.commit();
    } catch (const ordivo::Error& e) {
        pMsg = QString::fromUtf8(e.what());
        return false;
    }
    return true;
}

// Deletes at most one record, the first whose date matches to the second, and returns false when
// none does. The date is compared here as text, after the query has narrowed the rows by client,
// product and firm.
bool EliminaRilevazione(db::Database& db, const QString& cliente, const QString& prodotto,
                        const QString& ditta, const QDateTime& dataril) {
    // An invalid date becomes an empty key, which would match a record whose own date is null.
    if (!dataril.isValid()) return false;
    db::Recordset rs = db.openRecordset(
        QStringLiteral("SELECT * FROM RILPREZZI WHERE CODCLI=? AND CODPROD=? AND CODDITTA=?"),
        db::RecordsetType::Dynaset, {cliente, prodotto, ditta});
    const QString cercata = ChiaveSecondo(dataril);
    for (; !rs.eof(); rs.moveNext()) {
        if (ChiaveSecondo(rs.value(QStringLiteral("DATARIL")).toDateTime()) != cercata) continue;
        rs.deleteRecord();
        return true;
    }
    return false;
}

// Both ends of the period are included. An empty firm leaves its condition out, so surveys of all
// firms are selected.
QString SelezioneRilevazioni(const QDate& dal, const QDate& al, const QString& cliente,
                             const QString& ditta) {
    QString s = "{RILPREZZI.DATARIL}>=" + DataFormula(dal) + " AND {RILPREZZI.DATARIL}<=" +
                DataFormula(al) + "AND {RILPREZZI.CODCLI}=" + common::FormulaTextLiteral(cliente) +
                " ";
    if (!ditta.isEmpty()) s += " AND {RILPREZZI.CODDITTA}=" + common::FormulaTextLiteral(ditta);
    return s;
}

QString SelezioneModulo(const QString& ditta) {
    return "{PRODOTTI.fornitore}=" + common::FormulaTextLiteral(ditta);
}

// Each pair is a formula's name and its text. Conv is written as a bare number with a decimal
// point, 0.5 for example, while the currency and both dates are text literals.
Formule FormuleRilevazioni(const QString& valuta, double conv, const QDate& dal, const QDate& al) {
    const auto data = [](const QDate& d) {
        return common::FormulaTextLiteral(vb::Format(vb::Variant::date(d), QStringLiteral("dd/mmmm/yyyy")));
    };
    return {{QStringLiteral("Valuta"), common::FormulaTextLiteral(valuta)},
            {QStringLiteral("Conv"), NumeroFormula(conv)},
            {QStringLiteral("DataIni"), data(dal)},
            {QStringLiteral("DataFine"), data(al)}};
}

// Takes the client's heading from the card instead of a period, so no survey data is needed.
Formule FormuleModulo(const QString& valuta, double conv, const DatiCliente& c) {
    return {{QStringLiteral("Valuta"), common::FormulaTextLiteral(valuta)},
            {QStringLiteral("Conv"), NumeroFormula(conv)},
            {QStringLiteral("codice"), common::FormulaTextLiteral(c.codice)},
            {QStringLiteral("ragsoc"), common::FormulaTextLiteral(c.ragsoc)},
            {QStringLiteral("indir"), common::FormulaTextLiteral(c.indir)},
            {QStringLiteral("loc"), common::FormulaTextLiteral(c.loc)}};
}

}  // namespace ordivo::pricing

// The sample archive as shipped: every name its documents use is there, every figure is what
// the calculation engine gives, the counters follow the documents, and the first copy's dates
// move to the day it is made.
#include "documents/bytotals/FDettFatTotLogicConteggio.h"
#include "documents/engine/GeneraScadenzeFattura.h"
#include "documents/engine/RicalcolaDocumento.h"
#include "documents/linetools/ListProducts.h"
#include "schema/SampleArchive.h"

#include "support/QStringPrinter.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolder.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QFile>
#include <QMap>

#include <cmath>

namespace ordivo {
namespace {

// Tests open this file read-only and use it as the reference. Whatever writes goes to the copy
// that SetUp makes.
const QString kShipped = QStringLiteral(ORDIVO_SHIPPED_FOLDER "/esempio.db");

// Gives each test two archives with the same starting content: m_shipped, which stays as it is,
// and m_copy, which the test may recalculate, extend or re-date. Most checks either run a query on
// m_shipped and expect a certain result, or let the engine work on m_copy and compare the two. A
// new copy is made for each test, so no test sees another's changes.
class SampleCheck : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QFile::exists(kShipped)) << kShipped.toStdString();
        m_path = m_dir.file("ordivo.db");
        ASSERT_TRUE(QFile::copy(kShipped, m_path));
        // QFile::copy keeps the source's permissions, so a read-only shipped file would give a
        // copy the engine could not write to. Owner write is added to whatever is already set.
        QFile(m_path).setPermissions(QFile(m_path).permissions() | QFileDevice::WriteOwner);
        m_shipped = db::Database::open(kShipped, {.readOnly = true});
        m_copy = db::Database::open(m_path);
    }

    // Returns the first column as text. A NULL becomes an empty string but still takes an entry,
    // so a query that lists one row with a NULL in front gives a list of one, not an empty list.
    // The rule tests depend on this: an order without a client code still shows up as a break.
    QStringList column(db::Database& db, const QString& sql)
    {
        QStringList out;
        db::Recordset rs = db.openRecordset(sql, db::RecordsetType::Snapshot);
        for (; !rs.eof(); rs.moveNext()) out << rs.value(0).toString();
        return out;
    }

    // Every field of the rows a query gives, by the row's key and the field's name.
    QMap<QString, QVariant> snapshot(db::Database& db, const QString& table, const QString& key)
    {
        // Keys read table, key values, field: with key "ID_KEY, RIGA", the QTA of row 2 of order 4
        // is stored under "DETT_ORD 4 2 QTA". The key fields must identify a row uniquely, because
        // a second row with the same key would overwrite the first. The trim removes the blank
        // left after the comma.
        QMap<QString, QVariant> out;
        db::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM %1").arg(table),
                                            db::RecordsetType::Snapshot);
        for (; !rs.eof(); rs.moveNext()) {
            QString id = table;
            for (const QString& k : key.split(u',')) id += u' ' + rs.value(k.trimmed()).toString();
            for (int i = 0; i < rs.fieldCount(); ++i)
                out.insert(id + u' ' + rs.field(i).name, rs.value(i));
        }
        return out;
    }

    // Decides whether a stored value, a, and a counted one, b, agree. NULL equals nothing but
    // NULL, so a stored NULL against a counted 0 is a difference. Numbers may differ by less than
    // half a cent: 12.341 and 12.344 agree, 12.34 and 12.35 do not. If the stored value is text,
    // the numeric way is skipped, so the codes "01" and "1" stay different even though both
    // convert to 1.
    static bool same(const QVariant& a, const QVariant& b)
    {
        if (a.isNull() || b.isNull()) return a.isNull() == b.isNull();
        bool na = false, nb = false;
        const double x = a.toDouble(&na), y = b.toDouble(&nb);
        if (na && nb && a.typeId() != QMetaType::QString) return std::abs(x - y) < 0.005;
        return a == b;
    }

    // What differs between the shipped figures and the engine's, one line each.
    QStringList differences(const QMap<QString, QVariant>& shipped,
                            const QMap<QString, QVariant>& counted)
    {
        QStringList out;
        // The engine's map drives the loop. A key it holds that the shipped map lacks reads as a
        // null stored value, and is reported unless the engine's value is null too.
        for (auto it = counted.cbegin(); it != counted.cend(); ++it) {
            const QVariant stored = shipped.value(it.key());
            if (!same(stored, it.value()))
                out << it.key() + QStringLiteral(": stored ") + stored.toString() +
                           QStringLiteral(", engine ") + it.value().toString();
        }
        return out;
    }

    // Members are destroyed in reverse order, so both databases go before the folder that holds
    // the copied file. Keep m_dir declared ahead of them.
    test::TempFolder m_dir;
    QString m_path;
    db::Database m_shipped;
    db::Database m_copy;
};

// One consistency rule of the sample. Adding an entry to kRules is enough to get a new test.
struct RuleCase {
    // Ends up in the test's name, so it may hold letters, digits and underscores, and must be
    // unique in its table.
    const char* id;
    const char* sql;  // lists what breaks the rule
};

// GoogleTest finds this by the argument's type and prints the id for a failing case in place of
// the struct's raw contents.
void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.id; }

// Each query returns the offending rows, so an empty result means the rule holds. The "listed"
// rules join the referenced table from the left and keep rows that found no partner. Some rules
// lean on each other: due_dates_add_up_to_their_invoice uses an inner join and passes over an
// invoice without due dates, which invoices_have_due_dates catches. For
// order_state_follows_its_invoiced_rows, take rows of 10 and 5 pieces: a LIB2 sum of 0 asks for
// 'A', 10 for 'P' and 15 for 'C'. In the LIKE pattern, # stands for one digit.
const RuleCase kRules[] = {
    {"order_clients_listed",
     "SELECT VENDITE.CODCLI FROM VENDITE LEFT JOIN CLIENTI ON VENDITE.CODCLI = CLIENTI.CODICE "
     "WHERE CLIENTI.CODICE IS NULL"},
    {"order_firms_listed",
     "SELECT VENDITE.DITTA FROM VENDITE LEFT JOIN FORNIT ON VENDITE.DITTA = FORNIT.COD "
     "WHERE FORNIT.COD IS NULL"},
    {"invoice_clients_listed",
     "SELECT FATTURE.CODCLI FROM FATTURE LEFT JOIN CLIENTI ON FATTURE.CODCLI = CLIENTI.CODICE "
     "WHERE CLIENTI.CODICE IS NULL"},
    {"invoice_firms_listed",
     "SELECT FATTURE.CODDITTA FROM FATTURE LEFT JOIN FORNIT ON FATTURE.CODDITTA = FORNIT.COD "
     "WHERE FORNIT.COD IS NULL"},
    {"document_agents_listed",
     "SELECT VENDITE.CODAGE FROM VENDITE LEFT JOIN AGENTI ON VENDITE.CODAGE = AGENTI.CODAGE "
     "WHERE AGENTI.CODAGE IS NULL AND VENDITE.CODAGE <> ''"},
    {"document_currencies_listed",
     "SELECT VENDITE.VALUTA FROM VENDITE LEFT JOIN VALUTE ON VENDITE.VALUTA = VALUTE.VALUTA "
     "WHERE VALUTE.VALUTA IS NULL UNION SELECT FATTURE.VALUTA FROM FATTURE LEFT JOIN VALUTE "
     "ON FATTURE.VALUTA = VALUTE.VALUTA WHERE VALUTE.VALUTA IS NULL"},
    {"document_payment_methods_listed",
     "SELECT FATTURE.CODMODPAG FROM FATTURE LEFT JOIN MODPAGAM ON FATTURE.CODMODPAG = "
     "MODPAGAM.COD WHERE MODPAGAM.COD IS NULL"},
    {"order_rows_products_listed",
     "SELECT DETT_ORD.CODPRO FROM DETT_ORD LEFT JOIN PRODOTTI ON DETT_ORD.CODPRO = "
     "PRODOTTI.CODICE WHERE PRODOTTI.CODICE IS NULL"},
    {"invoice_rows_products_listed",  // but the summary row of an invoice by totals
     "SELECT DETT_FAT.CODPRO FROM DETT_FAT LEFT JOIN PRODOTTI ON DETT_FAT.CODPRO = "
     "PRODOTTI.CODICE WHERE PRODOTTI.CODICE IS NULL AND DETT_FAT.CODPRO <> '$$TOT$$'"},
    {"price_list_rows_products_listed",
     "SELECT LISTINI_DETT.CODICE FROM LISTINI_DETT LEFT JOIN PRODOTTI ON LISTINI_DETT.CODICE "
     "= PRODOTTI.CODICE WHERE PRODOTTI.CODICE IS NULL"},
    {"price_list_rows_lists_listed",
     "SELECT LISTINI_DETT.ID_INTERNO FROM LISTINI_DETT LEFT JOIN LISTINI ON "
     "LISTINI_DETT.ID_INTERNO = LISTINI.ID_INTERNO WHERE LISTINI.ID_INTERNO IS NULL"},
    {"every_product_in_a_list_of_its_firm",
     "SELECT PRODOTTI.CODICE FROM PRODOTTI WHERE NOT EXISTS (SELECT * FROM LISTINI_DETT "
     "INNER JOIN LISTINI ON LISTINI_DETT.ID_INTERNO = LISTINI.ID_INTERNO WHERE "
     "LISTINI_DETT.CODICE = PRODOTTI.CODICE AND LISTINI.CD_DITTA = PRODOTTI.FORNITORE)"},
    {"terms_name_known_things",
     "SELECT CLIDITT.CODCLI FROM ((CLIDITT LEFT JOIN FORNIT ON CLIDITT.CODDIT = FORNIT.COD) "
     "LEFT JOIN MODPAGAM ON CLIDITT.PAGAM = MODPAGAM.COD) LEFT JOIN LISTINI ON "
     "CLIDITT.ID_LISTINO = LISTINI.ID_INTERNO WHERE FORNIT.COD IS NULL OR MODPAGAM.COD IS NULL "
     "OR LISTINI.ID_INTERNO IS NULL"},
    {"documents_under_terms",
     "SELECT VENDITE.CODCLI FROM VENDITE LEFT JOIN CLIDITT ON VENDITE.CODCLI = CLIDITT.CODCLI "
     "AND VENDITE.DITTA = CLIDITT.CODDIT WHERE CLIDITT.CODCLI IS NULL"},
    {"firms_active", "SELECT COD FROM FORNIT WHERE INATTIVO IS NULL OR INATTIVO <> 0"},
    {"due_dates_have_their_invoice",
     "SELECT PAGAM.IDPAG FROM PAGAM LEFT JOIN FATTURE ON PAGAM.ID_FAT = FATTURE.ID_KEY WHERE "
     "FATTURE.ID_KEY IS NULL OR PAGAM.NUMFAT <> FATTURE.NUMFAT OR PAGAM.CODCLI <> "
     "FATTURE.CODCLI"},
    {"due_dates_add_up_to_their_invoice",
     "SELECT FATTURE.ID_KEY FROM FATTURE INNER JOIN PAGAM ON FATTURE.ID_KEY = PAGAM.ID_FAT "
     "GROUP BY FATTURE.ID_KEY, FATTURE.IMP2_VAL "
     "HAVING Abs(Sum(PAGAM.IMPORTO_VAL) - FATTURE.IMP2_VAL) > 0.005"},
    {"invoices_have_due_dates",
     "SELECT FATTURE.ID_KEY FROM FATTURE LEFT JOIN PAGAM ON FATTURE.ID_KEY = PAGAM.ID_FAT "
     "WHERE PAGAM.ID_FAT IS NULL"},
    {"due_date_paid_plus_open_is_its_amount",
     "SELECT IDPAG FROM PAGAM WHERE Abs(PAGATO_VAL + PARTEAPERTA_VAL - IMPORTO_VAL) > 0.005 "
     "OR (SALDATA = 'S' AND PARTEAPERTA_VAL <> 0) OR (SALDATA = 'N' AND PARTEAPERTA_VAL = 0)"},
    {"price_list_rows_carry_commissions",
     "SELECT ID_INTERNO & ' ' & CODICE FROM LISTINI_DETT WHERE Nz(PROVV, 0) <= 0"},
    {"terms_carry_the_einvoice_payment_code",
     "SELECT CODCLI & ' ' & CODDIT FROM CLIDITT WHERE Nz(MODPAGFE, '') NOT LIKE 'MP##-*'"},
    {"order_state_follows_its_invoiced_rows",
     "SELECT VENDITE.ID_KEY FROM VENDITE INNER JOIN DETT_ORD ON VENDITE.ID_KEY = "
     "DETT_ORD.ID_KEY WHERE VENDITE.TIPODEP = 'Ordine' GROUP BY VENDITE.ID_KEY, VENDITE.STATO "
     "HAVING VENDITE.STATO <> IIf(Sum(DETT_ORD.LIB2) = 0, 'A', "
     "IIf(Sum(DETT_ORD.LIB2) >= Sum(DETT_ORD.QTA), 'C', 'P'))"},
};

class SampleRule : public SampleCheck, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(SampleRule, NothingBreaksIt)
{
    // Comparing with an empty list, instead of counting rows, makes a failure print the codes or
    // keys that break the rule.
    EXPECT_EQ(column(m_shipped, QString::fromUtf8(GetParam().sql)), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Shipped, SampleRule, ::testing::ValuesIn(kRules),
                         [](const auto& info) { return std::string(info.param.id); });

// A new order under a client's terms with a firm, one row of a product of the terms' list:
// the row takes the list's commissions, and the engine counts them on the row's net amount.
struct CommissionCase {
    // Names the test, under the same limits as the id of a rule.
    const char* id;
    const char* client;
    const char* firm;
    const char* product;
    // Percentages expected in PROVV and PROVSUBP of the new row. With agency 8, a net amount of
    // 200 must earn 16.
    double agency, sub;
};

void PrintTo(const CommissionCase& c, std::ostream* os) { *os << c.id; }

const CommissionCase kCommissions[] = {
    {"textiles", "C0001", "DIT001", "TS-100", 8, 3},
    {"textiles_wholesale", "C0005", "DIT001", "CM-300", 8, 3},
    {"footwear", "C0002", "DIT002", "SC-41", 6, 2},
    {"food", "C0003", "DIT003", "OL-075", 10, 3},
};

class SampleNewOrder : public SampleCheck, public ::testing::WithParamInterface<CommissionCase> {};

TEST_P(SampleNewOrder, EarnsTheCommissionOfItsList)
{
    const CommissionCase& c = GetParam();
    // All later queries find the new order by this key, so it must not be in use in VENDITE or
    // DETT_ORD of the sample.
    constexpr int kId = 1000;
    // The list is taken from the client's terms with the firm and not written in the case, so the
    // test follows the same link between client, firm and list that the sample holds.
    const QString listino =
        m_copy.openRecordset(QStringLiteral("SELECT ID_LISTINO FROM CLIDITT WHERE CODCLI = ? AND "
                                            "CODDIT = ?"),
                             db::RecordsetType::Snapshot, {c.client, c.firm})
            .value(0).toString();
    ASSERT_FALSE(listino.isEmpty());
    m_copy.execute(QStringLiteral("INSERT INTO VENDITE (ID_KEY, NUMORD, TIPODEP, STATO, CODCLI, "
                                  "DITTA, DATA, VALUTA, FATTCONV, LISTINO, PIUDITTE) VALUES (?, "
                                  "'99', 'Ordine', 'A', ?, ?, #04/15/2026#, 'Euro', 1, ?, 'N')"),
                   db::ExecuteMode::FailOnError, {kId, c.client, c.firm, listino});
    // The row starts with its keys and a quantity of 10, without product or commission. Whatever
    // is found in those fields later was put there by the completion and the recalculation.
    m_copy.execute(QStringLiteral("INSERT INTO DETT_ORD (ID_KEY, RIGA, CODCLI, DITTA, QTA) "
                                  "VALUES (?, 1, ?, ?, 10)"),
                   db::ExecuteMode::FailOnError, {kId, c.client, c.firm});
    // The completion below receives this recordset, standing on the order's single row, and works
    // on it.
    db::Recordset row = m_copy.openRecordset(QStringLiteral("SELECT * FROM DETT_ORD WHERE "
                                                            "ID_KEY = ?"),
                                             db::RecordsetType::Dynaset, {kId});
    documents::ContestoCompletamento contesto;
    contesto.descrListino = listino;
    test::ScriptedPrompter prompter;
    ASSERT_TRUE(documents::CompletaInsProdotto(
        m_copy, documents::apriRsListino(listino, QString::fromLatin1(c.firm), false), row,
        QString::fromLatin1(c.product), QString::fromLatin1(c.firm), contesto, prompter));
    {
        // The recalculation is committed before the figures are read back. The block also ends the
        // header recordset and the transaction object before that new query is opened.
        db::Transaction tx(m_copy);
        db::Recordset h = m_copy.openRecordset(QStringLiteral("SELECT * FROM VENDITE WHERE "
                                                              "ID_KEY = ?"),
                                               db::RecordsetType::Dynaset, {kId});
        // RicalcolaDocumento takes these three as arguments, and they start from zero. The test
        // does not look at them afterwards.
        double sconti = 0, spese = 0, pezzi = 0;
        documents::RicalcolaDocumento(m_copy, QStringLiteral("O"), &h, nullptr, sconti, spese,
                                      pezzi);
        tx.commit();
    }
    db::Recordset r = m_copy.openRecordset(
        QStringLiteral("SELECT PROVV, PROVSUBP, IMPPAGE, NETTOXSTAT FROM DETT_ORD WHERE ID_KEY "
                       "= ?"),
        db::RecordsetType::Snapshot, {kId});
    ASSERT_FALSE(r.eof());
    // The values follow the order of the SELECT: 0 is PROVV, 1 PROVSUBP, 2 IMPPAGE and 3
    // NETTOXSTAT. Rates must match exactly, while the amount may be off by half a cent for
    // rounding: a net of 80 at 8 percent must give 6.40. The check that the net is above zero
    // keeps an uncalculated row, where 0 equals 0, from passing.
    EXPECT_DOUBLE_EQ(r.value(0).toDouble(), c.agency);
    EXPECT_DOUBLE_EQ(r.value(1).toDouble(), c.sub);
    const double netto = r.value(3).toDouble();
    EXPECT_GT(netto, 0);
    EXPECT_NEAR(r.value(2).toDouble(), netto * c.agency / 100, 0.005);
}

INSTANTIATE_TEST_SUITE_P(Sample, SampleNewOrder, ::testing::ValuesIn(kCommissions),
                         [](const auto& info) { return std::string(info.param.id); });

// The agent's road needs every kind of document and due date on the first day.
TEST_F(SampleCheck, HoldsEveryKindOfDocument)
{
    // Each query counts one kind, and a count of zero fails. The dates in them are written month
    // first and fix 15 April 2026 as the dividing day: an unpaid due date before it is overdue,
    // one on or after it is still to come. Both sorts must be there. If the sample's day moves,
    // these literals have to move with it.
    const char* const kinds[] = {
        "SELECT COUNT(*) FROM VENDITE WHERE TIPODEP = 'Offerta'",
        "SELECT COUNT(*) FROM VENDITE WHERE TIPODEP = 'Ordine' AND STATO = 'A'",
        "SELECT COUNT(*) FROM VENDITE WHERE TIPODEP = 'Ordine' AND STATO = 'P'",
        "SELECT COUNT(*) FROM VENDITE WHERE TIPODEP = 'Ordine' AND STATO = 'C'",
        "SELECT COUNT(*) FROM VENDITE WHERE SPEDITO IS NOT NULL",
        "SELECT COUNT(*) FROM VENDITE WHERE VALUTA <> 'Euro'",
        "SELECT COUNT(*) FROM FATTURE WHERE TIPOFAT = 1",
        "SELECT COUNT(*) FROM FATTURE WHERE MODO = 'T'",
        "SELECT COUNT(*) FROM FATTURE WHERE STATO_FATT_EL = 'G'",
        "SELECT COUNT(*) FROM PAGAM WHERE SALDATA = 'S'",
        "SELECT COUNT(*) FROM PAGAM WHERE SALDATA = 'N' AND SCADENZA < #04/15/2026#",
        "SELECT COUNT(*) FROM PAGAM WHERE SALDATA = 'N' AND SCADENZA >= #04/15/2026#",
        "SELECT COUNT(*) FROM NOTECLI WHERE DATA >= #04/15/2026# AND DATA < #04/16/2026#",
        "SELECT COUNT(*) FROM DETT_ORD WHERE T01 > 0 AND COLORE <> ''",
        "SELECT COUNT(*) FROM VALUTE WHERE VALUTA = 'Euro' AND CONV = 1 AND RIF = True",
        "SELECT COUNT(*) FROM CLIENTI WHERE PA = True AND COD_DEST <> ''",
        "SELECT COUNT(*) FROM CLIENTI WHERE ESEIVA = True",
    };
    // A COUNT gives one row even when nothing matches, so the first entry holds the number as
    // text.
    for (const char* sql : kinds)
        EXPECT_GT(column(m_shipped, QString::fromLatin1(sql)).value(0).toInt(), 0) << sql;
}

// Recalculates every order and invoice in the copy, then compares all fields of headers and rows
// with the shipped ones. A change in the engine's figures therefore shows up here until the sample
// is written again with the new ones.
TEST_F(SampleCheck, EveryDocumentAsTheEngineCountsIt)
{
    const struct {
        const char* kind;
        const char* header;
        const char* rows;
        const char* rowKey;
    } tables[] = {{"O", "VENDITE", "DETT_ORD", "ID_KEY, RIGA"},
                  {"F", "FATTURE", "DETT_FAT", "ID_KEY, RIGA"}};
    // Orders go first, then invoices. The shipped snapshots of the second pass do not depend on
    // the first, because the recalculation writes to the copy.
    for (const auto& t : tables) {
        const QString header = QString::fromLatin1(t.header);
        const QString rows = QString::fromLatin1(t.rows);
        const auto before = snapshot(m_shipped, header, "ID_KEY");
        const auto rowsBefore = snapshot(m_shipped, rows, QString::fromLatin1(t.rowKey));
        const QStringList ids =
            column(m_copy, QStringLiteral("SELECT ID_KEY FROM %1 ORDER BY ID_KEY").arg(header));
        ASSERT_FALSE(ids.isEmpty()) << t.header;
        const QStringList byTotals =
            column(m_copy, QStringLiteral("SELECT ID_KEY FROM FATTURE WHERE MODO = 'T'"));
        for (const QString& id : ids) {
            // Invoices by totals have their own calculation and must not go through
            // RicalcolaDocumento. The table is tested as well as the key, since byTotals holds
            // invoice keys and an order may bear the same number: order 3 must not be taken for
            // invoice 3.
            if (header == u"FATTURE" && byTotals.contains(id)) {
                documents::bytotals::ContaFattura(m_copy, id.toInt());
                continue;
            }
            // One transaction for each document, committed before the next is opened.
            db::Transaction tx(m_copy);
            db::Recordset h = m_copy.openRecordset(
                QStringLiteral("SELECT * FROM %1 WHERE ID_KEY = ?").arg(header),
                db::RecordsetType::Dynaset, {id.toInt()});
            double sconti = 0, spese = 0, pezzi = 0;
            documents::RicalcolaDocumento(m_copy, QString::fromLatin1(t.kind), &h, nullptr,
                                          sconti, spese, pezzi);
            tx.commit();
        }
        // Compared once after the whole table is done, so one run lists the differences of all its
        // documents together.
        EXPECT_EQ(differences(before, snapshot(m_copy, header, "ID_KEY")), QStringList());
        EXPECT_EQ(differences(rowsBefore, snapshot(m_copy, rows, QString::fromLatin1(t.rowKey))),
                  QStringList());
    }
}

TEST_F(SampleCheck, EveryDueDateAsTheEngineSplitsItsInvoice)
{
    // What the split itself decides. IDPAG is left out because the rows are made anew, and so are
    // payment fields such as SALDATA and DATPAG, which are lost when the old rows are deleted.
    const char* const fields[] = {"SCADENZA",   "IMPORTO_VAL",  "IMPORTO",        "TOTPROV_VAL",
                                  "TOTPROV",    "TOTPROVSUB_VAL", "NETTO_FATTURA", "TIPO",
                                  "DITTA",      "AGENTE",       "VALUTA",         "RIBA"};
    // Turns an invoice's due dates into one line of text each, in date order, so that two lists
    // can be compared whole, including their length. Doubles are written with two decimals, so
    // 33.333 and 33.33 both read "33.33" and differences below a cent mostly vanish.
    const auto dues = [&](db::Database& db, const QString& id) {
        QStringList out;
        db::Recordset rs = db.openRecordset(
            "SELECT * FROM PAGAM WHERE ID_FAT = ? ORDER BY SCADENZA", db::RecordsetType::Snapshot,
            {id.toInt()});
        for (; !rs.eof(); rs.moveNext()) {
            QStringList due;
            for (const char* f : fields) {
                const QVariant v = rs.value(QString::fromLatin1(f));
                due << (v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'f', 2)
                                                        : v.toString());
            }
            out << due.join(u'|');
        }
        return out;
    };
    for (const QString& id : column(m_copy, "SELECT ID_KEY FROM FATTURE ORDER BY ID_KEY")) {
        // The old due dates go first, so what is compared afterwards was all generated in this run
        // and a missing one cannot be hidden by a shipped row.
        m_copy.execute("DELETE FROM PAGAM WHERE ID_FAT = ?", db::ExecuteMode::FailOnError,
                       {id.toInt()});
        test::ScriptedPrompter boxes;  // no question, no message
        EXPECT_EQ(documents::GeneraScadenzeFattura(m_copy, id.toInt(), boxes), QString()) << id.toStdString();
        EXPECT_EQ(dues(m_copy, id), dues(m_shipped, id)) << "invoice " << id.toStdString();
    }
}

// Each firm's counters name its last documents, so the next order gets the next number.
TEST_F(SampleCheck, FirmCountersFollowTheDocuments)
{
    // Pairs a counter field of FORNIT with the query for the highest number in use. Val makes the
    // maximum numeric: compared as text, "9" would come after "10". Orders and offers are counted
    // apart, and ULTFAT follows invoices with TIPOFAT 0.
    const struct {
        const char* counter;
        const char* last;
    } counters[] = {
        {"ULTNUM", "SELECT Max(Val(NUMORD)) FROM VENDITE WHERE DITTA = ? AND TIPODEP = 'Ordine'"},
        {"ULTOFF", "SELECT Max(Val(NUMORD)) FROM VENDITE WHERE DITTA = ? AND TIPODEP = 'Offerta'"},
        {"ULTFAT", "SELECT Max(Val(NUMFAT)) FROM FATTURE WHERE CODDITTA = ? AND TIPOFAT = 0"},
        {"ULTPROGR", "SELECT Max(Val(PROGRESSIVO)) FROM FATTURE WHERE CODDITTA = ? AND PROGRESSIVO IS NOT NULL"},
    };
    for (const QString& firm : column(m_shipped, "SELECT COD FROM FORNIT ORDER BY COD")) {
        for (const auto& c : counters) {
            db::Recordset stored = m_shipped.openRecordset(
                QStringLiteral("SELECT %1 FROM FORNIT WHERE COD = ?").arg(c.counter),
                db::RecordsetType::Snapshot, {firm});
            db::Recordset last = m_shipped.openRecordset(QString::fromLatin1(c.last),
                                                         db::RecordsetType::Snapshot, {firm});
            const QVariant n = last.value(0);
            const QString counter = stored.value(0).toString().trimmed();
            // Max over no documents still gives one row, holding NULL. A firm with no document of
            // that kind must then have a blank counter, not "0". Otherwise both sides are compared
            // as whole numbers, so a stored "0012" matches 12.
            if (n.isNull())
                EXPECT_EQ(counter, QString()) << firm.toStdString() << " " << c.counter;
            else
                EXPECT_EQ(counter.toInt(), n.toInt())
                << firm.toStdString() << " " << c.counter;
        }
    }
}

TEST_F(SampleCheck, TheFirstCopyMovesEveryDateToItsDay)
{
    // A fixed day in place of the real one, so the result is the same whenever the test runs.
    // Every date is expected to move by the same number of days, counted from kSampleDay.
    const QDate today(2026, 12, 19);
    const qint64 days = schema::kSampleDay.daysTo(today);
    schema::seedSampleDates(m_copy, today);
    // Reads a date with its time of day. addDays leaves the hour alone, so a move that dropped or
    // shifted the hours would fail the comparison.
    const auto date = [&](db::Database& db, const char* sql) {
        db::Recordset rs = db.openRecordset(QString::fromLatin1(sql), db::RecordsetType::Snapshot);
        return rs.value(0).toDateTime();
    };
    // One date field from each of several tables, with the header, row, due date, list, note and
    // agenda entries among them. The keys are those of the shipped sample, so renumbering its
    // documents means changing them here.
    const char* const dates[] = {
        "SELECT DATA FROM VENDITE WHERE ID_KEY = 4",
        "SELECT SPEDITO FROM VENDITE WHERE ID_KEY = 7",
        "SELECT DATAFAT FROM DETT_ORD WHERE ID_KEY = 1 AND RIGA = 1",
        "SELECT SCADENZA FROM PAGAM WHERE IDPAG = 4",
        "SELECT DATPAG FROM PAGAM WHERE IDPAG = 1",
        "SELECT VAL_AL FROM LISTINI WHERE ID_INTERNO = 'L0004'",
        "SELECT Min(DATA) FROM NOTECLI",
        "SELECT Min(GIORNO) FROM AGENDA",
    };
    for (const char* sql : dates)
        EXPECT_EQ(date(m_copy, sql), date(m_shipped, sql).addDays(days)) << sql;
    // Today's activities are on the day of the copy, at their hours.
    db::Recordset todays = m_copy.openRecordset(
        "SELECT COUNT(*) FROM NOTECLI WHERE DATA >= ? AND DATA < ?", db::RecordsetType::Snapshot,
        {QDateTime(today, QTime(0, 0)), QDateTime(today.addDays(1), QTime(0, 0))});
    // The range starts at midnight and stops before the next one, so a note at 23:59 counts and
    // one at 00:00 of the following day does not. Three is the number of notes the sample holds
    // for its own day.
    EXPECT_EQ(todays.value(0).toInt(), 3);
}

TEST_F(SampleCheck, ACopyMadeOnTheSamplesDayKeepsItsDates)
{
    // The shift is zero days here. The expected date is written out instead of read from
    // m_shipped, so it also pins the shipped due date 4 to 27 March 2026.
    schema::seedSampleDates(m_copy, schema::kSampleDay);
    db::Recordset rs = m_copy.openRecordset("SELECT SCADENZA FROM PAGAM WHERE IDPAG = 4");
    EXPECT_EQ(rs.value(0).toDate(), QDate(2026, 3, 27));
}

}  // namespace
}  // namespace ordivo

// The whole recalculation over a real archive: rows rewritten, header totals, outputs.
#include "documents/engine/RicalcolaDocumento.h"

#include "documents/engine/ApplicaClassiProvvigione.h"

#include "support/ArchiveFixture.h"
#include "support/TestBackend.h"

#include "platform/db/Recordset.h"
#include "schema/SchemaDefinition.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <sqlite3.h>

namespace ordivo::documents {
namespace {

// Every field the recalculation reads or writes exists where it looks for it.
struct TableFields {
    const char* table;
    QStringList fields;
};

// Row fields looked for in both DETT_ORD and DETT_FAT. The VAT rate is left out because its field
// differs by table, LIB1 for orders and IVA for invoices, and the test adds it to each.
const QStringList kRowFields = {
    "ID_KEY", "CODPRO", "NOSCONTO", "MODMANUALE", "PREZZO_VAL", "PREZZO", "PRERIF",
    "SCLIRE_VAL", "SCONTOTESTO", "CONFEZIONE", "PESO", "QTA", "QOMAG", "LIB2", "TIPOCONF",
    "STRATI", "PALLET", "RICHIESTA", "IMPORTO_VAL", "IMPORTO", "IMPNETTO_VAL", "NETTOXSTAT",
    "IMPFAB_VAL", "TRASPORTO_PERC", "TRASP", "COSTO_VAL", "PROVV", "PROVSUBP", "NOPROVTOT",
    "PROVV_PESO_AGZ", "PROVV_PESO_AGE", "IMPPAGE", "IMPPSUBAGE", "PREMIOAGE", "PREMIOSUBAGE"};
// Header fields common to VENDITE and FATTURE. The totals are missing because their names differ:
// the net amount is IMPORTO_VAL in an order and IMP1_VAL in an invoice.
const QStringList kHeaderFields = {
    "ID_KEY", "VALUTA", "LISTINO", "FATTCONV", "USAPESO", "SCONTILP", "CALC_OMAGGI",
    "CALC_IVAFABB", "CALC_FABB_OMAGGI", "SCPROD", "TIPO_CALCOLO_PROVV", "PROVVSURICAVO",
    "PROVVSURICAVOSUB", "SCONTOTESTO", "SCFIN", "PROVPERC", "PROVSUBP", "NOPERC_TRASP",
    "ESEIVA", "SPIMBALLO_VAL", "SPTRASPORTO_VAL", "SPVARIE_VAL", "SPDIFFIVA_VAL", "IVABASE",
    "PROVAGEL_VAL", "PROVSUBL_VAL", "PREMIOAGE_VAL", "PREMIOSUB_VAL", "PROVLIRE_VAL",
    "PROVLIRE", "TOTPROVSUBL_VAL", "TOTPROVSUBL", "CAMPO_LIBERO_10", "IMPFABB_VAL", "IMPFABB",
    "PESO"};

TEST(RecalcSchema, FieldsExist)
{
    const TableFields tables[] = {
        {"DETT_ORD", kRowFields + QStringList{"LIB1"}},
        {"DETT_FAT", kRowFields + QStringList{"IVA"}},
        {"VENDITE", kHeaderFields + QStringList{"IMPORTO_VAL", "IMPORTO", "IVA_VAL", "IVA",
                                                 "LIB4"}},
        {"FATTURE", kHeaderFields + QStringList{"IMP1_VAL", "IMP1", "IVA1_VAL", "IVA1",
                                                 "RITPERC", "RITIMP", "ARROTONDAMENTO",
                                                 "IMP2_VAL", "IMP2", "IMP3_VAL"}},
    };
    for (const TableFields& t : tables) {
        const schema::TableSpec* spec = schema::findTable(t.table);
        // The loop below dereferences spec, so a missing table has to end the test here. A missing
        // field is only recorded, which lets one run list them together.
        ASSERT_NE(spec, nullptr) << t.table;
        for (const QString& f : t.fields)
            EXPECT_NE(schema::findField(*spec, f.toStdString()), nullptr)
                << t.table << "." << f.toStdString();
    }
}

// Fixture for one document with key 7. A test stores the header and its rows, calls run, then
// reads the results back from the archive through headerValue and rowValues. What the
// recalculation hands back directly comes in Outputs, except ValoreOmaggiDoc, which tests read by
// name after the run.
class RecalcRun : public test::ArchiveTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first, since the statements below need its m_db ready.
        ArchiveTest::SetUp();
        // Rows of these names are removed before being inserted, so the decimals the tests count
        // on are the ones given here: two for EuroT, none for Lire.
        m_db.execute("DELETE FROM VALUTE WHERE VALUTA IN ('EuroT','Lire')");
        m_db.execute("INSERT INTO VALUTE (VALUTA, NDEC, CONV) VALUES ('EuroT', 2, 1)");
        m_db.execute("INSERT INTO VALUTE (VALUTA, NDEC, CONV) VALUES ('Lire', 0, 1)");
        m_db.execute("DELETE FROM LISTINI WHERE ID_INTERNO='L4'");
        // This list has more decimals than either currency, which lets a test tell price rounding
        // from currency rounding.
        m_db.execute("INSERT INTO LISTINI (ID_INTERNO, NUMDEC) VALUES ('L4', 4)");
    }

    // A header of the kind's table with neutral options, then the given fields.
    void header(const QString& table, const QVariantMap& fields)
    {
        // IVABASE is the VAT rate on expenses. It is 22 here, so a test that adds expenses without
        // replacing it gets VAT on them as well.
        QVariantMap all = {{"ID_KEY", 7},       {"VALUTA", "EuroT"}, {"FATTCONV", 1.0},
                           {"SCFIN", 0.0},      {"PROVPERC", 0.0},   {"PROVSUBP", 0.0},
                           {"ESEIVA", 0},       {"IVABASE", 22.0},   {"USAPESO", 0},
                           {"SCONTILP", 0},     {"CALC_OMAGGI", 0},  {"CALC_IVAFABB", 0},
                           {"CALC_FABB_OMAGGI", 0}, {"SCPROD", 0},  {"NOPERC_TRASP", 0}};
        insert(table, all, fields);
    }

    // Stores a row of one piece of product A with no commission. The VAT rate has no default,
    // because its field depends on the table. Tests with several rows give each its own CODPRO, as
    // rowValues sorts by it.
    void row(const QString& table, const QVariantMap& fields)
    {
        QVariantMap all = {{"ID_KEY", 7},      {"CODPRO", "A"},    {"QTA", 1.0},
                           {"CONFEZIONE", 1.0}, {"TIPOCONF", "Confezioni"}, {"NOSCONTO", 0},
                           {"MODMANUALE", 0},  {"PROVV", 0.0},     {"PROVSUBP", 0.0},
                           {"NOPROVTOT", 0}};
        insert(table, all, fields);
    }

    // The defaults come in by value, so merging changes a copy. A field in both maps takes the
    // test's value, provided the name is spelled in the same case, since map keys are
    // case-sensitive.
    void insert(const QString& table, QVariantMap all, const QVariantMap& fields)
    {
        for (auto it = fields.cbegin(); it != fields.cend(); ++it)
            all.insert(it.key(), it.value());
        db::Recordset rs = m_db.openRecordset(table, db::RecordsetType::Table);
        // The values go into the new record's buffer, and update stores them; without it the row
        // would not reach the table.
        rs.addNew();
        for (auto it = all.cbegin(); it != all.cend(); ++it)
            rs.setValue(it.key(), it.value());
        rs.update();
    }

    // The figures start at -1 so that an output nobody wrote cannot pass for a computed zero, as
    // in the tests that expect 0 for discounts or pieces.
    struct Outputs {
        double sconti = -1, spese = -1, pezzi = -1;
        QString netBox;
        QString netBoxKind;
    };

    // Recalculates document 7, as an invoice for kind "F" and as an order for any other kind. The
    // row set passed is null, so the recalculation has to open the rows itself. The header must
    // have been stored before.
    Outputs run(const QString& kind)
    {
        const QString table = kind == "F" ? "FATTURE" : "VENDITE";
        db::Recordset h = m_db.openRecordset("SELECT * FROM " + table + " WHERE ID_KEY=7");
        Outputs o;
        RicalcoloAmbiente env;
        // The callback writes into o by reference. That is sound because env, which holds it, is
        // local to this call and is gone once run has returned.
        env.mostraNettoMerce = [&o](const QString& k, const QString& text) {
            o.netBoxKind = k;
            o.netBox = text;
        };
        RicalcolaDocumento(m_db, kind, &h, nullptr, o.sconti, o.spese, o.pezzi, env);
        return o;
    }

    // Opens a new set, so a test sees what was stored and not what the recalculation's own header
    // set still holds.
    QVariant headerValue(const QString& table, const QString& field)
    {
        db::Recordset h = m_db.openRecordset("SELECT * FROM " + table + " WHERE ID_KEY=7");
        return h.value(field);
    }

    // Sorting by product code makes the positions independent of the order of insertion: index 0
    // is the lowest code, with an empty code ahead of "A".
    QVariantList rowValues(const QString& table, const QString& field)
    {
        QVariantList out;
        db::Recordset r = m_db.openRecordset(
            "SELECT * FROM " + table + " WHERE ID_KEY=7 ORDER BY CODPRO");
        for (; !r.eof(); r.moveNext())
            out << r.value(field);
        return out;
    }
};

// Header discount "10+5" (factor 0.855), financial 2 (0.98), VAT on free goods.
// Row A: 10 x 10.00 at 22 %, 1 free piece, PROVV 5, weight 2.
//   amount 100; net 100 x 0.8379 = 83.79; statistics 85.50; commission 85.5 x 5 % = 4.275;
//   VAT 83.79 x 22 % = 18.4338; free goods 1 x 8.379: VAT 1.84338, value 8.379.
// Row B: 4 packs of 6 at 7.50 at 10 %: amount 180; net 150.822 -> 150.82; statistics 153.90;
//   VAT 15.082.
// VAT 35.35918 -> 35.36; net goods 234.61; discounts 16.21 + 29.178 = 45.388; pieces 11 + 24.
TEST_F(RecalcRun, TwoRowOrderWithHeaderDiscountsFreeGoodsAndTwoRates)
{
    header("VENDITE", {{"SCONTOTESTO", "10+5"}, {"SCFIN", 2.0}, {"CALC_OMAGGI", -1},
                       {"PROVAGEL_VAL", 10.0}});
    row("DETT_ORD", {{"CODPRO", "A"}, {"PREZZO_VAL", 10.0}, {"QTA", 10.0}, {"QOMAG", 1.0},
                     {"LIB1", 22.0}, {"PROVV", 5.0}, {"PESO", 2.0}});
    row("DETT_ORD", {{"CODPRO", "B"}, {"PREZZO_VAL", 7.5}, {"QTA", 4.0}, {"CONFEZIONE", 6.0},
                     {"LIB1", 10.0}});
    const Outputs o = run("O");

    EXPECT_EQ(rowValues("DETT_ORD", "IMPORTO_VAL"), (QVariantList{100.0, 180.0}));
    EXPECT_EQ(rowValues("DETT_ORD", "IMPNETTO_VAL"), (QVariantList{83.79, 150.82}));
    EXPECT_EQ(rowValues("DETT_ORD", "NETTOXSTAT"), (QVariantList{85.5, 153.9}));
    EXPECT_DOUBLE_EQ(headerValue("VENDITE", "IMPORTO_VAL").toDouble(), 234.61);
    EXPECT_DOUBLE_EQ(headerValue("VENDITE", "IVA_VAL").toDouble(), 35.36);
    // The free piece is weighed too: 2 x (10 + 1) = 22. Row B has no weight and adds nothing.
    EXPECT_DOUBLE_EQ(headerValue("VENDITE", "PESO").toDouble(), 22);
    // Row A's own commission of 4.275 plus the 10 set on the header.
    EXPECT_DOUBLE_EQ(headerValue("VENDITE", "PROVLIRE_VAL").toDouble(), 14.275);
    const QVariantList imppage = rowValues("DETT_ORD", "IMPPAGE");
    // The header's 10 is split by net amount. Row A takes 10 x 83.79 / 234.61 = 3.5715 on top of
    // its own 4.275, about 7.8465; row B has no rate of its own and gets the remaining 6.4285.
    EXPECT_NEAR(imppage[0].toDouble(), 4.275 + 10 * 83.79 / 234.61, 1e-9);
    EXPECT_NEAR(imppage[0].toDouble() + imppage[1].toDouble(), 14.275, 1e-9);
    // Row B's discount is taken from the net before rounding, 180 - 150.822 = 29.178. With the
    // rounded 150.82 the sum would be 45.39.
    EXPECT_NEAR(o.sconti, 45.388, 1e-9);
    EXPECT_DOUBLE_EQ(o.pezzi, 35);
    EXPECT_DOUBLE_EQ(o.spese, 0);
    EXPECT_NEAR(ValoreOmaggiDoc, 8.379, 1e-9);
    EXPECT_EQ(o.netBoxKind, "O");
    // The box shows 85.50 + 153.90, the amounts before the 2 % financial discount, and not the net
    // goods of 234.61. It is text with a decimal comma.
    EXPECT_EQ(o.netBox, "239,40");
}

// Each UPDATE of a row fires the table's rounding triggers: a run writes every row once, with
// its amounts and its share of the header's commissions together.
TEST_F(RecalcRun, EachRowWrittenOnceWithBothPasses)
{
    if (test::archivesOnServer())
        GTEST_SKIP() << "counts the writes with a trigger put into the archive file";
    sqlite3* raw = nullptr;
    // A second connection to the same archive file, used only to install the counter, because the
    // trigger has to exist before the recalculation updates the rows.
    ASSERT_EQ(sqlite3_open(mainPath().toUtf8().constData(), &raw), SQLITE_OK);
    // The trigger fires once for each row updated and ignores inserts, so the rows the test stores
    // afterwards are not counted.
    const int rc = sqlite3_exec(raw,
                                "CREATE TABLE ROW_WRITES (N INTEGER);"
                                "CREATE TRIGGER COUNT_ROW_WRITES AFTER UPDATE ON DETT_ORD "
                                "BEGIN INSERT INTO ROW_WRITES VALUES (1); END;",
                                nullptr, nullptr, nullptr);
    // Closed before the result is checked: a failing ASSERT leaves the function, and the
    // connection would otherwise stay open.
    sqlite3_close(raw);
    ASSERT_EQ(rc, SQLITE_OK);
    header("VENDITE", {{"PROVAGEL_VAL", 10.0}});
    row("DETT_ORD", {{"CODPRO", "A"}, {"PREZZO_VAL", 10.0}, {"QTA", 10.0}, {"PROVV", 5.0}});
    row("DETT_ORD", {{"CODPRO", "B"}, {"PREZZO_VAL", 7.5}, {"QTA", 4.0}});
    run("O");
    db::Recordset writes = m_db.openRecordset("SELECT COUNT(*) AS N FROM ROW_WRITES");
    // Two rows, two updates. Writing the amounts in one pass and the commission shares in another
    // would give 4.
    EXPECT_EQ(writes.value("N").toInt(), 2);
    EXPECT_EQ(rowValues("DETT_ORD", "IMPORTO_VAL"), (QVariantList{100.0, 30.0}));
    const QVariantList imppage = rowValues("DETT_ORD", "IMPPAGE");
    // Row A has 5 % of 100 plus 10 x 100 / 130 = 7.692, about 12.692. Having its share proves that
    // the single write waited for the document's net total of 130.
    EXPECT_NEAR(imppage[0].toDouble(), 5 + 10 * 100 / 130.0, 1e-9);
    EXPECT_NEAR(imppage[1].toDouble(), 10 * 30 / 130.0, 1e-9);
}

TEST_F(RecalcRun, OneVatTotalAtEachRowsRate)
{
    // 1.02 x 22 % + 1.03 x 10 % = 0.3274 -> 0.33; rounding per rate would give 0.32.
    header("VENDITE", {});
    // The quantity is row's default of 1 and there is no discount, so each price is itself the
    // taxable amount.
    row("DETT_ORD", {{"CODPRO", "A"}, {"PREZZO_VAL", 1.02}, {"LIB1", 22.0}});
    row("DETT_ORD", {{"CODPRO", "B"}, {"PREZZO_VAL", 1.03}, {"LIB1", 10.0}});
    run("O");
    EXPECT_DOUBLE_EQ(headerValue("VENDITE", "IVA_VAL").toDouble(), 0.33);
}

// A Null listino means a document without a price list, whose prices take the decimals of the
// currency, two for EuroT.
struct ListCase {
    const char* id;
    QVariant listino;
    double transport;
};

// Three rows with 0.006 of transport each: the running total is rounded after every row to the
// price decimals, so with 2 it climbs 0.01, 0.02, 0.03; with a 4-decimal list it ends at 0.018.
const ListCase kLists[] = {{"currency_decimals", QVariant(), 0.03},
                           {"list_with_four_decimals", "L4", 0.02}};

// RecalcRun already derives from the test base class, so the parameter is added through
// WithParamInterface; TestWithParam would bring in that base a second time.
class RecalcPriceDecimals : public RecalcRun, public ::testing::WithParamInterface<ListCase> {};

TEST_P(RecalcPriceDecimals, RunningTransportRoundedToPriceDecimals)
{
    header("VENDITE", {{"LISTINO", GetParam().listino}});
    for (const char* code : {"A", "B", "C"})
        row("DETT_ORD", {{"CODPRO", code}, {"PREZZO_VAL", 1.0}, {"TRASP", 0.006}});
    const Outputs o = run("O");
    // With two decimals the total goes 0.006 to 0.01, 0.016 to 0.02, 0.026 to 0.03. With four it
    // reaches 0.018 unrounded, and the output is then rounded to the currency's two decimals,
    // 0.02.
    EXPECT_DOUBLE_EQ(o.spese, GetParam().transport);
}

// The id becomes part of the test's name, so it has to be unique within the table and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, RecalcPriceDecimals, ::testing::ValuesIn(kLists),
                         [](const auto& i) { return std::string(i.param.id); });

// A Null ivabase and a zero one differ: Null falls back to 20 %, zero leaves the expenses untaxed.
// For ritperc both mean that nothing is withheld.
struct InvoiceCase {
    const char* id;
    QVariant ivabase;
    QVariant ritperc;
    double vat, ritimp, imp2Val;
};

// Row 10 x 100 at 22 %; packaging 30 + transport 20 expenses, other expenses 10, rounding -0.50.
const InvoiceCase kInvoices[] = {
    {"withholding_20", 0.0, 20.0, 220, 210, 1069.5},
    {"expenses_vat_default_20", QVariant(), 20.0, 230, 210, 1079.5},
    {"no_withholding", 0.0, QVariant(), 220, 0, 1279.5},
    {"zero_withholding", 0.0, 0.0, 220, 0, 1279.5},
};

class RecalcInvoice : public RecalcRun, public ::testing::WithParamInterface<InvoiceCase> {};

TEST_P(RecalcInvoice, ExpensesWithholdingAndAmountDue)
{
    const InvoiceCase& k = GetParam();
    header("FATTURE", {{"FATTCONV", 2.0}, {"IVABASE", k.ivabase}, {"RITPERC", k.ritperc},
                       {"SPIMBALLO_VAL", 30.0}, {"SPTRASPORTO_VAL", 20.0},
                       {"SPVARIE_VAL", 10.0}, {"ARROTONDAMENTO", -0.5}});
    row("DETT_FAT", {{"PREZZO_VAL", 100.0}, {"QTA", 10.0}, {"IVA", 22.0}});
    const Outputs o = run("F");
    // Only the goods, 10 x 100; the expenses and the rounding come in with the amount due.
    EXPECT_DOUBLE_EQ(headerValue("FATTURE", "IMP1_VAL").toDouble(), 1000);
    // The fields without _VAL hold the same amount multiplied by FATTCONV, here 2.
    EXPECT_DOUBLE_EQ(headerValue("FATTURE", "IMP1").toDouble(), 2000);
    // The goods give 220. At the default 20 % only packaging and transport are taxed, 50 x 20 % =
    // 10, which makes 230; taxing the other expenses as well would give 232.
    EXPECT_DOUBLE_EQ(headerValue("FATTURE", "IVA1_VAL").toDouble(), k.vat);
    // Withholding is worked out on goods, packaging and transport: (1000 + 30 + 20) x 20 % = 210.
    // The other expenses of 10 stay out of the base.
    EXPECT_DOUBLE_EQ(headerValue("FATTURE", "RITIMP").toDouble(), k.ritimp);
    // Goods, VAT and the three expenses, less the withholding, plus the rounding: 1000 + 220 + 60
    // - 210 - 0.5 = 1069.5 in the first case.
    EXPECT_DOUBLE_EQ(headerValue("FATTURE", "IMP2_VAL").toDouble(), k.imp2Val);
    EXPECT_DOUBLE_EQ(headerValue("FATTURE", "IMP2").toDouble(), 2 * k.imp2Val);
    EXPECT_DOUBLE_EQ(o.spese, 60);
    EXPECT_EQ(o.netBoxKind, "F");
    EXPECT_EQ(o.netBox, "1.000,00");
}

INSTANTIATE_TEST_SUITE_P(Cases, RecalcInvoice, ::testing::ValuesIn(kInvoices),
                         [](const auto& i) { return std::string(i.param.id); });

// The field diff is the header's VAT difference, SPDIFFIVA_VAL, which may carry a fraction
// although the currency has no decimals.
struct LireCase {
    const char* id;
    double diff;
    double vat;
};

// Net 5609 at 22 % = 1233.98, rounded to 1234 (no decimals), plus the VAT difference.
const LireCase kLire[] = {{"small_fraction_down", 0.05, 1234}, {"from_a_tenth_up", 0.6, 1235}};

class RecalcLire : public RecalcRun, public ::testing::WithParamInterface<LireCase> {};

TEST_P(RecalcLire, VatToTheWholeLira)
{
    header("VENDITE", {{"VALUTA", "Lire"}, {"SPDIFFIVA_VAL", GetParam().diff}});
    row("DETT_ORD", {{"PREZZO_VAL", 5609.0}, {"LIB1", 22.0}});
    run("O");
    // The sum is made whole again after the difference is added: 1234 + 0.05 is stored as 1234,
    // and 1234 + 0.6 as 1235.
    EXPECT_DOUBLE_EQ(headerValue("VENDITE", "IVA_VAL").toDouble(), GetParam().vat);
}

INSTANTIATE_TEST_SUITE_P(Cases, RecalcLire, ::testing::ValuesIn(kLire),
                         [](const auto& i) { return std::string(i.param.id); });

TEST_F(RecalcRun, DocumentWithoutRowsTotalsItsOwnExpenses)
{
    // The header starts with an old total of 55, which must be replaced although there are no rows
    // to add up. The Null IVABASE brings in the default rate of 20 %.
    header("VENDITE", {{"SPIMBALLO_VAL", 100.0}, {"IVABASE", QVariant()},
                       {"PROVAGEL_VAL", 100.0}, {"IMPORTO_VAL", 55.0}});
    const Outputs o = run("O");
    // Packaging is taxed even without goods: 100 x 20 % = 20.
    EXPECT_DOUBLE_EQ(headerValue("VENDITE", "IVA_VAL").toDouble(), 20);
    EXPECT_DOUBLE_EQ(headerValue("VENDITE", "IMPORTO_VAL").toDouble(), 0);
    // The 100 of commission set on the header has no row to be shared over, so the total is 0.
    EXPECT_DOUBLE_EQ(headerValue("VENDITE", "PROVLIRE_VAL").toDouble(), 0);
    EXPECT_DOUBLE_EQ(o.sconti, 0);
    EXPECT_DOUBLE_EQ(o.pezzi, 0);
    EXPECT_DOUBLE_EQ(o.spese, 100);
}

TEST_F(RecalcRun, EmptyHeaderLeavesEverything)
{
    // No document has this key, so the set is open but empty. The call after it passes no header
    // at all, and both must return without touching the outputs.
    db::Recordset h = m_db.openRecordset("SELECT * FROM VENDITE WHERE ID_KEY=-5");
    double sconti = 1, spese = 2, pezzi = 3;
    RicalcolaDocumento(m_db, "O", &h, nullptr, sconti, spese, pezzi);
    RicalcolaDocumento(m_db, "O", nullptr, nullptr, sconti, spese, pezzi);
    EXPECT_EQ(sconti, 1);
    EXPECT_EQ(spese, 2);
    EXPECT_EQ(pezzi, 3);
}

TEST_F(RecalcRun, RowWithoutProductKeepsItsFieldsAndTakesNoShare)
{
    header("VENDITE", {{"PROVAGEL_VAL", 100.0}});
    row("DETT_ORD", {{"CODPRO", "A"}, {"PREZZO_VAL", 300.0}, {"LIB1", 22.0}});
    // The figures already in this row are traps. Were its net of 300 counted, the document would
    // total 600 and product A would get only half of the header's commission, 50 instead of 100.
    row("DETT_ORD", {{"CODPRO", ""}, {"PREZZO_VAL", 5.0}, {"IMPORTO_VAL", 999.0},
                     {"IMPNETTO_VAL", 300.0}, {"IMPPAGE", 1.0}});
    run("O");
    const QVariantList importo = rowValues("DETT_ORD", "IMPORTO_VAL");  // "" sorts first
    EXPECT_EQ(importo, (QVariantList{999.0, 300.0}));
    EXPECT_EQ(rowValues("DETT_ORD", "IMPPAGE"), (QVariantList{1.0, 100.0}));
    EXPECT_DOUBLE_EQ(headerValue("VENDITE", "IMPORTO_VAL").toDouble(), 300);
}

TEST_F(RecalcRun, ExemptDocumentHasNoVatNorFreeGoods)
{
    // Yes/no fields hold -1 for yes. Every source of VAT is present: a taxed row, free goods,
    // taxed expenses and a VAT difference of 3.
    header("VENDITE", {{"ESEIVA", -1}, {"CALC_OMAGGI", -1}, {"SPIMBALLO_VAL", 50.0},
                       {"SPDIFFIVA_VAL", 3.0}});
    row("DETT_ORD", {{"PREZZO_VAL", 10.0}, {"QTA", 5.0}, {"QOMAG", 2.0}, {"LIB1", 22.0}});
    run("O");
    // The exemption covers the VAT difference too; if it were still added, the result would be 3.
    EXPECT_DOUBLE_EQ(headerValue("VENDITE", "IVA_VAL").toDouble(), 0);
    EXPECT_DOUBLE_EQ(ValoreOmaggiDoc, 0);
}

TEST_F(RecalcRun, FreeGoodsValueEndsInTheBaseCurrency)
{
    // Only free goods: net 0, so each free piece is worth the unit net price, 5.
    header("VENDITE", {{"CALC_OMAGGI", -1}, {"FATTCONV", 2.0}});
    row("DETT_ORD", {{"PREZZO_VAL", 5.0}, {"QTA", 0.0}, {"QOMAG", 2.0}, {"LIB1", 22.0}});
    run("O");
    // Two pieces at 5 make 10 in the document's currency, and FATTCONV 2 turns that into 20.
    EXPECT_DOUBLE_EQ(ValoreOmaggiDoc, 20);
    // VAT on the free goods stays in the document's currency: 10 x 22 % = 2.2.
    EXPECT_DOUBLE_EQ(headerValue("VENDITE", "IVA_VAL").toDouble(), 2.2);
}

TEST_F(RecalcRun, FullHeaderDiscountZeroesNets)
{
    header("VENDITE", {{"SCONTOTESTO", "100"}});
    row("DETT_ORD", {{"PREZZO_VAL", 10.0}, {"QTA", 3.0}, {"LIB1", 22.0}});
    run("O");
    // The header discount acts on the net alone; the row's amount keeps its 3 x 10 = 30.
    EXPECT_EQ(rowValues("DETT_ORD", "IMPNETTO_VAL"), (QVariantList{0.0}));
    EXPECT_EQ(rowValues("DETT_ORD", "IMPORTO_VAL"), (QVariantList{30.0}));
}

TEST_F(RecalcRun, TransportByPercentageAndPerPiece)
{
    // 20 x 50 = 1000 at 5 % plus 0.10 a piece: 50 by percentage, 52 in all, 3 % financial
    // discount: 50.44 of expenses, taxed at 22 %.
    header("VENDITE", {{"SCFIN", 3.0}});
    // The row's own rate is zero, so the VAT checked below can come only from the expenses, at the
    // header's IVABASE of 22.
    row("DETT_ORD", {{"PREZZO_VAL", 50.0}, {"QTA", 20.0}, {"TRASPORTO_PERC", 5.0},
                     {"TRASP", 0.1}, {"LIB1", 0.0}});
    const Outputs o = run("O");
    // LIB4 takes the percentage part alone, before the financial discount and without the 2.00
    // charged by the piece.
    EXPECT_DOUBLE_EQ(headerValue("VENDITE", "LIB4").toDouble(), 50);
    EXPECT_DOUBLE_EQ(o.spese, 50.44);
    // 50.44 x 22 % = 11.0968, rounded to 11.10.
    EXPECT_DOUBLE_EQ(headerValue("VENDITE", "IVA_VAL").toDouble(), 11.1);
}

TEST_F(RecalcRun, HeaderJoinedWithFirmReadsTheOrdersOwnOptions)
{
    // The firm's defaults say no weight pricing; the order says yes.
    m_db.execute("INSERT INTO FORNIT (COD, USAPESO, SCONTILP) VALUES ('F1', 0, 0)");
    // Both tables have USAPESO and SCONTILP, so in the joined set the bare names are ambiguous.
    // The two USAPESO values are opposite here, which shows which table was read.
    header("VENDITE", {{"DITTA", "F1"}, {"USAPESO", -1}});
    row("DETT_ORD", {{"PREZZO_VAL", 3.0}, {"QTA", 10.0}, {"PESO", 1.5}});
    db::Recordset h = m_db.openRecordset(
        "SELECT * FROM VENDITE INNER JOIN FORNIT ON VENDITE.DITTA = FORNIT.COD "
        "WHERE VENDITE.ID_KEY=7");
    // An empty join would make the recalculation return at once, and the checks below would then
    // fail for a misleading reason.
    ASSERT_FALSE(h.eof());
    double sconti = 0, spese = 0, pezzi = 0;
    RicalcolaDocumento(m_db, "O", &h, nullptr, sconti, spese, pezzi);
    // Priced by weight: 10 x 1.5 x 3 = 45. With the firm's option it would be 10 x 3 = 30.
    EXPECT_EQ(rowValues("DETT_ORD", "IMPORTO_VAL"), (QVariantList{45.0}));
    EXPECT_DOUBLE_EQ(headerValue("VENDITE", "IMPORTO_VAL").toDouble(), 45);
}

TEST_F(RecalcRun, RowSetWithoutSomeFieldsSkipsTheirStepsAndGoesOn)
{
    // The caller's row set lacks the transport and commission fields: those steps fail and
    // are passed over, the amounts and totals are still worked out and the set is closed.
    header("VENDITE", {});
    row("DETT_ORD", {{"PREZZO_VAL", 4.0}, {"QTA", 5.0}, {"LIB1", 10.0}, {"TRASP", 1.0}});
    db::Recordset h = m_db.openRecordset("SELECT * FROM VENDITE WHERE ID_KEY=7");
    // These are the fields that the amounts, the net and the VAT need. TRASP is left out although
    // the stored row has 1.0 in it.
    db::Recordset rows = m_db.openRecordset(
        "SELECT ID_KEY, CODPRO, NOSCONTO, MODMANUALE, PREZZO_VAL, PREZZO, QTA, QOMAG, LIB2, "
        "CONFEZIONE, PESO, TIPOCONF, IMPORTO_VAL, IMPORTO, IMPNETTO_VAL, NETTOXSTAT, LIB1 "
        "FROM DETT_ORD WHERE ID_KEY=7");
    double sconti = 0, spese = 0, pezzi = 0;
    RicalcolaDocumento(m_db, "O", &h, &rows, sconti, spese, pezzi);
    // The recalculation closes the row set it is given, so a caller cannot go on using it and has
    // to open the rows again, as rowValues does.
    EXPECT_FALSE(rows.isOpen());
    EXPECT_EQ(rowValues("DETT_ORD", "IMPNETTO_VAL"), (QVariantList{20.0}));
    EXPECT_DOUBLE_EQ(headerValue("VENDITE", "IMPORTO_VAL").toDouble(), 20);
    EXPECT_DOUBLE_EQ(headerValue("VENDITE", "IVA_VAL").toDouble(), 2);
    EXPECT_DOUBLE_EQ(spese, 0);  // TRASP was not in the set
    EXPECT_DOUBLE_EQ(pezzi, 5);
}

TEST_F(RecalcRun, DiscountClassesModeTakesRatesFromTheFirmsClasses)
{
    // Net price 120 less 10 % = 108, in the first band (from 100): agency 7 %, sub-agent 3 %.
    QStringList names{"DITTA", "TIPO", "CODICE", "PRE1", "PRVA1", "PRVS1"};
    // Values are matched to names by position, so the two lists have to grow together.
    QVariantList values{"F1", "P", "P1", 100.0, 7.0, 3.0};
    // Bands 2 to 30 are set to zero, which leaves the first as the only one with a threshold.
    for (int i = 2; i <= 30; ++i) {
        names << QStringLiteral("PRE%1").arg(i);
        values << 0.0;
    }
    // One placeholder for each column, 6 + 29 = 35, taken from the list of names so that the two
    // cannot drift apart.
    const QString marks = QStringList(QList<QString>(names.size(), "?")).join(", ");
    m_db.execute(QStringLiteral("INSERT INTO CLASSIPROV (%1) VALUES (%2)")
                     .arg(names.join(", "), marks),
                 db::ExecuteMode::FailOnError, values);
    header("VENDITE", {{"TIPO_CALCOLO_PROVV", "CS"}, {"SCONTOTESTO", "10"}});
    // DITTA and CODPRO match the class stored above. The row's own rates of 1 % are there to be
    // replaced; if they survived, the class had not been applied.
    row("DETT_ORD", {{"CODPRO", "P1"}, {"DITTA", "F1"}, {"LINEA", "L1"}, {"CODCLI", "C1"},
                     {"PREZZO_VAL", 120.0}, {"PROVV", 1.0}, {"PROVSUBP", 1.0}});
    run("O");
    EXPECT_EQ(rowValues("DETT_ORD", "PROVV"), (QVariantList{7.0}));
    EXPECT_EQ(rowValues("DETT_ORD", "PROVSUBP"), (QVariantList{3.0}));
    // 108 x 7 % = 7.56 for the agency and 108 x 3 % = 3.24 for the sub-agent, on the price after
    // the header discount.
    EXPECT_NEAR(rowValues("DETT_ORD", "IMPPAGE").value(0).toDouble(), 7.56, 1e-9);
    EXPECT_NEAR(rowValues("DETT_ORD", "IMPPSUBAGE").value(0).toDouble(), 3.24, 1e-9);
    EXPECT_NEAR(headerValue("VENDITE", "PROVLIRE_VAL").toDouble(), 7.56, 1e-9);
    EXPECT_NEAR(headerValue("VENDITE", "TOTPROVSUBL_VAL").toDouble(), 3.24, 1e-9);
}

// The maps hold only what differs from the defaults of header and row, so a row without CODPRO is
// product A. The textile flag is not stored in the document but passed through the environment.
struct WholeRowsCase {
    const char* id;
    QVariantMap header;
    QList<QVariantMap> rows;
    bool textile = false;
};

// Documents whose steps read many kinds of row fields: manual rows, layers and pallets, excise,
// weight rates, the commission classes and the textile request.
const WholeRowsCase kWholeRows[] = {
    {"plain_and_manual",
     {{"SCONTOTESTO", "5"}, {"PROVAGEL_VAL", 4.0}, {"PREMIOAGE_VAL", 2.0}},
     {{{"PREZZO_VAL", 3.3}, {"QTA", 7.0}, {"LIB1", 22.0}, {"SCLIRE_VAL", 0.2}},
      {{"CODPRO", "B"}, {"MODMANUALE", -1}, {"IMPORTO_VAL", 50.0}, {"QTA", 4.0}},
      {{"CODPRO", ""}, {"PREZZO_VAL", 9.0}}}},
    {"layers_pallets_excise_weight",
     {{"CALC_IVAFABB", -1}, {"CALC_FABB_OMAGGI", -1}, {"SCPROD", -1}},
     {{{"TIPOCONF", "Strati"}, {"STRATI", 3.0}, {"PREZZO_VAL", 2.0}, {"IMPFAB_VAL", 0.5},
       {"QOMAG", 1.0}, {"LIB1", 10.0}, {"SCONTOTESTO", "10+5"}},
      {{"CODPRO", "B"}, {"TIPOCONF", "Pallet"}, {"PALLET", 2.0}, {"PREZZO_VAL", 1.0},
       {"PROVV_PESO_AGZ", 0.3}, {"PROVV_PESO_AGE", 0.1}, {"PESO", 2.0}, {"PRERIF", 2.0}}}},
    {"commission_classes",
     {{"TIPO_CALCOLO_PROVV", "CS"}, {"SCONTOTESTO", "10"}},
     {{{"CODPRO", "P1"}, {"DITTA", "F1"}, {"LINEA", "L1"}, {"CODCLI", "C1"},
       {"PREZZO_VAL", 120.0}, {"PROVV", 1.0}, {"PROVSUBP", 1.0}}}},
    {"textile_request",
     {{"TIPO_CALCOLO_PROVV", "P"}},
     {{{"RICHIESTA", QVariant()}, {"PREZZO_VAL", 4.0}, {"QTA", 3.0}, {"PESO", 1.5},
       {"PROVV_PESO_AGZ", 0.2}},
      {{"CODPRO", "B"}, {"RICHIESTA", "Tipo/c.c."}, {"PREZZO_VAL", 2.0}, {"QTA", 5.0}}},
     true},
};

class RecalcWholeRows : public RecalcRun, public ::testing::WithParamInterface<WholeRowsCase> {
protected:
    // Every field of the rows of document key, in the rows' order.
    QList<QVariantList> rowsOf(int key)
    {
        QList<QVariantList> out;
        db::Recordset r = m_db.openRecordset(
            "SELECT * FROM DETT_ORD WHERE ID_KEY=? ORDER BY CODPRO", db::RecordsetType::Snapshot,
            {key});
        for (; !r.eof(); r.moveNext()) {
            QVariantList values;
            // ID_KEY is the one field meant to differ between the two copies, so it is skipped.
            // The other values are compared by position, which works because both copies come from
            // the same table with the same columns.
            for (int i = 0; i < r.fieldCount(); ++i)
                if (r.field(i).name != QLatin1String("ID_KEY"))
                    values << r.value(i);
            out << values;
        }
        return out;
    }
};

// The rows are opened with the fields the steps use only; a caller's own commission hook gets
// them whole. Both give every document the same rows and totals.
TEST_P(RecalcWholeRows, FieldsTheStepsUseGiveWhatWholeRowsGive)
{
    const WholeRowsCase& k = GetParam();
    m_db.execute("DELETE FROM CLASSIPROV");
    // The class behind the commission_classes case, with one band from 100 at 7 % and 3 %. The
    // table is emptied first so that no other class can match.
    m_db.execute("INSERT INTO CLASSIPROV (DITTA, TIPO, CODICE, PRE1, PRVA1, PRVS1) "
                 "VALUES ('F1', 'P', 'P1', 100, 7, 3)");
    // The same document is stored twice, under keys 7 and 8. Inserting the key replaces the
    // default 7 that header and row would give.
    for (const int key : {7, 8}) {
        QVariantMap h = k.header;
        h.insert("ID_KEY", key);
        header("VENDITE", h);
        // Each row is taken by value, as the key is written into it and the shared case must stay
        // as it is for the second copy.
        for (QVariantMap r : k.rows) {
            r.insert("ID_KEY", key);
            row("DETT_ORD", r);
        }
    }
    QVariantList totals[2];
    for (const int key : {7, 8}) {
        RicalcoloAmbiente env;
        env.settoreTessile = k.textile;
        env.tipoRichiestaCorrente = "Pz./Tipo";
        // Only document 8 gets a hook, and so whole rows. The hook calls the same function with
        // the same arguments, so any difference in the results comes from the choice of fields
        // read.
        if (key == 8)
            env.applicaClassi = [this](RowRecord& row, float netPrice, bool keep) {
                ApplicaClassiProvvigione(m_db, row, netPrice, keep);
            };
        db::Recordset h = m_db.openRecordset("SELECT * FROM VENDITE WHERE ID_KEY=?",
                                             db::RecordsetType::Dynaset, {key});
        double sconti = 0, spese = 0, pezzi = 0;
        RicalcolaDocumento(m_db, "O", &h, nullptr, sconti, spese, pezzi, env);
        // Taken straight after its own run: ValoreOmaggiDoc is not an output of the call, and the
        // next run would replace it.
        totals[key - 7] = {sconti, spese, pezzi, ValoreOmaggiDoc};
    }
    // Compared exactly, without a tolerance, because both runs are expected to do the same
    // arithmetic on the same values.
    EXPECT_EQ(totals[0], totals[1]);
    EXPECT_EQ(rowsOf(7), rowsOf(8));
    // Two empty lists would also be equal, so this makes sure that there were rows to compare.
    EXPECT_NE(rowsOf(7), QList<QVariantList>{});
    db::Recordset heads = m_db.openRecordset("SELECT * FROM VENDITE WHERE ID_KEY IN (7, 8) "
                                             "ORDER BY ID_KEY");
    QVariantList first;
    for (int i = 0; i < heads.fieldCount(); ++i)
        if (heads.field(i).name != QLatin1String("ID_KEY"))
            first << heads.value(i);
    heads.moveNext();
    // The index at moves on only for the fields compared, which keeps it in step with first,
    // filled under the same condition. The failure message names the field.
    for (int i = 0, at = 0; i < heads.fieldCount(); ++i)
        if (heads.field(i).name != QLatin1String("ID_KEY"))
            EXPECT_EQ(heads.value(i), first[at++]) << heads.field(i).name.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cases, RecalcWholeRows, ::testing::ValuesIn(kWholeRows),
                         [](const auto& i) { return std::string(i.param.id); });

}  // namespace
}  // namespace ordivo::documents

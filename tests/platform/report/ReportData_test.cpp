// The data engine against a real archive: joins, tables in another file, grouping, summaries.
#include "SalesSample.h"

#include "platform/report/LanguageEvaluator.h"
#include "platform/report/LayoutReader.h"
#include "platform/report/ReportData.h"
#include "platform/report/ReportError.h"

#include "support/TempFolder.h"

#include "platform/vb/Convert.h"

#include <gtest/gtest.h>

namespace ordivo::report {
namespace {

const char* kSales = R"(<report>
  <table name="VENDITE"/><table name="CLIENTI"/><table name="DETT_ORD"/>
  <join left="VENDITE.CODCLI" right="CLIENTI.CODCLI"/>
  <join left="VENDITE.ID_KEY" right="DETT_ORD.ID_KEY"/>
  <group field="{CLIENTI.CITTA}"/><group field="{VENDITE.CODCLI}"/>
  <sort field="{DETT_ORD.IMPORTO}" direction="1"/>
  <section area="D"><field source="{DETT_ORD.DESCR}"/><field source="{DETT_ORD.IMPORTO}"/></section>
</report>)";

class ReportDataTest : public ::testing::Test {
protected:
    void SetUp() override { m_db = test::createSalesSample(m_dir.file("ordivo.db")); }

    void fill(const char* create, const char* insert, std::initializer_list<QVariantList> rows)
    {
        m_db.execute(create);
        for (const QVariantList& row : rows)
            m_db.execute(insert, db::ExecuteMode::FailOnError, row);
    }

    QString column(const ReportData& d, const QString& source)
    {
        QStringList out;
        for (int r = 0; r < d.rowCount(); ++r)
            out << vb::CStr(d.value(r, source));
        return out.join(",");
    }

    test::TempFolder m_dir;
    db::Database m_db;
    LanguageEvaluator m_eval;
};

TEST_F(ReportDataTest, GroupsSortedWithRowsSortedInside)
{
    const Layout layout = readLayout(kSales);
    ReportData d(layout, m_eval);
    d.load(m_db);
    // Milano before Roma; inside Roma C1 before C3; inside C1 the amounts descending.
    EXPECT_EQ(column(d, "{DETT_ORD.DESCR}"), "Dadi,Viti,Bulloni,Rondelle,Chiodi");
    ASSERT_EQ(d.root().children.size(), 2u);
    const GroupNode& roma = d.root().children[1];
    EXPECT_EQ(vb::CStr(roma.key), "Roma");
    EXPECT_EQ(roma.children.size(), 2u);
    EXPECT_EQ(vb::CStr(d.summary(SummaryOp::Sum, "{DETT_ORD.IMPORTO}", roma.first, roma.last)),
              "175,5");
    const GroupNode& c1 = roma.children[0];
    EXPECT_EQ(vb::CStr(d.summary(SummaryOp::Count, "{DETT_ORD.IMPORTO}", c1.first, c1.last)),
              "3");
    EXPECT_EQ(vb::CStr(d.summary(SummaryOp::Maximum, "{DETT_ORD.DESCR}", c1.first, c1.last)),
              "Viti");
    EXPECT_EQ(vb::CStr(d.summary(SummaryOp::Average, "{DETT_ORD.IMPORTO}", 0, d.rowCount() - 1)),
              "43,1");
    EXPECT_EQ(d.groupAt(2, 4)->key.text(), "C3");
}

// Texts sort as the text compare method orders them: case never counts, accents only
// between texts equal without them; Null comes first; equal texts leave the next key to decide.
TEST_F(ReportDataTest, TextKeysSortWithoutCaseAndAccentsLast)
{
    fill("CREATE TABLE NOMI (NOME TEXT(20), N LONG)", "INSERT INTO NOMI (NOME, N) VALUES (?, ?)",
         {{"Zeta", 1}, {"èrba", 2}, {"ERBA", 3}, {"abete", 4}, {QVariant(), 5}, {"Àncora", 6},
          {"erba", 7}, {"Erbe", 8}});
    const Layout layout = readLayout(R"(<report><table name="NOMI"/>
      <sort field="{NOMI.NOME}"/><sort field="{NOMI.N}" direction="1"/>
      <section area="D"><field source="{NOMI.N}"/></section></report>)");
    ReportData d(layout, m_eval);
    d.load(m_db);
    EXPECT_EQ(column(d, "{NOMI.N}"), "5,4,6,7,3,2,8,1");
}

// Keys that are all texts (or Null) sort by their places among the distinct texts: the same
// order as comparing texts, also descending and where whole keys tie (the rows keep their order).
TEST_F(ReportDataTest, TextOnlyKeysSortAsTextsCompare)
{
    fill("CREATE TABLE NOMI (NOME TEXT(20), COD TEXT(5), N LONG)",
         "INSERT INTO NOMI (NOME, COD, N) VALUES (?, ?, ?)",
         {{"Zeta", "a", 1}, {"èrba", "b", 2}, {"ERBA", "c", 3}, {"abete", "a", 4},
          {QVariant(), "x", 5}, {"Àncora", "a", 6}, {"erba", "c", 7}, {"Erbe", QVariant(), 8},
          {"erba", "a", 9}, {QVariant(), QVariant(), 10}});
    const Layout layout = readLayout(R"(<report><table name="NOMI"/>
      <group field="{NOMI.NOME}"/><sort field="{NOMI.COD}" direction="1"/>
      <section area="D"><field source="{NOMI.N}"/></section></report>)");
    ReportData d(layout, m_eval);
    d.load(m_db);
    EXPECT_EQ(column(d, "{NOMI.N}"), "5,10,4,6,3,7,9,2,8,1");
    // ERBA and erba are one group, èrba another.
    QStringList groups;
    for (const GroupNode& g : d.root().children)
        groups << QString::number(g.last - g.first + 1);
    EXPECT_EQ(groups.join(","), "2,1,1,3,1,1,1");
}

TEST_F(ReportDataTest, LayoutSqlSelectionAndRestrictionOfASubReport)
{
    Layout layout = readLayout(kSales);
    layout.selectionSql = "VENDITE.NUMORD >= 103";
    ReportData d(layout, m_eval);
    d.load(m_db);
    EXPECT_EQ(column(d, "{DETT_ORD.DESCR}"), "Rondelle,Chiodi");
    d.restrict({{"{VENDITE.CODCLI}", vb::Variant("c3")}});  // text keys match without case
    EXPECT_EQ(column(d, "{DETT_ORD.DESCR}"), "Chiodi");
    EXPECT_EQ(d.root().children.size(), 1u);
}

TEST_F(ReportDataTest, TableInAnotherFileIsReadFromIt)
{
    // The scratch file holds a CLIENTI with other names: the report must show those.
    db::Database scratch = db::Database::create(m_dir.file("stampe.db"));
    scratch.execute("CREATE TABLE CLIENTI (CODCLI TEXT(10), NOME TEXT(50), CITTA TEXT(30))");
    scratch.execute("INSERT INTO CLIENTI VALUES ('C1','Scratch','Napoli')");
    Layout layout = readLayout(kSales);
    layout.table("CLIENTI")->location = m_dir.file("stampe.db");
    ReportData d(layout, m_eval);
    d.load(m_db);
    EXPECT_EQ(column(d, "{CLIENTI.CITTA}"), "Napoli,Napoli,Napoli");
}

TEST_F(ReportDataTest, AliasReadsItsSourceTable)
{
    const Layout layout = readLayout(R"(<report><table name="CLI_RIF" source="CLIENTI"/>
        <sort field="{CLI_RIF.NOME}" direction="1"/>
        <section area="D"><field source="{cli_rif.nome}"/></section></report>)");
    ReportData d(layout, m_eval);
    d.load(m_db);
    EXPECT_EQ(column(d, "{CLI_RIF.NOME}"), "Gamma,Beta,Alfa");
}

struct FailCase { const char* id; const char* xml; int number; };
const FailCase kFail[] = {
    {"missing_field", R"(<report><table name="CLIENTI"/><section area="D">
        <field source="{CLIENTI.NOPE}"/></section></report>)", err::DatabaseError},
    {"missing_table", R"(<report><table name="NOPE"/><section area="D">
        <field source="{NOPE.A}"/></section></report>)", err::DatabaseError},
    {"join_unknown_table", R"(<report><table name="CLIENTI"/>
        <join left="CLIENTI.CODCLI" right="X.CODCLI"/></report>)", err::InvalidReport},
    {"formula_loop", R"(<report><table name="CLIENTI"/><formula name="A">{@A}</formula>
        <sort field="{@A}"/><section area="D"><field source="{CLIENTI.NOME}"/></section></report>)",
     err::FormulaError},
};

class ReportDataFail : public ReportDataTest, public ::testing::WithParamInterface<FailCase> {};

TEST_P(ReportDataFail, ReportedWithItsNumber)
{
    const Layout layout = readLayout(GetParam().xml);
    ReportData d(layout, m_eval);
    try {
        d.load(m_db);
        FAIL() << "loaded";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), GetParam().number) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ReportDataFail, ::testing::ValuesIn(kFail),
                         [](const auto& info) { return std::string(info.param.id); });

}  // namespace
}  // namespace ordivo::report

namespace ordivo::report {
namespace {

// Formulas take part in selection, sorting and grouping, and see parameters.
TEST_F(ReportDataTest, FormulasSelectSortAndGroup)
{
    Layout layout = readLayout(R"(<report>
      <table name="VENDITE"/><table name="DETT_ORD"/>
      <join left="VENDITE.ID_KEY" right="DETT_ORD.ID_KEY"/>
      <parameter name="Minimo" type="7"/>
      <formula name="Fascia">if {DETT_ORD.IMPORTO} &gt;= 50 then 'alta' else 'bassa'</formula>
      <formula name="Chiave">UpperCase(Left({DETT_ORD.DESCR}, 3))</formula>
      <selection>{DETT_ORD.IMPORTO} &gt; {?Minimo} and not ({VENDITE.CODCLI} in ['C2'])</selection>
      <group field="{@Fascia}"/><sort field="{@Chiave}" direction="1"/>
      <section area="D"><field source="{@Chiave}"/></section></report>)");
    layout.parameters[0].values.push_back(vb::Variant(20.25));
    ReportData d(layout, m_eval);
    d.load(m_db);
    EXPECT_EQ(column(d, "{@Chiave}"), "VIT,CHI");
    EXPECT_EQ(column(d, "{@Fascia}"), "alta,alta");
    EXPECT_EQ(d.root().children.size(), 1u);
}

// A selection that comes out Null for a record (its field is empty) leaves that record out
// instead of stopping the print.
TEST_F(ReportDataTest, NullSelectionLeavesTheRecordOut)
{
    m_db.execute("UPDATE DETT_ORD SET IMPORTO = Null WHERE DESCR = 'Viti'");
    const Layout layout = readLayout(R"(<report>
      <table name="DETT_ORD"/>
      <selection>{DETT_ORD.IMPORTO} &gt; 10</selection>
      <sort field="{DETT_ORD.DESCR}"/>
      <section area="D"><field source="{DETT_ORD.DESCR}"/></section></report>)");
    ReportData d(layout, m_eval);
    d.load(m_db);
    EXPECT_EQ(column(d, "{DETT_ORD.DESCR}").split(",").contains("Viti"), false);
    EXPECT_GT(d.rowCount(), 0);
}

struct EvalFault { const char* id; const char* formula; const char* cause; };
const EvalFault kEvalFaults[] = {
    {"syntax_with_position", "{VENDITE.NUMORD} +", "position"},
    {"unknown_formula", "{@Nessuna}", "Nessuna"},
    {"unknown_parameter", "{?Nessuno}", "Nessuno"},
};

class ReportDataEvalFault : public ReportDataTest,
                            public ::testing::WithParamInterface<EvalFault> {};

TEST_P(ReportDataEvalFault, FormulaErrorWithCause)
{
    const Layout layout = readLayout(R"(<report><table name="VENDITE"/>
        <section area="D"><field source="{VENDITE.NUMORD}"/></section></report>)");
    ReportData d(layout, m_eval);
    d.load(m_db);
    try {
        d.value(0, GetParam().formula);
        FAIL() << "evaluated";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), err::FormulaError);
        EXPECT_TRUE(QString(e.what()).contains(GetParam().cause)) << e.what();
    }
    EXPECT_FALSE(m_eval.check("{VENDITE.NUMORD} +").isEmpty());
    EXPECT_TRUE(m_eval.check("{VENDITE.NUMORD} + 1").isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Cases, ReportDataEvalFault, ::testing::ValuesIn(kEvalFaults),
                         [](const auto& info) { return std::string(info.param.id); });

}  // namespace
}  // namespace ordivo::report

namespace ordivo::report {
namespace {

struct SumCase { const char* id; const char* formula; int row; const char* value; };
// Rows in order: Dadi (Milano), Viti, Bulloni, Rondelle (Roma C1), Chiodi (Roma C3).
const SumCase kSums[] = {
    {"report_total", "Sum({DETT_ORD.IMPORTO})", 0, "215,5"},
    {"city_of_row", "Sum({DETT_ORD.IMPORTO}, {CLIENTI.CITTA})", 4, "175,5"},
    {"client_count", "Count({DETT_ORD.IMPORTO}, {VENDITE.CODCLI})", 1, "3"},
    {"share_of_city", "Round({DETT_ORD.IMPORTO} / Sum({DETT_ORD.IMPORTO}, {CLIENTI.CITTA}) * 100, 2)",
     0, "100"},
    {"distinct_amounts", "DistinctCount({DETT_ORD.IMPORTO})", 0, "4"},  // 20.25 twice
    {"distinct_in_city", "DistinctCount({DETT_ORD.IMPORTO}, {CLIENTI.CITTA})", 1, "3"},
    {"distinct_of_one", "DistinctCount({CLIENTI.CITTA}, {CLIENTI.CITTA})", 0, "1"},
    {"population_variance", "Round(PopulationVariance({DETT_ORD.IMPORTO}), 4)", 0, "471,415"},
    {"sample_variance", "Round(Variance({DETT_ORD.IMPORTO}), 5)", 0, "589,26875"},
    {"sample_deviation", "Round(StdDev({DETT_ORD.IMPORTO}), 4)", 0, "24,2749"},
    {"population_deviation", "Round(PopulationStdDev({DETT_ORD.IMPORTO}), 4)", 0, "21,7121"},
    {"deviation_of_one_value", "IsNull(StdDev({DETT_ORD.IMPORTO}, {VENDITE.CODCLI}))", 0, "True"},
};

class FormulaSummaries : public ReportDataTest, public ::testing::WithParamInterface<SumCase> {};

TEST_P(FormulaSummaries, OverTheRowsGroup)
{
    const Layout layout = readLayout(kSales);
    ReportData d(layout, m_eval);
    d.load(m_db);
    EXPECT_EQ(vb::CStr(d.value(GetParam().row, GetParam().formula)), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Cases, FormulaSummaries, ::testing::ValuesIn(kSums),
                         [](const auto& info) { return std::string(info.param.id); });

TEST_F(ReportDataTest, SummaryOverAFieldTheReportDoesNotGroupByIsAnError)
{
    const Layout layout = readLayout(kSales);
    ReportData d(layout, m_eval);
    d.load(m_db);
    EXPECT_THROW(d.value(0, "Sum({DETT_ORD.IMPORTO}, {VENDITE.NUMORD})"), Error);
}

}  // namespace
}  // namespace ordivo::report

namespace ordivo::report {
namespace {

// A selection the query applies whole is judged by the database only for the records whose
// values SQLite compares as the formula does; the others are still evaluated, so the rows are
// those the formula picks.
class SelectionInTheQuery : public ReportDataTest {
protected:
    void SetUp() override
    {
        ReportDataTest::SetUp();
        m_db.execute("CREATE TABLE NOMI (N LONG, NOME TEXT(20), D DATETIME, V DOUBLE)",
                     db::ExecuteMode::FailOnError);
        // Row 4's date lies a tenth of a second past midnight: read to the second, it is
        // midnight itself.
        const QVariantList rows[] = {{1, "Èrba", 45292.0, 1.5},
                                     {2, "erba", 45292.5, 2.5},
                                     {3, "Zeta", 45293.0, 3.5},
                                     {4, "Alfa", 45292.0 + 0.1 / 86400, 4.5}};
        for (const QVariantList& row : rows)
            m_db.execute("INSERT INTO NOMI (N, NOME, D, V) VALUES (?, ?, ?, ?)",
                         db::ExecuteMode::FailOnError, row);
    }
};

struct SettleCase { const char* id; const char* selection; const char* rows; };
const SettleCase kSettle[] = {
    {"plain_terms", "{NOMI.NOME} = 'ZETA' AND {NOMI.N} >= 3 AND {NOMI.V} > 3", "3"},
    {"numbers_both_sides", "{NOMI.V} > {NOMI.N}", "1,2,3,4"},
    {"day_on_or_after", "{NOMI.D} >= Date(2024, 1, 2)", "3"},
    {"day_range", "{NOMI.D} >= Date(2024, 1, 1) AND {NOMI.D} < Date(2024, 1, 2)", "1,2,4"},
    // SQL folds ASCII letters alone: È differs from è there, not in the formula.
    {"accented_unequal", "{NOMI.NOME} <> 'èrba'", "2,3,4"},
    // SQL orders by code: È after F there, with E in the formula.
    {"accented_order", "{NOMI.NOME} > 'F'", "3"},
    {"accented_equal", "{NOMI.NOME} = 'ÈRBA'", "1"},
    // Past midnight in SQL, midnight once read.
    {"date_strictly_after", "{NOMI.D} > Date(2024, 1, 1)", "2,3"},
    {"date_unequal", "{NOMI.D} <> Date(2024, 1, 1)", "2,3"},
    // A term the query cannot carry leaves every record to the evaluator.
    {"untranslated_term", "{NOMI.N} > 0 AND {NOMI.NOME} & '' = 'Zeta'", "3"},
    {"null_test", "Not IsNull({NOMI.V}) AND {NOMI.N} < 3", "1,2"},
};

class SelectionSettled : public SelectionInTheQuery,
                         public ::testing::WithParamInterface<SettleCase> {};

TEST_P(SelectionSettled, RowsAreTheFormulas)
{
    Layout layout = readLayout(R"(<report><table name="NOMI"/><sort field="{NOMI.N}"/>
      <section area="D"><field source="{NOMI.N}"/></section></report>)");
    layout.selectionFormula = QString::fromUtf8(GetParam().selection);
    ReportData d(layout, m_eval);
    d.load(m_db);
    EXPECT_EQ(column(d, "{NOMI.N}"), GetParam().rows);
    layout.selectionToSql = false;  // every record read and evaluated
    ReportData evaluated(layout, m_eval);
    evaluated.load(m_db);
    EXPECT_EQ(column(evaluated, "{NOMI.N}"), GetParam().rows);
}

INSTANTIATE_TEST_SUITE_P(Cases, SelectionSettled, ::testing::ValuesIn(kSettle),
                         [](const auto& info) { return std::string(info.param.id); });

// Sources are prepared once per load: an edit of the layout afterwards (a formula's text, a
// parameter's value) is read as it now stands, and a load reading other columns binds anew.
TEST_F(ReportDataTest, PreparedSourcesFollowTheLayout)
{
    Layout layout = readLayout(R"(<report><table name="DETT_ORD"/>
      <parameter name="Quota" type="7"/>
      <formula name="Base">{DETT_ORD.IMPORTO}</formula>
      <formula name="Quota">{@Base} * {?Quota}</formula>
      <sort field="{DETT_ORD.DESCR}"/>
      <section area="D"><field source="{DETT_ORD.DESCR}"/><field source="{DETT_ORD.IMPORTO}"/>
      </section></report>)");
    layout.parameters[0].values.push_back(vb::Variant(4));
    ReportData d(layout, m_eval);
    d.load(m_db);
    // Bulloni 20,25; Chiodi 75; Dadi 40; Rondelle 20,25; Viti 60.
    EXPECT_EQ(column(d, "{@Quota}"), "81,300,160,81,240");
    layout.formula("Base")->text = "{DETT_ORD.IMPORTO} + 0.75";
    EXPECT_EQ(column(d, "{@Quota}"), "84,303,163,84,243");
    layout.parameters[0].values.push_back(vb::Variant(8));
    EXPECT_EQ(column(d, "{@Quota}"), "168,606,326,168,486");

    const auto descr = d.prepare("{DETT_ORD.DESCR}");
    EXPECT_THROW(d.value(0, "{DETT_ORD.RIGA}"), Error);  // not read by this load
    std::swap(layout.sections.front().objects[0], layout.sections.front().objects[1]);
    d.load(m_db, {"{DETT_ORD.RIGA}"});
    EXPECT_EQ(column(d, "{DETT_ORD.RIGA}"), "2,1,1,1,1");
    EXPECT_EQ(vb::CStr(d.value(0, *descr)), "Bulloni");  // prepared before, columns moved
}

}  // namespace
}  // namespace ordivo::report

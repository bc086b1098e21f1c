// Layout on pages: group bands, summaries, sub-reports and page numbers, read back from a PDF.
#include "PdfText.h"
#include "SalesSample.h"

#include "platform/report/LanguageEvaluator.h"
#include "platform/report/LayoutReader.h"
#include "platform/report/PagePainter.h"
#include "platform/report/ReportError.h"
#include "platform/report/ReportRenderer.h"

#include "support/TempFolder.h"

#include <QImage>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace ordivo::report {
namespace {

// Orders grouped by city and client, each order with its rows in a sub-report.
const char* kGrouped = R"(<report>
  <table name="VENDITE"/><table name="CLIENTI"/>
  <join left="VENDITE.CODCLI" right="CLIENTI.CODCLI"/>
  <formula name="Titolo">'Ordini per citta'</formula>
  <group field="{CLIENTI.CITTA}"/><group field="{CLIENTI.NOME}"/>
  <sort field="{VENDITE.NUMORD}"/>
  <section area="RH" height="8"><field source="{@Titolo}" w="80"/></section>
  <section area="PH" height="6"><text w="40">Intestazione</text></section>
  <section area="GH1" height="6"><text w="20">Citta</text><field x="25" source="{CLIENTI.CITTA}"/></section>
  <section area="GH2" height="6"><text x="5" w="20">Cliente</text><field x="30" source="{CLIENTI.NOME}"/></section>
  <section area="D" height="6"><text x="10" w="10">Ordine</text><field x="25" source="{VENDITE.NUMORD}"/>
    <subreport name="Righe" x="20"><link main="{VENDITE.ID_KEY}" sub="{DETT_ORD.ID_KEY}"/></subreport>
  </section>
  <section area="GF2" height="6"><text x="5" w="30">Totale cliente</text>
    <summary x="40" source="{VENDITE.NUMORD}" op="count" group="2"/></section>
  <section area="GF1" height="6"><text w="30">Totale citta</text>
    <summary x="40" source="{VENDITE.NUMORD}" op="count" group="1"/></section>
  <section area="RF" height="6"><text w="30">Totale generale</text>
    <summary x="40" source="{VENDITE.NUMORD}" op="count"/></section>
  <section area="PF" height="6"><field x="150" w="40" source="PageNofM" align="right"/></section>
  <subreport name="Righe">
    <table name="DETT_ORD"/><sort field="{DETT_ORD.RIGA}"/>
    <section area="D" height="5"><field w="30" source="{DETT_ORD.DESCR}"/>
      <field x="40" w="25" source="{DETT_ORD.IMPORTO}" format="###,##0.00" align="right"/></section>
    <section area="RF" height="5"><text w="30">Totale righe</text>
      <summary x="40" w="25" source="{DETT_ORD.IMPORTO}" format="###,##0.00" align="right"/></section>
  </subreport>
</report>)";

// Prepares only the sample database. Each test brings its own layout, often changed after reading,
// and has it rendered and, where the printed result matters, written to a PDF and read back as
// text.
class ReportRendererTest : public ::testing::Test {
protected:
    void SetUp() override { m_db = test::createSalesSample(m_dir.file("ordivo.db")); }

    // The records end with this call while the pages are used after it, so the pages have to stand
    // on their own.
    RenderedReport render(const Layout& layout)
    {
        ReportData data(layout, m_eval);
        data.load(m_db);
        return renderReport(layout, data, m_db);
    }

    // The PDF's words in reading order, blanks squeezed.
    QString pdfWords(const RenderedReport& r)
    {
        // Each call writes over the same file, so the words always belong to the report just
        // passed in.
        const QString pdf = m_dir.file("out.pdf");
        writePdf(r, pdf);
        return test::pdfText(pdf).simplified();
    }

    test::TempFolder m_dir;
    db::Database m_db;
    LanguageEvaluator m_eval;
};

TEST_F(ReportRendererTest, TwoGroupLevelsSummariesAndSubReportInOrder)
{
    const QString words = pdfWords(render(readLayout(kGrouped)));
    const QStringList expected = {
        "Ordini per citta", "Intestazione",
        "Citta Milano", "Cliente Beta", "Ordine 102", "Dadi 40,00", "Totale righe 40,00",
        "Totale cliente 1", "Totale citta 1",
        "Citta Roma", "Cliente Alfa", "Ordine 101", "Viti 60,00", "Bulloni 20,25",
        "Totale righe 80,25", "Ordine 103", "Rondelle 20,25", "Totale cliente 2",
        "Cliente Gamma", "Ordine 104", "Chiodi 75,00", "Totale cliente 1", "Totale citta 3",
        "Totale generale 4", "Pagina 1 di 1"};
    // Where the next search begins. Some texts occur more than once, such as "Totale cliente 1"
    // for both Beta and Gamma, so searching from the start each time would not prove the order.
    qsizetype at = 0;
    for (const QString& e : expected) {
        const qsizetype found = words.indexOf(e, at);
        // Stops at the first miss, because a position of -1 would make the following searches
        // meaningless.
        ASSERT_GE(found, 0) << "missing or out of order: " << e.toStdString() << "\nin: "
                            << words.toStdString();
        // Moves past the match, so the same words cannot satisfy two entries of the list.
        at = found + e.size();
    }
}

TEST_F(ReportRendererTest, LongReportBreaksPagesWithHeaderFooterAndNumbers)
{
    Layout layout = readLayout(kGrouped);
    layout.area("D")->height = 80;  // four orders of 80 mm plus rows: several pages
    // Cities come in order of name, so Roma has to begin a page after Milano.
    layout.area("GH1")->newPageBefore = true;
    const RenderedReport r = render(layout);
    ASSERT_GE(r.pages.size(), 3u);
    // The expected page count comes from the result itself; each footer must already know the
    // final number, even the one on page 1.
    const QString total = QString::number(r.pages.size());
    for (size_t p = 0; p < r.pages.size(); ++p) {
        const QStringList lines = r.pageLines(int(p));
        // On page 1 the report header prints first and pushes the page header to the second line;
        // on later pages it leads.
        EXPECT_EQ(lines.at(p == 0 ? 1 : 0), "Intestazione") << p;  // below the report header
        EXPECT_EQ(lines.back(), QString("Pagina %1 di %2").arg(p + 1).arg(total));
        for (const DrawItem& item : r.pages[p].items) {  // nothing crosses into the footer
            // Picks the label at the top of each order's section. The title "Ordini per citta"
            // does not match, as it differs in the last letter of the word.
            if (item.text.startsWith("Ordine")) {
                // The label's top plus 80 mm is the section's lower edge. The page is 297 mm high
                // with a 10 mm margin and a 6 mm footer, so that edge may reach 281 mm at most;
                // 0.01 allows for rounding.
                EXPECT_LE(item.rect.top() + 80, 297 - 10 - 6 + 0.01);
            }
        }
    }
    // The new city starts a page of its own; the group tree points at it.
    ASSERT_EQ(r.groups.size(), 5u);
    // The groups are listed depth first: Milano, Beta, Roma, Alfa, Gamma, which makes Roma number
    // 2.
    EXPECT_EQ(r.groups[2].caption, "Roma");
    EXPECT_TRUE(r.pageLines(r.groups[2].page).join("|").contains("Citta\tRoma"));
    EXPECT_GT(r.groups[2].page, r.groups[0].page);
}

TEST_F(ReportRendererTest, SuppressedSectionsAndEmptyDataStillPrintHeaders)
{
    Layout layout = readLayout(kGrouped);
    // The orders run from 101 to 104, so this selects none of them.
    layout.selectionSql = "VENDITE.NUMORD > 999";
    layout.area("PH")->suppress = true;
    const RenderedReport r = render(layout);
    // No records still give one page, with the report's header and footer on it.
    ASSERT_EQ(r.pages.size(), 1u);
    const QString text = r.pageLines(0).join("|");
    EXPECT_FALSE(text.contains("Intestazione"));
    EXPECT_TRUE(text.contains("Ordini per citta"));
    // A count over nothing prints as 0 and not as a blank.
    EXPECT_TRUE(text.contains("Totale generale\t0"));
}

// A section's suppress formula is evaluated on each occurrence: the section and any sub-report
// in it are left out there, summaries still count every record.
struct SuppressCase {
    const char* section;  // the opening tag's start in kGrouped
    const char* formula;
    const char* titolo;   // text given to @Titolo after reading, as callers assign formulas
    QStringList absent;
    QStringList present;
};

class SuppressIf : public ReportRendererTest, public ::testing::WithParamInterface<SuppressCase> {};

TEST_P(SuppressIf, LeavesOutTheOccurrencesWhereItIsTrue)
{
    const SuppressCase& c = GetParam();
    QString xml = QString::fromUtf8(kGrouped);
    const QString tag = QString::fromUtf8(c.section);
    // The replacement relies on the position of the tag; this stops the test if the layout's
    // wording has changed.
    ASSERT_TRUE(xml.contains(tag));
    // Puts the attribute into the first matching tag only. The height in the search text tells the
    // main detail and report footer (6) from those of the sub-report (5). Escaping is needed
    // because formulas contain characters such as > that must be written as entities in XML.
    xml.replace(xml.indexOf(tag), tag.size(),
                tag + " suppressIf=\"" + QString::fromUtf8(c.formula).toHtmlEscaped() + "\"");
    Layout layout = readLayout(xml.toUtf8());
    // Null keeps the layout's own title. The assigned text is a formula, so 'N' carries its quotes
    // to be a text constant; the report header then prints N as its title too.
    if (c.titolo)
        layout.formula("Titolo")->text = QString::fromUtf8(c.titolo);
    // Goes through the PDF, so the lists are checked against what is really printed and not
    // against the section flags.
    const QString words = pdfWords(render(layout));
    for (const QString& a : c.absent)
        EXPECT_FALSE(words.contains(a)) << a.toStdString() << "\nin: " << words.toStdString();
    for (const QString& p : c.present)
        EXPECT_TRUE(words.contains(p)) << p.toStdString() << "\nin: " << words.toStdString();
}

// In the date case order 102 is from February like 103 but earlier in the month, so comparing
// months alone would not be enough. In the sub-report case Bulloni is left out of the rows while
// its 20,25 stays in the 80,25 total. Each case names text that must still print, except the one
// that suppresses nothing, which has no absent text.
INSTANTIATE_TEST_SUITE_P(
    Sections, SuppressIf,
    ::testing::Values(
        // A field the layout shows nowhere else is read for the formula.
        SuppressCase{"<section area=\"D\" height=\"6\"", "{VENDITE.DATAORD} >= Date(2026,2,10)",
                     nullptr, {"Ordine 103", "Rondelle", "Ordine 104", "Chiodi"},
                     {"Ordine 101", "Viti", "Ordine 102", "Dadi", "Totale cliente 2",
                      "Totale generale 4"}},
        SuppressCase{"<section area=\"GH1\" height=\"6\"", "{CLIENTI.CITTA} = 'Roma'", nullptr,
                     {"Citta Roma"}, {"Citta Milano", "Cliente Alfa", "Ordine 104"}},
        // Inside a sub-report, on the sub-report's own records.
        SuppressCase{"<section area=\"D\" height=\"5\"", "{DETT_ORD.RIGA} = 2", nullptr,
                     {"Bulloni"}, {"Viti 60,00", "Totale righe 80,25", "Rondelle"}},
        // A formula switched by the caller: off for every record, then on.
        SuppressCase{"<section area=\"D\" height=\"6\"", "{@Titolo} = 'N'", "'N'",
                     {"Ordine", "Viti", "Totale righe"}, {"Citta Roma", "Totale generale 4"}},
        SuppressCase{"<section area=\"D\" height=\"6\"", "{@Titolo} = 'N'", "'S'", {},
                     {"Ordine 101", "Viti", "Totale righe 80,25"}},
        // False and an empty formula print.
        SuppressCase{"<section area=\"RF\" height=\"6\"", "1 = 2", nullptr, {},
                     {"Totale generale 4"}},
        SuppressCase{"<section area=\"RF\" height=\"6\"", "", nullptr, {},
                     {"Totale generale 4"}},
        SuppressCase{"<section area=\"PH\" height=\"6\"", "{VENDITE.NUMORD} > 0", nullptr,
                     {"Intestazione"}, {"Ordini per citta", "Ordine 101"}}));

TEST_F(ReportRendererTest, SuppressFormulaThatDoesNotParseIsAFormulaError)
{
    Layout layout = readLayout(kGrouped);
    // Set directly on the section, so the bad formula is first met while rendering, and the error
    // has to come from there.
    layout.area("D")->suppressIf = "{VENDITE.NUMORD} = = 1";
    try {
        render(layout);
        // Ends the test as failed if rendering went through; being no exception, it is not caught
        // below.
        FAIL() << "rendered";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), err::FormulaError) << e.what();
    }
}

TEST_F(ReportRendererTest, PreviewImageHasInkWhereTextIs)
{
    const RenderedReport r = render(readLayout(kGrouped));
    // Page 0 at 50 dots per inch: 210 mm gives 413.4 pixels, rounded to 413.
    const QImage image = pageImage(r, 0, 50);
    EXPECT_EQ(image.width(), qRound(210 * 50 / 25.4));
    int dark = 0;
    // Looks at the top quarter alone, where the title, the page header and the first groups are
    // printed.
    for (int y = 0; y < image.height() / 4; ++y)
        for (int x = 0; x < image.width(); ++x)
            dark += qGray(image.pixel(x, y)) < 128;
    // A low bar that tells a printed page from an empty one without depending on the exact shapes
    // of the font.
    EXPECT_GT(dark, 50);
}

struct ValueCase { const char* id; vb::Variant value; const char* format; const char* text; };
// The masks are written with a comma for thousands and a point for decimals, but the output swaps
// them: 1234.5 becomes 1.234,50, and unused # places leave nothing behind. Null stays blank even
// under a mask that would print zeros. An empty mask falls back on the value's type, so the serial
// 46037 prints as a date because it is held as one.
const ValueCase kValues[] = {
    {"null_blank", vb::Variant::null(), "0.00", ""},
    {"money", vb::Variant(1234.5), "###,###,##0.00", "1.234,50"},
    {"date_default", vb::Variant::date(46037.0), "", "15/01/2026"},
    {"number_default", vb::Variant(2.5), "", "2,5"},
    {"text", vb::Variant("abc"), "", "abc"},
};

// Needs no database or layout, so it does without the fixture.
class FormatValue : public ::testing::TestWithParam<ValueCase> {};

TEST_P(FormatValue, ShownAsItalianText)
{
    EXPECT_EQ(formatValue(GetParam().value, GetParam().format), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Cases, FormatValue, ::testing::ValuesIn(kValues),
                         [](const auto& info) { return std::string(info.param.id); });

}  // namespace
}  // namespace ordivo::report

namespace ordivo::report {
namespace {

// Amounts by city and month: a line per city, a column per month, totals both ways; the lines
// below the section push the footer down.
TEST_F(ReportRendererTest, CrossTabSumsByRowAndColumn)
{
    // The X in the string's delimiter is needed: the columnLabel attribute contains a closing
    // parenthesis followed by a quote, which would end an ordinary raw string there. The detail
    // section is suppressed, but its records still feed the table.
    const Layout layout = readLayout(R"X(<report>
      <table name="DETT_ORD"/><table name="VENDITE"/><table name="CLIENTI"/>
      <join left="DETT_ORD.ID_KEY" right="VENDITE.ID_KEY"/>
      <join left="VENDITE.CODCLI" right="CLIENTI.CODCLI"/>
      <formula name="Mese">Month({VENDITE.DATAORD})</formula>
      <section area="D" height="0" suppress="true"/>
      <section area="RF" height="6">
        <crosstab x="0" y="1" w="150" h="5" row="{CLIENTI.CITTA}" column="{@Mese}"
                  columnLabel="'M' + CStr({@Mese}, 0)" value="{DETT_ORD.IMPORTO}" format="0.00"/>
        <text x="0" y="1" w="20">Sotto</text>
      </section>
      <section area="RF" height="6"><text w="30">Fine</text></section>
    </report>)X");
    const QStringList righe = render(layout).pageLines(0);
    // "Sotto" shares the table's top left corner, so it lands on the heading line in front of M1.
    // Milano sold in February alone; its empty months leave no cell in the line, and 40,00 appears
    // once for M2 and once as the total. Columns add up the same way, M2 being 40,00 plus 20,25,
    // and both directions end at 215,50.
    const QStringList attese = {"Sotto\tM1\tM2\tM3\tTotale", "Milano\t40,00\t40,00",
                                "Roma\t80,25\t20,25\t75,00\t175,50",
                                "Totale\t80,25\t60,25\t75,00\t215,50", "Fine"};
    EXPECT_EQ(righe, attese) << righe.join('\n').toStdString();
}

TEST(LayoutReaderCrossTab, NeedsItsThreeExpressions)
{
    // Row and value are given but no column, and reading the layout already refuses it, before any
    // data is involved.
    EXPECT_THROW(readLayout(R"(<report><table name="T"/><section area="RF">
                   <crosstab row="{T.A}" value="{T.B}"/></section></report>)"),
                 Error);
}

}  // namespace
}  // namespace ordivo::report

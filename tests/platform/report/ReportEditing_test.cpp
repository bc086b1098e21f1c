// Edits callers make on an open report: groups inserted outside the layout's own, objects and
// summaries placed in twips, underlined and right-aligned text drawn, refused summaries.
#include "SalesSample.h"

#include "platform/report/PagePainter.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportError.h"

#include "support/QStringPrinter.h"
#include "support/TempFolder.h"

#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

namespace ordivo::report {
namespace {

// Order rows grouped by order number, with the order's total and the grand total.
const char* kOrdini = R"(<report marginLeft="10" marginRight="10">
  <table name="DETT_ORD"/><table name="VENDITE"/><table name="CLIENTI"/>
  <join left="DETT_ORD.ID_KEY" right="VENDITE.ID_KEY"/>
  <join left="VENDITE.CODCLI" right="CLIENTI.CODCLI"/>
  <formula name="Nome">{CLIENTI.NOME}</formula>
  <formula name="Doppio">{DETT_ORD.IMPORTO}*2</formula>
  <group field="{VENDITE.NUMORD}"/>
  <sort field="{DETT_ORD.RIGA}"/>
  <section area="GH1" height="5"><field w="30" source="{VENDITE.NUMORD}"/></section>
  <section area="D" height="5"><field x="10" w="40" source="{DETT_ORD.DESCR}"/>
    <field x="60" w="30" source="{DETT_ORD.IMPORTO}" format="###,##0.00" align="right"/></section>
  <section area="GF1" height="5"><text w="20">Ordine</text>
    <summary x="60" w="30" source="{DETT_ORD.IMPORTO}" group="1" format="###,##0.00"/></section>
  <section area="RF" height="5"><text w="20">Totale</text>
    <summary x="60" w="30" source="{DETT_ORD.IMPORTO}" format="###,##0.00"/></section>
</report>)";

// Every test starts from a new folder, a new database and a freshly opened document, so an edit
// made through m_rpt ends with its test.
class ReportEditingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_db = test::createSalesSample(m_dir.file("ordivo.db"));
        QFile f(m_dir.file("ordini.rpt"));
        // A fatal failure here also skips the test body, so no test runs against a report that was
        // not written.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kOrdini);
        // Closing writes out what is still buffered; the document is opened by path on the next
        // line and has to find the whole layout there.
        f.close();
        m_rpt = ReportDocument::open(m_dir.file("ordini.rpt"));
        m_rpt->verifyDatabase(m_db.name());
    }
    // Renders anew on each call and runs the lines of all pages together, so a test sees its
    // latest edits and need not know where the pages break.
    QStringList righe()
    {
        const RenderedReport r = m_rpt->render(m_db);
        QStringList out;
        for (int i = 0; i < int(r.pages.size()); ++i)
            out << r.pageLines(i);
        return out;
    }
    // Lists the area names in layout order, which lets one comparison check both the numbering and
    // the position of each section.
    QStringList aree() const
    {
        QStringList out;
        for (const Section& s : m_rpt->layout().sections)
            out << s.areaName();
        return out;
    }
    // Declared first and therefore destroyed last, after the database and the document that were
    // opened from files in it.
    test::TempFolder m_dir;
    db::Database m_db;
    std::shared_ptr<ReportDocument> m_rpt;
};

// Each render reads the layout as it then stands: a field given another source, a formula
// given another text and a parameter given another value between two renders all show.
TEST_F(ReportEditingTest, EditsBetweenRendersShow)
{
    // The first line holding the text, or an empty string when there is none, so a missing line
    // fails the comparison instead of reading past the end of the list.
    const auto prima = [this](const QString& testo) {
        const QStringList r = righe();
        return r.filter(testo).value(0);
    };
    EXPECT_TRUE(prima("Viti").startsWith("Viti")) << righe().join("|").toStdString();
    ReportObject& campo = m_rpt->area("D").objects[0];
    campo.source = "{@Nome}";
    // Orders run by number, so Alfa's first row is the one that read "Viti" before, with the same
    // 60,00.
    EXPECT_EQ(prima("Alfa"), "Alfa\t60,00");
    // The field still points at {@Nome}; new text in the formula alone must change what it prints.
    m_rpt->layout().formula("Nome")->text = "{CLIENTI.CITTA}";
    EXPECT_EQ(prima("Roma"), "Roma\t60,00");
    // The parameter is stored under its bare name, while the formula refers to it as {?Sede}.
    m_rpt->layout().parameters.push_back({"Sede", 12, {vb::Variant("Sede")}, {}});
    m_rpt->layout().formula("Nome")->text = "{?Sede} & ' ' & {CLIENTI.CITTA}";
    EXPECT_EQ(prima("Roma"), "Sede Roma\t60,00");
    // Formula and field stay as they are here, so the changed line can come only from the
    // parameter's value.
    m_rpt->layout().parameters.back().values = {vb::Variant("Filiale")};
    EXPECT_EQ(prima("Roma"), "Filiale Roma\t60,00");
}

TEST_F(ReportEditingTest, TwoGroupsInsertedOutsideRenumberTheLayoutsOwn)
{
    // Position 0 is outermost. The second insertion therefore goes around the first, giving city,
    // then client, then the layout's own order group.
    m_rpt->insertGroup(0, "{CLIENTI.NOME}", 14, 0);
    m_rpt->insertGroup(0, "{CLIENTI.CITTA}", 14, 0);
    // Footers mirror the headers: the innermost group closes first.
    EXPECT_EQ(aree(), (QStringList{"GH1", "GH2", "GH3", "D", "GF3", "GF2", "GF1", "RF"}));
    ASSERT_EQ(m_rpt->layout().groups.size(), 3u);
    EXPECT_EQ(m_rpt->layout().groups[2].field, "{VENDITE.NUMORD}");
    // The layout says group="1". Each insertion outside must raise it by one, or the order's
    // footer would total the city instead.
    EXPECT_EQ(m_rpt->area("GF3").objects[1].summaryGroup, 3);
    // Group 0 is the grand total and belongs to no group, so renumbering must leave it alone.
    EXPECT_EQ(m_rpt->area("RF").objects[1].summaryGroup, 0);

    m_rpt->addField("GH1", "{CLIENTI.CITTA}", {0, 0, 2000, 280}, {});
    m_rpt->addText("GF1", "Citta", {0, 0, 1000, 280}, {});
    // In twips, 3402 is about 60 mm and 1701 about 30 mm, the same column as the layout's own
    // amounts. The returned reference is used to set the number format.
    m_rpt->addSummary("GF1", "{DETT_ORD.IMPORTO}", 1, 0, {3402, 0, 1701, 280}, {})
        .format = "###,##0.00";
    const QStringList l = righe();
    // Milan's one order, then Rome's clients Alfa (two orders) and Gamma.
    const QStringList attese{"Milano", "102", "Dadi 40,00", "Ordine 40,00", "Citta 40,00",
                             "Roma", "101", "Viti 60,00", "Bulloni 20,25", "Ordine 80,25",
                             "103", "Rondelle 20,25", "Ordine 20,25", "104", "Chiodi 75,00",
                             "Ordine 75,00", "Citta 175,50", "Totale 215,50"};
    // Blank lines are dropped and the tab between cells becomes one blank, so "Dadi" and its
    // amount compare as "Dadi 40,00".
    QStringList senzaVuote;
    for (const QString& r : l)
        if (!r.trimmed().isEmpty())
            senzaVuote << r.simplified();
    EXPECT_EQ(senzaVuote, attese);
}

TEST_F(ReportEditingTest, APositionInTheMiddleAndOneOutOfRange)
{
    // Position 1 lies inside the existing group, which stays number 1 along with its summary; the
    // new one becomes number 2.
    m_rpt->insertGroup(1, "{DETT_ORD.RIGA}", 14, 0);
    EXPECT_EQ(aree(), (QStringList{"GH1", "GH2", "D", "GF2", "GF1", "RF"}));
    EXPECT_EQ(m_rpt->area("GF1").objects[1].summaryGroup, 1);
    try {
        m_rpt->insertGroup(5, "{DETT_ORD.RIGA}", 14, 0);
        // Records a failure without throwing, so the handler below cannot swallow it.
        ADD_FAILURE() << "accepted";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), err::InvalidArgument);
    }
}

TEST_F(ReportEditingTest, SummariesOfTextAreRefusedNumbersKept)
{
    struct Caso {
        const char* source;
        int kind;
        int errore;  // 0 accepted
    };
    // Beyond plain fields, the cases need names matched without regard to case and formulas judged
    // by their result: {@Nome} yields text and is refused, {@Doppio} yields a number and is kept.
    const Caso casi[] = {
        {"{DETT_ORD.DESCR}", 0, err::NotSummable},
        {"{dett_ord.descr}", 1, err::NotSummable},
        {"{@Nome}", 0, err::NotSummable},
        {"{DETT_ORD.IMPORTO}", 1, 0},
        {"{@Doppio}", 0, 0},
        {"{DETT_ORD.DESCR}", 6, 0},  // a count of text is fine
        {"{DETT_ORD.IMPORTO}", 99, err::InvalidArgument},
    };
    for (const Caso& c : casi) {
        // Counted afresh for each case, because every accepted summary stays in the footer and
        // moves the number on.
        const std::size_t prima = m_rpt->area("RF").objects.size();
        try {
            m_rpt->addSummary("RF", c.source, 0, c.kind, {0, 0, 1000, 200}, {});
            // Reached when the summary was accepted; a case that expected an error fails here.
            EXPECT_EQ(c.errore, 0) << c.source << " " << c.kind;
        } catch (const Error& e) {
            EXPECT_EQ(e.number(), c.errore) << c.source << " " << c.kind;
            // A refusal must leave the section as it was, with no half-made object in it.
            EXPECT_EQ(m_rpt->area("RF").objects.size(), prima);
        }
    }
    ReportObject& media = m_rpt->addSummary("RF", "{DETT_ORD.IMPORTO}", 0, 1, {0, 0, 1000, 200}, {});
    media.format = "###,##0.00";
    EXPECT_EQ(media.op, SummaryOp::Average);
    EXPECT_TRUE(righe().join('\n').contains("43,10"));  // 215.50 over five rows
}

TEST_F(ReportEditingTest, TwipsLandWhereAnInchSays)
{
    // There are 1440 twips to the inch, so 1440, 720 and 2880 become 25.4, 12.7 and 50.8 mm. The
    // three flags after the font size are bold, underline and right alignment.
    ReportObject& t = m_rpt->addText("GH1", "Ditta:", {1440, 720, 2880, 300},
                                     {"Arial", 12, true, true, false});
    EXPECT_NEAR(t.rect.x(), 25.4, 1e-9);
    EXPECT_NEAR(t.rect.y(), 12.7, 1e-9);
    EXPECT_NEAR(t.rect.width(), 50.8, 1e-9);
    EXPECT_EQ(t.fontFamily, "Arial");
    EXPECT_EQ(t.fontSize, 12);
    EXPECT_TRUE(t.bold);
    EXPECT_TRUE(t.underline);
    m_rpt->setSectionHeight("GH1", 500);
    // The height is kept in millimetres, about 8.82 here, and must still come back as exactly 500
    // twips.
    EXPECT_EQ(m_rpt->sectionHeight("GH1"), 500);
    EXPECT_NEAR(m_rpt->area("GH1").height, 500 * 25.4 / 1440, 1e-9);
    // 190 mm is 10771.65 twips, so the result has to be rounded, not cut off.
    EXPECT_EQ(m_rpt->sectionWidth(), 10772);  // 190 mm between the margins
    // With one group there is no GH7; asking for it throws instead of answering zero.
    EXPECT_THROW(m_rpt->sectionHeight("GH7"), Error);

    const RenderedReport r = m_rpt->render(m_db);
    // Without this flag the loop would pass silently if the text were never drawn.
    bool trovato = false;
    for (const DrawItem& d : r.pages.front().items)
        if (d.text == "Ditta:") {
            trovato = true;
            EXPECT_NEAR(d.rect.x(), 10 + 25.4, 1e-6);  // the left margin and an inch
            EXPECT_TRUE(d.underline);
        }
    EXPECT_TRUE(trovato);
}

TEST_F(ReportEditingTest, UnderlinedAndRightAlignedObjectsAreDrawnSo)
{
    // Opens its own copy of the report each time, so the pictures differ by nothing but the two
    // flags.
    const auto disegna = [&](bool sottolineato, bool destra) {
        auto doc = ReportDocument::open(m_dir.file("ordini.rpt"));
        doc->verifyDatabase(m_db.name());
        // Keeps just the first section, GH1, and empties it below, so the added text is all there
        // is to draw.
        doc->layout().sections.erase(doc->layout().sections.begin() + 1,
                                     doc->layout().sections.end());
        doc->area("GH1").objects.clear();
        doc->addText("GH1", "Totale", {0, 0, 4000, 300},
                     {"Arial", 12, false, sottolineato, destra});
        const RenderedReport r = doc->render(m_db);
        // At 96 dots per inch the text box ends near pixel 304 (10 mm margin plus 4000 twips), so
        // right-aligned text still falls inside the 400-pixel cut.
        return pageImage(r, 0, 96).copy(0, 0, 400, 100);
    };
    const QImage semplice = disegna(false, false);
    EXPECT_NE(disegna(true, false), semplice);
    EXPECT_NE(disegna(false, true), semplice);
}

TEST_F(ReportEditingTest, ALayoutReadsUnderlineAndAGroupFooterCanBreakThePage)
{
    // An object that does not mention underlining reads as not underlined.
    EXPECT_FALSE(m_rpt->area("GF1").objects[0].underline);
    QFile f(m_dir.file("sott.rpt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(R"(<report><table name="CLIENTI"/>
      <section area="D" height="5"><text w="20" underline="true">x</text></section></report>)");
    f.close();
    // The temporary document lives until the end of the whole expression, long enough for the
    // object to be read.
    EXPECT_TRUE(ReportDocument::open(m_dir.file("sott.rpt"))->area("D").objects[0].underline);

    // The break applies after the last order too, which is what pushes the grand total onto a
    // fifth page.
    m_rpt->area("GF1").newPageAfter = true;
    const RenderedReport r = m_rpt->render(m_db);
    ASSERT_EQ(r.pages.size(), 5u);  // one page per order, the grand total on its own
    EXPECT_TRUE(r.pageLines(0).join(' ').contains("101"));
    EXPECT_FALSE(r.pageLines(0).join(' ').contains("102"));
}

}  // namespace
}  // namespace ordivo::report


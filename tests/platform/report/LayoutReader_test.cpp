// Reading layouts: every element lands where the engine looks for it; bad files say why.
#include "platform/report/LayoutReader.h"
#include "platform/report/ReportError.h"

#include <gtest/gtest.h>

namespace ordivo::report {
namespace {

// Tests the way from layout XML to the Layout structure the report engine works on, and the search
// for table fields in formula text. This sample carries one or more of each kind of element, and
// the first test looks most of them up by position, so moving a table, section or object here
// shifts the indexes there. The other tests feed in broken or deeply nested layouts and expect an
// Error whose number tells a bad report from a missing file.
const char* kLayout = R"(<?xml version="1.0"?>
<report name="Prova" orientation="landscape" marginLeft="15">
  <table name="VENDITE"/>
  <table name="FATTURE_RIF" source="FATTURE"/>
  <join type="left" left="VENDITE.ID_KEY" right="{FATTURE_RIF.ID_KEY}"/>
  <parameter name="Anno" type="7"/>
  <formula name="Titolo">'Elenco'</formula>
  <selection>{VENDITE.NUMORD} &gt; 100</selection>
  <group field="{VENDITE.CODCLI}"/>
  <sort field="{VENDITE.NUMORD}" direction="1"/>
  <section area="GH1" height="7" newPageBefore="true">
    <text x="0" y="1" w="50" h="5" bold="true" align="right">Cliente &amp; c.</text>
    <summary source="{VENDITE.NUMORD}" op="count" group="1"/>
    <line x1="0" y1="6" x2="190" y2="6"/>
  </section>
  <section area="D"><richtext x="2" y="1" w="150" h="6" source="{VENDITE.NOTE}" size="11" align="center"/>
    <subreport name="Righe" x="5"><link main="{VENDITE.ID_KEY}" sub="{DETT_ORD.ID_KEY}"/></subreport></section>
  <subreport name="Righe"><table name="DETT_ORD"/><section area="D"/></subreport>
</report>)";

TEST(LayoutReader, ReadsEveryPartOfALayout)
{
    const Layout l = readLayout(kLayout);
    EXPECT_TRUE(l.page.landscape);
    EXPECT_EQ(l.page.marginLeft, 15);
    ASSERT_EQ(l.tables.size(), 2u);
    EXPECT_EQ(l.tables[1].name, "FATTURE_RIF");
    EXPECT_EQ(l.tables[1].source, "FATTURE");
    // Without a source attribute the table's own name is used; FATTURE_RIF, by contrast, is a
    // second name for FATTURE.
    EXPECT_EQ(l.tables[0].source, "VENDITE");
    ASSERT_EQ(l.joins.size(), 1u);
    EXPECT_TRUE(l.joins[0].leftOuter);
    // The right end is written in braces in the XML, but the table name arrives without them.
    EXPECT_EQ(l.joins[0].rightTable, "FATTURE_RIF");
    EXPECT_EQ(l.parameters.at(0).valueType, 7);
    // Formulas are found without regard to case: declared as Titolo, asked for as titolo. The text
    // keeps its quotes because reading does not evaluate it.
    EXPECT_EQ(l.formula("titolo")->text, "'Elenco'");
    EXPECT_EQ(l.selectionFormula, "{VENDITE.NUMORD} > 100");
    EXPECT_EQ(l.sorts.at(0).direction, 1);
    // The D section inside the sub-report Righe belongs to that sub-report's own layout and is not
    // counted here.
    ASSERT_EQ(l.sections.size(), 2u);
    const Section& gh = l.sections[0];
    EXPECT_EQ(gh.areaName(), "GH1");
    EXPECT_TRUE(gh.newPageBefore);
    EXPECT_EQ(gh.objects.at(0).text, "Cliente & c.");
    EXPECT_EQ(gh.objects.at(0).align, Align::Right);
    EXPECT_EQ(gh.objects.at(1).op, SummaryOp::Count);
    EXPECT_EQ(gh.objects.at(1).summaryGroup, 1);
    // A line is stored as a rectangle made from its end points, so x1 = 0 and x2 = 190 give a
    // width of 190.
    EXPECT_EQ(gh.objects.at(2).rect.width(), 190);
    const ReportObject& rich = l.sections[1].objects.at(0);
    EXPECT_EQ(rich.kind, ObjectKind::RichText);
    EXPECT_EQ(rich.source, "{VENDITE.NOTE}");
    EXPECT_EQ(rich.rect, QRectF(2, 1, 150, 6));
    EXPECT_EQ(rich.fontSize, 11);
    EXPECT_EQ(rich.align, Align::Center);
    // Inside a section, a subreport element places the sub-report and holds its links; directly
    // under the report, it defines the content. The two are matched by name.
    const ReportObject& sub = l.sections[1].objects.at(1);
    EXPECT_EQ(sub.subreport, "Righe");
    EXPECT_EQ(sub.links.at(0).subField, "{DETT_ORD.ID_KEY}");
    ASSERT_TRUE(l.subreports.count("Righe"));
    EXPECT_EQ(l.subreports.at("Righe")->tables.at(0).name, "DETT_ORD");
}

// The cause is a piece of the expected message, not the whole of it.
struct BadCase { const char* id; const char* xml; const char* cause; };
// Text that is not XML and XML with another root element share one cause, while the later rows
// start from a proper report root and go wrong further in.
const BadCase kBad[] = {
    {"not_xml", "garbage", "not a report"},
    {"other_root", "<layout/>", "not a report"},
    {"unknown_element", "<report><colour/></report>", "unknown element <colour>"},
    {"bad_area", "<report><section area=\"XX\"/></report>", "unknown section area"},
    {"bad_number", "<report><section area=\"D\" height=\"ten\"/></report>", "not a number"},
    {"join_without_field", "<report><join left=\"A\" right=\"B.C\"/></report>", "TABLE.FIELD"},
    {"unclosed", "<report><table name=\"A\"/>", "line"},
    {"bad_summary", "<report><section area=\"D\"><summary op=\"median\"/></section></report>",
     "unknown summary"},
    {"rich_text_without_source", "<report><section area=\"D\"><richtext w=\"50\"/></section></report>",
     "rich-text object needs a source"},
};

class LayoutReaderBad : public ::testing::TestWithParam<BadCase> {};

TEST_P(LayoutReaderBad, RefusedWithCause)
{
    // Caught by hand instead of with EXPECT_THROW, because both the number and the message are
    // checked.
    try {
        readLayout(GetParam().xml);
        FAIL() << "accepted";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), err::InvalidReport);
        EXPECT_TRUE(QString(e.what()).contains(GetParam().cause)) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, LayoutReaderBad, ::testing::ValuesIn(kBad),
                         [](const auto& info) { return std::string(info.param.id); });

// Each sub-report contains the next one: levels = 2 gives S0 with S1 inside it. The closing tags
// carry no number, so the second loop just repeats them.
QByteArray nestedSubreports(int levels)
{
    QByteArray xml = "<report>";
    for (int i = 0; i < levels; ++i)
        xml += "<subreport name=\"S" + QByteArray::number(i) + "\">";
    for (int i = 0; i < levels; ++i)
        xml += "</subreport>";
    return xml + "</report>";
}

// Sub-reports nested without end are a layout error, not a crash; a few levels read as usual.
TEST(LayoutReader, DeeplyNestedSubreportsAreRefused)
{
    // 33 is the first depth over the limit; the 32 levels read below are the last accepted.
    for (const int levels : {33, 100000}) {
        try {
            readLayout(nestedSubreports(levels));
            FAIL() << levels << " levels accepted";
        } catch (const Error& e) {
            EXPECT_EQ(e.number(), err::InvalidReport);
            EXPECT_TRUE(QString(e.what()).contains("nested more than 32 deep")) << e.what();
        }
    }
    const Layout l = readLayout(nestedSubreports(32));
    // Walks down from the outer layout, S0 first, and ends at S31 after 32 steps. A missing level
    // makes at() throw, and the pointers stay valid as long as l lives.
    const Layout* inner = &l;
    for (int i = 0; i < 32; ++i)
        inner = inner->subreports.at(QStringLiteral("S%1").arg(i)).get();
    EXPECT_TRUE(inner->subreports.empty());
}

TEST(LayoutReader, MissingFileIsFileNotFound)
{
    try {
        readLayoutFile("/nonexistent/x.rpt");
        FAIL();
    } catch (const Error& e) {
        // A missing file has its own number, apart from the InvalidReport given for bad content.
        EXPECT_EQ(e.number(), err::FileNotFound);
    }
}

// refs is the expected list joined with commas, so the order of the fields counts too.
struct RefCase { const char* id; const char* text; const char* refs; };
// Names come back in upper case, and a repeated field is listed once. Braces starting with @ or ?
// name formulas and parameters, not table fields, and braces inside single or double quotes are
// plain text.
const RefCase kRefs[] = {
    {"plain", "{VENDITE.NUMORD}", "VENDITE.NUMORD"},
    {"lower_case_upcased", "{vendite.numord} + {Dett_Ord.Importo}", "VENDITE.NUMORD,DETT_ORD.IMPORTO"},
    {"repeat_once", "{A.B} & {A.B}", "A.B"},
    {"formula_and_param_skipped", "{@Tot} + {?Anno}", ""},
    {"inside_quotes_skipped", "'{A.B}' & \"{C.D}\" & {E.F}", "E.F"},
};

class FieldRefs : public ::testing::TestWithParam<RefCase> {};

TEST_P(FieldRefs, Found)
{
    EXPECT_EQ(fieldRefsIn(GetParam().text).join(","), GetParam().refs);
}

INSTANTIATE_TEST_SUITE_P(Cases, FieldRefs, ::testing::ValuesIn(kRefs),
                         [](const auto& info) { return std::string(info.param.id); });

}  // namespace
}  // namespace ordivo::report

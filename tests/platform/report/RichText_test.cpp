// Rich-text fields: formatting kept run by run, lines wrapped at the object's width, the section
// growing and its lines going on to the next pages; exports and the PDF read back.
#include "PdfText.h"
#include "SalesSample.h"

#include "platform/report/LanguageEvaluator.h"
#include "platform/report/LayoutReader.h"
#include "platform/report/PagePainter.h"
#include "platform/report/ReportExport.h"
#include "platform/report/ReportRenderer.h"

#include "support/TempFolder.h"

#include <QFile>

#include <gtest/gtest.h>

namespace ordivo::report {
namespace {

// One letter per record, between a page header and footer, with a closing line after the text.
const char* kLetters = R"(<report marginLeft="20" marginTop="15" marginRight="20" marginBottom="15">
  <table name="LETTERE"/><sort field="{LETTERE.ID}"/>
  <section area="PH" height="8"><text w="60">Intestazione</text></section>
  <section area="D" height="6">
    <richtext x="0" y="1" w="%1" h="5" source="{LETTERE.TESTO}" font="DejaVu Sans" size="11"/>
  </section>
  <section area="RF" height="6"><text w="60">Fine testo</text></section>
  <section area="PF" height="6"><field x="110" w="60" source="PageNofM" align="right"/></section>
</report>)";

// Leaves its outer brace open, so each letter has to close it with a final "}". RTF counts font
// sizes in half points, so fs22 is 11 points, the size the layout gives the object.
const QString kHead = R"({\rtf1\ansi\deff0{\fonttbl{\f0 DejaVu Sans;}}\f0\fs22 )";

// Adds a table of letters to the sample database. A test stores its texts with letter(), then
// calls render(), which reads whatever the table holds at that moment.
class RichTextTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_db = test::createSalesSample(m_dir.file("ordivo.db"));
        m_db.execute("CREATE TABLE LETTERE (ID LONG, TESTO MEMO)", db::ExecuteMode::FailOnError);
    }

    void letter(const QVariant& text)
    {
        // Bound values carry the backslashes and braces of RTF without any escaping. The rising ID
        // is what the layout sorts on, so letters print in the order they were added, and an empty
        // QVariant is stored as null.
        m_db.execute("INSERT INTO LETTERE (ID, TESTO) VALUES (?, ?)", db::ExecuteMode::FailOnError,
                     {++m_letters, text});
    }

    // The default 170 mm is the full space between the two 20 mm margins of a 210 mm page.
    RenderedReport render(double width = 170)
    {
        m_layout = readLayout(QString(kLetters).arg(width).toUtf8());
        // Kept in the fixture and not in a local, because the CSV export reads the same records
        // after rendering.
        m_data = std::make_unique<ReportData>(m_layout, m_eval);
        m_data->load(m_db);
        return renderReport(m_layout, *m_data, m_db);
    }

    // The rich-text lines of one page in drawing order. The pointers lead into the report passed
    // in, so the caller must keep that report alive.
    static std::vector<const DrawItem*> richLines(const RenderedReport& r, int page)
    {
        std::vector<const DrawItem*> out;
        for (const DrawItem& i : r.pages.at(page).items)
            if (i.kind == DrawKind::RichText)
                out.push_back(&i);
        return out;
    }

    // The first run that contains the word, searching from the first page on, or null. The word
    // has to lie within a single run to be found.
    static const TextRun* runWith(const RenderedReport& r, const QString& word)
    {
        for (size_t p = 0; p < r.pages.size(); ++p)
            for (const DrawItem* i : richLines(r, int(p)))
                for (const TextRun& run : i->runs)
                    if (run.text.contains(word))
                        return &run;
        return nullptr;
    }

    test::TempFolder m_dir;
    db::Database m_db;
    LanguageEvaluator m_eval;
    Layout m_layout;
    std::unique_ptr<ReportData> m_data;
    int m_letters = 0;
};

struct RunCase {
    const char* word;
    bool bold, italic, underline;
    double size;
};
// In the same order as the words in the letter, which the check on horizontal positions depends
// on.
const RunCase kRuns[] = {
    {"Normale", false, false, false, 11},
    {"grassetto", true, false, false, 11},
    {"corsivo", false, true, false, 11},
    {"sottolineato", false, false, true, 11},
    {"grande", false, false, false, 20},
    {"tutto", true, true, true, 11},
};

TEST_F(RichTextTest, EachRunKeepsItsFormattingOnOneLineOfText)
{
    letter(kHead + R"(Normale {\b grassetto} {\i corsivo} {\ul sottolineato} {\fs40 grande} )"
                   R"({\b\i\ul tutto}\par})");
    const RenderedReport r = render();
    ASSERT_EQ(r.pages.size(), 1u);
    // The separate runs read back as one line of plain text, with no break or lost blank where the
    // formatting changes.
    EXPECT_EQ(r.pageLines(0), QStringList({"Intestazione",
                                           "Normale grassetto corsivo sottolineato grande tutto",
                                           "Fine testo", "Pagina 1 di 1"}));
    // Below any real position, so a first run that starts at 0 passes too.
    double x = -1;
    for (const RunCase& c : kRuns) {
        SCOPED_TRACE(c.word);
        const TextRun* run = runWith(r, c.word);
        ASSERT_NE(run, nullptr);
        EXPECT_EQ(run->bold, c.bold);
        EXPECT_EQ(run->italic, c.italic);
        EXPECT_EQ(run->underline, c.underline);
        // The size comes back in points: the fs40 in the letter is 20.
        EXPECT_DOUBLE_EQ(run->fontSize, c.size);
        EXPECT_GT(run->x, x);  // left to right, none drawn over another
        x = run->x;
    }
    // The large run makes the line taller: the closing line still comes below it.
    const DrawItem* line = richLines(r, 0).at(0);
    // 20 points are about 7.1 mm and 11 points about 3.9, so a line above 6.5 mm must have been
    // sized by its largest run.
    EXPECT_GT(line->rect.height(), 6.5);
    EXPECT_GT(line->baseline, 5);
}

TEST_F(RichTextTest, PdfShowsTheTextInBoldOnlyWhereTheTextIsBold)
{
    letter(kHead + R"(Gentile cliente, {\b importante}: la consegna {\i slitta}.\par})");
    letter(kHead + R"(Solo testo normale.\par})");
    const QString pdf = m_dir.file("lettere.pdf");
    writePdf(render(), pdf);
    // Two letters, and so two sections, follow each other in the text once the line breaks are
    // squeezed.
    EXPECT_TRUE(test::pdfText(pdf).simplified().contains(
        "Gentile cliente, importante: la consegna slitta. Solo testo normale."));
    const QString fonts = test::pdfFonts(pdf);
    EXPECT_TRUE(fonts.contains("Bold")) << fonts.toStdString();
    EXPECT_TRUE(fonts.contains("Italic")) << fonts.toStdString();

    // The second half proves the reverse with the same layout: with no bold text in the letter,
    // the PDF must not list a bold font either.
    m_db.execute("DELETE FROM LETTERE", db::ExecuteMode::FailOnError);
    letter(kHead + R"(Solo testo normale.\par})");
    writePdf(render(), pdf);
    EXPECT_FALSE(test::pdfFonts(pdf).contains("Bold"));
}

TEST_F(RichTextTest, ALongTextFlowsOverPagesBetweenHeaderAndFooter)
{
    QString text = kHead;
    for (int i = 1; i <= 90; ++i)
        text += QString(R"(Paragrafo %1 {\b in grassetto} e poi testo normale.\par )").arg(i);
    // Ninety lines of at least 3.9 mm need some 350 mm, more than the 253 mm between header and
    // footer, so one page cannot hold them.
    letter(text + "}");
    const RenderedReport r = render();
    ASSERT_GE(r.pages.size(), 2u);
    // The limits for the text: top margin plus page header gives 23 mm, page height less bottom
    // margin and page footer gives 276.
    const double bodyTop = 15 + 8, bodyBottom = 297 - 15 - 6;
    QStringList paragraphs;
    for (size_t p = 0; p < r.pages.size(); ++p) {
        SCOPED_TRACE(p);
        const QStringList lines = r.pageLines(int(p));
        EXPECT_EQ(lines.first(), "Intestazione");
        EXPECT_EQ(lines.last(), QString("Pagina %1 di %2").arg(p + 1).arg(r.pages.size()));
        const auto rich = richLines(r, int(p));
        // Every page must carry some of the text, and the last line is used further down.
        ASSERT_FALSE(rich.empty());
        for (const DrawItem* i : rich) {
            EXPECT_GE(i->rect.top(), bodyTop - 0.001);
            EXPECT_LE(i->rect.bottom(), bodyBottom + 0.001);
            paragraphs << i->text;
        }
        // The text fills each page before going on: the next line would not have fitted.
        if (p + 1 < r.pages.size()) {
            // All paragraphs are set alike, so the last line's own height serves as that of the
            // line that went to the next page.
            EXPECT_GT(rich.back()->rect.bottom() + rich.back()->rect.height(), bodyBottom);
        }
    }
    // One line for each paragraph, so none was lost, repeated or cut in two where a page ends.
    ASSERT_EQ(paragraphs.size(), 90);
    for (int i = 0; i < 90; ++i)
        EXPECT_EQ(paragraphs[i], QString("Paragrafo %1 in grassetto e poi testo normale.").arg(i + 1));
    // The report footer follows the last line, on the last page.
    const QStringList last = r.pageLines(int(r.pages.size()) - 1);
    // The last line of any page is its page number, which puts the report footer one before it.
    EXPECT_EQ(last.at(last.size() - 2), "Fine testo");
    ASSERT_NE(runWith(r, "grassetto"), nullptr);
    EXPECT_TRUE(runWith(r, "grassetto")->bold);
}

TEST_F(RichTextTest, LinesWrapAtTheObjectsWidthAndKeepTheirAlignment)
{
    letter(kHead + R"(Una frase piuttosto lunga che non sta in una riga sola di cinquanta )"
                   R"(millimetri e quindi va a capo.\par\qc Centro\par\qr Destra\par\ql Sinistra\par})");
    const RenderedReport r = render(60);
    const auto rich = richLines(r, 0);
    // At least two lines for the wrapped sentence and one for each of the three aligned
    // paragraphs.
    ASSERT_GE(rich.size(), 5u);
    QStringList words;
    // Takes all lines but the last three. The addition is on the left because the size is unsigned
    // and must not be reduced below zero.
    for (size_t i = 0; i + 3 < rich.size(); ++i) {
        EXPECT_LE(rich[i]->rect.right(), 20 + 60 + 0.01);
        words << rich[i]->text;
    }
    // Joining with single blanks gives back the sentence exactly, so a wrapped line keeps no blank
    // at its end and no word is split.
    EXPECT_EQ(words.join(' '), "Una frase piuttosto lunga che non sta in una riga sola di "
                               "cinquanta millimetri e quindi va a capo.");
    const DrawItem* centre = rich[rich.size() - 3];
    const DrawItem* right = rich[rich.size() - 2];
    const DrawItem* left = rich[rich.size() - 1];
    EXPECT_EQ(centre->text, "Centro");
    // The object runs from 20 to 80 mm on the page, so its middle is at 50; half a millimetre is
    // allowed.
    EXPECT_NEAR(centre->rect.center().x(), 20 + 30, 0.5);
    EXPECT_EQ(right->text, "Destra");
    EXPECT_NEAR(right->rect.right(), 20 + 60, 0.5);
    EXPECT_NEAR(left->rect.left(), 20, 0.01);
}

TEST_F(RichTextTest, APageBreakInTheTextStartsANewPage)
{
    letter(kHead + R"(Prima pagina\par\page Seconda pagina\par})");
    const RenderedReport r = render();
    ASSERT_EQ(r.pages.size(), 2u);
    EXPECT_EQ(r.pageLines(0).at(1), "Prima pagina");
    // The page opened by the break gets its own header, and the report footer follows on it
    // because the text ends there.
    EXPECT_EQ(r.pageLines(1), QStringList({"Intestazione", "Seconda pagina", "Fine testo",
                                           "Pagina 2 di 2"}));
}

TEST_F(RichTextTest, PlainTextPrintsAsItStandsAndAnEmptyFieldKeepsTheSectionsHeight)
{
    // This is not RTF, so its braces are printed as characters and the line feed starts a new
    // line.
    letter("riga uno\nriga {due}");
    letter(QVariant());
    letter(kHead + "ultima}");
    const RenderedReport r = render();
    EXPECT_EQ(r.pageLines(0), QStringList({"Intestazione", "riga uno", "riga {due}", "ultima",
                                           "Fine testo", "Pagina 1 di 1"}));
    const auto rich = richLines(r, 0);
    // Two lines from the plain letter and one from the last; the null field draws none.
    ASSERT_EQ(rich.size(), 3u);
    // The first letter's section ends under its last line, the empty one takes its own 6 mm,
    // and the last text starts 1 mm into its section.
    EXPECT_NEAR(rich[2]->rect.top(), rich[1]->rect.bottom() + 6 + 1, 0.01);
}

TEST_F(RichTextTest, ExportsHoldThePlainText)
{
    letter(kHead + R"(Gentile {\b cliente}\par seconda riga\par})");
    const RenderedReport r = render();
    const QString txt = m_dir.file("lettere.txt");
    writePaginatedText(r, txt);
    QFile t(txt);
    ASSERT_TRUE(t.open(QIODevice::ReadOnly));
    const QString paged = QString::fromUtf8(t.readAll());
    EXPECT_TRUE(paged.contains("Gentile cliente\r\n")) << paged.toStdString();
    EXPECT_TRUE(paged.contains("seconda riga"));

    const QString csv = m_dir.file("lettere.csv");
    // Works from the records that render() loaded, not from the pages.
    writeCsv(*m_data, csv);
    QFile c(csv);
    ASSERT_TRUE(c.open(QIODevice::ReadOnly));
    // Compares the whole file. The heading is the page header text above the field. The break
    // between paragraphs stays a bare line feed inside the quotes, while rows end in CR LF, and
    // the closing paragraph mark adds no empty line.
    EXPECT_EQ(QString::fromUtf8(c.readAll()),
              QString::fromUtf8("\xEF\xBB\xBFIntestazione\r\n\"Gentile cliente\nseconda riga\"\r\n"));
}

}  // namespace
}  // namespace ordivo::report

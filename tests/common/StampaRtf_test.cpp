// Rich-text printing: margins measured on the printed PDF, pages and line widths.
#include "common/StampaRtf.h"

#include "support/TempFolder.h"

#include "platform/ui/Twips.h"
#include "platform/vb/Error.h"

#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace ordivo::common {
namespace {

constexpr double kA4WidthPt = 595.276;
constexpr double kA4HeightPt = 841.89;

struct PdfWord {
    QString text;
    int page = 0;
    QRectF box;  // points from the paper's top-left corner
};

// A tool that does not start, takes over a minute or exits with an error gives an empty string.
// The callers then find no words or 0 pages, and the expectations on those fail.
QString runTool(const QString& program, const QStringList& args)
{
    QProcess tool;
    tool.start(program, args);
    if (!tool.waitForFinished(60000) || tool.exitCode() != 0)
        return {};
    return QString::fromUtf8(tool.readAllStandardOutput());
}

// Reads the box listing of pdftotext, where a page element comes before the words of that page.
// Words therefore keep the order of the listing, and their coordinates are already points from the
// top left.
QList<PdfWord> pdfWords(const QString& pdf)
{
    QList<PdfWord> words;
    const QString html = runTool("pdftotext", {"-bbox", pdf, "-"});
    // One pattern matches both page starts and words, so a single pass meets them in document
    // order. For a page start the five groups stay empty, which is why the matched text itself is
    // tested first.
    static const QRegularExpression item(
        R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    int page = 0;
    for (auto it = item.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(0).startsWith("<page")) {
            // The counter moves before the page's words are read, so pages are numbered from 1.
            ++page;
            continue;
        }
        words.append({m.captured(5), page,
                      QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                             QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
    }
    return words;
}

// When nothing matches, the captured text is empty and converts to 0, so a missing PDF reads as no
// pages.
int pdfPages(const QString& pdf)
{
    static const QRegularExpression pages(R"(Pages:\s+(\d+))");
    return pages.match(runTool("pdfinfo", {pdf})).captured(1).toInt();
}

void pdfPrinter(QPrinter& printer, const QString& path)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
}

// A letter of about a page and a half of justified text.
void fillLetter(QTextDocument& document)
{
    QTextCursor c(&document);
    QTextCharFormat f;
    f.setFontPointSize(12);
    for (int i = 1; i <= 40; ++i) {
        // A new document already holds one empty block. Inserting a block before the first line
        // too would leave a blank paragraph on top, and the first word would no longer sit at the
        // top margin.
        if (i > 1)
            c.insertBlock();
        c.insertText(QStringLiteral("Riga%1 della lettera di prova con un testo che va a capo "
                                    "quando arriva al margine destro della pagina stampata.")
                         .arg(i), f);
    }
}

class StampaRtfTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Without pdftotext the word lists would be empty and the tests would fail for a
        // misleading reason, so the set-up stops here.
        ASSERT_FALSE(QStandardPaths::findExecutable("pdftotext").isEmpty());
        m_pdf = m_dir.file("stampa.pdf");
        pdfPrinter(m_printer, m_pdf);
    }
    test::TempFolder m_dir;
    QString m_pdf;
    // Declared after the folder, so the printer is destroyed first, while the folder object still
    // exists.
    QPrinter m_printer{QPrinter::HighResolution};
};

TEST_F(StampaRtfTest, TwoPageLetterKeepsEveryMargin)
{
    QTextDocument letter;
    fillLetter(letter);
    // The margins are twips in the order left, top, right, bottom.
    StampaRtfConMargini(letter, m_printer, 1140, 1140, 1140, 1140);
    EXPECT_EQ(pdfPages(m_pdf), 2);
    const QList<PdfWord> words = pdfWords(m_pdf);
    ASSERT_FALSE(words.isEmpty());
    // A point is 20 twips, and the PDF boxes are in points.
    const double margin = 1140 / 20.0;  // 57 pt
    // The starting values lie at the far ends, so the first word already replaces them.
    double leftmost = kA4WidthPt, rightmost = 0, lowest = 0;
    for (const PdfWord& w : words) {
        leftmost = std::min(leftmost, w.box.left());
        rightmost = std::max(rightmost, w.box.right());
        lowest = std::max(lowest, w.box.bottom());
        EXPECT_GE(w.box.top(), margin - 0.5) << w.text.toStdString();
    }
    EXPECT_NEAR(leftmost, margin, 1.5);
    // Lines break between words, so the right edge is bounded rather than matched: it must lie
    // above 478.3 and at most 538.8 points, from 595.276 - 57 = 538.276.
    EXPECT_LE(rightmost, kA4WidthPt - margin + 0.5);
    EXPECT_GT(rightmost, kA4WidthPt - margin - 60);  // lines really run to the right margin
    EXPECT_LE(lowest, kA4HeightPt - margin + 0.5);
    EXPECT_EQ(words.first().text, "Riga1");
    EXPECT_NEAR(words.first().box.top(), margin, 5);
    // Words are stored in page order, so the first one with page 2 is the top of the second page.
    const auto firstOnPage2 = std::find_if(words.begin(), words.end(),
                                           [](const PdfWord& w) { return w.page == 2; });
    ASSERT_NE(firstOnPage2, words.end());
    EXPECT_NEAR(firstOnPage2->box.top(), margin, 5);  // the second page starts at its margin
}

TEST_F(StampaRtfTest, WideLeftAndTopMargins)
{
    QTextDocument letter("Spett.le Ditta");
    // The four margins differ here, which shows up swapped arguments: 2880 twips are 144 points
    // from the left and 2160.4 are 108.02 from the top.
    StampaRtfConMargini(letter, m_printer, 2880, 2160.4, 1140, 1140);
    const QList<PdfWord> words = pdfWords(m_pdf);
    ASSERT_FALSE(words.isEmpty());
    EXPECT_NEAR(words.first().box.left(), 144, 1.5);
    EXPECT_NEAR(words.first().box.top(), 108, 5);
}

TEST_F(StampaRtfTest, PagesFollowTheText)
{
    struct Case { const char* id; int forcedPages; int expected; };
    // With 0 forced pages the document stays empty, and it must still print one page.
    const Case cases[] = {{"empty_box_one_page", 0, 1}, {"one_page", 1, 1}, {"three_pages", 3, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        QTextDocument document;
        QTextCursor cursor(&document);
        for (int page = 1; page <= c.forcedPages; ++page) {
            QTextBlockFormat f;
            // Page 1 uses the block the document starts with; a break before it as well could push
            // the text off the first sheet.
            if (page > 1) {
                f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
                cursor.insertBlock(f);
            }
            cursor.insertText(QStringLiteral("Pagina%1").arg(page));
        }
        // A printer and an output file of its own for each case keep the page counts apart.
        QPrinter printer(QPrinter::HighResolution);
        pdfPrinter(printer, m_dir.file(QStringLiteral("%1.pdf").arg(c.id)));
        // The area is A4 in twips, 11906 by 16838, less 1140 on each side: 9626 by 14558. The
        // returned count is then compared with the pages really in the file.
        EXPECT_EQ(printRtfDocument(document, printer, QRect(1140, 1140, 9626, 14558)), c.expected);
        EXPECT_EQ(pdfPages(printer.outputFileName()), c.expected);
        for (const PdfWord& w : pdfWords(printer.outputFileName()))
            EXPECT_EQ(w.text, QStringLiteral("Pagina%1").arg(w.page));
    }
}

TEST_F(StampaRtfTest, MarginsThatLeaveNoRoomAreRefusedBeforePrinting)
{
    QTextDocument letter("testo");
    // One area has no width and the other a negative height, so both dimensions have to be
    // checked.
    for (const QRect& area : {QRect(1140, 1140, 0, 5000), QRect(1140, 1140, 5000, -10)}) {
        try {
            printRtfDocument(letter, m_printer, area);
            // ADD_FAILURE does not leave the test, so the second area is still tried.
            ADD_FAILURE() << "printed";
        } catch (const ordivo::Error& e) {
            EXPECT_EQ(e.number(), vb::err::InvalidProcedureCall);
        }
    }
    // Left and right together take 12000 twips, more than the 11906 of an A4 sheet.
    EXPECT_THROW(StampaRtfConMargini(letter, m_printer, 6000, 1140, 6000, 1140), ordivo::Error);
    // The refusal has to come before the printer is started, or a PDF would already exist.
    EXPECT_FALSE(QFile::exists(m_pdf));
}

TEST(ImpostaRtfPerStampante, LineWidthIsPaperLessMargins)
{
    struct Case { const char* id; QPageSize::PageSizeId size; QPageLayout::Orientation o;
                  int left; double right; int width; };
    // The expected widths are paper width less both margins, in twips: 11906 - 2280 = 9626
    // upright, 16838 - 2280 = 14558 on its side, 12240 - 2280 = 9960 for Letter. In the last case
    // 11906 - 1000 - 1000.6 = 9905.4 comes back as 9905.
    const Case cases[] = {
        {"a4", QPageSize::A4, QPageLayout::Portrait, 1140, 1140, 9626},
        {"a4_landscape", QPageSize::A4, QPageLayout::Landscape, 1140, 1140, 14558},
        {"letter", QPageSize::Letter, QPageLayout::Portrait, 1140, 1140, 9960},
        {"fraction_rounds", QPageSize::A4, QPageLayout::Portrait, 1000, 1000.6, 9905},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(QPageSize(c.size));
        printer.setPageOrientation(c.o);
        QTextEdit box;
        EXPECT_EQ(ImpostaRtfPerStampante(box, printer, c.left, c.right), c.width);
        EXPECT_EQ(box.lineWrapMode(), QTextEdit::FixedPixelWidth);
        // The function returns twips, while the box wraps at a width in pixels, so the two are
        // compared after conversion.
        EXPECT_EQ(box.lineWrapColumnOrWidth(), ui::twipsToPixels(c.width));
    }
}

}  // namespace
}  // namespace ordivo::common

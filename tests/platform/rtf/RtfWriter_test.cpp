// The RTF writer: a document written and read back keeps its text and formatting.
#include "platform/rtf/RtfWriter.h"

#include "RtfTestSupport.h"

#include <QImage>
#include <QTextList>
#include <QTextTable>
#include <QUrl>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace ordivo::rtf {
namespace {

// Builds small documents, writes them with writeRtf, reads the bytes back and compares text
// descriptions of both. describe gives one line per paragraph and calls describeRun for its runs;
// twips rounds lengths to whole twips, 15 to the unit, so 6.02 and 6 both give 90 and tiny
// fractions don't count as differences. The cases in kRoundTrips feed three tests: round trip,
// repeated writes and plain ASCII output. A property left out of the description is not compared.
QString twips(double units) { return QString::number(std::lround(units * 15)); }

// The picture from withImage gives [image 900x450 6x3 #0080ff]: shown size in twips, then the
// stored pixels and the colour of the first one, so a lost or rescaled picture shows up.
QString describeRun(const QTextDocument& d, const QTextFragment& fragment)
{
    const QTextCharFormat f = fragment.charFormat();
    if (f.isImageFormat()) {
        const QTextImageFormat image = f.toImageFormat();
        const QImage stored = qvariant_cast<QImage>(d.resource(QTextDocument::ImageResource,
                                                               QUrl(image.name())));
        return QStringLiteral("[image %1x%2 %3x%4 %5]").arg(twips(image.width()), twips(image.height()))
            .arg(stored.width()).arg(stored.height()).arg(stored.pixelColor(0, 0).name());
    }
    const QStringList families = f.fontFamilies().toStringList();
    // A run without its own size or family is described with the document's default font, so it
    // equals a run that states the same values outright.
    const double points = f.fontPointSize() > 0 ? f.fontPointSize() : d.defaultFont().pointSizeF();
    // An unset brush is shown as auto or none, so text with no colour of its own differs from text
    // set to black.
    return QStringLiteral("[%1|%2%3%4%5|%6|%7pt|%8|%9]")
        .arg(fragment.text(), f.fontWeight() >= QFont::Bold ? "b" : "",
             f.fontItalic() ? "i" : "", f.fontUnderline() ? "u" : "", f.fontStrikeOut() ? "s" : "")
        .arg(f.verticalAlignment())
        .arg(points)
        .arg(families.isEmpty() ? d.defaultFont().family() : families.first())
        .arg((f.foreground().style() == Qt::NoBrush ? QString("auto") : f.foreground().color().name())
             + "/" + (f.background().style() == Qt::NoBrush ? QString("none") : f.background().color().name()));
}

// One line per paragraph with everything the writer promises to keep.
QStringList describe(const QTextDocument& d)
{
    QStringList lines;
    for (QTextBlock b = d.begin(); b.isValid(); b = b.next()) {
        const QTextBlockFormat f = b.blockFormat();
        // Indent levels and left margin are added up, since both move the text the same way: with
        // an indent width of 40, one level equals a margin of 40, or 600 twips. The mask keeps
        // only the horizontal alignment.
        QString line = QStringLiteral("align=%1 l=%2 r=%3 fi=%4 sb=%5 sa=%6 lh=%7/%8 pb=%9")
            .arg(int(f.alignment() & Qt::AlignHorizontal_Mask & ~Qt::AlignAbsolute))
            .arg(twips(f.leftMargin() + f.indent() * d.indentWidth()), twips(f.rightMargin()),
                 twips(f.textIndent()), twips(f.topMargin()), twips(f.bottomMargin()))
            .arg(f.lineHeightType()).arg(f.lineHeight())
            .arg(bool(f.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore));
        for (const QTextOption::Tab& tab : f.tabPositions())
            line += QStringLiteral(" tab%1@%2").arg(tab.type).arg(twips(tab.position));
        // itemText holds the visible number or bullet, so a list that restarts in the wrong place
        // is caught even when its style is right.
        if (const QTextList* list = b.textList())
            line += QStringLiteral(" list=%1/%2/%3").arg(list->format().style())
                        .arg(list->format().indent()).arg(list->itemText(b));
        QTextCursor at(b);
        if (const QTextTable* table = at.currentTable()) {
            const QTextTableCell cell = table->cellAt(at);
            line += QStringLiteral(" cell=%1,%2 of %3x%4").arg(cell.row()).arg(cell.column())
                        .arg(table->rows()).arg(table->columns());
        }
        for (auto it = b.begin(); !it.atEnd(); ++it)
            line += " " + describeRun(d, it.fragment());
        lines << line;
    }
    return lines;
}

std::unique_ptr<QTextDocument> fromHtml(const char* html)
{
    auto d = std::make_unique<QTextDocument>();
    d->setHtml(QString::fromUtf8(html));
    return d;
}

std::unique_ptr<QTextDocument> withImage()
{
    auto d = std::make_unique<QTextDocument>();
    QImage image(6, 3, QImage::Format_RGB32);
    image.fill(QColor(0, 128, 255));
    // The name must be the same as in setName below; it links the inserted picture to its pixels.
    d->addResource(QTextDocument::ImageResource, QUrl("logo"), image);
    QTextCursor c(d.get());
    c.insertText("logo: ");
    QTextImageFormat f;
    f.setName("logo");
    f.setWidth(60);
    f.setHeight(30);
    c.insertImage(f);
    c.insertText(" fine");
    return d;
}

std::unique_ptr<QTextDocument> withPageBreakAndTabs()
{
    auto d = std::make_unique<QTextDocument>();
    QTextCursor c(d.get());
    QTextBlockFormat tabs;
    tabs.setTabPositions({QTextOption::Tab(96, QTextOption::LeftTab),
                          QTextOption::Tab(400, QTextOption::RightTab)});
    c.setBlockFormat(tabs);
    c.insertText("Articolo\tQta\t12,50");
    QTextBlockFormat breaks;
    breaks.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    breaks.setLineHeight(150, QTextBlockFormat::ProportionalHeight);
    c.insertBlock(breaks);
    // U+2028 breaks the line inside the paragraph, so the document still has two blocks.
    c.insertText(QString::fromUtf16(u"pagina due\u2028a capo"));
    return d;
}

// Holds a maker, not a document, so each test builds its own. The id becomes part of the test
// name, so it must be unique and use only letters, digits and underscores.
struct RoundTripCase {
    const char* id;
    std::function<std::unique_ptr<QTextDocument>()> make;
};

const RoundTripCase kRoundTrips[] = {
    {"run_formatting", [] { return fromHtml(
        "<p>a <b>bold</b> <i>italic</i> <u>under</u> <s>strike</s> <sup>up</sup><sub>down</sub></p>"); }},
    {"sizes_fonts_colours", [] { return fromHtml(
        "<p><span style='font-size:18pt'>big</span> <span style='font-family:Courier New'>mono</span>"
        " <span style='color:#c00000'>red</span> <span style='background:#00ff00'>mark</span>"
        " <span style='font-size:7.5pt;color:#0000ff;font-family:Arial'>all</span></p>"); }},
    {"alignment_and_margins", [] { return fromHtml(
        "<p align=center>centre</p><p align=right>right</p><p align=justify>just</p>"
        "<p style='margin-left:40px;margin-right:20px;text-indent:-12px;margin-top:6px;"
        "margin-bottom:0px'>indented</p><p></p><p>after empty</p>"); }},
    {"lists", [] { return fromHtml(
        "<ul><li>one</li><li>two<ul><li>inner</li></ul></li></ul><p>mid</p>"
        "<ol><li>first</li><li>second</li></ol><ol type=a><li>alpha</li></ol>"
        "<ol type=I><li>roman</li></ol>"); }},
    {"table", [] { return fromHtml(
        "<p>before</p><table border=1><tr><td>Codice</td><td><b>Descrizione</b></td></tr>"
        "<tr><td>A1</td><td>line one<br>line two</td></tr><tr><td></td><td>last</td></tr></table>"
        "<p>after</p>"); }},
    {"table_first_and_last", [] { return fromHtml(
        "<table><tr><td>only</td><td>cells</td></tr></table>"); }},
    {"characters", [] { return fromHtml(
        "<p>\\ { } citt\xC3\xA0 \xE2\x82\xAC \xCE\xA9 \xD0\x96 \xF0\x9D\x84\x9E &nbsp;x</p>"); }},
    {"image", withImage},
    {"page_break_tabs_line", withPageBreakAndTabs},
};

class RoundTripTest : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(RoundTripTest, DocumentSurvivesWriteAndRead)
{
    const auto original = GetParam().make();
    const QByteArray rtf = writeRtf(*original);
    const auto back = test::read(rtf);
    EXPECT_EQ(describe(*back), describe(*original)) << rtf.constData();
}

// Compares the second and third writes; the first may still differ from them, since the source
// document didn't come from RTF.
TEST_P(RoundTripTest, SecondWriteIsTheSameAsTheFirst)
{
    // Nothing grows or drifts when a stored text is opened and saved again and again.
    const QByteArray first = writeRtf(*test::read(writeRtf(*GetParam().make())));
    const QByteArray second = writeRtf(*test::read(first));
    EXPECT_EQ(second, first);
}

TEST_P(RoundTripTest, OutputIsAsciiRtf)
{
    const QByteArray rtf = writeRtf(*GetParam().make());
    EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1252"));
    // char may be signed; without the cast, bytes from 0x80 up would be negative and pass.
    EXPECT_TRUE(std::all_of(rtf.begin(), rtf.end(), [](char c) {
        return static_cast<unsigned char>(c) < 0x80;
    }));
    int depth = 0;
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        // Skips the character after a backslash, so escaped braces aren't counted: {a\}b} goes to
        // depth 1 and returns to 0 only at the last brace.
        if (rtf[i] == '\\') { ++i; continue; }
        depth += rtf[i] == '{' ? 1 : rtf[i] == '}' ? -1 : 0;
        // Checked at each step because a final total of 0 would also accept }{.
        ASSERT_GE(depth, 0);
    }
    EXPECT_EQ(depth, 0);
}

INSTANTIATE_TEST_SUITE_P(Writer, RoundTripTest, ::testing::ValuesIn(kRoundTrips),
                         [](const auto& info) { return std::string(info.param.id); });

TEST(Writer, EmptyDocumentReadsBackEmpty)
{
    QTextDocument empty;
    EXPECT_EQ(test::read(writeRtf(empty))->toPlainText(), "");
    // An empty QTextDocument already has one block, so a stray paragraph mark would make this 2.
    EXPECT_EQ(test::read(writeRtf(empty))->blockCount(), 1);
}

}  // namespace
}  // namespace ordivo::rtf

// Texts drawn in boxes shorter than the font's line: the box clips its sides and the lines past
// its bottom, never the descenders or the underline of a line it holds.
#include "platform/report/PagePainter.h"

#include "support/QStringPrinter.h"

#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

namespace ordivo::report {
namespace {

constexpr double kDpi = 300;  // the printer's and the PDF's resolution
constexpr double kLeft = 20, kTop = 20;  // mm

double pixels(double mm) { return mm * kDpi / 25.4; }
double millimetres(double px) { return px * 25.4 / kDpi; }

// The metrics of the font the report draws with, at the page's resolution.
QFontMetricsF metricsOf(const QFont& font)
{
    QImage probe(1, 1, QImage::Format_RGB32);
    probe.setDotsPerMeterX(qRound(kDpi / 0.0254));
    probe.setDotsPerMeterY(qRound(kDpi / 0.0254));
    return QFontMetricsF(font, &probe);
}

struct BoxCase {
    const char* id;
    const char* text;
    bool underline;
    Align align;
    double width;   // mm
    int lines;      // the lines whose baseline the box holds
    enum Where { Below, BelowSecondLine, Right, Left } where;  // the strip looked at
    bool ink;       // whether that strip holds ink
};

const BoxCase kBoxes[] = {
    // The box ends at the baseline: what is below it belongs to the line.
    {"descenders_below_the_box", "gp", false, Align::Left, 40, 1, BoxCase::Below, true},
    {"underline_below_the_box", "Totale", true, Align::Left, 40, 1, BoxCase::Below, true},
    {"right_aligned_underline", "Totale", true, Align::Right, 40, 1, BoxCase::Below, true},
    {"plain_text_leaves_nothing_below", "Totale", false, Align::Left, 40, 1, BoxCase::Below,
     false},
    // The second line starts past the box: it stays out, whatever the first one draws.
    {"second_line_past_the_box_not_drawn", "Totale Totale", false, Align::Left, 15, 1,
     BoxCase::BelowSecondLine, false},
    {"second_baseline_in_the_box_drawn_whole", "Totale gp", false, Align::Left, 15, 2,
     BoxCase::BelowSecondLine, true},
    {"too_wide_cut_at_the_right", "WWWWWWWWWW", true, Align::Left, 10, 1, BoxCase::Right, false},
    {"too_wide_right_aligned_cut_at_the_left", "WWWWWWWWWW", true, Align::Right, 10, 1,
     BoxCase::Left, false},
};

void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.id; }

class TextInAShortBox : public ::testing::TestWithParam<BoxCase> {};

TEST_P(TextInAShortBox, KeepsTheLinesItHoldsWhole)
{
    const BoxCase& c = GetParam();
    DrawItem item;
    item.text = c.text;
    item.fontFamily = "Arial";
    item.fontSize = 12;
    item.underline = c.underline;
    item.align = c.align;
    QFont font(item.fontFamily);
    font.setPointSizeF(item.fontSize);
    font.setUnderline(c.underline);
    const QFontMetricsF m = metricsOf(font);
    // The line below starts where the box places it: after the first line and its leading.
    const double secondTop = std::ceil(m.height() + m.leading());
    // One line: the box ends at the baseline. Two: the second baseline a pixel inside it.
    const double height = c.lines == 1 ? m.ascent() : secondTop + m.ascent() + 1;
    ASSERT_LT(height - (c.lines - 1) * secondTop, m.height());  // shorter than the font's line
    item.rect = QRectF(kLeft, kTop, c.width, millimetres(height));
    RenderedReport report;
    report.pages.emplace_back().items.push_back(item);
    const QImage image = pageImage(report, 0, kDpi);

    const int left = qFloor(pixels(kLeft)), right = qCeil(pixels(kLeft + c.width));
    const int bottom = qCeil(pixels(kTop) + height);
    QRect strip;
    switch (c.where) {
    case BoxCase::Below:
        strip = QRect(QPoint(left, bottom + 1), QPoint(right, bottom + qCeil(m.height())));
        break;
    case BoxCase::BelowSecondLine:
        strip = QRect(QPoint(left, bottom + 1), QPoint(right, bottom + 2 * qCeil(m.height())));
        break;
    case BoxCase::Right:
        strip = QRect(QPoint(right + 1, 0), QPoint(image.width() - 1, bottom + 100));
        break;
    case BoxCase::Left:
        strip = QRect(QPoint(0, 0), QPoint(left - 2, bottom + 100));
        break;
    }
    int dark = 0, inside = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const bool ink = qGray(image.pixel(x, y)) < 128;
            dark += ink && strip.contains(x, y);
            inside += ink && !strip.contains(x, y);
        }
    EXPECT_GT(inside, 0) << "the text itself is drawn";
    if (c.ink)
        EXPECT_GT(dark, 5) << "box " << height << " px high, ascent " << m.ascent();
    else
        EXPECT_EQ(dark, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, TextInAShortBox, ::testing::ValuesIn(kBoxes),
                         [](const auto& info) { return std::string(info.param.id); });

struct FontCase {
    const char* id;
    const char* family;  // as a layout names it
    const char* drawn;
};

const FontCase kFonts[] = {
    {"arial", "Arial", "Liberation Sans"},
    {"times", "Times New Roman", "Liberation Serif"},
    {"courier", "Courier New", "Liberation Mono"},
    {"shipped_layouts_sans", "Sans", "Liberation Sans"},
    {"helvetica", "Helvetica", "Liberation Sans"},  // the URW fonts answer it too
};

class TestFonts : public ::testing::TestWithParam<FontCase> {};

// The test support fixes the fonts a test draws with, whatever the machine holds.
TEST_P(TestFonts, AreTheMetricCompatibleOnes)
{
    EXPECT_EQ(QFontInfo(QFont(GetParam().family)).family(), GetParam().drawn);
}

INSTANTIATE_TEST_SUITE_P(Cases, TestFonts, ::testing::ValuesIn(kFonts),
                         [](const auto& info) { return std::string(info.param.id); });

}  // namespace
}  // namespace ordivo::report

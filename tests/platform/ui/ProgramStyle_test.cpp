/*
 * Holds ProgramStyle over Fusion to the look of Fusion itself, pixel for pixel: standard icons,
 * scroll bars, toolbars and a table are drawn under both and the images compared. Elements are
 * drawn straight through the style over a painted background, while whole widgets are rendered in
 * full and in part to test the clipping. For icons the engine's key also tells whether
 * ProgramStyle supplied its own engine or left the icon to the style beneath. Separate tests cover
 * the cases where it must leave it: another base style, an icon theme and right-to-left layout.
 */
#include "platform/ui/ProgramStyle.h"

#include <QCommonStyle>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTableView>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace ordivo::ui {
namespace {

// The engine behind an icon, as a stream of the icon names it first.
QString engineKey(const QIcon& icon)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << icon;
    QDataStream in(bytes);
    // Only the key is read back; what the engine writes after it stays unread.
    QString key;
    in >> key;
    return key;
}

// The key reported by the engine that ProgramStyle puts behind its icons.
const QString kLazy = QStringLiteral("StyleIconEngine");

// Takes the route of QIcon::paint onto a device of the given pixel ratio, which pixmap() alone
// does not cover.
QImage painted(const QIcon& icon, const QSize& size, qreal ratio, QIcon::Mode mode,
               QIcon::State state)
{
    // In device pixels: 16x16 at ratio 2 gives an image of 32x32, still painted as a 16x16
    // rectangle.
    QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    // A new QImage has undefined pixels; without the fill, two equal paintings could compare as
    // different.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    icon.paint(&painter, QRect(QPoint(0, 0), size), Qt::AlignCenter, mode, state);
    return image;
}

struct IconCase {
    const char* id;
    QStyle::StandardPixmap pixmap;
};

// GoogleTest finds this by the argument's type and prints the id in place of the raw bytes of the
// struct.
void PrintTo(const IconCase& c, std::ostream* os)
{
    *os << c.id;
}

// The style's icons of the main toolbar and its menu entries, and the bars' overflow arrows.
const IconCase kIcons[] = {
    {"new_folder", QStyle::SP_FileDialogNewFolder}, {"apply", QStyle::SP_DialogApplyButton},
    {"info_view", QStyle::SP_FileDialogInfoView},   {"dir_open", QStyle::SP_DirOpenIcon},
    {"reload", QStyle::SP_BrowserReload},           {"save", QStyle::SP_DialogSaveButton},
    {"reset", QStyle::SP_DialogResetButton},        {"help", QStyle::SP_DialogHelpButton},
    {"close", QStyle::SP_DialogCloseButton},
    {"bar_overflow", QStyle::SP_ToolBarHorizontalExtensionButton},
    {"bar_overflow_vertical", QStyle::SP_ToolBarVerticalExtensionButton},
};

class LazyIconTest : public ::testing::TestWithParam<IconCase> {
protected:
    std::unique_ptr<QStyle> m_fusion{QStyleFactory::create(QStringLiteral("Fusion"))};
    // Has a Fusion instance of its own, so the reference icons come from a style that ProgramStyle
    // does not hold.
    ProgramStyle m_style{QStyleFactory::create(QStringLiteral("Fusion"))};
};

// Menus ask 16, the toolbar 24; the rest cover scaling down, the largest image and beyond it.
TEST_P(LazyIconTest, PaintsAsFusionsOwnAtEverySizeModeAndState)
{
    const QIcon own = m_fusion->standardIcon(GetParam().pixmap);
    const QIcon lazy = m_style.standardIcon(GetParam().pixmap);
    // Without this check the comparison would prove nothing: an icon left to Fusion matches
    // Fusion's own in any case.
    ASSERT_EQ(engineKey(lazy), kLazy);
    // 24x16 and 10x16 are not square, so fitting by height and by width are both covered.
    const QSize sizes[] = {{16, 16}, {24, 24}, {32, 32}, {20, 20}, {48, 48}, {96, 96},
                           {128, 128}, {200, 200}, {24, 16}, {8, 8}, {12, 12}, {10, 16}};
    for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active,
                                   QIcon::Selected}) {
        for (const QIcon::State state : {QIcon::Off, QIcon::On}) {
            EXPECT_EQ(lazy.availableSizes(mode, state), own.availableSizes(mode, state));
            for (const QSize& size : sizes) {
                // Four modes, two states and twelve sizes make 96 combinations for each icon; the
                // trace names the one that failed.
                SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height()
                                                << " mode " << mode << " state " << state);
                EXPECT_EQ(lazy.actualSize(size, mode, state), own.actualSize(size, mode, state));
                EXPECT_EQ(lazy.pixmap(size, mode, state).toImage(),
                          own.pixmap(size, mode, state).toImage());
                for (const qreal ratio : {1.0, 2.0})
                    EXPECT_EQ(painted(lazy, size, ratio, mode, state),
                              painted(own, size, ratio, mode, state));
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Toolbar, LazyIconTest, ::testing::ValuesIn(kIcons),
                         [](const auto& info) { return std::string(info.param.id); });

// A style of its own icons: a red square for every one.
class RedIcons : public QCommonStyle {
public:
    QIcon standardIcon(StandardPixmap, const QStyleOption*, const QWidget*) const override
    {
        // Sized so that (8, 8), which the test samples, lies well inside the red.
        QPixmap red(16, 16);
        red.fill(Qt::red);
        return QIcon(red);
    }
};

TEST(ProgramStyleTest, AnotherStyleKeepsItsOwnIcons)
{
    // The base is not Fusion, so replacing its icons would change its look; the red must come
    // through.
    ProgramStyle style(new RedIcons);
    const QIcon icon = style.standardIcon(QStyle::SP_DialogSaveButton);
    EXPECT_NE(engineKey(icon), kLazy);
    EXPECT_EQ(icon.pixmap(16).toImage().pixelColor(8, 8), QColor(Qt::red));
}

TEST(ProgramStyleTest, AnIconThemeKeepsFusionsThemedIcons)
{
    // Builds a theme on disk with a single icon, the one Qt looks up by name for the save button;
    // the directory is deleted when the test ends.
    QTemporaryDir dir;
    const QDir root(dir.path());
    root.mkpath(QStringLiteral("prova/16x16/actions"));
    // Qt reads a theme's subfolders and their sizes from this index, so the icon's folder must be
    // listed in it.
    QFile index(root.filePath(QStringLiteral("prova/index.theme")));
    ASSERT_TRUE(index.open(QIODevice::WriteOnly));
    index.write("[Icon Theme]\nName=prova\nDirectories=16x16/actions\n\n"
                "[16x16/actions]\nSize=16\nType=Fixed\n");
    // Closing flushes the text to disk before Qt reads it.
    index.close();
    QImage green(16, 16, QImage::Format_ARGB32);
    green.fill(Qt::green);
    ASSERT_TRUE(green.save(root.filePath(QStringLiteral("prova/16x16/actions/document-save.png"))));
    // Search paths and theme name belong to the whole process, so they are kept and put back for
    // later tests. The ASSERTs that can end this test early all stand before the change.
    const QStringList paths = QIcon::themeSearchPaths();
    const QString theme = QIcon::themeName();
    QIcon::setThemeSearchPaths({dir.path()});
    QIcon::setThemeName(QStringLiteral("prova"));

    ProgramStyle style(QStyleFactory::create(QStringLiteral("Fusion")));
    const QIcon icon = style.standardIcon(QStyle::SP_DialogSaveButton);
    // Key and colour are taken while the theme is still set, since a themed icon may load its
    // picture only when asked for it.
    const QString key = engineKey(icon);
    const QColor centre = icon.pixmap(16).toImage().pixelColor(8, 8);
    QIcon::setThemeName(theme);
    QIcon::setThemeSearchPaths(paths);
    EXPECT_NE(key, kLazy);
    EXPECT_EQ(centre, QColor(Qt::green));
}

// One style object answers both requests, so the direction in the option must be looked at on each
// call and not settled once.
TEST(ProgramStyleTest, RightToLeftKeepsFusionsOwn)
{
    ProgramStyle style(QStyleFactory::create(QStringLiteral("Fusion")));
    QStyleOption option;
    option.direction = Qt::RightToLeft;
    EXPECT_NE(engineKey(style.standardIcon(QStyle::SP_DialogSaveButton, &option)), kLazy);
    option.direction = Qt::LeftToRight;
    EXPECT_EQ(engineKey(style.standardIcon(QStyle::SP_DialogSaveButton, &option)), kLazy);
}

// What a style draws of an element at (5, 7) on an image already painted, so the pixels it
// blends over and any pixel drawn outside its rectangle show.
template <typename Draw>
QImage drawnOver(const QSize& size, Draw draw)
{
    // The 20 extra pixels leave a margin around the element: 5 on the left and 15 on the right, 7
    // above and 13 below.
    QImage image(size + QSize(20, 20), QImage::Format_RGB32);
    image.fill(QColor(90, 140, 60));
    QPainter painter(&image);
    // Two background colours, so a blend that is wrong over one of them cannot hide behind the
    // other.
    painter.fillRect(QRect(0, 0, image.width() / 2, image.height()), QColor(200, 40, 120));
    // Moved only after the background is painted, so that it still starts at the image's corner.
    painter.translate(5, 7);
    draw(painter);
    return image;
}

struct ScrollCase {
    const char* id;
    Qt::Orientation orientation;
    int length;
    int value;  // of 0-1000
    // The defaults describe an enabled bar with no part pressed or under the mouse.
    QStyle::SubControls active = QStyle::SC_None;
    QStyle::State state = QStyle::State_Enabled;
};

void PrintTo(const ScrollCase& c, std::ostream* os)
{
    *os << c.id;
}

// The rows vary what changes the drawing: slider position, pressed or hovered part, disabled
// state, direction and length.
const ScrollCase kScrollBars[] = {
    {"vertical_at_top", Qt::Vertical, 500, 0},
    {"vertical_in_the_middle", Qt::Vertical, 500, 500},
    {"vertical_at_the_end", Qt::Vertical, 500, 1000},
    {"vertical_slider_pressed", Qt::Vertical, 500, 300, QStyle::SC_ScrollBarSlider,
     QStyle::State_Enabled | QStyle::State_Sunken},
    {"vertical_arrow_hovered", Qt::Vertical, 500, 300, QStyle::SC_ScrollBarAddLine,
     QStyle::State_Enabled | QStyle::State_MouseOver},
    {"vertical_disabled", Qt::Vertical, 500, 300, QStyle::SC_None, QStyle::State_None},
    {"vertical_short", Qt::Vertical, 60, 400},  // a batch under the pool's threshold
    {"vertical_long", Qt::Vertical, 1400, 700},  // several batches
    {"horizontal_in_the_middle", Qt::Horizontal, 760, 500},
    {"horizontal_arrow_pressed", Qt::Horizontal, 760, 500, QStyle::SC_ScrollBarSubLine,
     QStyle::State_Enabled | QStyle::State_Sunken},
};

QStyleOptionSlider scrollOption(const ScrollCase& c, const QStyle& style)
{
    QStyleOptionSlider option;
    option.palette = style.standardPalette();
    option.orientation = c.orientation;
    option.state = c.state;
    // Direction is held both in orientation and in the state flags, as QScrollBar itself fills
    // them; the two must agree.
    if (c.orientation == Qt::Horizontal)
        option.state |= QStyle::State_Horizontal;
    // The thickness is the style's own; only the length comes from the case.
    const int extent = style.pixelMetric(QStyle::PM_ScrollBarExtent);
    option.rect = c.orientation == Qt::Vertical ? QRect(0, 0, extent, c.length)
                                                : QRect(0, 0, c.length, extent);
    // With a page of 200 over a range of 1000, the slider takes 200 / 1200 of the groove, a sixth,
    // unless the style's minimum length is greater.
    option.minimum = 0;
    option.maximum = 1000;
    option.pageStep = 200;
    option.singleStep = 10;
    // The two differ only while a slider is dragged without tracking; here the bar is at rest.
    option.sliderPosition = option.sliderValue = c.value;
    option.subControls = QStyle::SC_All;
    option.activeSubControls = c.active;
    return option;
}

// Fusion itself, and ours over it.
struct TwoStyles {
    std::unique_ptr<QStyle> m_fusion{QStyleFactory::create(QStringLiteral("Fusion"))};
    ProgramStyle m_style{QStyleFactory::create(QStringLiteral("Fusion"))};

    // draw(style, painter) of an element of size gives the same image under both styles.
    template <typename Draw>
    void expectDrawnAsFusion(const QSize& size, Draw draw) const
    {
        // Each style gets a new image with the same background, so the comparison covers the
        // margins as well as the element.
        const auto with = [&](const QStyle& style) {
            return drawnOver(size, [&](QPainter& painter) { draw(style, painter); });
        };
        EXPECT_EQ(with(m_style), with(*m_fusion));
    }
};

class ScrollBarLookTest : public ::testing::TestWithParam<ScrollCase>, protected TwoStyles {};
class PartialRepaintTest : public ::testing::Test, protected TwoStyles {
protected:
    // rendered(style, region) paints a widget under the style in that region of it only.
    template <typename Render>
    void expectRenderedAsFusion(Render rendered, std::initializer_list<QRegion> regions)
    {
        for (const QRegion& region : regions) {
            // Rectangle count and vertical extent are enough to tell the regions of a test apart
            // when one fails.
            SCOPED_TRACE(testing::Message() << region.rectCount() << " rects, bounds "
                                            << region.boundingRect().y() << "+"
                                            << region.boundingRect().height());
            // The callable builds its widget anew on each call, so nothing drawn or cached in the
            // widget passes from one style to the other.
            EXPECT_EQ(rendered(m_style, region), rendered(*m_fusion, region));
        }
    }
};

TEST_P(ScrollBarLookTest, DrawsAsFusionsOwn)
{
    // One option, measured with Fusion, serves both styles, so a difference in the images can only
    // come from the drawing.
    const QStyleOptionSlider option = scrollOption(GetParam(), *m_fusion);
    expectDrawnAsFusion(option.rect.size(), [&](const QStyle& style, QPainter& painter) {
        style.drawComplexControl(QStyle::CC_ScrollBar, &option, &painter);
    });
}

INSTANTIATE_TEST_SUITE_P(States, ScrollBarLookTest, ::testing::ValuesIn(kScrollBars),
                         [](const auto& info) { return std::string(info.param.id); });

// A window repainted in part: the clip the element adds must keep the window's own.
TEST_F(PartialRepaintTest, AScrollBarDrawsAsFusionsOwn)
{
    const auto rendered = [](QStyle& style, const QRegion& region) {
        QScrollBar bar(Qt::Vertical);
        bar.setStyle(&style);
        bar.setRange(0, 1000);
        bar.setPageStep(200);
        bar.setValue(450);
        bar.resize(14, 500);
        QImage image(bar.size(), QImage::Format_RGB32);
        // The bar is rendered without flags, so no window background is drawn first. Pixels
        // outside the region keep this colour, and drawing that escapes the clip shows up.
        image.fill(QColor(90, 140, 60));
        bar.render(&image, QPoint(), region, QWidget::RenderFlags());
        return image;
    };
    const QRegion whole(0, 0, 14, 500);
    // A region of two rectangles with rows 150 to 219 left out between them; a clip reduced to its
    // bounding box would paint that gap.
    const QRegion twoBands = QRegion(0, 0, 14, 150) + QRegion(0, 220, 14, 200);
    // Leaves 3 pixels free on each side and starts below the top arrow, so the clip cuts through
    // the groove and the slider's edges.
    const QRegion inside(3, 100, 8, 300);
    expectRenderedAsFusion(rendered, {whole, twoBands, inside});
}

// A table's cells, row panels and grid, in a window painted whole and in part: the clip the
// row panels leave must keep the window's own for the grid drawn after them.
TEST_F(PartialRepaintTest, ATableDrawsAsFusionsOwn)
{
    QStandardItemModel model(12, 4);
    for (int row = 0; row < 12; ++row)
        for (int col = 0; col < 4; ++col)
            model.setItem(row, col, new QStandardItem(QStringLiteral("%1-%2").arg(row).arg(col)));
    // The model is shared by all renders, but the view is new each time.
    const auto rendered = [&](QStyle& style, const QRegion& region) {
        QTableView view;
        view.setStyle(&style);
        // A widget's style does not pass to its children, so the viewport needs it too. The
        // headers keep the application's style in both renders.
        view.viewport()->setStyle(&style);
        view.setModel(&model);
        view.setAlternatingRowColors(true);
        view.setSelectionBehavior(QAbstractItemView::SelectRows);
        // Must follow setModel, which gives the view a new selection model. The selected row adds
        // a highlighted panel among the alternating ones.
        view.selectRow(3);
        view.resize(360, 300);
        QImage image(view.size(), QImage::Format_RGB32);
        image.fill(QColor(90, 140, 60));
        // The cells are painted on the viewport, a child of the view, so without DrawChildren they
        // would be missing from the image.
        view.render(&image, QPoint(), region, QWidget::DrawChildren);
        return image;
    };
    const QRegion whole(0, 0, 360, 300);
    // Rows 20 to 79 and 150 to 239; the gap between them must keep the fill colour.
    const QRegion twoBands = QRegion(0, 20, 360, 60) + QRegion(0, 150, 360, 90);
    const QRegion inside(40, 60, 200, 150);
    expectRenderedAsFusion(rendered, {whole, twoBands, inside});
}

struct ToolBarCase {
    const char* id;
    Qt::ToolBarArea area;
    // Where the toolbar's line stands among the lines of its area, not where the toolbar stands
    // within its line.
    QStyleOptionToolBar::ToolBarPosition line;
};

void PrintTo(const ToolBarCase& c, std::ostream* os)
{
    *os << c.id;
}

// Each area draws its own pair of lines, by where the toolbar's line of toolbars is.
const ToolBarCase kToolBars[] = {
    {"top_alone", Qt::TopToolBarArea, QStyleOptionToolBar::OnlyOne},
    {"top_first_of_two", Qt::TopToolBarArea, QStyleOptionToolBar::Beginning},
    {"top_last_of_two", Qt::TopToolBarArea, QStyleOptionToolBar::End},
    {"bottom_alone", Qt::BottomToolBarArea, QStyleOptionToolBar::OnlyOne},
    {"bottom_first_of_two", Qt::BottomToolBarArea, QStyleOptionToolBar::Beginning},
    {"left_alone", Qt::LeftToolBarArea, QStyleOptionToolBar::OnlyOne},
    {"left_last_of_two", Qt::LeftToolBarArea, QStyleOptionToolBar::End},
    {"right_alone", Qt::RightToolBarArea, QStyleOptionToolBar::OnlyOne},
    {"right_first_of_two", Qt::RightToolBarArea, QStyleOptionToolBar::Beginning},
};

class ToolBarLookTest : public ::testing::TestWithParam<ToolBarCase>, protected TwoStyles {};

TEST_P(ToolBarLookTest, DrawsAsFusionsOwn)
{
    const ToolBarCase& c = GetParam();
    // Top and bottom toolbars lie flat, left and right ones stand upright; state and rectangle
    // below both follow from this.
    const bool horizontal = c.area == Qt::TopToolBarArea || c.area == Qt::BottomToolBarArea;
    QStyleOptionToolBar option;
    option.palette = m_fusion->standardPalette();
    option.state = QStyle::State_Enabled | (horizontal ? QStyle::State_Horizontal
                                                       : QStyle::State_None);
    option.rect = horizontal ? QRect(0, 0, 800, 56) : QRect(0, 0, 40, 600);
    option.toolBarArea = c.area;
    option.positionOfLine = c.line;
    // The same in all cases: the toolbar has its line to itself, so only the area and the position
    // of the line vary.
    option.positionWithinLine = QStyleOptionToolBar::OnlyOne;
    expectDrawnAsFusion(option.rect.size(), [&](const QStyle& style, QPainter& painter) {
        style.drawControl(QStyle::CE_ToolBar, &option, &painter);
    });
}

INSTANTIATE_TEST_SUITE_P(Areas, ToolBarLookTest, ::testing::ValuesIn(kToolBars),
                         [](const auto& info) { return std::string(info.param.id); });

}  // namespace
}  // namespace ordivo::ui

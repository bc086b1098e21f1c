#include "platform/ui/ProgramStyle.h"

#include <QCommonStyle>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>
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
    QString key;
    in >> key;
    return key;
}

const QString kLazy = QStringLiteral("StyleIconEngine");

QImage painted(const QIcon& icon, const QSize& size, qreal ratio, QIcon::Mode mode,
               QIcon::State state)
{
    QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    icon.paint(&painter, QRect(QPoint(0, 0), size), Qt::AlignCenter, mode, state);
    return image;
}

struct IconCase {
    const char* id;
    QStyle::StandardPixmap pixmap;
};

void PrintTo(const IconCase& c, std::ostream* os)
{
    *os << c.id;
}

// The style's icons of the main toolbar and its menu entries.
const IconCase kIcons[] = {
    {"new_folder", QStyle::SP_FileDialogNewFolder}, {"apply", QStyle::SP_DialogApplyButton},
    {"info_view", QStyle::SP_FileDialogInfoView},   {"dir_open", QStyle::SP_DirOpenIcon},
    {"reload", QStyle::SP_BrowserReload},           {"save", QStyle::SP_DialogSaveButton},
    {"reset", QStyle::SP_DialogResetButton},        {"help", QStyle::SP_DialogHelpButton},
    {"close", QStyle::SP_DialogCloseButton},
};

class LazyIconTest : public ::testing::TestWithParam<IconCase> {
protected:
    std::unique_ptr<QStyle> m_fusion{QStyleFactory::create(QStringLiteral("Fusion"))};
    ProgramStyle m_style{QStyleFactory::create(QStringLiteral("Fusion"))};
};

// Menus ask 16, the toolbar 24; the rest cover scaling down, the largest image and beyond it.
TEST_P(LazyIconTest, PaintsAsFusionsOwnAtEverySizeModeAndState)
{
    const QIcon own = m_fusion->standardIcon(GetParam().pixmap);
    const QIcon lazy = m_style.standardIcon(GetParam().pixmap);
    ASSERT_EQ(engineKey(lazy), kLazy);
    const QSize sizes[] = {{16, 16}, {24, 24}, {32, 32}, {20, 20}, {48, 48},
                           {96, 96}, {128, 128}, {200, 200}, {24, 16}};
    for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active,
                                   QIcon::Selected}) {
        for (const QIcon::State state : {QIcon::Off, QIcon::On}) {
            EXPECT_EQ(lazy.availableSizes(mode, state), own.availableSizes(mode, state));
            for (const QSize& size : sizes) {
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
        QPixmap red(16, 16);
        red.fill(Qt::red);
        return QIcon(red);
    }
};

TEST(ProgramStyleTest, AnotherStyleKeepsItsOwnIcons)
{
    ProgramStyle style(new RedIcons);
    const QIcon icon = style.standardIcon(QStyle::SP_DialogSaveButton);
    EXPECT_NE(engineKey(icon), kLazy);
    EXPECT_EQ(icon.pixmap(16).toImage().pixelColor(8, 8), QColor(Qt::red));
}

TEST(ProgramStyleTest, AnIconThemeKeepsFusionsThemedIcons)
{
    QTemporaryDir dir;
    const QDir root(dir.path());
    root.mkpath(QStringLiteral("prova/16x16/actions"));
    QFile index(root.filePath(QStringLiteral("prova/index.theme")));
    ASSERT_TRUE(index.open(QIODevice::WriteOnly));
    index.write("[Icon Theme]\nName=prova\nDirectories=16x16/actions\n\n"
                "[16x16/actions]\nSize=16\nType=Fixed\n");
    index.close();
    QImage green(16, 16, QImage::Format_ARGB32);
    green.fill(Qt::green);
    ASSERT_TRUE(green.save(root.filePath(QStringLiteral("prova/16x16/actions/document-save.png"))));
    const QStringList paths = QIcon::themeSearchPaths();
    const QString theme = QIcon::themeName();
    QIcon::setThemeSearchPaths({dir.path()});
    QIcon::setThemeName(QStringLiteral("prova"));

    ProgramStyle style(QStyleFactory::create(QStringLiteral("Fusion")));
    const QIcon icon = style.standardIcon(QStyle::SP_DialogSaveButton);
    const QString key = engineKey(icon);
    const QColor centre = icon.pixmap(16).toImage().pixelColor(8, 8);
    QIcon::setThemeName(theme);
    QIcon::setThemeSearchPaths(paths);
    EXPECT_NE(key, kLazy);
    EXPECT_EQ(centre, QColor(Qt::green));
}

TEST(ProgramStyleTest, RightToLeftKeepsFusionsOwn)
{
    ProgramStyle style(QStyleFactory::create(QStringLiteral("Fusion")));
    QStyleOption option;
    option.direction = Qt::RightToLeft;
    EXPECT_NE(engineKey(style.standardIcon(QStyle::SP_DialogSaveButton, &option)), kLazy);
    option.direction = Qt::LeftToRight;
    EXPECT_EQ(engineKey(style.standardIcon(QStyle::SP_DialogSaveButton, &option)), kLazy);
}

}  // namespace
}  // namespace ordivo::ui

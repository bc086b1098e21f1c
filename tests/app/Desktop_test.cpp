// The program as `make run` starts it, on a real X server with a window manager: a message box
// opened over the main window reaches the screen with its text. The offscreen platform draws
// into the window's own image only, and without a window manager nothing is framed, so only
// this shows what the user sees.
#include "support/TempFolder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QMargins>
#include <QPixmap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>
#include <QThread>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>

namespace ordivo::test {
namespace {

constexpr int kWaitMs = 90000;  // the program's first start on a loaded machine

bool waitFor(const std::function<bool()>& condition, int ms = kWaitMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > ms) return false;
        QThread::msleep(100);
    }
    return true;
}

QString tool(const char* name)
{
    return QStandardPaths::findExecutable(QString::fromLatin1(name));
}

// A process ended with the fixture, whatever the test's outcome.
struct Started {
    std::unique_ptr<QProcess> process = std::make_unique<QProcess>();
    ~Started()
    {
        if (process->state() == QProcess::NotRunning) return;
        process->terminate();
        if (!process->waitForFinished(5000)) process->kill();
        process->waitForFinished(5000);
    }
};

class DesktopTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* needed : {"Xvfb", "openbox", "xdotool", "xwininfo", "xprop"})
            ASSERT_FALSE(tool(needed).isEmpty()) << needed << " (scripts/install-deps)";
        ASSERT_NO_FATAL_FAILURE(startServer());
        ASSERT_NO_FATAL_FAILURE(startWindowManager());
    }

    // A display of its own, 1,280 x 1,000 as the smallest laptop screen the program meets.
    void startServer()
    {
        m_server.process->start(tool("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"),
                                               QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                                               QStringLiteral("-screen"), QStringLiteral("0"),
                                               QStringLiteral("1280x1000x24")});
        ASSERT_TRUE(m_server.process->waitForStarted());
        QByteArray number;
        ASSERT_TRUE(waitFor([&] {
            m_server.process->waitForReadyRead(100);
            number += m_server.process->readAllStandardOutput();
            return number.contains('\n');
        }, 30000)) << "Xvfb gave no display";
        m_display = QStringLiteral(":") + QString::fromLatin1(number.trimmed());
        m_env = QProcessEnvironment::systemEnvironment();
        m_env.insert(QStringLiteral("DISPLAY"), m_display);
        m_env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        m_env.insert(QStringLiteral("HOME"), m_home.path());
        m_env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.file(QStringLiteral(".config")));
        m_env.insert(QStringLiteral("XDG_DATA_HOME"), m_home.file(QStringLiteral(".local")));
        m_env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_home.path());
        m_env.insert(QStringLiteral("ORDIVO_HOME"), m_home.file(QStringLiteral("istanza")));
    }

    void startWindowManager()
    {
        m_windowManager.process->setProcessEnvironment(m_env);
        m_windowManager.process->start(tool("openbox"), {});
        ASSERT_TRUE(m_windowManager.process->waitForStarted());
        // A window manager names its check window on the root once it manages the screen.
        ASSERT_TRUE(waitFor([&] {
            return run(tool("xprop"), {QStringLiteral("-root"),
                                       QStringLiteral("_NET_SUPPORTING_WM_CHECK")})
                .contains(QLatin1String("window id"));
        }, 30000)) << "openbox did not take the screen";
    }

    QString run(const QString& program, const QStringList& args)
    {
        QProcess p;
        p.setProcessEnvironment(m_env);
        p.start(program, args);
        if (!p.waitForFinished(30000)) return {};
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    QStringList windows(const QString& name)
    {
        return run(tool("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                     QStringLiteral("--name"), name})
            .split(u'\n', Qt::SkipEmptyParts);
    }

    // The window's place on the screen and whether the window manager framed it.
    QRect placeOf(const QString& window, bool* framed)
    {
        const QString info = run(tool("xwininfo"), {QStringLiteral("-id"), window,
                                                    QStringLiteral("-children")});
        auto id = [&](const char* label) {
            const QRegularExpression re(QLatin1String(label) + QStringLiteral(" window id: (\\w+)"));
            return re.match(info).captured(1);
        };
        *framed = !id("Parent").isEmpty() && id("Parent") != id("Root");
        const QString geometry = run(tool("xwininfo"), {QStringLiteral("-id"), window});
        auto number = [&](const char* label) {
            const QRegularExpression re(QLatin1String(label) + QStringLiteral(":\\s+(-?\\d+)"));
            return re.match(geometry).captured(1).toInt();
        };
        return {number("Absolute upper-left X"), number("Absolute upper-left Y"),
                number("Width"), number("Height")};
    }

    // The screen's pixels in the area, read by this binary started again as an X client.
    QImage grab(const QRect& area)
    {
        const QString file = m_home.file(QStringLiteral("schermo.png"));
        QFile::remove(file);
        QProcess reader;
        reader.setProcessEnvironment(m_env);
        reader.start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--grab"), m_display, QString::number(area.x()),
                      QString::number(area.y()), QString::number(area.width()),
                      QString::number(area.height()), file});
        if (!reader.waitForFinished(30000) || reader.exitCode() != 0) return {};
        return QImage(file);
    }

    // `make run` on the sample, up to its main window.
    void startProgram(QString* main)
    {
        m_program.process->setProcessEnvironment(m_env);
        m_program.process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_program.process->start(QStringLiteral(ORDIVO_RUN_SAMPLE),
                                 {QStringLiteral(ORDIVO_BUILD_DIR)});
        ASSERT_TRUE(m_program.process->waitForStarted());
        ASSERT_TRUE(waitFor([&] {
            *main = managedWindow(QStringLiteral("^Ordivo Win Agenti"));
            return !main->isEmpty() || m_program.process->state() == QProcess::NotRunning;
        }) && !main->isEmpty()) << "the main window did not open";
    }

    // Of the windows of that name, the one the window manager holds now (the program may have
    // made its window anew since it first showed).
    QString managedWindow(const QString& name)
    {
        const QStringList managed = stacking();
        for (const QString& found : windows(name))
            if (managed.contains(found)) return found;
        return {};
    }

    // Typed keys, one after another, into the active main window; the window named by
    // opens comes back once shown.
    QString typeUntil(const QString& main, const QStringList& keys, const QString& opens)
    {
        QString shown;
        for (int attempt = 0; attempt < 3 && shown.isEmpty(); ++attempt) {
            run(tool("xdotool"),
                {QStringLiteral("windowactivate"), QStringLiteral("--sync"), main});
            for (const QString& key : keys) {
                run(tool("xdotool"), {QStringLiteral("key"), key});
                QThread::msleep(300);
            }
            waitFor([&] {
                shown = windows(opens).value(0);
                return !shown.isEmpty();
            }, 20000);
        }
        return shown;
    }

    // What the window manager added round the window: left, right, top, bottom.
    QMargins frameOf(const QString& window)
    {
        const QString extents = run(tool("xprop"), {QStringLiteral("-id"), window,
                                                    QStringLiteral("_NET_FRAME_EXTENTS")});
        const QRegularExpression re(QStringLiteral("= (\\d+), (\\d+), (\\d+), (\\d+)"));
        const QRegularExpressionMatch m = re.match(extents);
        return {m.captured(1).toInt(), m.captured(3).toInt(), m.captured(2).toInt(),
                m.captured(4).toInt()};
    }

    // The windows as the window manager stacks them, bottom first, as xdotool numbers them.
    QStringList stacking()
    {
        const QString list = run(tool("xprop"), {QStringLiteral("-root"),
                                                 QStringLiteral("_NET_CLIENT_LIST_STACKING")});
        QStringList ids;
        for (const QRegularExpressionMatch& m :
             QRegularExpression(QStringLiteral("0x[0-9a-f]+")).globalMatch(list))
            ids << QString::number(m.captured(0).toULongLong(nullptr, 16));
        return ids;
    }

    TempFolder m_home;
    Started m_server, m_windowManager, m_program;
    QString m_display;
    QProcessEnvironment m_env;
};

// How many pixels of the area show its most common colour, and how many colours it holds: a
// box drawn black is one colour, a box with its text, icon and button many.
struct Colours {
    int distinct = 0;
    double commonest = 1.0;
};

Colours coloursOf(const QImage& image)
{
    QHash<QRgb, int> count;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) ++count[image.pixel(x, y)];
    int most = 0;
    for (int n : count) most = std::max(most, n);
    return {int(count.size()), double(most) / std::max(1, image.width() * image.height())};
}

TEST_F(DesktopTest, MessageBoxOverTheMainWindowReachesTheScreen)
{
    QString main;
    ASSERT_NO_FATAL_FAILURE(startProgram(&main));

    // F1 opens the guide; without one installed a box says so, over the main window.
    QString box;
    for (int attempt = 0; attempt < 3 && box.isEmpty(); ++attempt) {
        run(tool("xdotool"), {QStringLiteral("windowactivate"), QStringLiteral("--sync"), main});
        run(tool("xdotool"), {QStringLiteral("key"), QStringLiteral("F1")});
        waitFor([&] {
            box = windows(QStringLiteral("^Ordivo$")).value(0);
            return !box.isEmpty();
        }, 20000);
    }
    ASSERT_FALSE(box.isEmpty()) << "F1 showed no box";

    bool framed = false;
    const QRect place = placeOf(box, &framed);
    ASSERT_TRUE(framed) << "the window manager did not frame the box";
    ASSERT_FALSE(place.isEmpty());
    // Painting may lag on a loaded machine; a box drawn black stays black.
    Colours seen;
    waitFor([&] {
        seen = coloursOf(grab(place));
        return seen.distinct >= 8 && seen.commonest < 0.97;
    }, 15000);
    EXPECT_GE(seen.distinct, 8) << "the box's area holds " << seen.distinct << " colours";
    EXPECT_LT(seen.commonest, 0.97) << "the box's area is one colour";
    run(tool("xdotool"), {QStringLiteral("key"), QStringLiteral("Return")});
}

// The client card is taller than the screen leaves once framed: it is cut to the screen with
// its title bar, close button included, inside the screen.
TEST_F(DesktopTest, ClientCardOpensWithItsTitleBarOnScreen)
{
    QString main;
    ASSERT_NO_FATAL_FAILURE(startProgram(&main));
    const QString card = typeUntil(main, {QStringLiteral("F2")}, QStringLiteral("^Clienti"));
    ASSERT_FALSE(card.isEmpty()) << "F2 opened no client card";
    bool framed = false;
    QRect frame;
    ASSERT_TRUE(waitFor([&] {
        const QRect contents = placeOf(card, &framed);
        frame = contents.marginsAdded(frameOf(card));
        return framed && frame != contents;
    }, 15000)) << "the window manager did not frame the card";
    const QRect screen(0, 0, 1280, 1000);
    EXPECT_TRUE(screen.contains(frame)) << "frame at " << frame.x() << "," << frame.y() << " "
                                        << frame.width() << "x" << frame.height();
}

// The index rebuild opens from the menus by their access keys and stays in front of the main
// window, which owns it, when the main window is clicked.
TEST_F(DesktopTest, IndexRebuildStaysInFrontOfTheMainWindow)
{
    QString main;
    ASSERT_NO_FATAL_FAILURE(startProgram(&main));
    const QString rebuild =
        typeUntil(main, {QStringLiteral("alt+s"), QStringLiteral("m"), QStringLiteral("o")},
                  QStringLiteral("^Ricostruzione indici$"));
    ASSERT_FALSE(rebuild.isEmpty()) << "Alt+S, M, O opened no index rebuild";
    main = managedWindow(QStringLiteral("^Ordivo Win Agenti"));
    const QString owner = run(tool("xprop"), {QStringLiteral("-id"), rebuild,
                                              QStringLiteral("WM_TRANSIENT_FOR")});
    EXPECT_TRUE(owner.contains(QStringLiteral("0x") + QString::number(main.toULongLong(), 16)))
        << owner.toStdString();
    run(tool("xdotool"), {QStringLiteral("mousemove"), QStringLiteral("--window"), main,
                          QStringLiteral("300"), QStringLiteral("300"), QStringLiteral("click"),
                          QStringLiteral("1")});
    QThread::msleep(1000);
    const QStringList order = stacking();
    ASSERT_TRUE(order.contains(main) && order.contains(rebuild)) << order.join(u' ').toStdString();
    EXPECT_GT(order.indexOf(rebuild), order.indexOf(main)) << "the main window came in front";
}

}  // namespace
}  // namespace ordivo::test

// The screen reader: grabs the whole screen of the display named, as the X server shows it, and
// keeps the area asked for.
static int grabScreen(int argc, char** argv)
{
    if (argc != 8) return 2;
    QByteArray display = argv[2];
    char platform[] = "-platform", xcb[] = "xcb", displayArg[] = "-display";
    int qtArgc = 5;
    char* qtArgv[] = {argv[0], platform, xcb, displayArg, display.data(), nullptr};
    QGuiApplication app(qtArgc, qtArgv);
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return 3;
    const QPixmap shot = screen->grabWindow(0, std::atoi(argv[3]), std::atoi(argv[4]),
                                            std::atoi(argv[5]), std::atoi(argv[6]));
    return shot.save(QString::fromLocal8Bit(argv[7]), "PNG") ? 0 : 4;
}

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--grab") == 0) return grabScreen(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    QCoreApplication app(argc, argv);
    return RUN_ALL_TESTS();
}

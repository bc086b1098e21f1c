// Pins what tests must not take from the machine.
#include "support/TestEnvironment.h"

#include <QByteArray>
#include <QDir>
#include <QTemporaryDir>
#include <QtGlobal>

#include <ctime>
#include <memory>

namespace ordivo::test {

namespace {

// A home of the test binary's own, removed when it ends: nothing a test or Qt writes for the
// user (settings, the last folder of a file chooser, caches) reaches the real home.
void pinHome() {
    static std::unique_ptr<QTemporaryDir> home;
    home = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/ordivo-home-XXXXXX"));
    if (!home->isValid())
        qFatal("no temporary home for the tests");
    const QDir dir(home->path());
    const std::pair<const char*, const char*> variables[] = {
        {"HOME", "."}, {"XDG_CONFIG_HOME", ".config"}, {"XDG_DATA_HOME", ".local/share"},
        {"XDG_CACHE_HOME", ".cache"}};
    for (const auto& [variable, folder] : variables) {
        const QString path = QDir::cleanPath(dir.filePath(QString::fromLatin1(folder)));
        dir.mkpath(path);
        qputenv(variable, path.toUtf8());
    }
    qunsetenv("ORDIVO_HOME");
}

}  // namespace

void pinTestEnvironment(bool gui) {
    qputenv("TZ", "Europe/Rome");
    tzset();
    qputenv("LC_ALL", "C.UTF-8");
    pinHome();
    if (!gui)
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Twips become pixels at the screen's logical resolution: keep it at 96 dpi.
    qunsetenv("QT_FONT_DPI");
    qunsetenv("QT_SCALE_FACTOR");
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
}

}  // namespace ordivo::test

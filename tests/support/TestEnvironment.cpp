// Pins what tests must not take from the machine.
#include "support/TestEnvironment.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtGlobal>

#include <ctime>
#include <memory>

namespace ordivo::test {

namespace {

// A home of the test binary's own, removed when it ends: nothing a test or Qt writes for the
// user (settings, the last folder of a file chooser, caches) reaches the real home.
// A child the binary starts of itself (a crash loop's writer, killed at random) keeps its
// parent's home: one of its own would outlive it.
void pinHome() {
    static std::unique_ptr<QTemporaryDir> home;
    QString path = qEnvironmentVariable("ORDIVO_TEST_HOME");
    if (path.isEmpty() || !QFileInfo(path).isDir()) {
        home = std::make_unique<QTemporaryDir>(QDir::tempPath()
                                               + QStringLiteral("/ordivo-home-XXXXXX"));
        if (!home->isValid())
            qFatal("no temporary home for the tests");
        path = home->path();
        qputenv("ORDIVO_TEST_HOME", QFile::encodeName(path));
    }
    const QDir dir(path);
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

// The offscreen screen as the smallest the program is laid out for, 1,024 x 768, so every
// window test also shows that its window opens inside it.
void pinSmallestScreen() {
    if (qgetenv("QT_QPA_PLATFORM") != "offscreen")
        return;
    const QString config = QDir(qEnvironmentVariable("HOME")).filePath("offscreen.json");
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("no screen configuration for the tests");
    file.write(R"({"screens": [{"name": "Schermo", "x": 0, "y": 0, "width": 1024, "height": 768,
        "logicalDpiX": 96, "logicalDpiY": 96, "dpr": 1}]})");
    file.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config));
}

// The fonts a test draws with: the metric-compatible Liberation fonts scripts/install-deps
// installs, and no other, so a layout naming Arial, Times New Roman or Courier New lays out
// the same whatever fonts the machine holds (Ghostscript's URW fonts answer to those names
// with other metrics). Every other family, "Sans" included, falls back to Liberation Sans.
void pinFonts() {
    const QString fonts = QStringLiteral("/usr/share/fonts/truetype/liberation2");
    if (!QFileInfo::exists(fonts + "/LiberationSans-Regular.ttf"))
        qFatal("the tests draw with fonts-liberation2: run scripts/install-deps");
    const QString config = QDir(qEnvironmentVariable("HOME")).filePath("fonts.conf");
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("no font configuration for the tests");
    file.write(QStringLiteral(R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>%1</dir>
  <cachedir prefix="xdg">fontconfig</cachedir>
  <alias binding="same"><family>Arial</family><prefer><family>Liberation Sans</family></prefer></alias>
  <alias binding="same"><family>Times New Roman</family><prefer><family>Liberation Serif</family></prefer></alias>
  <alias binding="same"><family>Courier New</family><prefer><family>Liberation Mono</family></prefer></alias>
  <alias binding="same"><family>Sans</family><prefer><family>Liberation Sans</family></prefer></alias>
  <alias binding="same"><family>sans-serif</family><prefer><family>Liberation Sans</family></prefer></alias>
  <alias binding="same"><family>serif</family><prefer><family>Liberation Serif</family></prefer></alias>
  <alias binding="same"><family>monospace</family><prefer><family>Liberation Mono</family></prefer></alias>
  <match target="pattern">
    <edit name="family" mode="append_last"><string>Liberation Sans</string></edit>
  </match>
  <match target="font">
    <edit name="antialias" mode="assign"><bool>true</bool></edit>
    <edit name="hintstyle" mode="assign"><const>hintslight</const></edit>
  </match>
</fontconfig>
)").arg(fonts).toUtf8());
    file.close();
    qputenv("FONTCONFIG_FILE", QFile::encodeName(config));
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
    pinSmallestScreen();
    pinFonts();
    // Twips become pixels at the screen's logical resolution: keep it at 96 dpi.
    qunsetenv("QT_FONT_DPI");
    qunsetenv("QT_SCALE_FACTOR");
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
}

}  // namespace ordivo::test

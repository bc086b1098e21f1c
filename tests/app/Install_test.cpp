// `cmake --install` lays the program out under a prefix as a packager expects, and the installed
// program starts from there offscreen up to its main window, writing nothing into the prefix.
#include "support/TempFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QThread>

#include <gtest/gtest.h>

namespace ordivo::test {
namespace {

// Each test starts from a fresh install, made by the fixture in a temporary folder that also holds
// the home folder beside the prefix. One test reads the laid-out tree: files, permissions and
// desktop entry. The other runs the installed program with its environment pointed at that home,
// polls the per-user settings until the main window has loaded, then compares the prefix's file
// list with the one taken before the start.
QStringList filesBelow(const QString& folder)
{
    QStringList files;
    // Hidden files count too, so a dot file left in the prefix would show in the comparison.
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    // The iterator promises no order; sorted, two lists of the same tree compare equal.
    files.sort();
    return files;
}

// The main window's load ends by writing the program folder into the per-user store.
bool mainWindowLoaded(const QString& userStore, QString& programFolder)
{
    // Polled while the program is still starting: no store yet means not loaded, not a failure.
    if (!QFile::exists(userStore))
        return false;
    // Built anew at each poll, so it reads what the other process has written since the last one.
    programFolder = QSettings(userStore, QSettings::IniFormat)
                        .value(QStringLiteral("PARAMETRI/Path_Applicazione"))
                        .toString();
    return !programFolder.isEmpty();
}

class InstallTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QProcess install;
        install.start(QStringLiteral(ORDIVO_CMAKE),
                      {QStringLiteral("--install"), QStringLiteral(ORDIVO_BUILD_DIR),
                       QStringLiteral("--prefix"), prefix()});
        // False on a timeout and also when cmake could not start; a fatal failure here keeps the
        // test's body from running.
        ASSERT_TRUE(install.waitForFinished(120000));
        ASSERT_EQ(install.exitCode(), 0) << install.readAllStandardError().toStdString();
    }
    QString prefix() const { return m_dir.file(QStringLiteral("prefix")); }
    QString home() const { return m_dir.file(QStringLiteral("home")); }

    TempFolder m_dir;
};

TEST_F(InstallTest, LaysOutProgramShippedFilesDesktopEntryAndIcon)
{
    const QStringList files = filesBelow(prefix());
    for (const char* expected :
         {"bin/ordivo", "bin/ordivo_leggixls", "share/ordivo/esempio.db",
          "share/ordivo/stampe.db",
          "share/ordivo/licenza.rtf", "share/ordivo/Planning.rpt", "share/ordivo/StaMainAtt.rpt",
          "share/ordivo/FileVuotoPPC.db",
          "share/ordivo/OWebStat_Vuoto.db", "share/ordivo/Starub.rpt",
          "share/applications/ordivo.desktop", "share/icons/hicolor/scalable/apps/ordivo.svg"})
        EXPECT_TRUE(files.contains(QString::fromLatin1(expected))) << expected;
    EXPECT_TRUE(QFileInfo(prefix() + "/bin/ordivo").isExecutable());
    EXPECT_TRUE(QFileInfo(prefix() + "/bin/ordivo_leggixls").isExecutable());
    // The device's return template is copied, never written.
    const QString modello = prefix() + "/share/ordivo/FileVuotoPPC.db";
    EXPECT_EQ(QFile::permissions(modello) & QFileDevice::WriteOwner, 0);

    // A desktop entry has INI syntax, so its group name becomes the first part of each key.
    const QSettings entry(prefix() + "/share/applications/ordivo.desktop", QSettings::IniFormat);
    EXPECT_EQ(entry.value("Desktop Entry/Type").toString(), "Application");
    EXPECT_EQ(entry.value("Desktop Entry/Exec").toString(), "ordivo");
    EXPECT_EQ(entry.value("Desktop Entry/Icon").toString(), "ordivo");
}

TEST_F(InstallTest, InstalledProgramStartsOnTheSampleToItsMainWindow)
{
    const QStringList installed = filesBelow(prefix());
    const QString instance = home() + "/istanza";
    const QString data = home() + "/dati";
    // This also creates the home folder, which must exist before it becomes the program's working
    // directory.
    ASSERT_TRUE(QDir().mkpath(data));
    ASSERT_TRUE(QFile::copy(prefix() + "/share/ordivo/esempio.db", data + "/ordivo.db"));
    // The copy takes over the installed file's permissions, so owner write access is set
    // explicitly.
    QFile(data + "/ordivo.db").setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home());
    // The settings file polled below lies under this folder.
    env.insert("XDG_CONFIG_HOME", home() + "/.config");
    env.insert("XDG_DATA_HOME", home() + "/.local/share");
    env.insert("XDG_CACHE_HOME", home() + "/.cache");
    env.insert("ORDIVO_HOME", instance);
    env.insert("QT_QPA_PLATFORM", "offscreen");
    QProcess program;
    program.setProcessEnvironment(env);
    program.setWorkingDirectory(home());
    program.start(prefix() + "/bin/ordivo", {"PATHDB=" + data + "/;"});
    ASSERT_TRUE(program.waitForStarted());

    QString programFolder;
    QElapsedTimer waited;
    waited.start();
    // Ends on the load, on the program's exit or after 60 seconds; in the last two cases
    // programFolder is still empty and the comparison below fails.
    while (!mainWindowLoaded(home() + "/.config/Ordivo/OrdivoWin.ini", programFolder)
           && program.state() == QProcess::Running && waited.elapsed() < 60000)
        QThread::msleep(100);
    // Still running a moment later: the main window is up, not ended by an error.
    program.waitForFinished(1500);
    // Read before the kill, after which the state would be NotRunning whatever happened.
    const bool running = program.state() == QProcess::Running;
    program.kill();
    program.waitForFinished();

    EXPECT_EQ(programFolder, instance + "/");
    EXPECT_TRUE(running) << program.readAllStandardError().toStdString();
    EXPECT_TRUE(QFile::exists(instance + "/ordivo.ini"));
    EXPECT_TRUE(QDir(instance + "/Stampe_Personalizzate").exists());
    EXPECT_EQ(filesBelow(prefix()), installed);  // the user's files never go where it is installed
}

}  // namespace
}  // namespace ordivo::test

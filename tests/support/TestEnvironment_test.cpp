// A test binary has a home of its own: what Qt or a test writes for the user stays out of the
// real one.
#include "support/TestEnvironment.h"

#include "platform/settings/ProgramFolders.h"

#include <QDir>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <cstdio>

#include <pwd.h>
#include <unistd.h>

namespace ordivo::test {
namespace {

TEST(TestHome, HomeAndXdgFoldersLieInATemporaryFolder) {
    const QString temp = QDir::tempPath() + u'/';
    const QString home = qEnvironmentVariable("HOME");
    EXPECT_TRUE(home.startsWith(temp)) << home.toStdString();
    if (const passwd* user = getpwuid(getuid())) {
        EXPECT_NE(QDir::cleanPath(home), QDir::cleanPath(QString::fromLocal8Bit(user->pw_dir)));
    }
    for (const char* variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"}) {
        const QString value = qEnvironmentVariable(variable);
        EXPECT_TRUE(value.startsWith(home + u'/')) << variable << " = " << value.toStdString();
        EXPECT_TRUE(QDir(value).exists()) << variable;
    }
    EXPECT_TRUE(settings::userDataFolder().startsWith(home + u'/'));
    EXPECT_TRUE(settings::instanceFolder().startsWith(home + u'/'));
}

// Qt's file choosers keep their last folder in QtProject.conf of the user's settings.
TEST(TestHome, QtsOwnSettingsLandInTheTestHome) {
    QSettings qt(QSettings::UserScope, QStringLiteral("QtProject"));
    qt.setValue(QStringLiteral("prova"), 1);
    qt.sync();
    EXPECT_EQ(qt.fileName(), qEnvironmentVariable("XDG_CONFIG_HOME") + "/QtProject.conf");
    EXPECT_TRUE(QFile::exists(qt.fileName()));
}

// A child of the binary killed before its end removes nothing: it must own no home to leave.
TEST(TestHome, AChildOfTheBinaryKeepsItsParentsHome) {
    if (qEnvironmentVariableIsSet("ORDIVO_TEST_HOME_PROBE")) {
        std::printf("%s\n", qgetenv("HOME").constData());
        return;
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ORDIVO_TEST_HOME_PROBE"), QStringLiteral("1"));
    QProcess child;
    child.setProcessEnvironment(env);
    child.start(QDir(QStringLiteral("/proc/self/exe")).canonicalPath(),
                {QStringLiteral("--gtest_filter=TestHome.AChildOfTheBinaryKeepsItsParentsHome")});
    ASSERT_TRUE(child.waitForFinished(30000));
    const QStringList lines = QString::fromLocal8Bit(child.readAllStandardOutput()).split(u'\n');
    EXPECT_TRUE(lines.contains(qEnvironmentVariable("HOME"))) << lines.join(u'|').toStdString();
}

}  // namespace
}  // namespace ordivo::test

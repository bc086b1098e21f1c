// Where the program's files are found: the instance folder's own copy before the shipped one,
// and the instance folder chosen from the environment.
#include "platform/settings/ProgramFolders.h"

#include "support/TempFolder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace ordivo::settings {
namespace {

// Creates an empty file along with the folders above it, since QFile does not make folders.
// Content is not needed: the lookup is judged by the path it returns.
void touch(const QString& path)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

class ProgramFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both folders are globals, saved before they are changed so that TearDown can restore
        // them for the other tests in this process.
        m_savedProgram = PathProgramma;
        m_savedShipped = ShippedFolder;
        setProgramFolder(m_dir.file("istanza"));
        setShippedFolder(m_dir.file("share/ordivo"));
    }
    void TearDown() override
    {
        setProgramFolder(m_savedProgram);
        setShippedFolder(m_savedShipped);
    }
    test::TempFolder m_dir;
    QString m_savedProgram;
    QString m_savedShipped;
};

TEST_F(ProgramFileTest, OwnCopyFirstThenShippedThenWhereItWouldBeWritten)
{
    // With no copy anywhere, the answer is still a usable path, in the instance folder.
    EXPECT_EQ(programFile("Planning.rpt"), PathProgramma + "Planning.rpt");
    touch(ShippedFolder + "Planning.rpt");
    EXPECT_EQ(programFile("Planning.rpt"), ShippedFolder + "Planning.rpt");
    touch(PathProgramma + "PLANNING.RPT");  // the user's own, whatever its case
    // The instance folder wins although the shipped name matches exactly and its own differs in
    // case. The result has the spelling found on disk, which a case-sensitive file system needs to
    // open it.
    EXPECT_EQ(programFile("Planning.rpt"), PathProgramma + "PLANNING.RPT");
}

TEST_F(ProgramFileTest, PartsBelowTheFolderAreFoundWithoutRegardToCase)
{
    touch(ShippedFolder + "Manuale2008/manuale.htm");
    // Each part of the path is matched by itself, folders included, and replaced with its spelling
    // on disk.
    EXPECT_EQ(programFile(QStringList{"manuale2008", "MANUALE.htm"}),
              ShippedFolder + "Manuale2008/manuale.htm");
    // Without a shipped folder nothing matches, so the parts are joined below the instance folder
    // just as the caller wrote them.
    setShippedFolder(QString());  // no shipped files (tests, a bare program folder)
    EXPECT_EQ(programFile(QStringList{"manuale2008", "MANUALE.htm"}),
              PathProgramma + "manuale2008/MANUALE.htm");
}

TEST(ProgramFolders, ShippedFilesLieInShareBesideBin)
{
    // The last folder is swapped for share/ordivo, so the result moves along with the place where
    // the program is installed.
    EXPECT_EQ(shippedFolderBeside("/usr/bin"), "/usr/share/ordivo/");
    EXPECT_EQ(shippedFolderBeside("/home/anna/ordivo/build/bin"),
              "/home/anna/ordivo/build/share/ordivo/");
}

TEST(ProgramFolders, InstanceFolderFromOrdivoHomeElseTheDataHome)
{
    const QByteArray saved = qgetenv("ORDIVO_HOME");
    // The final slash is given on purpose: instanceFolder returns the path without it.
    qputenv("ORDIVO_HOME", "/srv/agenzia/ordivo/");
    EXPECT_EQ(instanceFolder(), "/srv/agenzia/ordivo");
    qunsetenv("ORDIVO_HOME");
    // Needs XDG_DATA_HOME to be set for the test run, as the expected path is built from it.
    EXPECT_EQ(instanceFolder(), qEnvironmentVariable("XDG_DATA_HOME") + "/Ordivo");
    // If the variable was unset before, qunsetenv above has already restored that state.
    if (!saved.isEmpty())
        qputenv("ORDIVO_HOME", saved);
}

}  // namespace
}  // namespace ordivo::settings

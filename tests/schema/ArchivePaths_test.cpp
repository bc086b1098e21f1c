// The scratch template is never the scratch database itself, even when the per-user folder is
// the program folder.
#include "schema/ArchivePaths.h"

#include "support/TempFolder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace ordivo::schema {
namespace {

// Checks how the archive paths are worked out from the folder settings, using empty files in a
// temporary folder. The settings are global to the process, so both fixtures save what they change
// in SetUp and put it back in TearDown; without that, later tests would see folders that no longer
// exist. ScratchTemplateTest varies the program and per-user folders, MainArchiveTest the data
// folder and the server location.
class ScratchTemplateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The order matters: TearDown restores by position, 0 for the program folder, 1 for the
        // per-user one, 2 for the shipped one.
        m_saved = {settings::PathProgramma, settings::PathLocale, settings::ShippedFolder};
        // Each folder gets its own stampe.db, so the result shows which folder is preferred, not
        // merely which one has the file.
        for (const char* sub : {"istanza", "locale", "share"}) {
            QDir(m_dir.path()).mkpath(QString::fromLatin1(sub));
            touch(m_dir.file(QString::fromLatin1(sub) + "/stampe.db"));
        }
        settings::setShippedFolder(m_dir.file("share"));
    }
    void TearDown() override
    {
        settings::setProgramFolder(m_saved[0]);
        settings::PathLocale = m_saved[1];
        settings::setShippedFolder(m_saved[2]);
    }
    static void touch(const QString& path)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    test::TempFolder m_dir;
    QStringList m_saved;
};

TEST_F(ScratchTemplateTest, ProgramFoldersOwnCopyWhenThePerUserFolderIsElsewhere)
{
    settings::setProgramFolder(m_dir.file("istanza"));
    settings::PathLocale = m_dir.file("locale");
    EXPECT_EQ(scratchTemplatePath(), m_dir.file("istanza/stampe.db"));
    EXPECT_EQ(scratchPath(), m_dir.file("locale/stampe.db"));
}

TEST_F(ScratchTemplateTest, ShippedOneWhenThePerUserFolderIsTheProgramFolder)
{
    settings::setProgramFolder(m_dir.file("istanza"));
    settings::PathLocale = m_dir.file("istanza");
    EXPECT_EQ(scratchPath(), m_dir.file("istanza/stampe.db"));
    EXPECT_EQ(scratchTemplatePath(), m_dir.file("share/stampe.db"));
}

class MainArchiveTest : public ::testing::Test {
protected:
    void SetUp() override { m_saved = settings::PathArchivi; }
    void TearDown() override
    {
        settings::PathArchivi = m_saved;
        // Cleared, not restored: these tests take an empty server location as the normal state.
        settings::ServerArchive.clear();
    }
    test::TempFolder m_dir;
    QString m_saved;
};

TEST_F(MainArchiveTest, TheFileInTheDataFolderWhateverItsCase)
{
    // The folder setting carries its trailing slash here, yet the expected path has just one
    // separator.
    settings::PathArchivi = m_dir.path() + u'/';
    QFile file(m_dir.file("ORDIVO.DB"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    EXPECT_FALSE(mainArchiveOnServer());
    EXPECT_EQ(mainArchivePath(), m_dir.file("ORDIVO.DB"));
    // The name stays in lower case even though the path follows the spelling found on disk.
    EXPECT_EQ(mainArchiveName(), QStringLiteral("ordivo.db"));
}

TEST_F(MainArchiveTest, AServerLocationIsTakenWholeNeverJoinedToTheFolder)
{
    const QString server = QStringLiteral("postgresql://ordivo@dbserver:5432/ordivo");
    settings::PathArchivi = m_dir.path() + u'/';
    settings::ServerArchive = server;
    EXPECT_TRUE(mainArchiveOnServer());
    EXPECT_EQ(mainArchivePath(), server);
    EXPECT_EQ(mainArchiveName(), server);
    // A server location passes through unchanged, while a plain file name such as copia.db is
    // joined to the folder.
    EXPECT_EQ(archiveIn(settings::PathArchivi, server), server);
    EXPECT_EQ(archiveIn(settings::PathArchivi, QStringLiteral("copia.db")),
              m_dir.file("copia.db"));
}

}  // namespace
}  // namespace ordivo::schema

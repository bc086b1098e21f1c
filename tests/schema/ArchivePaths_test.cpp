// The scratch template is never the scratch database itself, even when the per-user folder is
// the program folder.
#include "schema/ArchivePaths.h"

#include "support/TempFolder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace ordivo::schema {
namespace {

class ScratchTemplateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_saved = {settings::PathProgramma, settings::PathLocale, settings::ShippedFolder};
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

}  // namespace
}  // namespace ordivo::schema

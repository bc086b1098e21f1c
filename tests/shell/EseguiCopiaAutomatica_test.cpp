/*
 * Checks when the automatic copy is due and what a run leaves behind. copiaDovuta is tested on its
 * own with a table, EseguiCopiaAutomatica on a real archive with the folder and the last date
 * taken from the settings. The day is passed in, so the clock plays no part. Whatever the outcome
 * of a copy, the caller's database has to be open afterwards, and the stored date moves only on
 * success.
 */
#include "shell/EseguiCopiaAutomatica.h"

#include "support/ScriptedPrompter.h"
#include "ShellFolders.h"

#include "platform/settings/InstallationSettings.h"

#include <gtest/gtest.h>

#include <QFileInfo>

using namespace ordivo;
using namespace ordivo::shell;

namespace {

const QDate kToday(2026, 12, 17);

struct DueCase {
    const char* id;
    const char* last;
    const char* interval;
    bool due;
};

// The interval is a code, not a number of days. With today at 17/12/2026, code 0 is due after one
// day, code 1 after three but not two, and code 2 not yet after six. A code such as 5 is due even
// on the day of the last copy. A date that cannot be read counts as no copy at all.
const DueCase kDue[] = {
    {"never_copied", "", "1", true},
    {"not_a_date", "ieri", "1", true},
    {"three_days_interval_1", "14/12/2026", "1", true},
    {"two_days_interval_1", "15/12/2026", "1", false},
    {"today_interval_0", "17/12/2026", "0", false},
    {"yesterday_interval_0", "16/12/2026", "0", true},
    {"six_days_interval_2", "11/12/2026", "2", false},
    {"other_value_every_start", "17/12/2026", "5", true},
};

class DueTest : public ::testing::TestWithParam<DueCase> {};

TEST_P(DueTest, FollowsTheInterval)
{
    const DueCase& c = GetParam();
    EXPECT_EQ(copiaDovuta(QString::fromUtf8(c.last), QString::fromUtf8(c.interval), kToday), c.due);
}
INSTANTIATE_TEST_SUITE_P(, DueTest, ::testing::ValuesIn(kDue),
                         [](const auto& info) { return std::string(info.param.id); });

class CopyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_archive = m_folders.putMainArchive();
        m_db = db::Database::open(m_archive);
    }
    void setting(const char* key, const QString& value)
    {
        settings::ScriviParametro(QStringLiteral("Parametri"), QString::fromLatin1(key), value);
    }
    QString lastCopy() const
    {
        return settings::LeggiParametro(QStringLiteral("Parametri"), QStringLiteral("UltimaCopiaAutom"),
                                        QString());
    }
    // A file archive is copied as it is, a server archive as its dump.
    static QString copyName()
    {
        return test::archivesOnServer() ? QStringLiteral("CopieOrdivo.dump")
                                        : QStringLiteral("CopieOrdivo.db");
    }
    // Members are destroyed in reverse order, so m_db goes before the folders that hold its
    // archive.
    test::ShellFolders m_folders;
    QString m_archive;
    db::Database m_db;
};

TEST_F(CopyTest, FolderWithOrWithoutSeparatorGetsTheSameCopy)
{
    for (const QString& suffix : {QString(), QStringLiteral("/")}) {
        const QString folder = m_folders.root() + QStringLiteral("/Copie");
        QDir().mkpath(folder);
        setting("PathCopieAutomatiche", folder + suffix);
        // Emptied on each pass: the first one stores 17/12/2026, and with that date the second
        // would not be due.
        setting("UltimaCopiaAutom", QString());
        test::ScriptedPrompter boxes;
        EXPECT_EQ(EseguiCopiaAutomatica(m_db, kToday, boxes), CopyOutcome::Copied);
        EXPECT_TRUE(QFileInfo::exists(folder + u'/' + copyName()));
        EXPECT_EQ(lastCopy(), QStringLiteral("17/12/2026"));
        EXPECT_TRUE(m_db.isOpen());
        // Removed so that the second pass has to make its own copy to satisfy the exists check.
        QFile::remove(folder + u'/' + copyName());
    }
}

// No copy folder is set and no box is queued, so the date has to be judged before the folder is
// looked at.
TEST_F(CopyTest, NotDueLeavesEverythingAlone)
{
    setting("UltimaCopiaAutom", QStringLiteral("16/12/2026"));
    test::ScriptedPrompter boxes;
    EXPECT_EQ(EseguiCopiaAutomatica(m_db, kToday, boxes), CopyOutcome::NotDue);
    EXPECT_EQ(lastCopy(), QStringLiteral("16/12/2026"));
}

struct FailCase {
    const char* id;
    const char* folder;  // relative to the test root; "" the empty setting
};

const FailCase kFails[] = {
    // An empty setting never means the root of the file system.
    {"empty_setting", ""},
    {"missing_folder", "/manca"},
};

class CopyFailTest : public CopyTest, public ::testing::WithParamInterface<FailCase> {};

TEST_P(CopyFailTest, IsToldLeavesTheDateAndReopensTheArchive)
{
    const FailCase& c = GetParam();
    const QString folder = *c.folder ? m_folders.root() + QLatin1String(c.folder) : QString();
    setting("PathCopieAutomatiche", folder);
    // This is 350 days before kToday, so the copy is surely due and the folder alone makes it
    // fail. The date must stay as it is, or the next start would take the failed copy for a done
    // one.
    setting("UltimaCopiaAutom", QStringLiteral("01/01/2026"));
    test::ScriptedPrompter boxes;
    boxes.expectMsgBox(ui::vbOK, QStringLiteral("Copia automatica degli archivi non riuscita"));
    EXPECT_EQ(EseguiCopiaAutomatica(m_db, kToday, boxes), CopyOutcome::Failed);
    EXPECT_EQ(lastCopy(), QStringLiteral("01/01/2026"));
    ASSERT_TRUE(m_db.isOpen());
    // A server archive is compared by name. For a file both paths are made canonical first, as one
    // file can be spelled in several ways.
    if (test::archivesOnServer())
        EXPECT_EQ(m_db.name(), m_archive);
    else
        EXPECT_EQ(QFileInfo(m_db.name()).canonicalFilePath(), QFileInfo(m_archive).canonicalFilePath());
    // An empty folder joined with "/" and the file name would land here, in the root.
    EXPECT_FALSE(QFileInfo::exists(u'/' + copyName()));
}
INSTANTIATE_TEST_SUITE_P(, CopyFailTest, ::testing::ValuesIn(kFails),
                         [](const auto& info) { return std::string(info.param.id); });

}  // namespace

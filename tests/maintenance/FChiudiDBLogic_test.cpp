// Closing the archives: free when this workstation was the only one, refused while another
// connection holds the archive, and open again after a cancel.
#include "maintenance/FChiudiDBLogic.h"

#include "support/ArchiveFixture.h"
#include "support/TestBackend.h"
#include "support/QStringPrinter.h"

#include "platform/db/Database.h"

#include <QFile>
#include <QFileInfo>

namespace ordivo::maintenance {
namespace {

enum class Other { Nobody, StaleLockFile, OpenConnection };

struct CloseCase {
    const char* id;
    Other other;
    bool free;
};

const CloseCase kClose[] = {
    {"single_user", Other::Nobody, true},
    {"lock_file_left_by_a_crash", Other::StaleLockFile, true},
    {"second_workstation_holds_it", Other::OpenConnection, false},
};

class ChiudiTest : public test::ArchiveTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(ChiudiTest, ClosesAndProvesNobodyElseHoldsTheArchive)
{
    const CloseCase& c = GetParam();
    if (c.other == Other::StaleLockFile && test::archivesOnServer())
        GTEST_SKIP() << "a lock file is left behind only by a file archive";
    const QString lock = db::Database::lockFilePath(mainPath());
    db::Database other;
    if (c.other == Other::OpenConnection)
        other = db::Database::open(mainPath());
    db::Database copy = m_db;  // the handle the rest of the program shares
    if (c.other == Other::StaleLockFile) {
        m_db.close();
        QFile stale(lock);
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
        stale.write("left behind");
        stale.close();
        m_db = db::Database::open(mainPath());
        copy = m_db;
    }

    EXPECT_EQ(ChiudiEVerifica(m_db, mainPath()), c.free);
    EXPECT_TRUE(DatabaseChiuso(m_db));
    EXPECT_FALSE(copy.isOpen());
    if (!test::archivesOnServer()) {
        EXPECT_EQ(QFileInfo::exists(lock), !c.free);
    }

    // Cancelling gives the program its archive back.
    RiapriSeChiuso(m_db, mainPath());
    ASSERT_TRUE(m_db.isOpen());
    EXPECT_GE(m_db.tableNames().size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Other, ChiudiTest, ::testing::ValuesIn(kClose),
                         [](const auto& info) { return std::string(info.param.id); });

}  // namespace
}  // namespace ordivo::maintenance

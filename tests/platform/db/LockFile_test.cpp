// The lock file beside an open database: present while anyone holds it, deletable only when
// nobody does, and the guard of exclusive opens.
#include "DatabaseTest.h"

#include <QFile>

namespace ordivo::db::test {
namespace {

class LockFileTest : public DatabaseTest {
protected:
    QString lockPath() const { return m_dir.file("ordivo.ldb"); }
};

TEST_F(LockFileTest, PresentWhileOpenGoneAfterLastClose) {
    EXPECT_EQ(Database::lockFilePath(path()), lockPath());
    EXPECT_TRUE(QFile::exists(lockPath()));
    EXPECT_TRUE(Database::isInUse(path()));
    Database second = Database::open(path());
    m_db.close();
    EXPECT_TRUE(QFile::exists(lockPath()));  // the second connection still holds it
    EXPECT_TRUE(Database::isInUse(path()));
    EXPECT_FALSE(Database::deleteLockFile(path()));
    EXPECT_TRUE(QFile::exists(lockPath()));
    second.close();
    EXPECT_FALSE(QFile::exists(lockPath()));
    EXPECT_FALSE(Database::isInUse(path()));
    EXPECT_TRUE(Database::deleteLockFile(path()));  // nothing to delete is success
}

TEST_F(LockFileTest, StaleFileLeftBehindCanBeDeleted) {
    m_db.close();
    QFile stale(lockPath());
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("left by a crashed program");
    stale.close();
    EXPECT_FALSE(Database::isInUse(path()));
    EXPECT_TRUE(Database::deleteLockFile(path()));
    EXPECT_FALSE(QFile::exists(lockPath()));
}

TEST_F(LockFileTest, OpeningOverStaleFileWorksAndCleansUp) {
    m_db.close();
    QFile stale(lockPath());
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.close();
    m_db = Database::open(path());
    EXPECT_TRUE(Database::isInUse(path()));
    m_db.close();
    EXPECT_FALSE(QFile::exists(lockPath()));
}

TEST_F(LockFileTest, ExclusiveOpenKeepsOthersOut) {
    EXPECT_EQ(errorOf([&] { Database::open(path(), {true, false}); }), err::FileInUse);
    m_db.close();
    Database exclusive = Database::open(path(), {true, false});
    EXPECT_EQ(errorOf([&] { Database::open(path()); }), err::FileInUse);
    EXPECT_EQ(errorOf([&] { Database::open(path(), {false, true}); }), err::FileInUse);
    exclusive.close();
    EXPECT_EQ(errorOf([&] { Database::open(path()); }), 0);
}

}  // namespace
}  // namespace ordivo::db::test

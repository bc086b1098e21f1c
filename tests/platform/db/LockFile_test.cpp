// The lock file beside an open database: present while anyone holds it, deletable only when
// nobody does, and the guard of exclusive opens.
#include "DatabaseTest.h"

#include <QFile>

#include <sys/wait.h>
#include <unistd.h>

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

// Closing the database ends its connection even while a recordset or a copy of the handle
// is still around, so the lock file can go at once.
TEST_F(LockFileTest, CloseEndsTheConnectionForEveryHolder) {
    makeClients();
    addClient("A", "Alfa");
    Recordset rs = m_db.openRecordset("CLIENTI");
    Database copy = m_db;
    m_db.close();
    EXPECT_FALSE(QFile::exists(lockPath()));
    EXPECT_FALSE(copy.isOpen());
    EXPECT_EQ(errorOf([&] { copy.tableNames(); }), err::ObjectClosed);
    EXPECT_EQ(errorOf([&] { copy.execute("DELETE FROM CLIENTI"); }), err::ObjectClosed);
    EXPECT_EQ(errorOf([&] {
                  rs.edit();
                  rs.setValue("RAGSOC", "x");
                  rs.update();
              }),
              err::ObjectClosed);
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

// Another program holds the database, then dies without closing it: while it lives its lock
// is seen and the lock file stays; after its death the file left behind is stale.
TEST_F(LockFileTest, OtherProgramHoldsThenCrashes) {
    m_db.close();
    int ready[2], quit[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(quit), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Database held = Database::open(path());
        char c = 'r';
        (void)!write(ready[1], &c, 1);
        (void)!read(quit[0], &c, 1);
        _exit(0);  // no close: as a crash would leave it
    }
    char c = 0;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    EXPECT_TRUE(Database::isInUse(path()));
    EXPECT_FALSE(Database::deleteLockFile(path()));
    EXPECT_EQ(errorOf([&] { Database::open(path(), {true, false}); }), err::FileInUse);
    (void)!write(quit[1], &c, 1);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(QFile::exists(lockPath()));
    EXPECT_FALSE(Database::isInUse(path()));
    EXPECT_TRUE(Database::deleteLockFile(path()));
    EXPECT_FALSE(QFile::exists(lockPath()));
    for (int fd : {ready[0], ready[1], quit[0], quit[1]}) close(fd);
}

}  // namespace
}  // namespace ordivo::db::test

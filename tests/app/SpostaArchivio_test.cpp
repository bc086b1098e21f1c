// The move command as a user runs it: exit status and what it prints, on a copy of the sample.
#include "platform/db/Database.h"

#include "support/TempFolder.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

namespace ordivo {
namespace {

struct CommandRun {
    int exitCode = -1;
    QString out;
    QString err;
};

CommandRun run(const QStringList& arguments)
{
    QProcess program;
    program.start(QStringLiteral(ORDIVO_SPOSTA_ARCHIVIO), arguments);
    EXPECT_TRUE(program.waitForFinished(120000));
    return {program.exitCode(), QString::fromLocal8Bit(program.readAllStandardOutput()),
            QString::fromLocal8Bit(program.readAllStandardError())};
}

class MoveCommandTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QFile::copy(QStringLiteral(ORDIVO_SHIPPED_FOLDER "/esempio.db"), source()));
        QFile(source()).setPermissions(QFile(source()).permissions() | QFileDevice::WriteOwner);
        db::Database::create(target()).close();
    }
    QString source() const { return m_dir.file(QStringLiteral("archivio.db")); }
    QString target() const { return m_dir.file(QStringLiteral("destinazione.db")); }
    test::TempFolder m_dir;
};

TEST_F(MoveCommandTest, MovesChecksAndTellsItsProgress)
{
    const CommandRun r = run({source(), target()});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("copia CLIENTI")));
    EXPECT_TRUE(r.out.contains(QStringLiteral("verifica CLIENTI")));
    EXPECT_TRUE(r.out.trimmed().endsWith(QStringLiteral("Archivio spostato e verificato.")));
    db::Database moved = db::Database::open(target());
    EXPECT_EQ(moved.tableNames(), db::Database::open(source()).tableNames());
}

TEST_F(MoveCommandTest, ATargetAlreadyHoldingTheArchiveIsRefused)
{
    ASSERT_EQ(run({source(), target()}).exitCode, 0);
    const CommandRun again = run({source(), target()});
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_TRUE(again.err.contains(QStringLiteral("Errore 3010"))) << again.err.toStdString();
}

TEST_F(MoveCommandTest, WrongArgumentsShowTheUsage)
{
    const CommandRun r = run({source()});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.err.contains(QStringLiteral("uso:")));
}

}  // namespace
}  // namespace ordivo

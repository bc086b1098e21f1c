// The move command as a user runs it: exit status and what it prints, on a copy of the sample.
#include "platform/db/Database.h"

#include "support/FakePasswordServer.h"
#include "support/TempFolder.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

namespace ordivo {
namespace {

struct CommandRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// input feeds the standard input (a pipe, not a terminal); environment, when given, replaces
// the test's own.
CommandRun run(const QStringList& arguments, const QByteArray& input = {},
               const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
{
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(ORDIVO_SPOSTA_ARCHIVIO), arguments);
    program.write(input);
    program.closeWriteChannel();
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

// A server wanting a password: the one typed at the prompt (here from a pipe) is the one it
// gets; PGPASSWORD, when set, is used without asking; none at all ends with 3029.
struct PasswordCase {
    const char* name;
    const char* typed;        // fed to the standard input
    const char* environment;  // PGPASSWORD, when set
    bool asked;
    const char* sent;         // the password the server got; nullptr for none
};

class MovePasswordTest : public MoveCommandTest,
                         public ::testing::WithParamInterface<PasswordCase> {};

TEST_P(MovePasswordTest, AServerWantingAPasswordGetsTheOneGiven)
{
    const PasswordCase& c = GetParam();
    test::FakePasswordServer server(test::FakePasswordServer::Asks::Md5,
                                    m_dir.file(QStringLiteral("ricevuto")));
    ASSERT_TRUE(server.started()) << "python3 is needed";
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("PGPASSWORD"));
    env.insert(QStringLiteral("PGPASSFILE"), m_dir.file(QStringLiteral("nessuno")));
    if (c.environment) env.insert(QStringLiteral("PGPASSWORD"), QString::fromUtf8(c.environment));
    const QString location = "postgresql://agente@127.0.0.1:" + server.port() + "/archivio";
    const CommandRun r = run({source(), location}, c.typed, env);
    EXPECT_EQ(r.exitCode, 1);  // the fake server refuses every password
    EXPECT_EQ(r.err.contains(QStringLiteral("Password per ") + location + ": "), c.asked)
        << r.err.toStdString();
    if (c.sent) {
        EXPECT_EQ(server.received(),
                  test::FakePasswordServer::md5Answer("agente", QString::fromUtf8(c.sent)) + "\n");
        EXPECT_TRUE(r.err.contains(QStringLiteral("Errore 3151"))) << r.err.toStdString();
    } else {
        EXPECT_EQ(server.received(), QString());
        EXPECT_TRUE(r.err.contains(QStringLiteral("Errore 3029"))) << r.err.toStdString();
    }
    EXPECT_FALSE(r.err.contains(QStringLiteral("segreta"))) << r.err.toStdString();
}

const PasswordCase kPasswordCases[] = {
    {"TypedAtThePrompt", "segreta\n", nullptr, true, "segreta"},
    {"TypedWithoutNewline", "segreta", nullptr, true, "segreta"},
    {"FromPgPassword", "", "dall-ambiente", false, "dall-ambiente"},
    {"NoneTyped", "", nullptr, true, nullptr},
};
INSTANTIATE_TEST_SUITE_P(Server, MovePasswordTest, ::testing::ValuesIn(kPasswordCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MoveCommandTest, WrongArgumentsShowTheUsage)
{
    const CommandRun r = run({source()});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.err.contains(QStringLiteral("uso:")));
}

}  // namespace
}  // namespace ordivo

// The throwaway server: databases made on it are separate and go when dropped.
#include "support/PgServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace ordivo::test {
namespace {

QString scalar(const QString& location, const char* sql) {
    PGconn* conn = PQconnectdb(location.toUtf8().constData());
    EXPECT_EQ(PQstatus(conn), CONNECTION_OK) << PQerrorMessage(conn);
    PGresult* r = PQexec(conn, sql);
    const QString value = PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) > 0
                              ? QString::fromUtf8(PQgetvalue(r, 0, 0))
                              : QString::fromUtf8(PQresultErrorMessage(r));
    PQclear(r);
    PQfinish(conn);
    return value;
}

TEST(PgServerTest, DatabasesAreApartAndDroppedAndTheServerHasIcu) {
    QString dropped;
    {
        PgDatabase a;
        PgDatabase b;
        dropped = a.name();
        EXPECT_NE(a.name(), b.name());
        EXPECT_EQ(scalar(a.location(), "SELECT current_database()"), a.name());
        EXPECT_EQ(scalar(b.location(), "CREATE TABLE t (x int); SELECT count(*) FROM t"), "0");
        EXPECT_EQ(scalar(a.location(), "SELECT count(*) FROM pg_class WHERE relname = 't'"), "0");
        // the case-blind text comparison the archive relies on
        EXPECT_EQ(scalar(a.location(),
                         "CREATE COLLATION nocase (provider = icu, locale = 'und-u-ks-level2', "
                         "deterministic = false); SELECT 'Àbc' = 'àBC' COLLATE nocase"),
                  "t");
    }
    const QString maintenance = PgServer::shared().location(QStringLiteral("postgres"));
    const QString sql =
        QStringLiteral("SELECT count(*) FROM pg_database WHERE datname = '%1'").arg(dropped);
    EXPECT_EQ(scalar(maintenance, sql.toUtf8().constData()), "0");
    // only a socket: the server listens on no network address
    EXPECT_EQ(scalar(maintenance, "SHOW listen_addresses"), "");
}

// A server started durable writes as an office's does; the switch reads the environment.
TEST(PgServerTest, DurableServerKeepsEveryWriteSafe) {
    QTemporaryDir folder(QDir::tempPath() + "/ordivo-pgd-XXXXXX");
    ASSERT_TRUE(folder.isValid());
    const PgServer server(folder.path(), true);
    const QString maintenance = server.location(QStringLiteral("postgres"));
    for (const char* setting : {"SHOW fsync", "SHOW synchronous_commit", "SHOW full_page_writes"})
        EXPECT_EQ(scalar(maintenance, setting), "on") << setting;
    const QByteArray given = qgetenv("ORDIVO_TEST_PG_DURABLE");
    qputenv("ORDIVO_TEST_PG_DURABLE", "1");
    EXPECT_TRUE(PgServer::durable(false));
    qputenv("ORDIVO_TEST_PG_DURABLE", "0");
    EXPECT_FALSE(PgServer::durable(true));
    qunsetenv("ORDIVO_TEST_PG_DURABLE");
    EXPECT_TRUE(PgServer::durable(true));
    if (!given.isNull()) qputenv("ORDIVO_TEST_PG_DURABLE", given);
}

// A benchmark measures the server ORDIVO_TEST_PGHOST names when one answers there (an office's
// own, left running after), else one of its own in the folder it gives, durable as asked.
TEST(PgServerTest, ABenchmarksServerIsTheNamedOneWhenItAnswersElseItsOwn) {
    QTemporaryDir named(QDir::tempPath() + "/ordivo-pgn-XXXXXX");
    QTemporaryDir own(QDir::tempPath() + "/ordivo-pgo-XXXXXX");
    ASSERT_TRUE(named.isValid() && own.isValid());
    const QByteArray given = qgetenv("ORDIVO_TEST_PGHOST");
    qputenv("ORDIVO_TEST_PGHOST", QFile::encodeName(named.path()));
    {
        const PgServer office(named.path(), false);
        {
            const std::unique_ptr<PgServer> found = PgServer::sharedOrStarted(own.path(), true);
            EXPECT_EQ(found->socketFolder(), named.path());
            const PgDatabase db(*found);
            EXPECT_EQ(scalar(db.location(), "SELECT current_database()"), db.name());
            EXPECT_FALSE(PgServer::isRunning(own.path()));
        }
        EXPECT_TRUE(PgServer::isRunning(named.path()));
    }
    {
        const std::unique_ptr<PgServer> started = PgServer::sharedOrStarted(own.path(), true);
        EXPECT_EQ(started->socketFolder(), own.path());
        EXPECT_EQ(scalar(started->location(QStringLiteral("postgres")), "SHOW fsync"), "on");
    }
    EXPECT_FALSE(PgServer::isRunning(own.path()));
    if (given.isNull())
        qunsetenv("ORDIVO_TEST_PGHOST");
    else
        qputenv("ORDIVO_TEST_PGHOST", given);
}

constexpr char kOwnServer[] = "own server: ";  // how the helper names its server's folder

// Run only by the test below, in a process of its own that finds no server: the child of a
// threadsafe death test runs the binary anew and must use the server its parent started, as
// a server of its own would outlive it and hold the pipe its parent reads.
TEST(PgServerTest, AChildFindsItsParentsServer) {
    if (qEnvironmentVariableIsEmpty("ORDIVO_TEST_PG_ALONE"))
        GTEST_SKIP() << "run by the test below";
    const PgDatabase parent;
    std::printf("%s%s\n", kOwnServer, qPrintable(PgServer::shared().socketFolder()));
    std::fflush(stdout);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const PgDatabase child;
            std::_Exit(PgServer::shared().socketFolder() ==
                               qEnvironmentVariable("ORDIVO_TEST_PGHOST")
                           ? 0
                           : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(PgServerTest, AServerStartedForOneProcessServesItsChildrenAndStopsWithIt) {
    QTemporaryDir nowhere(QDir::tempPath() + "/ordivo-pgx-XXXXXX");
    ASSERT_TRUE(nowhere.isValid());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ORDIVO_TEST_PGHOST"), nowhere.path());
    env.insert(QStringLiteral("ORDIVO_TEST_PG_ALONE"), QStringLiteral("1"));
    QProcess run;
    run.setProcessEnvironment(env);
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--gtest_filter=PgServerTest.AChildFindsItsParentsServer")});
    ASSERT_TRUE(run.waitForStarted());
    const bool ended = run.waitForFinished(120000);
    if (!ended) {
        run.kill();
        run.waitForFinished();
    }
    const QString out = QString::fromLocal8Bit(run.readAll());
    ASSERT_TRUE(ended) << "the run hung:\n" << qPrintable(out);
    EXPECT_EQ(run.exitCode(), 0) << qPrintable(out);
    const qsizetype at = out.indexOf(QLatin1String(kOwnServer));
    ASSERT_GE(at, 0) << qPrintable(out);
    const qsizetype from = at + qsizetype(std::strlen(kOwnServer));
    const QString folder = out.mid(from).section(QLatin1Char('\n'), 0, 0).trimmed();
    EXPECT_FALSE(folder.startsWith(nowhere.path()));
    EXPECT_FALSE(PgServer::isRunning(folder)) << qPrintable(folder);
}

}  // namespace
}  // namespace ordivo::test

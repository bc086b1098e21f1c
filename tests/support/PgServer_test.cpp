// The throwaway server: databases made on it are separate and go when dropped.
#include "support/PgServer.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <libpq-fe.h>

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

}  // namespace
}  // namespace ordivo::test

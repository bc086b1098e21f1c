// A server archive in an office: the stored password goes to its own server alone, a server
// asking for it in clear on a connection that is not encrypted is refused, a password written
// into a location is never shown, and a server restarted under the program is reached again.
#include "../DatabaseTest.h"

#include "platform/db/JetLiteral.h"
#include "platform/db/Transaction.h"
#include "platform/db/internal/pg/PgConnection.h"

#include "support/FakePasswordServer.h"
#include "support/QStringPrinter.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

namespace ordivo::db::test {
namespace {

class ClearPasswordServer : public ::testing::Test {
protected:
    void SetUp() override {
        // Only what the program gives is sent: no password of the environment or a file.
        qunsetenv("PGPASSWORD");
        qputenv("PGPASSFILE", m_dir.file("nessuno").toUtf8());
        ASSERT_TRUE(m_server.started()) << "python3 is needed";
        m_port = m_server.port();
        m_stored = "postgresql://agente@127.0.0.1:" + m_port + "/archivio";
        setServerPasswordProvider(passwordForStoredServer([this] { return m_stored; },
                                                          [] { return QString("segreta"); }));
    }
    void TearDown() override { setServerPasswordProvider({}); }
    QString received() const { return m_server.received(); }
    // The error opening location gave: its number and text.
    static std::pair<int, QString> openingError(const QString& location) {
        try {
            Database::open(location);
        } catch (const Error& e) {
            return {e.number(), QString::fromUtf8(e.what())};
        }
        return {0, QString()};
    }

    ordivo::test::TempFolder m_dir;
    ordivo::test::FakePasswordServer m_server{ordivo::test::FakePasswordServer::Asks::Clear,
                                              m_dir.file("ricevuto")};
    QString m_port, m_stored;
};

// Another database, another user or another port: none of them gets the stored password, by
// the archive's location or by a statement naming it.
TEST_F(ClearPasswordServer, TheStoredPasswordGoesToNoOtherServer) {
    const QString others[] = {"postgresql://agente@127.0.0.1:" + m_port + "/altro",
                              "postgresql://ospite@127.0.0.1:" + m_port + "/archivio"};
    for (const QString& other : others)
        EXPECT_EQ(openingError(other).first, err::ConnectionFailed) << other.toStdString();
    Database file = Database::create(m_dir.file("ordivo.db"));
    EXPECT_EQ(errorOf([&] {
                  file.openRecordset("SELECT * FROM CLIENTI IN " + jetText(others[0]));
              }),
              err::ConnectionFailed);
    EXPECT_FALSE(received().contains("segreta")) << received().toStdString();
}

// Its own server asking for it in clear over the network: refused before anything is sent.
TEST_F(ClearPasswordServer, AClearPasswordIsNeverSentUnencrypted) {
    const auto [number, message] = openingError(m_stored);
    EXPECT_EQ(number, err::ConnectionFailed);
    EXPECT_TRUE(message.contains("in chiaro")) << message.toStdString();
    EXPECT_EQ(received(), QString());
}

TEST_F(ClearPasswordServer, APasswordInTheLocationIsNeverShown) {
    const auto [number, message] =
        openingError("postgresql://agente:scritta-qui@127.0.0.1:" + m_port + "/archivio");
    EXPECT_EQ(number, err::ConnectionFailed);
    EXPECT_FALSE(message.isEmpty());
    EXPECT_FALSE(message.contains("scritta-qui")) << message.toStdString();
    EXPECT_EQ(shownLocation("postgresql://a:b@h:1/d?password=c&x=1"),
              "postgresql://a:***@h:1/d?password=***&x=1");
}

// A server wanting a password when none was given: told apart (3029), so that the caller may
// ask for one; a password given and refused fails as any other connection.
TEST(PasswordServer, AMissingPasswordIsToldApartFromARefusedOne) {
    qunsetenv("PGPASSWORD");
    ordivo::test::TempFolder dir;
    qputenv("PGPASSFILE", dir.file("nessuno").toUtf8());
    ordivo::test::FakePasswordServer server(ordivo::test::FakePasswordServer::Asks::Md5,
                                            dir.file("ricevuto"));
    ASSERT_TRUE(server.started()) << "python3 is needed";
    const QString location = "postgresql://agente@127.0.0.1:" + server.port() + "/archivio";
    EXPECT_EQ(errorOf([&] { Database::open(location); }), err::PasswordRequired);
    setServerPasswordProvider([](const QString&) { return QString("sbagliata"); });
    EXPECT_EQ(errorOf([&] { Database::open(location); }), err::ConnectionFailed);
    setServerPasswordProvider({});
    EXPECT_EQ(server.received(),
              ordivo::test::FakePasswordServer::md5Answer("agente", "sbagliata") + "\n");
}

// The check holds on the connection that carries the password: a server asking one way first
// and in clear afterwards (on another connection, or later on the same one) gets no password
// in clear, at most the md5 answer.
struct ClearCase {
    const char* id;
    const char* connections;  // how the stand-in asks each connection in turn
    const char* message;      // what the user is told
    bool md5Answered;         // the md5 request came alone, so it was answered
};

const ClearCase kClear[] = {
    {"md5_then_another_connection_clear", "md5,clear", "password authentication failed", true},
    {"md5_then_clear_on_the_same_connection", "md5_then_clear", "in chiaro", true},
    // Both requests are read before either is passed on: neither is answered.
    {"both_requests_at_once", "md5_clear_at_once", "in chiaro", false},
};

class StandInServer : public ::testing::Test {
protected:
    void SetUp() override {
        qunsetenv("PGPASSWORD");
        qputenv("PGPASSFILE", m_dir.file("nessuno").toUtf8());
    }
    void TearDown() override { setServerPasswordProvider({}); }
    // The stored password given to location's server alone.
    void storePassword(const QString& location) {
        setServerPasswordProvider(passwordForStoredServer([location] { return location; },
                                                          [] { return QString("segreta"); }));
    }
    static QString md5Answer() {
        return ordivo::test::FakePasswordServer::md5Answer("agente", "segreta") + "\n";
    }

    ordivo::test::TempFolder m_dir;
};

class ClearOnTheCarryingConnection : public StandInServer,
                                     public ::testing::WithParamInterface<ClearCase> {};

TEST_P(ClearOnTheCarryingConnection, OpeningSendsNoPasswordInClear) {
    ordivo::test::FakePasswordServer server(QString(GetParam().connections).split(','),
                                            m_dir.file("ricevuto"));
    ASSERT_TRUE(server.started()) << "python3 is needed";
    const QString location = "postgresql://agente@127.0.0.1:" + server.port() + "/archivio";
    storePassword(location);
    QString message;
    try {
        Database::open(location);
        ADD_FAILURE() << "opened";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), err::ConnectionFailed);
        message = QString::fromUtf8(e.what());
    }
    EXPECT_TRUE(message.contains(GetParam().message)) << message.toStdString();
    EXPECT_TRUE(message.contains(location)) << message.toStdString();
    EXPECT_EQ(server.received(), GetParam().md5Answered ? md5Answer() : QString());
}

INSTANTIATE_TEST_SUITE_P(Servers, ClearOnTheCarryingConnection, ::testing::ValuesIn(kClear),
                         [](const auto& info) { return std::string(info.param.id); });

// A server that took the md5 answer and served a session, then asks in clear when the program
// reconnects after losing it: the reconnection is refused with the same message.
TEST_F(StandInServer, AReconnectionSendsNoPasswordInClear) {
    ordivo::test::FakePasswordServer server(QStringList{"clear_after_session"},
                                            m_dir.file("ricevuto"));
    ASSERT_TRUE(server.started()) << "python3 is needed";
    const QString location = "postgresql://agente@127.0.0.1:" + server.port() + "/archivio";
    storePassword(location);
    internal::PgConnection connection(location, false, true, false);
    EXPECT_EQ(server.received(), md5Answer());  // md5 still connects
    ASSERT_TRUE(server.cutSessions());
    QString message;
    try {
        connection.exec("SELECT 1");
        ADD_FAILURE() << "reconnected";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), err::ConnectionFailed);
        message = QString::fromUtf8(e.what());
    }
    EXPECT_TRUE(message.contains("in chiaro")) << message.toStdString();
    EXPECT_EQ(server.received(), md5Answer());
}

struct SameCase {
    const char* id;
    const char* a;
    const char* b;
    bool same;
};

const SameCase kSame[] = {
    {"equal", "postgresql://u@h:5433/d", "postgresql://u@h:5433/d", true},
    {"default_port", "postgresql://u@h/d", "postgresql://u@h:5432/d", true},
    {"other_database", "postgresql://u@h/d", "postgresql://u@h/e", false},
    {"other_user", "postgresql://u@h/d", "postgresql://v@h/d", false},
    {"other_port", "postgresql://u@h:5433/d", "postgresql://u@h:5434/d", false},
    {"other_host", "postgresql://u@h/d", "postgresql://u@k/d", false},
    {"socket_folder", "postgresql://u@/d?host=/run/pg", "postgresql://u@/d?host=/tmp", false},
    {"nothing_stored", "postgresql://u@h/d", "", false},
};

class SameServerTest : public ::testing::TestWithParam<SameCase> {};

TEST_P(SameServerTest, HostPortDatabaseAndUserAllEqual) {
    EXPECT_EQ(sameServer(GetParam().a, GetParam().b), GetParam().same);
}

INSTANTIATE_TEST_SUITE_P(Locations, SameServerTest, ::testing::ValuesIn(kSame),
                         [](const auto& info) { return std::string(info.param.id); });

// A server of its own, restarted under a running archive: the statement after the restart
// works; a transaction open across it fails, and the next one works.
TEST(ServerRestart, TheNextStatementReconnects) {
    QTemporaryDir folder(QDir::tempPath() + "/ordivo-pg-XXXXXX");
    ASSERT_TRUE(folder.isValid());
    ordivo::test::PgServer server(folder.path());
    server.run("CREATE DATABASE riavvio");
    Database db = Database::create(server.location("riavvio"));
    db.execute("CREATE TABLE NOTE (ID LONG, TESTO TEXT(20))", ExecuteMode::FailOnError);
    db.execute("INSERT INTO NOTE VALUES (1, 'prima')", ExecuteMode::FailOnError);

    server.restart();
    db.execute("INSERT INTO NOTE VALUES (2, 'dopo')", ExecuteMode::FailOnError);
    EXPECT_EQ(rowsOf(db.openRecordset("SELECT ID FROM NOTE ORDER BY ID")),
              QStringList({"1", "2"}));

    db.beginTrans();
    db.execute("INSERT INTO NOTE VALUES (3, 'persa')", ExecuteMode::FailOnError);
    server.restart();
    EXPECT_EQ(errorOf([&] {
                  db.execute("INSERT INTO NOTE VALUES (4, 'persa')", ExecuteMode::FailOnError);
              }),
              err::ConnectionFailed);
    db.rollback();  // the server dropped it with the session
    db.execute("INSERT INTO NOTE VALUES (5, 'ancora')", ExecuteMode::FailOnError);
    // A transaction's statements in the new session: each between a savepoint and its release.
    db.beginTrans();
    db.execute("INSERT INTO NOTE VALUES (?, 'nuova')", ExecuteMode::FailOnError, {6});
    db.commitTrans();
    EXPECT_EQ(rowsOf(db.openRecordset("SELECT ID FROM NOTE ORDER BY ID")),
              QStringList({"1", "2", "5", "6"}));
}

}  // namespace
}  // namespace ordivo::db::test

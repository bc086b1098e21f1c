// A server archive in an office: the stored password goes to its own server alone, a server
// asking for it in clear on a connection that is not encrypted is refused, a password written
// into a location is never shown, and a server restarted under the program is reached again.
#include "../DatabaseTest.h"

#include "platform/db/JetLiteral.h"
#include "platform/db/Transaction.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

namespace ordivo::db::test {
namespace {

// Speaks just enough of the server's start-up to ask for the password in clear, and writes
// whatever comes back into the file named on its command line.
const char* const kClearPasswordServer = R"(
import socket, struct, sys
capture = sys.argv[1]
s = socket.socket()
s.bind(('127.0.0.1', 0))
s.listen(16)
print(s.getsockname()[1], flush=True)
def read(c, n):
    b = b''
    while len(b) < n:
        d = c.recv(n - len(b))
        if not d: raise EOFError
        b += d
    return b
while True:
    c, _ = s.accept()
    c.settimeout(5)
    try:
        n, code = struct.unpack('!ii', read(c, 8))
        while code in (80877103, 80877104):  # encryption asked for: none here
            c.sendall(b'N')
            n, code = struct.unpack('!ii', read(c, 8))
        read(c, n - 8)
        c.sendall(b'R' + struct.pack('!ii', 8, 3))
        kind = read(c, 1)
        n, = struct.unpack('!i', read(c, 4))
        with open(capture, 'ab') as f:
            f.write(kind + read(c, n - 4) + b'\n')
        m = b'SFATAL\0C28P01\0Mpassword authentication failed\0\0'
        c.sendall(b'E' + struct.pack('!i', len(m) + 4) + m)
    except Exception:
        pass
    c.close()
)";

class ClearPasswordServer : public ::testing::Test {
protected:
    void SetUp() override {
        // Only what the program gives is sent: no password of the environment or a file.
        qunsetenv("PGPASSWORD");
        qputenv("PGPASSFILE", m_dir.file("nessuno").toUtf8());
        m_capture = m_dir.file("ricevuto");
        m_server.start("python3", {"-c", kClearPasswordServer, m_capture});
        ASSERT_TRUE(m_server.waitForReadyRead(10000)) << "python3 is needed";
        m_port = QString::fromLatin1(m_server.readLine()).trimmed();
        m_stored = "postgresql://agente@127.0.0.1:" + m_port + "/archivio";
        setServerPasswordProvider(passwordForStoredServer([this] { return m_stored; },
                                                          [] { return QString("segreta"); }));
    }
    void TearDown() override {
        setServerPasswordProvider({});
        m_server.kill();
        m_server.waitForFinished();
    }
    QString received() const {
        QFile f(m_capture);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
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
    QProcess m_server;
    QString m_capture, m_port, m_stored;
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
    EXPECT_EQ(rowsOf(db.openRecordset("SELECT ID FROM NOTE ORDER BY ID")),
              QStringList({"1", "2", "5"}));
}

}  // namespace
}  // namespace ordivo::db::test

// The exchange FTP client against a real local server: what lands where, every failure's report
// line by line, names that must not leave their folder, TLS, and the event loop during a wait.
#include "platform/ftp/FTP.h"

#include "support/FtpTestServer.h"
#include "support/QStringPrinter.h"
#include "support/TempFolder.h"

#include "platform/settings/ProgramFolders.h"

#include <QDir>
#include <QFile>
#include <QTimer>
#include <QLoggingCategory>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace ordivo::ftp {
namespace {

using test::FtpTestServer;

// Runs the FTP client over real sockets against a local server and judges it by the files on both
// sides, the lines of the error report and the logins the server noted. The fixture keeps a server
// folder and a local folder under one temporary folder; a test starts the server first, as init()
// takes its port, then calls the client. FTPInit contacts nothing, so faults of connection and
// login appear at the first transfer. The TLS tests add a program folder, whose files carry the
// settings and the known TLS hosts from one client instance to the next, and collect warnings in a
// global list.
const QString kCrLf = QStringLiteral("\r\n");

// An empty line inside the report stays in the list as an empty string, so the positions of the
// lines after it hold.
QStringList reportLines(const QString& report)
{
    return report.split(kCrLf);
}

// The four lines a refusal by the server or the transfer gives.
QStringList refusal(const QString& message, const char* procedure)
{
    // The empty third line stands where the longer kind of report, checked by the set-up tests,
    // has its "Error Number". A test can therefore tell the two kinds apart by index 2.
    return {QStringLiteral("Error Msg: ") + message,
            QStringLiteral("Procedure: ") + QLatin1String(procedure), QString(),
            QStringLiteral("Error Source: ") + FTP::kErrorSource};
}

// Makes bytes that depend on their position, so that a lost or repeated block of, say, 4096 bytes
// puts the rest out of step. i * 7 alone would repeat after 256 bytes; i / 251 shifts it by one at
// each multiple of 251. For i = 250 the sum is 1750, byte 214; for i = 251 it is 1757 + 1 = 1758,
// byte 222, a step of 8 instead of 7.
QByteArray pattern(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char((i * 7 + i / 251) & 0xff);
    return bytes;
}

// Makes the parent folders first, so a test can write to a nested remote path in one call, and
// cuts off what an existing file held. A failed open ends this helper but not the test that called
// it.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
}

// Gives "<missing>" for a file that cannot be opened, so a comparison with expected bytes fails in
// plain words and an absent file is not mistaken for an empty one.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Hidden files are listed too, so a partial download kept under a dot name would be seen. Folders
// are left out, and a folder that does not exist gives an empty list just as an empty one does.
QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

class FtpTest : public ::testing::Test {
protected:
    void SetUp() override { QDir().mkpath(local()); }

    // Starts a server on the "server" folder and keeps it in m_server, replacing one started
    // earlier. It has to run before init() and remote(), which both go through m_server; a test
    // that needs no server calls FTPInit itself.
    FtpTestServer& server(FtpTestServer::Options options = {})
    {
        m_server = std::make_unique<FtpTestServer>(m_dir.file("server"), options);
        return *m_server;
    }
    // FTPInit as the exchange windows call it, with the test server's port.
    void init(FTP& ftp, const char* password = FtpTestServer::kPassword, std::int16_t timeout = 0)
    {
        // A refused set-up ends init() but not the test, so the transfers after it would fail as
        // well; the first failure in the output is the one to read.
        QString error;
        ASSERT_TRUE(ftp.FTPInit(QStringLiteral("127.0.0.1"), FtpTestServer::kUser,
                                QString::fromUtf8(password), timeout,
                                m_server->port(), QString(), error))
            << error.toStdString();
        EXPECT_EQ(error, QString());
    }
    QString local() const { return m_dir.file("local"); }
    QString local(const QString& name) const { return local() + u'/' + name; }
    QString remote(const QString& path) const { return m_server->root() + u'/' + path; }

    test::TempFolder m_dir;
    // Declared after m_dir and so destroyed before it: the server is gone before the folder object
    // it works in.
    std::unique_ptr<FtpTestServer> m_server;
};

// --- set-up -------------------------------------------------------------------------------

struct InitCase {
    const char* id;
    std::int16_t timeout;
    int port;
    const char* proxy;
    int expectedTimeout;
    int expectedPort;
};
// Zero gives 60 for the time-out and 21 for the port. The row with 50021 guards the width of the
// port: kept in a signed 16-bit number, as the time-out is, it would come back as 50021 - 65536 =
// -15515.
const InitCase kInit[] = {
    {"defaults", 0, 0, "", 60, 21},
    {"timeout_given", 45, 0, "", 45, 21},
    {"port_given", 0, 2121, "", 60, 2121},
    {"port_above_16_bits", 0, 50021, "", 60, 50021},
    {"named_proxy", 0, 0, "proxy.agenzia.it:3128", 60, 21},
};

class FtpInitTest : public ::testing::TestWithParam<InitCase> {};

TEST_P(FtpInitTest, ZeroMeansTheDefaultAndAnythingElseIsTaken)
{
    const InitCase& c = GetParam();
    FTP ftp;
    QString error;
    ASSERT_TRUE(ftp.FTPInit("ftp.agenzia.it", "u", "p", c.timeout, c.port,
                            QString::fromLatin1(c.proxy), error));
    EXPECT_EQ(ftp.requestTimeout(), c.expectedTimeout);
    EXPECT_EQ(ftp.remotePort(), c.expectedPort);
    EXPECT_EQ(ftp.proxy(), QString::fromLatin1(c.proxy));
    EXPECT_EQ(error, QString());
}

INSTANTIATE_TEST_SUITE_P(Settings, FtpInitTest, ::testing::ValuesIn(kInit),
                         [](const auto& info) { return std::string(info.param.id); });

struct BadInitCase {
    const char* id;
    const char* host;
    const char* password;
    std::int16_t timeout;
    int port;
    const char* property;  // the one the report names
};
// Each row spoils one setting and leaves the others good, so the property in the report can come
// from that row's fault alone. The numbers sit at the edges: -1 is just below the accepted zero,
// and 65536 is one above the highest TCP port, 65535.
const BadInitCase kBadInit[] = {
    {"scheme_in_host", "ftp://ftp.agenzia.it", "p", 0, 0, "URL"},
    {"path_in_host", "ftp.agenzia.it/altro", "p", 0, 0, "URL"},
    {"account_in_host", "utente@ftp.agenzia.it", "p", 0, 0, "URL"},
    {"port_in_host", "ftp.agenzia.it:21", "p", 0, 0, "URL"},
    {"empty_host", "", "p", 0, 0, "URL"},
    {"line_break_in_password", "ftp.agenzia.it", "se\r\nDELE x", 0, 0, "Password"},
    {"negative_timeout", "ftp.agenzia.it", "p", -1, 0, "RequestTimeout"},
    {"port_beyond_tcp", "ftp.agenzia.it", "p", 0, 65536, "RemotePort"},
};

class FtpBadInitTest : public ::testing::TestWithParam<BadInitCase> {};

// The host goes into the address as it stands and the password into a command line, so neither
// may carry more; the report names the setting, never the password's value.
TEST_P(FtpBadInitTest, RefusedWithTheInitialisationReport)
{
    const BadInitCase& c = GetParam();
    FTP ftp;
    QString error;
    EXPECT_FALSE(ftp.FTPInit(QString::fromLatin1(c.host), "u", QString::fromLatin1(c.password),
                             c.timeout, c.port, QString(), error));
    // This is the five-line report, with a number and a description. The whole list is compared,
    // so a password copied into the text would show, and its line break would also add a line.
    EXPECT_EQ(reportLines(error),
              (QStringList{"Error Msg: Error initializing FTP connection.",
                           "Procedure: FTPInitError", "Error Number: 380",
                           "Error Source: " + FTP::kErrorSource,
                           "Description: Valore di proprietà non valido: "
                               + QLatin1String(c.property)}));
}

INSTANTIATE_TEST_SUITE_P(Settings, FtpBadInitTest, ::testing::ValuesIn(kBadInit),
                         [](const auto& info) { return std::string(info.param.id); });

// --- transfers ----------------------------------------------------------------------------

TEST_F(FtpTest, PutStoresTheFileUnderTheFolderReplacingAnOldOneAndLeavesTheErrorAlone)
{
    server();
    QDir().mkpath(remote("A/B"));
    writeFile(remote("A/B/x.zip"), "old remote bytes");
    const QByteArray bytes = pattern(300000);
    writeFile(local("x.zip"), bytes);

    FTP ftp;
    init(ftp);
    // A successful put does not clear the text, so a caller has to go by the returned value: a
    // text that is not empty may come from an earlier call.
    QString error = QStringLiteral("earlier text");
    EXPECT_TRUE(ftp.FTPPut(local(), "x.zip", "A/B", error));
    EXPECT_EQ(error, QStringLiteral("earlier text"));
    EXPECT_EQ(readFile(remote("A/B/x.zip")), bytes);

    // The same instance goes on over its connection.
    writeFile(local("x.zip"), "second");
    // A slash at the end of either folder must make no difference. The new content is far shorter
    // than the 300000 bytes before it, so a put that overwrote the start without cutting off the
    // rest would fail the next check.
    EXPECT_TRUE(ftp.FTPPut(local() + u'/', "x.zip", "A/B/", error));
    EXPECT_EQ(readFile(remote("A/B/x.zip")), QByteArray("second"));
    ftp.FTPClose();
}

struct GetCase {
    const char* id;
    const char* remotePath;  // where the file lies under the login folder
    const char* folder;
    bool specifyFolder;
};
const GetCase kGets[] = {
    {"from_a_folder", "InOutAgenti/Q7_1.zip", "InOutAgenti", true},
    {"from_a_nested_folder", "dati/InOutAgenti/Q7_1.zip", "dati/InOutAgenti", true},
    // without bSpecifyFolder the folder is ignored
    {"from_the_login_folder", "Q7_1.zip", "InOutAgenti", false},
};

class FtpGetTest : public FtpTest, public ::testing::WithParamInterface<GetCase> {};

TEST_P(FtpGetTest, GetReplacesTheLocalFileWithTheRemoteBytes)
{
    const GetCase& c = GetParam();
    server();
    const QByteArray bytes = pattern(200000);
    writeFile(remote(c.remotePath), bytes);
    writeFile(local("Q7_1.zip"), "old local package");
    // The old file is read-only, so for an ordinary user a get that simply opened it for writing
    // would be refused. It has to be removed or replaced, which depends on the rights of the
    // folder and not on those of the file.
    QFile::setPermissions(local("Q7_1.zip"), QFileDevice::ReadOwner);

    FTP ftp;
    init(ftp);
    QString error;
    EXPECT_TRUE(ftp.FTPGet(local(), "Q7_1.zip", c.folder, error, c.specifyFolder))
        << error.toStdString();
    EXPECT_EQ(error, QString());
    EXPECT_EQ(readFile(local("Q7_1.zip")), bytes);
    // Exactly one name may be there: a temporary file left beside the finished download would show
    // up in this list.
    EXPECT_EQ(filesIn(local()), QStringList{"Q7_1.zip"});
    ftp.FTPClose();
}

INSTANTIATE_TEST_SUITE_P(Folders, FtpGetTest, ::testing::ValuesIn(kGets),
                         [](const auto& info) { return std::string(info.param.id); });

TEST_F(FtpTest, AFailedGetLeavesNeitherTheOldFileNorAPartialOne)
{
    server();
    QDir().mkpath(remote("InOutAgenti"));
    // The old package has to go even though the get fails. Left in place, it could be taken by the
    // next step of an exchange for the one just fetched.
    writeFile(local("Q7_1.zip"), "old local package");

    FTP ftp;
    init(ftp);
    QString error;
    EXPECT_FALSE(ftp.FTPGet(local(), "Q7_1.zip", "InOutAgenti", error, true));
    EXPECT_EQ(reportLines(error),
              refusal("550 /InOutAgenti/Q7_1.zip is not retrievable.", "FTPGet"));
    EXPECT_EQ(filesIn(local()), QStringList());
}

TEST_F(FtpTest, AWrongPasswordShowsAtTheFirstTransferWithTheServersWords)
{
    server();
    writeFile(local("x.zip"), "x");
    FTP ftp;
    init(ftp, "sbagliata");  // accepted: nothing is contacted yet
    QString error;
    EXPECT_FALSE(ftp.FTPPut(local(), "x.zip", "", error));
    EXPECT_EQ(reportLines(error), refusal("530 Authentication failed.", "FTPPut"));
    // The report quotes the server's reply, but the password that was tried must not appear in it.
    EXPECT_FALSE(error.contains(u"sbagliata"));
    EXPECT_FALSE(QFile::exists(remote("x.zip")));
}

struct GoneCase {
    const char* id;
    bool upload;
};
const GoneCase kGone[] = {{"during_a_put", true}, {"during_a_get", false}};

class FtpServerGoneTest : public FtpTest, public ::testing::WithParamInterface<GoneCase> {};

TEST_P(FtpServerGoneTest, TheTransferFailsWithItsReportAndNoPartialFile)
{
    const bool upload = GetParam().upload;
    // The pace is 200000 bytes a second, so by the stop at 700 ms at most about 140000 of the
    // 2000000 bytes have passed. The stop thus falls well inside the transfer, with a wide margin
    // on a slow machine.
    server({FtpTestServer::Tls::None, 200000});
    const QByteArray bytes = pattern(2000000);  // ten seconds at the server's pace
    writeFile(upload ? local("big.zip") : remote("big.zip"), bytes);

    FTP ftp;
    init(ftp);
    // The timer is served by the event loop of this thread, which is inside FTPPut or FTPGet by
    // then. It can fire during the transfer just because the client keeps that loop running while
    // it waits.
    QTimer::singleShot(700, [this] { m_server->stop(); });
    QString error;
    const bool ok = upload ? ftp.FTPPut(local(), "big.zip", "", error)
                           : ftp.FTPGet(local(), "big.zip", "", error, true);
    EXPECT_FALSE(ok);
    const QStringList lines = reportLines(error);
    // The words after "Error Msg: " depend on the way the connection broke, so the test asks for
    // the prefix with some text behind it and compares the other three lines exactly.
    ASSERT_EQ(lines.size(), 4) << error.toStdString();
    EXPECT_TRUE(lines[0].startsWith(u"Error Msg: ")) << error.toStdString();
    EXPECT_GT(lines[0].size(), QStringLiteral("Error Msg: ").size());
    EXPECT_EQ(lines[1], upload ? QStringLiteral("Procedure: FTPPut")
                               : QStringLiteral("Procedure: FTPGet"));
    EXPECT_EQ(lines[2], QString());
    EXPECT_EQ(lines[3], "Error Source: " + FTP::kErrorSource);
    // Checked for a get alone: in the put case big.zip is the source file and rightly stays in the
    // local folder.
    if (!upload) {
        EXPECT_EQ(filesIn(local()), QStringList());
    }
}

INSTANTIATE_TEST_SUITE_P(Transfers, FtpServerGoneTest, ::testing::ValuesIn(kGone),
                         [](const auto& info) { return std::string(info.param.id); });

// A listening socket nobody serves: the connection is made and no greeting ever comes.
class SilentServer {
public:
    // Port 0 lets the system pick a free port, and getsockname reads back which one. If a step
    // fails, m_port stays 0, which the test checks before going on. There is no accept(): the
    // kernel completes the connection from the listen queue, so the client connects and then waits
    // for a greeting.
    SilentServer()
    {
        m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(m_socket, reinterpret_cast<sockaddr*>(&address), length) == 0
            && ::listen(m_socket, 4) == 0
            && ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            m_port = ntohs(address.sin_port);
    }
    ~SilentServer() { ::close(m_socket); }
    int port() const { return m_port; }

private:
    int m_socket = -1;
    int m_port = 0;
};

TEST_F(FtpTest, ASilentServerEndsTheWaitAfterTheRequestTimeOut)
{
    SilentServer silent;
    ASSERT_NE(silent.port(), 0);
    writeFile(local("Q7_1.zip"), "old");
    FTP ftp;
    QString error;
    // FTPInit is called directly because the fixture's init() takes the port from m_server, which
    // is empty here. The time-out of 1 keeps the test short, where a zero would mean 60.
    ASSERT_TRUE(ftp.FTPInit("127.0.0.1", "u", "p", 1, silent.port(),
                            QString(), error));
    EXPECT_FALSE(ftp.FTPGet(local(), "Q7_1.zip", "", error, true));
    const QStringList lines = reportLines(error);
    ASSERT_EQ(lines.size(), 4) << error.toStdString();
    // The text comes from below the client and may be worded in either way, so both spellings
    // pass, in any case.
    EXPECT_TRUE(lines[0].contains(u"timeout", Qt::CaseInsensitive)
                || lines[0].contains(u"timed out", Qt::CaseInsensitive))
        << error.toStdString();
    EXPECT_EQ(lines[1], QStringLiteral("Procedure: FTPGet"));
    EXPECT_EQ(filesIn(local()), QStringList());
}

TEST_F(FtpTest, TheEventLoopRunsWhileATransferWaits)
{
    // At 20000000 bytes a second the 5242880 bytes need about 0.26 s, which leaves a 1 ms timer
    // ample time to tick. Without a limit on the pace the transfer could end before the first tick
    // and fail the test for no reason.
    server({FtpTestServer::Tls::None, 20000000});
    const QByteArray bytes = pattern(5 * 1024 * 1024);
    writeFile(local("big.zip"), bytes);
    FTP ftp;
    init(ftp);
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(1);
    QString error;
    EXPECT_TRUE(ftp.FTPPut(local(), "big.zip", "", error)) << error.toStdString();
    timer.stop();
    EXPECT_GT(ticks, 0);
    EXPECT_EQ(readFile(remote("big.zip")), bytes);
}

// --- put-all and delete -------------------------------------------------------------------

TEST_F(FtpTest, PutAllSendsTheMatchingFilesUnderUpperCaseNames)
{
    server();
    QDir().mkpath(remote("InOutAgenti"));
    writeFile(local("a.zip"), "package a");
    // The mixed-case extension must match ".zip" all the same, and the file arrives as B.ZIP with
    // its bytes unchanged. The database does not match, and the folder made below is there because
    // its name contains the extension without being a file to send.
    writeFile(local("b.Zip"), "package b");
    writeFile(local("c.mdb"), "database");
    QDir().mkpath(local("d.zip.folder"));

    FTP ftp;
    init(ftp);
    QString error;
    EXPECT_TRUE(ftp.FTPPutAll(local(), ".zip", "InOutAgenti", error)) << error.toStdString();
    EXPECT_EQ(filesIn(remote("InOutAgenti")), (QStringList{"A.ZIP", "B.ZIP"}));
    EXPECT_EQ(readFile(remote("InOutAgenti/B.ZIP")), QByteArray("package b"));
    EXPECT_EQ(error, QString());

    // Finding nothing to send counts as a failure, but its text is one bare sentence without the
    // "Error Msg" and "Procedure" lines, so code that reads the report by line must allow for it.
    EXPECT_FALSE(ftp.FTPPutAll(local(), ".RAR", "InOutAgenti", error));
    EXPECT_EQ(error, QStringLiteral("No files found."));
}

TEST_F(FtpTest, PutAllStopsAtTheFirstFailedUpload)
{
    server();
    for (const char* name : {"a.zip", "b.zip", "c.zip", "d.zip"})
        writeFile(local(name), name);
    // Listed in the folder's own order; the second one meets a folder of its name remotely.
    const QStringList order = QDir(local()).entryList(QDir::Files, QDir::Unsorted);
    ASSERT_EQ(order.size(), 4);
    // A folder in the place of the target makes the upload of order[1] fail. If the order is c, a,
    // d, b, the folder is out/A.ZIP: C.ZIP must have arrived, while D.ZIP and B.ZIP must not. The
    // test holds as long as the client lists the folder in this same unsorted order.
    QDir().mkpath(remote("out/" + order[1].toUpper()));

    FTP ftp;
    init(ftp);
    QString error;
    // The extension is given without its dot here and still selects the files.
    EXPECT_FALSE(ftp.FTPPutAll(local(), "ZIP", "out", error));
    // The report of the single put is handed on unchanged, so it names FTPPut and not FTPPutAll.
    EXPECT_EQ(reportLines(error).value(1), QStringLiteral("Procedure: FTPPut"));
    EXPECT_TRUE(QFile::exists(remote("out/" + order[0].toUpper())));
    EXPECT_FALSE(QFile::exists(remote("out/" + order[2].toUpper())));
    EXPECT_FALSE(QFile::exists(remote("out/" + order[3].toUpper())));
}

TEST_F(FtpTest, PutAllOfAMissingFolderNamesTheRunTimeError)
{
    FTP ftp;
    QString error;
    // No server is started for this test. The missing folder has to be noticed before a connection
    // is tried, or the report would speak of the network instead of the path.
    ASSERT_TRUE(ftp.FTPInit("127.0.0.1", "u", "p", 0, 0, QString(), error));
    const QString missing = local("manca");
    EXPECT_FALSE(ftp.FTPPutAll(missing, ".ZIP", "out", error));
    EXPECT_EQ(reportLines(error),
              (QStringList{"Error Msg: Error during FTP Put operation.", "Procedure: FTPPutAll",
                           "Error Number: 76", "Error Source: " + FTP::kErrorSource,
                           "Description: Impossibile trovare il percorso: " + missing}));
}

TEST_F(FtpTest, DeleteRemovesTheRemoteFileAndReportsAMissingOne)
{
    server();
    writeFile(remote("InOutAgenti/Q7_1.zip"), "package");
    // A second file in the same folder shows that the delete takes the named file and nothing
    // beside it.
    writeFile(remote("InOutAgenti/Q7_2.zip"), "other");

    FTP ftp;
    init(ftp);
    QString error;
    EXPECT_TRUE(ftp.FTPDelete("Q7_1.zip", "InOutAgenti", error)) << error.toStdString();
    EXPECT_EQ(filesIn(remote("InOutAgenti")), QStringList{"Q7_2.zip"});
    EXPECT_EQ(error, QString());

    EXPECT_FALSE(ftp.FTPDelete("Q7_1.zip", "InOutAgenti", error));
    EXPECT_EQ(reportLines(error), refusal("550 No such file or directory.", "FTPDelete"));
    EXPECT_EQ(filesIn(remote("InOutAgenti")), QStringList{"Q7_2.zip"});
}

// --- names from outside -------------------------------------------------------------------

struct NameCase {
    const char* id;
    const char* name;
};
// A backslash is an ordinary character in a Unix file name but separates folders on Windows, so it
// is refused as well. The row with the line break would, sent as part of a command, make the
// server read DELE victim.txt as a command of its own.
const NameCase kNames[] = {
    {"parent", "../victim.txt"},
    {"subfolder", "sub/victim.txt"},
    {"backslash", "..\\victim.txt"},
    {"dot_dot", ".."},
    {"line_break", "x.zip\r\nDELE victim.txt"},
    {"empty", ""},
};

class FtpNameTest : public FtpTest, public ::testing::WithParamInterface<NameCase> {};

// A file name stays in its folder on both sides: nothing outside it is read, written or
// deleted, and the report names the bad name.
TEST_P(FtpNameTest, ANameThatWouldLeaveItsFolderIsRefused)
{
    const QString name = QString::fromLatin1(GetParam().name);
    server();
    // A file is laid at the places the names could lead to: above the local folder, in its sub
    // folder, above the remote "out" and in "out/sub". Their contents are compared at the end, so
    // a name that slipped through shows up as a changed or missing file.
    writeFile(m_dir.file("victim.txt"), "local victim");
    writeFile(local("sub/victim.txt"), "local victim");
    writeFile(remote("victim.txt"), "remote victim");
    writeFile(remote("out/sub/victim.txt"), "remote victim");

    FTP ftp;
    init(ftp);
    QString error;
    // A get removes the old local file even when it fails, so the name has to be checked before
    // that removal; otherwise the refusal would come after a file outside the folder was already
    // gone.
    EXPECT_FALSE(ftp.FTPGet(local(), name, "out", error, true));
    // value() gives an empty string when the report has fewer lines, so a short report fails the
    // comparison instead of reading past the end of the list.
    EXPECT_EQ(reportLines(error).value(2), QStringLiteral("Error Number: 52"));
    EXPECT_FALSE(ftp.FTPPut(local(), name, "out", error));
    EXPECT_FALSE(ftp.FTPDelete(name, "out", error));
    EXPECT_EQ(reportLines(error).value(1), QStringLiteral("Procedure: FTPDelete"));

    EXPECT_EQ(readFile(m_dir.file("victim.txt")), QByteArray("local victim"));
    EXPECT_EQ(readFile(local("sub/victim.txt")), QByteArray("local victim"));
    EXPECT_EQ(readFile(remote("victim.txt")), QByteArray("remote victim"));
    EXPECT_EQ(readFile(remote("out/sub/victim.txt")), QByteArray("remote victim"));
    EXPECT_EQ(filesIn(remote("out")), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Names, FtpNameTest, ::testing::ValuesIn(kNames),
                         [](const auto& info) { return std::string(info.param.id); });

TEST_F(FtpTest, NamesWithAddressCharactersArriveAsTheyAre)
{
    server();
    // In an address # begins the fragment, ? begins the query and %20 stands for a blank. The
    // client has to encode these characters, the percent sign included, or the server would see a
    // shortened or different name.
    const QString name = QStringLiteral("pacchetto #1 %20?.zip");
    writeFile(local(name), "odd name");
    QDir().mkpath(remote("cartella con spazi"));
    FTP ftp;
    init(ftp);
    QString error;
    EXPECT_TRUE(ftp.FTPPut(local(), name, "cartella con spazi", error)) << error.toStdString();
    EXPECT_EQ(readFile(remote("cartella con spazi/" + name)), QByteArray("odd name"));
}

// --- TLS ----------------------------------------------------------------------------------

// The server takes nothing in plain, so a transfer that succeeds went encrypted.
TEST_F(FtpTest, ATrustedTlsServerIsUsedEncrypted)
{
    FtpTestServer& tls = server({FtpTestServer::Tls::Required, 0});
    writeFile(local("x.zip"), "cifrato");
    FTP ftp;
    // The server's own certificate is given as the authority to trust. Without it the transfer
    // ends as in the next test, with a certificate error.
    ftp.setCaFile(tls.certificate());
    init(ftp);
    QString error;
    EXPECT_TRUE(ftp.FTPPut(local(), "x.zip", "", error)) << error.toStdString();
    // Fetched into the folder above local(), so the bytes read back come from the server and
    // cannot be the file that was uploaded.
    EXPECT_TRUE(ftp.FTPGet(m_dir.path(), "x.zip", "", error, true)) << error.toStdString();
    EXPECT_EQ(readFile(m_dir.file("x.zip")), QByteArray("cifrato"));
}

// The server would take plain FTP too: an untrusted certificate must not make the client fall
// back to it.
TEST_F(FtpTest, AnUntrustedCertificateFailsAndNeverFallsBackToPlain)
{
    server({FtpTestServer::Tls::Offered, 0});
    writeFile(local("x.zip"), "segreto");
    FTP ftp;
    init(ftp);
    QString error;
    EXPECT_FALSE(ftp.FTPPut(local(), "x.zip", "", error));
    const QStringList lines = reportLines(error);
    ASSERT_EQ(lines.size(), 4) << error.toStdString();
    EXPECT_TRUE(lines[0].contains(u"certificate", Qt::CaseInsensitive)) << error.toStdString();
    EXPECT_EQ(lines[1], QStringLiteral("Procedure: FTPPut"));
    // The report alone would not show a second attempt in plain; the absence of the file on the
    // server does.
    EXPECT_FALSE(QFile::exists(remote("x.zip")));
}


// --- TLS kept once accepted -------------------------------------------------------------

QStringList g_logged;

// Qt takes a plain function pointer as message handler, which cannot carry the test object, hence
// the global list. Warnings of the two categories are kept; other messages are dropped, not
// printed, while the handler is installed.
void recordMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    const QLatin1String category(context.category);
    if (type == QtWarningMsg
        && (category == QLatin1String("ordivo.ftp")
            || category == QLatin1String("ordivo.settings")))
        g_logged << text;
}

// An instance folder of the test's own, where the hosts that spoke TLS are kept, and the log
// read as it is written.
class FtpTlsMemoryTest : public FtpTest {
protected:
    // The base class makes the local folder first. The list is emptied before the handler goes in,
    // so it starts without messages from an earlier test.
    void SetUp() override
    {
        FtpTest::SetUp();
        QDir().mkpath(m_dir.file("istanza"));
        settings::setProgramFolder(m_dir.file("istanza"));
        g_logged.clear();
        m_previousHandler = qInstallMessageHandler(recordMessage);
    }
    // The handler and the two paths are global and outlast the test. Left as they are, later tests
    // would log into this list and look for settings in this test's folder.
    void TearDown() override
    {
        qInstallMessageHandler(m_previousHandler);
        settings::PathProgramma.clear();
        settings::FileIni.clear();
    }
    // An FTP server of its own folder: the same host, another port.
    std::unique_ptr<FtpTestServer> serverIn(const char* name, FtpTestServer::Tls tls)
    {
        return std::make_unique<FtpTestServer>(m_dir.file(name),
                                               FtpTestServer::Options{tls, 0});
    }
    // Each call uses a new FTP object, so nothing learned about a host is carried over in the
    // instance: what one call leaves for the next has to be in the program folder. With no ca the
    // server's certificate is not trusted.
    bool put(FtpTestServer& at, QString& error, const QString& ca = {})
    {
        FTP ftp;
        ftp.setCaFile(ca);
        EXPECT_TRUE(ftp.FTPInit(QStringLiteral("127.0.0.1"), FtpTestServer::kUser,
                                QString::fromUtf8(FtpTestServer::kPassword), 0, at.port(),
                                QString(), error));
        writeFile(local("x.zip"), "dati");
        return ftp.FTPPut(local(), "x.zip", "", error);
    }

    // ordivo.ini holding section [ServerScambio] with this line (none: an empty section).
    void writeIni(const QByteArray& line)
    {
        // The line goes in as raw bytes, so a character above 127 stays the single byte a
        // Windows-1252 file holds.
        writeFile(settings::FileIni, "[ServerScambio]\r\n" + line + "\r\n");
    }
    // Worked out at each call, so it follows a test that changes the program folder halfway.
    QString tlsHostsFile() const { return settings::PathProgramma + FTP::kTlsHostsFile; }

    QtMessageHandler m_previousHandler = nullptr;
};

// Refusal for want of TLS has two texts: this one when ordivo.ini asks for it, the next when the
// host is on the list of those that used TLS before. Comparing the full text shows which of the
// two rules stopped the login.
const QString kSettingsRequireTls =
    QStringLiteral("Error Msg: Il server 127.0.0.1 non offre la cifratura (TLS) che le "
                   "impostazioni richiedono: accesso non eseguito.");
const QString kTlsNoLongerOffered =
    QStringLiteral("Error Msg: Il server 127.0.0.1 non offre più la cifratura (TLS) che aveva "
                   "accettato: accesso non eseguito, la password non è stata inviata.");

// Someone in between makes the server refuse AUTH TLS: the password must not go in plain.
TEST_F(FtpTlsMemoryTest, AHostThatAcceptedTlsIsNeverLoggedIntoInPlainAgain)
{
    const auto encrypted = serverIn("tls", FtpTestServer::Tls::Offered);
    QString error;
    ASSERT_TRUE(put(*encrypted, error, encrypted->certificate())) << error.toStdString();
    EXPECT_EQ(encrypted->logins(), QStringList{"tls"});
    EXPECT_EQ(g_logged, QStringList());

    // The same address on another port: the memory goes by host, so this counts as the server that
    // accepted TLS a moment ago. No settings file was written, so the refusal rests on that memory
    // alone.
    const auto plain = serverIn("plain", FtpTestServer::Tls::None);
    EXPECT_FALSE(put(*plain, error));
    // logins() tells how the logins that reached the server were made, "tls" or "plain", including
    // refused ones. An empty list therefore shows that no password was sent, which the missing
    // file alone would not prove.
    EXPECT_EQ(plain->logins(), QStringList());
    const QStringList lines = reportLines(error);
    ASSERT_EQ(lines.size(), 4) << error.toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("Error Msg: Il server 127.0.0.1 non offre più la "
                                       "cifratura (TLS) che aveva accettato: accesso non "
                                       "eseguito, la password non è stata inviata."));
    EXPECT_FALSE(QFile::exists(plain->root() + "/x.zip"));
    EXPECT_EQ(g_logged, QStringList());
}

TEST_F(FtpTlsMemoryTest, TheSettingThatRequiresTlsRefusesAPlainServerAtOnce)
{
    QFile ini(settings::FileIni);
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[ServerScambio]\r\nRichiediTLS=S\r\n");
    ini.close();
    // No encrypted exchange has come before, so the host is not on the list and the setting alone
    // must stop the login, at the very first contact.
    const auto plain = serverIn("plain", FtpTestServer::Tls::None);
    QString error;
    EXPECT_FALSE(put(*plain, error));
    EXPECT_EQ(plain->logins(), QStringList());
    EXPECT_EQ(reportLines(error).value(0),
              QStringLiteral("Error Msg: Il server 127.0.0.1 non offre la cifratura (TLS) che "
                             "le impostazioni richiedono: accesso non eseguito."));
    EXPECT_FALSE(QFile::exists(plain->root() + "/x.zip"));
}

// A peer that speaks only plain FTP keeps working; the log says so, once per exchange.
TEST_F(FtpTlsMemoryTest, AServerThatNeverSpokeTlsIsUsedInPlainAndTheLogSaysSo)
{
    const auto plain = serverIn("plain", FtpTestServer::Tls::None);
    FTP ftp;
    QString error;
    ASSERT_TRUE(ftp.FTPInit(QStringLiteral("127.0.0.1"), FtpTestServer::kUser,
                            QString::fromUtf8(FtpTestServer::kPassword), 0, plain->port(),
                            QString(), error));
    writeFile(local("x.zip"), "dati");
    ASSERT_TRUE(ftp.FTPPut(local(), "x.zip", "", error)) << error.toStdString();
    ASSERT_TRUE(ftp.FTPGet(m_dir.path(), "x.zip", "", error, true)) << error.toStdString();
    // The put and the get share one connection: one login and one warning for two transfers.
    EXPECT_EQ(plain->logins(), QStringList{"plain"});
    ASSERT_EQ(g_logged.size(), 1) << g_logged.join('\n').toStdString();
    EXPECT_TRUE(g_logged[0].startsWith("WARNING: the exchange server 127.0.0.1 does not offer "
                                       "encryption"))
        << g_logged[0].toStdString();
    EXPECT_FALSE(g_logged[0].contains(QString::fromUtf8(FtpTestServer::kPassword)));
    // A host known in plain must not be put on the list, since a listed host is refused in plain
    // from then on and the next exchange with this server would fail.
    EXPECT_FALSE(QFile::exists(settings::PathProgramma + FTP::kTlsHostsFile));
}

struct RichiediCase {
    const char* id;
    const char* line;  // in Windows-1252, as the settings file is
    bool required;
    bool logged;  // a warning names the key: the value is neither yes nor no
};
// An empty or absent value means no and gives no warning, so an installation without the key goes
// on working in plain. A value that cannot be read as yes or no counts as required and is logged:
// "0" therefore refuses a plain server although it looks like a no.
const RichiediCase kRichiedi[] = {
    {"S", "RichiediTLS=S", true, false},
    {"Si", "RichiediTLS=Si", true, false},
    {"SI", "RichiediTLS=SI", true, false},
    {"Si_accented", "RichiediTLS=S\xEC", true, false},
    {"N", "RichiediTLS=N", false, false},
    {"No", "RichiediTLS=No", false, false},
    {"NO", "RichiediTLS=NO", false, false},
    {"empty", "RichiediTLS=", false, false},
    {"absent", "Host=127.0.0.1", false, false},
    // The program's yes/no reading knows capital S and N only: the rest fails closed.
    {"lower_s", "RichiediTLS=s", true, true},
    {"one", "RichiediTLS=1", true, true},
    {"true", "RichiediTLS=true", true, true},
    {"yes", "RichiediTLS=yes", true, true},
    {"zero", "RichiediTLS=0", true, true},
    {"unknown", "RichiediTLS=forse", true, true},
};

class FtpRichiediTlsTest : public FtpTlsMemoryTest,
                           public ::testing::WithParamInterface<RichiediCase> {};

// A plain server must never see the password while the setting asks for TLS.
TEST_P(FtpRichiediTlsTest, ThePasswordReachesAPlainServerOnlyWhenTlsIsNotRequired)
{
    const RichiediCase& c = GetParam();
    writeIni(c.line);
    const auto plain = serverIn("plain", FtpTestServer::Tls::None);
    QString error;
    // The result is the opposite of required. For "N" the put succeeds and the server notes one
    // plain login; for "s" it fails, the list of logins stays empty and the report opens with the
    // text about the settings.
    EXPECT_EQ(put(*plain, error), !c.required) << error.toStdString();
    EXPECT_EQ(plain->logins(), c.required ? QStringList() : QStringList{"plain"});
    if (c.required) {
        EXPECT_EQ(reportLines(error).value(0), kSettingsRequireTls);
    }
    // Filtered by the key's name because a permitted plain login logs a warning of its own about
    // the server, which would otherwise be counted in the "N" rows.
    const QStringList aboutTheKey = g_logged.filter(QStringLiteral("RichiediTLS"));
    EXPECT_EQ(aboutTheKey.size(), c.logged ? 1 : 0) << g_logged.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Spellings, FtpRichiediTlsTest, ::testing::ValuesIn(kRichiedi),
                         [](const auto& info) { return std::string(info.param.id); });

struct PinFileCase {
    const char* id;
    const char* contents;  // of the file of hosts before the exchange
    bool tlsFirst;         // a login to the TLS server comes first
};
const PinFileCase kPinFiles[] = {
    {"byte_order_mark_before_the_host",
     "\xEF\xBB\xBF" "127.0.0.1\r\n\r\naltro.server.it\r\n", false},
    // an editor left the last line without its end: the new host must not run into it
    {"last_line_open", "altro.server.it", true},
};

class FtpPinFileTest : public FtpTlsMemoryTest,
                       public ::testing::WithParamInterface<PinFileCase> {};

TEST_P(FtpPinFileTest, APinnedHostIsNeverLoggedIntoInPlain)
{
    const PinFileCase& c = GetParam();
    writeFile(tlsHostsFile(), c.contents);
    QString error;
    // The first row skips this step, so its refusal can come from nothing but the file as written
    // above: the host must be recognised behind the three bytes of the mark.
    if (c.tlsFirst) {
        const auto encrypted = serverIn("tls", FtpTestServer::Tls::Offered);
        ASSERT_TRUE(put(*encrypted, error, encrypted->certificate())) << error.toStdString();
    }
    const auto plain = serverIn("plain", FtpTestServer::Tls::None);
    EXPECT_FALSE(put(*plain, error));
    EXPECT_EQ(plain->logins(), QStringList());
    EXPECT_EQ(reportLines(error).value(0), kTlsNoLongerOffered);
}

INSTANTIATE_TEST_SUITE_P(Contents, FtpPinFileTest, ::testing::ValuesIn(kPinFiles),
                         [](const auto& info) { return std::string(info.param.id); });

struct LostPinCase {
    const char* id;
    bool fileIsAFolder;  // else the instance folder is missing, so the file cannot be made
};
const LostPinCase kLostPins[] = {{"file_is_a_folder", true}, {"instance_folder_missing", false}};

class FtpLostPinTest : public FtpTlsMemoryTest,
                       public ::testing::WithParamInterface<LostPinCase> {};

// Neither server gets a login: after an encrypted one the pin could not be kept, and a plain
// one may be the same host with someone in between.
TEST_P(FtpLostPinTest, APinThatCannotBeKeptStopsTheExchangeNamingTheFile)
{
    if (GetParam().fileIsAFolder)
        QDir().mkpath(tlsHostsFile());
    else
        settings::setProgramFolder(m_dir.file("istanza/manca"));
    // Built after the change of folder above, because tlsHostsFile() follows the program folder;
    // taken earlier, it would name the old path in the second case.
    const QString expected =
        QStringLiteral("Impossibile leggere o scrivere il file %1, dove sono annotati i server "
                       "che usano la cifratura (TLS): scambio con il server 127.0.0.1 interrotto.")
            .arg(tlsHostsFile());
    const auto encrypted = serverIn("tls", FtpTestServer::Tls::Offered);
    const auto plain = serverIn("plain", FtpTestServer::Tls::None);
    // The encrypted server's certificate is trusted here, so the file of hosts is the one thing
    // that can stop that exchange. Both servers must give the same report, and the empty list of
    // logins shows that the file is tried before the password goes out, not after.
    for (FtpTestServer* at : {encrypted.get(), plain.get()}) {
        QString error;
        EXPECT_FALSE(put(*at, error, encrypted->certificate()));
        EXPECT_EQ(reportLines(error), refusal(expected, "FTPPut"));
        EXPECT_EQ(at->logins(), QStringList());
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, FtpLostPinTest, ::testing::ValuesIn(kLostPins),
                         [](const auto& info) { return std::string(info.param.id); });

// The server refused the password, but it went over the network in the clear all the same.
TEST_F(FtpTlsMemoryTest, ARefusedPlainLoginIsLoggedAsAnAcceptedOne)
{
    const auto plain = serverIn("plain", FtpTestServer::Tls::None);
    // put() is no use here, as it logs in with the right password.
    FTP ftp;
    QString error;
    ASSERT_TRUE(ftp.FTPInit(QStringLiteral("127.0.0.1"), FtpTestServer::kUser, "sbagliata", 0,
                            plain->port(), QString(), error));
    writeFile(local("x.zip"), "dati");
    EXPECT_FALSE(ftp.FTPPut(local(), "x.zip", "", error));
    EXPECT_EQ(reportLines(error).value(0), QStringLiteral("Error Msg: 530 Authentication failed."));
    // A refused login is noted by the server like an accepted one, so this line proves that the
    // attempt was made in plain.
    EXPECT_EQ(plain->logins(), QStringList{"plain"});
    ASSERT_EQ(g_logged.size(), 1) << g_logged.join('\n').toStdString();
    EXPECT_TRUE(g_logged[0].startsWith("WARNING: the exchange server 127.0.0.1 does not offer "
                                       "encryption"))
        << g_logged[0].toStdString();
    // The warning is about a password sent in clear, and must not itself write that password into
    // the log.
    EXPECT_FALSE(g_logged[0].contains(u"sbagliata"));
}

}  // namespace
}  // namespace ordivo::ftp

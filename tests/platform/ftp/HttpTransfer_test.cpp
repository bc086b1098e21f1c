// HTTP requests against a real local server: what goes out, what comes back, and every way a
// transfer can end early (stall, cut, refused certificate, server down, cancel).
#include "platform/ftp/HttpTransfer.h"

#include "support/HttpTestServer.h"
#include "support/QStringPrinter.h"
#include "support/TempFolder.h"

#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QTimer>

#include <gtest/gtest.h>

#include <optional>

namespace ordivo::ftp {
namespace {

// What one transfer delivered, gathered while the event loop ran it.
struct Outcome {
    std::optional<bool> finished;  // nullopt: no finished signal
    bool started = false;          // responseStarted came before any data
    QByteArray body;
};

// Starts the transfer and spins a local event loop until finished arrives, onData leaves the
// transfer idle, or 20 seconds pass. If start() returns false the loop is never entered. An empty
// finished can therefore mean a refused start, a cancel or a timeout, while false means the
// transfer itself reported failure.
Outcome run(HttpTransfer& t, const HttpRequest& request,
            const std::function<void(HttpTransfer&)>& onData = {})
{
    Outcome out;
    QEventLoop loop;
    // Context object for the three connections. The transfer belongs to the caller and outlives
    // this function, while the lambdas hold references to out and loop; scope is declared last, so
    // it is destroyed first and cuts the connections before those locals go.
    QObject scope;
    QObject::connect(&t, &HttpTransfer::responseStarted, &scope, [&] {
        // Stays false if the signal never comes, and also if it comes after some data.
        out.started = out.body.isEmpty();
    });
    QObject::connect(&t, &HttpTransfer::dataReceived, &scope, [&](const QByteArray& chunk) {
        out.body += chunk;
        if (onData) {
            onData(t);
            // A cancelled transfer emits no finished, so without this check the loop would sit
            // until the timer fires.
            if (!t.busy())
                loop.quit();
        }
    });
    QObject::connect(&t, &HttpTransfer::finished, &scope, [&](bool ok) {
        out.finished = ok;
        loop.quit();
    });
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    if (t.start(request))
        loop.exec();
    return out;
}

// Builds the script for a single GET path: gets("/f", a) gives {"gets": {"/f": a}}.
QJsonObject gets(const char* path, const QJsonObject& answer)
{
    return {{"gets", QJsonObject{{path, answer}}}};
}

class HttpTransferTest : public ::testing::Test {
protected:
    // Returns the path of a file holding these bytes. The name is fixed, so a second call in the
    // same test replaces the first content. The data is flushed when f closes on return, before
    // the server can read it.
    QString writeBody(const QByteArray& bytes)
    {
        const QString path = m_dir.file("body.bin");
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    // GoogleTest builds a new fixture for each test, so body.bin and the server's srv folder are
    // not shared between tests.
    test::TempFolder m_dir;
};

struct FormCase {
    const char* id;
    const char* value;
    const char* sent;
};
// A blank becomes %20 and a literal plus becomes %2B, so the two cannot be confused by a form
// decoder that reads + as a blank. The accent is two UTF-8 bytes, C3 A8, and each is escaped
// separately.
const FormCase kForm[] = {
    {"vat_number_unchanged", "IT01234567890", "IT01234567890"},
    {"empty", "", ""},
    {"field_separators_encoded", "A&B=1", "A%26B%3D1"},
    {"blank_and_plus", "a b+c", "a%20b%2Bc"},
    {"accent_as_utf8", "\xC3\xA8", "%C3%A8"},
};

TEST(FormValue, EncodesWhatWouldStartAnotherField)
{
    for (const FormCase& c : kForm) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(formValue(QString::fromUtf8(c.value)), QByteArray(c.sent));
    }
}

TEST_F(HttpTransferTest, PostCarriesBodyAndHeaderAndGetsTheReply)
{
    test::HttpTestServer server(m_dir.file("srv"));
    // The key "7" matches the Passo value posted below.
    server.script({{"posts", QJsonObject{{"/p.asp", QJsonObject{{"7", QJsonObject{
                                                    {"body", "ON_LINE pronto"}}}}}}}});
    HttpTransfer t;
    HttpRequest r;
    r.url = server.url() + "/p.asp";
    r.method = "POST";
    r.body = "Passo=7&PIVA=" + formValue("A&B=1");
    r.headers = {"Content-Type: application/x-www-form-urlencoded"};
    const Outcome out = run(t, r);
    // Comparing the optional with true rejects both a reported failure and a missing signal.
    ASSERT_EQ(out.finished, true) << t.errorText().toStdString();
    EXPECT_TRUE(out.started);
    EXPECT_EQ(out.body, "ON_LINE pronto");
    EXPECT_EQ(t.statusCode(), 200);
    EXPECT_FALSE(t.verifiedTls());
    const auto requests = server.requests();
    // Must be an ASSERT, because the lines below index requests[0].
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0]["method"].toString(), "POST");
    EXPECT_EQ(requests[0]["body"].toString(), "Passo=7&PIVA=A%26B%3D1");
    EXPECT_EQ(requests[0]["headers"]["content-type"].toString(),
              "application/x-www-form-urlencoded");
    // The decoded view of the raw body checked above: PIVA comes back as one value. Unescaped, the
    // & would have ended it at "A" and opened a second field B.
    EXPECT_EQ(requests[0]["form"]["PIVA"].toArray().at(0).toString(), "A&B=1");
}

TEST_F(HttpTransferTest, GetDeliversTheWholeBodyWithOrWithoutItsLength)
{
    QByteArray bytes;
    // Multiplying by 7 steps through all 256 byte values before repeating, zero included, so text
    // handling that stops at a null byte would show up as a mismatch.
    for (int i = 0; i < 300000; ++i)
        bytes.append(char(i * 7));
    const QString file = writeBody(bytes);
    test::HttpTestServer server(m_dir.file("srv"));
    for (const bool length : {true, false}) {
        SCOPED_TRACE(length);
        server.script(gets("/f", {{"file", file}, {"length", length}}));
        HttpTransfer t;
        const Outcome out = run(t, {server.url() + "/f"});
        ASSERT_EQ(out.finished, true) << t.errorText().toStdString();
        EXPECT_EQ(out.body, bytes);
        // -1 stands for a reply that announced no length.
        EXPECT_EQ(t.contentLength(), length ? bytes.size() : -1);
    }
}

// Whole only where the framing says so: a body ended by the connection's close may have been
// cut, and libcurl finishes it the same way.
TEST_F(HttpTransferTest, ABodyIsWholeOnlyByItsLengthOrItsLastChunk)
{
    // finished and whole are separate expectations, since a transfer can end without error and
    // still not prove that the body is complete.
    struct Case {
        const char* id;
        QJsonObject answer;
        bool finished;
        bool whole;
    };
    // The body is 63 bytes, so cut_after 30 loses 33. With a length announced, 30 of 63 is a
    // detectable failure, and a chunked body lacks its last chunk. With neither, the cut looks
    // like a normal end: finished is true and only wholeBody() gives the warning.
    const Case cases[] = {
        {"length", {}, true, true},
        {"chunked", {{"chunked", true}}, true, true},
        {"close_only", {{"length", false}}, true, false},
        {"close_only_cut", {{"length", false}, {"cut_after", 30}}, true, false},
        {"chunked_cut", {{"chunked", true}, {"cut_after", 30}}, false, false},
        {"length_cut", {{"cut_after", 30}}, false, false},
    };
    const QString file = writeBody(QByteArray(63, 'x'));
    test::HttpTestServer server(m_dir.file("srv"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        QJsonObject answer = c.answer;
        answer["file"] = file;
        server.script(gets("/f", answer));
        HttpTransfer t;
        const Outcome out = run(t, {server.url() + "/f"});
        EXPECT_EQ(out.finished, c.finished) << t.errorText().toStdString();
        EXPECT_EQ(t.wholeBody(), c.whole);
        if (c.whole) {
            EXPECT_EQ(out.body, QByteArray(63, 'x'));
        }
    }
}

TEST_F(HttpTransferTest, ErrorStatusesStillFinishWithTheirCode)
{
    test::HttpTestServer server(m_dir.file("srv"));
    for (const int status : {404, 500}) {
        server.script(gets("/f", {{"status", status}, {"body", "pagina di errore"}}));
        HttpTransfer t;
        const Outcome out = run(t, {server.url() + "/f"});
        // finished(true) means that the HTTP exchange completed, not that the server accepted the
        // request. Callers have to look at statusCode() as well.
        EXPECT_EQ(out.finished, true);
        EXPECT_EQ(t.statusCode(), status);
        EXPECT_TRUE(t.statusLine().startsWith(QStringLiteral("HTTP/1.0 %1").arg(status)));
    }
}

TEST_F(HttpTransferTest, StalledAndCutBodiesFail)
{
    const QString file = writeBody(QByteArray(5000, 'x'));
    test::HttpTestServer server(m_dir.file("srv"));
    HttpRequest r{server.url() + "/f"};
    // Has to stay well under the 20 seconds allowed by run(), or the timer would end the loop
    // first and finished would be empty instead of false.
    r.stallSeconds = 1;

    server.script(gets("/f", {{"file", file}, {"stall_after", 100}}));
    HttpTransfer stalled;
    Outcome out = run(stalled, r);
    EXPECT_EQ(out.finished, false);
    EXPECT_TRUE(stalled.stalled());
    // Bytes received before the failure have already been delivered, so a receiver must be ready
    // to discard a partial body.
    EXPECT_EQ(out.body.size(), 100);

    server.script(gets("/f", {{"file", file}, {"cut_after", 100}}));
    HttpTransfer cut;
    out = run(cut, r);
    EXPECT_EQ(out.finished, false);
    // A cut and a stall both end in finished(false); these two flags tell them apart.
    EXPECT_TRUE(cut.cutShort());
    EXPECT_FALSE(cut.stalled());
    EXPECT_FALSE(cut.errorText().isEmpty());
}

TEST_F(HttpTransferTest, ServerDownFailsWithLibcurlsWords)
{
    int port = 0;
    {
        // The server lives only in this inner block. Once it is destroyed the port number is real
        // but nobody is listening there.
        test::HttpTestServer gone(m_dir.file("srv"));
        port = gone.port();
    }
    HttpTransfer t;
    const Outcome out = run(t, {QStringLiteral("http://127.0.0.1:%1/f").arg(port)});
    EXPECT_EQ(out.finished, false);
    EXPECT_FALSE(t.errorText().isEmpty());
    // Zero means that no response was received at all.
    EXPECT_EQ(t.statusCode(), 0);
}

TEST_F(HttpTransferTest, TlsIsVerifiedAgainstTheTrustedCertificateOnly)
{
    test::HttpTestServer server(m_dir.file("srv"), test::HttpTestServer::Tls::SelfSigned);
    server.script(gets("/f", {{"body", "contenuto"}}));
    HttpRequest r{server.url() + "/f"};
    // A self-signed certificate is its own issuer, so giving it as the CA file is enough for
    // verification to succeed.
    r.caFile = server.certificate();
    HttpTransfer trusted;
    Outcome out = run(trusted, r);
    ASSERT_EQ(out.finished, true) << trusted.errorText().toStdString();
    EXPECT_EQ(out.body, "contenuto");
    EXPECT_TRUE(trusted.verifiedTls());

    r.caFile = writeBody("");  // trusts nothing
    HttpTransfer untrusted;
    out = run(untrusted, r);
    EXPECT_EQ(out.finished, false);
    EXPECT_TRUE(out.body.isEmpty());
    EXPECT_FALSE(untrusted.verifiedTls());
    EXPECT_EQ(server.requests().size(), 1u);  // the refused one never reached the page
}

TEST_F(HttpTransferTest, CancelStopsWithoutFinishing)
{
    const QString file = writeBody(QByteArray(5000, 'x'));
    test::HttpTestServer server(m_dir.file("srv"));
    server.script(gets("/f", {{"file", file}, {"stall_after", 100}}));
    HttpTransfer t;
    // cancel() is called from inside the dataReceived handler, so it has to work while the
    // transfer is still emitting. The server stalls after 100 of 5000 bytes, which keeps the
    // transfer unfinished at that moment.
    const Outcome out = run(t, {server.url() + "/f"}, [](HttpTransfer& tr) { tr.cancel(); });
    // An empty value alone could also be a timeout; together with busy() being false it shows that
    // the transfer stopped silently.
    EXPECT_FALSE(out.finished.has_value());
    EXPECT_FALSE(t.busy());
    EXPECT_EQ(out.body.size(), 100);
}

}  // namespace
}  // namespace ordivo::ftp

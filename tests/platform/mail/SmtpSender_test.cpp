// Sending through a real SMTP server on 127.0.0.1: what arrives, with and without
// authentication, and refusals reported as failures with the server's answer.
#include "platform/mail/SmtpSender.h"

#include "SmtpTestServer.h"
#include "support/QStringPrinter.h"
#include "support/TempFolder.h"

#include <QFile>
#include <QJsonArray>

#include <gtest/gtest.h>

namespace ordivo::mail {
namespace {

// Hands messages to SmtpSender and compares both sides of the exchange: the SendResult the program
// gets and the messages the test server stored. The groups cover a full message, logins, a refused
// recipient, TLS, and settings or addresses rejected before a connection is made. Each test starts
// from the plain local settings and changes only what it is about. Apart from the last group, each
// test runs its own server in the fixture's temporary folder.
QStringList strings(const QJsonValue& v)
{
    QStringList out;
    for (const QJsonValue& x : v.toArray())
        out << x.toString();
    return out;
}

// Settings without encryption; a test that needs a login or TLS changes the returned copy. The
// timeout bounds a test whose server stops answering.
SmtpSettings local(int port)
{
    SmtpSettings s;
    s.host = "127.0.0.1";
    s.port = port;
    s.security = SmtpSecurity::None;
    s.from = "agenzia@esempio.it";
    s.fromName = "Agenzia Rossi";
    s.timeoutSeconds = 20;
    return s;
}

class SmtpSending : public ::testing::Test {
protected:
    // The file is closed when f goes out of scope, so its bytes are on disk by the time the caller
    // uses the returned path. EXPECT is used because ASSERT cannot be used in a function that
    // returns a value.
    QString writeAttachment(const QString& name, const QByteArray& bytes)
    {
        QFile f(m_dir.file(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    }
    // Belongs to the fixture and so outlives the servers, which are local to the tests and keep
    // their messages in it.
    test::TempFolder m_dir;
};

TEST_F(SmtpSending, EveryPartyTextAndAttachmentByteArrives)
{
    test::SmtpTestServer server(m_dir.file("server"));
    QByteArray pdf("%PDF-1.4\n");
    // 3000 bytes go through all 256 values eleven times, with line breaks and a lone carriage
    // return among them, so a transfer that treats the file as text would damage it.
    for (int i = 0; i < 3000; ++i)
        pdf += char(i % 256);  // every byte value, zeros included
    MailMessage m;
    m.to = {"cliente@esempio.it", "ufficio@esempio.it"};
    m.cc = {"a@b.co"};
    m.bcc = {"archivio@esempio.it"};
    m.subject = "Ordine nr 7 - cliente: Caffè Però";
    // In SMTP a line with a single dot ends the message. The sender must escape it, or the last
    // line would be lost.
    m.textBody = "Buongiorno,\r\nin allegato l'ordine.\r\n.\r\nRiga dopo un punto solo.";
    m.htmlBody = "<p>Buongiorno</p>";
    // The name on disk and the name shown to the recipient differ on purpose; the second must
    // arrive.
    m.attachments.push_back({writeAttachment("x.pdf", pdf), "Ordine 7.pdf"});

    const SendResult r = SmtpSender(local(server.port())).send(m);
    ASSERT_TRUE(r.ok) << r.detail.toStdString() << " / " << r.serverReply.toStdString();
    EXPECT_TRUE(r.serverReply.startsWith("250"));

    const auto got = server.messages();
    ASSERT_EQ(got.size(), 1u);
    const QJsonObject msg = got[0];
    EXPECT_EQ(msg["mail_from"].toString(), "agenzia@esempio.it");
    // The envelope lists all recipients, the blind copy included, since that is how it gets
    // delivered; the headers below must not mention it.
    EXPECT_EQ(strings(msg["rcpt"]), (QStringList{"cliente@esempio.it", "ufficio@esempio.it",
                                                  "a@b.co", "archivio@esempio.it"}));
    const QJsonObject h = msg["headers"].toObject();
    EXPECT_EQ(h["To"].toString(), "cliente@esempio.it, ufficio@esempio.it");
    EXPECT_EQ(h["Cc"].toString(), "a@b.co");
    EXPECT_FALSE(h.contains("Bcc"));
    EXPECT_EQ(h["Subject"].toString(), m.subject);
    EXPECT_EQ(h["From"].toString(), "Agenzia Rossi <agenzia@esempio.it>");
    const QJsonObject texts = msg["texts"].toObject();
    // Line breaks are brought to one form on both sides, and whitespace that the transfer may add
    // at the ends is ignored.
    EXPECT_EQ(texts["plain"].toString().replace("\r\n", "\n").trimmed(),
              QString(m.textBody).replace("\r\n", "\n"));
    EXPECT_TRUE(texts["html"].toString().contains("<p>Buongiorno</p>"));
    const QJsonArray att = msg["attachments"].toArray();
    ASSERT_EQ(att.size(), 1);
    EXPECT_EQ(att[0]["name"].toString(), "Ordine 7.pdf");
    EXPECT_EQ(att[0]["type"].toString(), "application/pdf");
    // Compared byte by byte with what was written to disk.
    EXPECT_EQ(QByteArray::fromBase64(att[0]["data"].toString().toLatin1()), pdf);
    EXPECT_FALSE(msg["authenticated"].toBool());
}

struct AuthCase {
    const char* id;
    bool authenticate;
    const char* password;
    bool delivered;
    const char* reply;  // beginning of the server's last answer
};

// The codes are the server's: 250 for an accepted message, 535 for a wrong login, 530 when a login
// is required and none was made.
const AuthCase kAuth[] = {
    {"right_password", true, "segreto", true, "250"},
    {"wrong_password", true, "sbagliata", false, "535"},
    {"no_authentication_when_required", false, "", false, "530"},
};

class SmtpAuthentication : public SmtpSending, public ::testing::WithParamInterface<AuthCase> {};

TEST_P(SmtpAuthentication, ServerDecidesAndTheResultSaysSo)
{
    const AuthCase& c = GetParam();
    test::SmtpTestServer server(m_dir.file("server"), "mario", "segreto");
    SmtpSettings s = local(server.port());
    s.authenticate = c.authenticate;
    // Set in every row, also when authentication is off, so that the flag alone decides whether a
    // login is tried.
    s.user = "mario";
    s.password = c.password;
    MailMessage m;
    m.to = {"cliente@esempio.it"};
    m.subject = "Prova";
    const SendResult r = SmtpSender(s).send(m);
    EXPECT_EQ(r.ok, c.delivered) << r.detail.toStdString();
    EXPECT_TRUE(r.serverReply.startsWith(c.reply)) << r.serverReply.toStdString();
    // An empty password would be found in any text, so this counts only when there is one.
    EXPECT_FALSE(r.detail.contains(c.password) && *c.password);
    // Stops the test before the first message is read from an empty list.
    ASSERT_EQ(server.messages().size(), c.delivered ? 1u : 0u);
    if (c.delivered) {
        EXPECT_TRUE(server.messages()[0]["authenticated"].toBool());
    }
}

INSTANTIATE_TEST_SUITE_P(Mail, SmtpAuthentication, ::testing::ValuesIn(kAuth),
                         [](const auto& info) { return std::string(info.param.id); });

TEST_F(SmtpSending, RefusedRecipientFailsTheWholeMessageWithTheServersAnswer)
{
    test::SmtpTestServer server(m_dir.file("server"));
    MailMessage m;
    m.to = {"cliente@esempio.it"};
    // The To address is good and only the copy is refused. Still nothing may be delivered, or the
    // user would see a failure for a message that partly went out.
    m.cc = {"refuse@esempio.it"};
    const SendResult r = SmtpSender(local(server.port())).send(m);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.serverReply.startsWith("550")) << r.serverReply.toStdString();
    EXPECT_TRUE(server.messages().empty());
}

TEST_F(SmtpSending, RequiredTlsIsNeverDowngradedSoThePasswordStaysHome)
{
    test::SmtpTestServer server(m_dir.file("server"), "mario", "segreto");
    SmtpSettings s = local(server.port());
    s.security = SmtpSecurity::StartTls;  // the test server offers no STARTTLS
    s.authenticate = true;
    s.user = "mario";
    s.password = "segreto";
    MailMessage m;
    m.to = {"cliente@esempio.it"};
    const SendResult r = SmtpSender(s).send(m);
    // The login data are right, so the missing STARTTLS is the only reason left for failing.
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.detail.isEmpty());
    EXPECT_TRUE(server.messages().empty());
}

struct TlsCase {
    const char* id;
    test::SmtpTestServer::Tls server;
    SmtpSecurity security;
    // Whether the sender is given the server's own certificate as an authority.
    bool trustCertificate;
    bool delivered;
};

// The first and last rows differ only in whether the certificate is trusted, so that alone turns
// delivery into failure.
const TlsCase kTls[] = {
    {"starttls_required", test::SmtpTestServer::Tls::StartTls, SmtpSecurity::StartTls, true, true},
    {"starttls_if_offered", test::SmtpTestServer::Tls::StartTls,
     SmtpSecurity::StartTlsIfOffered, true, true},
    {"tls_from_the_start", test::SmtpTestServer::Tls::Implicit, SmtpSecurity::Tls, true, true},
    // a certificate nobody vouches for ends the exchange before the password goes out
    {"untrusted_certificate", test::SmtpTestServer::Tls::StartTls, SmtpSecurity::StartTls, false,
     false},
};

class SmtpTls : public SmtpSending, public ::testing::WithParamInterface<TlsCase> {};

TEST_P(SmtpTls, AuthenticatesOverTlsOnlyWithATrustedCertificate)
{
    const TlsCase& c = GetParam();
    test::SmtpTestServer server(m_dir.file("server"), "mario", "segreto", c.server);
    SmtpSettings s = local(server.port());
    s.security = c.security;
    s.authenticate = true;
    s.user = "mario";
    s.password = "segreto";
    if (c.trustCertificate)
        s.caFile = server.certificate();  // else only the system's authorities
    MailMessage m;
    m.to = {"cliente@esempio.it"};
    m.subject = "Via TLS";
    const SendResult r = SmtpSender(s).send(m);
    EXPECT_EQ(r.ok, c.delivered) << r.detail.toStdString();
    ASSERT_EQ(server.messages().size(), c.delivered ? 1u : 0u);
    // A stored message must come from a logged-in session. Otherwise the error has to speak of the
    // certificate, which rules out a wrong password or a server that did not start as the cause.
    if (c.delivered) {
        EXPECT_TRUE(server.messages()[0]["authenticated"].toBool());
    } else {
        EXPECT_TRUE(r.detail.contains("certificate", Qt::CaseInsensitive))
            << r.detail.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Mail, SmtpTls, ::testing::ValuesIn(kTls),
                         [](const auto& info) { return std::string(info.param.id); });

struct RefusalCase {
    const char* id;
    const char* host;
    const char* from;
    const char* to;
    const char* detail;
};

// The sender in bad_sender carries a line break and a second SMTP command, which must never reach
// the connection. The recipient c@d fails for having no dot in its domain.
const RefusalCase kRefusals[] = {
    {"no_server", "", "a@b.it", "c@d.it", "Server SMTP non impostato."},
    {"server_with_path", "smtp.x.it/evil", "a@b.it", "c@d.it", "Server SMTP non valido"},
    {"no_recipient", "127.0.0.1", "a@b.it", "", "Nessun destinatario."},
    {"bad_sender", "127.0.0.1", "a@b.it\r\nRCPT TO:<x@y.it>", "c@d.it",
     "Indirizzo del mittente non valido"},
    {"bad_recipient", "127.0.0.1", "a@b.it", "c@d", "Indirizzo non valido: c@d"},
};

class SmtpRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(SmtpRefusal, NothingLeavesAndTheReasonIsGiven)
{
    const RefusalCase& c = GetParam();
    SmtpSettings s;
    s.host = c.host;
    s.port = 9;  // nothing listens: a connection attempt would show as another detail
    s.from = c.from;
    MailMessage m;
    // An empty text splits into an empty list, which is how no_recipient gets a message without
    // recipients.
    m.to = splitAddresses(c.to);
    const SendResult r = SmtpSender(s).send(m);
    EXPECT_FALSE(r.ok);
    // Only the beginning is compared, so a row can give just the fixed part of a reason.
    EXPECT_TRUE(r.detail.startsWith(c.detail)) << r.detail.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Mail, SmtpRefusal, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.id); });

}  // namespace
}  // namespace ordivo::mail

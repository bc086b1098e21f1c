// Delivery by mode through the real SMTP server, the drafts folder and a desktop double; the
// log of what was sent; the SMTP settings as the settings dialog stores them.
#include "platform/mail/Mailer.h"

#include "SmtpTestServer.h"
#include "support/QStringPrinter.h"
#include "support/TempFolder.h"

#include "platform/mail/Desktop.h"
#include "platform/settings/InstallationSettings.h"
#include "platform/settings/ProgramFolders.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace ordivo::mail {
namespace {

// Sends one sample message through Mailer::deliver and looks in each place it can end up: the test
// server, the drafts folder, a desktop that only records, and the log. The mailer is never given
// the desktop directly; the fixture installs it through ScopedDesktop before a test starts. The
// second half writes the parameters of the settings dialog one by one and reads them back with
// smtpSettingsFromParametri. Both halves work inside a temporary folder.
class RecordingDesktop : public Desktop {
public:
    bool openUrl(const QUrl& url) override
    {
        urls << url;
        return answer;
    }
    bool composeMail(const MailMessage& message) override
    {
        // Recorded before answering, so a refused message is in the list as well.
        composed.push_back(message);
        return answer;
    }
    QList<QUrl> urls;
    std::vector<MailMessage> composed;
    // What both calls return; false plays a desktop that cannot open anything.
    bool answer = true;
};

class MailerTest : public ::testing::Test {
protected:
    MailerTest() : m_server(m_dir.file("server")), m_use(m_desktop) {}

    // The mailer asks a callback for its settings. The port is captured by value, so the callback
    // does not depend on the fixture object.
    Mailer mailer()
    {
        const int port = m_server.port();
        return Mailer([port] {
            SmtpSettings s;
            s.host = "127.0.0.1";
            s.port = port;
            s.security = SmtpSecurity::None;
            s.from = "agenzia@esempio.it";
            // A word that occurs nowhere else in the message, so finding it in the log can only
            // mean that the password was written there.
            s.password = "nonnelregistro";
            return s;
        }, m_dir.file("bozze"), m_dir.file("log/inviati.log"));
    }
    static MailMessage message()
    {
        MailMessage m;
        m.to = {"cliente@esempio.it"};
        m.cc = {"copia@esempio.it"};
        m.bcc = {"nascosta@esempio.it"};
        m.subject = "Ordine 7";
        m.textBody = "Testo";
        return m;
    }
    // A log that cannot be opened gives an empty list, so the tests that count lines fail there
    // instead of in this helper. The line break at the end of the file adds no empty line.
    QStringList logLines() const
    {
        QFile f(m_dir.file("log/inviati.log"));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    }

    // The order of these members matters: the server's folder lies in m_dir and m_use refers to
    // m_desktop, so each must be built after what it needs and destroyed before it.
    test::TempFolder m_dir;
    test::SmtpTestServer m_server;
    RecordingDesktop m_desktop;
    ScopedDesktop m_use;
};

struct ModeCase {
    const char* id;
    int setting;  // ModoEmailOffice as stored
    // How many messages each destination must hold afterwards; in each row one of them is 1 and
    // the others 0.
    int delivered, drafts, composed;
    const char* logged;
};

// A stored value outside the known ones, such as 7, must behave exactly like 0 and open the
// message for the user.
const ModeCase kModes[] = {
    {"open_for_user", 0, 0, 0, 1, "APERTO\tOK"},
    {"save_draft", 1, 0, 1, 0, "BOZZA\tOK"},
    {"send", 2, 1, 0, 0, "SMTP\tOK"},
    {"unknown_value_opens", 7, 0, 0, 1, "APERTO\tOK"},
};

// MailerTest is already a gtest fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class MailerModes : public MailerTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(MailerModes, EachModeGoesWhereItSaysAndIsLogged)
{
    const ModeCase& c = GetParam();
    const MailOutcome out = mailer().deliver(message(), mailModeFromSetting(c.setting));
    EXPECT_TRUE(out.ok) << out.message.toStdString();
    // All three destinations are counted in every mode, so a message that is sent and also left as
    // a draft fails the test.
    EXPECT_EQ(int(m_server.messages().size()), c.delivered);
    EXPECT_EQ(int(QDir(m_dir.file("bozze")).entryList({"*.eml"}).size()), c.drafts);
    EXPECT_EQ(int(m_desktop.composed.size()), c.composed);
    const QStringList lines = logLines();
    // Must stop the test here, since the next lines read lines[0].
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].contains(c.logged)) << lines[0].toStdString();
    // To, Cc and Bcc are neighbouring columns separated by tabs; the blind copy is logged too.
    EXPECT_TRUE(lines[0].contains("cliente@esempio.it\tcopia@esempio.it\tnascosta@esempio.it"));
    EXPECT_FALSE(lines[0].contains("nonnelregistro"));
}

INSTANTIATE_TEST_SUITE_P(Mail, MailerModes, ::testing::ValuesIn(kModes),
                         [](const auto& info) { return std::string(info.param.id); });

TEST_F(MailerTest, DraftKeepsBlindCopyAndOpensForEditing)
{
    const MailOutcome out = mailer().deliver(message(), MailMode::SaveDraft);
    ASSERT_TRUE(out.ok);
    // The outcome names the file it wrote, so the test need not search the drafts folder.
    QFile f(out.draftFile);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray eml = f.readAll();
    EXPECT_TRUE(eml.contains("From: agenzia@esempio.it\r\n"));
    EXPECT_TRUE(eml.contains("Bcc: nascosta@esempio.it\r\n"));
    EXPECT_TRUE(eml.contains("X-Unsent: 1\r\n"));
    // The subject closes the file name after a blank; what comes before it is left open here.
    EXPECT_TRUE(out.draftFile.endsWith(" Ordine 7.eml"));
}

struct FailureCase {
    const char* id;
    const char* cc;
    bool desktopAnswers;
    const char* fragment;
};

// Each row has one cause of failure. In the first the addresses are good and the desktop refuses;
// in the second the desktop is willing, but a@b has no dot in its domain.
const FailureCase kFailures[] = {
    {"desktop_refuses", "copia@esempio.it", false, "Impossibile aprire"},
    // a short copy address is checked like any other, never dropped in silence
    {"short_bad_copy", "a@b", true, "Indirizzo non valido: a@b"},
};

class MailerFailures : public MailerTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(MailerFailures, ReportedAsFailureAndLoggedSo)
{
    m_desktop.answer = GetParam().desktopAnswers;
    MailMessage m = message();
    m.cc = {GetParam().cc};
    const MailOutcome out = mailer().deliver(m, MailMode::OpenForUser);
    EXPECT_FALSE(out.ok);
    EXPECT_TRUE(out.message.contains(GetParam().fragment)) << out.message.toStdString();
    // A failed delivery leaves one line as well, marked ERRORE.
    ASSERT_EQ(logLines().size(), 1);
    EXPECT_TRUE(logLines()[0].contains("\tERRORE\t"));
}

INSTANTIATE_TEST_SUITE_P(Mail, MailerFailures, ::testing::ValuesIn(kFailures),
                         [](const auto& info) { return std::string(info.param.id); });

TEST_F(MailerTest, ServerRefusalComesBackWithTheServersAnswer)
{
    MailMessage m = message();
    // The test server answers this recipient with a 550, which must reach the user inside the
    // message.
    m.to = {"refuse@esempio.it"};
    const MailOutcome out = mailer().deliver(m, MailMode::Send);
    EXPECT_FALSE(out.ok);
    EXPECT_TRUE(out.message.contains("Risposta del server: 550")) << out.message.toStdString();
}

TEST(XdgEmail, EveryFieldIsAnArgumentOfItsOwn)
{
    MailMessage m;
    m.to = {"a@b.it", "c@d.it"};
    m.cc = {"e@f.it"};
    m.bcc = {"g@h.it"};
    m.subject = "Ordine; rm -rf ~";
    m.textBody = "Riga 1\nRiga 2";
    m.attachments.push_back({"/tmp/Ordine 7.pdf", {}});
    // The subject holds a semicolon and blanks and the body a line break, yet each stays one list
    // element, so nothing needs quoting. The To addresses have no option of their own and come
    // last.
    EXPECT_EQ(SystemDesktop::xdgEmailArguments(m),
              (QStringList{"--utf8", "--cc", "e@f.it", "--bcc", "g@h.it", "--subject",
                           "Ordine; rm -rf ~", "--body", "Riga 1\nRiga 2", "--attach",
                           "/tmp/Ordine 7.pdf", "a@b.it", "c@d.it"}));
}

class SmtpSettingsTest : public ::testing::Test {
protected:
    // Both the user's configuration folder and the program folder are moved into the temporary
    // folder before a parameter is written, so the test works on its own settings. The old value
    // is kept for TearDown.
    void SetUp() override
    {
        m_savedConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir.file("config")));
        QDir().mkpath(m_dir.file("program"));
        settings::setProgramFolder(m_dir.file("program"));
    }
    void TearDown() override { qputenv("XDG_CONFIG_HOME", m_savedConfig); }
    test::TempFolder m_dir;
    QByteArray m_savedConfig;
};

struct SettingsCase {
    const char* id;
    const char* port;
    const char* authentication;
    int expectedPort;
    SmtpSecurity security;
    bool withAccount;
};

// Port and authentication together choose the security. Port 465 means TLS from the start and 587
// with a login requires STARTTLS. The text abc falls back to port 25, but because a login is set
// it still requires STARTTLS, while port 25 without one only uses it if offered. Only a capital S
// counts as yes.
const SettingsCase kSettings[] = {
    {"ssl_port", "465", "S", 465, SmtpSecurity::Tls, true},
    {"submission_with_auth", "587", "S", 587, SmtpSecurity::StartTls, true},
    {"no_auth", "25", "N", 25, SmtpSecurity::StartTlsIfOffered, false},
    {"lower_case_s_is_no", "25", "s", 25, SmtpSecurity::StartTlsIfOffered, false},
    {"port_not_a_number", "abc", "S", 25, SmtpSecurity::StartTls, true},
};

class SmtpSettingsCases : public SmtpSettingsTest,
                          public ::testing::WithParamInterface<SettingsCase> {};

TEST_P(SmtpSettingsCases, ReadFromParametriWithThePasswordInPlain)
{
    const SettingsCase& c = GetParam();
    for (const auto& [k, v] : std::initializer_list<std::pair<const char*, const char*>>{
             {"EMAIL", "agenzia@esempio.it"}, {"USER", "Agenzia Rossi"},
             {"SMTP", "smtp.esempio.it"}, {"PORTASMTP", c.port},
             {"AUTENTICAZIONE", c.authentication}, {"UT", "mario"}, {"PW", "p@ss; wörd"}})
        settings::ScriviParametro("Parametri", k, v);
    // The file is read raw, past the settings functions, to see what is really stored.
    QFile ini(settings::FileIni);
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    ASSERT_FALSE(ini.readAll().contains("p@ss"));  // stored protected

    const SmtpSettings s = smtpSettingsFromParametri();
    EXPECT_EQ(s.host, "smtp.esempio.it");
    EXPECT_EQ(s.from, "agenzia@esempio.it");
    EXPECT_EQ(s.fromName, "Agenzia Rossi");
    EXPECT_EQ(s.port, c.expectedPort);
    EXPECT_EQ(s.security, c.security);
    EXPECT_EQ(s.authenticate, c.withAccount);
    // UT and PW are stored in every case, so without authentication they must be left out on
    // reading.
    EXPECT_EQ(s.user, c.withAccount ? "mario" : "");
    EXPECT_EQ(s.password, c.withAccount ? QString::fromUtf8("p@ss; wörd") : "");
}

INSTANTIATE_TEST_SUITE_P(Mail, SmtpSettingsCases, ::testing::ValuesIn(kSettings),
                         [](const auto& info) { return std::string(info.param.id); });

}  // namespace
}  // namespace ordivo::mail

// Sending the report by e-mail and fax: the recipient boxes, the export into the user's work
// folder, the mail layer (a real SMTP server, drafts, a desktop double), the fax layer's spool,
// and the order's "sent" stamp; failures are failures and leave the order unstamped.
#include "reports/FpreviewReportSending.h"

#include "platform/mail/SmtpTestServer.h"
#include "platform/report/SalesSample.h"

#include "reports/FpreviewReportLogic.h"

#include "common/FaxingHooks.h"

#include "platform/db/Recordset.h"
#include "platform/fax/SpoolFaxSender.h"
#include "platform/mail/Desktop.h"
#include "platform/mail/Mailer.h"
#include "platform/settings/ProgramFolders.h"

#include "support/QStringPrinter.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>

#include <gtest/gtest.h>

namespace ordivo::reports {
namespace {

const char* kElenco = R"(<report name="Elenco">
  <table name="VENDITE"/>
  <section area="D" height="5"><field w="30" source="{VENDITE.NUMORD}"/></section>
</report>)";

struct BoxCase {
    const char* id;
    const char* box;
    const char* added;
    const char* mail;  // after aggiungiIndirizzo
    const char* fax;   // after aggiungiNumeroFax
};

// The mail box joins entries with "; " and the fax box with "|", the separators that sending later
// splits on. Neither drops duplicates: adding 0123 to 0123 gives "0123; 0123" and "0123|0123".
const BoxCase kBoxes[] = {
    {"empty", "", "a@b.it", "a@b.it", "a@b.it"},
    {"second_entry", "a@b.it", "c@d.it", "a@b.it; c@d.it", "a@b.it|c@d.it"},
    // blanks: the e-mail box counts as empty, the fax box does not
    {"blanks_only", "  ", "0123", "0123", "  |0123"},
    {"same_twice", "0123", "0123", "0123; 0123", "0123|0123"},
};

class RecipientBoxes : public ::testing::TestWithParam<BoxCase> {};

TEST_P(RecipientBoxes, MenuEntriesAppend)
{
    const BoxCase& c = GetParam();
    EXPECT_EQ(aggiungiIndirizzo(c.box, c.added), c.mail);
    EXPECT_EQ(aggiungiNumeroFax(c.box, c.added), c.fax);
}

INSTANTIATE_TEST_SUITE_P(Sending, RecipientBoxes, ::testing::ValuesIn(kBoxes),
                         [](const auto& info) { return std::string(info.param.id); });

// Stands in for the user's mail program: it keeps what it is handed and reports success, so tests
// can look at the finished message.
class ComposingDesktop : public mail::Desktop {
public:
    bool openUrl(const QUrl& url) override
    {
        urls << url;
        return true;
    }
    bool composeMail(const mail::MailMessage& message) override
    {
        composed.push_back(message);
        return true;
    }
    QList<QUrl> urls;
    std::vector<mail::MailMessage> composed;
};

// Opens a small report over the sample sales and runs the real export and delivery on it. The
// desktop, the prompts and the opening of files are replaced, and a test queues the prompts it
// expects before it sends.
class SendingTest : public ::testing::Test {
protected:
    SendingTest() : m_useDesktop(m_desktop) {}

    void SetUp() override
    {
        settings::setProgramFolder(m_dir.file("programma"));
        settings::PathLocale = m_dir.file("locale");
        QDir().mkpath(settings::PathLocale);
        m_db = test::createSalesSample(m_dir.file("ordivo.db"));
        // The sample table lacks this column, and MarcaOrdineSpedito writes the sending time into
        // it.
        m_db.execute("ALTER TABLE VENDITE ADD COLUMN SPEDITO DATETIME");
        QFile f(m_dir.file("Elenco.rpt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kElenco);
        // Closed before Apri so that the buffered layout is on disk when it is read.
        f.close();
        m_logic.Apri(m_dir.file("Elenco.rpt"), {}, true, m_db, m_prompter);
        // A fatal failure in SetUp keeps the test body from running, which matters because email()
        // and fax() dereference Rpt without checking it.
        ASSERT_TRUE(m_logic.Rpt);
    }

    mail::Mailer mailer(int port)
    {
        return mail::Mailer([port] {
            mail::SmtpSettings s;
            s.host = "127.0.0.1";
            s.port = port;
            s.security = mail::SmtpSecurity::None;
            s.from = "agenzia@esempio.it";
            return s;
        }, m_dir.file("bozze"), m_dir.file("inviati.log"));
    }

    SendOutcome email(const EmailRequest& r, mail::Mailer& m)
    {
        // The last argument replaces opening the exported file: the path is only recorded in
        // m_opened.
        return GeneraEmail(*m_logic.Rpt, m_db, r, m, m_prompter,
                           [this](const QString& p) { m_opened << p; });
    }

    // clientEmail 0 hands the message to the desktop mail program and 1 uses the mail layer, where
    // mode 2 sends through the server and mode 1 saves a draft. The trailing ";" in To is what a
    // client contact's menu entry leaves behind; the recipients checked later come without it.
    static EmailRequest request(int clientEmail, int mode)
    {
        EmailRequest r;
        r.to = "cliente@esempio.it;";
        r.cc = "a@b.c";  // five characters: used like any other address
        r.bcc = "archivio@esempio.it";
        r.subject = "Ordine nr 7";
        r.body = "In allegato l'ordine.";
        r.fileName = "Elenco";
        r.clientEmail = clientEmail;
        r.modoEmailOffice = mode;
        return r;
    }

    QStringList workFiles() const
    {
        return QDir(cartellaLavoroInvio()).entryList(QDir::Files, QDir::Name);
    }

    // Declared first, so it is destroyed last, after the database and the report that use paths
    // inside it.
    test::TempFolder m_dir;
    db::Database m_db;
    test::ScriptedPrompter m_prompter;
    FpreviewReportLogic m_logic;
    // Must stay above m_useDesktop, which receives it in the constructor: members are built in
    // declaration order and destroyed in reverse.
    ComposingDesktop m_desktop;
    mail::ScopedDesktop m_useDesktop;
    QStringList m_opened;
};

TEST_F(SendingTest, EmptyToIsRefusedBeforeAnyExport)
{
    test::SmtpTestServer server(m_dir.file("server"));
    mail::Mailer m = mailer(server.port());
    EmailRequest r = request(1, 2);
    r.to = "";
    // The refusal is the only prompt queued: the question about opening the file, which follows an
    // export, must not appear.
    m_prompter.expectMsgBox(ui::vbOK, "Destinatario non valido.");
    const SendOutcome out = email(r, m);
    EXPECT_FALSE(out.passedCheck);
    EXPECT_FALSE(out.sent);
    EXPECT_TRUE(workFiles().isEmpty());
    EXPECT_TRUE(server.messages().empty());
}

TEST_F(SendingTest, SentThroughTheServerWithEveryRecipientAndTheAttachmentThenRemoved)
{
    test::SmtpTestServer server(m_dir.file("server"));
    mail::Mailer m = mailer(server.port());
    // The question about the file comes once the export is done, and the outcome of the delivery
    // comes after it.
    m_prompter.expectMsgBox(ui::vbNo, "Si desidera aprire il file generato");
    m_prompter.expectMsgBox(ui::vbOK, "Il messaggio è stato inviato al server di posta.");
    const SendOutcome out = email(request(1, 2), m);
    EXPECT_TRUE(out.passedCheck);
    EXPECT_TRUE(out.sent);

    const auto got = server.messages();
    ASSERT_EQ(got.size(), 1u);
    // All three recipient kinds reach the envelope, Bcc included; otherwise the hidden copy would
    // never be delivered.
    QStringList rcpt;
    for (const QJsonValue& v : got[0]["rcpt"].toArray())
        rcpt << v.toString();
    EXPECT_EQ(rcpt, (QStringList{"cliente@esempio.it", "a@b.c", "archivio@esempio.it"}));
    EXPECT_EQ(got[0]["headers"].toObject()["Subject"].toString(), "Ordine nr 7");
    const QJsonObject att = got[0]["attachments"].toArray().at(0).toObject();
    EXPECT_EQ(att["name"].toString(), "Elenco.pdf");
    EXPECT_TRUE(QByteArray::fromBase64(att["data"].toString().toLatin1()).startsWith("%PDF"));
    EXPECT_TRUE(workFiles().isEmpty());
    EXPECT_TRUE(QFile::exists(m_dir.file("inviati.log")));
}

TEST_F(SendingTest, MailProgramGetsTheMessageAndTheCompressedFile)
{
    // No server runs in this test, since clientEmail 0 hands the message to m_desktop.
    mail::Mailer m = mailer(9);
    EmailRequest r = request(0, 2);  // the mode only counts for the mail layer
    r.format = 2;
    m_prompter.expectMsgBox(ui::vbYes, "Si desidera aprire il file generato");
    m_prompter.expectMsgBox(ui::vbOK, "nella posta in uscita  del client di posta elettronica");
    EXPECT_TRUE(email(r, m).sent);
    ASSERT_EQ(m_desktop.composed.size(), 1u);
    const mail::MailMessage& msg = m_desktop.composed[0];
    EXPECT_EQ(msg.to, QStringList{"cliente@esempio.it"});
    EXPECT_EQ(msg.cc, QStringList{"a@b.c"});
    EXPECT_EQ(msg.bcc, QStringList{"archivio@esempio.it"});
    EXPECT_EQ(msg.textBody, "In allegato l'ordine.");
    ASSERT_EQ(msg.attachments.size(), 1u);
    EXPECT_EQ(msg.attachments[0].path, cartellaLavoroInvio() + "Elenco.zip");
    EXPECT_TRUE(QFile::exists(msg.attachments[0].path));  // the mail program still reads it
    EXPECT_EQ(m_opened, QStringList{cartellaLavoroInvio() + "Elenco.zip"});
}

TEST_F(SendingTest, DraftHoldsTheAttachmentSoTheWorkCopyGoes)
{
    mail::Mailer m = mailer(9);
    m_prompter.expectMsgBox(ui::vbNo, "Si desidera aprire");
    m_prompter.expectMsgBox(ui::vbOK, "salvato nelle bozze");
    EXPECT_TRUE(email(request(1, 1), m).sent);
    // The .eml file carries its own copy of the attachment, so the work file can be deleted,
    // unlike the one handed to the mail program above.
    EXPECT_EQ(QDir(m_dir.file("bozze")).entryList({"*.eml"}).size(), 1);
    EXPECT_TRUE(workFiles().isEmpty());
}

struct MailFailureCase {
    const char* id;
    const char* to;
    const char* cc;
    int clientEmail;
    bool exports;
    const char* fragment;
};

// The first two fail after the export, the third before it because no route exists for client 3.
// An address refused in Cc stops the whole message, even with a valid To.
const MailFailureCase kMailFailures[] = {
    {"server_refuses", "refuse@esempio.it", "", 1, true, "Risposta del server: 550"},
    {"short_bad_copy", "cliente@esempio.it", "ab@c", 1, true, "Indirizzo non valido: ab@c"},
    {"unknown_mail_client", "cliente@esempio.it", "", 3, false, "Programma di posta"},
};

class MailFailures : public SendingTest, public ::testing::WithParamInterface<MailFailureCase> {};

TEST_P(MailFailures, ToldAsFailureAndNotSent)
{
    const MailFailureCase& c = GetParam();
    test::SmtpTestServer server(m_dir.file("server"));
    mail::Mailer m = mailer(server.port());
    EmailRequest r = request(c.clientEmail, 2);
    r.to = c.to;
    r.cc = c.cc;
    if (c.exports)
        m_prompter.expectMsgBox(ui::vbNo, "Si desidera aprire");
    m_prompter.expectMsgBox(ui::vbOK, c.fragment);
    const SendOutcome out = email(r, m);
    // Here passedCheck stays true, unlike with an empty To, so a caller must look at sent to learn
    // whether the message left.
    EXPECT_TRUE(out.passedCheck);
    EXPECT_FALSE(out.sent);
    EXPECT_TRUE(server.messages().empty());
}

INSTANTIATE_TEST_SUITE_P(Sending, MailFailures, ::testing::ValuesIn(kMailFailures),
                         [](const auto& info) { return std::string(info.param.id); });

class FaxSending : public SendingTest {
protected:
    void SetUp() override
    {
        SendingTest::SetUp();
        QDir().mkpath(m_dir.file("spool"));
    }
    // A null sender stands for an installation without a fax service.
    SendOutcome fax(const QString& numbers, fax::FaxSender* sender)
    {
        return InviaFax(*m_logic.Rpt, m_db, numbers, "Elenco", sender, m_prompter,
                        [](const QString&) {});
    }
    QStringList jobs() const
    {
        return QDir(m_dir.file("spool")).entryList({"*.job"}, QDir::Files, QDir::Name);
    }
};

TEST_F(FaxSending, TwoNumbersTwoJobsWithTheSamePdf)
{
    fax::SpoolFaxSender spool(m_dir.file("spool"));
    m_prompter.expectMsgBox(ui::vbNo, "Si desidera aprire");
    m_prompter.expectMsgBox(ui::vbOK, "Fax consegnati al servizio di invio: 2.");
    const SendOutcome out = fax("02 123456|0302 654321", &spool);
    EXPECT_TRUE(out.sent);
    const QStringList j = jobs();
    ASSERT_EQ(j.size(), 2);
    QFile first(m_dir.file("spool/" + j[0]));
    ASSERT_TRUE(first.open(QIODevice::ReadOnly));
    // With no name known for a typed number, the recipient line repeats the number.
    EXPECT_TRUE(first.readAll().startsWith("Numero=02 123456\nDestinatario=02 123456\n"));
    EXPECT_TRUE(workFiles().isEmpty());
}

struct FaxFailureCase {
    const char* id;
    const char* numbers;
    bool service;
    bool exports;
    const char* fragment;
    int jobs;
};

// The double separator splits into "02 123456", "" and "0302 654321". The two good numbers still
// get their jobs, but one bad element is enough to make the whole outcome a failure.
const FaxFailureCase kFaxFailures[] = {
    {"no_service", "02 123456", false, false, "Modulo Faxing non installato. Errore.", 0},
    {"empty_box", "", true, false, "Numero fax destinatari non valido", 0},
    // an empty element between two separators is a number of its own, and not a valid one
    {"double_separator", "02 123456||0302 654321", true, true, "Numero fax non valido: ", 2},
};

class FaxFailures : public FaxSending, public ::testing::WithParamInterface<FaxFailureCase> {};

TEST_P(FaxFailures, ToldAsFailureAndNotSent)
{
    const FaxFailureCase& c = GetParam();
    fax::SpoolFaxSender spool(m_dir.file("spool"));
    if (c.exports)
        m_prompter.expectMsgBox(ui::vbNo, "Si desidera aprire");
    m_prompter.expectMsgBox(ui::vbOK, c.fragment);
    const SendOutcome out = fax(c.numbers, c.service ? &spool : nullptr);
    EXPECT_FALSE(out.sent);
    EXPECT_EQ(jobs().size(), c.jobs);
    // A fax export that ends in failure leaves its PDF in the work folder, while a refusal before
    // the export leaves the folder empty.
    EXPECT_EQ(workFiles().isEmpty(), !c.exports);
}

INSTANTIATE_TEST_SUITE_P(Sending, FaxFailures, ::testing::ValuesIn(kFaxFailures),
                         [](const auto& info) { return std::string(info.param.id); });

TEST_F(FaxSending, MoreThanAHundredNumbersAreRefusedWhole)
{
    fax::SpoolFaxSender spool(m_dir.file("spool"));
    QStringList many;
    // One more than the limit of 100. The absence of jobs shows that the first 100 are not sent
    // either.
    for (int i = 0; i < 101; ++i)
        many << QString("02 %1").arg(100000 + i);
    m_prompter.expectMsgBox(ui::vbOK, "al massimo 100");
    EXPECT_FALSE(fax(many.join('|'), &spool).passedCheck);
    EXPECT_TRUE(jobs().isEmpty());
}

// With the fax window set up by the program the numbers go to it, one entry per number, each
// with the exported PDF; without a fax service nothing is exported.
TEST_F(FaxSending, WithTheFaxWindowEveryNumberBecomesAnEntry)
{
    bool installato = true;
    int annunciati = 0;
    std::vector<common::FaxDaInviare> ricevuti;
    // Both hooks are global and capture locals by reference. That lets the flag be switched off
    // later for the second call, and it is why they are cleared before the assertions that can
    // leave the function.
    common::TestInstallazioneFax = [&](ui::Prompter&) { return installato; };
    common::MostraFaxingXP = [&](int n, const std::vector<common::FaxDaInviare>& f) {
        annunciati = n;
        ricevuti = f;
    };
    m_prompter.expectMsgBox(ui::vbNo, "Si desidera aprire");
    const SendOutcome out = fax("02 123456||0302 654321", nullptr);
    installato = false;
    EXPECT_FALSE(fax("02 123456", nullptr).passedCheck);
    common::TestInstallazioneFax = nullptr;
    common::MostraFaxingXP = nullptr;
    EXPECT_TRUE(out.sent);
    // The announced figure is not the number of entries: 100 is passed along with three faxes.
    EXPECT_EQ(annunciati, 100);
    ASSERT_EQ(ricevuti.size(), 3u);
    EXPECT_EQ(ricevuti[0].descrizione, "02 123456");
    EXPECT_EQ(ricevuti[1].numero, "");  // the fax window marks it as a problem
    EXPECT_EQ(QFileInfo(ricevuti[2].file).fileName(), "Elenco.pdf");
    // The PDF has to survive the call, because the window gets its path and not its content.
    EXPECT_TRUE(QFileInfo(ricevuti[2].file).isFile());
    EXPECT_TRUE(jobs().isEmpty());
}

TEST_F(SendingTest, OrderStampedToTheSecondOnlyWhenTheKeyMatches)
{
    // The 999 milliseconds show that the time is cut to the second: it is stored as 10:20:30.000,
    // not rounded up to 10:20:31.
    const QDateTime when(QDate(2026, 12, 17), QTime(10, 20, 30, 999));
    MarcaOrdineSpedito(m_db, 2, when);
    // No order has key 999, so this call must change nothing; the loop checks that only order 2 is
    // stamped.
    MarcaOrdineSpedito(m_db, 999, when);
    db::Recordset rs = m_db.openRecordset("SELECT ID_KEY, SPEDITO FROM VENDITE ORDER BY ID_KEY",
                                          db::RecordsetType::Snapshot);
    for (; !rs.eof(); rs.moveNext()) {
        if (rs.value("ID_KEY").toInt() == 2)
            EXPECT_EQ(rs.value("SPEDITO").toDateTime().toString("yyyy-MM-dd hh:mm:ss.zzz"),
                      "2026-12-17 10:20:30.000");
        else
            EXPECT_TRUE(rs.value("SPEDITO").isNull());
    }
}

}  // namespace
}  // namespace ordivo::reports

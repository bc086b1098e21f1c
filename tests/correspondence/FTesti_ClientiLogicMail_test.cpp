// The e-mail run of a mailing against a real SMTP server: who gets a message, what it holds, the
// sent-texts log with each message's outcome, the settings' rules and the pause.
#include "correspondence/FTesti_ClientiLogicMail.h"

#include "correspondence/FTesti_ClientiLogicModelli.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/mail/Desktop.h"
#include "platform/mail/SmtpTestServer.h"
#include "platform/settings/InstallationSettings.h"
#include "platform/settings/ProgramFolders.h"

#include "support/ArchiveFixture.h"
#include "support/QStringPrinter.h"
#include "support/ScriptedPrompter.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

#include <optional>

namespace ordivo::correspondence {
namespace {

// Sends mailings through a local SMTP test server and compares three records of each run: the
// messages received, the rows logged in INVIO_TESTI and the outcome returned. A test inserts
// recipients, adjusts options, template or settings, scripts the final box and calls invia, which
// reads the settings afresh. Waiting and progress are callbacks that only collect numbers, so no
// test really pauses. When the Outlook setting is on, messages go to a recording desktop and not
// to the server.
TEST(AttesaMillisecondi, HeldBetweenAFifthAndThirtySeconds) {
    // The text is in seconds, with comma or point as decimal sign: "0,5" gives 500 and "0.25"
    // gives 250. Values outside the range are pulled to its ends, so "-4" gives 200 and "31" gives
    // 30000. Empty text, words and "inf" are not usable numbers and fall back to 2000.
    const std::pair<const char*, int> casi[] = {{"2", 2000}, {"0", 200}, {"0,5", 500},
                                                {"0.25", 250}, {"31", 30000}, {"-4", 200},
                                                {"", 2000}, {"due", 2000}, {"inf", 2000}};
    for (const auto& [testo, ms] : casi) EXPECT_EQ(AttesaMillisecondi(testo), ms) << testo;
}

class ComposingDesktop : public mail::Desktop {
public:
    bool openUrl(const QUrl&) override { return false; }
    // Reports success after storing the recipients as one comma-joined string for each message,
    // which the run then logs as sent.
    bool composeMail(const mail::MailMessage& m) override { return composti << m.to.join(','), true; }
    QStringList composti;
};

class MailRunTest : public test::ArchiveTest {
protected:
    void SetUp() override {
        ArchiveTest::SetUp();
        ASSERT_TRUE(m_dir.isValid());
        // Started after the base set-up, because its folder lies under PathLocale. The port is
        // known only once the server exists, so PORTASMTP is written after it.
        m_server.emplace(settings::PathLocale + "/smtp");
        settings::ScriviParametro("Parametri", "PORTASMTP", QString::number(m_server->port()));
        // AUTENTICAZIONE and CHKOUTLOOK count as on only with a capital "S", so the default for
        // these tests is plain SMTP without a login.
        settings::ScriviParametro("Parametri", "AUTENTICAZIONE", "s");
        settings::ScriviParametro("Parametri", "UT", "utente");
        settings::ScriviParametro("Parametri", "CHKOUTLOOK", "s");
        m_lavoro = db::Database::open(scratchFile());
        m_lavoro.execute("DELETE FROM VOZIVURICA");
        m_db.execute("DELETE FROM INVIO_TESTI");
        modello("offerta.txt", "Gentile @(RAGIONE_SOCIALE)", kModelloTesto);
        // The blanks around the sender are trimmed before sending. The flag after the attachment
        // name makes the text template an attachment instead of the body, and the last value is
        // the pause, where "0" is raised to 200 ms.
        m_opzioni = {" agenzia@esempio.it ", "127.0.0.1", "Offerta", "In allegato l'offerta",
                     "offerta.txt", true, {}, "0"};
    }
    // Writes a template and makes it the current one. It leaves m_opzioni.allegato alone, so a
    // test that switches template must set that name itself.
    void modello(const QString& nome, const QByteArray& byte, int tipo) {
        QFile f(m_dir.filePath(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(byte);
        m_ambiente.modello = {f.fileName(), tipo};
    }
    void destinatario(const char* cod, const char* rag, const char* email, const char* extra = "") {
        m_lavoro.execute("INSERT INTO VOZIVURICA (CODICE, RAGIONE_SOCIALE, EMAIL, EXTRA1) "
                         "VALUES (?, ?, ?, ?)",
                         db::ExecuteMode::FailOnError, {cod, rag, email, extra});
    }
    // Rebuilds the environment at each call, so settings or templates changed between two runs
    // take effect. The server's messages, the log and the collected waits and steps are not
    // cleared and add up across runs.
    EsitoInvioMail invia() {
        m_ambiente.cartellaModelli = m_dir.path();
        m_ambiente.cartellaRun = PreparaCartellaRun(m_dir.filePath("faxing"));
        m_ambiente.impostazioni = LeggiImpostazioniMail();
        // Records the requested pause and returns at once.
        m_ambiente.attendi = [this](int ms) { m_attese << ms; };
        m_ambiente.avanzamento = [this](int k) { m_passi << k; };
        mail::ScopedDesktop desktop(m_desktop);
        return EseguiInvioMail(m_prompter, m_lavoro, m_db, m_opzioni, m_ambiente);
    }
    std::vector<QJsonObject> posta() const { return m_server->messages(); }
    // Turns each attachment into "name=content" after decoding its base64 data, so one string
    // comparison covers both.
    static QStringList allegati(const QJsonObject& m) {
        QStringList a;
        for (const auto& v : m["attachments"].toArray()) {
            const QJsonObject o = v.toObject();
            a << o["name"].toString() + "=" +
                     QString::fromUtf8(QByteArray::fromBase64(o["data"].toString().toLatin1()));
        }
        return a;
    }
    static QString corpo(const QJsonObject& m) {
        // Trimmed because the body may arrive with line endings added in transport.
        return m["texts"].toObject()["plain"].toString().trimmed();
    }
    // The log as "CODCLI|EMAILCLI|NOMEFILE|ESITO", in the order written.
    QStringList registro() {
        QStringList righe;
        db::Recordset r = m_db.openRecordset(
            "SELECT CODCLI, EMAILCLI, NOMEFILE, ESITO, DATAINVIO FROM INVIO_TESTI");
        for (; !r.eof(); r.moveNext()) {
            righe << QStringList{r.value(0).toString(), r.value(1).toString(), r.value(2).toString(),
                                 r.value(3).toString()}.join('|');
            // Send times are stored in whole seconds; each row read is checked for this, in
            // whichever test calls registro.
            EXPECT_EQ(r.value(4).toDateTime().time().msec(), 0);
        }
        return righe;
    }

    QTemporaryDir m_dir;
    // Optional so that construction can wait for SetUp instead of happening with the other
    // members.
    std::optional<test::SmtpTestServer> m_server;
    db::Database m_lavoro;
    OpzioniMail m_opzioni;
    AmbienteMail m_ambiente;
    test::ScriptedPrompter m_prompter;
    ComposingDesktop m_desktop;
    QList<int> m_attese, m_passi;
};

TEST_F(MailRunTest, OnlyQualifyingAddressesGetTheirOwnDocumentAndOneLogRowEach) {
    destinatario("C1", "Rossi", "a@b.it");
    // An address needs both an at sign and a dot: this one lacks the dot, the next lacks the at
    // sign. Both recipients are skipped without a log row, though they still count as progress
    // steps, and only the one message sent is followed by a pause.
    destinatario("C2", "Bianchi", "nodot@x");
    destinatario("C3", "Verdi", "x.y");
    m_prompter.expectMsgBox(ui::vbOK, "Il messaggio è stato inviato correttamente");
    const EsitoInvioMail e = invia();
    EXPECT_EQ(e.messaggi, 1);
    EXPECT_EQ(m_passi, QList<int>({1, 2, 3}));
    EXPECT_EQ(m_attese, QList<int>{200});  // "0" held at a fifth of a second
    const auto got = posta();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0]["rcpt"].toArray()[0].toString(), "a@b.it");
    EXPECT_EQ(got[0]["mail_from"].toString(), "agenzia@esempio.it");
    EXPECT_FALSE(got[0]["authenticated"].toBool());  // "s" is not "S"
    EXPECT_EQ(got[0]["headers"].toObject()["Subject"].toString(), "Offerta");
    EXPECT_EQ(corpo(got[0]), "In allegato l'offerta");
    // The attached copy gets the extension of its kind added to the option's name, hence
    // offerta.txt.txt, while the log keeps the name offerta.txt.
    EXPECT_EQ(allegati(got[0]), QStringList{"offerta.txt.txt=Gentile Rossi"});
    EXPECT_TRUE(m_desktop.composti.isEmpty());  // "s" is not "S": SMTP
    EXPECT_EQ(registro(), QStringList{"C1|a@b.it|offerta.txt|INVIATO"});
}

TEST_F(MailRunTest, FurtherAttachmentsGiveARowEachWithTheSameOutcome) {
    for (const char* n : {"listino.pdf", "condizioni.pdf"}) {
        QFile f(m_dir.filePath(n));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Each file holds its own name as content, so the expected entries read name=name.
        f.write(n);
        m_opzioni.altriAllegati << f.fileName();
    }
    destinatario("C1", "Rossi", "a@b.it");
    // A contact with the client's code: it gets its own message and document, but its rows are
    // logged under C1. Two recipients with three files each make six rows, the template's row
    // first.
    destinatario("C1", "Anna", "anna@b.it", "7");
    m_prompter.expectMsgBox(ui::vbOK, "inviato correttamente");
    invia();
    const auto got = posta();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(allegati(got[1]), QStringList({"offerta.txt.txt=Gentile Anna", "listino.pdf=listino.pdf",
                                             "condizioni.pdf=condizioni.pdf"}));
    EXPECT_EQ(registro(), QStringList({"C1|a@b.it|offerta.txt|INVIATO", "C1|a@b.it|listino.pdf|INVIATO",
                                       "C1|a@b.it|condizioni.pdf|INVIATO",
                                       "C1|anna@b.it|offerta.txt|INVIATO",
                                       "C1|anna@b.it|listino.pdf|INVIATO",
                                       "C1|anna@b.it|condizioni.pdf|INVIATO"}));
}

TEST_F(MailRunTest, TextTemplateAsBodyAndPdfTemplateTheSameFileForAll) {
    destinatario("C1", "Rossi", "a@b.it");
    destinatario("C2", "Bianchi", "c@d.it");
    // The filled template now replaces the fixed text as the message body, and nothing is
    // attached.
    m_opzioni.testoAllegato = false;
    m_prompter.expectMsgBox(ui::vbOK, "inviato correttamente");
    invia();
    auto got = posta();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(corpo(got[1]), "Gentile Bianchi");
    EXPECT_TRUE(allegati(got[1]).isEmpty());

    // PDF files are attached byte for byte: the placeholder stays unfilled and the name is not
    // extended, so both recipients receive the same file.
    modello("listino.pdf", "%PDF-1.4 @(CODICE)", kModelloPdf);
    m_opzioni.testoAllegato = true;
    m_opzioni.allegato = "listino.pdf";
    m_prompter.expectMsgBox(ui::vbOK, "inviato correttamente");
    invia();
    got = posta();
    // The server still holds the two messages of the first run, so those of the second are at
    // positions 2 and 3.
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(allegati(got[2]), QStringList{"listino.pdf=%PDF-1.4 @(CODICE)"});
    EXPECT_EQ(allegati(got[3]), QStringList{"listino.pdf=%PDF-1.4 @(CODICE)"});
}

TEST_F(MailRunTest, ARefusalIsLoggedAndCounted) {
    // The test server answers this recipient with a 550 refusal. The run logs it, goes on to the
    // next recipient and reports 1 of 2 in the final box.
    destinatario("C1", "Rossi", "refuse@b.it");
    destinatario("C2", "Bianchi", "c@d.it");
    m_prompter.expectMsgBox(ui::vbOK, "Messaggi non inviati: 1 di 2.");
    const EsitoInvioMail e = invia();
    EXPECT_EQ(e.nonInviati, 1);
    const QStringList r = registro();
    ASSERT_EQ(r.size(), 2);
    // Only the start is compared, because the rest of the outcome is the text of the server's
    // reply.
    EXPECT_TRUE(r[0].startsWith("C1|refuse@b.it|offerta.txt|NON INVIATO-550-")) << r[0].toStdString();
    EXPECT_EQ(r[1], "C2|c@d.it|offerta.txt|INVIATO");
    EXPECT_EQ(posta().size(), 1u);
}

TEST_F(MailRunTest, APortThatIsNotANumberIsRecordedForEveryRecipient) {
    // Takes effect because invia reads the settings after this line. The bad port does not stop
    // the run at its start; it becomes error 13 in the recipient's log row.
    settings::ScriviParametro("Parametri", "PORTASMTP", "venticinque");
    destinatario("C1", "Rossi", "a@b.it");
    m_prompter.expectMsgBox(ui::vbOK, "Messaggi non inviati: 1 di 1.");
    invia();
    const QStringList r = registro();
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0], "C1|a@b.it|offerta.txt|NON INVIATO-13-Tipo non corrispondente");
}

TEST_F(MailRunTest, OutlookSettingHandsEachMessageToTheDesktop) {
    settings::ScriviParametro("Parametri", "CHKOUTLOOK", "S");
    destinatario("C1", "Rossi", "a@b.it");
    m_prompter.expectMsgBox(ui::vbOK, "inviato correttamente");
    invia();
    EXPECT_EQ(m_desktop.composti, QStringList{"a@b.it"});
    // Nothing reaches the SMTP server, yet the row says INVIATO, since the desktop accepted the
    // message.
    EXPECT_TRUE(posta().empty());
    EXPECT_EQ(registro(), QStringList{"C1|a@b.it|offerta.txt|INVIATO"});
}

TEST_F(MailRunTest, AMissingAttachmentFailsOnlyItsRecipientsRows) {
    m_opzioni.altriAllegati << m_dir.filePath("manca.pdf");
    destinatario("C1", "Rossi", "a@b.it");
    m_prompter.expectMsgBox(ui::vbOK, "Messaggi non inviati: 1 di 1.");
    invia();
    const QStringList r = registro();
    // One row for the template and one for the missing file. Both carry error 53, because the
    // outcome belongs to the whole message and not to the single attachment.
    ASSERT_EQ(r.size(), 2);
    for (const QString& riga : r)
        EXPECT_TRUE(riga.contains("|NON INVIATO-53-File non trovato: ")) << riga.toStdString();
    // The log keeps the bare file name, although the option held a full path.
    EXPECT_TRUE(r[1].startsWith("C1|a@b.it|manca.pdf|"));
    // Still handed over with what could be set; the log tells it did not leave whole.
    ASSERT_EQ(posta().size(), 1u);
    EXPECT_EQ(allegati(posta()[0]), QStringList{"offerta.txt.txt=Gentile Rossi"});
}

}  // namespace
}  // namespace ordivo::correspondence

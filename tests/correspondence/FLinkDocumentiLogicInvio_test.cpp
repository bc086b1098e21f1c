// Sending the listed linked documents: mails through a real SMTP server and through the
// desktop's mail program, the addresses each recipient gets, the parameter written only where
// everyone got the document, the runs that end before starting, and the fax batch.
#include "LinkDocFixture.h"

#include "correspondence/FLinkDocumentiLogicInvio.h"

#include "platform/mail/SmtpTestServer.h"

#include "platform/db/Recordset.h"
#include "platform/settings/InstallationSettings.h"
#include "sending/FFaxingXPLogic.h"

#include "support/QStringPrinter.h"
#include "support/RecordingDesktop.h"
#include "support/ScriptedPrompter.h"

#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <optional>

namespace ordivo::correspondence {
namespace {

using test::RecordingDesktop;

// The fax window as the run fills it.
struct RecordingFax {
    // The answer to the run's first question; false makes it end before anything is announced.
    bool installato = true;
    // -1 tells "never announced" apart from an announcement of zero.
    int annunciati = -1;
    QStringList aggiunti;  // "name|number|file"
    bool mostrato = false;
    // The callbacks are, in order: is fax available, how many rows to expect, add one row, show
    // the window. They capture this object's address, so it must stay in place for as long as the
    // channel is used.
    CanaleFax canale() {
        return {[this](ui::Prompter&) { return installato; }, [this](int n) { annunciati = n; },
                [this](const QString& d, const QString& n, const QString& f) {
                    aggiunti.append(d + u'|' + n + u'|' + f);
                },
                [this] { mostrato = true; }};
    }
};

class InvioTest : public test::LinkDocTest {
protected:
    // Wires the environment to the fixture's own database, prompter and fax recorder. The mail
    // settings are left unset here; the SMTP fixture adds them.
    void SetUp() override {
        LinkDocTest::SetUp();
        preparaInvio();
        m_ambiente.db = &m_db;
        m_ambiente.prompter = &m_prompter;
        m_ambiente.fax = m_fax.canale();
    }

    void documento(const test::DocInvio& d) { aggiungiInvio(d); }
    // Reads the rows in ID_LINK order, the order in which the tests add them, so the results can
    // be checked by position.
    QList<DocumentoCollegato> elencati() {
        db::Recordset rs = m_db.openRecordset("SELECT * FROM LINK_DOCUMENTI ORDER BY ID_LINK");
        return DocumentiElencati(rs);
    }
    // Reads the list again at each call, so documents added since the last run are included.
    EsitoInvioDocumenti invia(const OpzioniInvioDocumenti& o) {
        return InviaDocumenti(elencati(), o, m_ambiente);
    }
    // The counter gives each contact a name of its own. Values are bound, not pasted into the SQL,
    // so a code such as D'A needs no escaping.
    void contatto(const char* tipo, const char* cod, const char* email, bool predefinito) {
        m_db.execute(
            "INSERT INTO CONTATTI_DITTE (TIPO, COD_DITTA, NOMINATIVO, EMAIL, PREDEFINITO) "
            "VALUES (?, ?, ?, ?, ?)",
            db::ExecuteMode::FailOnError,
            {QString::fromLatin1(tipo), QString::fromLatin1(cod),
             QStringLiteral("Contatto %1").arg(++m_contatti), QString::fromLatin1(email),
             predefinito});
    }

    test::ScriptedPrompter m_prompter;
    // Declared before m_ambiente, whose callbacks point into it, so that it is destroyed after
    // them.
    RecordingFax m_fax;
    AmbienteInvioDocumenti m_ambiente;
    int m_contatti = 0;
};

// Through the mail layer (EMAIL_CLIENT 1), on a real SMTP server.
class InvioSmtpTest : public InvioTest {
protected:
    // The base set-up comes first because the server's folder hangs from PathLocale. The
    // environment's callback holds its own copy of the settings taken once the server exists.
    void SetUp() override {
        InvioTest::SetUp();
        settings::ScriviParametro("Parametri", "EMAIL_CLIENT", "1");
        m_server.emplace(settings::PathLocale + "/smtp");
        const mail::SmtpSettings smtp = m_server->plainSettings();
        m_ambiente.smtp = [smtp] { return smtp; };
    }
    std::vector<QJsonObject> posta() const { return m_server->messages(); }
    static QString oggetto(const QJsonObject& m) {
        return m["headers"].toObject()["Subject"].toString();
    }
    // Trimmed so that line ends added on the way do not count as a difference.
    static QString corpo(const QJsonObject& m) {
        return m["texts"].toObject()["plain"].toString().trimmed();
    }
    // Takes the first recipient of the envelope, which is where the mail was really delivered, not
    // what its headers say.
    static QString rcpt(const QJsonObject& m) { return m["rcpt"].toArray()[0].toString(); }
    static QStringList allegati(const QJsonObject& m) {
        QStringList a;
        for (const auto& v : m["attachments"].toArray()) a.append(v.toObject()["name"].toString());
        return a;
    }
    // Optional because the server can be built only in SetUp, when its folder is known.
    std::optional<test::SmtpTestServer> m_server;
};

// A text file can serve as the body, so it is not attached as well. A PDF cannot: it goes attached
// under the fixed text "Allego file".
TEST_F(InvioSmtpTest, BodyFromTheDocumentTextFileIsTheBodyOtherFilesGoAttached) {
    documento({"Nota di consegna", "TXT", "nota.txt", "C1", "", "", true, false, false});
    documento({"", "PDF", "listino.pdf", "C1", "", "", true, false, false});
    OpzioniInvioDocumenti o;
    o.corpoDaDocumento = true;
    const EsitoInvioDocumenti e = invia(o);
    EXPECT_TRUE(e.avviato);
    EXPECT_EQ(e.falliti, 0);
    const auto got = posta();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(oggetto(got[0]), "Nota di consegna");
    EXPECT_EQ(corpo(got[0]), QStringLiteral("Buongiorno, è pronto."));
    EXPECT_TRUE(allegati(got[0]).isEmpty());
    EXPECT_EQ(oggetto(got[1]), "");  // no title, no subject, no message
    EXPECT_EQ(corpo(got[1]), "Allego file");
    EXPECT_EQ(allegati(got[1]), QStringList{"listino.pdf"});
    // Attachments arrive in base64; decoding one proves that the content went through and not just
    // the name.
    EXPECT_EQ(QByteArray::fromBase64(
                  got[1]["attachments"].toArray()[0].toObject()["data"].toString().toLatin1()),
              "%PDF-1.4 listino");
    EXPECT_TRUE(m_prompter.messages().isEmpty());
}

// With a typed body the text file loses its special role and is attached like the PDF, and the
// typed subject replaces both titles.
TEST_F(InvioSmtpTest, TypedSubjectAndBodyAttachEveryType) {
    documento({"Nota", "TXT", "nota.txt", "C1", "", "", true, false, false});
    documento({"Listino", "PDF", "listino.pdf", "C1", "", "", true, false, false});
    OpzioniInvioDocumenti o;
    o.oggettoDaTitolo = false;
    o.oggetto = "Documenti richiesti";
    o.corpo = "Testo digitato";
    invia(o);
    const auto got = posta();
    ASSERT_EQ(got.size(), 2u);
    for (const QJsonObject& m : got) {
        EXPECT_EQ(oggetto(m), "Documenti richiesti");
        EXPECT_EQ(corpo(m), "Testo digitato");
    }
    EXPECT_EQ(allegati(got[0]), QStringList{"nota.txt"});
    EXPECT_EQ(allegati(got[1]), QStringList{"listino.pdf"});
}

// Three separate mails, not one with three recipients, so each can fail by itself.
TEST_F(InvioSmtpTest, ClientFirmAndAgentGetOneMailEachInThatOrder) {
    // The RTF of a document made from a template lies in its agent's folder.
    documento({"Lettera", "RTF", "lettera.rtf", "C1", "F1", "A1", true, true, true});
    invia({});
    const auto got = posta();
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(rcpt(got[0]), "rossi@cli.it");
    EXPECT_EQ(rcpt(got[1]), "nord@ditta.it");
    EXPECT_EQ(rcpt(got[2]), "verdi@agenti.it");
    EXPECT_EQ(allegati(got[2]), QStringList{"lettera.rtf"});
}

// One refusal must not cost the others their mail: the firm in the middle is refused, and the
// agent after it is still served.
TEST_F(InvioSmtpTest, ARefusedFirmIsNamedWithTheServersAnswerAndTheRunGoesOn) {
    // The test server turns this address down with a 550, the code the message shown must contain.
    m_db.execute("UPDATE FORNIT SET EMAIL = 'refuse@ditta.it' WHERE COD = 'F1'");
    documento({"Listino", "PDF", "listino.pdf", "C1", "F1", "A1", true, true, true});
    m_prompter.expectMsgBox(ui::vbOK, "Problemi durante l'invio mail alla ditta Calzature Nord\r");
    const EsitoInvioDocumenti e = invia({});
    EXPECT_TRUE(m_prompter.messages()[0].contains("550"))
        << m_prompter.messages()[0].toStdString();
    EXPECT_EQ(e.falliti, 1);
    EXPECT_EQ(posta().size(), 2u);  // client and agent
    // The count of recipients not reached is added as a second line to the usual closing text.
    EXPECT_EQ(MessaggioFineInvio(e), "Invio documenti completato.\rDestinatari non raggiunti: 1");
}

// Empty settings stand for no server. The run reports avviato as false, and the parameter chosen
// in the options stays unwritten.
TEST_F(InvioSmtpTest, NoMailServerEndsTheRunBeforeItStarts) {
    m_ambiente.smtp = [] { return mail::SmtpSettings{}; };
    documento({"Listino", "PDF", "listino.pdf", "C1", "", "", true, false, false});
    m_prompter.expectMsgBox(ui::vbOK, "Impossibile gestire Microsoft Outlook.");
    OpzioniInvioDocumenti o;
    o.slotParametro = 1;
    o.valoreParametro = "inviato";
    EXPECT_FALSE(invia(o).avviato);
    EXPECT_EQ(chiavi(1), QStringList{""});
}

// The recipient's address, through the desktop's mail program (EMAIL_CLIENT 0).
struct IndirizzoCase {
    const char* id;
    int destinatario;  // 0 client, 1 firm, 2 agent
    const char* codice;
    const char* email;         // the owner's own
    const char* contattoTipo;  // nullptr: no contact
    const char* contattoEmail;
    bool predefinito;
    // The state of the panel's box, passed on as contattoPredefinito.
    bool chkMailCnt;
    const char* atteso;  // addresses joined by ","
};
const IndirizzoCase kIndirizzi[] = {
    {"client_default_contact", 0, "C1", "rossi@cli.it", "C", "uff@rossi.it", true, true,
     "uff@rossi.it"},
    {"box_off_own_address", 0, "C1", "rossi@cli.it", "C", "uff@rossi.it", true, false,
     "rossi@cli.it"},
    {"contact_without_address", 0, "C1", "rossi@cli.it", "C", "", true, true, "rossi@cli.it"},
    {"contact_not_default", 0, "C1", "rossi@cli.it", "C", "uff@rossi.it", false, true,
     "rossi@cli.it"},
    // a firm's contact has type "D": a client contact of the same code is not it
    {"firm_contact", 1, "F1", "nord@ditta.it", "D", "acq@nord.it", true, true, "acq@nord.it"},
    {"firm_ignores_client_type", 1, "F1", "nord@ditta.it", "C", "acq@nord.it", true, true,
     "nord@ditta.it"},
    {"agent_always_own", 2, "A1", "verdi@agenti.it", "C", "altro@x.it", true, true,
     "verdi@agenti.it"},
    {"several_addresses", 0, "C1", "a@cli.it; b@cli.it", nullptr, "", false, false,
     "a@cli.it,b@cli.it"},
    {"code_with_apostrophe", 0, "D'A", "dora@cli.it", "C", "uff@dora.it", true, true,
     "uff@dora.it"},
};

class Indirizzi : public InvioTest, public ::testing::WithParamInterface<IndirizzoCase> {};

TEST_P(Indirizzi, AsTheOwnerAndItsDefaultContactSay) {
    const IndirizzoCase& c = GetParam();
    // Both arrays are indexed by destinatario, so their order must match client, firm, agent.
    static const char* const tabelle[] = {"CLIENTI", "FORNIT", "AGENTI"};
    static const char* const campi[] = {"CODICE", "COD", "CODAGE"};
    // The UPDATE below changes only rows that exist, and this client is added for the one case
    // that needs it. In a literal the apostrophe has to be doubled.
    if (QString::fromUtf8(c.codice) == "D'A")
        m_db.execute("INSERT INTO CLIENTI (CODICE, RAGSOC) VALUES ('D''A', 'D''Amico')");
    // Table and column names cannot be bound, so they are put into the text from the fixed arrays
    // above; the values are bound.
    m_db.execute(QStringLiteral("UPDATE %1 SET EMAIL = ? WHERE %2 = ?")
                     .arg(tabelle[c.destinatario], campi[c.destinatario]),
                 db::ExecuteMode::FailOnError,
                 {QString::fromUtf8(c.email), QString::fromUtf8(c.codice)});
    if (c.contattoTipo) contatto(c.contattoTipo, c.codice, c.contattoEmail, c.predefinito);
    const bool d[3] = {c.destinatario == 0, c.destinatario == 1, c.destinatario == 2};
    // The code goes into the one column that matches its flag, so the document has exactly one
    // recipient.
    documento({"Listino", "PDF", "listino.pdf", c.destinatario == 0 ? c.codice : "",
               c.destinatario == 1 ? c.codice : "", c.destinatario == 2 ? c.codice : "", d[0],
               d[1], d[2]});
    RecordingDesktop desktop;
    mail::ScopedDesktop uso(desktop);
    OpzioniInvioDocumenti o;
    o.contattoPredefinito = c.chkMailCnt;
    invia(o);
    ASSERT_EQ(desktop.composed.size(), 1u);
    EXPECT_EQ(desktop.composed[0].to.join(u','), QString::fromUtf8(c.atteso));
}

INSTANTIATE_TEST_SUITE_P(Invio, Indirizzi, ::testing::ValuesIn(kIndirizzi),
                         [](const auto& info) { return std::string(info.param.id); });

TEST_F(InvioTest, DesktopMailProgramGetsTheFileAndItsNameAsTheDefaultSetting) {
    // EMAIL_CLIENT is not in the settings: the desktop's mail program.
    documento({"Listino", "PDF", "listino.pdf", "C1", "", "A1", true, false, true});
    RecordingDesktop desktop;
    mail::ScopedDesktop uso(desktop);
    OpzioniInvioDocumenti o;
    // Asks for the body from the document, but neither a PDF nor an RTF provides one here, so the
    // fixed text is used instead.
    o.corpoDaDocumento = true;
    invia(o);
    ASSERT_EQ(desktop.composed.size(), 2u);
    EXPECT_EQ(desktop.composed[0].subject, "Listino");
    EXPECT_EQ(desktop.composed[0].textBody, "Allego file");
    ASSERT_EQ(desktop.composed[0].attachments.size(), 1u);
    // The desktop program gets the path of the linked file itself, not of a copy.
    EXPECT_EQ(desktop.composed[0].attachments[0].path, cartella() + "listino.pdf");
    EXPECT_EQ(desktop.composed[0].attachments[0].displayName, "listino.pdf");
    EXPECT_EQ(desktop.composed[1].to, QStringList{"verdi@agenti.it"});
}

// Five rows, one outcome each. "sent" reaches both recipients; "half" fails for C3, which has no
// address; "nobody" has no recipients, so nobody missed it and the value is written; "no file" and
// "unknown owner" fail once each. That makes 3 failures and 2 + 1 = 3 messages.
TEST_F(InvioTest, ParameterWrittenOnlyWhereEveryRecipientGotTheDocument) {
    m_db.execute("INSERT INTO CLIENTI (CODICE, RAGSOC) VALUES ('C3', 'Senza Posta')");
    documento({"sent", "PDF", "listino.pdf", "C1", "F1", "", true, true, false});
    documento({"half", "PDF", "listino.pdf", "C3", "F1", "", true, true, false});
    documento({"nobody", "PDF", "listino.pdf", "C1", "", "", false, false, false});
    documento({"no file", "PDF", "manca.pdf", "C1", "", "", true, false, false});
    documento({"unknown owner", "PDF", "listino.pdf", "C9", "", "", true, false, false});
    RecordingDesktop desktop;
    mail::ScopedDesktop uso(desktop);
    // Two boxes for three failures: the unknown owner is counted without a message of its own.
    m_prompter.expectMsgBox(ui::vbOK, "Problemi durante l'invio mail al cliente Senza Posta")
        .expectMsgBox(ui::vbOK, "Il file del documento \"no file\" non è disponibile");
    OpzioniInvioDocumenti o;
    o.slotParametro = 3;
    o.valoreParametro = "inviato";
    const EsitoInvioDocumenti e = invia(o);
    EXPECT_EQ(chiavi(3), (QStringList{"inviato", "", "inviato", "", ""}));
    EXPECT_EQ(desktop.composed.size(), 3u);  // sent twice, half's firm once
    EXPECT_EQ(e.falliti, 3);
    EXPECT_EQ(m_prompter.pending(), 0);
}

// The options are carried from one step to the next, so each step adds one more reason to stop
// before the run starts.
TEST_F(InvioTest, RunsThatEndBeforeStartingSendNothing) {
    OpzioniInvioDocumenti o;
    m_prompter.expectMsgBox(ui::vbOK, "Nessun documento da inviare");
    EXPECT_FALSE(InviaDocumenti({}, o, m_ambiente).avviato);

    documento({"Listino", "PDF", "listino.pdf", "C1", "", "", true, false, false});
    o.oggettoDaTitolo = false;
    // Spaces alone count as no subject, but only because oggettoDaTitolo is off; with it on, the
    // title would be used.
    o.oggetto = "   ";
    m_prompter.expectMsgBox(ui::vbOK, "Oggetto mail non valido.");
    EXPECT_FALSE(invia(o).avviato);

    o.tipoInvio = InvioFax;  // the subject does not matter to a fax
    m_fax.installato = false;
    EXPECT_FALSE(invia(o).avviato);
    // The run stopped at the availability check, before the window was told how many rows to
    // expect.
    EXPECT_EQ(m_fax.annunciati, -1);
    EXPECT_EQ(m_prompter.pending(), 0);
}

// Unlike a refused recipient, an error of the mail layer ends the whole run. There are two
// documents but one expected box, so the second is not tried, and neither row gets the parameter.
TEST_F(InvioTest, AnErrorOfTheMailLayerIsShownAndEndsTheRun) {
    documento({"Listino", "PDF", "listino.pdf", "C1", "", "", true, false, false});
    documento({"Altro", "PDF", "listino.pdf", "C1", "", "", true, false, false});
    RecordingDesktop desktop;
    desktop.unreachable = true;
    mail::ScopedDesktop uso(desktop);
    m_prompter.expectMsgBox(ui::vbOK, "programma di posta non raggiungibile");
    OpzioniInvioDocumenti o;
    o.slotParametro = 1;
    o.valoreParametro = "x";
    const EsitoInvioDocumenti e = invia(o);
    EXPECT_TRUE(e.errore);
    EXPECT_EQ(chiavi(1), (QStringList{"", ""}));
    EXPECT_EQ(m_prompter.pending(), 0);
}

// The callback answers "stop" from the start, yet the first document goes out: the question is
// asked after a document, not before it.
TEST_F(InvioTest, AStopAfterTheFirstDocumentSendsNoMore) {
    documento({"primo", "PDF", "listino.pdf", "C1", "", "", true, false, false});
    documento({"secondo", "PDF", "listino.pdf", "C1", "", "", true, false, false});
    RecordingDesktop desktop;
    mail::ScopedDesktop uso(desktop);
    QList<int> avanzamento;
    m_ambiente.prosegui = [] { return false; };
    m_ambiente.avanzamento = [&](int fatti, int totale) {
        EXPECT_EQ(totale, 2);
        avanzamento.append(fatti);
    };
    const EsitoInvioDocumenti e = invia({});
    EXPECT_TRUE(e.interrotto);
    EXPECT_EQ(desktop.composed.size(), 1u);
    // Progress is reported as 0 when the run begins and as 1 after the first document; 2 is never
    // reached.
    EXPECT_EQ(avanzamento, (QList<int>{0, 1}));
}

// The number announced is an upper limit, three possible recipients for each document: 2 x 3 = 6.
// The rows really added are 3 for Lettera and 1 for Listino, so 4.
TEST_F(InvioTest, FaxBatchAnnouncesThreePerDocumentAndCarriesPdfCopies) {
    documento({"Lettera", "RTF", "lettera.rtf", "C1", "F1", "A1", true, true, true});
    documento({"Listino", "PDF", "listino.pdf", "", "F1", "", false, true, false});
    OpzioniInvioDocumenti o;
    o.tipoInvio = InvioFax;
    o.oggettoDaTitolo = false;  // a blank subject stops only mail runs
    const EsitoInvioDocumenti e = invia(o);
    EXPECT_TRUE(e.avviato);
    EXPECT_EQ(m_fax.annunciati, 6);
    EXPECT_TRUE(m_fax.mostrato);
    ASSERT_EQ(m_fax.aggiunti.size(), 4);
    // Everything from the third field on, which is the file path. The name of the copy is not
    // known in advance, so it is read from the first row and then expected in the other two.
    const QString copia = m_fax.aggiunti[0].section(u'|', 2);
    EXPECT_EQ(QFileInfo(copia).absolutePath(),
              QFileInfo(sending::CartellaFax()).absoluteFilePath());
    // The RTF was converted, not just renamed, and the one copy serves all three recipients.
    EXPECT_TRUE(leggi(copia).startsWith("%PDF"));
    EXPECT_EQ(m_fax.aggiunti[0], "Rossi Spa|06 111|" + copia);
    EXPECT_EQ(m_fax.aggiunti[1], "Calzature Nord|02 222|" + copia);
    EXPECT_EQ(m_fax.aggiunti[2], "Verdi Mario|0333|" + copia);
    // A PDF goes as it is.
    EXPECT_EQ(m_fax.aggiunti[3], "Calzature Nord|02 222|" + cartella() + "listino.pdf");
    // The conversion must leave the linked letter as it was.
    EXPECT_EQ(leggi(cartella() + "A1/lettera.rtf"), "{\\rtf1\\ansi Gentile cliente\\par}");
}

// Names are held from index 0 but slots are numbered from 1, so the name at index 4 is slot 5. A
// name that is not found gives no slot at all, which a caller must tell apart from a valid number.
TEST(InvioParametri, SlotByNameAndTheLockTexts) {
    NomiParametri nomi;
    nomi[1] = QStringLiteral("Stato");
    nomi[4] = QStringLiteral("Inviato");
    EXPECT_EQ(SlotParametro(nomi, "Inviato"), 5);
    EXPECT_EQ(SlotParametro(nomi, "Stato"), 2);
    EXPECT_EQ(SlotParametro(nomi, "Non Definito"), std::nullopt);
    // 0 is the subject's text and 1 the body's, the same numbers that end the names of the panel's
    // fields and locks.
    EXPECT_EQ(TestoBloccoMail(0), "Definito dal titolo documento");
    EXPECT_TRUE(
        TestoBloccoMail(1).startsWith("Definito dal contenuto del documento.\r\n\r\nNB: "));
}

}  // namespace
}  // namespace ordivo::correspondence

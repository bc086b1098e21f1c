// MAPISession and MAPIMessages as user scripts drive them to mail a document: what reaches the
// mail layer, and the control's errors for what cannot be sent.
#include "ScriptTestHost.h"

#include "platform/script/MapiMessagesObject.h"
#include "platform/script/MapiSessionObject.h"

#include "platform/mail/Desktop.h"
#include "support/TempFolder.h"

#include <QFile>

#include <gtest/gtest.h>

namespace ordivo::script::test {
namespace {

// One delivery as the sender callback received it. The message is held by value, so a test can
// still read it after the script has composed the next mail in the same control.
struct Sent {
    mail::MailMessage message;
    bool dialog = false;
};

class MapiTest : public ::testing::Test {
protected:
    // The attachment has to exist on disk, since Send refuses a path with no file behind it (the
    // missing_attachment case). A failed ASSERT here keeps the test body from running. The space
    // in the name also checks that such a path passes through the script unchanged.
    void SetUp() override
    {
        QFile f(m_dir.file("Ordine 12.pdf"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.4\n");
    }

    // Runs code with MAPISession, MAPIMessages, Out and the document's path as Doc.
    Ran run(const QString& code)
    {
        // The host is new for each run, while the session and messages objects belong to the
        // fixture, so the tests can look at what was sent after the host is gone.
        ScriptControl host;
        auto out = std::make_shared<OutputObject>();
        host.addObject(QStringLiteral("Out"), out);
        host.addObject(QStringLiteral("MAPISession"), m_session);
        host.addObject(QStringLiteral("MAPIMessages"), m_messages);
        Ran ran;
        try {
            // The Doc assignment takes up the first line, so line numbers in a script error are
            // one higher than in the code passed in. The path is pasted into a script literal as
            // it is, which works because a backslash is no escape there.
            host.addCode(QStringLiteral("Doc = \"") + m_dir.file("Ordine 12.pdf") +
                         QStringLiteral("\"\n") + code);
        } catch (const ScriptError& e) {
            // Only script errors become part of the result; any other exception goes on to the
            // test framework. The output is collected either way, so a script that stopped halfway
            // still shows what it had added.
            ran.error = e;
        }
        ran.output = out->lines.join(u'|');
        return ran;
    }

    ordivo::test::TempFolder m_dir;
    // Declared before m_messages, whose callback writes here through the captured fixture, so the
    // list is destroyed after the control that fills it.
    std::vector<Sent> m_sent;
    std::shared_ptr<MapiSessionObject> m_session = std::make_shared<MapiSessionObject>();
    // With a sender passed in, Send ends in this callback and no mail program is involved. The
    // flag is the argument the script gave to Send.
    std::shared_ptr<MapiMessagesObject> m_messages = std::make_shared<MapiMessagesObject>(
        [this](const mail::MailMessage& m, bool dialog) { m_sent.push_back({m, dialog}); });
};

// The order-sending script: one mail per document, shown to the user to send.
TEST_F(MapiTest, DocumentMailedAsTheOrderSendingScriptDoes)
{
    const Ran ran = run(
        "Function InviaMail(Indirizzo, Oggetto, Testo, Percorso, NomeFile)\n"
        "  On Error Resume Next\n"
        "  MAPIMessages.Compose\n"
        "  MAPIMessages.RecipDisplayName = Indirizzo\n"
        "  If InStr(Indirizzo, \";\") = 0 Then MAPIMessages.ResolveName\n"
        "  MAPIMessages.RecipAddress = Indirizzo\n"
        "  MAPIMessages.MsgSubject = Oggetto\n"
        "  MAPIMessages.MsgNoteText = Testo & \" \"\n"
        "  If Percorso <> \"\" Then\n"
        "    MAPIMessages.AttachmentPathName = Percorso\n"
        "    MAPIMessages.AttachmentName = NomeFile\n"
        "  End If\n"
        "  MAPIMessages.Send True\n"
        "  InviaMail = (Err.Number = 0)\n"
        "End Function\n"
        "MAPISession.DownLoadMail = False\n"
        "MAPISession.LogonUI = False\n"
        "MAPISession.SignOn\n"
        "MAPIMessages.SessionID = MAPISession.SessionID\n"
        "Out.Add InviaMail(\"ufficio@rossi.it\", \"Ordine 12\", \"Allego file\", Doc, \"Ordine.pdf\")\n"
        "Out.Add InviaMail(\"a@b.it;c@d.it\", \"Listino\", \"Buongiorno\", \"\", \"\")\n"
        "Out.Add InviaMail(\"Mario Rossi\", \"x\", \"y\", \"\", \"\")\n"
        "MAPISession.SignOff\n"
        "Out.Add MAPISession.SessionID");
    // InviaMail traps its own errors, so a mail that fails shows up as False in the output; an
    // error here would come from the lines outside the function.
    ASSERT_FALSE(ran.error) << ran.error->what();
    // The third call gives False: "Mario Rossi" has no semicolon, so ResolveName is called and
    // fails, and Err.Number stays set until the function's result is computed. The final 0 is the
    // session's id after SignOff.
    EXPECT_EQ(ran.output, QStringLiteral("True|True|False|0"));
    // Resume Next still reaches Send for the third mail, so Send itself must refuse a recipient
    // that is no address; otherwise there would be three entries.
    ASSERT_EQ(m_sent.size(), 2u);
    const mail::MailMessage& first = m_sent[0].message;
    EXPECT_TRUE(m_sent[0].dialog);
    EXPECT_EQ(first.to, QStringList{QStringLiteral("ufficio@rossi.it")});
    EXPECT_EQ(first.subject, QStringLiteral("Ordine 12"));
    // The trailing blank comes from the script's Testo & " " and must arrive untrimmed.
    EXPECT_EQ(first.textBody, QStringLiteral("Allego file "));
    ASSERT_EQ(first.attachments.size(), 1u);
    EXPECT_EQ(first.attachments[0].path, m_dir.file("Ordine 12.pdf"));
    EXPECT_EQ(first.attachments[0].displayName, QStringLiteral("Ordine.pdf"));
    // Compose empties the buffer: the second mail has no attachment of the first.
    EXPECT_EQ(m_sent[1].message.to, QStringList({QStringLiteral("a@b.it"), QStringLiteral("c@d.it")}));
    EXPECT_TRUE(m_sent[1].message.attachments.empty());
}

TEST_F(MapiTest, RecipientsByIndexAndType)
{
    const Ran ran = run(
        "MAPISession.SignOn\nMAPIMessages.SessionID = MAPISession.SessionID\n"
        "MAPIMessages.Compose\n"
        "MAPIMessages.RecipAddress = \"uno@x.it\"\n"
        "MAPIMessages.RecipIndex = MAPIMessages.RecipCount\n"
        "MAPIMessages.RecipAddress = \"copia@x.it\" : MAPIMessages.RecipType = 2\n"
        "MAPIMessages.RecipIndex = 2\n"
        "MAPIMessages.RecipDisplayName = \"nascosta@x.it\" : MAPIMessages.RecipType = 3\n"
        "MAPIMessages.RecipIndex = 3\n"
        "MAPIMessages.RecipAddress = \"tolto@x.it\"\n"
        "MAPIMessages.Delete 1\n"
        "MAPIMessages.RecipIndex = 0\n"
        "Out.Add MAPIMessages.RecipCount, MAPIMessages.RecipAddress, MAPIMessages.RecipType\n"
        "MAPIMessages.Send");
    ASSERT_FALSE(ran.error) << ran.error->what();
    // Three recipients are left of four, and the first reads type 1 although the script never set
    // it: a new recipient is a "to" recipient. Types 2 and 3 become cc and bcc below.
    EXPECT_EQ(ran.output, QStringLiteral("3,uno@x.it,1"));
    ASSERT_EQ(m_sent.size(), 1u);
    // Send without an argument means no dialog.
    EXPECT_FALSE(m_sent[0].dialog);
    EXPECT_EQ(m_sent[0].message.to, QStringList{QStringLiteral("uno@x.it")});
    EXPECT_EQ(m_sent[0].message.cc, QStringList{QStringLiteral("copia@x.it")});
    EXPECT_EQ(m_sent[0].message.bcc, QStringList{QStringLiteral("nascosta@x.it")});
}

// One script that must fail and the error number it must raise. The id becomes part of the test's
// name, so it has to be unique and made of letters, digits and underscores.
struct MapiErrorCase {
    const char* id;
    const char* code;
    int number;
};
// The test framework finds this by argument type and prints the id instead of the struct's raw
// bytes.
void PrintTo(const MapiErrorCase& c, std::ostream* os) { *os << c.id; }

// Ends with a line break so that a case's own code starts on a new line. It leaves exactly one
// recipient in the buffer, which the index and delete cases count on.
const char* kReady = "MAPISession.SignOn\nMAPIMessages.SessionID = MAPISession.SessionID\n"
                     "MAPIMessages.Compose\nMAPIMessages.RecipAddress = \"a@b.it\"\n";

// unresolvable_name first empties the address set by kReady, so ResolveName has only the display
// name to go on. recipient_index_beyond_count uses 3 because with one recipient index 1 is still
// allowed, as it opens a new one.
const MapiErrorCase kMapiErrors[] = {
    {"send_without_sign_on",
     "MAPIMessages.Compose\nMAPIMessages.RecipAddress = \"a@b.it\"\nMAPIMessages.Send",
     err::MapiInvalidSession},
    {"send_after_sign_off", "@MAPISession.SignOff\nMAPIMessages.Send", err::MapiInvalidSession},
    {"unresolvable_name", "@MAPIMessages.RecipDisplayName = \"Mario Rossi\"\n"
     "MAPIMessages.RecipAddress = \"\"\nMAPIMessages.ResolveName", err::MapiUnknownRecipient},
    {"invalid_address_at_send", "@MAPIMessages.RecipAddress = \"a@b.it\" & vbLf & \"Bcc: x@y.it\"\n"
     "MAPIMessages.Send", err::MapiUnknownRecipient},
    {"no_recipient", "@MAPIMessages.Delete 1\nMAPIMessages.Send", err::MapiUnknownRecipient},
    {"missing_attachment", "@MAPIMessages.AttachmentPathName = Doc & \".nope\"\n"
     "MAPIMessages.Send", err::MapiAttachmentNotFound},
    {"bad_recipient_type", "@MAPIMessages.RecipType = 5", err::MapiBadRecipientType},
    {"recipient_index_beyond_count", "@MAPIMessages.RecipIndex = 3", 380},
    {"reading_a_mailbox", "@MAPIMessages.Fetch", err::NotSupported},
};

// The parameter comes in through WithParamInterface because MapiTest already derives from Test;
// TestWithParam would bring in that base a second time.
class MapiErrors : public MapiTest, public ::testing::WithParamInterface<MapiErrorCase> {};

// A leading "@" stands for a signed-on session with a composed message to a@b.it.
TEST_P(MapiErrors, RaiseTheControlsNumberAndSendNothing)
{
    QString code = QString::fromUtf8(GetParam().code);
    if (code.startsWith(u'@'))
        code = QString::fromUtf8(kReady) + code.mid(1);
    const Ran ran = run(code);
    ASSERT_TRUE(ran.error) << "no error";
    EXPECT_EQ(ran.error->number(), GetParam().number) << ran.error->what();
    EXPECT_FALSE(ran.error->description().isEmpty());
    // The error has to come before the message is handed over, not after.
    EXPECT_TRUE(m_sent.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, MapiErrors, ::testing::ValuesIn(kMapiErrors),
                         [](const auto& info) { return std::string(info.param.id); });

// Without a sender of its own the control hands the message to the desktop's mail program.
class RecordingDesktop : public mail::Desktop {
public:
    bool openUrl(const QUrl&) override { return false; }
    bool composeMail(const mail::MailMessage& message) override
    {
        // The message is recorded even when it is then refused, so composed counts attempts and
        // not successes.
        composed.push_back(message);
        return accept;
    }
    std::vector<mail::MailMessage> composed;
    bool accept = true;
};

TEST(MapiDesktop, SendWithDialogOpensTheMailProgramAndReportsItsRefusal)
{
    // Declared before the scoped replacement, which refers to it, and therefore destroyed after
    // it.
    RecordingDesktop desktop;
    mail::ScopedDesktop scoped(desktop);
    auto session = std::make_shared<MapiSessionObject>();
    auto messages = std::make_shared<MapiMessagesObject>();
    // The order matters: the id is read after signing on, and Send without a valid session raises
    // MapiInvalidSession instead of reaching the desktop.
    session->signOn();
    messages->set(QStringLiteral("SessionID"), {}, vb::Variant(session->sessionId()));
    messages->set(QStringLiteral("RecipAddress"), {}, vb::Variant("a@b.it"));
    messages->set(QStringLiteral("MsgSubject"), {}, vb::Variant("Ciao"));
    messages->call(QStringLiteral("Send"), {vb::Variant(true)});
    ASSERT_EQ(desktop.composed.size(), 1u);
    EXPECT_EQ(desktop.composed[0].subject, QStringLiteral("Ciao"));
    // The second Send repeats the message without filling it in again. The recipient is still in
    // the buffer, so the failure is the mail program's refusal and not an unknown recipient.
    desktop.accept = false;
    try {
        messages->call(QStringLiteral("Send"), {vb::Variant(true)});
        FAIL() << "no error";
    } catch (const ScriptError& e) {
        EXPECT_EQ(e.number(), err::MapiFailure);
    }
}

}  // namespace
}  // namespace ordivo::script::test

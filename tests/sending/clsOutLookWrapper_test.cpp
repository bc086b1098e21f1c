// The mail wrapper: the two "||" lists paired exactly, no server means no start, and a mail
// with its files through a real SMTP server.
#include "sending/clsOutLookWrapper.h"

#include "platform/mail/SmtpTestServer.h"

#include "platform/settings/ProgramFolders.h"

#include "support/QStringPrinter.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolder.h"

#include <QFile>
#include <QJsonArray>

#include <gtest/gtest.h>

namespace ordivo::sending {
namespace {

// One pair of "||" lists and the result expected from it. The got text is compared only when ok is
// true, so a refused row leaves it empty.
struct ListCase {
    const char* id;
    const char* paths;
    const char* names;
    bool ok;
    const char* got;  // path=name, joined by ","
};
// The rows agree on a separator closing an entry and on nothing counting after the last one. "||"
// is therefore a single empty name, too few for two paths, while "||||" is two empty names and is
// accepted. "a.pdf||" is likewise one path, not two.
const ListCase kLists[] = {
    {"both_empty", "", "", true, ""},
    {"one_each", "a.pdf", "Ordine.pdf", true, "a.pdf=Ordine.pdf"},
    {"names_run_out", "a.pdf||b.pdf", "||", false, ""},
    {"two_empty_names", "a.pdf||b.pdf", "||||", true, "a.pdf=,b.pdf="},
    // an empty path adds nothing and takes its name entry
    {"empty_path_entry", "a.pdf||||b.pdf", "A||X||B", true, "a.pdf=A,b.pdf=B"},
    {"single_name_for_two", "a.pdf||b.pdf", "A", false, ""},
    {"trailing_separators", "a.pdf||", "A||", true, "a.pdf=A"},
};

class AttachmentLists : public ::testing::TestWithParam<ListCase> {};

TEST_P(AttachmentLists, PairedExactly)
{
    const ListCase& c = GetParam();
    const auto a = clsOutLookWrapper::Allegati(c.paths, c.names);
    ASSERT_EQ(a.has_value(), c.ok);
    // A refused list holds no value, so the loop below must not be reached.
    if (!a)
        return;
    QStringList got;
    // An empty name stays visible as "b.pdf=", which tells a file listed without a name from a
    // file that was dropped.
    for (const mail::MailAttachment& m : *a)
        got << m.path + "=" + m.displayName;
    EXPECT_EQ(got.join(","), c.got);
}

INSTANTIATE_TEST_SUITE_P(Wrapper, AttachmentLists, ::testing::ValuesIn(kLists),
                         [](const auto& info) { return std::string(info.param.id); });

class WrapperTest : public ::testing::Test {
protected:
    // Runs before a wrapper is built in the test, so the global folder setting already points into
    // this test's own temporary folder.
    void SetUp() override { settings::PathLocale = m_dir.path(); }
    test::TempFolder m_dir;
    test::ScriptedPrompter m_prompter;
};

TEST_F(WrapperTest, NoServerNoStartAndNothingSentBeforeIt)
{
    // The settings come through a callback, and default ones name no server.
    clsOutLookWrapper w([] { return mail::SmtpSettings{}; });
    m_prompter.expectMsgBox(ui::vbOK, "Impossibile gestire Microsoft Outlook.");
    // One box is scripted for two failing starts: with true the failure is shown, with false it is
    // only returned.
    EXPECT_FALSE(w.Inizializza(true, m_prompter));
    EXPECT_FALSE(w.Inizializza(false, m_prompter));  // silent
    EXPECT_FALSE(w.Invia("a@b.it", "Oggetto", "Testo", "", ""));
}

TEST_F(WrapperTest, SendsEachFileUnderItsNameAndRefusesAMissingOne)
{
    test::SmtpTestServer server(m_dir.file("server"));
    const mail::SmtpSettings smtp = server.plainSettings();
    clsOutLookWrapper w([smtp] { return smtp; });
    ASSERT_TRUE(w.Inizializza(true, m_prompter));
    // Each file holds its own name as its content.
    for (const char* n : {"a.pdf", "b.txt"}) {
        QFile f(m_dir.file(n));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(n);
    }
    // A path that leads to no file fails the whole send, although the two lists pair up correctly.
    EXPECT_FALSE(w.Invia("cli@esempio.it", "X", "Y", m_dir.file("manca.pdf"), "M.pdf"));
    // The second name entry is empty, so b.txt is expected to travel under its own file name while
    // a.pdf is renamed.
    ASSERT_TRUE(w.Invia("cli@esempio.it", "Documenti", "In allegato.",
                        m_dir.file("a.pdf") + "||" + m_dir.file("b.txt"), "Ordine.pdf||||"))
        << w.ultimoErrore().toStdString();
    // Both lists are empty, which pairs as no attachments, so this failure comes from the
    // recipient and not from a file.
    EXPECT_FALSE(w.Invia("refuse@esempio.it", "Documenti", "In allegato.", "", ""));
    w.Chiudi();
    EXPECT_FALSE(w.Invia("cli@esempio.it", "Dopo", "Chiuso", "", ""));
    const auto got = server.messages();
    // Of the four sends tried, only the one with two existing files reached the server.
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0]["headers"].toObject()["Subject"].toString(), "Documenti");
    const QJsonArray att = got[0]["attachments"].toArray();
    ASSERT_EQ(att.size(), 2);
    EXPECT_EQ(att[0].toObject()["name"].toString(), "Ordine.pdf");
    EXPECT_EQ(att[1].toObject()["name"].toString(), "b.txt");
}

}  // namespace
}  // namespace ordivo::sending

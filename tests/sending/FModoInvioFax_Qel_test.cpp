// The hand-over to the outside fax programs: the list file's bytes, the deferred keys, a past
// moment refused, and the program of the program folder started (or reported missing).
#include "sending/FModoInvioFax_QelLogic.h"

#include "platform/settings/ProfileFile.h"
#include "platform/settings/ProgramFolders.h"

#include "support/QStringPrinter.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace ordivo::sending {
namespace {

// Runs the confirmation without any real fax program: the program folder is temporary, the two
// programs are empty files, and the launcher passed to ConfermaInvioFax only notes what it was
// asked to start. The current time is a fixed value, so the limits of a deferred sending can be
// tested exactly.
class ModoInvioFaxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QDir().mkpath(m_dir.file("programma"));
        // Must come before the files are created, because their paths are built from
        // PathProgramma.
        settings::setProgramFolder(m_dir.file("programma"));
        for (const char* p : {"Sarvec", "Spedix.exe"}) {
            QFile f(settings::PathProgramma + p);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
    }
    bool conferma(const SceltaInvioFax& s)
    {
        // The launcher receives the full path; only the file name is kept, and true reports a
        // successful start.
        return ConfermaInvioFax(s, m_adesso, m_prompter, [this](const QString& p) {
            m_avviati << QFileInfo(p).fileName();
            return true;
        });
    }
    QByteArray lista() const
    {
        QFile f(FileListaSarv());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<manca>");
    }
    // The marker is the default value, so a key that was not written differs from one written
    // empty.
    QString chiave(const char* k) const
    {
        return settings::ProfileFile(settings::PathProgramma + "ordivo.ini")
            .readString("InvioOrdini", k, "<manca>", 255);
    }
    test::TempFolder m_dir;
    test::ScriptedPrompter m_prompter;
    QStringList m_avviati;
    // The 20 seconds matter: a typed 10:30 means 10:30:00, which is already past.
    const QDateTime m_adesso{QDate(2026, 5, 4), QTime(10, 30, 20)};
};

TEST_F(ModoInvioFaxTest, ImmediateWritesOnlyTheListAndStartsSarvecEachTimeAfresh)
{
    // The date lies far in the past but is not examined, because the second field says the sending
    // is not deferred.
    ASSERT_TRUE(conferma({"02 555 1234", false, "01/01/2000", "00:00"}));
    ASSERT_TRUE(conferma({"06 999", false, "", ""}));
    // Only the second number is there: each confirmation rewrites the list instead of adding to
    // it. The line is number, semicolon, document path, CR LF.
    EXPECT_EQ(lista(), "06 999;" + settings::PathProgramma.toUtf8() + "Stddtfax.rtf\r\n");
    EXPECT_EQ(m_avviati, (QStringList{"Sarvec", "Sarvec"}));
    EXPECT_EQ(chiave("DataInvio"), "<manca>");
}

TEST_F(ModoInvioFaxTest, DeferredWritesTheKeysAsTypedAndStartsSpedix)
{
    // Later than m_adesso, 04/05/2026 10:30:20, so it is accepted; the two keys then hold the text
    // exactly as typed.
    ASSERT_TRUE(conferma({"0211", true, "05/05/2026", "08:00"}));
    EXPECT_EQ(chiave("DataInvio"), "05/05/2026");
    EXPECT_EQ(chiave("OraInvio"), "08:00");
    EXPECT_EQ(m_avviati, QStringList{"Spedix.exe"});
}

// One refused moment: the typed date and time, and a part of the message expected for it.
struct Rifiuto {
    const char* id;
    const char* data;
    const char* ora;
    const char* messaggio;
};
const Rifiuto kRifiuti[] = {
    {"bad_date", "31/02/2026", "08:00", "Data o Ora Immessi non corretti!"},
    {"bad_time", "05/05/2026", "25:00", "Data o Ora Immessi non corretti!"},
    {"yesterday", "03/05/2026", "23:00", "precedono l'ora attuale"},
    // the current minute with its seconds already gone
    {"this_minute", "04/05/2026", "10:30", "precedono l'ora attuale"},
};

class DeferredRefused : public ModoInvioFaxTest, public ::testing::WithParamInterface<Rifiuto> {};

// The checks come before any effect, so after a refusal there is no list file, no key and no
// program started.
TEST_P(DeferredRefused, NothingWrittenNorStarted)
{
    m_prompter.expectMsgBox(ui::vbOK, GetParam().messaggio);
    EXPECT_FALSE(conferma({"0211", true, GetParam().data, GetParam().ora}));
    EXPECT_EQ(m_prompter.shown().back().shownTitle(), "Errore");
    EXPECT_FALSE(QFile::exists(FileListaSarv()));
    EXPECT_EQ(chiave("DataInvio"), "<manca>");
    EXPECT_TRUE(m_avviati.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(FaxEsterno, DeferredRefused, ::testing::ValuesIn(kRifiuti),
                         [](const auto& info) { return std::string(info.param.id); });

TEST_F(ModoInvioFaxTest, MissingProgramIsReported)
{
    // Sarvec serves the immediate sending, so removing it alone is enough. Its absence is noticed
    // before the launcher is called, which is why m_avviati stays empty.
    QFile::remove(settings::PathProgramma + "Sarvec");
    m_prompter.expectMsgBox(ui::vbOK, "non trovato");
    EXPECT_FALSE(conferma({"0211", false, "", ""}));
    EXPECT_TRUE(m_avviati.isEmpty());
}

}  // namespace
}  // namespace ordivo::sending

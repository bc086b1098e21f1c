// The start of the repair program: the data folder read raw from the settings, the version
// typed by the user, the versions compared, and the guard before any change of the archive.
#include "tools/mendalo/FrmPrincLogic.h"

#include "MendaloFixture.h"

#include "schema/VersioneDB.h"

#include "support/QStringPrinter.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolder.h"

#include "platform/settings/ProgramFolders.h"
#include "platform/ui/Prompter.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace ordivo::mendalo {
namespace {

// Drives the functions behind the first window without showing it, from finding the data folder to
// writing a version. Tables of cases cover the steps that need no archive: the typed version, the
// warning about two versions and the folder key of the settings file. The later tests work on real
// files, first to find an archive and read a master's version, then to write one. That last group
// keeps one GuardiaModifiche for the length of a test, so the copy made for the first change also
// serves the next, and scripted boxes answer in place of the user.
struct VersioneCase {
    const char* id;
    const char* risposta;
    const char* attesa;  // nullptr: "Versione non valida."
};
const VersioneCase kVersioni[] = {
    {"upper_cased_and_padded", "a.43", "A.43 "},
    {"cut_to_five", "A.123456", "A.123"},
    {"one_digit_two_blanks", "A.5", "A.5  "},
    {"digit_zero_clears", "0", ""},
    {"letter_o_clears", "O", ""},
    {"small_letter_o_clears", "o", ""},
    {"letters_at_the_end", "A.A01", nullptr},
    {"not_starting_with_a_dot", "B.43", nullptr},
    {"zero_and_more", "00", nullptr},
};

class VersioneImmessaTest : public ::testing::TestWithParam<VersioneCase> {};

// The optional carries two different answers: no value is a refusal, while a value that is empty
// is the order to clear the version. So 0 must give an empty value and 00 must give none. A
// version that is accepted comes out five characters long: A.5 gains two blanks and A.123456 loses
// its last three characters.
TEST_P(VersioneImmessaTest, GivesTheStoredTextOrRefuses)
{
    const VersioneCase& c = GetParam();
    const std::optional<QString> v = VersioneImmessa(QString::fromLatin1(c.risposta));
    if (!c.attesa) {
        EXPECT_FALSE(v.has_value()) << v.value_or(QString()).toStdString();
        return;
    }
    // ASSERT and not EXPECT, since the next line reads the optional and must not run when it holds
    // no value.
    ASSERT_TRUE(v.has_value());
    EXPECT_EQ(*v, QString::fromLatin1(c.attesa));
}

INSTANTIATE_TEST_SUITE_P(Risposte, VersioneImmessaTest, ::testing::ValuesIn(kVersioni),
                         [](const auto& info) { return std::string(info.param.id); });

struct AvvisoCase {
    const char* id;
    const char* master;
    const char* archivio;
    const char* inizio;  // empty: no message
};
const AvvisoCase kAvvisi[] = {
    {"master_greater", "A.43", "0", "Attenzione !!! Prima di eseguire"},
    // Compared as texts: A.A018 comes after A.43.
    {"archive_greater_as_text", "A.43", "A.A018", "Attenzione !!! La versione del Db Master"},
    {"equal", "A.A018", "A.A018", ""},
};

class AvvisoVersioniTest : public ::testing::TestWithParam<AvvisoCase> {};

// The first character that differs decides. Against 0 the master's A sorts later, so the master is
// ahead; in A.43 against A.A018 the 4 sorts before the second A, so the archive is.
TEST_P(AvvisoVersioniTest, NamesWhichSideIsBehind)
{
    const AvvisoCase& c = GetParam();
    const QString avviso =
        AvvisoVersioni(QString::fromLatin1(c.master), QString::fromLatin1(c.archivio));
    // An empty prefix would match whatever message came back, so the case without a message needs
    // its own check.
    if (*c.inizio == 0)
        EXPECT_TRUE(avviso.isEmpty()) << avviso.toStdString();
    else
        EXPECT_TRUE(avviso.startsWith(QString::fromLatin1(c.inizio))) << avviso.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Versioni, AvvisoVersioniTest, ::testing::ValuesIn(kAvvisi),
                         [](const auto& info) { return std::string(info.param.id); });

struct CartellaCase {
    const char* id;
    QByteArray ini;
    const char* attesa;
};

class CartellaTest : public ::testing::TestWithParam<CartellaCase> {};

TEST_P(CartellaTest, ReadsTheKeyRaw)
{
    ordivo::test::TempFolder dir;
    QFile f(dir.file(QStringLiteral("ordivo.ini")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(GetParam().ini);
    // Closed before the read, so that the buffered bytes are on disk when the function gets the
    // file's name.
    f.close();
    EXPECT_EQ(LeggiCartellaArchivi(f.fileName()), QString::fromUtf8(GetParam().attesa));
}

// The key_missing file does hold an Archivi key, but under another section, and that one must not
// be taken.
INSTANTIATE_TEST_SUITE_P(
    Valori, CartellaTest,
    ::testing::Values(
        CartellaCase{"blanks_trimmed", "[Path]\nArchivi=   /dati/ordivo/  \n", "/dati/ordivo/"},
        CartellaCase{"escapes_kept", "[Path]\nArchivi=/dati/#|009x\n", "/dati/#|009x"},
        CartellaCase{"trailing_nul_dropped", QByteArray("[Path]\nArchivi=/dati\0\n", 20),
                     "/dati"},
        CartellaCase{"key_missing", "[Parametri]\nArchivi=/altro\n", ""}),
    [](const auto& info) { return std::string(info.param.id); });

TEST(ArchivioDellaCartella, ATrailingSeparatorStillFindsTheArchiveWhateverItsCase)
{
    ordivo::test::TempFolder dir;
    settings::setProgramFolder(dir.path());  // its ordivo.ini names no server
    QFile f(dir.file(QStringLiteral("ORDIVO.DB")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Left empty: the folder search must find the archive by its name, whatever it holds.
    f.close();
    const QString archivio = archivioDellaCartella(dir.path() + QStringLiteral("/"));
    // Canonical paths are compared because a path built from a folder ending in a separator may be
    // spelled differently from the one made here.
    EXPECT_EQ(QFileInfo(archivio).canonicalFilePath(),
              QFileInfo(f.fileName()).canonicalFilePath());
    // The old program's separator is read as one too.
    EXPECT_TRUE(archivioPresente(dir.path() + QStringLiteral("\\")));
    EXPECT_FALSE(archivioPresente(dir.file(QStringLiteral("altrove"))));
}

TEST(LeggiVersioneMaster, TheCurrentVersionOfTheMasterAndEmptyWhenUnreadable)
{
    db::Database master = db::Database::open(test::masterArchive(), {.readOnly = true});
    const QString attesa = schema::LeggiVersioneDB(master);
    master.close();
    // Without this check two failed reads would agree as empty texts and the comparison below
    // would pass.
    EXPECT_FALSE(attesa.isEmpty());
    EXPECT_EQ(LeggiVersioneMaster(test::masterArchive()), attesa);
    ordivo::test::TempFolder dir;
    EXPECT_EQ(LeggiVersioneMaster(dir.file(QStringLiteral("esempio.db"))), QString());
    QFile rotto(dir.file(QStringLiteral("rotto.db")));
    ASSERT_TRUE(rotto.open(QIODevice::WriteOnly));
    // This file exists but holds no database; the failed read must end in an empty text, as for
    // the missing file above.
    rotto.write(QByteArray(4096, 'x'));
    rotto.close();
    EXPECT_EQ(LeggiVersioneMaster(rotto.fileName()), QString());
}

class ImpostaVersioneTest : public test::MendaloTest {
protected:
    // Counts the copies by file name in the folder handed to ImpostaNumeroVersione, so a refused
    // change can be seen to leave no file behind.
    QStringList copie() const
    {
        return QDir(m_dir.path()).entryList({QStringLiteral("ordivo_mendalo_*")}, QDir::Files);
    }
    GuardiaModifiche m_guardia;
    ordivo::test::ScriptedPrompter m_boxes;
};

TEST_F(ImpostaVersioneTest, WritesTheVersionAfterOneCopyOfTheArchive)
{
    m_boxes.expectMsgBox(ui::vbOK, QStringLiteral("salvata una copia dell'archivio"));
    EXPECT_EQ(
        ImpostaNumeroVersione(m_db, m_dir.path(), QStringLiteral("a.43"), m_guardia, m_boxes),
        QStringLiteral("A.43 "));
    EXPECT_EQ(schema::LeggiVersioneDB(m_db), QStringLiteral("A.43 "));
    // Compared with an optional: a cleared version equals the empty text, a refusal would not. No
    // second box is scripted, because the guard has already made its copy and must stay silent.
    EXPECT_EQ(ImpostaNumeroVersione(m_db, m_dir.path(), QStringLiteral("0"), m_guardia, m_boxes),
              QString());
    EXPECT_EQ(schema::LeggiVersioneDB(m_db), QString());
    // One copy for the run, taken before the first change: it holds the version of before.
    ASSERT_EQ(copie().size(), 1);
    EXPECT_FALSE(m_guardia.copia().isEmpty());
    EXPECT_TRUE(m_boxes.shown().back().text().contains(m_guardia.copia()));
}

// The answer is checked before the guard is asked, so a refused text costs neither a write nor a
// copy.
TEST_F(ImpostaVersioneTest, AnInvalidAnswerWritesNothingAndTakesNoCopy)
{
    const QString prima = schema::LeggiVersioneDB(m_db);
    m_boxes.expectMsgBox(ui::vbOK, QStringLiteral("Versione non valida."));
    EXPECT_FALSE(
        ImpostaNumeroVersione(m_db, m_dir.path(), QStringLiteral("A.A01"), m_guardia, m_boxes));
    EXPECT_EQ(schema::LeggiVersioneDB(m_db), prima);
    EXPECT_TRUE(m_guardia.copia().isEmpty());
}

TEST_F(ImpostaVersioneTest, RefusedWhileAnotherProgramHoldsTheArchive)
{
    const QString prima = schema::LeggiVersioneDB(m_db);
    // A second connection to the same file plays the other program.
    db::Database altro = db::Database::open(m_location);
    m_boxes.expectMsgBox(ui::vbOK, QStringLiteral("aperto da un altro programma"));
    EXPECT_FALSE(
        ImpostaNumeroVersione(m_db, m_dir.path(), QStringLiteral("A.50"), m_guardia, m_boxes));
    EXPECT_EQ(schema::LeggiVersioneDB(m_db), prima);
    EXPECT_TRUE(copie().isEmpty());
    // The same guard is used again once the file is free: a refusal must not stick, and the copy
    // is made at this point.
    altro.close();
    m_boxes.expectMsgBox(ui::vbOK, QStringLiteral("salvata una copia"));
    EXPECT_TRUE(
        ImpostaNumeroVersione(m_db, m_dir.path(), QStringLiteral("A.50"), m_guardia, m_boxes));
}

}  // namespace
}  // namespace ordivo::mendalo

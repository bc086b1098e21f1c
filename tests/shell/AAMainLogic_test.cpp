/*
 * Checks the shell's start-up decisions without opening a window: which archive is taken, the
 * fiscal parameters, the window caption and the menu locks. The archive tests lay out folders,
 * script the expected boxes and folder choices in order, call ControllaPathDB, then compare its
 * result with the settings globals, the ini file and the open common::DbPrincipale. The fiscal
 * tests change PARAMETRI in a copy of a template archive, call CaricaParametriFiscali and look at
 * the returned values and the table. The caption and menu tests pass in a login state and check
 * plain return values.
 */
#include "shell/AAMainLogic.h"

#include "shell/AAMainLogicMenu.h"

#include "support/ScriptedPrompter.h"
#include "ShellFolders.h"

#include "schema/VersioneDB.h"

#include "platform/db/Recordset.h"
#include "platform/settings/ProfileFile.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

#include <utility>

using namespace ordivo;
using namespace ordivo::shell;

namespace {

// The box that appears tells which branch ControllaPathDB took: M1 for an archive that is missing,
// locked or without a version, M7 for one refused by its version, M2 and M3 before files in the
// program folder are replaced, M8 after a cancelled folder choice.
const QString M1 = QStringLiteral("Archivi non validi o non trovati.Si desidera indicare il percorso ?");
const QString M2 = QStringLiteral("La cartella di installazione contiene già un archivio");
const QString M3 = QStringLiteral("Attenzione [Ordivo.err] già esiste");
const QString M4 = QStringLiteral("Problemi durante l'eliminazione di [Ordivo.err].");
const QString M6 = QStringLiteral("File di esempio non trovato:");
const QString M7 = QStringLiteral("formato per Ordivo Aziende.");
const QString M8 = QStringLiteral("Si desidera uscire da Ordivo ?");

// The file's inode: a file replaced by a rewrite gets another.
std::pair<dev_t, ino_t> fileIdentity(const QString& path)
{
    // Zero-filled because the result of stat is not looked at: a path that cannot be read gives
    // {0, 0}, not indeterminate values.
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    // Inode numbers are unique within one file system, so the device belongs to the identity.
    return {st.st_dev, st.st_ino};
}

// Fixture for the ControllaPathDB tests. gtest builds a new object per test, so each test starts
// with its own m_folders.
class PathLoopTest : public ::testing::Test {
protected:
    // The folder questions, the sample and the file's own lock are a file archive's.
    void SetUp() override
    {
        // GTEST_SKIP in SetUp keeps the test body from running. engineNeutral is virtual, so a
        // derived fixture can let its tests run against a server too.
        if (test::archivesOnServer() && !engineNeutral())
            GTEST_SKIP() << "chooses among archive files";
    }
    virtual bool engineNeutral() const { return false; }
    QString archiviWritten() const
    {
        // The default "?" stands for "key not there", which an empty stored value could not be
        // told from. Tests of a failed search compare with it to show that nothing was written.
        return settings::ProfileFile(settings::FileIni)
            .readString(QStringLiteral("Path"), QStringLiteral("Archivi"), QStringLiteral("?"));
    }
    // No separator is added, so programma() has to end with a slash.
    QString programFile(const char* name) const { return m_folders.programma() + QLatin1String(name); }
    void putSample() { test::ShellFolders::putArchive(m_folders.programma(), QStringLiteral("esempio.db")); }
    // Stamps an archive through AGENZIA.NOTE so that it can be recognised after it has been
    // renamed or replaced. The handle is local and gone before ControllaPathDB runs.
    void markArchive(const QString& file, const char* value)
    {
        db::Database db = db::Database::open(file);
        db.execute(QStringLiteral("UPDATE AGENZIA SET NOTE = ?"), db::ExecuteMode::FailOnError,
                   {QString::fromLatin1(value)});
    }
    QString noteOf(const QString& file)
    {
        db::Database db = db::Database::open(file);
        db::Recordset rs = db.openRecordset(QStringLiteral("SELECT NOTE FROM AGENZIA"));
        return rs.eof() ? QString() : rs.value(0).toString();
    }
    test::ShellFolders m_folders;
};

// For tests whose outcome does not depend on where the archive is kept: they use putMainArchive
// and are not skipped on a server.
class MainArchiveTest : public PathLoopTest {
protected:
    bool engineNeutral() const override { return true; }
};

TEST_F(MainArchiveTest, ArchiveOfTheDataFolderIsAcceptedAndWritten)
{
    m_folders.putMainArchive();
    test::ScriptedPrompter boxes;
    // No box is scripted: a good archive in the data folder settles the search without a question.
    ASSERT_TRUE(ControllaPathDB(boxes));
    EXPECT_TRUE(common::DbPrincipale.isOpen());
    EXPECT_EQ(archiviWritten(), m_folders.dati());
}

// A start that finds the folder already stored leaves the settings file as it was: a rewrite
// replaces the file and syncs the disk at every start.
TEST_F(MainArchiveTest, StoredFolderIsNotWrittenAgain)
{
    m_folders.putMainArchive();
    settings::ProfileFile(settings::FileIni)
        .writeString(QStringLiteral("Path"), QStringLiteral("Archivi"), m_folders.dati());
    // Taken after writeString, since that call may itself create or replace the file. From here on
    // a changed identity can come only from ControllaPathDB.
    const auto before = fileIdentity(settings::FileIni);
    test::ScriptedPrompter boxes;
    ASSERT_TRUE(ControllaPathDB(boxes));
    EXPECT_EQ(archiviWritten(), m_folders.dati());
    EXPECT_EQ(fileIdentity(settings::FileIni), before);
}

TEST_F(PathLoopTest, MissingFolderAskedThenChosenFolderAccepted)
{
    settings::PathArchivi = m_folders.root() + QStringLiteral("/manca/");
    // Given without a trailing slash on purpose: the accepted path must come back as "/Scelta/"
    // both in PathArchivi and in the ini file.
    const QString chosen = m_folders.root() + QStringLiteral("/Scelta");
    QDir().mkpath(chosen);
    test::ShellFolders::putArchive(chosen);
    test::ScriptedPrompter boxes;
    boxes.expectMsgBox(ui::vbYes, M1).expectFolder(chosen, QStringLiteral("Path Archivi di Ordivo"));
    ASSERT_TRUE(ControllaPathDB(boxes));
    EXPECT_EQ(settings::PathArchivi, chosen + u'/');
    EXPECT_EQ(archiviWritten(), chosen + u'/');
    EXPECT_EQ(boxes.shown()[0].buttons(), ui::vbYesNo);
    EXPECT_EQ(boxes.shown()[0].icon(), ui::vbInformation);
}

// A server that does not answer is asked about like a missing archive; the folder chosen then
// holds the archive from now on, not the server, whose keys stay as they were.
TEST_F(PathLoopTest, UnreachableServerAskedThenChosenFolderTakesOver)
{
    // A good archive lies in the data folder, yet M1 is still expected: while a server is set, a
    // failed connection does not fall back silently on the local file.
    test::ShellFolders::putArchive(m_folders.dati());
    // A host starting with a slash is a socket directory to the PostgreSQL client library. As this
    // one does not exist, the connection fails locally, with no network wait.
    settings::ServerArchive = QStringLiteral("postgresql://ordivo@/ordivo?host=/nonexistent/s");
    const QString chosen = m_folders.root() + QStringLiteral("/Scelta");
    QDir().mkpath(chosen);
    test::ShellFolders::putArchive(chosen);
    test::ScriptedPrompter boxes;
    boxes.expectMsgBox(ui::vbYes, M1).expectFolder(chosen);
    ASSERT_TRUE(ControllaPathDB(boxes));
    EXPECT_EQ(settings::ServerArchive, QString());
    EXPECT_EQ(common::DbPrincipale.name(), chosen + QStringLiteral("/ordivo.db"));
    EXPECT_EQ(archiviWritten(), chosen + u'/');
}

// The version handed on to the upgrade is the one of the archive accepted, not of one refused
// on the way.
TEST_F(PathLoopTest, VersionGivenIsTheAcceptedArchives)
{
    const QString refused = m_folders.putMainArchive();
    const QString chosen = m_folders.root() + QStringLiteral("/Scelta");
    QDir().mkpath(chosen);
    test::ShellFolders::putArchive(chosen);
    // Both files are valid archives with different versions, so the value handed back shows which
    // of them it was read from: "B.A001" is refused, "A.A010" is accepted.
    for (const auto& [file, version] : {std::pair{refused, "B.A001"},
                                        std::pair{chosen + QStringLiteral("/ordivo.db"), "A.A010"}}) {
        db::Database db = db::Database::open(file);
        db.execute(QStringLiteral("UPDATE AGENZIA SET VERSDB = ?"), db::ExecuteMode::FailOnError,
                   {QString::fromLatin1(version)});
    }
    test::ScriptedPrompter boxes;
    // A refused version leads straight to the folder choice; M1 is not asked in between.
    boxes.expectMsgBox(ui::vbOK, M7).expectFolder(chosen);
    QString version;
    ASSERT_TRUE(ControllaPathDB(boxes, &version));
    EXPECT_EQ(version, QStringLiteral("A.A010"));
    EXPECT_EQ(common::DbPrincipale.name(), chosen + QStringLiteral("/ordivo.db"));
}

TEST_F(PathLoopTest, BlankFolderOfAnEmptyKeyAsksAndCancelThenExitEnds)
{
    // Two rounds are traced here. The blank folder fails and M1 comes; the choice is cancelled and
    // No to M8 keeps the loop going. The path is by then "/", which fails too, and Yes to M8 ends
    // the search with false.
    settings::PathArchivi = QStringLiteral(" /");
    test::ScriptedPrompter boxes;
    boxes.expectMsgBox(ui::vbYes, M1)
        .expectFolder(std::nullopt)
        .expectMsgBox(ui::vbNo, M8)       // stays: the root is tried and fails
        .expectMsgBox(ui::vbYes, M1)
        .expectFolder(std::nullopt)
        .expectMsgBox(ui::vbYes, M8);
    EXPECT_FALSE(ControllaPathDB(boxes));
    EXPECT_EQ(settings::PathArchivi, QStringLiteral("/"));
    // A search that ends without an archive must leave the key unwritten, or the next start would
    // find a useless folder stored.
    EXPECT_EQ(archiviWritten(), QStringLiteral("?"));
}

TEST_F(PathLoopTest, NoToTheFirstQuestionInstallsTheSampleInTheProgramFolder)
{
    putSample();
    test::ScriptedPrompter boxes;
    boxes.expectMsgBox(ui::vbNo, M1);
    ASSERT_TRUE(ControllaPathDB(boxes));
    EXPECT_TRUE(QFileInfo::exists(programFile("ordivo.db")));
    // The sample is copied, not renamed: it has to be there for a later installation.
    EXPECT_TRUE(QFileInfo::exists(programFile("esempio.db")));
    EXPECT_EQ(settings::PathArchivi, m_folders.programma());
    EXPECT_EQ(archiviWritten(), m_folders.programma());
}

TEST_F(PathLoopTest, OldArchiveAndOldErrorCopyAreReplacedOnlyAfterBothAnswers)
{
    putSample();
    test::ShellFolders::putArchive(m_folders.programma());
    // The stamps trace the chain of replacements: "VECCHIO" starts in ordivo.db and must end in
    // ordivo.err, where it takes the place of "PIU VECCHIO", while ordivo.db becomes the unstamped
    // sample.
    markArchive(programFile("ordivo.db"), "VECCHIO");
    test::ShellFolders::putArchive(m_folders.programma(), QStringLiteral("ordivo.err"));
    markArchive(programFile("ordivo.err"), "PIU VECCHIO");
    test::ScriptedPrompter boxes;
    boxes.expectMsgBox(ui::vbNo, M1).expectMsgBox(ui::vbYes, M2).expectMsgBox(ui::vbYes, M3);
    ASSERT_TRUE(ControllaPathDB(boxes));
    EXPECT_EQ(noteOf(programFile("ordivo.err")), QStringLiteral("VECCHIO"));
    EXPECT_NE(noteOf(programFile("ordivo.db")), QStringLiteral("VECCHIO"));
    // Index 1 is the second box shown, M2. Its default is the second button, No, so pressing Enter
    // does not agree to replacing an archive.
    EXPECT_EQ(boxes.shown()[1].defaultButton(), 2);
}

// One way for the installation of the sample to stop before the old archive is touched.
struct EndCase {
    const char* id;
    bool errIsFolder;   // a folder in place of ordivo.err cannot be deleted
    int answerM2;
    // 0 where M3 is not reached, as after No to M2.
    int answerM3;
};

const EndCase kEnds[] = {
    {"no_to_m2", false, ui::vbNo, 0},
    {"no_to_m3", false, ui::vbYes, ui::vbNo},
    {"err_not_deletable", true, ui::vbYes, ui::vbYes},
};

class PathLoopEndTest : public PathLoopTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(PathLoopEndTest, EndsAndKeepsTheOldArchive)
{
    const EndCase& c = GetParam();
    putSample();
    test::ShellFolders::putArchive(m_folders.programma());
    markArchive(programFile("ordivo.db"), "VECCHIO");
    // The inner folder makes the directory non-empty, so a plain file or directory removal fails
    // on it.
    if (c.errIsFolder)
        QDir().mkpath(programFile("ordivo.err") + QStringLiteral("/dentro"));
    else
        test::ShellFolders::putArchive(m_folders.programma(), QStringLiteral("ordivo.err"));
    test::ScriptedPrompter boxes;
    boxes.expectMsgBox(ui::vbNo, M1).expectMsgBox(c.answerM2, M2);
    // The script follows the branches: M3 comes only after Yes to M2, and M4 only when both
    // answers were Yes and the deletion failed.
    if (c.answerM2 == ui::vbYes)
        boxes.expectMsgBox(c.answerM3, M3);
    if (c.errIsFolder)
        boxes.expectMsgBox(ui::vbOK, M4);
    EXPECT_FALSE(ControllaPathDB(boxes));
    // The stamp proves the order of steps: ordivo.err has to be out of the way before ordivo.db is
    // moved, so a stop at any of these points leaves the archive in place.
    EXPECT_EQ(noteOf(programFile("ordivo.db")), QStringLiteral("VECCHIO"));
}
// With an empty prefix the test names start with the fixture, and the id closes them, as in
// "/no_to_m2". gtest accepts letters, digits and underscores in an id.
INSTANTIATE_TEST_SUITE_P(, PathLoopEndTest, ::testing::ValuesIn(kEnds),
                         [](const auto& info) { return std::string(info.param.id); });

TEST_F(PathLoopTest, MissingSampleEnds)
{
    test::ScriptedPrompter boxes;
    // putSample is not called here, so No to M1 finds nothing to install and the search ends after
    // the M6 box, without M8.
    boxes.expectMsgBox(ui::vbNo, M1).expectMsgBox(ui::vbOK, M6);
    EXPECT_FALSE(ControllaPathDB(boxes));
}

TEST_F(MainArchiveTest, LockedArchiveIsNotAcceptedAndAsksAgain)
{
    // The holder must stay alive until the end of the test: its exclusive opening is what makes
    // the archive unavailable.
    db::Database holder = db::Database::open(m_folders.putMainArchive(), {.exclusive = true});
    test::ScriptedPrompter boxes;
    boxes.expectMsgBox(ui::vbYes, M1).expectFolder(std::nullopt).expectMsgBox(ui::vbYes, M8);
    EXPECT_FALSE(ControllaPathDB(boxes));
}

TEST_F(PathLoopTest, DatabaseWithoutAVersionIsNotAccepted)
{
    // Closed at once, so that the refusal comes from the missing version and not from a lock. The
    // case is treated as an archive not found (M1), not as one of the wrong format (M7).
    db::Database::create(m_folders.dati() + QStringLiteral("ordivo.db")).close();
    test::ScriptedPrompter boxes;
    boxes.expectMsgBox(ui::vbYes, M1).expectFolder(std::nullopt).expectMsgBox(ui::vbYes, M8);
    EXPECT_FALSE(ControllaPathDB(boxes));
    EXPECT_EQ(archiviWritten(), QStringLiteral("?"));
}

struct VersionCase {
    const char* id;
    const char* version;
    bool refused;
};

// The first letter decides, and its case counts: "B.A001" is refused while "b.A001" passes.
const VersionCase kVersions[] = {
    {"agency_format_refused", "B.A001", true},
    {"lower_b_accepted", "b.A001", false},
    {"current", "A.A018", false},
};

class VersionTest : public MainArchiveTest, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(VersionTest, ArchiveOfTheOtherEditionIsRefused)
{
    const VersionCase& c = GetParam();
    const QString archive = m_folders.putMainArchive();
    {
        // The inner block ends the handle's life before ControllaPathDB opens the same archive.
        db::Database db = db::Database::open(archive);
        db.execute(QStringLiteral("UPDATE AGENZIA SET VERSDB = ?"), db::ExecuteMode::FailOnError,
                   {QString::fromLatin1(c.version)});
    }
    test::ScriptedPrompter boxes;
    // The accepted versions script no box. A refused one needs a cancelled choice and Yes to M8 to
    // leave the loop.
    if (c.refused)
        boxes.expectMsgBox(ui::vbOK, M7).expectFolder(std::nullopt).expectMsgBox(ui::vbYes, M8);
    EXPECT_EQ(ControllaPathDB(boxes), !c.refused);
}
INSTANTIATE_TEST_SUITE_P(, VersionTest, ::testing::ValuesIn(kVersions),
                         [](const auto& info) { return std::string(info.param.id); });

class FiscalTest : public ::testing::Test {
protected:
    // Each test alters its own copy in m_dir; the template stays unchanged for the others.
    void SetUp() override { m_db = test::openCopy(test::buildTemplateArchive(), m_dir.path()); }
    void seed(const QVariantList& values)
    {
        m_db.execute(QStringLiteral("DELETE * FROM PARAMETRI"));
        // The values are bound by position, so callers pass seven of them in this column order.
        m_db.execute(QStringLiteral("INSERT INTO PARAMETRI (IVA, AlCorr, AlPrec, LimPlurCorr, "
                                    "LimPlurPrec, LimMonoCorr, LimMonoPrec) VALUES (?,?,?,?,?,?,?)"),
                     db::ExecuteMode::FailOnError, values);
    }
    test::TempFolder m_dir;
    db::Database m_db;
};

TEST_F(FiscalTest, EmptyTableGetsTheDefaults)
{
    m_db.execute(QStringLiteral("DELETE * FROM PARAMETRI"));
    const common::FiscalParameters p = CaricaParametriFiscali(m_db, 2026);
    EXPECT_EQ(p.IVA, QStringLiteral("22"));
    EXPECT_EQ(p.IVAIntero, 22);
    EXPECT_DOUBLE_EQ(p.AlCorr.toDouble(), 8.5);
    EXPECT_DOUBLE_EQ(p.AlPrec, 8.25);
    EXPECT_DOUBLE_EQ(p.LimPlurCorr.toDouble(), 2108.21);
    EXPECT_DOUBLE_EQ(p.LimPlurPrec, 2108.21);
    EXPECT_DOUBLE_EQ(p.LimMonoCorr.toDouble(), 3127.82);
    EXPECT_DOUBLE_EQ(p.LimMonoPrec.toDouble(), 3127.82);
    // The defaults are also stored: the emptied table must hold exactly one row after the load.
    db::Recordset rs = m_db.openRecordset(QStringLiteral("SELECT COUNT(*) FROM PARAMETRI"));
    EXPECT_EQ(rs.value(0).toInt(), 1);
}

struct RaiseCase {
    const char* id;
    int year;
    double iva;
    double alCorr;
    double expectedIva;
    double expectedAlCorr;
};

// In 2020 a VAT of 10 becomes 22 and an AlCorr of 7 becomes 8.5, while an AlCorr of 9 is kept. A
// VAT of 0 stays 0, so zero is a chosen rate and not a low one. In 2021 the same 10 and 7 pass
// through.
const RaiseCase kRaises[] = {
    {"year_2020_raises_vat_only", 2020, 10, 9, 22, 9},
    {"year_2020_keeps_zero_vat", 2020, 0, 9, 0, 9},
    {"year_2020_raises_low_enasarco", 2020, 22, 7, 22, 8.5},
    {"other_year_untouched", 2021, 10, 7, 10, 7},
};

class RaiseTest : public FiscalTest, public ::testing::WithParamInterface<RaiseCase> {};

TEST_P(RaiseTest, OnlyTheYear2020RaisesLowValues)
{
    const RaiseCase& c = GetParam();
    seed({c.iva, c.alCorr, 9, 3000, 3000, 4000, 4000});
    const common::FiscalParameters p = CaricaParametriFiscali(m_db, c.year);
    EXPECT_EQ(p.IVAIntero, static_cast<int>(c.expectedIva));
    EXPECT_DOUBLE_EQ(p.AlCorr.toDouble(), c.expectedAlCorr);
    db::Recordset rs = m_db.openRecordset(QStringLiteral("SELECT IVA, AlCorr FROM PARAMETRI"));
    // Read from the table again: the raised VAT must be stored, not just returned.
    EXPECT_DOUBLE_EQ(rs.value(0).toDouble(), c.expectedIva);
}
INSTANTIATE_TEST_SUITE_P(, RaiseTest, ::testing::ValuesIn(kRaises),
                         [](const auto& info) { return std::string(info.param.id); });

TEST_F(FiscalTest, NullVatCannotBeLoaded)
{
    // The null goes into IVA. Unlike 0, which is kept as a rate, it makes the load throw.
    seed({QVariant(), 8.5, 8.25, 1, 1, 1, 1});
    EXPECT_THROW(CaricaParametriFiscali(m_db, 2026), std::exception);
}

TEST(Caption, PlainUserNamedAdministratorPlain)
{
    common::LoginState user;
    user.UtenteLimitato = true;
    user.NomeUtente = QStringLiteral("UTENTE1");
    EXPECT_EQ(captionFor(user), QStringLiteral("Ordivo Win Agenti 2021 - Utente: < UTENTE1 >"));
    common::LoginState admin;
    // UtenteLimitato is left unset, so the name is not shown, whatever it holds.
    admin.NomeUtente = QStringLiteral("/");
    EXPECT_EQ(captionFor(admin), QStringLiteral("Ordivo Win Agenti 2021"));
}

// limitato, ridotto and ristretta go into the login state; the remaining flags are the expected
// enabled states.
struct MenuCase {
    const char* id;
    bool limitato;
    bool ridotto;
    bool ristretta;
    bool pswd2;
    bool parg;
    bool agenti;
    bool strumenti;
};

const MenuCase kMenus[] = {
    {"administrator", false, false, false, true, true, true, true},
    {"light_administrator", false, true, false, false, true, true, true},
    // The restricted mode alone changes nothing for an administrator.
    {"administrator_restricted_mode", false, false, true, true, true, true, true},
    {"plain_user", true, false, false, false, false, true, true},
    {"plain_user_restricted_mode", true, false, true, false, false, false, false},
};

class MenuTest : public ::testing::TestWithParam<MenuCase> {};

TEST_P(MenuTest, LocksFollowTheUser)
{
    const MenuCase& c = GetParam();
    common::LoginState login;
    login.UtenteLimitato = c.limitato;
    login.AmministratoreRidotto = c.ridotto;
    login.ModalitaRistretta = c.ristretta;
    auto state = statoMenu(login, false, false);
    const auto enabled = [&](const char* name) {
        const auto it = state.find(QString::fromLatin1(name));
        // An entry absent from the map is one the logic left alone, and it counts as enabled. A
        // misspelt name would thus read as enabled too.
        return it == state.end() || it->second.enabled;
    };
    EXPECT_EQ(enabled("pswd2"), c.pswd2);
    EXPECT_EQ(enabled("Parg"), c.parg);
    EXPECT_EQ(enabled("MnAgenti"), c.agenti);
    EXPECT_EQ(enabled("MnStrumenti"), c.strumenti);
    EXPECT_EQ(enabled("Aggiung"), !c.limitato);
    EXPECT_EQ(enabled("g"), !c.limitato);
    EXPECT_TRUE(enabled("Aggiungi"));  // Clienti stays for everybody
}
INSTANTIATE_TEST_SUITE_P(, MenuTest, ::testing::ValuesIn(kMenus),
                         [](const auto& info) { return std::string(info.param.id); });

TEST(MenuSettings, SizesColoursAndTextileEntriesFollowTheSettings)
{
    // Not const, because operator[] needs a mutable map: it adds a default entry when the name is
    // absent.
    auto hidden = statoMenu({}, false, false);
    EXPECT_FALSE(hidden[QStringLiteral("MnColori")].visible);
    EXPECT_FALSE(hidden[QStringLiteral("MnTessuti")].visible);
    auto shown = statoMenu({}, true, true);
    EXPECT_TRUE(shown[QStringLiteral("MNTaglie")].visible);
    EXPECT_TRUE(shown[QStringLiteral("MnLnTess")].visible);
}

}  // namespace

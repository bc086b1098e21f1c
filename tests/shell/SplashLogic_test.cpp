/*
 * Checks the decisions of the program start without showing windows: which data folder or server
 * is used, when the agreement and the login are asked, and when an old archive is imported. Tests
 * on StartupTest write settings to the ini file, call avvioProgramma with hooks in place of the
 * windows, and then read the returned StartupEnd and the program's globals. Some go on to
 * ControllaPathDB, the main window's step, which relies on the state avvioProgramma left behind.
 * The hooks count their calls in the fixture, so a test can also prove that a window was not asked
 * for.
 */
#include "shell/SplashLogic.h"

#include "shell/AAMainLogic.h"

#include "common/PasswordHash.h"
#include "shell/PasswordStore.h"
#include "common/ProgramState.h"

#include "support/ScriptedPrompter.h"
#include "ShellFolders.h"

#include "schema/ArchivePaths.h"

#include "platform/db/Recordset.h"
#include "platform/settings/ArchiveLocation.h"
#include "platform/settings/ProfileFile.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <algorithm>

using namespace ordivo;
using namespace ordivo::shell;
using ordivo::common::hashPassword;

namespace {

// One row of the folder table: two candidate folders and the result expected when the program
// folder is /opt/ordivo/.
struct FolderCase {
    const char* id;
    const char* fromSettings;
    const char* fromCommand;
    const char* expected;
    // A flag is needed because a C string ends at its first NUL, so fromSettings could not carry
    // that character itself.
    bool nul = false;  // the settings value is the single NUL character
};

// The rules shown: a command-line folder beats the settings, the result ends in exactly one
// separator, and a final backslash counts as that separator. For example "/srv/Dati" gains a
// slash, "/srv/Dati/" stays as it is, and a single blank is kept as a name and becomes " /".
const FolderCase kFolders[] = {
    {"settings", "/srv/Dati", "", "/srv/Dati/"},
    {"command_wins_case_kept", "/srv/Dati", "/home/Agente/Archivi", "/home/Agente/Archivi/"},
    {"separator_kept", "/srv/Dati/", "", "/srv/Dati/"},
    {"backslash_becomes_separator", "/srv/Dati\\", "", "/srv/Dati/"},
    {"empty_is_program_folder", "", "", "/opt/ordivo/"},
    {"nul_is_program_folder", "", "", "/opt/ordivo/", true},
    // A key present but empty reads as one blank: no folder is found there.
    {"blank", " ", "", " /"},
};

class FolderTest : public ::testing::TestWithParam<FolderCase> {};

TEST_P(FolderTest, SettlesTheDataFolder)
{
    const FolderCase& c = GetParam();
    // QString(QChar(0)) has length one, so it is not an empty string, yet it must lead to the
    // program folder just as an empty one does.
    const QString settingsValue = c.nul ? QString(QChar(u'\0')) : QString::fromUtf8(c.fromSettings);
    EXPECT_EQ(cartellaDati(settingsValue, QString::fromUtf8(c.fromCommand),
                           QStringLiteral("/opt/ordivo/")),
              QString::fromUtf8(c.expected));
}
// The id becomes part of the test name, so ids must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(, FolderTest, ::testing::ValuesIn(kFolders),
                         [](const auto& info) { return std::string(info.param.id); });

TEST(VersionCaption, NumbersWithoutLeadingZeros)
{
    // The release numbers stand without padding, as in 18.8.1, while the month in the date keeps
    // its zero, as in 03.
    EXPECT_EQ(versionCaption(), QStringLiteral("Rel.18.8.1 del 16/03/2021"));
}

// Gives each test its own folders and reset globals through m_folders, plus counters for the
// hooks. A test that skips setArchivi runs with no Archivi key at all, which is not the same as an
// empty one.
class StartupTest : public ::testing::Test {
protected:
    // An empty value still writes the key. The start then reads one blank, not a missing key, and
    // settles on another folder.
    void setArchivi(const QString& value)
    {
        settings::ProfileFile(settings::FileIni)
            .writeString(QStringLiteral("Path"), QStringLiteral("Archivi"), value);
    }
    // Leaves a password store in the program folder with a single user in it. Call it before
    // avvioProgramma, which reads the switches. The web switch is the one that ends up as
    // Login.ModalitaRistretta.
    void passwordSystem(bool on, bool web = false)
    {
        test::ScriptedPrompter quiet;
        // The check runs first so that there is a store to open on the next line; the quiet
        // prompter has no answers because no box is expected.
        VerificaPassword_Qel(m_folders.programma(), quiet);
        db::Database store = openStore(m_folders.programma());
        // The switches are read, changed and written back, so those not named here keep the values
        // the store was made with.
        StoreSwitches s = readSwitches(store);
        s.MSysAbilitato = on;
        s.MSysWeb = web;
        s.MSysPwdUt = true;
        writeSwitches(store, s, QString(), QString());
        // The password is stored hashed. This one row is why the login tests expect exactly one
        // user to be offered.
        store.execute(QStringLiteral("INSERT INTO PwdUt (NmUtente, PwdUtente, CODAGE) VALUES (?,?,?)"),
                      db::ExecuteMode::FailOnError,
                      {QStringLiteral("UTENTE1"), hashPassword(QStringLiteral("P1")), QStringLiteral("A01")});
    }
    // Builds hooks that stand for the agreement and login windows. They capture the fixture, so
    // m_accept is read when the agreement is asked and may be set at any time before that. The
    // login hook answers with loginResult whatever data it receives.
    StartupHooks hooks(const QString& loginResult)
    {
        StartupHooks h;
        h.accettaLicenza = [this] { ++m_licence; return m_accept; };
        h.login = [this, loginResult](const LoginData& data, bool) {
            ++m_logins;
            // Keeps how many users the login was offered, so a test can see that the store's rows
            // reached it.
            m_users = static_cast<int>(data.users.size());
            return loginResult;
        };
        return h;
    }
    test::ShellFolders m_folders;
    int m_licence = 0;
    int m_logins = 0;
    int m_users = 0;
    bool m_accept = true;
};

TEST_F(StartupTest, CommandLineFolderWinsOverTheSettings)
{
    if (test::archivesOnServer())
        GTEST_SKIP() << "a folder on the command line names an archive file";
    // The blank in the name shows that the command-line value runs up to the semicolon and is not
    // cut at a space.
    const QString other = m_folders.root() + QStringLiteral("/Altra Cartella");
    QDir().mkpath(other);
    // The archive is put in this folder alone. Had the start followed the settings to dati(), it
    // would have found none and DbPrincipale would stay closed.
    test::ShellFolders::putArchive(other);
    setArchivi(m_folders.dati());
    test::ScriptedPrompter boxes;
    ASSERT_EQ(avvioProgramma(QStringLiteral("PATHDB=") + other + u';', boxes, hooks({})),
              StartupEnd::Continue);
    // The folder was given without a final separator, and the start adds it.
    EXPECT_EQ(settings::PathArchivi, other + u'/');
    EXPECT_TRUE(common::DbPrincipale.isOpen());
    EXPECT_EQ(m_licence, 0);
    EXPECT_EQ(m_logins, 0);  // system off: no login, administrator rights
    EXPECT_FALSE(common::Login.UtenteLimitato);
}

TEST_F(StartupTest, FirstStartWithoutArchiveAsksTheAgreement)
{
    test::ScriptedPrompter boxes;
    // No Archivi key is written, so the data folder falls back to the program folder. That
    // fallback without an archive counts as a first start and brings up the agreement; once
    // accepted, the start goes on with no archive open.
    EXPECT_EQ(avvioProgramma(QString(), boxes, hooks({})), StartupEnd::Continue);
    EXPECT_EQ(m_licence, 1);
    EXPECT_EQ(settings::PathArchivi, m_folders.programma());
    EXPECT_FALSE(common::DbPrincipale.isOpen());
}

TEST_F(StartupTest, RefusedAgreementEndsTheProgram)
{
    m_accept = false;
    test::ScriptedPrompter boxes;
    EXPECT_EQ(avvioProgramma(QString(), boxes, hooks({})), StartupEnd::EndProgram);
    // The fixture sets ModoApertura to 0, so the 1 comes from the refusal.
    EXPECT_EQ(common::ModoApertura, 1);
}

TEST_F(StartupTest, FolderFromSettingsWithoutArchiveGoesOnWithoutAgreement)
{
    // A folder named in the settings is enough to rule out a first start, even with no archive in
    // it. The missing archive is left to ControllaPathDB.
    setArchivi(m_folders.dati());
    test::ScriptedPrompter boxes;
    EXPECT_EQ(avvioProgramma(QString(), boxes, hooks({})), StartupEnd::Continue);
    EXPECT_EQ(m_licence, 0);
    EXPECT_FALSE(common::DbPrincipale.isOpen());
}

TEST_F(StartupTest, EmptyArchiviKeyGivesABlankFolderAndNoAgreement)
{
    // Traced through: the key is present but empty, reads as " ", and becomes " /". That is not
    // the program folder, so the agreement is not asked.
    setArchivi(QString());
    test::ScriptedPrompter boxes;
    EXPECT_EQ(avvioProgramma(QString(), boxes, hooks({})), StartupEnd::Continue);
    EXPECT_EQ(settings::PathArchivi, QStringLiteral(" /"));
    EXPECT_EQ(m_licence, 0);
}

TEST_F(StartupTest, LockedArchiveEndsTheProgram)
{
    const QString archive = m_folders.putMainArchive();
    setArchivi(m_folders.dati());
    // The exclusive handle must stay open during avvioProgramma; it is released when the test
    // ends.
    db::Database holder = db::Database::open(archive, {.exclusive = true});
    test::ScriptedPrompter boxes;
    boxes.expectMsgBox(ui::vbOK, QStringLiteral("Il database è bloccato"));
    EXPECT_EQ(avvioProgramma(QString(), boxes, hooks({})), StartupEnd::EndProgram);
    EXPECT_EQ(boxes.shown()[0].icon(), ui::vbInformation);
}

// Where no server answers: the start must neither look for a file nor make one.
const QString kNoServer = QStringLiteral("postgresql://ordivo@/ordivo?host=/nonexistent/socket");

// Every entry below folder, so a test can tell nothing was written there.
QStringList allEntries(const QString& folder)
{
    // Returns full paths, including those in subfolders.
    QStringList found;
    // Hidden entries are included so that dot files left behind would show up too.
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        found << it.next();
    // QDirIterator promises no order, and the lists taken before and after are compared element by
    // element.
    found.sort();
    return found;
}

TEST_F(StartupTest, CommandLineServerIsTheArchiveAndTheDataFolderStaysTheSettings)
{
    if (test::archivesOnServer())
        GTEST_SKIP() << "shows that the data folder's archive file is left alone";
    // An archive that could be opened is placed in the data folder on purpose: falling back to it
    // when the server does not answer would open DbPrincipale and fail the test.
    test::ShellFolders::putArchive(m_folders.dati());
    setArchivi(m_folders.dati());
    const QStringList before = allEntries(m_folders.dati());
    test::ScriptedPrompter boxes;
    // The location sits between two other arguments and contains slashes, a question mark and an
    // equals sign itself; everything from PATHDB= to the semicolon has to come through unchanged.
    ASSERT_EQ(avvioProgramma(QStringLiteral("/A PATHDB=") + kNoServer + QStringLiteral("; /B"),
                             boxes, hooks({})),
              StartupEnd::Continue);
    EXPECT_EQ(settings::ServerArchive, kNoServer);
    EXPECT_EQ(schema::mainArchivePath(), kNoServer);
    // A server on the command line replaces the archive but not the data folder, which still comes
    // from the settings.
    EXPECT_EQ(settings::PathArchivi, m_folders.dati());
    // The folder's own archive was not opened in the server's place, nor anything written.
    EXPECT_FALSE(common::DbPrincipale.isOpen());
    EXPECT_EQ(allEntries(m_folders.dati()), before);
    EXPECT_EQ(m_licence, 0);
}

TEST_F(StartupTest, ServerFromTheSettingsIsNoFirstStart)
{
    // The fields are host, port, database and user. With port 5432 the location built from them
    // names no port, which is why it can equal kNoServer.
    settings::writeServerConnection({QStringLiteral("/nonexistent/socket"), 5432,
                                       QStringLiteral("ordivo"), QStringLiteral("ordivo")});
    test::ScriptedPrompter boxes;
    EXPECT_EQ(avvioProgramma(QString(), boxes, hooks({})), StartupEnd::Continue);
    EXPECT_EQ(settings::ServerArchive, kNoServer);
    EXPECT_EQ(m_licence, 0);
    // No Archivi key is set, so the data folder is the program folder as on a first start. The
    // configured server alone keeps the agreement from being asked.
    EXPECT_EQ(settings::PathArchivi, m_folders.programma());
    EXPECT_FALSE(QFileInfo::exists(m_folders.programma() + QStringLiteral("ordivo.db")));
}

// The shared Jet file of another program, as a data folder's old archive.
QString putForeignJetFile(const QString& folder)
{
    // The file name is appended directly, so folder must end in a separator.
    const QString target = folder + QStringLiteral("ordivo.mdb");
    QFile::copy(QStringLiteral(ORDIVO_LEGACY_MDB "/nwind.mdb"), target);
    // The copy takes over the source's permissions; setting them makes the file writable even if
    // the sample is read-only.
    QFile(target).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return target;
}

// SHA-256 of a file's contents, for showing that it was not changed. A file that cannot be opened
// gives an empty array.
QByteArray checksum(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // Reads from the open device, so the contents need not be held in memory at once.
    hash.addData(&f);
    return hash.result();
}

// The current archive is what the start opens: an old archive beside it (or, on a server run,
// in the data folder) is neither imported nor read.
TEST_F(StartupTest, OldArchiveBesideTheCurrentOneIsLeftAlone)
{
    if (!QFileInfo::exists(QStringLiteral(ORDIVO_LEGACY_MDB "/nwind.mdb")))
        GTEST_SKIP() << "no sample Jet files";
    const QString archive = m_folders.putMainArchive();
    setArchivi(m_folders.dati());
    const QString old = putForeignJetFile(m_folders.dati());
    // Taken before the start, to be compared once both start steps have run.
    const QByteArray before = checksum(old);
    test::FakeJetTools tools;  // records every call of the programs that read a Jet file
    test::ScriptedPrompter boxes;  // reading the foreign file would show its refusal
    ASSERT_EQ(avvioProgramma(QString(), boxes, hooks({})), StartupEnd::Continue);
    ASSERT_TRUE(common::DbPrincipale.isOpen());
    EXPECT_EQ(common::DbPrincipale.name(), archive);
    // The archive is already open here, so this must succeed without asking anything and without
    // turning to the old file.
    ASSERT_TRUE(ControllaPathDB(boxes));
    EXPECT_EQ(tools.calls(), QStringList());
    EXPECT_EQ(checksum(old), before);
    EXPECT_FALSE(QFileInfo::exists(m_folders.dati() + QStringLiteral("NEWDATA.db")));
    EXPECT_TRUE(boxes.shown().isEmpty());
}

// A data folder holding only its old archive: imported under the notice and the progress
// window before the archive is opened, the main window then taking the imported archive at its
// old version for the upgrade; the old file only read.
TEST_F(StartupTest, OldArchiveAloneIsImportedUnderTheNoticeAndProgress)
{
    if (test::archivesOnServer())
        GTEST_SKIP() << "an old archive is a data folder's file";
    test::FakeJetTools tools;
    const QString old = m_folders.dati() + QStringLiteral("ORDIVO.MDB");
    m_folders.putOldArchive(tools, old);
    const QByteArray before = checksum(old);
    setArchivi(m_folders.dati());
    // Notice, hourglass, texts and closing all go into one list, so their order can be checked as
    // well as their presence.
    QStringList seen;
    std::vector<long> values;
    // Stays -1 if the progress window is never set up, which the check for more than one step
    // would then catch.
    long maximum = -1;
    StartupHooks h = hooks({});
    // The hooks capture the local variables by reference; these are declared before h and outlive
    // the call that uses them.
    h.importaJet.mostraNotificaAgg = [&](bool show) { seen << (show ? "notice" : "notice off"); };
    h.importaJet.hourglass = [&](bool busy) { seen << (busy ? "busy" : "idle"); };
    h.importaJet.inizializzaWait = [&](const QString& vers, long max) {
        seen << QStringLiteral("wait ") + vers;
        maximum = max;
    };
    h.importaJet.descrizioneWait = [&](const QString& text) { seen << text; };
    h.importaJet.valoreWait = [&](long value) { values.push_back(value); };
    h.importaJet.chiudiWait = [&] { seen << "wait closed"; };
    test::ScriptedPrompter boxes;

    ASSERT_EQ(avvioProgramma(QString(), boxes, h), StartupEnd::Continue);

    ASSERT_TRUE(common::DbPrincipale.isOpen());
    EXPECT_EQ(QFileInfo(common::DbPrincipale.name()).fileName(), QStringLiteral("ordivo.db"));
    ASSERT_FALSE(seen.isEmpty());
    // The notice has to come before the hourglass and the progress window.
    EXPECT_EQ(seen.first(), QStringLiteral("notice"));
    EXPECT_TRUE(seen.contains(QStringLiteral("wait JET 4.0")));
    EXPECT_TRUE(seen.contains(
        QStringLiteral("Adeguamento Data Base per compatibilità con Microsoft Office 2000")));
    EXPECT_TRUE(seen.contains(QStringLiteral("wait closed")));
    EXPECT_GT(maximum, 1);  // one step per table
    // back() below is undefined on an empty vector, so an import that reported no progress has to
    // stop the test here.
    ASSERT_FALSE(values.empty());
    // Progress may pause but not go back, and the last value may not pass the announced maximum.
    EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
    EXPECT_LE(values.back(), maximum);
    // Remembered so that ControllaPathDB can be shown to add no calls, which means it works on the
    // imported file without reading the old one again.
    const int callsAfterImport = int(tools.calls().size());

    QString versione;
    ASSERT_TRUE(ControllaPathDB(boxes, &versione));
    // A.52 is the version putOldArchive builds by default. The import leaves it alone, and the
    // upgrade is a later step.
    EXPECT_EQ(versione, QStringLiteral("A.52"));
    EXPECT_EQ(int(tools.calls().size()), callsAfterImport);  // the imported archive serves
    db::Recordset rs = common::DbPrincipale.openRecordset(
        QStringLiteral("SELECT RAGSOC FROM CLIENTI WHERE CODICE = 'C777'"));
    // value(0) needs a current row, so an empty result has to end the test first.
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.value(0).toString(), QStringLiteral("L'Antica Bottega"));
    rs.close();
    EXPECT_EQ(checksum(old), before);
    EXPECT_TRUE(boxes.shown().isEmpty());
}

// Another program's Jet file is refused with its message once; the program then goes on as
// without an archive: the main window asks for a folder, and the data folder is as it was.
TEST_F(StartupTest, ForeignOldArchiveIsRefusedOnceAndAnotherFolderAskedFor)
{
    if (test::archivesOnServer())
        GTEST_SKIP() << "an old archive is a data folder's file";
    if (!QFileInfo::exists(QStringLiteral(ORDIVO_LEGACY_MDB "/nwind.mdb")))
        GTEST_SKIP() << "no sample Jet files";
    setArchivi(m_folders.dati());
    const QString old = putForeignJetFile(m_folders.dati());
    const QByteArray before = checksum(old);
    // The names are compared as well as the contents, so that a half-made import left in the data
    // folder would be noticed.
    const QStringList entries = allEntries(m_folders.dati());
    const QString chosen = m_folders.root() + QStringLiteral("/Scelta");
    QDir().mkpath(chosen);
    test::ShellFolders::putArchive(chosen);
    test::ScriptedPrompter boxes;
    // The script covers both calls below: the refusal that names the file, yes to the question
    // about missing archives, and then the folder to pick.
    boxes.expectMsgBox(ui::vbOK, QStringLiteral("ordivo.mdb"))
        .expectMsgBox(ui::vbYes, QStringLiteral("Archivi non validi o non trovati."))
        .expectFolder(chosen);

    ASSERT_EQ(avvioProgramma(QString(), boxes, hooks({})), StartupEnd::Continue);
    // A refused file does not end the program. The start reports Continue with no archive open and
    // leaves the choice to ControllaPathDB.
    EXPECT_FALSE(common::DbPrincipale.isOpen());
    EXPECT_EQ(m_licence, 0);
    ASSERT_TRUE(ControllaPathDB(boxes));

    EXPECT_EQ(settings::PathArchivi, chosen + u'/');
    ASSERT_TRUE(common::DbPrincipale.isOpen());
    // The same prompter serves both steps, so a count of one proves that ControllaPathDB did not
    // try the foreign file and report it again.
    EXPECT_EQ(boxes.messages().filter(QStringLiteral("ordivo.mdb")).size(), 1);
    EXPECT_EQ(checksum(old), before);
    EXPECT_EQ(allEntries(m_folders.dati()), entries);
}

// One login outcome: the web switch, the text the login hook returns, and what the start should
// make of it.
struct LoginCase {
    const char* id;
    bool web;
    const char* result;
    bool ends;
    bool limitato;
    const char* nome;
};

// The result text decides. "/" gives full rights and is itself kept as the name; "UTENTE1/A01"
// gives a limited user whose name is the part before the slash; an empty text means refused, which
// ends the program and leaves the name empty.
const LoginCase kLogins[] = {
    {"administrator", false, "/", false, false, "/"},
    {"plain_user_restricted_mode", true, "UTENTE1/A01", false, true, "UTENTE1"},
    {"refused", false, "", true, false, ""},
};

// Joins the startup fixture with the table, so passwordSystem, hooks and the counters are
// available for each login row.
class StartupLoginTest : public StartupTest, public ::testing::WithParamInterface<LoginCase> {};

TEST_P(StartupLoginTest, SystemOnRunsTheLoginAndKeepsItsResult)
{
    const LoginCase& c = GetParam();
    // With an archive in place a missing one cannot be the cause of an ending, so the outcome
    // depends on the login alone.
    m_folders.putMainArchive();
    setArchivi(m_folders.dati());
    passwordSystem(true, c.web);
    test::ScriptedPrompter boxes;
    // The box is expected for the refused row alone; for the others no box is scripted.
    if (c.ends)
        boxes.expectMsgBox(ui::vbOK, QStringLiteral("Impossibile Proseguire !"));
    const StartupEnd end = avvioProgramma(QString(), boxes, hooks(QString::fromUtf8(c.result)));
    EXPECT_EQ(end == StartupEnd::EndProgram, c.ends);
    // Exactly one login even when refused: the start ends and does not ask again.
    EXPECT_EQ(m_logins, 1);
    EXPECT_EQ(m_users, 1);
    EXPECT_EQ(common::Login.UtenteLimitato, c.limitato);
    EXPECT_EQ(common::Login.NomeUtente, QString::fromUtf8(c.nome));
    // Restricted mode follows the store's web switch and not the login text.
    EXPECT_EQ(common::Login.ModalitaRistretta, c.web);
}
INSTANTIATE_TEST_SUITE_P(, StartupLoginTest, ::testing::ValuesIn(kLogins),
                         [](const auto& info) { return std::string(info.param.id); });

}  // namespace

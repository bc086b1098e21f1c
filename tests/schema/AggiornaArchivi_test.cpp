// The upgrade driver over steps of our own: which steps run, the version it stores and when,
// the notice, other users, both error modes, and the work done around the steps.
#include "schema/AggiornaArchivi.h"
#include "schema/ProgramEndRequested.h"
#include "schema/UpgradeFailed.h"
#include "schema/UpgradeRun.h"
#include "schema/VersioneDB.h"

#include "support/TestBackend.h"
#include "support/ArchiveFixture.h"
#include "support/ScriptedPrompter.h"

#include "platform/db/Error.h"
#include "platform/db/Interrupt.h"
#include "platform/db/Recordset.h"
#include "platform/settings/ProgramFolders.h"
#include "platform/ui/Prompter.h"

#include <QDir>
#include <QtEndian>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

namespace ordivo::schema {
namespace {

using test::ArchiveTest;
using test::ScriptedPrompter;

// Drives AggiornaArchivi with small hand-made steps against a fixture archive and checks which
// blocks run, what version is left and what the user is asked. A test stores a starting version,
// queues the expected boxes with their answers, calls run(), then compares the logs the steps
// filled with the version read back. The boxes must be queued before run(), because the driver
// asks while it works. Later tests cover the work done around the steps: indexes, fields, the
// scratch database and folders. The last ones call CreaCartella and EseguiOperazioniAvvio
// directly.
const QString kNotice = QStringLiteral("richiede un aggiornamento");
const QString kOthers = QStringLiteral("Esiste qualche altro utente");
const QString kConnected = QStringLiteral("Altri utenti sono connessi all'archivio");

class DriverTest : public ArchiveTest {
protected:
    // A step that records that it ran and the version stored while it ran.
    UpgradeStep step(const QString& version, bool guarded = false)
    {
        UpgradeStep s;
        s.version = version;
        s.guarded = guarded;
        // The closure runs after this function has returned, so it holds the version by value. It
        // also holds the fixture's pointer, which ties a step to the test that made it.
        s.changes = [this, version](UpgradeRun&) {
            m_ran << version;
            m_storedDuring << LeggiVersioneDB();
        };
        return s;
    }

    // Logs the version before throwing, so a block that failed still shows in m_ran as entered.
    UpgradeStep failing(const QString& version)
    {
        UpgradeStep s = step(version);
        s.changes = [this, version](UpgradeRun&) {
            m_ran << version;
            throw db::Error(db::err::NoSuchTable, "tabella mancante");
        };
        return s;
    }

    // Takes a QVariant so that a test can store a null version, which is a different case from an
    // empty text.
    void storeVersion(const QVariant& version)
    {
        m_db.execute("UPDATE AGENZIA SET VERSDB = ?", db::ExecuteMode::FailOnError, {version});
    }

    // Hands the driver the fixture's own connection and prompter, so a test can look at m_db
    // afterwards to see what state the driver left it in.
    void run(const std::vector<UpgradeStep>& steps, const UpgradeHooks& hooks = {})
    {
        AggiornaArchivi(m_db, m_prompter, hooks, steps);
    }

    // Reads through a connection of its own, so the answer is what the archive holds and does not
    // depend on the state of m_db.
    QString stored()
    {
        db::Database main = db::Database::open(mainPath());
        return main.openRecordset("SELECT VERSDB FROM AGENZIA").value(0).toString();
    }

    // Another workstation holds the archive and the user goes on anyway: from then on the
    // driver skips errors.
    void goOnDespiteOthers()
    {
        // Kept in a member because the second connection has to stay open through the run that
        // follows; a local would be gone when this helper returns.
        m_other = db::Database::open(mainPath());
        m_prompter.expectMsgBox(ui::vbOK, kNotice);
        m_prompter.expectMsgBox(ui::vbIgnore, kOthers);
    }

    // A row in a scratch work table, which every run must leave empty.
    void scratchTouch()
    {
        db::Database scratch = db::Database::open(scratchFile());
        scratch.execute("INSERT INTO APPO1 (CODCLI) VALUES ('C1')");
    }

    // Boxes are answered in the order they were queued, so the order of the expectMsgBox calls is
    // part of what a test states.
    ScriptedPrompter m_prompter;
    db::Database m_other;
    // Versions of the blocks entered, in order, including one that then fails.
    QStringList m_ran;
    // Filled in step with m_ran by blocks from step(); a block from failing() adds nothing here,
    // so the two lists can differ in length.
    QStringList m_storedDuring;
};

// The null version reads back as "0" while the first block runs, and that lies below both series:
// A.41 and A.99, then A.A001 onwards.
TEST_F(DriverTest, FromNoVersionEveryBlockRunsAndStoresItsVersion)
{
    storeVersion(QVariant());
    m_prompter.expectMsgBox(ui::vbOK, kNotice);
    run({step("A.41"), step("A.99"), step("A.A001"), step("A.A054"), step("A.A055"),
         step("A.A213")});
    EXPECT_EQ(m_ran, QStringList({"A.41", "A.99", "A.A001", "A.A054", "A.A055", "A.A213"}));
    // While a block runs, the archive is at the block before it.
    EXPECT_EQ(m_storedDuring, QStringList({"0", "A.41", "A.99", "A.A001", "A.A054", "A.A055"}));
    EXPECT_EQ(stored(), QStringLiteral("A.A213"));
    EXPECT_TRUE(m_db.isOpen());
}

TEST_F(DriverTest, NoticeNamesBothVersionsWithBareCarriageReturns)
{
    storeVersion("A.A010");
    m_prompter.expectMsgBox(ui::vbOK, kNotice);
    run({step("A.A011")});
    ASSERT_EQ(m_prompter.shown().size(), 1);
    const test::ShownBox& box = m_prompter.shown().front();
    EXPECT_EQ(box.icon(), ui::vbInformation);
    EXPECT_EQ(box.prompt, upgradeNoticeText("A.A010"));
    EXPECT_TRUE(box.prompt.startsWith("La versione corrente di OrdivoWin [18.8] \r"));
    // The target named in the notice is A.A018 although the only step given is A.A011: the text
    // does not follow the list of steps.
    EXPECT_TRUE(box.prompt.contains("del database [A.A010] \ralla versione [A.A018]\r\r"));
    EXPECT_FALSE(box.prompt.contains('\n'));
}

// One start version with the blocks expected to run from it and the version expected at the end.
struct SelectionCase {
    const char* id;
    const char* stored;
    QStringList ran;
    const char* after;
};

// Steps A.41, A.99 (which asks to run whatever the version), A.A010, A.A120.
const SelectionCase kSelection[] = {
    {"current_runs_none", "A.A213", {}, "A.A213"},
    {"above_declared", "A.A100", {"A.A120"}, "A.A120"},
    {"second_series_skips_first", "A.A001", {"A.A010", "A.A120"}, "A.A120"},
    {"first_series_asks", "A.50", {"A.99", "A.A010", "A.A120"}, "A.A120"},
    {"empty_text_runs_all", "", {"A.41", "A.99", "A.A010", "A.A120"}, "A.A120"},
};

class StepSelectionTest : public DriverTest,
                          public ::testing::WithParamInterface<SelectionCase> {};

// From A.50 the block A.41 is already behind, while A.99, A.A010 and A.A120 run. From A.A001 the
// block A.99 stays out even though its runsWhen answers true, because the archive is already in
// the second series.
TEST_P(StepSelectionTest, RunsWhatTheVersionLacks)
{
    const SelectionCase& c = GetParam();
    storeVersion(QString::fromLatin1(c.stored));
    // The notice belongs to versions below A.A018. A.A001 gets it; A.A100 and A.A213 do not, and a
    // box there would be one the test did not queue.
    if (versionLess(c.stored, "A.A018"))
        m_prompter.expectMsgBox(ui::vbOK, kNotice);
    UpgradeStep always = step("A.99");
    always.runsWhen = [](const QString&) { return true; };
    run({step("A.41"), always, step("A.A010"), step("A.A120")});
    EXPECT_EQ(m_ran, c.ran);
    EXPECT_EQ(stored(), QString::fromLatin1(c.after));
}

// The id becomes the last part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Versions, StepSelectionTest, ::testing::ValuesIn(kSelection),
    [](const auto& info) { return std::string(info.param.id); });

TEST_F(DriverTest, StepThatDoesNotRaiseLeavesVersion)
{
    storeVersion("A.A149");
    UpgradeStep gated = step("A.A150");
    // The block runs but the version stays at A.A149, which is still below A.A150, so the block
    // remains due at the next start.
    gated.raisesVersion = [] { return false; };
    run({gated});
    EXPECT_EQ(m_ran, QStringList({"A.A150"}));
    EXPECT_EQ(stored(), QStringLiteral("A.A149"));
}

TEST_F(DriverTest, DefaultModeErrorNamesBlockAndStepAndKeepsLastWholeVersion)
{
    storeVersion("A.A100");
    UpgradeStep broken = step("A.A102");
    // The step keeps the changes set by step(), which log A.A102, and gains two named calls. The
    // first alters a table and the second throws, so there is finished work to undo when the error
    // comes.
    broken.calls = {{"AggiungiPrima", [](UpgradeRun& r) {
                         r.dbPrincipale().execute("ALTER TABLE CLIENTI ADD COLUMN MEZZO TEXT(5)");
                     }},
        {"Rompe", [](UpgradeRun&) { throw db::Error(db::err::NoSuchTable, "tabella mancante"); }}};
    try {
        // A.A101 completes and is stored, A.A102 fails, and A.A103 is never reached.
        run({step("A.A101"), broken, step("A.A103")});
        FAIL() << "the error must reach the caller";
    } catch (const UpgradeFailed& e) {
        EXPECT_EQ(e.number(), db::err::NoSuchTable);
        EXPECT_EQ(e.block(), "A.A102");
        EXPECT_EQ(e.step(), "Rompe");
        // The kept version is the last block that finished, not the A.A100 the run started from.
        EXPECT_EQ(e.keptVersion(), "A.A101");
        const QString text = QString::fromUtf8(e.what());
        EXPECT_TRUE(text.contains("[A.A102]") && text.contains("Rompe")
                    && text.contains("tabella mancante") && text.contains("[A.A101]"))
            << text.toStdString();
    }
    EXPECT_EQ(m_ran, QStringList({"A.A101", "A.A102"}));
    // The block that failed left nothing behind; the one before it stands.
    EXPECT_EQ(stored(), QStringLiteral("A.A101"));
    // AggiungiPrima had already added this column when Rompe threw; its absence shows that the
    // whole block is rolled back, not just the failing call.
    EXPECT_FALSE(m_db.hasField("CLIENTI", "MEZZO"));
}

TEST_F(DriverTest, IgnoreModeSkipsFailedStepButDoesNotClaimIt)
{
    storeVersion("A.A010");
    goOnDespiteOthers();
    m_prompter.expectMsgBox(ui::vbOK, "A.A020");  // the failed step is told
    run({step("A.A011"), failing("A.A020"), step("A.A030"), step("A.A060")});
    // The walk ends at the failed block: later ones would run again at the next start.
    EXPECT_EQ(m_ran, QStringList({"A.A011", "A.A020"}));
    // The version stays below the failed block, so the next start runs it again.
    EXPECT_EQ(stored(), QStringLiteral("A.A011"));
    // The three boxes are the version notice, the question about other users and the report of the
    // failed block.
    EXPECT_EQ(m_prompter.shown().size(), 3);
    // The closing box names the version the archive was left at, next to the block that failed.
    EXPECT_TRUE(m_prompter.shown().back().text().contains("[A.A011]"));
    EXPECT_EQ(m_prompter.shown().back().icon(), ui::vbInformation);
}

// Ignoring other users does not by itself hold the version back: with no failure the last block's
// version is stored as usual.
TEST_F(DriverTest, IgnoreModeWithoutFailureReachesLastStep)
{
    storeVersion("A.A010");
    goOnDespiteOthers();
    run({step("A.A011"), step("A.A060")});
    EXPECT_EQ(stored(), QStringLiteral("A.A060"));
}

// Both errors are swallowed inside the block, as the flag set after them shows, so the block runs
// to its end. It still counts as failed: the user is told once, the version stays at A.A011 and
// the added column is taken back.
TEST_F(DriverTest, SkippedStatementInsideABlockUndoesTheBlock)
{
    storeVersion("A.A010");
    goOnDespiteOthers();
    m_prompter.expectMsgBox(ui::vbOK, "A.A012");
    UpgradeStep partly = step("A.A012");
    bool after = false;
    // Captures by reference, which holds because run() returns before the locals go out of scope.
    partly.changes = [&](UpgradeRun& r) {
        r.dbPrincipale().execute("ALTER TABLE CLIENTI ADD COLUMN MEZZO TEXT(5)");
        r.statement([] { throw db::Error(db::err::SyntaxError, "errore"); });
        r.tolerated([] { throw db::Error(db::err::SyntaxError, "atteso"); });
        after = true;
    };
    run({step("A.A011"), partly});
    EXPECT_TRUE(after);
    EXPECT_EQ(stored(), QStringLiteral("A.A011"));
    EXPECT_FALSE(m_db.hasField("CLIENTI", "MEZZO"));  // the skipped block is undone whole
}

TEST_F(DriverTest, OtherUserAbortEndsBeforeAnyStep)
{
    storeVersion("A.A010");
    db::Database other = db::Database::open(mainPath());
    m_prompter.expectMsgBox(ui::vbOK, kNotice);
    m_prompter.expectMsgBox(ui::vbAbort, kOthers);
    // The end of the program travels as an exception, so the caller has to let it pass up rather
    // than treat it as a failed upgrade.
    EXPECT_THROW(run({step("A.A011")}), ProgramEndRequested);
    EXPECT_TRUE(m_ran.isEmpty());
    const test::ShownBox& box = m_prompter.shown().back();
    EXPECT_EQ(box.buttons(), ui::vbAbortRetryIgnore);
    // Button 2 of Abort, Retry, Ignore is Retry, so pressing Enter asks again and neither ends the
    // program nor goes on.
    EXPECT_EQ(box.defaultButton(), 2);
    other.close();
    EXPECT_EQ(stored(), QStringLiteral("A.A010"));
}

TEST_F(DriverTest, OtherUserIgnoredUntilAGuardedStepEndsTheProgram)
{
    storeVersion("A.A010");
    db::Database other = db::Database::open(mainPath());
    m_prompter.expectMsgBox(ui::vbOK, kNotice);
    // Retry looks again at who is connected. The other connection is still open, so the same
    // question returns and needs a second answer.
    m_prompter.expectMsgBox(ui::vbRetry, kOthers);
    m_prompter.expectMsgBox(ui::vbIgnore, kOthers);
    m_prompter.expectMsgBox(ui::vbOK, kConnected);
    EXPECT_THROW(run({step("A.A011"), step("A.A054"), step("A.A119"), step("A.A120", true),
                      step("A.A121")}),
        ProgramEndRequested);
    // Ignore lets the unguarded blocks run with the other user present. The guarded A.A120 checks
    // again for itself and stops before its changes, which leaves A.A119 as the stored version.
    EXPECT_EQ(m_ran, QStringList({"A.A011", "A.A054", "A.A119"}));
    other.close();
    EXPECT_EQ(stored(), QStringLiteral("A.A119"));
}

// A.A119 lies above A.A018, so neither the notice nor the question about other users appears; the
// guard's own box is the first one shown.
TEST_F(DriverTest, GuardedStepChecksOthersEvenWithoutNotice)
{
    storeVersion("A.A119");
    db::Database other = db::Database::open(mainPath());
    m_prompter.expectMsgBox(ui::vbOK, kConnected);
    EXPECT_THROW(run({step("A.A120", true)}), ProgramEndRequested);
    EXPECT_EQ(m_prompter.shown().front().icon(), 0);
    EXPECT_TRUE(m_ran.isEmpty());
    other.close();
    EXPECT_EQ(stored(), QStringLiteral("A.A119"));
}

// The run's own connection must not count as another user, or a guarded block could never run.
TEST_F(DriverTest, GuardedStepRunsWhenAlone)
{
    storeVersion("A.A119");
    run({step("A.A120", true)});
    EXPECT_EQ(m_ran, QStringList({"A.A120"}));
}

// Who else holds the archive, as the guard asks it with the run's connection open.
enum class Holder { None, SecondClosed, SecondOpen, OtherProgram, StaleLockFile };

// The held flag is checked twice: against heldByOthers() itself, and against whether a guarded
// block is refused.
struct HeldCase {
    const char* id;
    Holder holder;
    bool held;
};

// What counts is a connection that is live now. One that was closed, or a lock file left on disk
// with no lock held on it, does not block the upgrade.
const HeldCase kHeld[] = {
    {"only_the_run", Holder::None, false},
    {"second_connection_closed", Holder::SecondClosed, false},
    {"second_connection_open", Holder::SecondOpen, true},
    {"other_program", Holder::OtherProgram, true},
    {"stale_lock_file", Holder::StaleLockFile, false},
};

class HeldByOthersTest : public DriverTest, public ::testing::WithParamInterface<HeldCase> {
protected:
    void TearDown() override
    {
        // The child waits on its standard input and would not end by itself. It is killed before
        // the base class cleans up, so its lock is gone by then.
        if (m_child.state() != QProcess::NotRunning) {
            m_child.kill();
            m_child.waitForFinished(5000);
        }
        DriverTest::TearDown();
    }

    // Another program holding a slot of the lock file, as a live connection of it would.
    void holdSlotInChild()
    {
        // The child takes an exclusive lock on one byte at offset 200 and holds it until it is
        // killed. It has to be a separate process, because such locks belong to a process and do
        // not conflict within it. The file is opened without being created, so it must already
        // exist through the open archive.
        m_child.start("python3",
            {"-c",
                "import fcntl, os, sys\n"
                "fd = os.open(sys.argv[1], os.O_RDWR)\n"
                "fcntl.lockf(fd, fcntl.LOCK_EX | fcntl.LOCK_NB, 1, 200)\n"
                "print('ready', flush=True)\n"
                "sys.stdin.read()\n",
                db::Database::lockFilePath(mainPath())});
        // The child prints its line only after it has the lock, so waiting for output keeps the
        // guard from asking too early.
        ASSERT_TRUE(m_child.waitForReadyRead(10000)) << m_child.readAllStandardError().data();
    }

    QProcess m_child;
    db::Database m_second;
};

TEST_P(HeldByOthersTest, GuardCountsOnlyOtherConnections)
{
    const HeldCase& c = GetParam();
    const bool server = ordivo::test::archivesOnServer();
    switch (c.holder) {
    case Holder::None: break;
    case Holder::SecondClosed: db::Database::open(mainPath()).close(); break;
    case Holder::SecondOpen: m_second = db::Database::open(mainPath()); break;
    case Holder::OtherProgram:
        if (server)
            GTEST_SKIP() << "a server session of another program is a second connection";
        holdSlotInChild();
        break;
    case Holder::StaleLockFile: {
        if (server)
            GTEST_SKIP() << "a server archive has no lock file";
        // The run's connection is closed first, so that nobody holds the file while it is
        // overwritten, and opened again afterwards as the run's own.
        m_db.close();
        QFile stale(db::Database::lockFilePath(mainPath()));
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
        // With 300 bytes the file reaches past offset 200, the byte locked in the other-program
        // case, so here only the missing lock makes the difference.
        stale.write(QByteArray(300, 'x'));  // left by a program that died
        stale.close();
        m_db = db::Database::open(mainPath());
        break;
    }
    }
    EXPECT_EQ(m_db.heldByOthers(), c.held);
    storeVersion("A.A119");
    if (c.held) {
        m_prompter.expectMsgBox(ui::vbOK, kConnected);
        EXPECT_THROW(run({step("A.A120", true)}), ProgramEndRequested);
        EXPECT_TRUE(m_ran.isEmpty());
    } else {
        run({step("A.A120", true)});
        EXPECT_EQ(m_ran, QStringList({"A.A120"}));
        EXPECT_EQ(stored(), QStringLiteral("A.A120"));
    }
}

INSTANTIATE_TEST_SUITE_P(Holders, HeldByOthersTest, ::testing::ValuesIn(kHeld),
    [](const auto& info) { return std::string(info.param.id); });

TEST_F(DriverTest, WindowsAndNoticeFollowTheSteps)
{
    storeVersion("A.A100");
    QStringList calls;
    UpgradeHooks hooks;
    hooks.mostraNotificaAgg = [&](bool show) { calls << (show ? "notice" : "close"); };
    hooks.enableMainWindow = [&](bool on) { calls << (on ? "enable" : "disable"); };
    hooks.eseguiOperazioniAvvio = [&] { calls << "auto"; };
    // The scratch reset is handed the main archive, which must be open at that moment.
    hooks.resetScratch = [&](db::Database& main) {
        EXPECT_TRUE(main.isOpen());
        calls << "reset";
    };
    UpgradeStep after = step("A.A101");
    after.notice = NoticeTiming::After;
    UpgradeStep none = step("A.A102");
    none.notice = NoticeTiming::None;
    UpgradeStep closing = step("A.A208");
    closing.closesNotice = true;
    run({after, none, closing}, hooks);
    // Three blocks give only two "notice" entries. The main window is enabled again before the
    // scratch reset, and the start-up operations come last, once everything else is done.
    EXPECT_EQ(calls, QStringList({"disable", "enable", "notice", "notice", "close", "close",
                                  "enable", "reset", "auto"}));
}

// The statements of a block, and only they, paint the notice again while they run.
TEST_F(DriverTest, ABlocksStatementsKeepTheNoticePainted)
{
    storeVersion("A.A100");
    int repaints = 0;
    UpgradeHooks hooks;
    hooks.repaintNotice = [&] { ++repaints; };
    UpgradeStep painting = step("A.A101");
    painting.changes = [&](UpgradeRun& upgrade) {
        // While a block runs, the main connection carries an interrupt whose callback leads to the
        // repaint hook. The test calls it by hand, so the count does not depend on how long a
        // statement takes.
        db::Interrupt* current = upgrade.dbPrincipale().interrupt();
        ASSERT_NE(current, nullptr);
        ASSERT_TRUE(current->whileRunning);
        current->whileRunning();
    };
    run({painting}, hooks);
    EXPECT_GE(repaints, 1);  // a server's statements of the block may have painted it too
    // The interrupt must be taken off the connection after the run, or later statements would
    // still call into the upgrade's hooks.
    EXPECT_EQ(m_db.interrupt(), nullptr);
}

TEST_F(DriverTest, RunRefreshesScratchDatabaseAndWorkFolders)
{
    storeVersion("A.A213");
    {
        // A stray table and a CONFIG row are planted here. After the run the table must be gone
        // and CONFIG must hold one row. The inner scope drops this connection before run() starts.
        db::Database scratch = db::Database::open(scratchFile());
        scratch.execute("CREATE TABLE ESTRANEA (X TEXT(5))");
        scratch.execute("INSERT INTO CONFIG (TITOLO) VALUES ('vecchia')");
    }
    QFile bat(programFolder() + "FTP.BAT");
    ASSERT_TRUE(bat.open(QIODevice::WriteOnly));
    bat.close();
    // With no steps at all, whatever changes here comes from the work around the steps.
    run({});
    db::Database scratch = db::Database::open(scratchFile());
    EXPECT_FALSE(scratch.hasTable("ESTRANEA"));
    EXPECT_EQ(scratch.openRecordset("CONFIG").recordCount(), 1);
    EXPECT_FALSE(QFile::exists(programFolder() + "FTP.BAT"));
    // programFolder() and dataFolder() are joined without a slash because they end in one;
    // localFolder() needs it added.
    for (const QString& folder : {localFolder() + "/Faxing", localFolder() + "/ZotSell",
             programFolder() + "Export", programFolder() + "Stampe_Personalizzate",
             programFolder() + "Template", programFolder() + "Scripting",
             programFolder() + "Upgrade", programFolder() + "Temp",
             programFolder() + "SqliteDatabase", dataFolder() + "Documenti_Collegati"})
        EXPECT_TRUE(QDir(folder).exists()) << folder.toStdString();
    EXPECT_EQ(stored(), QStringLiteral("A.A213"));
}

// SQLite's file change counter: it moves with every write the file takes.
quint32 changeCounter(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    // The counter is the big-endian 32-bit number at bytes 24 to 27 of the header, hence 28 bytes
    // read: 00 00 01 02 gives 258. A file that is missing or too short gives 0.
    const QByteArray header = file.read(28);
    return header.size() < 28 ? 0 : qFromBigEndian<quint32>(header.constData() + 24);
}

TEST_F(DriverTest, CurrentArchiveKeepsItsConnectionAndIsNotWritten)
{
    // The fixture's archive starts at A.A213, so neither step below is due.
    ASSERT_EQ(LeggiVersioneDB(m_db), QStringLiteral("A.A213"));
    scratchTouch();
    const quint32 before = changeCounter(mainPath());
    QStringList calls;
    UpgradeHooks hooks;
    hooks.enableMainWindow = [&](bool on) { calls << (on ? "enable" : "disable"); };
    hooks.eseguiOperazioniAvvio = [&] { calls << "auto"; };
    // If the driver closed the connection, this copy would report it closed too, even after m_db
    // had been given a new one.
    const db::Database connection = m_db;  // shares the connection the caller holds
    run({step("A.A100"), step("A.A213")}, hooks);
    EXPECT_TRUE(m_ran.isEmpty());
    EXPECT_EQ(changeCounter(mainPath()), before);
    EXPECT_TRUE(connection.isOpen());  // never closed, so never opened again
    EXPECT_EQ(m_db.openRecordset("SELECT VERSDB FROM AGENZIA").value(0).toString(), "A.A213");
    EXPECT_EQ(calls, QStringList({"enable", "auto"}));  // no block runs: never disabled
    db::Database scratch = db::Database::open(scratchFile());
    // The work table is emptied even when no block runs.
    EXPECT_EQ(scratch.openRecordset("APPO1").recordCount(), 0);
}

// One step above the archive's version is enough for the whole upgrade road.
TEST_F(DriverTest, ArchiveWithAStepDueIsUpgradedAndReopened)
{
    scratchTouch();
    // A.A213 equals the stored version and is skipped; only A.A214 is above it.
    run({step("A.A213"), step("A.A214")});
    EXPECT_EQ(m_ran, QStringList({"A.A214"}));
    EXPECT_EQ(stored(), QStringLiteral("A.A214"));
    EXPECT_TRUE(m_db.isOpen());
    db::Database scratch = db::Database::open(scratchFile());
    EXPECT_EQ(scratch.openRecordset("APPO1").recordCount(), 0);
}

// An archive in use before the dashboard's period indexes gets them at the next start, with
// the planner's statistics gathered: the list of today's due dates reads them through it.
TEST_F(DriverTest, RunMakesMissingIndexesAndGathersStatistics)
{
    storeVersion("A.A213");
    m_db.dropIndex("PAGAM", "SCADENZA");
    // No steps are passed, so the index has to come from the check made at every run and not from
    // a block.
    run({});
    EXPECT_TRUE(m_db.tableDef("PAGAM").index("SCADENZA"));
    if (ordivo::test::archivesOnServer())
        GTEST_SKIP() << "the server's planner reads a table this small whole";
    const QStringList plan = m_db.queryPlan("SELECT * FROM PAGAM WHERE SCADENZA = #03/16/2026#");
    // The index's name in the database is the table's name, two underscores and the index's name.
    EXPECT_TRUE(plan.join(' ').contains("PAGAM__SCADENZA")) << plan.join('\n').toStdString();
    // SQLite plans a read of its statistics table only when it exists.
    EXPECT_FALSE(m_db.queryPlan("SELECT * FROM sqlite_stat1").isEmpty());
}

// An archive in use before the agent list's zone and the agency's province gets both fields at
// the next start, its rows kept.
TEST_F(DriverTest, RunAddsMissingFieldsKeepingTheRows)
{
    storeVersion("A.A213");
    m_db.dropField("AGENTI", "ZONA");
    m_db.dropField("AGENZIA", "PR");
    // Inserted after ZONA was dropped, so the row has no zone, and the field added by the run must
    // read as null in it.
    m_db.execute("INSERT INTO AGENTI (CODAGE, RAGSOC) VALUES ('0001', 'Rinaldi')");
    run({});
    EXPECT_NE(m_db.tableDef("AGENTI").field("ZONA"), nullptr);
    EXPECT_NE(m_db.tableDef("AGENZIA").field("PR"), nullptr);
    db::Recordset rs = m_db.openRecordset("SELECT RAGSOC, ZONA FROM AGENTI");
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.value(0).toString(), "Rinaldi");
    EXPECT_TRUE(rs.value(1).isNull());
}

// Without the template the run fails before its first block, and the error passes to the caller.
TEST_F(DriverTest, MissingScratchTemplateReachesCaller)
{
    QFile::remove(programFolder() + "stampe.db");
    EXPECT_THROW(run({step("A.A214")}), ordivo::Error);
    EXPECT_TRUE(m_ran.isEmpty());
}

// The version is kept in AGENZIA, so without that table there is nothing to start from and no
// block may run.
TEST_F(DriverTest, MissingAgencyTableReachesCaller)
{
    m_db.dropTable("AGENZIA");
    EXPECT_THROW(run({step("A.41")}), db::Error);
    EXPECT_TRUE(m_ran.isEmpty());
}

// A missing field is not an error, unlike a missing table: the run makes it and goes on as from an
// archive with no version, so the notice appears and A.41 is due.
TEST_F(DriverTest, MissingVersionFieldIsCreated)
{
    m_db.dropField("AGENZIA", "VERSDB");
    m_prompter.expectMsgBox(ui::vbOK, kNotice);
    run({step("A.41")});
    EXPECT_EQ(stored(), QStringLiteral("A.41"));
}

struct FolderCase {
    const char* id;
    const char* base;  // relative to the test folder; "" = the program folder
    const char* made;  // relative to the test folder
};

// A base works with or without a closing separator, and a backslash counts as one.
const FolderCase kFolders[] = {
    {"plain_base", "base", "base/Nuova"},
    {"trailing_backslash", "base\\", "base/Nuova"},
    {"trailing_slash", "base/", "base/Nuova"},
    {"empty_base_is_program_folder", "", "programma/Nuova"},
};

class CreaCartellaTest : public ArchiveTest, public ::testing::WithParamInterface<FolderCase> {};

TEST_P(CreaCartellaTest, MakesFolderInsideBase)
{
    const FolderCase& c = GetParam();
    QDir(m_dir.path()).mkpath("base");
    // The empty case passes a null string, and the folder then lands in the program folder, which
    // is "programma" inside the test folder.
    const QString base = *c.base ? m_dir.path() + "/" + c.base : QString();
    EXPECT_TRUE(CreaCartella("Nuova", base));
    EXPECT_TRUE(QDir(m_dir.file(c.made)).exists());
    EXPECT_TRUE(CreaCartella("Nuova", base));  // existing: true, unchanged
}

INSTANTIATE_TEST_SUITE_P(Folders, CreaCartellaTest, ::testing::ValuesIn(kFolders),
    [](const auto& info) { return std::string(info.param.id); });

TEST_F(DriverTest, CreaCartellaFailureGivesFalse)
{
    // Two levels are missing under the test folder. Only the last folder is made, not its parents,
    // so the call gives false and does not throw.
    EXPECT_FALSE(CreaCartella("Nuova", m_dir.path() + "/manca/anche"));
}

struct OpAutoCase {
    const char* id;
    const char* file;  // opauto.ini content; nullptr: no file
    QStringList asked;
    bool shown;
};

// Section and key match whatever their case, and blanks around the value are dropped: " 1 "
// switches the check on just as "1" does.
const OpAutoCase kOpAuto[] = {
    {"no_file", nullptr, {}, false},
    {"off", "[Attivo]\r\nVAlore=0\r\n", {}, false},
    {"on_nothing_due", "[Attivo]\r\nVAlore=1\r\n", {"S0", "S1", "S2"}, false},
    {"on_blanks_trimmed", "[ATTIVO]\r\nvalore= 1 \r\n", {"S0", "S1", "S2"}, false},
};

class OperazioniAvvioTest : public ArchiveTest,
                            public ::testing::WithParamInterface<OpAutoCase> {};

TEST_P(OperazioniAvvioTest, AsksAllGroupsOnlyWhenOn)
{
    const OpAutoCase& c = GetParam();
    if (c.file) {
        // The file object lives only in this block, so its text is written out before the call
        // below reads it.
        QFile ini(programFolder() + "opauto.ini");
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(c.file);
    }
    QStringList asked;
    bool shown = false;
    // The first callback says whether a group is due, the second opens the window. Here no group
    // is due, so the window must stay shut even when the setting is on.
    EseguiOperazioniAvvio({[&](const QString& g) {
                               asked << g;
                               return false;
                           },
        [&] { shown = true; }});
    EXPECT_EQ(asked, c.asked);
    EXPECT_EQ(shown, c.shown);
}

INSTANTIATE_TEST_SUITE_P(Settings, OperazioniAvvioTest, ::testing::ValuesIn(kOpAuto),
    [](const auto& info) { return std::string(info.param.id); });

TEST_F(DriverTest, OperazioniAvvioShowsWindowWhenOneGroupIsDue)
{
    QFile ini(programFolder() + "opauto.ini");
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Attivo]\r\nVAlore=1\r\n");
    // Closed by hand because the object outlives the call below; unwritten text could otherwise
    // still sit in its buffer.
    ini.close();
    QStringList asked;
    bool shown = false;
    EseguiOperazioniAvvio({[&](const QString& g) {
                               asked << g;
                               return g == "S1";
                           },
        [&] { shown = true; }});
    EXPECT_EQ(asked, QStringList({"S0", "S1", "S2"}));  // all three, even after a due one
    EXPECT_TRUE(shown);
}

}  // namespace
}  // namespace ordivo::schema

// The archive folder window offscreen, opened through its opener: a folder typed with real keys,
// the switch that reopens and upgrades, the deferred switch, the failed one put back, and the
// hidden entry to the SQL editor.
#include "maintenance/FTabelle.h"
#include "maintenance/Path.h"
#include "maintenance/PathLogic.h"

#include "WhenShown.h"

#include "common/ProgramState.h"
#include "schema/ArchivePaths.h"
#include "schema/VersioneDB.h"

#include "support/ArchiveFixture.h"
#include "support/FakeJetTools.h"
#include "support/TestBackend.h"
#include "support/ScopedScriptedPrompter.h"

#include "platform/db/Recordset.h"
#include "platform/settings/ProfileFile.h"
#include "platform/ui/WindowRegistry.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace ordivo::maintenance {
namespace {

// Runs the real window against the base fixture's archive, which becomes the program's main one,
// with a second folder as the target of the switch. Each test first registers with whenShown what
// to do in the window and then calls Path::Apri; those steps have run by the time Apri returns, so
// the checks follow it. They compare three places that can differ: the folder in memory, the open
// archive and the settings file.
class PathWindowTest : public test::ArchiveTest {
protected:
    void SetUp() override
    {
        ArchiveTest::SetUp();
        common::DbPrincipale = m_db;
        // Read after the base SetUp, so that it holds this test's folder; the tests expect to find
        // it again when a switch is deferred, refused or undone.
        m_inUso = settings::PathArchivi;
        // Ends with a separator, like the folder the program keeps, because the tests compare the
        // two as plain text.
        m_nuova = m_dir.file(QStringLiteral("nuova")) + u'/';
        QDir().mkpath(m_nuova);
    }
    void TearDown() override
    {
        // Windows go first and pending events are delivered while the archive is still there; only
        // then is the global handle dropped and the base fixture taken down.
        ui::unloadAll();
        QCoreApplication::processEvents();
        // The handle is global and outlives the test, so it is reset here and does not carry this
        // archive any further.
        common::DbPrincipale = db::Database();
        ArchiveTest::TearDown();
    }
    QString archiviNelFile()
    {
        // Opens the settings file anew at each call, so the answer is what was stored and not a
        // value kept by the window. Empty when the key is missing.
        return settings::ProfileFile(settings::FileIni)
            .readString(QStringLiteral("Path"), QStringLiteral("Archivi"), QString());
    }
    // Types the folder over the combo's text and presses OK.
    static void scriviEConferma(Path& w, const QString& cartella)
    {
        QApplication::setActiveWindow(&w);
        auto* combo = w.findChild<QComboBox*>(QStringLiteral("cmbPath"));
        // The combo starts with the folder in use; with its text selected, the first key replaces
        // it instead of adding to it.
        combo->lineEdit()->selectAll();
        QTest::keyClicks(combo->lineEdit(), cartella);
        QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
    }
    // Types the folder, presses OK, then cancels: whether the window was still open.
    static bool confermaEAnnulla(const QString& cartella)
    {
        bool aperta = false;
        test::whenShown<Path>([&](Path& w) {
            scriviEConferma(w, cartella);
            // Read before the click on "Annulla", which closes the window whatever the
            // confirmation did.
            aperta = w.isVisible();
            w.findChild<QPushButton*>(QStringLiteral("Annulla"))->click();
        });
        Path::Apri({});
        return aperta;
    }
    QString m_inUso;
    QString m_nuova;
};

TEST_F(PathWindowTest, AnotherWindowOpenDefersTheSwitch)
{
    if (test::archivesOnServer())
        GTEST_SKIP() << "a folder switch is about an archive file";
    // A copy of the working archive, so the folder passes the check and only the open window
    // stands in the way.
    QFile::copy(mainPath(), m_nuova + QStringLiteral("ordivo.db"));
    // A bare widget is enough: it counts as another window through its entry in the registry.
    QWidget scheda;
    ui::registerWindow(&scheda, QStringLiteral("FClienti"));
    test::ScopedScriptedPrompter boxes;
    boxes.expectMsgBox(ui::vbOK, QStringLiteral("Ci sono altre finestre attive sui dati."));
    QString mostrata;
    test::whenShown<Path>([&](Path& w) {
        mostrata = w.findChild<QComboBox*>(QStringLiteral("cmbPath"))->currentText();
        scriviEConferma(w, m_nuova);
    });
    int ricaricato = 0;
    // The second argument is called once even though the switch is deferred.
    Path::Apri({}, [&] { ++ricaricato; });
    EXPECT_EQ(mostrata, m_inUso);
    EXPECT_EQ(ricaricato, 1);
    // Memory and the open archive stay on the old folder; the file and the recent list already
    // have the new one.
    EXPECT_EQ(settings::PathArchivi, m_inUso);
    EXPECT_TRUE(common::DbPrincipale.isOpen());
    EXPECT_EQ(archiviNelFile(), m_nuova);
    EXPECT_EQ(LeggiPercorsiRecenti(settings::ProfileFile(settings::FileIni)).at(0), m_nuova);
    // The widget lives on the stack, so it leaves the registry before it is destroyed; unloadAll
    // in TearDown runs only after that.
    ui::unload(&scheda);
}

TEST_F(PathWindowTest, ASwitchReopensAndUpgradesTheArchiveThere)
{
    if (test::archivesOnServer())
        GTEST_SKIP() << "a folder switch is about an archive file";
    // archiveAtVersion builds its archive in the current folder, so the setting points to the new
    // one for that call and goes back before the window opens.
    settings::PathArchivi = m_nuova;
    test::archiveAtVersion(QStringLiteral("A.99"));
    settings::PathArchivi = m_inUso;
    test::ScopedScriptedPrompter boxes;
    boxes.expectMsgBox(ui::vbOK, QStringLiteral("richiede un aggiornamento"));
    test::whenShown<Path>([&](Path& w) { scriviEConferma(w, m_nuova); });
    Path::Apri({});
    EXPECT_EQ(settings::PathArchivi, m_nuova);
    ASSERT_TRUE(common::DbPrincipale.isOpen());
    EXPECT_EQ(QFileInfo(common::DbPrincipale.name()).absolutePath() + u'/', m_nuova);
    // Asks only for a version later than A.99, so the test need not change with each new archive
    // version.
    EXPECT_TRUE(schema::versionLess(QStringLiteral("A.99"),
                                    schema::LeggiVersioneDB(common::DbPrincipale)));
    EXPECT_EQ(archiviNelFile(), m_nuova);
}

// The archive of the new folder cannot be opened: the one in use comes back, and says so.
TEST_F(PathWindowTest, AFailedSwitchReopensTheFolderInUse)
{
    if (test::archivesOnServer())
        GTEST_SKIP() << "a folder switch is about an archive file";
    // The name satisfies the folder check and the content makes the opening fail, so the failure
    // comes after the switch has begun.
    QFile danneggiato(m_nuova + QStringLiteral("ORDIVO.DB"));
    ASSERT_TRUE(danneggiato.open(QIODevice::WriteOnly));
    danneggiato.write("non un archivio");
    // Closed so that the bytes are on disk before the window tries to open the file.
    danneggiato.close();
    test::ScopedScriptedPrompter boxes;
    boxes.expectMsgBox(ui::vbOK, QStringLiteral("È stato riaperto l'archivio della cartella ")
                                     + m_inUso);
    test::whenShown<Path>([&](Path& w) { scriviEConferma(w, m_nuova); });
    Path::Apri({});
    EXPECT_EQ(settings::PathArchivi, m_inUso);
    ASSERT_TRUE(common::DbPrincipale.isOpen());
    EXPECT_EQ(common::DbPrincipale.name(), mainPath());
    // The file names the old folder again, so the next start does not go to the damaged archive.
    EXPECT_EQ(archiviNelFile(), m_inUso);
}

TEST_F(PathWindowTest, AFolderWithoutArchiveKeepsTheWindowOpen)
{
    if (test::archivesOnServer())
        GTEST_SKIP() << "a folder switch is about an archive file";
    test::ScopedScriptedPrompter boxes;
    boxes.expectMsgBox(ui::vbOK, QStringLiteral("Percorso archivi non valido!!!"));
    EXPECT_TRUE(confermaEAnnulla(m_nuova));
    EXPECT_EQ(settings::PathArchivi, m_inUso);
    // The key may still be unset at this point, so the test only rules out the refused folder.
    EXPECT_TRUE(archiviNelFile().isEmpty() || archiviNelFile() != m_nuova);
}

// Every fourth double click asks for the code; typed in small letters it opens the editor.
// A folder holding only an old archive is accepted, imported under the windows the caller
// gives, opened and upgraded; the old file stays as it was.
TEST_F(PathWindowTest, AFolderWithAnOldArchiveIsImportedAndUpgraded)
{
    if (test::archivesOnServer())
        GTEST_SKIP() << "a folder switch is about an archive file";
    // Kept until the end of the test, because the import that uses it runs inside Path::Apri.
    test::FakeJetTools tools;
    const QString old = m_nuova + QStringLiteral("ordivo.mdb");
    {
        // The source is built in a folder of its own, so the new folder holds nothing but the old
        // archive when it is typed.
        const QString scratch = m_dir.file(QStringLiteral("vecchio")) + u'/';
        QDir().mkpath(scratch);
        settings::PathArchivi = scratch;
        db::Database source = db::Database::open(test::archiveAtVersion(QStringLiteral("A.52")));
        settings::PathArchivi = m_inUso;
        // This customer is the proof that the data came across: it is looked up in the imported
        // archive below.
        source.execute(
            QStringLiteral("INSERT INTO CLIENTI (CODICE, RAGSOC) VALUES ('C777', 'Uno')"),
            db::ExecuteMode::FailOnError);
        test::fakeJetFrom(source, tools);
    }
    test::FakeJetTools::writeJetFile(old);
    // The old file's bytes, kept to be compared after the import.
    const QByteArray before = [&] {
        QFile f(old);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    QStringList notices;
    schema::ImportaJetHooks importa;
    // Records each request to show or hide the notice; the first one must show it.
    importa.mostraNotificaAgg = [&](bool show) { notices << (show ? "on" : "off"); };
    test::ScopedScriptedPrompter boxes;
    boxes.expectMsgBox(ui::vbOK, QStringLiteral("richiede un aggiornamento"));
    boxes.expectMsgBox(ui::vbOK, QStringLiteral("aggiornamento valute"));  // none in the archive
    test::whenShown<Path>([&](Path& w) { scriviEConferma(w, m_nuova); });
    Path::Apri({}, {}, importa);
    EXPECT_EQ(settings::PathArchivi, m_nuova);
    ASSERT_TRUE(common::DbPrincipale.isOpen());
    // The import creates ordivo.db beside the old file, and that is the archive left open.
    EXPECT_EQ(common::DbPrincipale.name(), m_nuova + QStringLiteral("ordivo.db"));
    EXPECT_EQ(schema::LeggiVersioneDB(common::DbPrincipale), QStringLiteral("A.A213"));
    EXPECT_FALSE(common::DbPrincipale
                     .openRecordset(QStringLiteral("SELECT * FROM CLIENTI WHERE CODICE = 'C777'"))
                     .eof());
    // Stops here when the list is empty, since first() needs at least one entry.
    ASSERT_FALSE(notices.isEmpty());
    EXPECT_EQ(notices.first(), QStringLiteral("on"));
    EXPECT_EQ(archiviNelFile(), m_nuova);
    QFile after(old);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), before);
}

// Another program's Jet file as the folder's old archive: its refusal is shown, and the window
// stays as for a folder without an archive, on the archive in use.
TEST_F(PathWindowTest, AForeignOldArchiveIsRefusedAndTheFolderInUseStays)
{
    if (test::archivesOnServer())
        GTEST_SKIP() << "a folder switch is about an archive file";
    // The folder is a string macro set by the build and joined to the name at compile time.
    const QString foreign = QStringLiteral(ORDIVO_LEGACY_MDB "/nwind.mdb");
    if (!QFileInfo::exists(foreign))
        GTEST_SKIP() << "no sample Jet files";
    QFile::copy(foreign, m_nuova + QStringLiteral("ordivo.mdb"));
    test::ScopedScriptedPrompter boxes;
    // The refusal names the file, which tells it from the message for a folder without an archive.
    boxes.expectMsgBox(ui::vbOK, QStringLiteral("ordivo.mdb"));
    EXPECT_TRUE(confermaEAnnulla(m_nuova));
    EXPECT_EQ(settings::PathArchivi, m_inUso);
    ASSERT_TRUE(common::DbPrincipale.isOpen());
    EXPECT_EQ(common::DbPrincipale.name(), mainPath());
    EXPECT_EQ(archiviNelFile(), m_inUso);
    // No half-made ordivo.db may stay behind: it would make the folder look like one with an
    // archive at the next try.
    EXPECT_EQ(QDir(m_nuova).entryList(QDir::Files), QStringList{QStringLiteral("ordivo.mdb")});
}

TEST_F(PathWindowTest, TheHiddenEntryAsksEveryFourthDoubleClick)
{
    settings::ProfileFile ini(settings::FileIni);
    // Stored before the window opens, in the settings file the program uses.
    ImpostaCodiceEditor(ini, QStringLiteral("*ABCDEF*"));
    test::ScopedScriptedPrompter boxes;
    // The first answer differs from the code in its last letter; the second is right but in small
    // letters.
    boxes.expectInputBox(QStringLiteral("*abcdeg*"), QStringLiteral("Password ?"));
    boxes.expectInputBox(QStringLiteral("*abcdef*"), QStringLiteral("Password ?"));
    bool editore = false;
    test::whenShown<Path>([&](Path& w) {
        QLabel* hint = w.findChild<QLabel*>(QStringLiteral("Label2"));
        for (int i = 0; i < 4; ++i)  // the wrong code: nothing opens
            QTest::mouseDClick(hint, Qt::LeftButton);
        // Four double clicks have used exactly one of the two answers.
        EXPECT_EQ(boxes.pending(), 1);
        // Registered only now, because the editor is expected during the next four double clicks;
        // the wrong code must not open it. The step closes it again before the window itself is
        // closed.
        test::whenShown<FTabelle>([&](FTabelle& t) {
            editore = true;
            t.close();
        });
        for (int i = 0; i < 4; ++i)
            QTest::mouseDClick(hint, Qt::LeftButton);
        w.close();
    });
    Path::Apri({});
    EXPECT_TRUE(editore);
    // Eight double clicks, two questions: the count starts over after a wrong code too.
    EXPECT_EQ(boxes.shown().size(), 2);
}

// A server archive is named by its server settings: the window shows where it is and refuses
// a folder, pointing to the archive move.
TEST_F(PathWindowTest, AServerArchiveShowsItsLocationAndRefusesAFolder)
{
    if (!test::archivesOnServer())
        GTEST_SKIP() << "about an archive on a server";
    // A good archive in the folder, so that the refusal can only come from the archive in use
    // being on a server.
    QFile::copy(settings::ShippedFolder + QStringLiteral("esempio.db"),
                m_nuova + QStringLiteral("ordivo.db"));
    test::ScopedScriptedPrompter boxes;
    boxes.expectMsgBox(ui::vbOK, QStringLiteral("ordivo_sposta_archivio"));
    QString mostrata;
    test::whenShown<Path>([&](Path& w) {
        mostrata = w.findChild<QComboBox*>(QStringLiteral("cmbPath"))->currentText();
        scriviEConferma(w, m_nuova);
        // The refusal leaves the window open, so it has to be cancelled before Apri can return.
        w.findChild<QPushButton*>(QStringLiteral("Annulla"))->click();
    });
    Path::Apri({});
    // What is shown is the server location in its display form, not a folder.
    EXPECT_EQ(mostrata, db::shownLocation(settings::ServerArchive));
    EXPECT_TRUE(common::DbPrincipale.isOpen());
    EXPECT_TRUE(archiviNelFile().isEmpty() || archiviNelFile() != m_nuova);
}

}  // namespace
}  // namespace ordivo::maintenance

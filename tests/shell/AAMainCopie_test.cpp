// The main window's backup and restore entries through their real windows, offscreen.
#include "shell/AAMainCopie.h"

#include "maintenance/FChiudiDB.h"
#include "maintenance/FCopy.h"
#include "maintenance/WhenShown.h"
#include "ShellFolders.h"

#include "common/ProgramState.h"
#include "schema/AggiornaArchivi.h"

#include "support/ArchiveFixture.h"
#include "support/FakeJetTools.h"
#include "support/QStringPrinter.h"
#include "support/ScopedScriptedPrompter.h"
#include "support/TestBackend.h"

#include "platform/db/Recordset.h"
#include "platform/settings/ProgramFolders.h"
#include "platform/ui/WindowRegistry.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace ordivo::shell {
namespace {

// Finds the button by its object name, so index 1 means the child called "Puls1". The click is
// handled before this returns.
void press(QWidget& window, int index)
{
    window.findChild<QPushButton*>(QStringLiteral("Puls%1").arg(index))->click();
}

// COUNT always gives one row, so the value can be read without testing for the end.
int clientCount()
{
    return common::DbPrincipale
        .openRecordset(QStringLiteral("SELECT COUNT(*) FROM CLIENTI"), db::RecordsetType::Snapshot)
        .value(0)
        .toInt();
}

// Works on the global archive that the program's own entries use, and reaches the windows through
// handlers set up in advance.
class CopieWindowTest : public test::ArchiveTest {
protected:
    void SetUp() override
    {
        ArchiveTest::SetUp();
        // The archive is handed to the global variable and m_db is emptied, so the fixture keeps
        // no hold of its own on a file the program has to close.
        common::DbPrincipale = m_db;
        m_db = db::Database();
    }
    void TearDown() override
    {
        // The global is emptied before the base class clears up, so no test leaves its archive to
        // the next one.
        common::DbPrincipale = db::Database();
        ArchiveTest::TearDown();
    }
    QString backupFolder() const { return m_dir.file(QStringLiteral("copie")); }

    // The user confirms the closing, then runs one copy or restore from backupFolder.
    void runOnceFrom()
    {
        // Both handlers must be in place before the entry is called, because the entry itself
        // shows the windows.
        test::whenShown<maintenance::FChiudiDB>([](maintenance::FChiudiDB& w) { press(w, 0); });
        test::whenShown<maintenance::FCopy>([this](maintenance::FCopy& w) {
            // The folder has to be in the text field before Puls0 starts the copy.
            w.findChild<QLineEdit*>(QStringLiteral("txtPath"))->setText(backupFolder());
            press(w, 0);
            press(w, 1);
        });
    }

    test::ScopedScriptedPrompter m_boxes;
    int m_reloads = 0;
    std::function<void()> reload = [this] { ++m_reloads; };
};

TEST_F(CopieWindowTest, SaveThenRestoreThroughTheWindows)
{
    common::DbPrincipale.execute(QStringLiteral("INSERT INTO CLIENTI (CODICE) VALUES ('C001')"),
                                 db::ExecuteMode::FailOnError);
    // SetUp creates no backup folder here, so the copy window first asks whether to create it and
    // gets a yes.
    m_boxes.expectMsgBox(ui::vbYes, QStringLiteral("non esiste e verrà creata"))
        .expectMsgBox(ui::vbOK, QStringLiteral("Copia effettuata con successo"));
    runOnceFrom();
    SalvaArchivi(m_boxes, common::DbPrincipale, reload);
    ASSERT_TRUE(common::DbPrincipale.isOpen());
    // Named after the archive file, or Ordivo.zip for a server archive's dump.
    EXPECT_EQ(QDir(backupFolder()).entryList({QStringLiteral("ordivo.zip")}, QDir::Files).size(), 1);
    EXPECT_EQ(m_reloads, 1);

    // With the clients deleted, the count of one further down can only come from the backup.
    common::DbPrincipale.execute(QStringLiteral("DELETE * FROM CLIENTI"));
    // The folder exists by now, so the restore shows nothing but its final message.
    m_boxes.expectMsgBox(ui::vbOK, QStringLiteral("Ripristino effettuato con successo."));
    runOnceFrom();
    RipristinaArchivi(m_boxes, common::DbPrincipale, schema::UpgradeHooks{}, reload);
    ASSERT_TRUE(common::DbPrincipale.isOpen());
    EXPECT_EQ(clientCount(), 1);
    EXPECT_EQ(m_reloads, 2);
    EXPECT_TRUE(QFileInfo::exists(QDir(dataFolder()).filePath(QStringLiteral("ordivo.old"))));
}

// An old program's plain copy, picked in the restore window: restored beside, imported, and the
// archive upgraded to the program's version.
TEST_F(CopieWindowTest, OldPlainBackupEndsOnTheUpgradedArchive)
{
    if (test::archivesOnServer())
        GTEST_SKIP() << "an old archive is a file beside the data folder's archive";
    test::FakeJetTools tools;
    // The old backup is placed here by the test, so the folder must exist before the windows open.
    QDir().mkpath(backupFolder());
    const QString backup = QDir(backupFolder()).filePath(QStringLiteral("Ordivo.mdb"));
    test::ShellFolders::putOldArchiveIn(tools, m_dir.file(QStringLiteral("vecchio")) + u'/',
                                        backup);
    common::DbPrincipale.execute(QStringLiteral("UPDATE AGENZIA SET VERSDB = 'A.A213'"),
                                 db::ExecuteMode::FailOnError);
    // The copy window reports success as soon as the file is restored; the messages of the upgrade
    // come after it.
    m_boxes.expectMsgBox(ui::vbOK, QStringLiteral("Ripristino effettuato con successo."))
        .expectMsgBox(ui::vbOK, QStringLiteral("richiede un aggiornamento"))
        .expectMsgBox(ui::vbOK, QStringLiteral("aggiornamento valute"));  // none in the archive
    // Written out in place of runOnceFrom, because the choice of an uncompressed copy has to be
    // made before Puls0 is pressed.
    test::whenShown<maintenance::FChiudiDB>([](maintenance::FChiudiDB& w) { press(w, 0); });
    test::whenShown<maintenance::FCopy>([this](maintenance::FCopy& w) {
        w.findChild<QLineEdit*>(QStringLiteral("txtPath"))->setText(backupFolder());
        w.findChild<QRadioButton*>(QStringLiteral("OptSc0"))->click();  // not compressed
        press(w, 0);
        press(w, 1);
    });

    RipristinaArchivi(m_boxes, common::DbPrincipale, schema::UpgradeHooks{}, reload);

    ASSERT_TRUE(common::DbPrincipale.isOpen());
    // The old file is only the source of the import: the open archive is the usual one in the data
    // folder.
    EXPECT_EQ(common::DbPrincipale.name(), mainPath());
    // The imported archive must have been brought up to the version the program had before the
    // restore.
    EXPECT_EQ(common::DbPrincipale
                  .openRecordset(QStringLiteral("SELECT VERSDB FROM AGENZIA"),
                                 db::RecordsetType::Snapshot)
                  .value(0)
                  .toString(),
              QStringLiteral("A.A213"));
    EXPECT_EQ(clientCount(), 1);
    // The previous archive and the old program's file both stay in the data folder, beside the
    // archive in use.
    EXPECT_TRUE(QFileInfo::exists(QDir(dataFolder()).filePath(QStringLiteral("ordivo.old"))));
    EXPECT_TRUE(QFileInfo::exists(QDir(dataFolder()).filePath(QStringLiteral("Ordivo.mdb"))));
    // The waiting window must be closed again once the import is over.
    EXPECT_FALSE(ui::isLoaded(QStringLiteral("wait")));
}

TEST_F(CopieWindowTest, ArchiveHeldElsewhereIsNeitherSavedNorReloaded)
{
    // This second connection stays open until the test ends, so the attempt to close the archive
    // cannot succeed.
    db::Database workstation2 = db::Database::open(mainPath());
    m_boxes.expectMsgBox(ui::vbOK, QStringLiteral("Impossibile chiudere gli archivi !"));
    test::whenShown<maintenance::FChiudiDB>([](maintenance::FChiudiDB& w) {
        // Puls0 tries the closing and meets the message above; Puls1 then gives up.
        press(w, 0);
        press(w, 1);
    });
    SalvaArchivi(m_boxes, common::DbPrincipale, reload);
    EXPECT_TRUE(common::DbPrincipale.isOpen());
    EXPECT_EQ(m_reloads, 0);
    // The copy window would have created this folder, so its absence shows that the save stopped
    // at the refused closing.
    EXPECT_FALSE(QFileInfo::exists(backupFolder()));
}

}  // namespace
}  // namespace ordivo::shell

/*
 * Drives a whole program run from avviaOrdivo to chiudiOrdivo on temporary folders, with real
 * windows. Message boxes are answered from a scripted prompter, while modal windows are answered
 * by a timer that presses a button. Both have to be prepared before the start, because avviaOrdivo
 * does not return while a modal window is open. Tests that reach the main window then process
 * events for its first activation, unload it, process events again and call chiudiOrdivo last.
 */
#include "shell/ProgramStart.h"

#include "shell/AAMain.h"
#include "shell/PasswordStore.h"
#include "common/ProgramState.h"
#include "shell/Splash.h"

#include "support/ScopedScriptedPrompter.h"
#include "ShellFolders.h"

#include "schema/VersioneDB.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/settings/ProfileFile.h"
#include "platform/ui/WindowRegistry.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileInfo>
#include <QPushButton>
#include <QTimer>

using namespace ordivo;
using namespace ordivo::shell;

namespace {

// Presses a button of the next modal window named windowName as soon as it shows.
void pressWhenShown(const QString& windowName, const QString& button)
{
    // The call returns at once and the timer fires later, inside the modal window's own event
    // loop, so the names are captured by value. If no modal window is up, or another one is, the
    // lambda arms a new 10 ms timer and looks again.
    QTimer::singleShot(10, [windowName, button] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal->objectName() != windowName) {
            pressWhenShown(windowName, button);
            return;
        }
        // The button is looked up by object name, so the name given must belong to a child of that
        // window.
        modal->findChild<QPushButton*>(button)->click();
    });
}

// Each test gets fresh folders: m_folders is built before SetUp runs, so programma() already
// points into the test's own temporary folder.
class ProgramStartTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // These files stand in the program folder as after an installation; there is no ordivo.db
        // among them, which is what makes the start a first one.
        for (const char* name : {"esempio.db", "stampe.db"})
            QFile::copy(QStringLiteral(ORDIVO_SHIPPED_FOLDER "/") + QLatin1String(name),
                        m_folders.programma() + QLatin1String(name));
    }
    // Where the installed sample is expected to land, in the program folder and not in dati().
    QString archive() const { return m_folders.programma() + QStringLiteral("ordivo.db"); }
    test::ShellFolders m_folders;
};

TEST_F(ProgramStartTest, FirstStartInstallsTheSampleShowsTheMainWindowAndClosesClean)
{
    if (test::archivesOnServer())
        GTEST_SKIP() << "installs the sample archive file";
    test::ScopedScriptedPrompter boxes;
    // Answering no to this question leads to the sample being installed; yes goes on to a folder
    // choice instead.
    boxes.expectMsgBox(ui::vbNo, QStringLiteral("Archivi non validi o non trovati."));
    pressWhenShown(QStringLiteral("Licenza"), QStringLiteral("btOk"));

    ASSERT_TRUE(avviaOrdivo(QString()));

    ASSERT_TRUE(ui::isLoaded(QStringLiteral("AAMain")));
    EXPECT_FALSE(ui::isLoaded(QStringLiteral("Splash")));
    EXPECT_TRUE(common::DbPrincipale.isOpen());
    // The lock file exists while the archive is open. Its absence after chiudiOrdivo, checked
    // below, shows that the archive was really released.
    EXPECT_TRUE(QFileInfo::exists(db::Database::lockFilePath(archive())));
    EXPECT_EQ(common::ParametriFiscali.IVAIntero, 22);
    // The start has to write the folder back to the settings. The default is an empty string, so a
    // missing key fails the comparison.
    EXPECT_EQ(settings::ProfileFile(settings::FileIni)
                  .readString(QStringLiteral("Path"), QStringLiteral("Archivi"), QString()),
              m_folders.programma());
    // The main window is taken as the last one loaded; the title check confirms that it is the
    // right one before it is unloaded.
    QWidget* main = ui::loadedWindows().constLast();
    EXPECT_EQ(main->windowTitle(), QStringLiteral("Ordivo Win Agenti 2021"));
    QCoreApplication::processEvents();  // first activation

    ASSERT_TRUE(ui::unload(main));
    QCoreApplication::processEvents();
    chiudiOrdivo();
    EXPECT_FALSE(common::DbPrincipale.isOpen());
    EXPECT_FALSE(QFileInfo::exists(db::Database::lockFilePath(archive())));
    EXPECT_TRUE(ui::loadedWindows().isEmpty());
}

TEST_F(ProgramStartTest, BackupCopyIsTakenAtTheFirstActivationOnly)
{
    // This path has no trailing separator, and the copy is still expected inside the folder, as
    // /Copie/CopieOrdivo.db.
    const QString copies = m_folders.root() + QStringLiteral("/Copie");
    QDir().mkpath(copies);
    const QString archive = m_folders.putMainArchive();
    settings::ProfileFile ini(settings::FileIni);
    // With the folder and its archive both in place the start has nothing to ask, so the prompter
    // below gets no expected boxes.
    ini.writeString(QStringLiteral("Path"), QStringLiteral("Archivi"), m_folders.dati());
    ini.writeString(QStringLiteral("Parametri"), QStringLiteral("CopieAutomatiche"), QStringLiteral("S"));
    ini.writeString(QStringLiteral("Parametri"), QStringLiteral("TimeCopieAutomatiche"), QStringLiteral("5"));
    ini.writeString(QStringLiteral("Parametri"), QStringLiteral("PathCopieAutomatiche"), copies);
    test::ScopedScriptedPrompter boxes;

    ASSERT_TRUE(avviaOrdivo(QString()));
    // The copy is tied to the main window's activation, which needs the event loop to run once.
    QCoreApplication::processEvents();
    // A server archive's copy is its dump.
    const QString copy = copies + (test::archivesOnServer() ? QStringLiteral("/CopieOrdivo.dump")
                                                            : QStringLiteral("/CopieOrdivo.db"));
    EXPECT_TRUE(QFileInfo::exists(copy));
    EXPECT_TRUE(common::DbPrincipale.isOpen());

    // Interval "5" makes a copy due at every start, yet a later activation takes none.
    QFile::remove(copy);
    QWidget* main = ui::loadedWindows().constLast();
    // Hiding and showing the window activates it a second time. The first copy was deleted just
    // before, so a file found now could only be a new one.
    main->hide();
    main->show();
    QCoreApplication::processEvents();
    EXPECT_FALSE(QFileInfo::exists(copy));

    ASSERT_TRUE(ui::unload(main));
    QCoreApplication::processEvents();
    chiudiOrdivo();
    EXPECT_FALSE(common::DbPrincipale.isOpen());
    // On a server run the archive is a location and not a file, so there is no lock file to look
    // for.
    if (!test::archivesOnServer()) {
        EXPECT_FALSE(QFileInfo::exists(db::Database::lockFilePath(archive)));
    }
}

// The windows shown while it lives, by class, in the order they were first shown.
class ShownWindows : public QObject {
public:
    // A filter on the application object sees the events of other objects too, so windows created
    // deep inside the start are caught without access to them.
    ShownWindows() { qApp->installEventFilter(this); }
    ~ShownWindows() override { qApp->removeEventFilter(this); }
    QStringList classes;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Child widgets receive Show events as well; isWindow() keeps the top-level ones, and
        // isWidgetType() makes the cast valid.
        if (event->type() == QEvent::Show && watched->isWidgetType()
            && static_cast<QWidget*>(watched)->isWindow()) {
            const QString name = QString::fromLatin1(watched->metaObject()->className());
            if (!classes.contains(name))
                classes << name;
        }
        // Returning false lets the event go on to its receiver; true would swallow it.
        return false;
    }
};

// An agent's data folder holding only the old program's archive: the start imports it under
// the notice and the progress window, and the ordinary upgrade brings it to the program's
// version; the old file stays as it was.
TEST_F(ProgramStartTest, OldArchiveAloneStartsImportedAndUpgraded)
{
    if (test::archivesOnServer())
        GTEST_SKIP() << "an old archive is a data folder's file";
    test::FakeJetTools tools;
    // The name differs in case from the ORDIVO.MDB of the splash logic tests, and both are
    // expected to be found.
    const QString old = m_folders.dati() + QStringLiteral("Ordivo.mdb");
    m_folders.putOldArchive(tools, old);
    const QByteArray before = [&] {
        QFile f(old);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    settings::ProfileFile(settings::FileIni)
        .writeString(QStringLiteral("Path"), QStringLiteral("Archivi"), m_folders.dati());
    test::ScopedScriptedPrompter boxes;
    boxes.expectMsgBox(ui::vbOK, QStringLiteral("richiede un aggiornamento"));
    boxes.expectMsgBox(ui::vbOK, QStringLiteral("aggiornamento valute"));  // none in the archive
    // Has to exist before the start, since the notice and progress windows are gone by the time
    // avviaOrdivo returns.
    ShownWindows shown;

    ASSERT_TRUE(avviaOrdivo(QString()));
    QCoreApplication::processEvents();  // first activation

    EXPECT_TRUE(shown.classes.contains(QStringLiteral("ordivo::schema::FNotificaAgg")));
    EXPECT_TRUE(shown.classes.contains(QStringLiteral("ordivo::common::Wait")));
    EXPECT_FALSE(ui::isLoaded(QStringLiteral("wait")));
    ASSERT_TRUE(common::DbPrincipale.isOpen());
    EXPECT_EQ(common::DbPrincipale.name(), m_folders.dati() + QStringLiteral("ordivo.db"));
    // putOldArchive builds the archive at A.52, so reading A.A213 here proves that the upgrade ran
    // after the import.
    EXPECT_EQ(schema::LeggiVersioneDB(common::DbPrincipale), QStringLiteral("A.A213"));
    // C777 is the client putOldArchive inserted; finding it shows that the data came across and
    // not just the tables.
    EXPECT_FALSE(common::DbPrincipale
                     .openRecordset(QStringLiteral("SELECT * FROM CLIENTI WHERE CODICE = 'C777'"))
                     .eof());
    QFile after(old);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), before);

    ASSERT_TRUE(ui::unload(ui::loadedWindows().constLast()));
    QCoreApplication::processEvents();
    chiudiOrdivo();
}

TEST_F(ProgramStartTest, RefusedAgreementEndsWithoutMainWindow)
{
    test::ScopedScriptedPrompter boxes;
    pressWhenShown(QStringLiteral("Licenza"), QStringLiteral("btNo"));
    // A refusal makes the start return false with nothing opened, so no unload or chiudiOrdivo
    // follows.
    EXPECT_FALSE(avviaOrdivo(QString()));
    EXPECT_FALSE(ui::isLoaded(QStringLiteral("AAMain")));
    EXPECT_FALSE(QFileInfo::exists(archive()));
}

TEST_F(ProgramStartTest, InformationBoxRepeatsTheStoreCheck)
{
    test::ScriptedPrompter quiet;
    // A first check puts the password store in order; removing the marker afterwards is what makes
    // the next check report a violation.
    VerificaPassword_Qel(m_folders.programma(), quiet);
    QFile::remove(markerPath(m_folders.programma()));
    test::ScopedScriptedPrompter boxes;
    boxes.expectMsgBox(ui::vbOK, QStringLiteral("Il sistema password e' stato violato."));
    pressWhenShown(QStringLiteral("Splash"), QStringLiteral("Ok"));
    // Stays inside the box until the timer presses Ok. The repeated check also puts the marker
    // back, as the next line verifies.
    Splash::Informazioni();
    EXPECT_TRUE(QFileInfo::exists(markerPath(m_folders.programma())));
    EXPECT_EQ(common::ModoApertura, 0);
}

}  // namespace

// What `make run` does on a fresh machine: an empty program folder, the shipped files beside the
// program, and a data folder of its own holding the sample. No question, straight to the main
// window, the scratch database made from the shipped template.
TEST(ProgramStartOnSample, ShippedFilesAndSeededDataFolderReachTheMainWindowWithoutAQuestion)
{
    if (test::archivesOnServer())
        GTEST_SKIP() << "starts from the shipped sample archive file";
    test::ShellFolders folders;
    const QString shipped = QStringLiteral(ORDIVO_SHIPPED_FOLDER);
    settings::setShippedFolder(shipped);
    QFile::copy(shipped + QStringLiteral("/esempio.db"), folders.dati() + "ordivo.db");
    // QFile::copy carries the permissions over, and a read-only shipped file would give an archive
    // that cannot be written.
    QFile(folders.dati() + "ordivo.db")
        .setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    test::ScopedScriptedPrompter boxes;  // any box fails the test

    const bool shown = avviaOrdivo(QStringLiteral("PATHDB=") + folders.dati() + u';');
    // The shipped folder is global state. It is reset before the first ASSERT, which would
    // otherwise leave the test early and pass the setting on to later tests.
    settings::setShippedFolder(QString());
    ASSERT_TRUE(shown);
    QCoreApplication::processEvents();  // first activation
    EXPECT_TRUE(ui::isLoaded(QStringLiteral("AAMain")));
    EXPECT_EQ(settings::PathArchivi, folders.dati());
    // Neither the sample nor an archive may appear in the program folder, since the data folder on
    // the command line already holds one.
    EXPECT_FALSE(QFileInfo::exists(folders.programma() + "esempio.db"));
    EXPECT_FALSE(QFileInfo::exists(folders.programma() + "ordivo.db"));

    ASSERT_TRUE(ui::unload(ui::loadedWindows().constLast()));
    QCoreApplication::processEvents();
    chiudiOrdivo();
}

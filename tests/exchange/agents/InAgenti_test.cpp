// The receive window offscreen on a real archive, its boxes scripted: the boxes at opening, the
// cloud folder's length rule, the integration run and the full replacement's frame.
#include "exchange/agents/InAgenti.h"

#include "PackageFixture.h"

#include "common/ArchiveSwapHooks.h"
#include "common/ProgramState.h"
#include "schema/ArchivePaths.h"

#include "support/ArchiveFixture.h"
#include "support/FtpTestServer.h"
#include "support/ModalWindows.h"
#include "support/QStringPrinter.h"
#include "support/ScopedScriptedPrompter.h"
#include "support/TestBackend.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/TableDef.h"
#include "platform/settings/InstallationSettings.h"
#include "platform/settings/ProfileFile.h"
#include "platform/settings/ProgramFolders.h"
#include "platform/vb/Clock.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace ordivo::exchange {
namespace {

using test::childNamed;

// The window works through globals: the open archive, the settings, the swap hook and the
// connection maker. SetUp points them at the test's own archive and folders, and TearDown puts
// them back because they outlive the test.
class InAgentiTest : public test::ArchiveTest {
protected:
    void SetUp() override
    {
        ArchiveTest::SetUp();
        // The existing agency becomes 02 and 01 is inserted after it, so "Prima" can come first
        // only by COD and not by order of insertion. The package names used below, Q7321_AB,
        // contain its 321 and the AB of the first agent.
        m_db.execute("UPDATE AGENZIA SET COD = '02', RAG = 'Seconda', PIVA = '999'");
        m_db.execute("INSERT INTO AGENZIA (COD, RAG, PIVA) VALUES ('01', 'Prima', '321')");
        m_db.execute("INSERT INTO AGENTI (CODAGE, RAGSOC) VALUES ('AB', 'Bianchi')");
        m_db.execute("INSERT INTO AGENTI (CODAGE, RAGSOC) VALUES ('ZZ', 'Zeta')");
        // The window reads and writes common::DbPrincipale, while the tests check the merged rows
        // through m_db.
        common::DbPrincipale = m_db;
        settings::ParametriIni = {};
        m_cloud = m_dir.file("cloud-sync");
        QDir().mkpath(m_cloud);
        // What the main window's restore sequence does around the swap, here without windows.
        common::SostituisciArchivioPrincipale = [](const std::function<bool()>& step) {
            // The archive is closed while the step puts another one in its place, then opened
            // again from the same path, so DbPrincipale ends up on the new archive. m_db isn't
            // reassigned, which is why the tests read a replaced archive by its path.
            common::DbPrincipale.close();
            step();
            common::DbPrincipale = db::Database::open(schema::mainArchivePath());
            return true;
        };
    }
    void TearDown() override
    {
        common::SostituisciArchivioPrincipale = {};
        // Tests with a local server put a lambda here that refers to a variable of the test body.
        // That server is gone by the time TearDown runs, so the default maker has to come back.
        InAgenti::connessione = &ConnessioneScambio::fromSettings;
        // The global handle is dropped before the base fixture's TearDown deals with the archive.
        common::DbPrincipale = db::Database();
        settings::ParametriIni = {};
        ArchiveTest::TearDown();
    }
    // Call this before apri: with Cloud set, the window opens with the folder frame showing and
    // the package is sought in that folder. Without it the run goes to the server.
    void cloud(const QString& folder)
    {
        settings::ParametriIni.Cloud = true;
        settings::ParametriIni.CloudPath = folder;
    }
    // Runs act inside the window; the window is closed after it unless act closed it.
    bool apri(const std::function<void(QWidget&)>& act)
    {
        // The action is registered before the window opens, because Apri returns only once the
        // window has closed. A finished run closes the window by itself, hence the visibility
        // check before close().
        test::whenOpen("InAgenti", [act](QWidget& w) {
            act(w);
            if (w.isVisible())
                w.close();
        });
        // True when the main archive was replaced, false after a mere integration or when nothing
        // was done.
        return InAgenti::Apri();
    }
    static void clicca(QWidget& w, const char* name) { childNamed<QPushButton>(w, name)->click(); }

    // The message boxes a test expects, in order. pending() at 0 at the end shows that each of
    // them did appear.
    test::ScopedScriptedPrompter m_boxes;
    QString m_cloud;
};

TEST_F(InAgentiTest, OpensWithItsDefaultsAndTheTableOptionsSetAllEightBoxes)
{
    apri([](QWidget& w) {
        EXPECT_EQ(w.windowTitle(), "Ricezione dati");
        EXPECT_TRUE(childNamed<QCheckBox>(w, "Check4")->isChecked());
        EXPECT_FALSE(childNamed<QLabel>(w, "Label4")->isEnabled());
        auto* agenzia = childNamed<QComboBox>(w, "DBComboAge");
        EXPECT_FALSE(agenzia->isEnabled());
        EXPECT_EQ(agenzia->currentText(), "Prima");  // the lowest COD, the one "Tutte" uses
        EXPECT_EQ(childNamed<QComboBox>(w, "DBCombo1")->currentText(), "Bianchi");
        // Another agency chosen, then "Tutte" again: the box shows the one the package uses.
        childNamed<QCheckBox>(w, "Check4")->click();
        // Clearing "Tutte" makes the agency box usable; ticking it again must also undo the choice
        // of index 1, "Seconda".
        EXPECT_TRUE(agenzia->isEnabled());
        agenzia->setCurrentIndex(1);
        childNamed<QCheckBox>(w, "Check4")->click();
        EXPECT_EQ(agenzia->currentText(), "Prima");
        EXPECT_TRUE(childNamed<QRadioButton>(w, "Option1_0")->isChecked());
        EXPECT_TRUE(childNamed<QRadioButton>(w, "Option2_0")->isChecked());
        EXPECT_TRUE(childNamed<QCheckBox>(w, "Check2")->isChecked());
        EXPECT_TRUE(childNamed<QCheckBox>(w, "Check3")->isChecked());
        // isHidden asks about the frame's own state, so the answer doesn't depend on whether its
        // parents are on screen.
        EXPECT_TRUE(childNamed<QGroupBox>(w, "Frame3")->isHidden());
        EXPECT_TRUE(childNamed<QGroupBox>(w, "Frame2")->isHidden());
        const auto ticked = [&w] {
            QList<bool> t;
            for (int i = 0; i < kGruppiRicezione; ++i)
                t << w.findChild<QCheckBox*>(QString("Check1_%1").arg(i))->isChecked();
            return t;
        };
        // Only the first of the eight boxes is ticked at opening. Option2_1 ticks all of them, and
        // going back to Option2_0 clears them all, the first included, so the opening state
        // doesn't return.
        EXPECT_EQ(ticked(), QList<bool>({true, false, false, false, false, false, false, false}));
        childNamed<QRadioButton>(w, "Option2_1")->click();
        EXPECT_EQ(ticked(), QList<bool>(kGruppiRicezione, true));
        childNamed<QRadioButton>(w, "Option2_0")->click();
        EXPECT_EQ(ticked(), QList<bool>(kGruppiRicezione, false));
        childNamed<QRadioButton>(w, "Option1_1")->click();
        EXPECT_TRUE(childNamed<QGroupBox>(w, "Frame1")->isHidden());
    });
}

TEST_F(InAgentiTest, CloudFolderOfFewerThanNineCharactersStopsBeforeAnythingIsStored)
{
    // The window starts with an empty folder, so the keys typed below make up the whole path.
    cloud(QString());
    m_boxes.expectMsgBox(ui::vbOK, "non è stata definita una cartella di scambio dati")
        .expectMsgBox(ui::vbOK, "Il file atteso non è ancora disponibile");
    apri([&](QWidget& w) {
        EXPECT_FALSE(childNamed<QGroupBox>(w, "Frame3")->isHidden());
        auto* box = childNamed<QLineEdit>(w, "CloudP");
        QTest::keyClicks(box, "/tmp/abc");  // 8 characters
        clicca(w, "BtRicevi");
        // The fallback "assente" comes back only when the key isn't in the file, so this tells
        // "never stored" from "stored empty".
        EXPECT_EQ(settings::LeggiParametro("Parametri", "CloudPath", "assente"), "assente");
        QTest::keyClicks(box, "d");  // 9: goes on, to a folder without the package
        QTest::keyClick(childNamed<QPushButton>(w, "BtRicevi"), Qt::Key_Space);
        // The folder is stored even though the run then stops for want of the package, so storing
        // comes before the search.
        EXPECT_EQ(settings::LeggiParametro("Parametri", "CloudPath", "assente"), "/tmp/abcd");
    });
    EXPECT_EQ(m_boxes.pending(), 0);
}

TEST_F(InAgentiTest, IntegrationFromTheCloudRunsEveryProgressValueAndCloses)
{
    cloud(m_cloud);
    test::writePackage(m_cloud + "/Q7321_AB.zip", "Q7321_AB.mdb", "PKG");
    m_boxes.expectMsgBox(ui::vbOK, "Ricezione dati terminata, premere Ok per proseguire");
    QList<int> valori;
    const bool sostituito = apri([&](QWidget& w) {
        auto* barra = childNamed<QProgressBar>(w, "ProgressBar1");
        // valueChanged fires only when the value really changes, so the list holds each new value
        // in turn; a step left out or moved changes it.
        QObject::connect(barra, &QProgressBar::valueChanged, [&](int v) { valori << v; });
        clicca(w, "BtRicevi");
        // The window closes itself once the final box is answered; apri would close it only after
        // this action has ended.
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_FALSE(sostituito);
    EXPECT_EQ(valori, QList<int>({2, 3, 5, 7, 8, 9, 10, 11, 12}));
    // The received archive stays unpacked in the program folder. The name is appended directly
    // because programFolder() already ends with a separator.
    EXPECT_EQ(test::agentOf(programFolder() + "Q7321_AB.mdb"), "PKG");
    EXPECT_EQ(settings::LeggiParametro("Parametri", "CloudPath", ""), m_cloud);
}

TEST_F(InAgentiTest, IntegrationFromTheServerStoresTheEmptyCloudFolder)
{
    settings::ProfileFile ini(settings::FileIni);
    // An old folder is stored first, so the empty value read at the end must have been written by
    // the run.
    ini.writeString("Parametri", "CloudPath", "/vecchia/cartella");
    test::FtpTestServer server(m_dir.file("ftp"));
    test::writePackage(server.root() + "/InOutAgenti/Q7321_AB.zip", "Q7321_AB.mdb", "PKG");
    // The server is captured by reference and outlives the window, since apri returns before the
    // end of the test body.
    InAgenti::connessione = [&server] { return test::connectionTo(server); };
    m_boxes.expectMsgBox(ui::vbOK, "Ricezione dati terminata, premere Ok per proseguire");
    EXPECT_FALSE(apri([&](QWidget& w) {
        clicca(w, "BtRicevi");
        // The window has finished its run by now, but its labels can still be read inside the
        // action.
        EXPECT_EQ(childNamed<QLabel>(w, "LblResponse")->text(), "Elaborazione terminata");
    }));
    EXPECT_EQ(m_boxes.pending(), 0);
    // An empty string and not "assente": the key is still in the file, with its value blanked.
    EXPECT_EQ(ini.readString("Parametri", "CloudPath", "assente"), QString());
    EXPECT_EQ(test::agentOf(programFolder() + "Q7321_AB.mdb"), "PKG");
    EXPECT_TRUE(QFile::exists(server.root() + "/InOutAgenti/Q7321_AB.zip"));  // kept there
}

TEST_F(InAgentiTest, FullReplacementAsksInItsFrameAndSwapsTheArchiveFromTheCloud)
{
    cloud(m_cloud);
    test::writePackage(m_cloud + "/Q7321_AB.zip", "Q7321_AB.mdb", "PKG");
    // The day is pinned because the saved copy of the old archive carries it in its name, with no
    // leading zeros: 7 March 2024 gives 2024_3_7.
    const vb::PinnedClock clock(QDateTime(QDate(2024, 3, 7), QTime(9, 30)));
    // An archive on a server is not replaced: the run ends with a message and Apri returns false.
    // For an archive in a file the closing message follows the swap.
    if (test::archivesOnServer())
        m_boxes.expectMsgBox(ui::vbOK, "sul server");
    else
        m_boxes.expectMsgBox(ui::vbOK, "Ripristino completo database terminato.");
    const bool sostituito = apri([&](QWidget& w) {
        childNamed<QRadioButton>(w, "Option1_1")->click();
        clicca(w, "BtRicevi");
        auto* frame = childNamed<QGroupBox>(w, "Frame2");
        EXPECT_FALSE(frame->isHidden());
        // Cancelling only hides the frame again. A single message box is scripted for the whole
        // test, so this first attempt must not show one, and the second click on BtRicevi has to
        // bring the frame back.
        clicca(w, "btAnnullaTutti");
        EXPECT_TRUE(frame->isHidden());
        clicca(w, "BtRicevi");
        clicca(w, "BtOkTutti");
    });
    EXPECT_EQ(m_boxes.pending(), 0);
    EXPECT_TRUE(QFile::exists(m_cloud + "/Q7321_AB.zip"));  // the cloud folder keeps it
    if (test::archivesOnServer()) {
        EXPECT_FALSE(sostituito);
        return;
    }
    EXPECT_TRUE(sostituito);
    // Opened by its path, since the swap has put the package's archive where the old one was.
    EXPECT_EQ(test::agentOf(schema::mainArchivePath()), "PKG");
    EXPECT_TRUE(QFile::exists(dataFolder() + "2024_3_7ordivo.db"));
    EXPECT_TRUE(common::DbPrincipale.isOpen());
}

TEST_F(InAgentiTest, FullReplacementFromTheServerDeletesThePackageThere)
{
    // The skip comes before the local server is started, so nothing needs to be taken down.
    if (test::archivesOnServer())
        GTEST_SKIP() << "a server archive is never replaced";
    test::FtpTestServer server(m_dir.file("ftp"));
    const QString remoto = server.root() + "/InOutAgenti/Q7321_AB.zip";
    test::writePackage(remoto, "Q7321_AB.mdb", "PKG");
    InAgenti::connessione = [&server] { return test::connectionTo(server); };
    m_boxes.expectMsgBox(ui::vbOK, "Ripristino completo database terminato.");
    EXPECT_TRUE(apri([&](QWidget& w) {
        childNamed<QRadioButton>(w, "Option1_1")->click();
        clicca(w, "BtRicevi");
        clicca(w, "BtOkTutti");
    }));
    // After a full replacement the package is removed from the server. An integration leaves it
    // there, and so does a replacement from the cloud folder.
    EXPECT_FALSE(QFile::exists(remoto));
    EXPECT_EQ(test::agentOf(schema::mainArchivePath()), "PKG");
}

// A package in the cloud folder whose archive holds the rows fill writes.
void pacchettoCon(const QString& cloud, const QString& cartella,
                  const std::function<void(db::Database&)>& fill)
{
    const QString archivio = cartella + "/Q7321_AB.mdb";
    test::writePackageArchive(archivio, "PKG");
    db::Database p = db::Database::open(archivio);
    fill(p);
    // Closed before zipping, so that the rows fill wrote are in the file that goes into the
    // package.
    p.close();
    test::writeZip(cloud + "/Q7321_AB.zip", {{archivio, "Q7321_AB.mdb"}});
}

QStringList clienti(db::Database& db)
{
    // In this LIKE the # stands for one digit, so C1 and C2 are found and client codes of another
    // shape are left out.
    db::Recordset rs = db.openRecordset("SELECT CODICE, RAGSOC FROM CLIENTI WHERE CODICE LIKE "
                                        "'C#' ORDER BY CODICE", db::RecordsetType::Snapshot);
    QStringList c;
    for (; !rs.eof(); rs.moveNext()) c << rs.value(0).toString() + "=" + rs.value(1).toString();
    return c;
}

TEST_F(InAgentiTest, ClientsBoxWithAddOnlyClearedOverwritesAndAddsTheClients)
{
    cloud(m_cloud);
    pacchettoCon(m_cloud, m_dir.file("pacchetto"), [](db::Database& p) {
        p.execute("INSERT INTO CLIENTI (CODICE, RAGSOC) VALUES ('C1', 'pacchetto')");
        p.execute("INSERT INTO CLIENTI (CODICE, RAGSOC) VALUES ('C2', 'nuovo')");
        // The product is in the package so that its absence at the end shows the effect of the
        // unticked box.
        p.execute("INSERT INTO PRODOTTI (CODICE, FORNITORE) VALUES ('P1', 'F1')");
    });
    m_db.execute("INSERT INTO CLIENTI (CODICE, RAGSOC) VALUES ('C1', 'archivio')");
    m_boxes.expectMsgBox(ui::vbOK, "Ricezione dati terminata, premere Ok per proseguire");
    apri([&](QWidget& w) {
        // Check1_4 is the clients' box. It and Check2 are switched with the space bar, so the
        // keyboard path is covered as well as the mouse one.
        QTest::keyClick(w.findChild<QCheckBox*>("Check1_4"), Qt::Key_Space);
        // Check2 starts ticked and means add-only. Clearing it lets the package's C1 replace the
        // archive's.
        QTest::keyClick(childNamed<QCheckBox>(w, "Check2"), Qt::Key_Space);
        clicca(w, "BtRicevi");
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_EQ(m_boxes.pending(), 0);
    EXPECT_EQ(clienti(m_db), QStringList({"C1=pacchetto", "C2=nuovo"}));
    db::Recordset prodotti = m_db.openRecordset("SELECT CODICE FROM PRODOTTI WHERE CODICE = 'P1'",
                                                db::RecordsetType::Snapshot);
    EXPECT_TRUE(prodotti.eof());  // "Prodotti" was not ticked
}

TEST_F(InAgentiTest, ARefusedClientShowsWhereAndLeavesTheArchiveAsItWas)
{
    cloud(m_cloud);
    pacchettoCon(m_cloud, m_dir.file("pacchetto"), [](db::Database& p) {
        // C1 would be accepted on its own. It is missing at the end because the refusal of C2
        // takes back the whole run.
        p.execute("INSERT INTO CLIENTI (CODICE, RAGSOC) VALUES ('C1', 'primo')");
        db::Field cap = p.tableDef("CLIENTI").fields.at(
            size_t(p.tableDef("CLIENTI").fieldPosition("CAP")));
        cap.size = 40;  // an archive whose postal codes are wider than this one's
        p.alterField("CLIENTI", "CAP", cap);
        // The forty digits are bound as a parameter and fit only because the package's CAP was
        // widened just before.
        p.execute("INSERT INTO CLIENTI (CODICE, CAP) VALUES ('C2', ?)",
                  db::ExecuteMode::FailOnError, {QString(40, u'9')});
    });
    m_boxes.expectMsgBox(ui::vbOK, "Tabella CLIENTI, chiave CODICE='C2', campo CAP");
    apri([&](QWidget& w) {
        w.findChild<QCheckBox*>("Check1_4")->click();
        clicca(w, "BtRicevi");
        // After a refusal the window stays open, and apri closes it when the action ends.
        EXPECT_TRUE(w.isVisible());
    });
    EXPECT_EQ(m_boxes.pending(), 0);
    // back() on an empty list is undefined, so the test stops here if no box was shown.
    ASSERT_FALSE(m_boxes.shown().isEmpty());
    EXPECT_EQ(m_boxes.shown().back().icon(), ui::vbCritical);
    EXPECT_EQ(clienti(m_db), QStringList());
}

}  // namespace
}  // namespace ordivo::exchange

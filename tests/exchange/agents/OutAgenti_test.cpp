// The agent package window offscreen on a real archive: its defaults and pickers, the checks
// that stop an export before anything is written, the cloud folder, and the FTP delivery.
#include "exchange/agents/OutAgenti.h"

#include "common/ProgramState.h"

#include "support/ArchiveFixture.h"
#include "support/FtpTestServer.h"
#include "support/ModalWindows.h"
#include "support/QStringPrinter.h"
#include "support/ScopedScriptedPrompter.h"

#include "platform/settings/InstallationSettings.h"
#include "platform/settings/ProgramFolders.h"
#include "platform/ui/SharedInstance.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace ordivo::exchange::agents {
namespace {

using test::childNamed;

// A missing file reads as a marker, so comparing the ini file before and after also notices one
// that was created in between.
QByteArray leggi(const QString& percorso) {
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<manca>");
}

class OutAgentiTest : public test::ArchiveTest {
protected:
    void SetUp() override {
        ArchiveTest::SetUp();
        // The window works on this global handle, so it must point at the test archive before the
        // window is created.
        common::DbPrincipale = m_db;
        m_db.execute("UPDATE AGENZIA SET COD = 'AG1', RAG = 'Prima', PIVA = '123'");
        m_db.execute("INSERT INTO AGENZIA (COD, RAG, PIVA) VALUES ('AG2', 'Seconda', '456')");
        m_db.execute("INSERT INTO AGENTI (CODAGE, RAGSOC) VALUES ('12', 'Rossi')");
        m_db.execute("INSERT INTO AGENTI (CODAGE, RAGSOC) VALUES ('7', 'D''Amico')");
        // These settings are global too; each test starts outside cloud mode with no folder and
        // switches on what it needs.
        settings::ParametriIni.Cloud = false;
        settings::ParametriIni.CloudPath.clear();
    }
    // Globals are reset before the base class tears down, so that no database handle of this test
    // outlives its archive.
    void TearDown() override {
        settings::ParametriIni = {};
        common::DbPrincipale = db::Database();
        ArchiveTest::TearDown();
    }
    // Runs act inside the window; closes it when act left it open.
    void apri(int porta, const std::function<void(QWidget&)>& act) {
        // The shared window is obtained with the test's port first, so that Apri shows that same
        // instance. Tests that do not use FTP pass 0.
        ui::SharedInstance<OutAgenti>::get(porta);
        // Registered before Apri, so that it is in place when the window appears.
        test::whenOpen("OutAgenti", [act](QWidget& w) {
            act(w);
            if (w.isVisible()) w.close();
        });
        OutAgenti::Apri();
    }
    // click() runs the connected slots before it returns when they are directly connected, so the
    // tests can look at the outcome on the next line.
    static void invia(QWidget& w) { childNamed<QPushButton>(w, "BtInvia")->click(); }
    // Matches packages and the APPO working copy, so an empty list means that no export left
    // anything, not even an intermediate file.
    QStringList fileProgramma() const {
        return QDir(programFolder()).entryList({"Q7*", "APPO*"}, QDir::Files, QDir::Name);
    }
    // Holds the expected boxes with their answers; pending() at 0 means that each of them was
    // really shown.
    test::ScopedScriptedPrompter m_boxes;
};

TEST_F(OutAgentiTest, DefaultsAndPickersEnabledByTheirBoxes) {
    apri(0, [](QWidget& w) {
        for (const char* c : {"Check1", "Check2", "Check3"})
            EXPECT_FALSE(childNamed<QCheckBox>(w, c)->isChecked()) << c;
        for (const char* c : {"ChkOrd", "ChkFat", "ChkScad", "ChkProd"})
            EXPECT_TRUE(childNamed<QCheckBox>(w, c)->isChecked()) << c;
        auto* periodo = childNamed<QComboBox>(w, "Combo1");
        EXPECT_EQ(periodo->count(), 4);
        EXPECT_EQ(periodo->currentText(), "Ordini e fatture delgli ultimi 6 mesi");
        EXPECT_FALSE(childNamed<QGroupBox>(w, "Frame1")->isVisible());
        EXPECT_FALSE(childNamed<QProgressBar>(w, "PBar")->isVisible());
        auto* agenzia = childNamed<QComboBox>(w, "DBComboAge");
        auto* agente = childNamed<QComboBox>(w, "DBCombo1");
        EXPECT_EQ(agenzia->currentText(), "Prima");
        // Agent 7 comes before agent 12, inserted first, so it is the default and gives the name
        // Q7123_7 in the cloud test.
        EXPECT_EQ(agente->currentText(), "D'Amico");  // by name
        EXPECT_FALSE(agenzia->isEnabled());
        EXPECT_FALSE(agente->isEnabled());
        auto* check2 = childNamed<QCheckBox>(w, "Check2");
        // A real mouse click near the left edge, where the box is drawn; the later changes go
        // through setChecked, and the pickers must follow both.
        QTest::mouseClick(check2, Qt::LeftButton, {}, QPoint(4, check2->height() / 2));
        EXPECT_TRUE(agenzia->isEnabled());
        childNamed<QCheckBox>(w, "Check3")->setChecked(true);
        EXPECT_TRUE(agente->isEnabled());
        check2->setChecked(false);
        EXPECT_FALSE(agenzia->isEnabled());
    });
}

TEST_F(OutAgentiTest, CloudFolderOfEightCharactersStopsAndNineRunsTheExport) {
    const QString cloud = m_dir.file("Cloud1");
    QDir().mkpath(cloud);
    settings::ParametriIni.Cloud = true;
    settings::ParametriIni.CloudPath = QStringLiteral("/m/Cloud");
    // Scripted in the order of the test: the first send is refused because "/m/Cloud" has eight
    // characters, then the browse button gets a folder that is long enough.
    m_boxes.expectMsgBox(ui::vbOK, "non è stata definita una cartella di scambio dati")
        .expectFolder(cloud, "Scegliere la cartella contenente il DB di Ordivo");
    const QByteArray ini = leggi(settings::FileIni);
    // Read inside the callback, because apri closes a window left open and its state afterwards
    // would prove nothing.
    bool chiusa = false;
    apri(0, [&](QWidget& w) {
        auto* cartella = childNamed<QLineEdit>(w, "CloudP");
        EXPECT_TRUE(childNamed<QGroupBox>(w, "Frame1")->isVisible());
        EXPECT_EQ(cartella->text(), "/m/Cloud");
        invia(w);
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(leggi(settings::FileIni), ini);  // not even the setting
        EXPECT_EQ(fileProgramma(), QStringList());
        childNamed<QPushButton>(w, "PulsSfoglia")->click();
        EXPECT_EQ(cartella->text(), cloud);
        invia(w);
        chiusa = !w.isVisible();
    });
    EXPECT_TRUE(chiusa);
    EXPECT_EQ(m_boxes.pending(), 0);
    // Agent 7 names the package although its box is not ticked.
    EXPECT_EQ(fileProgramma(), QStringList({"Q7123_7.MDB", "Q7123_7.zip"}));
    EXPECT_EQ(leggi(cloud + "/Q7123_7.zip"), leggi(programFolder() + "/Q7123_7.zip"));
    // The folder picked in the window is stored once the export goes through, replacing the
    // refused one.
    EXPECT_EQ(settings::LeggiParametro("Parametri", "CloudPath", ""), cloud);
}

TEST_F(OutAgentiTest, MissingVatNumberWritesNothing) {
    // Null on the first agency, which supplies the VAT number while the agency box is not ticked.
    m_db.execute("UPDATE AGENZIA SET PIVA = Null WHERE COD = 'AG1'");
    settings::ParametriIni.Cloud = true;
    const QString cloud = m_dir.file("Cloud1");
    m_boxes.expectMsgBox(ui::vbOK, "Manca la partita IVA nei dati dell'agenzia.");
    const QByteArray ini = leggi(settings::FileIni);
    apri(0, [&](QWidget& w) {
        auto* cartella = childNamed<QLineEdit>(w, "CloudP");
        cartella->setFocus();
        // Typed key by key as a user would, giving a valid folder, so that the missing VAT number
        // is the one reason to stop.
        QTest::keyClicks(cartella, cloud);
        invia(w);  // the second agency has one, but the box is not ticked
        EXPECT_TRUE(w.isVisible());
    });
    EXPECT_EQ(m_boxes.pending(), 0);
    // The newly typed folder must not have been saved either.
    EXPECT_EQ(leggi(settings::FileIni), ini);
    EXPECT_EQ(fileProgramma(), QStringList());
}

TEST_F(OutAgentiTest, FtpDeliveryWrongPasswordKeepsTheWindowThenTheRightOneLands) {
    test::FtpTestServer server(m_dir.file("server"));
    QDir().mkpath(server.root() + "/InOutAgenti");
    settings::ScriviParametro("ServerScambio", "Host", "127.0.0.1");
    settings::ScriviParametro("ServerScambio", "Utente", test::FtpTestServer::kUser);
    // Wrong at first. The right password is written later with the window still open, so the
    // second send succeeds only if the settings are read again at that time.
    settings::ScriviParametro("ServerScambio", "Password", "sbagliata");
    settings::ScriviParametro("ServerScambio", "Cartella", "InOutAgenti");
    settings::ScriviParametro("Parametri", "CloudPath", "/srv/cloud-agenti");
    // One box for two sends: the second must end without a message.
    m_boxes.expectMsgBox(ui::vbOK, "Procedure: FTPPut");
    bool chiusa = false;
    apri(server.port(), [&](QWidget& w) {
        // The first agency by code names the package whatever the unticked picker shows.
        childNamed<QComboBox>(w, "DBComboAge")->setCurrentIndex(1);
        childNamed<QComboBox>(w, "DBCombo1")->setCurrentText("Rossi");
        invia(w);
        EXPECT_TRUE(w.isVisible());
        // After a failed delivery the status text is cleared and the button works again, so the
        // user can retry without reopening the window.
        EXPECT_EQ(childNamed<QLabel>(w, "LblResponse")->text(), QString());
        EXPECT_TRUE(childNamed<QPushButton>(w, "BtInvia")->isEnabled());
        settings::ScriviParametro("ServerScambio", "Password", test::FtpTestServer::kPassword);
        invia(w);
        chiusa = !w.isVisible();
    });
    // Fatal when the count differs, since the next line reads the first element.
    ASSERT_EQ(m_boxes.shown().size(), 1);
    EXPECT_EQ(m_boxes.shown().at(0).icon(), ui::vbCritical);
    EXPECT_TRUE(chiusa);
    // The local package stays in the program folder after delivery and must match the delivered
    // one byte for byte.
    EXPECT_EQ(leggi(server.root() + "/InOutAgenti/Q7123_12.zip"),
              leggi(programFolder() + "/Q7123_12.zip"));
    // Outside cloud mode the stored folder is left alone.
    EXPECT_EQ(settings::LeggiParametro("Parametri", "CloudPath", ""), "/srv/cloud-agenti");
}

}  // namespace
}  // namespace ordivo::exchange::agents

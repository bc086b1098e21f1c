// The iPad export window offscreen on a real archive, its boxes scripted.
#include "exchange/ipad/iPadExport.h"

#include "exchange/ipad/ModelloIPad.h"

#include "common/ProgramState.h"

#include "support/ArchiveFixture.h"
#include "support/FtpTestServer.h"
#include "support/ModalWindows.h"
#include "support/QStringPrinter.h"
#include "support/ScopedScriptedPrompter.h"

#include "platform/settings/InstallationSettings.h"
#include "platform/ui/SharedInstance.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace ordivo::exchange::ipad {
namespace {

using test::childNamed;

// Apri takes no arguments, so whatever the window needs is laid out beforehand: the archive in a
// global, the template and the map in the program folder, and the user name and server in the
// settings.
class iPadExportTest : public test::ArchiveTest {
protected:
    void SetUp() override {
        ArchiveTest::SetUp();
        common::DbPrincipale = m_db;
        const QList<TabellaModello> modello = LeggiFileModelloIPad(ORDIVO_IPAD_SOURCE);
        // Both files must have these names in the program folder, since no path is handed to the
        // window.
        CreaArchivioVuotoIPad(modello, QDir(programFolder()).filePath(kNomeTemplate));
        CreaStrutturaIPad(modello, QDir(programFolder()).filePath(kNomeStruttura));
        // The tables are emptied first so that the agent shown by default and the firms in the
        // list depend on the four rows below alone.
        m_db.execute("DELETE FROM AGENTI");
        m_db.execute("DELETE FROM FORNIT");
        m_db.execute("INSERT INTO AGENTI (CODAGE, RAGSOC) VALUES ('A1', 'Bianchi')");
        m_db.execute("INSERT INTO AGENTI (CODAGE, RAGSOC) VALUES ('A2', 'Alfa')");
        m_db.execute("INSERT INTO FORNIT (COD, RAGSOC) VALUES ('F1', 'Uno')");
        m_db.execute("INSERT INTO FORNIT (COD, RAGSOC) VALUES ('F2', 'Due')");
    }
    void TearDown() override {
        // The global outlives the fixture. It is reset before the base class takes the archive
        // down, so no handle to it is left for the next test.
        common::DbPrincipale = db::Database();
        ArchiveTest::TearDown();
    }
    // The action is registered before the window opens, because Apri returns only once the window
    // is closed. An action must therefore close it, or the test never goes on.
    void apri(const std::function<void(QWidget&)>& act) {
        test::whenOpen("iPadExport", act);
        iPadExport::Apri();
    }
    test::ScopedScriptedPrompter m_boxes;
};

TEST_F(iPadExportTest, TheUserNameTypedIsKeptWhenTheWindowClosesWithoutARun) {
    apri([](QWidget& w) {
        auto* nome = childNamed<QLineEdit>(w, "NomeUt");
        nome->setFocus();
        QTest::keyClicks(nome, "cliente42");
        childNamed<QPushButton>(w, "btChiudi")->click();
    });
    EXPECT_EQ(settings::LeggiParametro("ipad", "nome", {}), QStringLiteral("cliente42"));
    // A second opening proves that the stored name is also read back into the field, not merely
    // written.
    apri([](QWidget& w) {
        EXPECT_EQ(childNamed<QLineEdit>(w, "NomeUt")->text(), QStringLiteral("cliente42"));
        w.close();
    });
}

TEST_F(iPadExportTest, HidingTheAdvancedPanelKeepsTheFirmFilterForTheRun) {
    test::FtpTestServer server(m_dir.file("server"));
    QDir().mkpath(server.root() + "/InOutAgenti");
    // The window reads its connection from these settings, while the port comes in separately
    // below.
    settings::ScriviParametro("ServerScambio", "Host", "127.0.0.1");
    settings::ScriviParametro("ServerScambio", "Utente", test::FtpTestServer::kUser);
    settings::ScriviParametro("ServerScambio", "Password", test::FtpTestServer::kPassword);
    settings::ScriviParametro("ServerScambio", "Cartella", "InOutAgenti");
    // Creates the shared window with the test server's port before Apri runs; Apri then shows this
    // same instance and has no port to pass itself.
    ui::SharedInstance<iPadExport>::get(server.port());
    m_boxes.expectMsgBox(ui::vbOK, "Esportazione ed invio terminati");
    bool chiusa = false;
    apri([&](QWidget& w) {
        EXPECT_FALSE(childNamed<QGroupBox>(w, "Frame1")->isVisible());
        // No agent picked: the first by name.
        EXPECT_EQ(childNamed<QComboBox>(w, "DBCombo1")->currentText(), QStringLiteral("Alfa"));
        childNamed<QPushButton>(w, "btAvanzate")->click();
        auto* lista = childNamed<QListWidget>(w, "List1");
        // The firm list can be used only while Check2 is ticked, so the tick has to come before
        // the selection.
        EXPECT_FALSE(lista->isEnabled());
        childNamed<QCheckBox>(w, "Check2")->click();
        EXPECT_TRUE(lista->isEnabled());
        lista->findItems("F2 - Due", Qt::MatchExactly).value(0)->setSelected(true);
        // This hides the panel with F2 still selected. If hiding it cleared the choice, the script
        // would hold F1 as well and the check further down would fail.
        childNamed<QPushButton>(w, "btChiudiImpAv")->click();
        EXPECT_FALSE(childNamed<QGroupBox>(w, "Frame1")->isVisible());
        childNamed<QPushButton>(w, "btEsegui")->click();
        // The result is noted before the fallback close, which keeps a failed run from blocking
        // Apri forever and would otherwise pass for the window closing by itself.
        chiusa = !w.isVisible();
        if (!chiusa) w.close();
    });
    EXPECT_TRUE(chiusa);
    EXPECT_EQ(m_boxes.pending(), 0);
    // An empty user name: the agent's code alone after "PC".
    QFile script(programFolder() + "/SqliteDatabase/PCA2.sql");
    ASSERT_TRUE(script.open(QIODevice::ReadOnly));
    const QByteArray testo = script.readAll();
    // The script is plain text, so the filter can be read from it: the selected firm F2 has its
    // line and F1 has none. A2 in the file name is the code of Alfa, the agent picked by default.
    EXPECT_TRUE(testo.contains("INSERT INTO MANDANTI VALUES('F2'"));
    EXPECT_FALSE(testo.contains("INSERT INTO MANDANTI VALUES('F1'"));
    EXPECT_TRUE(QFile::exists(server.root() + "/InOutAgenti/PCA2.sqlite"));
}

}  // namespace
}  // namespace ordivo::exchange::ipad

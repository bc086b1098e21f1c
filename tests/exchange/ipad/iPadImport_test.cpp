// The iPad receiving window offscreen on a real archive and a real FTP server, its boxes
// scripted.
#include "exchange/ipad/iPadImport.h"

#include "exchange/ipad/ModelloIPad.h"
#include "exchange/ipad/iPadImportLogic.h"

#include "FileIPadProva.h"

#include "common/ProgramState.h"

#include "support/ArchiveFixture.h"
#include "support/FtpTestServer.h"
#include "support/ModalWindows.h"
#include "support/QStringPrinter.h"
#include "support/ScopedScriptedPrompter.h"

#include "platform/db/Recordset.h"
#include "platform/settings/InstallationSettings.h"
#include "platform/ui/SharedInstance.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace ordivo::exchange::ipad {
namespace {

using ordivo::test::childNamed;

// Prepares what the window finds when it opens: the archive and the VAT rate in globals, the map
// in the program folder, the server in the settings. No file is on the server until a test calls
// fileConOrdine(), and its name must match the user name and agent chosen in the window.
class iPadImportTest : public ordivo::test::ArchiveTest {
protected:
    void SetUp() override {
        ArchiveTest::SetUp();
        common::DbPrincipale = m_db;
        // Set here because the window passes no rate through Apri; the logic's own tests give it
        // directly as ivaBase.
        common::ParametriFiscali.IVA = "22";
        // Receiving needs only the map. The empty template that the export tests also create has
        // no part in it.
        CreaStrutturaIPad(LeggiFileModelloIPad(ORDIVO_IPAD_SOURCE),
                          QDir(programFolder()).filePath(kNomeStruttura));
        for (const char* t : {"AGENTI", "FORNIT", "VENDITE", "DETT_ORD"})
            m_db.execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        m_db.execute("INSERT INTO AGENTI (CODAGE, RAGSOC) VALUES ('A1', 'Bianchi')");
        // Alfa comes before Bianchi by name although its code is the higher one, so the default
        // choice shows that the list is sorted by name: A2, not A1.
        m_db.execute("INSERT INTO AGENTI (CODAGE, RAGSOC) VALUES ('A2', 'Alfa')");
        m_db.execute("INSERT INTO FORNIT (COD, RAGSOC) VALUES ('F1', 'Uno')");
        m_server = std::make_unique<ordivo::test::FtpTestServer>(m_dir.file("server"));
        QDir().mkpath(m_server->root() + "/InOutAgenti");
        settings::ScriviParametro("ServerScambio", "Host", "127.0.0.1");
        settings::ScriviParametro("ServerScambio", "Utente", ordivo::test::FtpTestServer::kUser);
        settings::ScriviParametro("ServerScambio", "Password",
                                  ordivo::test::FtpTestServer::kPassword);
        settings::ScriviParametro("ServerScambio", "Cartella", "InOutAgenti");
        // The shared window must get the port before Apri first shows it, since Apri cannot pass
        // one on.
        ui::SharedInstance<iPadImport>::get(m_server->port());
    }
    void TearDown() override {
        // Lets go of the archive before the base class removes it; the global would otherwise keep
        // pointing at it in the next test.
        common::DbPrincipale = db::Database();
        ArchiveTest::TearDown();
    }
    QString remoto(const char* nome) const { return m_server->root() + "/InOutAgenti/" + nome; }
    // The agent's file with one order on the server.
    void fileConOrdine(const char* nome) {
        // The object ends with this function, so the test no longer holds the file when the window
        // comes to fetch and delete it.
        const test::FileIPadProva app(remoto(nome));
        app.riga("ORDERS", {{"IDKEY", 1}, {"numeroordine", "iPad-1"}, {"codicecliente", "C1"},
                            {"codicemandanti", "F1"}, {"dataordine", "2021-03-25"}});
    }
    // Counts by the number the agent gave, the same 'iPad-1' that fileConOrdine() writes, so other
    // orders cannot disturb the result.
    int ordini() {
        return m_db.openRecordset("SELECT COUNT(*) FROM VENDITE WHERE COD_AGENTE = 'iPad-1'",
                                  db::RecordsetType::Snapshot).value(0).toInt();
    }
    // The action must be in place before Apri, which comes back only when the window has closed.
    // Checks on the archive and the server therefore stand after this call.
    void apri(const std::function<void(QWidget&)>& act) {
        ordivo::test::whenOpen("iPadImport", act);
        iPadImport::Apri();
    }
    std::unique_ptr<ordivo::test::FtpTestServer> m_server;
    ordivo::test::ScopedScriptedPrompter m_boxes;
};

// The file's name is built from two things done in the window, the name typed and the agent
// picked. "cliente42" and Bianchi's code A1 give ipadcliente42A1.sqlite; with either one wrong the
// file would not be found and no order would come in.
TEST_F(iPadImportTest, TheTypedNameAndThePickedAgentNameTheFileTakenBack) {
    fileConOrdine("ipadcliente42A1.sqlite");
    bool chiusa = false;
    apri([&](QWidget& w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Trasferimento dati da iPad a PC fisso"));
        auto* nome = childNamed<QLineEdit>(w, "NomeUt");
        nome->setFocus();
        QTest::keyClicks(nome, "cliente42");
        auto* agenti = childNamed<QComboBox>(w, "DBCombo1");
        EXPECT_EQ(agenti->currentText(), QStringLiteral("Alfa"));
        agenti->setFocus();
        // A real key press goes through the combo box's own handling, as it would for a user,
        // instead of setting the index from code.
        QTest::keyClick(agenti, Qt::Key_Down);  // Bianchi, A1
        EXPECT_EQ(agenti->currentText(), QStringLiteral("Bianchi"));
        auto* preleva = childNamed<QPushButton>(w, "btEsegui");
        EXPECT_EQ(preleva->text(), QStringLiteral("Preleva"));
        preleva->click();
        // Noted before the fallback close, so that only a window that closed by itself after a
        // good run counts.
        chiusa = !w.isVisible();
        if (!chiusa) w.close();
    });
    EXPECT_TRUE(chiusa);
    EXPECT_EQ(ordini(), 1);
    EXPECT_EQ(settings::LeggiParametro("ipad", "nome", {}), QStringLiteral("cliente42"));
    // Gone from the server but kept in the program's folder: the run finished and cleaned up after
    // itself.
    EXPECT_FALSE(QFile::exists(remoto("ipadcliente42A1.sqlite")));
    EXPECT_TRUE(QFile::exists(programFolder() + "/SqliteDatabase/ipadcliente42A1.sqlite"));
}

// Two tries in one opening of the window. The first fails because the file is missing; the window
// must then be ready again, with an empty status and the button enabled, so the second try works
// without reopening it.
TEST_F(iPadImportTest, AFailedDownloadKeepsTheWindowOpenForAnotherTry) {
    settings::ScriviParametro("ipad", "nome", "AG01");
    // Both boxes belong to the first try. The second one succeeds without a box, so none is
    // scripted for it.
    m_boxes.expectMsgBox(ui::vbOK, "Errore:").expectMsgBox(ui::vbOK, kErroreCollegamento);
    apri([&](QWidget& w) {
        auto* preleva = childNamed<QPushButton>(w, "btEsegui");
        preleva->click();  // the file of AG01 and Alfa (A2) is not there yet
        EXPECT_TRUE(w.isVisible());
        EXPECT_TRUE(childNamed<QLabel>(w, "Status")->text().isEmpty());
        EXPECT_TRUE(preleva->isEnabled());
        // The file is put on the server while the window is still open, under the name made from
        // the stored user AG01 and the default agent's code A2.
        fileConOrdine("ipadAG01A2.sqlite");
        preleva->click();
        EXPECT_FALSE(w.isVisible());
        if (w.isVisible()) w.close();
    });
    EXPECT_EQ(m_boxes.pending(), 0);
    // Exactly one order: the failed first try left nothing behind and the second did not bring the
    // order in twice.
    EXPECT_EQ(ordini(), 1);
}

}  // namespace
}  // namespace ordivo::exchange::ipad

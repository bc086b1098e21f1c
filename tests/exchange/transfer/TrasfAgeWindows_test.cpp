// The agent transfer window and the clients export window offscreen, boxes scripted, reached
// as users reach them; the client search's "Salva su file (ovy)" opens the export.
#include "exchange/transfer/FEsportaClienti.h"
#include "exchange/transfer/TrasfAge.h"

#include "AgenteFixture.h"

#include "common/ProgramState.h"
#include "masterdata/clientsearch/FRicercaCli.h"

#include "support/ModalWindows.h"
#include "support/ScopedScriptedPrompter.h"

#include "platform/ui/WindowRegistry.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

namespace ordivo::exchange {
namespace {

using test::childNamed;

// Both windows are opened through a static Apri() that gets no archive as an argument, so the
// fixture puts its own m_db in the global DbPrincipale for the length of each test.
class FinestreAgenteTest : public AgenteTest {
protected:
    void SetUp() override {
        AgenteTest::SetUp();
        // The base SetUp has to run first, since m_db is only ready to be shared after it.
        common::DbPrincipale = m_db;
    }
    void TearDown() override {
        // Windows go before the archive they work on. Deletions queued with deleteLater wait for
        // an event loop, so they are delivered by hand here, while DbPrincipale still holds the
        // archive; emptying the global then drops its hold before the base fixture tears down.
        ui::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        common::DbPrincipale = db::Database();
        AgenteTest::TearDown();
    }
    test::ScopedScriptedPrompter m_boxes;
};

// The two boxes answer two runs with an empty folder, the export row first and the import row
// second. Only the third run, with an agent picked and a folder typed, writes the file.
TEST_F(FinestreAgenteTest, EmptyFolderTextsAreSaidAndTheExportWritesTheChosenAgent) {
    m_boxes.expectMsgBox(ui::vbOK, "Non è stata indicata la cartella che dovrà contenere i dati "
                                   "dell'agente")
        .expectMsgBox(ui::vbOK, "Non è stata indicata la cartella che contiene i dati da "
                                "prelevare");
    // Starts false and is set by the last statement of the callback, so the check after Apri also
    // fails if the callback never got that far.
    bool chiusa = false;
    test::whenOpen("TrasfAge", [&](QWidget& w) {
        auto* combo = childNamed<QComboBox>(w, "DBCombo1");
        // The blanks around the name belong to the expected text: the list shows the name
        // untrimmed.
        EXPECT_EQ(combo->currentText(), "  Rossi  ");  // the first by name
        EXPECT_FALSE(childNamed<QLineEdit>(w, "Text1_1")->isEnabled());
        childNamed<QPushButton>(w, "btEsegui_0")->click();
        // Choosing the import option has to switch off the export row, both its agent list and its
        // button.
        childNamed<QRadioButton>(w, "Option1_1")->click();
        EXPECT_FALSE(combo->isEnabled());
        EXPECT_FALSE(childNamed<QPushButton>(w, "btEsegui_0")->isEnabled());
        childNamed<QPushButton>(w, "btEsegui_1")->click();
        childNamed<QRadioButton>(w, "Option1_0")->click();
        // Bianchi, picked from the list.
        combo->setFocus();
        // Qt sends activated only for a user's choice, not for an index set by code, so the signal
        // is emitted by hand with index 1, the second agent.
        emit combo->activated(1);
        auto* testo = childNamed<QLineEdit>(w, "Text1_0");
        QTest::keyClicks(testo, cartella());
        QTest::keyClick(testo, Qt::Key_Tab);
        childNamed<QPushButton>(w, "btEsegui_0")->click();
        chiusa = !w.isVisible();
    });
    TrasfAge::Apri();
    EXPECT_TRUE(chiusa);
    // Rossi was the agent shown at opening, so finding B2 alone proves that the pick from the list
    // reached the export.
    EXPECT_EQ(righeFile("SELECT CODAGE FROM AGENTI"), QStringList({"B2"}));
}

TEST_F(FinestreAgenteTest, AFolderWithoutTheFileChangesNothing) {
    m_boxes.expectMsgBox(ui::vbOK, "Nella cartella indicata non c'è un file dati agente");
    test::whenOpen("TrasfAge", [&](QWidget& w) {
        childNamed<QRadioButton>(w, "Option1_1")->click();
        QTest::keyClicks(childNamed<QLineEdit>(w, "Text1_1"), cartella());
        childNamed<QPushButton>(w, "btEsegui_1")->click();
        // The bar's range is 20 even though nothing was copied; the import test below ends on that
        // same value.
        EXPECT_EQ(childNamed<QProgressBar>(w, "ProgressBar1")->maximum(), 20);
        EXPECT_TRUE(w.isVisible());
        // After the refusal the window is still up, so the test closes it itself.
        w.close();
    });
    TrasfAge::Apri();
    EXPECT_EQ(righe(m_db, "SELECT Count(*) FROM CLIENTI"), QStringList({"3"}));
}

// On the agent's side: the import row, typed, replaces his tables and leaves the window open.
TEST_F(FinestreAgenteTest, TheImportRowReplacesTheAgentsTablesAndStaysOpen) {
    QString messaggio;
    // Agent A1's file is made by calling the export directly, which gives the import row something
    // real to read.
    ASSERT_TRUE(EsportaDatiAgente(m_db, cartella(), "A1", m_prompter, {}, messaggio));
    // X1 is added after the export and so is not in the file. If the import merged instead of
    // replacing, it would still be there at the end.
    m_db.execute("INSERT INTO CLIENTI (CODICE, RAGSOC) VALUES ('X1', 'dell''agente')",
                 db::ExecuteMode::FailOnError);
    test::whenOpen("TrasfAge", [&](QWidget& w) {
        childNamed<QRadioButton>(w, "Option1_1")->click();
        auto* testo = childNamed<QLineEdit>(w, "Text1_1");
        QTest::keyClicks(testo, cartella());
        QTest::keyClick(testo, Qt::Key_Tab);
        childNamed<QPushButton>(w, "btEsegui_1")->click();
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(childNamed<QProgressBar>(w, "ProgressBar1")->value(), 20);
        EXPECT_EQ(childNamed<QLabel>(w, "Status")->text(), "Copia tabella VENDITE");  // the last
        w.close();
    });
    TrasfAge::Apri();
    // C1 and C3 are the clients in A1's file; C2, though in the archive before, is gone together
    // with X1.
    EXPECT_EQ(righe(m_db, "SELECT CODICE FROM CLIENTI ORDER BY CODICE"),
              QStringList({"C1", "C3"}));
}

TEST_F(FinestreAgenteTest, WithNoAgentTheExportRowStaysOffAndSaysWhy) {
    m_db.execute("DELETE * FROM AGENTI", db::ExecuteMode::FailOnError);
    test::whenOpen("TrasfAge", [&](QWidget& w) {
        EXPECT_FALSE(childNamed<QPushButton>(w, "btEsegui_0")->isEnabled());
        EXPECT_EQ(childNamed<QLabel>(w, "Status")->text(), kNessunAgente);
        childNamed<QRadioButton>(w, "Option1_1")->click();
        // Importing does not depend on an agent being in the archive, so this row must still work.
        EXPECT_TRUE(childNamed<QPushButton>(w, "btEsegui_1")->isEnabled());
        w.close();
    });
    TrasfAge::Apri();
}

// The search's "Salva su file (ovy)" fills FILTRODOC and opens the export with its description;
// the first step cannot be cleared; the run writes the file the dialog named.
TEST_F(FinestreAgenteTest, ClientSearchSavesItsClientsThroughTheExportWindow) {
    // The search reaches the export window only through this static hook, which takes the note as
    // its argument. It is emptied again after the click, so that later tests do not inherit it.
    masterdata::FRicercaCli::ApriEsportaClienti = [](const QString& note) {
        FEsportaClienti::Apri(note);
    };
    m_db.execute("UPDATE CLIENTI SET INATTIVO = 0", db::ExecuteMode::FailOnError);
    const QString uscita = m_dir.file("clienti.ovy");
    m_boxes.expectSaveFile(uscita).expectMsgBox(
        ui::vbOK, "Esportazione dei dati relativi a 3 clienti  correttamente completata.");
    masterdata::FRicercaCli& ricerca = masterdata::FRicercaCli::instance();
    ricerca.RicercaCliente();
    auto* salva = ricerca.findChild<QPushButton*>("Puls5");
    ASSERT_NE(salva, nullptr);
    EXPECT_TRUE(salva->isEnabled());
    QStringList stati;
    test::whenOpen("FEsportaClienti", [&](QWidget& w) {
        auto* lista = childNamed<QTreeWidget>(w, "lvwTask");
        ASSERT_EQ(lista->topLevelItemCount(), 9);
        // The first step ticks itself again at once, as the next line checks. Step 7 accepts being
        // cleared: its state stays empty in the list below, and the file has no VENDITE table.
        lista->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
        EXPECT_EQ(lista->topLevelItem(0)->checkState(0), Qt::Checked);
        lista->topLevelItem(7)->setCheckState(0, Qt::Unchecked);
        childNamed<QPushButton>(w, "Puls_0")->click();
        // The states are read before closing, while the list still exists.
        for (int i = 0; i < 9; ++i) stati << lista->topLevelItem(i)->text(1);
        w.close();
    });
    salva->click();
    masterdata::FRicercaCli::ApriEsportaClienti = nullptr;
    EXPECT_EQ(stati, QStringList({"Ok", "Ok", "Ok", "Ok", "Ok", "Ok", "Ok", "", "Ok"}));
    db::Database f = db::Database::open(uscita);
    // With table and field both empty the property is the database's own. Only the heading line of
    // the note is compared.
    EXPECT_TRUE(f.property({}, {}, "Annotazioni")->value.toString().startsWith(
        "Esportazione Clienti\r\n"));
    EXPECT_FALSE(f.hasTable("VENDITE"));
    EXPECT_EQ(righe(f, "SELECT CODICE FROM CLIENTI ORDER BY CODICE"),
              QStringList({"C1", "C2", "C3"}));
}

}  // namespace
}  // namespace ordivo::exchange

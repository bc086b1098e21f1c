// The textile order window offscreen over a real archive, boxes answered by a scripted prompter.
#include "documents/textile/FDettOrdT.h"

#include "documents/orders/OrderTestArchive.h"

#include "common/ProgramState.h"
#include "platform/settings/ProfileFile.h"
#include "platform/ui/BoundGrid.h"
#include "support/QStringPrinter.h"
#include "support/ScopedScriptedPrompter.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include <functional>

namespace ordivo::documents {
namespace {

// Drives the textile order window through its own widgets and checks what it shows, what it stages
// in m_scratch and what it finally writes to m_db. A test seeds the archive, queues the answers to
// the message boxes and calls whileOpen, whose callback clicks and inspects while Apri is still
// running. The callback has to close the window by PulsOk, PulsAnnulla or hide, and archive checks
// come after whileOpen returns. Mode "N" makes a new document; an empty mode with key 5 opens the
// one from storedOrder.
class FDettOrdTTest : public test::OrderArchiveTest {
protected:
    void SetUp() override
    {
        OrderArchiveTest::SetUp();
        preparaFinestra();
    }
    // Stores one header under key 5 with rows 1 and 2. stato goes into the header's STATO, "A"
    // unless a test asks for another, such as "C" for the fulfilled order.
    void storedOrder(const char* stato = "A")
    {
        insert("VENDITE", {{"ID_KEY", 5}, {"NUMORD", "0005"}, {"TIPODEP", "Ord. Campionario"},
                           {"CODCLI", "C1"}, {"DITTA", "F1"}, {"VALUTA", "Euro"},
                           {"DATA", QDate(2026, 4, 1)}, {"CODAGE", "A1"}, {"CODAGENZIA", "AG1"},
                           {"LISTINO", "PRINCIPALE"}, {"STATO", stato}, {"NOTE", "vecchia"},
                           {"FATTCONV", 1.5}});
        for (int riga : {1, 2})
            insert("DETT_ORD", {{"ID_KEY", 5}, {"RIGA", riga}, {"CODPRO", QString("P%1").arg(riga)},
                                {"QTA", 2}, {"PREZZO_VAL", 10}, {"CONFEZIONE", 1}, {"LIB1", 22},
                                {"RICHIESTA", "Campionatura"}});
    }
    // Opens the window, runs act once it is shown and returns whether it was shown.
    bool whileOpen(const QString& mode, qint32 id, const QString& tipo,
                   const std::function<void()>& act)
    {
        bool shown = false;
        // Queued before Apri because Apri blocks: the zero timer fires from the event loop that
        // runs while the window is open.
        QTimer::singleShot(0, &m_window, [&] {
            shown = m_window.isVisible();
            act();
            if (m_window.isVisible()) {  // leave no modal loop behind a failed expectation
                ADD_FAILURE() << "the window is still open";
                m_window.hide();
            }
        });
        // Customer, firm and currency are passed just for a new document; for a stored one they go
        // in empty and id names it.
        m_window.Apri(mode, id, mode == "N" ? "C1" : "", 0, mode == "N" ? "F1" : "", "", tipo,
                      false, mode == "N" ? "Euro" : "", false);
        return shown;
    }
    // Both the object name and the widget class must match, since findChild gives null otherwise.
    template <class W> W* child(const char* name) { return m_window.findChild<W*>(name); }
    QVariant archived(const QString& sql) { return scalar(m_db, sql); }

    // m_db lives in the base class, so it exists before the window and outlives it.
    FDettOrdT m_window{&m_db};
};

TEST_F(FDettOrdTTest, ANewOrderOpensAsASampleOrderOnTheConditionsAndCancelWritesNothing)
{
    ordivo::test::ScopedScriptedPrompter boxes;
    boxes.expectMsgBox(ui::vbYes, "Annullare l'inserimento dell'ordine ?");
    EXPECT_TRUE(whileOpen("N", 0, "Ordine", [&] {
        EXPECT_EQ(m_window.windowTitle(),
                  "Inserimento / Modifica ordine con dettaglio - Settore Tessuti");
        EXPECT_EQ(child<QTabWidget>("SSTab")->currentIndex(), 1);
        EXPECT_EQ(child<QTabWidget>("SSTab")->tabText(4), "Note");
        EXPECT_EQ(child<QComboBox>("CmbTipoDoc")->currentText(), "Ord. Campionario");
        // The first number when VENDITE is empty, padded to eight digits.
        EXPECT_EQ(child<QLineEdit>("TxtNum")->text(), "00000001");
        // The codes C1 and F1 were passed in and appear as names; no agency was passed, so the
        // window finds it by itself.
        EXPECT_EQ(child<QComboBox>("DbCmbCli")->currentText(), "Cliente Uno");
        EXPECT_EQ(child<QComboBox>("DbCmbDit")->currentText(), "Ditta Uno");
        EXPECT_EQ(child<QComboBox>("DbCmbAgenzia")->currentText(), "Agenzia Uno");
        EXPECT_TRUE(child<QComboBox>("DbCmbCli")->isEnabled());
        EXPECT_TRUE(child<QPushButton>("PulsAnnulla")->isVisible());
        child<QPushButton>("PulsAnnulla")->click();
    }));
    EXPECT_EQ(archived("SELECT COUNT(*) FROM VENDITE").toInt(), 0);
    // The staged header outlives the cancel, which shows that the order had been staged and just
    // its write to the archive was left out.
    EXPECT_EQ(scalar(m_scratch, "SELECT TIPODEP FROM VENDITE").toString(), "Ord. Campionario");
}

// A stored order's destination is found by its number and shown ticked.
TEST_F(FDettOrdTTest, TheOrdersDestinationIsFoundByItsNumber)
{
    storedOrder();
    m_db.execute("UPDATE VENDITE SET DEST=2");
    // Both destinations belong to C1, so DEST=2 must pick by NUM; taking the customer's first
    // would show Sede.
    insert("DESTINAZ", {{"CODCLI", "C1"}, {"NUM", 1}, {"RAG", "Sede"}});
    insert("DESTINAZ", {{"CODCLI", "C1"}, {"NUM", 2}, {"RAG", "Magazzino"}});
    ordivo::test::ScopedScriptedPrompter boxes;
    EXPECT_TRUE(whileOpen("", 5, "", [&] {
        EXPECT_TRUE(child<QCheckBox>("ChkDest")->isChecked());
        EXPECT_EQ(child<QComboBox>("DbCmbDest")->currentText(), "Magazzino");
        m_window.hide();
    }));
}

TEST_F(FDettOrdTTest, ANewOfferShowsTheOfferTexts)
{
    // Written before the window opens, because the offer's number is the stored one plus one at
    // the same width: 0009 gives 0010.
    settings::ProfileFile(dataFolder() + "Dati.INI").writeString("UltProgOffAgAG1", "Num", "0009");
    ordivo::test::ScopedScriptedPrompter boxes;
    boxes.expectMsgBox(ui::vbYes, "Annullare");
    EXPECT_TRUE(whileOpen("N", 0, "Offerta", [&] {
        EXPECT_EQ(child<QTabWidget>("SSTab")->tabText(4), "Testi Offerta");
        EXPECT_EQ(child<QLineEdit>("TxtNum")->text(), "0010");
        child<QPushButton>("PulsAnnulla")->click();
    }));
}

TEST_F(FDettOrdTTest, AStoredOrderEditedAndConfirmedIsWrittenBackWhole)
{
    storedOrder();
    ordivo::test::ScopedScriptedPrompter boxes;
    EXPECT_TRUE(whileOpen("", 5, "", [&] {
        // A stored order opens on the first tab with its customer locked, where a new one opens on
        // tab 1 with the customer free.
        EXPECT_EQ(child<QTabWidget>("SSTab")->currentIndex(), 0);
        EXPECT_FALSE(child<QComboBox>("DbCmbCli")->isEnabled());
        EXPECT_TRUE(child<QCheckBox>("ChkMod")->isVisibleTo(&m_window));
        EXPECT_EQ(child<QLineEdit>("TxtNum")->text(), "0005");
        EXPECT_EQ(child<ui::BoundGrid>("DBGrid1")->model()->rowCount(), 2);
        child<QPlainTextEdit>("TxtNote")->setPlainText("nuova");
        child<QPushButton>("PulsOk")->click();
    }));
    EXPECT_EQ(archived("SELECT NOTE FROM VENDITE WHERE ID_KEY=5").toString(), "nuova");
    // Two rows still: the confirm neither drops nor doubles them.
    EXPECT_EQ(archived("SELECT COUNT(*) FROM DETT_ORD WHERE ID_KEY=5").toInt(), 2);
    // A reopened order keeps the factor it was saved with.
    EXPECT_DOUBLE_EQ(archived("SELECT FATTCONV FROM VENDITE WHERE ID_KEY=5").toDouble(), 1.5);
}

TEST_F(FDettOrdTTest, AFulfilledOrderKeepsDateAndNumberLockedUnderModifica)
{
    storedOrder("C");
    ordivo::test::ScopedScriptedPrompter boxes;
    EXPECT_TRUE(whileOpen("", 5, "", [&] {
        // With the box ticked the agent is open to change and the tabs are disabled, but STATO "C"
        // keeps date and number locked.
        child<QCheckBox>("ChkMod")->click();
        EXPECT_FALSE(child<QLineEdit>("TxtData")->isEnabled());
        EXPECT_FALSE(child<QLineEdit>("TxtNum")->isEnabled());
        EXPECT_TRUE(child<QComboBox>("DbCmbAge")->isEnabled());
        EXPECT_FALSE(child<QTabWidget>("SSTab")->isEnabled());
        child<QCheckBox>("ChkMod")->click();
        child<QPushButton>("PulsOk")->click();
    }));
}

TEST_F(FDettOrdTTest, UntickingModificaRenumbersTheStagedRowsAndABadDateKeepsItTicked)
{
    storedOrder();
    ordivo::test::ScopedScriptedPrompter boxes;
    boxes.expectMsgBox(ui::vbOK, "Data non valida.");
    EXPECT_TRUE(whileOpen("", 5, "", [&] {
        child<QCheckBox>("ChkMod")->click();
        child<QLineEdit>("TxtData")->setText("xx");
        // Unticking is what checks the date: "xx" brings up the queued box and the tick is put
        // back.
        child<QCheckBox>("ChkMod")->click();
        EXPECT_TRUE(child<QCheckBox>("ChkMod")->isChecked());
        child<QLineEdit>("TxtData")->setText("03/04/2026");
        child<QLineEdit>("TxtNum")->setText("0006");
        child<QCheckBox>("ChkMod")->click();
        EXPECT_FALSE(child<QCheckBox>("ChkMod")->isChecked());
        // Counted before PulsOk: the new number reaches both staged rows at the untick, and the
        // archive's header gets it at the confirm.
        EXPECT_EQ(scalar(m_scratch, "SELECT COUNT(*) FROM DETT_ORD WHERE NUMORD='0006'").toInt(),
                  2);
        child<QPushButton>("PulsOk")->click();
    }));
    EXPECT_EQ(archived("SELECT NUMORD FROM VENDITE WHERE ID_KEY=5").toString(), "0006");
}

TEST_F(FDettOrdTTest, SeveralFirmsRefuseTheTermsAsSource)
{
    ordivo::test::ScopedScriptedPrompter boxes;
    boxes.expectMsgBox(ui::vbOK, "Impossibile impostare questa opzione.");
    boxes.expectMsgBox(ui::vbYes, "Annullare");
    EXPECT_TRUE(whileOpen("N", 0, "Ordine", [&] {
        child<QCheckBox>("ChkMultiDitta")->click();
        auto* cond = child<QComboBox>("CmbCondEc");
        cond->setCurrentIndex(2);
        // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user,
        // so the test emits it itself. Index 0 afterwards is the refused choice put back.
        emit cond->activated(2);
        EXPECT_EQ(cond->currentIndex(), 0);
        child<QPushButton>("PulsAnnulla")->click();
    }));
}

}  // namespace
}  // namespace ordivo::documents

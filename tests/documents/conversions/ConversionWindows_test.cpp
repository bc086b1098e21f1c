// The conversion windows offscreen: offer to orders per firm, and the reference-currency change
// reached from the currency table.
#include "documents/conversions/FConteggiaDoc.h"
#include "documents/conversions/FCopiaDoc.h"
#include "documents/conversions/FModValRif.h"
#include "documents/conversions/FModValute.h"
#include "documents/conversions/FOff2Ord.h"
#include "masterdata/codetables/FTabValuta.h"

#include "OffertaTestArchive.h"

#include "platform/ui/GridTyping.h"
#include "support/ScopedScriptedPrompter.h"

#include "common/ContatoriDocumenti.h"
#include "common/ValutaHooks.h"
#include "platform/db/JetLiteral.h"
#include "platform/db/Recordset.h"
#include "platform/ui/BoundGrid.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QRadioButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

namespace ordivo::documents {
namespace {

// Queues act for the next turn of the event loop. Apri does not return until the window is closed,
// so the callback has to be armed before that call and runs inside it. The window is the timer's
// context: if it is destroyed first, the callback is dropped.
template <class W>
void whenShown(W& window, const std::function<void()>& act) {
    QTimer::singleShot(0, &window, act);
}

// The windows are built with the database alone, so the answers to their message boxes are queued
// in m_boxes. Each answer has to be queued before the click or key press that raises its box.
class ConversionWindowsTest : public test::OffertaArchiveTest {
protected:
    ordivo::test::ScopedScriptedPrompter m_boxes;
};

TEST_F(ConversionWindowsTest, OffertaPerDittaWithANumberChangedInThePanel)
{
    // The stored counter is the last number used, so the window should propose 0008 for F1.
    m_db.execute("UPDATE FORNIT SET ULTNUM='0007' WHERE COD='F1'");
    documento(50, "OF1", "VARIE");
    // Row 1 has 4 of its 10 pieces already ordered, which leaves the residual of 6 tested below.
    // Row 2 is untouched.
    riga(50, 1, "F1", 10, 4);
    riga(50, 2, "F2", 5, 0);
    FOff2Ord window(&m_db);
    auto* ditte = window.findChild<QTreeWidget*>("LvwDitte");
    auto* grid = window.findChild<ui::BoundGrid*>("DbgProd");
    auto edit = [&](int i) { return window.findChild<QLineEdit*>(QString("TxtNum_%1").arg(i)); };
    auto button = [&](const char* n) { return window.findChild<QPushButton*>(n); };
    whenShown(window, [&] {
        ASSERT_EQ(ditte->topLevelItemCount(), 2);
        EXPECT_EQ(ditte->topLevelItem(0)->text(1), "0008");
        EXPECT_FALSE(edit(2)->isVisible());
        // Emitting the signal by hand does not move the selection as a real double click would, so
        // the current item is set first.
        ditte->setCurrentItem(ditte->topLevelItem(1));
        emit ditte->itemDoubleClicked(ditte->topLevelItem(1), 0);
        EXPECT_TRUE(window.findChild<QGroupBox*>("FrmNum")->isVisible());
        // The list stays disabled while the number panel is open and comes back only once a number
        // is accepted.
        EXPECT_FALSE(ditte->isEnabled());
        edit(0)->setText("  ");
        m_boxes.expectMsgBox(ui::vbOK, "Numero ordine non valido");
        button("PulsNum_1")->click();
        // The spaces are trimmed before the number reaches the list.
        edit(0)->setText(" D2-9 ");
        button("PulsNum_1")->click();
        EXPECT_TRUE(ditte->isEnabled());
        EXPECT_EQ(ditte->topLevelItem(1)->text(1), "D2-9");
        // Above the residual of 6 is refused, 3 is taken.
        ASSERT_EQ(grid->model()->rowCount(), 2);
        // Typing 7 exceeds the residual, and the scratch row then reads 6, the most that can still
        // be ordered.
        QLineEdit* editor = ordivo::test::typeInto(*grid, 0, 4, "7");
        ASSERT_NE(editor, nullptr);
        ordivo::test::press(editor, Qt::Key_Return);
        EXPECT_EQ(scalar(m_scratch, "SELECT QTCONF FROM DETT_ORD WHERE RIGA=1").toDouble(), 6);
        // The refusal may leave the cell in edit, in which case 3 goes into that same editor.
        if (QLineEdit* open = ordivo::test::openEditor(*grid)) {
            open->setText("3");
            ordivo::test::press(open, Qt::Key_Return);
        }
        // The value is read back from the scratch database, so the row has to be committed before
        // the query.
        grid->commitRow();
        EXPECT_EQ(scalar(m_scratch, "SELECT QTCONF FROM DETT_ORD WHERE RIGA=1").toDouble(), 3);
        button("Puls_1")->click();
    });
    // Apri returns false here although both orders are written, so its result does not tell
    // whether the conversion took place.
    EXPECT_FALSE(window.Apri(50));
    EXPECT_EQ(campo("SELECT COUNT(*) FROM VENDITE WHERE TIPODEP='Ordine'").toInt(), 2);
    const qint32 d1 = campo("SELECT ID_KEY FROM VENDITE WHERE NUMORD='0008'").toInt();
    EXPECT_EQ(campo("SELECT QTA FROM DETT_ORD WHERE ID_KEY=?", {d1}).toDouble(), 3);
    EXPECT_EQ(campo("SELECT DITTA FROM VENDITE WHERE NUMORD='D2-9'").toString(), "F2");
    // The number typed by hand becomes the firm's counter, just as a proposed one would.
    EXPECT_EQ(common::firmCounter(m_db, "ULTNUM", "F2"), "D2-9");
    // The offer row adds the confirmed pieces to those already ordered: 4 + 3 = 7.
    EXPECT_EQ(campo("SELECT LIB2 FROM DETT_ORD WHERE ID_KEY=50 AND RIGA=1").toDouble(), 7);
}

TEST_F(ConversionWindowsTest, ReferenceCurrencyFromTheCurrencyTable)
{
    m_db.execute("UPDATE VALUTE SET RIF=True, TIPO='F' WHERE VALUTA='Euro'");
    // Lire is of type F and not the reference, which makes it the single entry in the window's
    // combo.
    insert("VALUTE", {{"VALUTA", "Lire"}, {"CONV", 1936.27}, {"TIPO", "F"}, {"RIF", false}, {"NDEC", 0}});
    insert("LISTINI", {{"ID_INTERNO", "PRINCIPALE"}, {"VALUTA", "Euro"}});
    FModValRif rif(&m_db);
    // The currency table opens the other window through this global hook. The lambda holds a
    // reference to the local rif, so the hook is cleared again before the test ends.
    common::ApriModValRif = [&] {
        whenShown(rif, [&] {
            EXPECT_EQ(rif.findChild<QLabel*>("LVal")->text(), "Euro");
            auto* combo = rif.findChild<QComboBox*>("DbCmbVal");
            EXPECT_EQ(combo->count(), 1);
            EXPECT_EQ(rif.findChild<QTreeWidget*>("LvwTab")->topLevelItemCount(), 17);
            // The two boxes appear in this order, the confirmation before the work and the notice
            // after it.
            m_boxes.expectMsgBox(ui::vbYes, "Avviare la procedura di conversione ?");
            m_boxes.expectMsgBox(ui::vbOK, "Aggiornamento completato con successo");
            rif.findChild<QPushButton*>("Puls_0")->click();
        });
        rif.Apri();
    };
    masterdata::FTabValuta tabella(&m_db);
    whenShown(tabella, [&] {
        QAction* predefinita = tabella.findChild<QAction*>("ModValuta");
        ASSERT_TRUE(predefinita->isEnabled());
        // The inner window opens and closes within this call, so the label checked next already
        // shows the new reference.
        predefinita->trigger();
        EXPECT_EQ(tabella.findChild<QLabel*>("LValPrin")->text(), "Lire");
        tabella.findChild<QAction*>("Exit")->trigger();
    });
    tabella.Apri();
    common::ApriModValRif = nullptr;
    EXPECT_EQ(campo("SELECT VALUTA FROM LISTINI").toString(), "Lire");
    // The new reference is divided by its own old rate: 1936.27 / 1936.27 = 1.
    EXPECT_DOUBLE_EQ(campo("SELECT CONV FROM VALUTE WHERE VALUTA='Lire'").toDouble(), 1);
}

TEST_F(ConversionWindowsTest, CurrencyWindowCancelWritesNothingAndApplyConverts)
{
    insert("VALUTE", {{"VALUTA", "USD"}, {"NDEC", 2}, {"CONV", 0.8}});
    documento(50, "0001", "F1", "Ordine");
    riga(50, 1, "F1", 2, 0);
    // Puts order 50 into the scratch database, from which the window takes its documents. The
    // table is emptied first so that staging again does not leave the order there twice.
    auto stage = [&] {
        m_scratch.execute("DELETE * FROM VENDITE");
        m_db.execute("INSERT INTO VENDITE IN " + db::jetText(m_scratch.name())
                         + " SELECT * FROM VENDITE WHERE ID_KEY=50",
                     db::ExecuteMode::FailOnError);
    };
    stage();
    FModValute window(&m_db);
    auto* grid = window.findChild<ui::BoundGrid*>("DbGDoc");
    auto button = [&](const char* n) { return window.findChild<QPushButton*>(n); };
    whenShown(window, [&] {
        EXPECT_EQ(window.windowTitle(), "Gestione valute (Ordini)");
        EXPECT_FALSE(window.findChild<QCheckBox*>("ChkPag")->isVisible());
        m_boxes.expectMsgBox(ui::vbOK, "Valuta non valida.");
        QLineEdit* editor = ordivo::test::typeInto(*grid, 0, 3, "XYZ");
        ASSERT_NE(editor, nullptr);
        ordivo::test::press(editor, Qt::Key_Return);
        // Dropping the row edit keeps the refused XYZ out of the steps that follow.
        grid->cancelRow();
        window.findChild<QComboBox*>("DbCmbSel")->setCurrentText("USD");
        EXPECT_EQ(window.findChild<QLabel*>("LDescr_2")->text(), "1 USD =");
        // This changes the staged copy only; after the cancel the archive still has Euro.
        button("PulsImp")->click();
        button("Puls_1")->click();  // "&Annulla"
    });
    EXPECT_FALSE(window.Apri("O", QString()));
    EXPECT_EQ(campo("SELECT VALUTA FROM VENDITE WHERE ID_KEY=50").toString(), "Euro");

    // The first pass left its staged copy in USD, so the order is staged afresh from the archive.
    stage();
    whenShown(window, [&] {
        window.findChild<QComboBox*>("DbCmbSel")->setCurrentText("USD");
        button("PulsImp")->click();
        m_boxes.expectMsgBox(ui::vbYes, "Avviare la modifica dei documenti?");
        button("Puls_0")->click();
    });
    EXPECT_TRUE(window.Apri("O", QString()));
    EXPECT_EQ(campo("SELECT VALUTA FROM VENDITE WHERE ID_KEY=50").toString(), "USD");
    // The price of 10 at factor 1 becomes 10 / 0.8 = 12.5 in USD.
    EXPECT_DOUBLE_EQ(campo("SELECT PREZZO_VAL FROM DETT_ORD WHERE ID_KEY=50").toDouble(), 12.5);
}

TEST_F(ConversionWindowsTest, RecountOfAnEmptyListNeverOpens)
{
    FConteggiaDoc window(&m_db);
    // No document has this key, so the recordset is open but empty. The null pointer further down
    // has to give the same message.
    db::Recordset vuoto = m_db.openRecordset("SELECT * FROM VENDITE WHERE ID_KEY=-1");
    m_boxes.expectMsgBox(ui::vbOK, "Nessun documento selezionato.");
    window.Apri(&vuoto, "O");
    m_boxes.expectMsgBox(ui::vbOK, "Nessun documento selezionato.");
    window.Apri(nullptr, "O");
    EXPECT_FALSE(window.isVisible());
}

TEST_F(ConversionWindowsTest, CopyWindowProposesTheFirmNumberAndCopiesForTheChosenClient)
{
    m_db.execute("UPDATE FORNIT SET ULTNUM='0041' WHERE COD='F1'");
    documento(70, "0009", "F1", "Ordine");
    riga(70, 1, "F1", 2, 0);
    FCopiaDoc window(&m_db);
    whenShown(window, [&] {
        EXPECT_EQ(window.findChild<QRadioButton*>("OptDitta_0")->text(), "Ditta Uno");
        // With a single-firm source there is no firm to filter by, and the box is disabled.
        EXPECT_FALSE(window.findChild<QCheckBox*>("Check1")->isEnabled());
        auto* numero = window.findChild<QLineEdit*>("TxtNum");
        EXPECT_EQ(numero->text(), "0042");
        auto* clienti = window.findChild<QComboBox*>("DbCmbCli");
        EXPECT_EQ(clienti->currentText(), "Cliente Uno");
        clienti->setCurrentIndex(clienti->findText("Cliente Due"));
        // The source order itself holds 0009 for this firm, so the first click is refused and the
        // window stays open for a second try.
        numero->setText("0009");
        m_boxes.expectMsgBox(ui::vbOK, "Riferimento al documento già esistente");
        window.findChild<QPushButton*>("Puls_1")->click();
        numero->setText("0042");
        m_boxes.expectMsgBox(ui::vbOK, "Documento correttamente generato");
        window.findChild<QPushButton*>("Puls_1")->click();
    });
    EXPECT_TRUE(window.Apri(70, "O"));
    EXPECT_EQ(campo("SELECT CODCLI FROM VENDITE WHERE NUMORD='0042'").toString(), "C2");
    EXPECT_EQ(common::firmCounter(m_db, "ULTNUM", "F1"), "0042");
    // Type F cannot be copied: the call returns at once, so no callback is armed.
    EXPECT_FALSE(window.Apri(70, "F"));
}

}  // namespace
}  // namespace ordivo::documents

// The order window's rows edited offscreen: a quantity, a typed code and a deleted row, then
// "Ok" writes rows, totals and the allocation back.
#include "documents/orders/FDettOrd.h"

#include "OrderTestArchive.h"

#include "common/ControlloPromozioni.h"
#include "common/ProgramState.h"
#include "platform/ui/BoundGrid.h"
#include "platform/ui/GridColumn.h"
#include "support/QStringPrinter.h"
#include "support/ScopedScriptedPrompter.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace ordivo::documents {
namespace {

// Each test edits the grid through its model while the window is open, then checks the archive
// once Apri has returned. SetUp seeds order 5, whileOpen drives the window and archived reads back
// what was really stored.
class FDettOrdCelleTest : public test::OrderArchiveTest {
protected:
    void SetUp() override
    {
        OrderArchiveTest::SetUp();
        // Points the settings at the test's own folder, so the configuration of the user running
        // the tests cannot alter the result.
        qputenv("XDG_CONFIG_HOME", (m_dir.path() + "/config").toUtf8());
        common::ParametriFiscali.IVA = "22";
        // With the table emptied, only P1 and P3 get a product record here; P2 and P4 exist on the
        // order rows alone.
        m_db.execute("DELETE * FROM PRODOTTI");
        m_db.execute("DELETE * FROM STORCLI");
        insert("LISTINI", {{"ID_INTERNO", "PRINCIPALE"}, {"DESCR", "Listino base"},
                           {"CD_DITTA", "F1"}, {"VALUTA", "Euro"}});
        m_db.execute("UPDATE CLIENTI SET VALUTA='Euro'");
        insert("PRODOTTI", {{"CODICE", "P1"}, {"FORNITORE", "F1"}, {"DESCR", "Pasta"},
                            {"PREZZO", 10}, {"DATA_ASSEGNAZIONE", QDate(2025, 1, 1)},
                            {"QTA_DISPONIBILE", 10}});
        insert("PRODOTTI", {{"CODICE", "P3"}, {"FORNITORE", "F1"}, {"DESCR", "Riso"},
                            {"PREZZO", 7}, {"IVA", 22}});
        insert("VENDITE", {{"ID_KEY", 5}, {"NUMORD", "0005"}, {"TIPODEP", "Ordine"},
                           {"CODCLI", "C1"}, {"DITTA", "F1"}, {"VALUTA", "Euro"},
                           {"DATA", QDate(2025, 4, 1)}, {"CODAGE", "A1"}, {"CODAGENZIA", "AG1"},
                           {"LISTINO", "PRINCIPALE"}, {"STATO", "A"}, {"FATTCONV", 1}});
        int riga = 1;
        for (const char* code : {"P1", "P2", "P4"})
            insert("DETT_ORD", {{"ID_KEY", 5}, {"RIGA", riga++}, {"CODPRO", code},
                                {"DITTA", "F1"}, {"QTA", 2}, {"PREZZO_VAL", 10},
                                {"PREZZO", 10}, {"CONFEZIONE", 1}, {"LIB1", 22},
                                {"DATA", QDate(2025, 4, 1)}});
    }
    void whileOpen(const std::function<void()>& act)
    {
        // Queued before Apri, which does not return while the window is open, so the timer fires
        // inside the window's own event loop. A failed ASSERT in act leaves only act: the window
        // is still hidden here and Apri can return.
        QTimer::singleShot(0, &m_window, [&] {
            act();
            if (m_window.isVisible()) {
                ADD_FAILURE() << "the window is still open";
                m_window.hide();
            }
        });
        m_window.Apri("", 5, "", 0, "", "", "Ordine", false, "", false);
    }
    QVariant archived(const QString& sql) { return scalar(m_db, sql); }

    // Built with the fixture, before SetUp runs, so its constructor sees none of the rows seeded
    // there.
    FDettOrd m_window{&m_db};
};

TEST_F(FDettOrdCelleTest, EditedRowsReachTheArchiveWithTheirAllocation)
{
    ordivo::test::ScopedScriptedPrompter boxes;
    whileOpen([&] {
        auto* grid = m_window.findChild<ui::BoundGrid*>("DBGrid1");
        QAbstractItemModel* model = grid->model();
        EXPECT_EQ(grid->columns().at(15).numberFormat, "###,###,###,##0.00");  // euro's 2
        grid->setCurrentIndex(model->index(0, 10));
        // Column 10 is the quantity. setData takes the path of a typed edit and returns false when
        // the value is refused.
        ASSERT_TRUE(model->setData(model->index(0, 10), "5", Qt::EditRole));
        EXPECT_EQ(grid->currentIndex().row(), 0);  // the recount keeps the cursor
        EXPECT_EQ(grid->currentIndex().column(), 10);
        // Letters are refused and the quantity stays.
        boxes.expectMsgBox(ui::vbOK, "Il dato deve essere numerico");
        EXPECT_FALSE(model->setData(model->index(0, 10), "tanti", Qt::EditRole));
        // Row 1 held P2. The code typed in lower case is stored as P3, and the description and
        // price of 7 then come from that product.
        ASSERT_TRUE(model->setData(model->index(1, 2), "p3", Qt::EditRole));
        EXPECT_EQ(model->index(1, 2).data().toString(), "P3");
        grid->setCurrentIndex(model->index(2, 2));
        // The answer is scripted before the click because the question is asked while click() is
        // still running. The current row, P4, is the one deleted.
        boxes.expectMsgBox(ui::vbOK, "Conferma cancellazione prodotto");
        m_window.findChild<QPushButton*>("Cancella")->click();
        EXPECT_EQ(model->rowCount(), 2);
        m_window.findChild<QPushButton*>("PulsOk")->click();
    });
    EXPECT_EQ(boxes.pending(), 0);
    EXPECT_EQ(archived("SELECT COUNT(*) FROM DETT_ORD WHERE ID_KEY=5").toInt(), 2);
    EXPECT_EQ(archived("SELECT QTA FROM DETT_ORD WHERE CODPRO='P1'").toDouble(), 5);
    EXPECT_EQ(archived("SELECT DESCR FROM DETT_ORD WHERE CODPRO='P3'").toString(), "Riso");
    // P1 gives 5 * 10 = 50 and P3 gives 2 * 7 = 14, so the total is 64; the deleted P4 adds
    // nothing.
    EXPECT_DOUBLE_EQ(archived("SELECT IMPORTO_VAL FROM VENDITE WHERE ID_KEY=5").toDouble(),
                     5 * 10 + 2 * 7);
    // The order already held 2 pieces of P1, so raising it to 5 takes only the 3 extra ones: 10 -
    // 3 = 7.
    EXPECT_EQ(archived("SELECT QTA_DISPONIBILE FROM PRODOTTI WHERE CODICE='P1'").toDouble(), 7);
    EXPECT_EQ(archived("SELECT COUNT(*) FROM STORCLI WHERE CODCLI='C1' AND CODPRO='P3'").toInt(),
              1);
}

TEST_F(FDettOrdCelleTest, PromotionsAfterEveryEditAndTheRowMenuOnTheNumberColumn)
{
    int checks = 0;
    // The hook is global and captures the local counter by reference, so it has to be reset before
    // the test returns. It returns false, meaning that no promotion was applied.
    common::ControlloPromozioni = [&](const QString& codCli, qint16, db::Recordset& rows) {
        EXPECT_EQ(codCli, "C1");
        EXPECT_EQ(rows.recordCount(), 3);
        return ++checks, false;
    };
    ordivo::test::ScopedScriptedPrompter boxes;
    whileOpen([&] {
        auto* grid = m_window.findChild<ui::BoundGrid*>("DBGrid1");
        QAbstractItemModel* model = grid->model();
        // Unchecked, the box lets an edit call the promotions hook; checked again below, it holds
        // the count at 1.
        m_window.findChild<QCheckBox*>("ChkListProd")->setChecked(false);
        // A description recounts nothing, yet the promotions are offered.
        ASSERT_TRUE(model->setData(model->index(0, 6), "Pasta lunga", Qt::EditRole));
        EXPECT_EQ(checks, 1);
        m_window.findChild<QCheckBox*>("ChkListProd")->setChecked(true);
        ASSERT_TRUE(model->setData(model->index(0, 6), "Pasta corta", Qt::EditRole));
        EXPECT_EQ(checks, 1);
        // Cancel deletes nothing.
        grid->setCurrentIndex(model->index(1, 2));
        boxes.expectMsgBox(ui::vbCancel, "Conferma cancellazione prodotto");
        m_window.findChild<QPushButton*>("Cancella")->click();
        EXPECT_EQ(model->rowCount(), 3);
        // Deleting the first row leaves no row before it to stand on; the recount still runs.
        grid->setCurrentIndex(model->index(0, 2));
        boxes.expectMsgBox(ui::vbOK, "Conferma cancellazione prodotto");
        m_window.findChild<QPushButton*>("Cancella")->click();
        EXPECT_EQ(model->rowCount(), 2);
        // visualRect gives viewport coordinates, so the click goes to the viewport and not to the
        // grid itself. Column 0 is the row number.
        const QRect number = grid->visualRect(model->index(0, 0));
        QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, number.center());
        auto* menu = m_window.findChild<QMenu*>("MnRiconteggiaRighe");
        EXPECT_TRUE(menu->isVisible());
        // An open popup menu takes the mouse and keyboard input, so it is closed before the window
        // is used again.
        menu->hide();
        boxes.expectMsgBox(ui::vbYes, "Annullare l'inserimento");
        m_window.findChild<QPushButton*>("PulsAnnulla")->click();
    });
    common::ControlloPromozioni = nullptr;
    EXPECT_EQ(boxes.pending(), 0);
    // SetUp gives the rows no description, so an empty one shows that neither "Pasta lunga" nor
    // "Pasta corta" was stored.
    EXPECT_EQ(archived("SELECT DESCR FROM DETT_ORD WHERE RIGA=1").toString(), "");
}

}  // namespace
}  // namespace ordivo::documents

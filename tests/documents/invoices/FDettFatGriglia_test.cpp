// The invoice window's row grid and "Aggiungi" offscreen over a real archive.
#include "documents/invoices/FDettFat.h"

#include "documents/linetools/InvoiceTestArchive.h"

#include "documents/conversions/OrdToFat.h"
#include "documents/linetools/FSELPROD.h"

#include "common/ProgramState.h"
#include "platform/ui/BoundGrid.h"
#include "support/QStringPrinter.h"
#include "support/ScopedScriptedPrompter.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QTableView>
#include <QTreeWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <functional>

namespace ordivo::documents {
namespace {

// Edits, adds and deletes invoice rows through the window's grid and compares the model, the
// staged rows and the archive after each step. SetUp leaves a price list of two products, P1 and
// P3, and no invoice; a test either stores invoice 7 or lets the window create a new one. The test
// body is queued before the window opens and runs inside its event loop, as do the answers to the
// dialogs that the window opens in turn. Changes show up in the scratch database at once, while
// existing rows reach the archive on PulsOk.
class FDettFatGrigliaTest : public test::InvoiceArchiveTest {
protected:
    void SetUp() override
    {
        InvoiceArchiveTest::SetUp();
        qputenv("XDG_CONFIG_HOME", (m_dir.path() + "/config").toUtf8());
        common::ParametriFiscali.IVA = "22";
        // Emptied so that descriptions, prices and customer history seen by the tests come only
        // from what is inserted here or written by the window.
        for (const char* t : {"PRODOTTI", "STORCLI", "REGOLE"})
            m_db.execute(QString("DELETE * FROM %1").arg(t));
        insert("LISTINI", {{"ID_INTERNO", "PRINCIPALE"}, {"DESCR", "Listino base"},
                           {"CD_DITTA", "F1"}, {"VALUTA", "Euro"}});
        m_db.execute("UPDATE FORNIT SET ULTFAT='0041'");
        m_db.execute("UPDATE CLIENTI SET VALUTA='Euro'");
        insert("PRODOTTI", {{"CODICE", "P1"}, {"FORNITORE", "F1"}, {"DESCR", "Pasta"},
                            {"PREZZO", 10}, {"IVA", 22}});
        insert("PRODOTTI", {{"CODICE", "P3"}, {"FORNITORE", "F1"}, {"DESCR", "Riso"},
                            {"PREZZO", 7}, {"IVA", 22}});
    }
    // Kept out of SetUp because the tests on new invoices count the headers from zero. P2 is on a
    // row but not in the price list, and each row is worth 2 * 10 = 20.
    void storedInvoice()
    {
        insert("FATTURE", {{"ID_KEY", 7}, {"NUMFAT", "0007"}, {"TIPOFAT", 0}, {"CODCLI", "C1"},
                           {"CODDITTA", "F1"}, {"VALUTA", "Euro"}, {"DATA", QDate(2025, 4, 1)},
                           {"CODAGE", "A1"}, {"CODAGENZIA", "AG1"}, {"LISTINO", "PRINCIPALE"},
                           {"FATTCONV", 1}, {"TIPO_CALCOLO_PROVV", "D"}, {"TIPO_COND_EC", "C"}});
        int riga = 1;
        for (const char* code : {"P1", "P2", "P1"})
            insert("DETT_FAT", {{"ID_KEY", 7}, {"RIGA", riga++}, {"CODPRO", code},
                                {"DITTA", "F1"}, {"QTA", 2}, {"PREZZO", 10},
                                {"PREZZO_VAL", 10}, {"IVA", 22}, {"CONFEZIONE", 1}});
    }
    // Takes the opening call as a parameter, since some tests open a stored invoice and others a
    // new one. The queued body must come before apri, which returns only once the window is
    // closed.
    void whileOpen(const std::function<void()>& apri, const std::function<void()>& act)
    {
        QTimer::singleShot(0, &m_window, [&] {
            act();
            if (m_window.isVisible()) m_window.hide();
        });
        apri();
    }
    ui::BoundGrid* grid() { return m_window.findChild<ui::BoundGrid*>("DBGrid1"); }
    // Reads the window's working copy, which shows an edit before it is saved.
    QVariant staged(const QString& sql) { return scalar(m_scratch, sql); }

    FDettFat m_window{&m_db};
};

TEST_F(FDettFatGrigliaTest, EditedRowsAreCheckedCompletedRecountedAndWrittenBack)
{
    storedInvoice();
    ordivo::test::ScopedScriptedPrompter boxes;
    whileOpen([&] { m_window.Apri("", 7, "", 0, "", "", false, "", false); }, [&] {
        QAbstractItemModel* model = grid()->model();
        ASSERT_EQ(model->rowCount(), 3);
        grid()->setCurrentIndex(model->index(0, 8));
        // Column 8 is the quantity. The edit recounts the row at once: 5 packs of 1 at 10 make 50.
        ASSERT_TRUE(model->setData(model->index(0, 8), "5", Qt::EditRole));
        EXPECT_EQ(grid()->currentIndex().column(), 8);  // the recount keeps the cursor
        EXPECT_DOUBLE_EQ(staged("SELECT IMPORTO_VAL FROM DETT_FAT WHERE RIGA=1").toDouble(), 50);
        boxes.expectMsgBox(ui::vbOK, "Il dato deve essere numerico");
        // A refused value makes setData return false, after the message.
        EXPECT_FALSE(model->setData(model->index(0, 8), "tanti", Qt::EditRole));
        // The code is matched without regard to case and stored as the price list has it. The rest
        // of the row is completed from the product, so the price becomes 7 as well.
        ASSERT_TRUE(model->setData(model->index(1, 1), "p3", Qt::EditRole));
        EXPECT_EQ(model->index(1, 1).data().toString(), "P3");
        EXPECT_EQ(staged("SELECT DESCR FROM DETT_FAT WHERE RIGA=2").toString(), "Riso");
        // The packaging cell opens its chooser; a choice is stored and recounted.
        grid()->setCurrentIndex(model->index(0, 7));
        auto* tipoconf = grid()->findChild<QComboBox*>("Tipoconf");
        ASSERT_NE(tipoconf, nullptr);
        EXPECT_EQ(tipoconf->currentText(), "Confezioni");
        tipoconf->setCurrentIndex(1);
        // QComboBox emits activated only for a user's choice, not for setCurrentIndex, so the
        // signal is raised by hand.
        emit tipoconf->activated(1);
        EXPECT_EQ(staged("SELECT TIPOCONF FROM DETT_FAT WHERE RIGA=1").toString(), "Strati");
        // Counted in layers of no size the row is worth nothing until it is back in packs.
        EXPECT_DOUBLE_EQ(staged("SELECT IMPORTO_VAL FROM DETT_FAT WHERE RIGA=1").toDouble(), 0);
        // Leaving the cell and coming back opens a new chooser.
        grid()->setCurrentIndex(model->index(1, 7));
        grid()->setCurrentIndex(model->index(0, 7));
        const auto choosers = grid()->findChildren<QComboBox*>("Tipoconf");
        ASSERT_FALSE(choosers.isEmpty());
        tipoconf = choosers.last();  // the one just opened; closed ones wait to be deleted
        tipoconf->setCurrentIndex(0);
        emit tipoconf->activated(0);
        EXPECT_DOUBLE_EQ(staged("SELECT IMPORTO_VAL FROM DETT_FAT WHERE RIGA=1").toDouble(), 50);
        boxes.expectMsgBox(ui::vbOK, "Prodotto inesistente nel listino <<Listino base>>");
        // An unknown code is refused, so row 2 keeps P3, as the archive confirms at the end.
        EXPECT_FALSE(model->setData(model->index(1, 1), "zz", Qt::EditRole));
        // The deletion works on the current row, here the third; the first two keep their numbers.
        grid()->setCurrentIndex(model->index(2, 1));
        boxes.expectMsgBox(ui::vbOK, "Conferma cancellazione prodotto");
        m_window.findChild<QPushButton*>("Cancella")->click();
        EXPECT_EQ(model->rowCount(), 2);
        boxes.expectMsgBox(ui::vbNo, "Generare le scadenze associate alla fattura ?");
        m_window.findChild<QPushButton*>("PulsOk")->click();
    });
    EXPECT_EQ(boxes.pending(), 0);
    EXPECT_EQ(scalar(m_db, "SELECT COUNT(*) FROM DETT_FAT WHERE ID_KEY=7").toInt(), 2);
    EXPECT_EQ(scalar(m_db, "SELECT QTA FROM DETT_FAT WHERE RIGA=1").toDouble(), 5);
    EXPECT_EQ(scalar(m_db, "SELECT CODPRO FROM DETT_FAT WHERE RIGA=2").toString(), "P3");
    // Row 1 has 5 packs at 10 and row 2 has 2 at 7, so the stored taxable amount is 50 + 14 = 64.
    // The deleted row no longer counts.
    EXPECT_DOUBLE_EQ(scalar(m_db, "SELECT IMP1_VAL FROM FATTURE WHERE ID_KEY=7").toDouble(),
                     5 * 10 + 2 * 7);
    // STORCLI was emptied in SetUp, so this record of the customer's purchase was written by the
    // window.
    EXPECT_EQ(scalar(m_db, "SELECT COUNT(*) FROM STORCLI WHERE CODPRO='P3'").toInt(), 1);
}

TEST_F(FDettFatGrigliaTest, AggiungiStoresANewHeaderOnceThenAddsEmptyRows)
{
    ordivo::test::ScopedScriptedPrompter boxes;
    whileOpen([&] { m_window.Apri("N", 0, "C1", 0, "F1", "", false, "", false); }, [&] {
        // Unticked, "Aggiungi" adds an empty row directly; ticked, it opens the product picker.
        m_window.findChild<QCheckBox*>("ChkListProd")->setChecked(false);
        auto* aggiungi = m_window.findChild<QPushButton*>("PulsNewProd");
        aggiungi->click();
        // The rows need the key of their header, so the first click already stores the header in
        // the archive, and the second click finds it there and adds only a row.
        EXPECT_EQ(scalar(m_db, "SELECT COUNT(*) FROM FATTURE").toInt(), 1);
        aggiungi->click();
        EXPECT_EQ(scalar(m_db, "SELECT COUNT(*) FROM FATTURE").toInt(), 1);
        EXPECT_EQ(grid()->model()->rowCount(), 2);
        EXPECT_EQ(grid()->currentIndex().column(), 1);  // ready for the product code
        EXPECT_EQ(staged("SELECT MAX(RIGA) FROM DETT_FAT").toInt(), 2);
        // An empty row starts with a pack size of 1, since amounts are multiplied by it and zero
        // would make them all nothing.
        EXPECT_EQ(staged("SELECT MIN(CONFEZIONE) FROM DETT_FAT").toDouble(), 1);
        // The staged rows carry the key that the archive holds for the new header.
        EXPECT_EQ(staged("SELECT MIN(ID_KEY) FROM DETT_FAT").toInt(),
                  scalar(m_db, "SELECT ID_KEY FROM FATTURE").toInt());
    });
}

TEST_F(FDettFatGrigliaTest, CaricaDaOrdineListsTheOrderAndVisualizzaIsRefusedWhenCalledFromOne)
{
    storedInvoice();
    common::DbPrincipale = m_db;
    // One open order of the same client and firm as the invoice, with one row of P3.
    insert("VENDITE", {{"ID_KEY", 1}, {"NUMORD", "O-1"}, {"CODCLI", "C1"}, {"DITTA", "F1"},
                       {"VALUTA", "Euro"}, {"TIPODEP", "Ordine"}, {"STATO", "A"},
                       {"DATA", QDate(2025, 3, 1)}});
    insert("DETT_ORD", {{"ID_KEY", 1}, {"RIGA", 1}, {"NUMORD", "O-1"}, {"CODCLI", "C1"},
                        {"CODPRO", "P3"},
                        {"DITTA", "F1"}, {"QTA", 4}, {"QOMAG", 0}, {"LIB1", 22}, {"LIB2", 0},
                        {"PREZZO_VAL", 7}});
    ordivo::test::ScopedScriptedPrompter boxes;
    QStringList listed;
    // The true argument tells the window that it was called from an order, and so "Visualizza" is
    // refused below.
    whileOpen([&] { m_window.Apri("", 7, "", 0, "", "", true, "", false); }, [&] {
        // Queued before PulsOrd2Fat is clicked, because the order chooser blocks inside that
        // click.
        QTimer::singleShot(0, [&] {
            OrdToFat& scelta = OrdToFat::instance();
            auto* ordini = scelta.findChild<ui::BoundGrid*>("DBGrid1");
            ordini->selectionModel()->select(ordini->model()->index(0, 0),
                                             QItemSelectionModel::Select |
                                                 QItemSelectionModel::Rows);
            EXPECT_EQ(ordini->model()->rowCount(), 1);
            auto* ok = scelta.findChild<QPushButton*>("btOk");
            // The first OK raises no question; the second one asks to confirm adding the products,
            // so its answer is scripted between the two.
            ok->click();
            boxes.expectMsgBox(ui::vbYes, "Conferma aggiunta dei prodotti");
            ok->click();
            // Closes the chooser if it is still open, or the click on PulsOrd2Fat would not
            // return.
            if (scelta.isVisible()) scelta.reject();
        });
        m_window.findChild<QPushButton*>("PulsOrd2Fat")->click();
        // Three stored rows plus the one from the order. The new row gets number 4, as the check
        // after closing shows.
        EXPECT_EQ(grid()->model()->rowCount(), 4);
        EXPECT_EQ(grid()->currentIndex().column(), 7);
        auto* lista = m_window.findChild<QTreeWidget*>("LstDoc");
        ASSERT_EQ(lista->topLevelItemCount(), 1);
        listed << lista->topLevelItem(0)->text(0) << lista->topLevelItem(0)->text(3);
        lista->setCurrentItem(lista->topLevelItem(0));
        boxes.expectMsgBox(ui::vbOK, "E' già attiva una visualizzazione di un ordine.");
        // Viewing the linked order gives only the message, since an order is already on view.
        m_window.findChild<QPushButton*>("PulsDocCollegato")->click();
    });
    common::DbPrincipale = db::Database();
    EXPECT_EQ(listed, QStringList({"O-1", "1"}));
    // The staged rows can still be read after the window has closed.
    EXPECT_EQ(staged("SELECT CODPRO FROM DETT_FAT WHERE RIGA=4").toString(), "P3");
    EXPECT_EQ(boxes.pending(), 0);
}

// Enter on the rows tab at rest is "Aggiungi"; in a cell being typed into or on another tab
// it is the control's own.
TEST_F(FDettFatGrigliaTest, EnterAddsARowOnlyOnTheRowsTabAtRest)
{
    struct Case {
        const char* id;
        // A function and not a pointer, because the cell editor exists only after the window is
        // open and a key has been typed into the cell.
        std::function<QWidget*()> focus;  // where the user presses Enter
        int rows;
        int quantity;  // the first row's, staged
    };
    const Case cases[] = {
        {"rows_tab_at_rest", [this] { return static_cast<QWidget*>(&m_window); }, 4, 2},
        {"cell_being_edited",
         [this]() -> QWidget* {
             grid()->setFocus();
             grid()->setCurrentIndex(grid()->model()->index(0, 8));
             // Typing on the current cell opens its editor with the 5 in it. Enter then confirms
             // the quantity, so the case expects 5 and still three rows.
             QTest::keyClicks(grid(), "5");
             // The editor is a child of the viewport; the visible one is taken, as a closed editor
             // may still be waiting for deletion.
             for (auto* editor : grid()->viewport()->findChildren<QLineEdit*>())
                 if (editor->isVisible()) return editor;
             // With no editor found the null pointer fails the assertion in the loop below instead
             // of being sent a key.
             return nullptr;
         },
         3, 5},
        {"another_tab",
         [this] {
             m_window.findChild<QTabWidget*>("SSTab")->setCurrentIndex(1);
             return static_cast<QWidget*>(&m_window);
         },
         3, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // All cases share one fixture, so the archive is emptied and the invoice stored again;
        // otherwise rows and amounts of the previous case would carry over.
        m_db.execute("DELETE * FROM FATTURE");
        m_db.execute("DELETE * FROM DETT_FAT");
        storedInvoice();
        ordivo::test::ScopedScriptedPrompter boxes;
        whileOpen([&] { m_window.Apri("", 7, "", 0, "", "", false, "", false); }, [&] {
            m_window.findChild<QCheckBox*>("ChkListProd")->setChecked(false);
            QWidget* focus = c.focus();
            ASSERT_NE(focus, nullptr);
            QTest::keyClick(focus, Qt::Key_Return);
            // Lets the events posted by the key be handled before the rows are counted.
            QCoreApplication::processEvents();
            EXPECT_EQ(grid()->model()->rowCount(), c.rows);
            EXPECT_EQ(staged("SELECT QTA FROM DETT_FAT WHERE RIGA=1").toInt(), c.quantity);
        });
    }
}

TEST_F(FDettFatGrigliaTest, AggiungiThroughThePickerCompletesEachChosenProductOnce)
{
    // With P1 and P3 from SetUp the picker now offers three products.
    insert("PRODOTTI", {{"CODICE", "P4"}, {"FORNITORE", "F1"}, {"DESCR", "Farro"},
                        {"PREZZO", 4}, {"IVA", 22}});
    common::DbPrincipale = m_db;
    ordivo::test::ScopedScriptedPrompter boxes;
    whileOpen([&] { m_window.Apri("N", 0, "C1", 0, "F1", "", false, "", false); }, [&] {
        ASSERT_TRUE(m_window.findChild<QCheckBox*>("ChkListProd")->isChecked());
        // The picker is modal and blocks the click on "Aggiungi", so its answer is queued first.
        QTimer::singleShot(0, [] {
            FSELPROD& picker = FSELPROD::instance();
            auto* prodotti = picker.findChild<QTableView*>("DbgProd");
            QAbstractItemModel* m = prodotti->model();
            // Each product gets a quantity of 3, so each one counts as chosen.
            for (int r = 0; r < m->rowCount(); ++r)
                m->setData(m->index(r, picker::ColQuantita), "3", Qt::EditRole);
            picker.findChild<QPushButton*>("Puls_0")->click();
        });
        m_window.findChild<QPushButton*>("PulsNewProd")->click();
        EXPECT_EQ(grid()->model()->rowCount(), 3);
        EXPECT_EQ(grid()->currentIndex().column(), 8);  // ready for the quantity
    });
    common::DbPrincipale = db::Database();
    db::Recordset rows =
        m_scratch.openRecordset("SELECT RIGA, CODPRO, DESCR, PREZZO_VAL, QTA FROM DETT_FAT "
                                "ORDER BY RIGA");
    QStringList got;
    for (; !rows.eof(); rows.moveNext())
        got << QString("%1 %2 %3 %4 %5").arg(rows.value(0).toInt()).arg(rows.value(1).toString(),
                                            rows.value(2).toString())
                   .arg(rows.value(3).toDouble()).arg(rows.value(4).toDouble());
    // The price comes from each product and the quantity from the picker, with the rows numbered
    // from 1 in the picker's order.
    EXPECT_EQ(got, QStringList({"1 P1 Pasta 10 3", "2 P3 Riso 7 3", "3 P4 Farro 4 3"}));
    // One history record per product: none is completed twice.
    EXPECT_EQ(scalar(m_db, "SELECT COUNT(*) FROM STORCLI WHERE CODCLI='C1'").toInt(), 3);
    // Three rows added in one go still share a single header.
    EXPECT_EQ(scalar(m_db, "SELECT COUNT(*) FROM FATTURE").toInt(), 1);
}

}  // namespace
}  // namespace ordivo::documents

// The invoicing-from-orders windows driven offscreen through both steps, boxes scripted.
#include "documents/conversions/OrdToFat.h"
#include "documents/conversions/OrdToFat2.h"
#include "documents/conversions/OrdToFatT.h"

#include "ConversionTestArchive.h"

#include "support/ScopedScriptedPrompter.h"

#include "common/ProgramState.h"
#include "platform/settings/InstallationSettings.h"
#include "platform/ui/BoundGrid.h"

#include <QItemSelectionModel>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace ordivo::documents {
namespace {

constexpr qint32 kFattura = 40;
// A date without a time, as the windows receive it from these tests.
const QDateTime kDataFat(QDate(2025, 4, 2), {});

// Gives the windows three orders and an invoice that already has rows. A test first queues its
// clicks with mentreAperta() and then calls the opener, which blocks until the window closes; the
// checks on the data come after that.
class OrdToFatWindowTest : public test::ConversionArchiveTest {
protected:
    void SetUp() override
    {
        // The base class goes first, because the lines below already use the databases.
        ConversionArchiveTest::SetUp();
        // The openers are given no main database and no agency, so the shared program state must
        // hold them before a window opens. The AG1 set here is what ends up in the invoice rows.
        common::DbPrincipale = m_db;
        common::CodAgenziaCorrente = "AG1";
        settings::ParametriIni.DisVar = false;
        ordine(1, "O-1");
        // The rows of O-1 are proposed as 6 paid with 2 free and as 10 paid; the row of O-2 as 5
        // paid.
        riga(1, 1, {10, 2, 4});
        riga(1, 2, {10, 0, 0});
        ordine(2, "O-2");
        riga(2, 1, {5, 0, 0});
        ordine(3, "O-3", {{"VALUTA", "Dollaro"}});
        riga(3, 1, {5, 0, 0});
        // The invoice already holds six rows, staged by the invoice form.
        for (int r = 1; r <= 6; ++r)
            insertInto(m_scratch, "DETT_FAT", {{"ID_KEY", kFattura}, {"RIGA", r}, {"QTA", 1}});
    }
    void TearDown() override
    {
        // The shared state is cleared before the base class tears down, so that it does not keep a
        // handle on this test's database.
        common::DbPrincipale = db::Database();
        common::CodAgenziaCorrente.clear();
        ConversionArchiveTest::TearDown();
    }
    // Runs the steps once the modal window is up, then makes sure it is closed.
    // The window is the shared instance the opener shows; it is made afresh after it closed.
    template <typename W> static void mentreAperta(std::function<void(W&)> passi)
    {
        // The timer fires only once an event loop runs, which is the one of the modal window, so
        // this must be called before the opener. The steps are copied into the timer because this
        // function has returned by then; what they hold by reference must live until the opener
        // returns.
        QTimer::singleShot(0, [passi] {
            W& finestra = W::instance();
            passi(finestra);
            // Without this, steps that leave the window open would block the opener, and with it
            // the test run, for good.
            if (finestra.isVisible()) finestra.reject();
        });
    }
    template <typename T> static T* w(QWidget& finestra, const char* nome)
    {
        // Widgets are found by their object names, so renaming one in a window breaks the tests
        // that ask for it.
        T* widget = finestra.findChild<T*>(nome);
        EXPECT_NE(widget, nullptr) << nome;
        return widget;
    }
    // Each row is added to the selection rather than replacing it, so the sequence of the numbers
    // is the sequence of the picks.
    static void scegli(ui::BoundGrid* grid, std::initializer_list<int> righe)
    {
        for (int r : righe)
            grid->selectionModel()->select(grid->model()->index(r, 0),
                                           QItemSelectionModel::Select |
                                               QItemSelectionModel::Rows);
    }
};

TEST_F(OrdToFatWindowTest, PicksOrdersReviewsTheirRowsAndAppendsThemToTheInvoice)
{
    ordivo::test::ScopedScriptedPrompter boxes;
    QStringList righeRevisione;
    bool colonneVarianteNascoste = false;
    mentreAperta<OrdToFat>([&](OrdToFat& finestra) {
        auto* ordini = w<ui::BoundGrid>(finestra, "DBGrid1");
        auto* ok = w<QPushButton>(finestra, "btOk");
        EXPECT_EQ(ordini->model()->rowCount(), 2);  // not the order in dollars
        // A box must be scripted before the click that raises it, because the click returns only
        // after the box has been answered.
        boxes.expectMsgBox(ui::vbOK, "Nessun ordine selezionato.");
        ok->click();
        scegli(ordini, {1, 0});  // O-2 picked first
        ok->click();
        // The same button serves both steps, and its caption shows that the window has moved on to
        // the review.
        EXPECT_EQ(ok->text(), "Aggiungi in fattura");
        auto* revisione = w<ui::BoundGrid>(finestra, "DBGrid2");
        for (int r = 0; r < revisione->model()->rowCount(); ++r)
            righeRevisione << revisione->model()->index(r, 0).data().toString() + "/" +
                                  revisione->model()->index(r, 6).data().toString();
        // The set-up turned DisVar off, and the review then hides columns 4 and 5.
        colonneVarianteNascoste = revisione->isColumnHidden(4) && revisione->isColumnHidden(5);
        // A quantity that is not a number is refused; a number is kept.
        boxes.expectMsgBox(ui::vbOK, "Quantità non numerica.");
        // Row 0 is O-2's only line. The refused text changes nothing, and the 0 that follows takes
        // the line out of the invoice.
        EXPECT_FALSE(revisione->model()->setData(revisione->model()->index(0, 6), "tre"));
        EXPECT_TRUE(revisione->model()->setData(revisione->model()->index(0, 6), "0"));
        // Answering No must leave the review open, so that the same click can be made again.
        boxes.expectMsgBox(ui::vbNo, "Conferma aggiunta dei prodotti");
        ok->click();
        EXPECT_TRUE(finestra.isVisible());
        boxes.expectMsgBox(ui::vbYes, "Conferma aggiunta dei prodotti");
        ok->click();
    });
    // Opened before the window runs, so that the count after it shows whether the caller's own
    // recordset was brought up to date.
    db::Recordset righe = m_scratch.openRecordset("SELECT * FROM DETT_FAT WHERE ID_KEY=40");
    // The steps queued above run inside this call. The 7 is the first free row number after the
    // six staged rows.
    EXPECT_TRUE(OrdToFat::Apri(righe, "C1", "17", kDataFat, "F1", "Euro", 7, kFattura));
    // The lines follow the picks, O-2 before O-1, each with the paid quantity left: 5, then 10 - 4
    // = 6, then 10.
    EXPECT_EQ(righeRevisione, QStringList({"O-2/5", "O-1/6", "O-1/10"}));
    EXPECT_TRUE(colonneVarianteNascoste);

    // The caller's recordset sees the appended rows: O-2's line was set to nothing.
    EXPECT_EQ(righe.recordCount(), 8);
    db::Recordset nuove = m_scratch.openRecordset(
        "SELECT * FROM DETT_FAT WHERE RIGA>6 ORDER BY RIGA", db::RecordsetType::Snapshot);
    ASSERT_EQ(nuove.recordCount(), 2);
    EXPECT_EQ(nuove.value("RIGA").toInt(), 7);
    // The first line of O-1 as proposed: it takes number 7 because O-2's zero line uses up no
    // number.
    EXPECT_DOUBLE_EQ(nuove.value("QTA").toDouble(), 6);
    EXPECT_DOUBLE_EQ(nuove.value("QOMAG").toDouble(), 2);
    EXPECT_EQ(nuove.value("CODAGENZIA").toString(), "AG1");
    // 4 + 6 paid + 2 free.
    EXPECT_DOUBLE_EQ(rigaOrdine(1, 1, "LIB2").toDouble(), 12);
    EXPECT_TRUE(rigaOrdine(2, 1, "ID_FAT").isNull());
    // O-2 was picked but nothing of it was invoiced: the order gets the number, while its row
    // stays unmarked and its state stays A.
    EXPECT_EQ(scalar(m_db, "SELECT NUMFAT FROM VENDITE WHERE ID_KEY=2").toString(), "17");
    EXPECT_EQ(scalar(m_db, "SELECT STATO FROM VENDITE WHERE ID_KEY=1").toString(), "C");
    EXPECT_EQ(scalar(m_db, "SELECT STATO FROM VENDITE WHERE ID_KEY=2").toString(), "A");
}

TEST_F(OrdToFatWindowTest, CancellingInTheReviewWritesNothing)
{
    ordivo::test::ScopedScriptedPrompter boxes;
    mentreAperta<OrdToFat>([&](OrdToFat& finestra) {
        w<QPushButton>(finestra, "btSelectAll")->click();
        w<QPushButton>(finestra, "btOk")->click();
        // Two orders in euro are listed, and together they have three open rows.
        EXPECT_EQ(w<ui::BoundGrid>(finestra, "DBGrid2")->model()->rowCount(), 3);
        w<QPushButton>(finestra, "btAnnulla")->click();
    });
    db::Recordset righe = m_scratch.openRecordset("SELECT * FROM DETT_FAT WHERE ID_KEY=40");
    EXPECT_FALSE(OrdToFat::Apri(righe, "C1", "17", kDataFat, "F1", "Euro", 7, kFattura));
    // Still only the six rows of the set-up: the work lines of the review never reached the
    // invoice.
    EXPECT_EQ(scalar(m_scratch, "SELECT COUNT(*) FROM DETT_FAT").toInt(), 6);
    EXPECT_EQ(scalar(m_db, "SELECT COUNT(*) FROM VENDITE WHERE NUMFAT IS NOT NULL").toInt(), 0);
    EXPECT_DOUBLE_EQ(rigaOrdine(1, 1, "LIB2").toDouble(), 4);

    // Opened again, it starts from the order list with nothing picked.
    mentreAperta<OrdToFat>([&](OrdToFat& finestra) {
        // The caption is back to that of the first step; the space at its end belongs to the text
        // being compared.
        EXPECT_EQ(w<QPushButton>(finestra, "btOk")->text(), "Ok ");
        EXPECT_TRUE(w<ui::BoundGrid>(finestra, "DBGrid1")->selBookmarks().isEmpty());
    });
    // No button is pressed this time. The window is closed by mentreAperta(), and that counts as a
    // cancel.
    EXPECT_FALSE(OrdToFat::Apri(righe, "C1", "17", kDataFat, "F1", "Euro", 7, kFattura));
}

TEST_F(OrdToFatWindowTest, SettlingByTotalsMarksThePickedOrdersOnly)
{
    ordivo::test::ScopedScriptedPrompter boxes;
    mentreAperta<OrdToFatT>([&](OrdToFatT& finestra) {
        boxes.expectMsgBox(ui::vbOK, "Nessun ordine selezionato.");
        w<QPushButton>(finestra, "btOk")->click();
        // Position 1 is O-2, so O-1 must come out untouched.
        scegli(w<ui::BoundGrid>(finestra, "DBGrid1"), {1});
        // This window has no review step: the click settles the order at once, and no confirmation
        // is scripted for it.
        w<QPushButton>(finestra, "btOk")->click();
    });
    EXPECT_TRUE(OrdToFatT::Apri("C1", "17", kDataFat, "F1", "Euro", kFattura));
    EXPECT_DOUBLE_EQ(rigaOrdine(2, 1, "LIB2").toDouble(), 5);
    EXPECT_EQ(rigaOrdine(2, 1, "ID_FAT").toInt(), kFattura);
    EXPECT_EQ(scalar(m_db, "SELECT STATO FROM VENDITE WHERE ID_KEY=2").toString(), "C");
    EXPECT_TRUE(rigaOrdine(1, 1, "ID_FAT").isNull());
}

// The rows of one order, staged by the order form, chosen for an invoice whose header exists.
TEST_F(OrdToFatWindowTest, ChosenRowsAreWrittenOnlyWhenConfirmed)
{
    ordivo::test::ScopedScriptedPrompter boxes;
    // The header is stored first because this window takes the invoice from an open FATTURE record
    // instead of separate values.
    insert("FATTURE", {{"ID_KEY", kFattura}, {"NUMFAT", "17"}, {"DATA", kDataFat}});
    for (int r = 1; r <= 2; ++r)
        insertInto(m_scratch, "DETT_ORD", {{"ID_KEY", 3}, {"RIGA", r}, {"CODPRO", "P"},
                                           {"QTA", 10}, {"QOMAG", 2}, {"LIB2", 4}});
    // The two recordsets come from different databases: the header from the main one, the order
    // rows from the scratch one.
    db::Recordset testata = m_db.openRecordset("SELECT * FROM FATTURE WHERE ID_KEY=40");
    db::Recordset righe = m_scratch.openRecordset("SELECT * FROM DETT_ORD ORDER BY RIGA");

    mentreAperta<OrdToFat2>([&](OrdToFat2& finestra) {
        auto* grid = w<ui::BoundGrid>(finestra, "DBGrid2");
        EXPECT_EQ(grid->model()->rowCount(), 2);
        w<QPushButton>(finestra, "btAnnulla")->click();
    });
    EXPECT_FALSE(OrdToFat2::Genera(testata, righe));
    EXPECT_EQ(scalar(m_db, "SELECT COUNT(*) FROM DETT_FAT").toInt(), 0);
    // Both rows keep their 4, so the sum is still 8.
    EXPECT_EQ(scalar(m_scratch, "SELECT SUM(LIB2) FROM DETT_ORD").toDouble(), 8);

    mentreAperta<OrdToFat2>([&](OrdToFat2& finestra) {
        auto* grid = w<ui::BoundGrid>(finestra, "DBGrid2");
        auto* model = grid->model();
        // The invoice takes article and reference pieces from the order row: both locked.
        EXPECT_FALSE(model->flags(model->index(0, 1)) & Qt::ItemIsEditable);
        EXPECT_FALSE(model->flags(model->index(0, 11)) & Qt::ItemIsEditable);
        // Row 1 takes 3 paid pieces and keeps its proposal of 2 free ones.
        EXPECT_TRUE(model->setData(model->index(0, 5), "3"));
        // Both quantities of row 2 go to 0, paid in column 5 and free in column 9; with the 2 free
        // pieces left in, the row would still be invoiced.
        EXPECT_TRUE(model->setData(model->index(1, 5), "0"));
        EXPECT_TRUE(model->setData(model->index(1, 9), "0"));
        boxes.expectMsgBox(ui::vbYes, "Conferma aggiunta dei prodotti");
        w<QPushButton>(finestra, "btOk")->click();
    });
    EXPECT_TRUE(OrdToFat2::Genera(testata, righe));
    EXPECT_EQ(scalar(m_db, "SELECT COUNT(*) FROM DETT_FAT").toInt(), 1);
    // The caller's recordset is moved to row 1 by a search, so the checks do not depend on where
    // the window left it.
    ASSERT_TRUE(righe.findFirst("RIGA=1"));
    EXPECT_DOUBLE_EQ(righe.value("LIB2").toDouble(), 9);  // requeried: 4 + 3 + 2 free
    EXPECT_EQ(righe.value("ID_FAT").toInt(), kFattura);
}

}  // namespace
}  // namespace ordivo::documents

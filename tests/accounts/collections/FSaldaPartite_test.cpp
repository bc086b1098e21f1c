// The settlement and detail windows offscreen, reached from the due-date window: "Saldo
// Assegni" over two selected rows, then a double click on the collection, one due date taken
// off, the detail sheet previewed and the detail closed.
#include "accounts/collections/FRisolPag.h"
#include "accounts/collections/FSaldaPartite.h"

#include "accounts/duedates/FScadPag.h"

#include "accounts/duedates/DueDatesWindowFixture.h"

#include "reports/FpreviewReport.h"

#include "support/ModalWindows.h"
#include "support/QStringPrinter.h"
#include "support/ScopedScriptedPrompter.h"

#include "platform/db/Recordset.h"
#include "platform/report/ReportDocument.h"
#include "platform/settings/ProgramFolders.h"
#include "platform/ui/BoundGrid.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace ordivo::accounts {
namespace {

// Drives the settlement and detail windows from the due-date window and checks the archive once
// they have closed. A click that opens a modal window does not return until that window closes, so
// the callback that acts inside it, and the answers to the message boxes, are queued before the
// click. Values seen inside are copied to locals or checked on the spot. The first test carries
// one state from settlement to detail, so its steps depend on their order. The second calls the
// settlement directly with a list of ids.
class FinestreIncassiTest : public test::DueDatesWindowTest {
protected:
    void SetUp() override {
        test::DueDatesWindowTest::SetUp();
        common::DbPrincipale = m_db;  // the report window reads the main archive
        // Leaves "ASS" as the one settlement type on file.
        m_db.execute("DELETE * FROM TIPRISOL");
        riga("TIPRISOL", {{"COD", "ASS"}, {"DESCR", "Assegno"}});
        // QFile::copy does not overwrite and returns false when the target exists; a failed ASSERT
        // here keeps the test body from running.
        ASSERT_TRUE(QFile::copy(QStringLiteral(ORDIVO_SOURCE_DIR "/resources/reports/dettincasso.rpt"),
                                settings::PathProgramma + "dettincasso.rpt"));
    }
    void TearDown() override {
        // The window was built on a pointer to m_db, so it goes before the archive does.
        m_w.reset();
        // This handle is global and would carry the archive of this test into the next one.
        common::DbPrincipale = db::Database();
        test::DueDatesWindowTest::TearDown();
    }
};

TEST_F(FinestreIncassiTest, SaldoAssegniThenTheCollectionsDetail) {
    const QDate dopo = QDate::currentDate().addDays(30);
    // Created first but due five days after b, so the order by due date differs from the order of
    // creation.
    const int a = scadenza({{"SCADENZA", dopo.addDays(5)}});
    const int b = scadenza({{"SCADENZA", dopo}, {"IMPORTO", 50.0}, {"IMPORTO_VAL", 50.0}});
    m_w = std::make_unique<FScadPag>(&m_db);
    m_w->Apri("S", "C1", "F1", "", "", "0");
    QPushButton* saldo = m_w->findChild<QPushButton*>("Puls_2");
    ASSERT_TRUE(saldo->isEnabled());
    ASSERT_TRUE(saldo->isVisibleTo(m_w.get()));

    // With no row selected the button only shows this message.
    m_boxes.expectMsgBox(ui::vbOK, "Indicare le scadenze da saldare");
    saldo->click();

    ui::BoundGrid* g = m_w->griglia();
    ASSERT_EQ(g->model()->rowCount(), 2);
    // Select without Clear adds to the selection, so the second pass keeps the row of the first.
    for (int r = 0; r < 2; ++r)
        g->selectionModel()->select(g->model()->index(r, 0),
                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
    ASSERT_EQ(g->selBookmarks().size(), 2);
    // Filled by reference inside the window and checked after the click has returned.
    QString totale;
    ordivo::test::whenOpen("FSaldaPartite", [&](QWidget& w) {
        totale = figlio<QLabel>(w, "LImpTot")->text();
        // 100 for a plus 50 for b makes 150; typing the same amount brings the difference to zero
        // at once, without leaving the box.
        figlio<QLineEdit>(w, "TxtImp")->setText("150");
        EXPECT_EQ(figlio<QLabel>(w, "LDiff")->text(), "0,00");
        figlio<QPushButton>(w, "Puls_0")->click();
    });
    // Answers the question raised by Puls_0 inside the window, so it has to be queued before the
    // click that opens it.
    m_boxes.expectMsgBox(ui::vbYes, "Confermi il saldo con le specifiche indicate ?");
    saldo->click();
    EXPECT_EQ(totale, "150,00");
    EXPECT_EQ(campo(a, "SALDATA").toString(), "S");
    EXPECT_EQ(campo(b, "SALDATA").toString(), "S");
    // Kept because the list changes later on; the checks after the detail closes look up this same
    // collection.
    const int idRis = valore("SELECT IDRIS FROM RISOLTI").toInt();
    EXPECT_EQ(valore("SELECT MULTIPLA FROM RISOLTI").toString(), "S");
    EXPECT_EQ(g->model()->rowCount(), 0);  // settled rows are not listed by default

    // Switches the list from due dates to collections: the two settled due dates now show as one
    // row.
    m_w->findChild<QRadioButton*>("OptTipoDoc_1")->click();
    ASSERT_EQ(g->model()->rowCount(), 1);
    QStringList stampa;
    ordivo::test::whenOpen("FRisolPag", [&](QWidget& w) {
        EXPECT_EQ(figlio<QLineEdit>(w, "TxtImp")->text(), "150,00");
        EXPECT_EQ(figlio<QLineEdit>(w, "TxtTot")->text(), "150,00");
        EXPECT_FALSE(figlio<QLabel>(w, "LStamp")->isVisibleTo(&w));
        // The first row is the earlier due date, b.
        m_boxes.expectMsgBox(ui::vbYes, "Eliminare la scadenza dalla risoluzione e ripristinare");
        // Takes b off the collection: 150 - 50 leaves 100, and the box shows it while the window
        // is still open.
        figlio<QPushButton>(w, "Puls_1")->click();
        EXPECT_EQ(figlio<QLineEdit>(w, "TxtImp")->text(), "100,00");
        // Queued before Puls_2 because the preview opens inside that click. The page lines are
        // copied out while the report is loaded, then the preview is closed.
        QTimer::singleShot(0, [&] {
            auto& p = reports::FpreviewReport::instance();
            stampa = p.Rpt()->render(m_db).pageLines(0);
            EXPECT_EQ(reports::FpreviewReport::state().TitoloReport, "Dettaglio risoluzione incasso");
            p.findChild<QPushButton*>("Puls")->click();
        });
        figlio<QPushButton>(w, "Puls_2")->click();
        figlio<QPushButton>(w, "Puls_3")->click();
    });
    // Emitting the signal alone does not move the current row as a real double click would, so it
    // is set by hand.
    g->setCurrentIndex(g->model()->index(0, 0));
    emit g->doubleClicked(g->model()->index(0, 0));

    // b is wholly open again while a stays settled. The collection drops to 100 and, with one due
    // date left, is no longer marked as multiple.
    EXPECT_EQ(campo(b, "SALDATA").toString(), "N");
    EXPECT_DOUBLE_EQ(campo(b, "PAGATO_VAL").toDouble(), 0);
    EXPECT_EQ(campo(a, "SALDATA").toString(), "S");
    EXPECT_DOUBLE_EQ(valore("SELECT IMPORTO_VAL FROM RISOLTI WHERE IDRIS=?", {idRis}).toDouble(), 100);
    EXPECT_EQ(valore("SELECT MULTIPLA FROM RISOLTI WHERE IDRIS=?", {idRis}).toString(), "N");
    EXPECT_TRUE(stampa.contains("Totale\t100,00")) << stampa.join('\n').toStdString();
    EXPECT_EQ(g->model()->rowCount(), 1);
}

TEST_F(FinestreIncassiTest, AmountKeysAndARefusalThatKeepsWhatWasTyped) {
    const int a = scadenza({});
    db::Recordset rs = m_db.openRecordset("SELECT * FROM PAGAM", db::RecordsetType::Dynaset);
    ordivo::test::whenOpen("FSaldaPartite", [&](QWidget& w) {
        auto* imp = figlio<QLineEdit>(w, "TxtImp");
        imp->setFocus();
        // Real key presses, so that the filter on typing runs: the first dot becomes a comma, the
        // second dot and the x are dropped, giving "12,50". The difference is 100 - 12,50 = 87,50.
        QTest::keyClicks(imp, "12.5.0x");
        EXPECT_EQ(imp->text(), "12,50");
        EXPECT_EQ(figlio<QLabel>(w, "LDiff")->text(), "87,50");
        EXPECT_EQ(figlio<QLabel>(w, "LVal_1")->text(), "EUR");
        figlio<QLineEdit>(w, "TxtBanca")->setText(" Banca ");
        // A cheque without its number is refused: the window stays up with the amount as typed,
        // and the bank name has only lost its outer blanks.
        m_boxes.expectMsgBox(ui::vbOK, "Manca il numero dell'assegno.");
        figlio<QPushButton>(w, "Puls_0")->click();
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(figlio<QLineEdit>(w, "TxtBanca")->text(), "Banca");
        EXPECT_EQ(imp->text(), "12,50");
        // Leaves without settling, which lets Salda return; the count of zero below shows that
        // nothing was written.
        figlio<QPushButton>(w, "Puls_1")->click();
    });
    FSaldaPartite::Salda(m_db, {a}, rs);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM RISOLTI"), 0);

    // Nothing open: asked first, No shows nothing.
    const int pagata = scadenza({{"PAGATO", 100.0}, {"PAGATO_VAL", 100.0}});
    // 100 paid out of 100 leaves nothing open, and the 0 in the list adds nothing to settle. The
    // answer No ends the call before any window is shown.
    m_boxes.expectMsgBox(ui::vbNo, "La scadenze selezionate risultano essere gia' saldate.");
    FSaldaPartite::Salda(m_db, {pagata, 0}, rs);
    EXPECT_EQ(ordivo::test::shownWindow("FSaldaPartite"), nullptr);
}

}  // namespace
}  // namespace ordivo::accounts

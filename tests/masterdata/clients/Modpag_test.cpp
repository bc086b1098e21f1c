/*
 * Exercises the payment method window on an archive with two methods, through its toolbar actions,
 * its edit boxes and its grid. The toolbar has two modes: outside editing Aggiungi and Modifica
 * start an edit, and during one the same two actions confirm and cancel it. The tests therefore
 * address actions by object name, which stays fixed, and read the mode from the caption. Most of
 * them trigger actions directly on a hidden window, while the last two show it and use real mouse
 * clicks.
 */
#include "masterdata/clients/Modpag.h"

#include "support/ArchiveFixture.h"
#include "support/QStringPrinter.h"
#include "support/ScopedScriptedPrompter.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/BoundGrid.h"
#include "platform/ui/Prompter.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolBar>

namespace ordivo::masterdata {
namespace {

class ModpagTest : public test::ArchiveTest {
protected:
    void SetUp() override {
        test::ArchiveTest::SetUp();
        // Inserted first but listed second: the window orders R2 before RD, so R2 is the current
        // method when a test begins.
        m_db.execute("INSERT INTO MODPAGAM (COD, DES, NSCA, SC1) VALUES ('RD', 'Rimessa', 1, 30)");
        m_db.execute("INSERT INTO MODPAGAM (COD, DES, NSCA, SC1, SC2) VALUES ('R2', 'Riba 2', 2, 30, 60)");
        // Created after the rows, since Caricadati loads what the archive holds at that moment.
        // The window keeps working on m_db, so TearDown must destroy it before the archive goes.
        m_win = std::make_unique<Modpag>(&m_db);
        m_win->Caricadati();
    }
    void TearDown() override {
        m_win.reset();
        test::ArchiveTest::TearDown();
    }
    // Triggers the action without its button, so it works with the window hidden.
    void click(const char* key) { m_win->findChild<QAction*>(key)->trigger(); }
    QLineEdit* box(const char* name) { return m_win->findChild<QLineEdit*>(name); }
    int rows() {
        return m_db.openRecordset("SELECT COUNT(*) FROM MODPAGAM", db::RecordsetType::Snapshot)
            .value(0).toInt();
    }
    // The toolbar's button pressed with the mouse.
    void press(const char* key) {
        // The button belongs to the toolbar and is reached through its action. It needs a laid-out
        // window, so tests using press call show() first.
        auto* barra = m_win->findChild<QToolBar*>("Toolbar1");
        QTest::mouseClick(barra->widgetForAction(m_win->findChild<QAction*>(key)),
                          Qt::LeftButton);
    }
    std::unique_ptr<Modpag> m_win;
};

TEST_F(ModpagTest, DuplicateCodeKeepsTheTypedValuesAndCancelWritesNothing) {
    test::ScopedScriptedPrompter boxes;
    EXPECT_EQ(m_win->findChild<QLabel*>("Data1")->text(), "1/2");
    click("Aggiungi");
    EXPECT_EQ(m_win->findChild<QAction*>("Aggiungi")->text(), "Conferma");
    // This is the action's own flag, so it is meaningful although the window is never shown.
    EXPECT_FALSE(m_win->findChild<QAction*>("Elimina")->isVisible());
    box("COD")->setText("RD");
    box("DESCR")->setText("Doppione");
    // TxtNScad is left alone: the count a new method starts with already passes the check, so the
    // only thing left to refuse is the code RD.
    box("Text1_1")->setText("60");
    box("TxtScFin")->clear();
    boxes.expectMsgBox(ui::vbOK, "Attenzione codice pagamento duplicato");
    click("Aggiungi");
    EXPECT_EQ(box("DESCR")->text(), "Doppione");
    // The emptied box has become 0 although the write failed: the check had already tidied the
    // values, and the window shows them tidied.
    EXPECT_EQ(box("TxtScFin")->text(), "0");
    // Still in edit mode, so the user can correct the code and confirm again.
    EXPECT_EQ(m_win->findChild<QAction*>("Aggiungi")->text(), "Conferma");
    click("Modifica");  // cancel
    EXPECT_EQ(rows(), 2);
    EXPECT_EQ(m_win->findChild<QAction*>("Aggiungi")->text(), "Aggiungi");
}

TEST_F(ModpagTest, NewMethodIsWrittenAndBecomesCurrent) {
    test::ScopedScriptedPrompter boxes;
    click("Aggiungi");
    box("COD")->setText("B3");
    box("DESCR")->setText("Bonifico");
    box("TxtNScad")->setText("2");
    box("Text1_1")->setText("30");
    box("Text1_2")->setText("30");
    // A third day with a count of 2: it is accepted while typing, then turned into 0 on
    // confirmation, both in the box and in the column SC3.
    box("Text1_3")->setText("90");
    click("Aggiungi");
    EXPECT_EQ(rows(), 3);
    EXPECT_EQ(box("COD")->text(), "B3");
    EXPECT_EQ(box("Text1_3")->text(), "0");
    db::Recordset rs = m_db.openRecordset("SELECT SC3 FROM MODPAGAM WHERE COD = 'B3'",
                                          db::RecordsetType::Snapshot);
    EXPECT_EQ(rs.value(0).toInt(), 0);
}

TEST_F(ModpagTest, RefusedDaysAndSoloIvaFollowsIvant) {
    test::ScopedScriptedPrompter boxes;
    click("Modifica");
    box("TxtNScad")->setText("2");
    box("Text1_1")->setText("60");
    box("Text1_2")->setText("30");
    boxes.expectMsgBox(ui::vbOK, "Successione giorni non valida");
    // 60 followed by 30 falls, so confirming is refused and the edit stays open, which the rest of
    // the test relies on.
    click("Aggiungi");
    EXPECT_EQ(m_win->findChild<QAction*>("Aggiungi")->text(), "Conferma");
    auto* ivant = m_win->findChild<QCheckBox*>("SSCheck1");
    auto* solo = m_win->findChild<QCheckBox*>("ChkSoloIVA");
    ivant->click();
    // isHidden() and not isVisible(): the window is not shown here, so isVisible() would be false
    // whatever the box's own state.
    EXPECT_FALSE(solo->isHidden());
    solo->setChecked(true);
    ivant->click();
    EXPECT_TRUE(solo->isHidden());
    // Hiding the box must also clear its tick; otherwise a choice that makes sense only with the
    // first box ticked would survive out of sight.
    EXPECT_FALSE(solo->isChecked());
    click("Modifica");
}

TEST_F(ModpagTest, DeleteAsksFirst) {
    test::ScopedScriptedPrompter boxes;
    boxes.expectMsgBox(ui::vbNo, "Eliminare la modalità selezionata ?");
    // Answered No, so both rows remain and the same row can be tried again with Yes.
    click("Elimina");
    EXPECT_EQ(rows(), 2);
    boxes.expectMsgBox(ui::vbYes, "Eliminare la modalità selezionata ?");
    click("Elimina");
    EXPECT_EQ(rows(), 1);
}

TEST_F(ModpagTest, ChoosingAGridRowShowsIt) {
    EXPECT_EQ(box("COD")->text(), "R2");
    auto* grid = m_win->findChild<ui::BoundGrid*>("DBGrid1");
    // Setting the grid's current index is enough to move the window's record: the boxes and the
    // position label follow from it.
    grid->setCurrentIndex(grid->model()->index(1, 0));
    EXPECT_EQ(box("COD")->text(), "RD");
    EXPECT_EQ(m_win->findChild<QLabel*>("Data1")->text(), "2/2");
    // The check is on the container: disabling it locks every box inside at once.
    EXPECT_TRUE(box("COD")->parentWidget()->isEnabled() == false);  // read-only outside editing
}

TEST_F(ModpagTest, DeletingALaterRowMakesThePreviousCurrent) {
    // Shown so that the grid has a layout: visualRect() and the mouse clicks depend on real
    // geometry.
    m_win->show();
    test::ScopedScriptedPrompter boxes;
    auto* grid = m_win->findChild<ui::BoundGrid*>("DBGrid1");
    // Item views receive the mouse on their viewport, so the click goes there and in its
    // coordinates.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualRect(grid->model()->index(1, 1)).center());
    ASSERT_EQ(box("COD")->text(), "RD");
    boxes.expectMsgBox(ui::vbYes, "Eliminare la modalità selezionata ?");
    press("Elimina");
    // RD stood on row 1; with it gone the current row falls back to 0, and the label goes from 2/2
    // to 1/1.
    EXPECT_EQ(grid->row(), 0);
    EXPECT_EQ(box("COD")->text(), "R2");
    EXPECT_EQ(m_win->findChild<QLabel*>("Data1")->text(), "1/1");
}

// After the first row goes no row is current: editing and deleting wait for the user's choice
// instead of falling on the row that took its place.
TEST_F(ModpagTest, DeletingTheFirstRowLeavesNoRowCurrent) {
    m_win->show();
    test::ScopedScriptedPrompter boxes;
    ASSERT_EQ(box("COD")->text(), "R2");
    boxes.expectMsgBox(ui::vbYes, "Eliminare la modalità selezionata ?");
    press("Elimina");
    ASSERT_EQ(rows(), 1);
    auto* grid = m_win->findChild<ui::BoundGrid*>("DBGrid1");
    // -1 is the grid's value for no current row, although one row is still listed.
    EXPECT_EQ(grid->row(), -1);
    press("Modifica");  // nothing to edit: no edit mode
    EXPECT_EQ(m_win->findChild<QAction*>("Modifica")->text(), "Modifica");
    press("Elimina");   // nothing to delete: no question
    EXPECT_EQ(rows(), 1);
    // RD has moved up to row 0. Clicking it makes it current, and only then do the actions work
    // again.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualRect(grid->model()->index(0, 1)).center());
    EXPECT_EQ(box("COD")->text(), "RD");
    press("Modifica");
    EXPECT_EQ(m_win->findChild<QAction*>("Modifica")->text(), "Annulla");
    // Typed at the end of the existing text, so Rimessa becomes Rimessa bis.
    QTest::keyClicks(box("DESCR"), " bis");
    press("Aggiungi");  // confirm
    // One row is left in the table, so the query needs no condition to find the edited one.
    EXPECT_EQ(m_db.openRecordset("SELECT DES FROM MODPAGAM", db::RecordsetType::Snapshot)
                  .value(0).toString(),
              "Rimessa bis");
}

}  // namespace
}  // namespace ordivo::masterdata

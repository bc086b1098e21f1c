/*
 * Drives three modal dialogs through their own widgets against a seeded product archive, then
 * checks what they return and what they leave in the tables. The calls that show a dialog block
 * until it closes, so a test queues its user actions with whenShown first, makes the call, and
 * reads the outcome afterwards. Expectations inside the queued action see the open dialog, while
 * those after the call see the stored result. Tests that check LASTUPDATE pin the clock first, so
 * the stamp can be compared exactly.
 */
#include "masterdata/products/ListaProd.h"
#include "masterdata/products/Notepro.h"
#include "masterdata/products/RicPr.h"

#include "platform/ui/GridTestRows.h"
#include "platform/ui/GridTyping.h"
#include "support/ArchiveFixture.h"
#include "support/QStringPrinter.h"
#include "support/ScopedScriptedPrompter.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/BoundGrid.h"
#include "platform/vb/Clock.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace ordivo::masterdata {
namespace {

// Pinned as the current time, so a written LASTUPDATE must equal this value to the second.
const QDateTime kAdesso(QDate(2024, 6, 3), QTime(10, 0), Qt::UTC);

class SideWindowsTest : public test::ArchiveTest {
protected:
    void SetUp() override {
        test::ArchiveTest::SetUp();
        // B2 goes in before A1, so insertion order differs from both code and description order.
        // D1 owns two rows and D2 one, which lets a list filtered by firm show a count of 2.
        for (const char* row : {"'B2', 'D1', 'Zeta', 5", "'A1', 'D1', 'Alfa', 7",
                                "'C3', 'D2', 'Beta', 9"})
            m_db.execute(QString("INSERT INTO PRODOTTI (CODICE, FORNITORE, DESCR, PREZZO) VALUES "
                                 "(%1)").arg(row));
        // L2 goes in before L1, so finding Bulloneria preselected shows that the combo box does
        // not follow insertion order.
        m_db.execute("INSERT INTO LINEE (LINEA, DESCR) VALUES ('L2', 'Minuteria')");
        m_db.execute("INSERT INTO LINEE (LINEA, DESCR) VALUES ('L1', 'Bulloneria')");
    }
    // Gives the first column of the first row. No matching row gives a null QVariant, the same as
    // a NULL column, so isNull() alone does not prove that the row exists.
    QVariant stored(const QString& sql) {
        db::Recordset rs = m_db.openRecordset(sql, db::RecordsetType::Snapshot);
        return rs.eof() ? QVariant() : rs.value(0);
    }
    // Runs act on the dialog once it shows.
    static void whenShown(QDialog& dialog, const std::function<void()>& act) {
        // The zero timer fires once an event loop runs, which here is the one inside the blocking
        // dialog call. It must therefore be queued before that call. With the dialog as context,
        // the action is dropped if the dialog is destroyed first.
        QTimer::singleShot(0, &dialog, act);
    }
    test::ScopedScriptedPrompter m_boxes;
};

TEST_F(SideWindowsTest, PromptAnswersTextAndCodes) {
    RicPr prompt(&m_db);
    auto ok = [&] { prompt.findChild<QPushButton*>("Puls_0")->click(); };
    whenShown(prompt, [&] {
        EXPECT_EQ(prompt.findChild<QLabel*>("LDescr")->text(), "Inserire ...");
        EXPECT_EQ(prompt.windowTitle(), "OrdivoWin");
        ok();
    });
    // The proposed text comes back trimmed: "  parola  " gives "parola". The empty caption was
    // replaced by the default one checked above.
    EXPECT_EQ(prompt.RichiestaTesto(nullptr, "", 2, "  parola  "), "parola");

    whenShown(prompt, [&] {
        // The typed apostrophe comes back as an acute accent (U+00B4), as the expected value below
        // shows.
        QTest::keyClicks(prompt.findChild<QLineEdit*>("Txt"), "l'asta");
        QTest::keyClick(prompt.findChild<QLineEdit*>("Txt"), Qt::Key_Return);  // focus to Ok
        QTest::keyClick(prompt.findChild<QPushButton*>("Puls_0"), Qt::Key_Return);
    });
    EXPECT_EQ(prompt.RichiestaTesto(nullptr, "Testo:", 0, ""), QString("l\u00B4asta"));

    QString descr;
    whenShown(prompt, [&] {
        // When choosing a code, the combo box takes the place of the text field.
        EXPECT_FALSE(prompt.findChild<QLineEdit*>("Txt")->isVisible());
        EXPECT_EQ(prompt.findChild<QComboBox*>("DbCmb")->currentText(), "Bulloneria");
        ok();
    });
    EXPECT_EQ(prompt.RichiestaCodice(nullptr, "Scegliere la linea", 0, "", "LINEE", "DESCR",
                                     "LINEA", descr), "L1");
    EXPECT_EQ(descr, "Bulloneria");

    whenShown(prompt, [&] {
        prompt.findChild<QComboBox*>("DbCmb")->setCurrentIndex(1);
        QTest::keyClick(&prompt, Qt::Key_Escape);
    });
    // Escape must discard the selection moved to index 1. descr still holds "Bulloneria" from the
    // request before, so the check after this one proves it is cleared rather than left alone.
    EXPECT_EQ(prompt.RichiestaCodice(nullptr, "Scegliere la linea", 1, "", "LINEE", "DESCR",
                                     "LINEA", descr), "");
    EXPECT_EQ(descr, "");  // emptied after the earlier confirmed request

    m_db.execute("DELETE FROM LINEE");
    // With no lines to offer, the message replaces the dialog, so no action is queued here and the
    // call returns an empty code at once.
    m_boxes.expectMsgBox(ui::vbOK, "Nessun valore da selezionare");
    EXPECT_EQ(prompt.RichiestaCodice(nullptr, "", 0, "", "LINEE", "DESCR", "LINEA", descr), "");
    EXPECT_FALSE(prompt.isVisible());
}

TEST_F(SideWindowsTest, NotesAreWrittenOnEveryClose) {
    vb::PinnedClock clock(kAdesso);
    db::Recordset rs = m_db.openRecordset("SELECT * FROM PRODOTTI WHERE CODICE = 'A1'");
    Notepro notes;
    whenShown(notes, [&] {
        EXPECT_EQ(notes.findChild<QPlainTextEdit*>("Text1")->toPlainText(), "");
        notes.close();  // the close box saves as "Ok" does
    });
    notes.Apri(rs);
    // Closing with the text unchanged leaves LASTUPDATE null, whereas the changed text below
    // stamps it.
    EXPECT_EQ(stored("SELECT NOTE FROM PRODOTTI WHERE CODICE='A1'").toString(), "");
    EXPECT_TRUE(stored("SELECT LASTUPDATE FROM PRODOTTI WHERE CODICE='A1'").isNull());
    whenShown(notes, [&] {
        notes.findChild<QPlainTextEdit*>("Text1")->setPlainText("fragile");
        notes.findChild<QPushButton*>("Ok")->click();
    });
    notes.Apri(rs);
    EXPECT_EQ(stored("SELECT NOTE FROM PRODOTTI WHERE CODICE='A1'").toString(), "fragile");
    EXPECT_EQ(stored("SELECT LASTUPDATE FROM PRODOTTI WHERE CODICE='A1'").toDateTime(), kAdesso);
    // The caller's recordset must still stand on the edited product after the dialog has written
    // to it.
    EXPECT_EQ(rs.value("CODICE").toString(), "A1");
}

TEST_F(SideWindowsTest, FirmListPositionsSortsAndStampsEdits) {
    vb::PinnedClock clock(kAdesso);
    ListaProd list(&m_db);
    ui::BoundGrid* grid = list.findChild<ui::BoundGrid*>("DBGrid1");
    whenShown(list, [&] {
        EXPECT_EQ(list.windowTitle(), "Prodotti della ditta codice  << D1 >>");
        EXPECT_EQ(grid->model()->rowCount(), 2);
        EXPECT_EQ(grid->model()->headerData(14, Qt::Horizontal).toString(), "Note");
        // ASSERT stops here when there is no current row, because the next check uses the row as
        // an index. The current row comes from the code passed to Apri, "A1".
        ASSERT_GE(grid->row(), 0);
        EXPECT_EQ(test::shownCell(*grid, grid->row(), 0), "A1");
        for (int click = 0; click < 2; ++click) {  // a second click keeps the ascending order
            grid->horizontalHeader()->sectionClicked(1);
            QApplication::processEvents();
            EXPECT_EQ(test::shownCell(*grid, 0, 1), "Alfa");
            EXPECT_EQ(grid->row(), 0);
        }
        // After the sort by description the rows are Alfa (A1) and Zeta (B2), so row 1 edits B2.
        QLineEdit* editor = test::typeInto(*grid, 1, 1, "Zeta nuova");
        ASSERT_NE(editor, nullptr);
        test::press(editor, Qt::Key_Return);
        // Return ends the cell edit; commitRow then writes the row, before the button is clicked.
        grid->commitRow();
        list.findChild<QPushButton*>("ButtonPlus1")->click();
    });
    list.Apri("A1", "D1", "");
    EXPECT_EQ(stored("SELECT DESCR FROM PRODOTTI WHERE CODICE='B2'").toString(), "Zeta nuova");
    EXPECT_EQ(stored("SELECT LASTUPDATE FROM PRODOTTI WHERE CODICE='B2'").toDateTime(), kAdesso);
    // The neighbouring row was shown but not edited, so it must stay unstamped.
    EXPECT_TRUE(stored("SELECT LASTUPDATE FROM PRODOTTI WHERE CODICE='A1'").isNull());

    // No product belongs to D9, so the same dialog opens again with an empty grid instead of the
    // rows from the first call.
    whenShown(list, [&] {
        EXPECT_EQ(grid->model()->rowCount(), 0);  // no message either
        list.reject();
    });
    list.Apri("", "D9", "");
}

}  // namespace
}  // namespace ordivo::masterdata

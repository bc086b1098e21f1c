/*
 * Works the generic table editor the way a user does, on several tables of the fixture's archive,
 * and then compares the stored rows. The tests pass their actions to whileOpen, which runs them
 * while the window is up and closes it with Exit. Closing is itself part of the behaviour, since
 * it writes or drops a pending row. Grid contents are therefore checked inside the actions and
 * stored rows after whileOpen has returned.
 */
#include "masterdata/codetables/FTabella.h"

#include "platform/ui/GridTestRows.h"
#include "platform/ui/GridTyping.h"
#include "support/ArchiveFixture.h"
#include "support/ScopedScriptedPrompter.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/BoundGrid.h"
#include "platform/vb/Clock.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeZone>
#include <QTimer>

#include <functional>

namespace ordivo::masterdata {
namespace {

// Four values per column: field, heading, width in percent and key mark, "K" standing on the code.
const QVariantList kCodiceDescrizione = {"COD", "Codice", 30, "K", "DESCR", "Descrizione", 70, ""};

class FTabellaTest : public test::ArchiveTest {
protected:
    // Rows are given and read back as "code=text", for example "A=Prima".
    void seed(const QStringList& codeEqualsText) { test::seedPromo(m_db, codeEqualsText); }
    QStringList stored() { return test::storedPromo(m_db); }
    // Opens the editor on a table, runs act while it is shown, then closes it with Exit.
    bool whileOpen(const QString& table, const QVariantList& columns,
                   const std::function<void()>& act) {
        // Stays false if Apri returns without having run the timer, so a window that never opened
        // is reported instead of passing with its checks skipped.
        bool shown = false;
        // Queued before Apri because that call returns only after the window has closed. Capturing
        // locals by reference works since they outlive the call.
        QTimer::singleShot(0, &m_window, [&] {
            shown = m_window.isVisible();
            m_grid = m_window.findChild<ui::BoundGrid*>("DBGrid1");
            act();
            m_window.findChild<QAction*>("Exit")->trigger();
        });
        m_window.Apri(table, 0xC0FFFF, "Titolo", columns);
        EXPECT_TRUE(shown) << "the editor did not open";
        return shown;
    }
    QString caption() { return m_window.findChild<QLabel*>("Data1Caption")->text(); }
    QString shown(int row, int column) { return test::shownCell(*m_grid, row, column); }
    // Types into a cell and confirms with Enter. A missing editor ends only this helper; the test
    // itself goes on with its next line.
    void enter(int row, int column, const QString& text) {
        QLineEdit* editor = test::typeInto(*m_grid, row, column, text);
        ASSERT_NE(editor, nullptr);
        test::press(editor, Qt::Key_Return);
    }

    FTabella m_window{&m_db};
    // Filled by whileOpen once the window is up and null before, so shown and enter belong inside
    // the actions passed to it.
    ui::BoundGrid* m_grid = nullptr;
};

TEST_F(FTabellaTest, EmptyTableNameShowsNothing) {
    EXPECT_FALSE(m_window.isVisible());
    m_window.Apri("", 0, "Titolo", kCodiceDescrizione);
    EXPECT_FALSE(m_window.isVisible());
}

TEST_F(FTabellaTest, OpensOnTheLastRowOfTheFirstColumnsOrder) {
    // Seeded out of order, so that "A" on the first line proves the sort by code.
    seed({"B=Seconda", "C=Terza", "A=Prima"});
    EXPECT_TRUE(whileOpen("PROMO_DINAMICHE", kCodiceDescrizione, [&] {
        EXPECT_EQ(m_window.windowTitle(), "Titolo");
        EXPECT_EQ(shown(0, 0), "A");
        // Three rows, so the last one has index 2, which the caption counts as 3.
        EXPECT_EQ(m_grid->row(), 2);
        EXPECT_EQ(caption(), "3/3");
        EXPECT_EQ(m_grid->model()->headerData(1, Qt::Horizontal).toString(), "Descrizione");
        // The colour number keeps red in its lowest byte: 0xC0FFFF is red 0xFF, green 0xFF and
        // blue 0xC0, that is 255, 255, 192.
        EXPECT_EQ(m_grid->palette().color(QPalette::Base), QColor(255, 255, 192));
        EXPECT_FALSE(m_window.findChild<QPushButton*>("ButtonPlus1")->isVisible());
    }));
}

TEST_F(FTabellaTest, HeadingClicksSortAndReverse) {
    seed({"A=Zeta", "B=Alfa", "C=Media"});
    whileOpen("PROMO_DINAMICHE", kCodiceDescrizione, [&] {
        QHeaderView* header = m_grid->horizontalHeader();
        // The window opens in ascending order of column 0, so the first click on that heading
        // already reverses it.
        emit header->sectionClicked(0);
        EXPECT_EQ(shown(0, 0), "C");
        emit header->sectionClicked(1);  // keeps descending, now on the description
        EXPECT_EQ(shown(0, 1), "Zeta");
        emit header->sectionClicked(1);
        EXPECT_EQ(shown(0, 1), "Alfa");
    });
}

TEST_F(FTabellaTest, TextLongerThanItsFieldIsRefusedAndTheEditStaysOpen) {
    seed({"A=Prima"});
    test::ScopedScriptedPrompter boxes;
    boxes.expectMsgBox(ui::vbOK, "Descrizione troppo ampia");
    whileOpen("PROMO_DINAMICHE", kCodiceDescrizione, [&] {
        // One character more than the field's 50.
        enter(0, 1, QString(51, 'x'));
        EXPECT_TRUE(m_grid->isEditing());
        // Goes on in the editor that the refusal left open, instead of opening a new one.
        test::openEditor(*m_grid)->setText(QString(50, 'y'));  // exactly as long: stored
        test::press(test::openEditor(*m_grid), Qt::Key_Return);
        EXPECT_FALSE(m_grid->isEditing());
    });
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].icon(), ui::vbInformation);
    EXPECT_EQ(stored(), QStringList{"A=" + QString(50, 'y')});
}

TEST_F(FTabellaTest, DuplicateCodeIsRefusedWithItsOwnMessage) {
    seed({"A=Prima", "B=Seconda"});
    test::ScopedScriptedPrompter boxes;
    boxes.expectMsgBox(ui::vbOK, "Codice già esistente, impossibile duplicarlo.");
    whileOpen("PROMO_DINAMICHE", kCodiceDescrizione, [&] {
        enter(1, 0, "A");
        EXPECT_TRUE(m_grid->isEditing());  // the key column stays editable
        // Abandons the refused code, so nothing is left to write when the window closes.
        test::press(test::openEditor(*m_grid), Qt::Key_Escape);
    });
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].icon(), ui::vbCritical);
    EXPECT_EQ(stored(), QStringList({"A=Prima", "B=Seconda"}));
}

TEST_F(FTabellaTest, RowWithoutCodeIsRefusedAndNotWritten) {
    test::ScopedScriptedPrompter boxes;
    // Only the fixed start of the text is given, since the engine's own description follows it.
    boxes.expectMsgBox(ui::vbOK, "Errore inserimento dati: ");
    whileOpen("PROMO_DINAMICHE", kCodiceDescrizione, [&] {
        enter(0, 1, "Senza codice");  // Enter in the last cell writes the row: refused
        // Lets whatever the key press has queued run before the grid's state is read.
        QCoreApplication::processEvents();
        EXPECT_TRUE(m_grid->onNewRow());
        // Dropped here by hand, so the empty table below does not depend on how closing treats a
        // pending row.
        m_grid->cancelRow();
    });
    EXPECT_TRUE(stored().isEmpty());
}

// In a one-column table each Enter writes its row, and the next one typed is a new row.
TEST_F(FTabellaTest, OneColumnRowsTypedOneAfterTheOtherAreAllWritten) {
    whileOpen("ZONE", {"DESCR", "Zona", 100, ""}, [&] {
        enter(0, 0, "Nord Est");
        QCoreApplication::processEvents();
        // The new-row line has moved down: with one row stored the last index is 1.
        enter(m_grid->model()->rowCount() - 1, 0, "Sud");
        QCoreApplication::processEvents();
        EXPECT_TRUE(caption().endsWith("/2")) << caption().toStdString();
    });
    db::Recordset rs = m_db.openRecordset("SELECT DESCR FROM ZONE ORDER BY DESCR");
    QStringList zones;
    for (; !rs.eof(); rs.moveNext())
        zones << rs.value(0).toString();
    EXPECT_EQ(zones, QStringList({"Nord Est", "Sud"}));
}

TEST_F(FTabellaTest, FirstRowOfAnEmptyTableIsWrittenAndBecomesCurrent) {
    whileOpen("PROMO_DINAMICHE", kCodiceDescrizione, [&] {
        EXPECT_EQ(caption(), "0/0");
        // The code goes in first, because Enter in the last cell writes the row and a row without
        // a code is refused.
        enter(0, 0, "N1");
        enter(0, 1, "L'alba");
        test::press(m_grid, Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_EQ(m_grid->row(), 0);
        EXPECT_EQ(caption(), "1/1");
    });
    // The quote guard: an apostrophe is stored as the acute accent.
    EXPECT_EQ(stored(), QStringList{QString("N1=L") + QChar(0xB4) + "alba"});
}

TEST_F(FTabellaTest, AnEditedProductLineGetsItsStamp) {
    m_db.execute("INSERT INTO LINEE (LINEA, DESCR) VALUES ('L1', 'Linea')",
                 db::ExecuteMode::FailOnError);
    // The editor takes the stamp from this clock. LASTUPDATE is not among the columns shown, so
    // its value can't come from typing.
    vb::PinnedClock pinned(QDateTime(QDate(2025, 5, 2), QTime(8, 0), QTimeZone::utc()));
    whileOpen("LINEE", {"LINEA", "Codice", 25, "K", "DESCR", "Descrizione", 75, ""},
              [&] { enter(0, 1, "Cambiata"); });
    db::Recordset rs = m_db.openRecordset("SELECT DESCR, LASTUPDATE FROM LINEE");
    EXPECT_EQ(rs.value(0).toString(), "Cambiata");
    EXPECT_EQ(rs.value(1).toDateTime().toString("dd/MM/yyyy hh:mm"), "02/05/2025 08:00");
}

TEST_F(FTabellaTest, ClosingSavesAPendingRowOrDropsItSilently) {
    whileOpen("PROMO_DINAMICHE", kCodiceDescrizione, [&] {
        enter(0, 0, "K1");
        // Typed but not confirmed with Enter: closing has to take the text from the open editor
        // and then write the row.
        test::typeInto(*m_grid, 0, 1, "Aperta");  // editor still open at closing
    });
    EXPECT_EQ(stored(), QStringList{"K1=Aperta"});
    test::ScopedScriptedPrompter boxes;  // no box may show
    whileOpen("PROMO_DINAMICHE", kCodiceDescrizione, [&] {
        enter(1, 0, "K1");  // a duplicate on the new-row line
        enter(1, 1, "Doppia");
    });
    EXPECT_EQ(stored(), QStringList{"K1=Aperta"});
}

TEST_F(FTabellaTest, DeleteKeyRemovesTheRowPickedWithItsSelector) {
    seed({"A=Prima", "B=Seconda"});
    whileOpen("PROMO_DINAMICHE", kCodiceDescrizione, [&] {
        // Delete acts on a row picked as a whole. No box is scripted, so the row goes without a
        // question.
        m_grid->selectRow(0);
        test::press(m_grid, Qt::Key_Delete);
        EXPECT_EQ(caption(), "1/1");
    });
    EXPECT_EQ(stored(), QStringList{"B=Seconda"});
}

TEST_F(FTabellaTest, ColoursHaveTheSearchByDescription) {
    for (const auto& [id, descr] : {std::pair{"1", "Blu"}, {"2", "Rosso"}, {"3", "Verde"}})
        m_db.execute("INSERT INTO COLORI (IDCOLORE, DESCR) VALUES (?, ?)",
                     db::ExecuteMode::FailOnError, {id, descr});
    test::ScopedScriptedPrompter boxes;
    // One box for two searches: "ro" finds Rosso in row 1 although the case differs, and "Giallo"
    // finds nothing.
    boxes.expectMsgBox(ui::vbOK, "Nessun prodotto trovato.");
    whileOpen("COLORI", {"IDCOLORE", "Codice", 30, "K", "DESCR", "Descrizione", 70, ""}, [&] {
        auto* box = m_window.findChild<QLineEdit*>("TxtRicerca");
        auto* button = m_window.findChild<QPushButton*>("ButtonPlus1");
        EXPECT_TRUE(button->isVisible());
        box->setText("ro");
        button->click();
        EXPECT_EQ(m_grid->row(), 1);
        box->setText("Giallo");
        button->click();
        // The failed search has not moved the current row.
        EXPECT_EQ(m_grid->row(), 1);
    });
}

}  // namespace
}  // namespace ordivo::masterdata

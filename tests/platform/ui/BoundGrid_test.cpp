/*
 * Drives a data-bound grid with key presses and mouse clicks, and checks both what the cells show
 * and what the table holds. A recordset goes into the data source, columns are usually set, and
 * the source is then bound to the grid. An edit passes from the cell editor through the hooks to
 * the table, and a refused one leaves the editor open with its text. Grid and source share one
 * current record, so moving either moves the other. A new row gathers its values on the extra last
 * line and is written as a whole.
 */
#include "platform/ui/BoundGrid.h"

#include "GridTestRows.h"
#include "GridTyping.h"
#include "support/ArchiveFixture.h"
#include "support/QStringPrinter.h"
#include "support/ScopedScriptedPrompter.h"

#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/ui/ScopedPrompter.h"
#include "platform/ui/Twips.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QVBoxLayout>

#include <functional>

namespace ordivo::ui {
namespace {

using test::boundTo;

// A window's handler of Enter in its grid, seeing the key before the grid does.
class EnterHandler : public QObject {
public:
    explicit EnterHandler(std::function<void()> act) : m_act(std::move(act)) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Key_Return is the main keyboard's key and Key_Enter the keypad's; both count as Enter.
        if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
        m_act();
        // Returning true consumes the key, so the watched object does not receive it after the
        // action has run.
        return true;
    }

private:
    std::function<void()> m_act;
};

class BoundGridTest : public test::ArchiveTest {
protected:
    // The base set-up runs first because the seeding writes to m_db. Each seed reads as COD=DESCR.
    void SetUp() override {
        test::ArchiveTest::SetUp();
        test::seedPromo(m_db, {"A=Prima", "B=Seconda", "C=Terza"});
    }
    // The tests address records by row number, so the order matters: with ORDER BY COD, rows 0, 1
    // and 2 are A, B and C.
    void open(const QString& sql = "SELECT * FROM PROMO_DINAMICHE ORDER BY COD") {
        m_source.setRecordset(m_db.openRecordset(sql));
        m_grid.setColumns({boundTo("Codice", "COD"), boundTo("Descrizione", "DESCR")});
        m_grid.setDataSource(&m_source);
        m_grid.show();
    }
    QStringList stored() { return test::storedPromo(m_db); }
    QString shown(int row, int column) { return test::shownCell(m_grid, row, column); }
    QLineEdit* type(int row, int column, const QString& text) {
        return test::typeInto(m_grid, row, column, text);
    }
    void press(QWidget* target, Qt::Key key) { test::press(target, key); }
    // Moves the current cell to the row as a side effect.
    db::Bookmark bookmarkOfRow(int row) {
        m_grid.setCurrentIndex(m_grid.model()->index(row, 0));
        return m_grid.bookmark();
    }
    void clickRowSelector(int row, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QHeaderView* header = m_grid.verticalHeader();
        // The middle of the row's header section in viewport coordinates: a section starting at 40
        // and 20 high is clicked at 50.
        const int y = header->sectionViewportPosition(row) + header->sectionSize(row) / 2;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, mods, QPoint(5, y));
    }

    // Declared before the grid, so it is destroyed after it and the grid never outlives the source
    // it is bound to.
    db::DataSource m_source;
    BoundGrid m_grid;
};

TEST_F(BoundGridTest, EnterStoresTheCellEscapeCancelsIt) {
    open();
    QLineEdit* editor = type(1, 1, "Cambiata");
    ASSERT_NE(editor, nullptr);
    press(editor, Qt::Key_Return);
    EXPECT_FALSE(m_grid.isEditing());
    EXPECT_EQ(shown(1, 1), "Cambiata");

    editor = type(2, 1, "Annullata");
    ASSERT_NE(editor, nullptr);
    press(editor, Qt::Key_Escape);
    EXPECT_FALSE(m_grid.isEditing());
    // Read from the table, not the grid: the first edit was stored and the cancelled one left no
    // trace.
    EXPECT_EQ(stored(), QStringList({"A=Prima", "B=Cambiata", "C=Terza"}));
}

TEST_F(BoundGridTest, CancelInBeforeUpdateKeepsTheEditOpenAndTheRowUnchanged) {
    open();
    CellUpdate seen;
    m_grid.hooks().beforeColUpdate = [&](CellUpdate& c) {
        // Copied before the refusal, so the old and new values can be checked after the hook has
        // returned.
        seen = c;
        c.cancel = true;
    };
    QLineEdit* editor = type(0, 1, "Rifiutata");
    ASSERT_NE(editor, nullptr);
    press(editor, Qt::Key_Return);
    EXPECT_TRUE(m_grid.isEditing());
    EXPECT_EQ(editor->text(), "Rifiutata");
    EXPECT_EQ(seen.oldValue, "Prima");
    EXPECT_EQ(seen.newValue, "Rifiutata");
    // Moving to another row does not leave the refused cell either.
    m_grid.setCurrentIndex(m_grid.model()->index(2, 1));
    EXPECT_EQ(m_grid.currentIndex().row(), 0);
    press(editor, Qt::Key_Escape);
    EXPECT_FALSE(m_grid.isEditing());
    EXPECT_EQ(stored(), QStringList({"A=Prima", "B=Seconda", "C=Terza"}));
}

TEST_F(BoundGridTest, DuplicateKeyShowsTheEngineMessageAndKeepsTheEdit) {
    open();
    test::ScopedScriptedPrompter boxes;
    boxes.expectMsgBox(vbOK, "valori duplicati");
    // B is already the key of row 1, so storing it over A breaks the unique key.
    QLineEdit* editor = type(0, 0, "B");
    ASSERT_NE(editor, nullptr);
    press(editor, Qt::Key_Return);
    EXPECT_TRUE(m_grid.isEditing());
    EXPECT_EQ(boxes.pending(), 0);
    press(editor, Qt::Key_Escape);
    EXPECT_EQ(shown(0, 0), "A");
    EXPECT_EQ(stored(), QStringList({"A=Prima", "B=Seconda", "C=Terza"}));
}

// A real box takes the focus from the editor while it is shown.
class FocusTakingPrompter : public test::ScriptedPrompter {
public:
    // Sends the focus loss synchronously while the grid is still reporting the error. An item
    // view's editor normally commits when it loses focus, which here would try the refused value
    // again and raise a second box.
    int msgBox(const QString& prompt, int style, const QString& title) override {
        if (QLineEdit* editor = m_grid ? test::openEditor(*m_grid) : nullptr) {
            QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
            QCoreApplication::sendEvent(editor, &out);
        }
        return test::ScriptedPrompter::msgBox(prompt, style, title);
    }
    // Not owned. While it is null, no focus event is sent and the box is only recorded.
    BoundGrid* m_grid = nullptr;
};

TEST_F(BoundGridTest, BoxTakingTheFocusDoesNotBringAnotherOrCloseTheEdit) {
    open();
    FocusTakingPrompter boxes;
    boxes.m_grid = &m_grid;
    ScopedPrompter install(boxes);
    boxes.expectMsgBox(vbOK, "duplicati");
    QLineEdit* editor = type(0, 0, "B");
    ASSERT_NE(editor, nullptr);
    press(editor, Qt::Key_Return);
    EXPECT_EQ(boxes.shown().size(), 1);
    EXPECT_TRUE(m_grid.isEditing());
    // The same editor object, so the edit was not closed and reopened behind the box.
    EXPECT_EQ(test::openEditor(m_grid), editor);
}

TEST_F(BoundGridTest, ErrorHookReplacesTheGridsMessage) {
    open();
    test::ScopedScriptedPrompter boxes;  // no box may show
    int number = 0;
    // Returning true tells the grid that the error has been dealt with, so it shows no box of its
    // own.
    m_grid.hooks().error = [&](int n, const QString&) {
        number = n;
        return true;
    };
    // The 51 characters are refused when the cell is stored, and the hook receives the engine's
    // error number.
    QLineEdit* editor = type(0, 1, QString(51, 'x'));
    ASSERT_NE(editor, nullptr);
    press(editor, Qt::Key_Return);
    EXPECT_EQ(number, 3163);
    EXPECT_TRUE(m_grid.isEditing());
}

TEST_F(BoundGridTest, NewRowLineIsWrittenWholeWhenLeft) {
    open();
    m_grid.setAllowAddNew(true);
    // Records fill rows 0 to 2, so the new-row line has index 3 and the model counts 4 rows.
    const int newLine = 3;
    ASSERT_EQ(m_grid.model()->rowCount(), 4);
    // The row is not written cell by cell, only when the line is left.
    press(type(newLine, 0, "D"), Qt::Key_Tab);
    EXPECT_EQ(stored().size(), 3);
    type(newLine, 1, "Quarta");
    m_grid.setCurrentIndex(m_grid.model()->index(0, 0));
    // Lets anything the grid has put off until after the move run before the table is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(stored(), QStringList({"A=Prima", "B=Seconda", "C=Terza", "D=Quarta"}));
    // Four records and a fresh new-row line below them.
    EXPECT_EQ(m_grid.model()->rowCount(), 5);
    EXPECT_EQ(m_grid.row(), 0);
}

// Enter on the new-row line goes on to the next cell and at the last one writes the row, so
// the next row typed is a new one instead of overwriting it.
TEST_F(BoundGridTest, EnterThroughTheNewRowLineWritesItAtItsLastCell) {
    open();
    m_grid.setAllowAddNew(true);
    press(type(3, 0, "D"), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(stored().size(), 3);
    ASSERT_TRUE(m_grid.isEditing());
    EXPECT_EQ(m_grid.col(), 1);
    // The grid opened this editor itself when Enter moved on, so the key goes to whatever has the
    // focus. Without Shift, Key_A types a small a.
    press(QApplication::focusWidget(), Qt::Key_A);
    press(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(stored(), QStringList({"A=Prima", "B=Seconda", "C=Terza", "D=a"}));
    // The last model row is the new-row line: with D stored there are 5 rows, so this is row 4.
    // Typing at the old index 3 would overwrite D.
    press(type(m_grid.model()->rowCount() - 1, 0, "E"), Qt::Key_Return);
    QCoreApplication::processEvents();
    press(QApplication::focusWidget(), Qt::Key_B);
    press(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(stored(), QStringList({"A=Prima", "B=Seconda", "C=Terza", "D=a", "E=b"}));
}

TEST_F(BoundGridTest, RefusedNewRowStaysOnTheLineWithItsValues) {
    open();
    m_grid.setAllowAddNew(true);
    test::ScopedScriptedPrompter boxes;
    // COD is never filled in, so the refusal comes when the whole row is written, not when DESCR
    // is entered.
    boxes.expectMsgBox(vbOK, "Null");
    press(type(3, 1, "Senza codice"), Qt::Key_Return);  // the last cell: the row is written
    QCoreApplication::processEvents();
    EXPECT_TRUE(m_grid.onNewRow());
    EXPECT_EQ(shown(3, 1), "Senza codice");
    EXPECT_EQ(stored().size(), 3);
    press(&m_grid, Qt::Key_Escape);  // drops the row
    EXPECT_EQ(shown(3, 1), "");
}

TEST_F(BoundGridTest, RowSelectorsKeepClickOrderAndDeleteDeletesThem) {
    open();
    m_grid.setAllowDelete(true);
    // All three are taken before the first click, because bookmarkOfRow moves the current cell and
    // could disturb the rows picked.
    const db::Bookmark a = bookmarkOfRow(0);
    const db::Bookmark b = bookmarkOfRow(1);
    const db::Bookmark c = bookmarkOfRow(2);

    clickRowSelector(2);
    clickRowSelector(0, Qt::ControlModifier);
    clickRowSelector(1, Qt::ControlModifier);
    // The order of the clicks, not of the rows: C, then A, then B.
    EXPECT_EQ(m_grid.selBookmarks(), (QList<db::Bookmark>{c, a, b}));
    clickRowSelector(0, Qt::ControlModifier);  // picked again: dropped
    EXPECT_EQ(m_grid.selBookmarks(), (QList<db::Bookmark>{c, b}));
    // A row picked again goes to the end, giving C, B, A; removing index 0 then leaves B, A.
    clickRowSelector(0, Qt::ControlModifier);
    m_grid.removeSelBookmark(0);  // the first picked goes, and its row is no longer picked
    EXPECT_EQ(m_grid.selBookmarks(), (QList<db::Bookmark>{b, a}));
    EXPECT_FALSE(m_grid.selectionModel()->isRowSelected(2));

    press(&m_grid, Qt::Key_Delete);
    // Delete removes the two rows still picked, B and A. C survives because it was dropped from
    // the selection first.
    EXPECT_EQ(stored(), QStringList({"C=Terza"}));
    EXPECT_TRUE(m_grid.selBookmarks().isEmpty());
}

TEST_F(BoundGridTest, LargeTableIsFetchedAsTheGridReachesIt) {
    {
        db::Transaction tx(m_db);
        // Zero padding makes text order equal number order: 42 becomes Z00042. Without it Z10
        // would sort before Z9, and position 4999 would not hold the last number.
        for (int i = 0; i < 5000; ++i)
            m_db.execute("INSERT INTO ZONE (DESCR) VALUES (?)", db::ExecuteMode::FailOnError,
                         {QString("Z%1").arg(i, 5, 10, QChar('0'))});
        tx.commit();
    }
    m_source.setRecordset(m_db.openRecordset("SELECT * FROM ZONE ORDER BY DESCR"));
    m_grid.setColumns({boundTo("Zona", "DESCR")});
    m_grid.setDataSource(&m_source);
    m_grid.setAllowAddNew(true);
    // No new-row line until the last record is in.
    EXPECT_LT(m_grid.model()->rowCount(), 5000);
    // Positions count from 0, so 4999 is the last of the 5000 records. Setting its bookmark then
    // makes the grid fetch every row up to it.
    m_source.recordset().setAbsolutePosition(4999);
    m_grid.setBookmark(m_source.recordset().bookmark());
    EXPECT_EQ(m_grid.row(), 4999);
    EXPECT_EQ(shown(4999, 0), "Z04999");
    // The 5000 records plus the new-row line, which appears now that the end has been reached.
    EXPECT_EQ(m_grid.model()->rowCount(), 5001);
}

TEST_F(BoundGridTest, ColumnTableDrivesCaptionsFormatsAndVisibility) {
    // A date between # signs reads month first, so this is 5 March and the day-first format below
    // shows 05/03/2024.
    m_db.execute("INSERT INTO LINEE (LINEA, DESCR, LASTUPDATE) VALUES ('L1', 'Linea', "
                 "#03/05/2024 10:30:00#)", db::ExecuteMode::FailOnError);
    m_source.setRecordset(m_db.openRecordset("SELECT * FROM LINEE"));
    GridColumn when = boundTo("Aggiornata", "LASTUPDATE");
    when.numberFormat = "dd/mm/yyyy";
    when.locked = true;
    GridColumn hidden = boundTo("Descrizione", "DESCR");
    // A hidden column keeps its place in the model, so the date column is still index 2.
    hidden.visible = false;
    m_grid.setColumns({boundTo("Codice", "LINEA"), hidden, when});
    m_grid.setDataSource(&m_source);
    EXPECT_EQ(m_grid.model()->headerData(2, Qt::Horizontal).toString(), "Aggiornata");
    EXPECT_EQ(shown(0, 2), "05/03/2024");
    EXPECT_TRUE(m_grid.isColumnHidden(1));
    EXPECT_FALSE(m_grid.model()->flags(m_grid.model()->index(0, 2)) & Qt::ItemIsEditable);
    EXPECT_TRUE(m_grid.model()->flags(m_grid.model()->index(0, 0)) & Qt::ItemIsEditable);
}

// The invoice list's number columns are narrower than their captions in the program's font.
TEST_F(BoundGridTest, ANarrowColumnIsWidenedToItsCaptionAWideOneKeepsItsWidth) {
    GridColumn number = boundTo("Numero Fattura", "LINEA");
    // Widths are in twips, 1440 to the inch: at 96 dots per inch 300 is 20 pixels, too few for the
    // caption, while 6000 is 400.
    number.width = 300;
    GridColumn wide = boundTo("Descrizione", "DESCR");
    wide.width = 6000;
    m_grid.setColumns({number, wide});
    m_source.setRecordset(m_db.openRecordset("SELECT * FROM LINEE"));
    m_grid.setDataSource(&m_source);
    // Measured in the header's own font, since that is what draws the caption. The comparison is
    // strict because the text also needs some margin.
    const QFontMetrics header(m_grid.horizontalHeader()->font());
    EXPECT_GT(m_grid.columnWidth(0), header.horizontalAdvance("Numero Fattura"));
    EXPECT_EQ(m_grid.columnWidth(1), twipsToPixels(6000));
}

// A narrow column with a short caption still shows its formatted values whole.
TEST_F(BoundGridTest, ANarrowFormattedColumnIsWidenedToItsValues) {
    struct Case {
        const char* id;
        const char* field;
        const char* format;
        const char* shown;
    };
    // In a format the comma groups thousands and the point marks decimals, but the output uses the
    // Italian signs: 123456789.99 is shown as 123.456.789,99. The month name is Italian too.
    const Case cases[] = {
        {"day", "D", "dd-mm-yyyy", "02-01-2025"},
        {"month_name_and_time", "D", "dd-mmm-yyyy hh:nn:ss", "02-gen-2025 00:00:00"},
        {"money", "N", "###,###,##0.00", "123.456.789,99"},
        {"negative_money", "M", "###,###,##0.00", "-12.345,50"},
    };
    // The query below selects constants, yet it returns one record per row of LINEE, so the table
    // needs a row.
    m_db.execute("INSERT INTO LINEE (LINEA, DESCR) VALUES ('L1', 'Linea')",
                 db::ExecuteMode::FailOnError);
    m_source.setRecordset(m_db.openRecordset(
        "SELECT #01/02/2025# AS D, 123456789.99 AS N, -12345.5 AS M FROM LINEE"));
    m_grid.show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        GridColumn column = boundTo("X", c.field);
        column.numberFormat = c.format;
        column.width = 300;
        m_grid.setColumns({column});
        m_grid.setDataSource(&m_source);
        // Stops here if the text is wrong, since the width check would then measure some other
        // value.
        ASSERT_EQ(shown(0, 0), c.shown);
        // Asks the delegate for the size it wants in the grid's font, so its margins are counted
        // as well as the bare text.
        QStyleOptionViewItem option;
        option.initFrom(&m_grid);
        option.font = m_grid.font();
        option.fontMetrics = QFontMetrics(m_grid.font());
        option.widget = &m_grid;
        const int needed =
            m_grid.itemDelegate()->sizeHint(option, m_grid.model()->index(0, 0)).width();
        EXPECT_GE(m_grid.columnWidth(0), needed);
    }
}

TEST_F(BoundGridTest, WithoutAColumnTableEveryFieldOfTheSourceIsShown) {
    m_source.setRecordset(m_db.openRecordset("SELECT DESCR, COD FROM PROMO_DINAMICHE"));
    // No columns were set before binding, so the grid takes them from the recordset in the order
    // of the SELECT, with DESCR first.
    m_grid.setDataSource(&m_source);
    ASSERT_EQ(m_grid.columns().size(), 2);
    EXPECT_EQ(m_grid.model()->headerData(0, Qt::Horizontal).toString(), "DESCR");
    // Another recordset brings its own fields.
    m_source.setRecordset(m_db.openRecordset("SELECT COD FROM PROMO_DINAMICHE ORDER BY COD"));
    // The grid is not bound again: the new recordset reaches it through the source, and the
    // columns taken from the old one are replaced.
    ASSERT_EQ(m_grid.columns().size(), 1);
    EXPECT_EQ(shown(0, 0), "A");
}

TEST_F(BoundGridTest, GridAndDataSourceShareTheCurrentRecord) {
    open();
    m_source.moveLast();
    EXPECT_EQ(m_grid.row(), 2);
    m_grid.setCurrentIndex(m_grid.model()->index(1, 1));
    // The other direction: choosing a cell in the grid moves the source's recordset to that
    // record.
    EXPECT_EQ(m_source.recordset().value("COD").toString(), "B");
    m_grid.refresh();  // the same place after a requery
    EXPECT_EQ(m_grid.row(), 1);
}

TEST_F(BoundGridTest, RefreshShowsRowsAddedMeanwhile) {
    open();
    // 0 sorts before A, so after the requery the new record takes row 0 and pushes the others
    // down.
    m_db.execute("INSERT INTO PROMO_DINAMICHE (COD, DESCR) VALUES ('0', 'Zero')",
                 db::ExecuteMode::FailOnError);
    m_grid.refresh();
    EXPECT_EQ(m_grid.model()->rowCount(), 4);
    EXPECT_EQ(shown(0, 0), "0");
}

TEST_F(BoundGridTest, RowChangeAndCellButtonRaiseTheirHooks) {
    open();
    QList<int> moves;
    int buttonColumn = -1;
    m_grid.hooks().rowColChange = [&](int row, int column) { moves << row << column; };
    m_grid.hooks().buttonClick = [&](int column) { buttonColumn = column; };
    // Changed on a copy and handed back with setColumn, which is what makes the grid take up the
    // button.
    GridColumn withButton = m_grid.columns()[1];
    withButton.button = true;
    m_grid.setColumn(1, withButton);
    m_grid.setCurrentIndex(m_grid.model()->index(0, 0));
    m_grid.setCurrentIndex(m_grid.model()->index(1, 1));
    // Selecting 0, 0 again changes nothing. The move to 1, 1 raises the hook once, with the cell
    // being left: 0, 0.
    EXPECT_EQ(moves, (QList<int>{0, 0}));  // opened on the first record already
    EXPECT_EQ(m_source.position(), 1);
    const QRect cell = m_grid.visualRect(m_grid.currentIndex());
    // Clicks 3 pixels in from the cell's right edge, on the button and not on the text.
    QTest::mouseClick(m_grid.viewport(), Qt::LeftButton, {}, cell.topRight() + QPoint(-3, 3));
    EXPECT_EQ(buttonColumn, 1);
}

// Where a window catches Enter in its grid: on the grid itself (the product picker's quick
// pick, pressing the default button), on its viewport, or on the dialog, which a key used by
// the grid never reaches; or nowhere, where Enter in a cell leaves the default button alone.
// Wherever the handler runs, the value typed is stored already.
enum class EnterAt { Nowhere, Grid, Viewport, Dialog };
struct EnterCase {
    const char* id;
    EnterAt at;
    bool handlerRuns;
};
const EnterCase kEnter[] = {{"nowhere", EnterAt::Nowhere, false},
                            {"on_the_grid", EnterAt::Grid, true},
                            {"on_the_viewport", EnterAt::Viewport, true},
                            {"on_the_dialog", EnterAt::Dialog, false}};

// BoundGridTest is already a test fixture, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second ::testing::Test base.
class EnterInACellTest : public BoundGridTest, public ::testing::WithParamInterface<EnterCase> {};

TEST_P(EnterInACellTest, StoresTheCellBeforeTheWindowActsOnTheKey) {
    const EnterCase& c = GetParam();
    QDialog dialog;
    // Uses its own grid, owned by the dialog, in place of m_grid. The shared m_source is a fixture
    // member, so it outlives both.
    auto* grid = new BoundGrid(&dialog);
    auto* ok = new QPushButton("Ok", &dialog);
    // As the default button, Ok would be clicked by any Enter that reached the dialog, so the
    // cases without a handler also show that the key stays in the grid.
    ok->setDefault(true);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(grid);
    layout->addWidget(ok);
    m_source.setRecordset(m_db.openRecordset("SELECT * FROM PROMO_DINAMICHE ORDER BY COD"));
    grid->setColumns({boundTo("Codice", "COD"), boundTo("Descrizione", "DESCR")});
    grid->setDataSource(&m_source);
    // Gains one entry per click of Ok, holding the table as it was at that moment, so it records
    // both how often and how late the action ran.
    QList<QStringList> readByOk;
    QObject::connect(ok, &QPushButton::clicked, [&] { readByOk << stored(); });
    EnterHandler handler([ok] { ok->click(); });
    // Indexed by the value of EnterAt, so the order must follow the enumerators. Nowhere maps to
    // null and installs no filter.
    QObject* at[] = {nullptr, grid, grid->viewport(), &dialog};
    if (QObject* target = at[int(c.at)]) target->installEventFilter(&handler);
    dialog.show();
    dialog.activateWindow();
    // The keys below go to the focus widget, which is null until one of the program's windows is
    // active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));

    const QRect cell = grid->visualRect(grid->model()->index(2, 1));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::keyClick(grid, Qt::Key_F2);
    ASSERT_TRUE(grid->isEditing());
    // Opening the editor selects its text, so the typing replaces it: the cell ends as Scelta, not
    // TerzaScelta.
    QTest::keyClicks(QApplication::focusWidget(), "Scelta");
    press(QApplication::focusWidget(), Qt::Key_Return);

    const QStringList typed{"A=Prima", "B=Seconda", "C=Scelta"};
    // With a handler there is exactly one reading, and it already holds the typed value. An empty
    // list or an old value would mean the action was lost or ran before the cell was stored.
    EXPECT_EQ(readByOk, c.handlerRuns ? QList<QStringList>{typed} : QList<QStringList>{});
    EXPECT_FALSE(grid->isEditing());
    EXPECT_EQ(stored(), typed);
}

INSTANTIATE_TEST_SUITE_P(Handlers, EnterInACellTest, ::testing::ValuesIn(kEnter),
                         [](const auto& info) { return std::string(info.param.id); });

}  // namespace
}  // namespace ordivo::ui

// The size-by-colour window offscreen: pieces typed by keys and sent, cancel, size type and colours.
#include "documents/linetools/InsTc.h"

#include "documents/orders/OrderTestArchive.h"

#include "common/ProgramState.h"

#include "support/QStringPrinter.h"
#include "support/ScopedScriptedPrompter.h"

#include "platform/ui/Prompter.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

namespace ordivo::documents {
namespace {

// Drives the size-by-colour window with real key and button events and checks the rows it leaves
// in the staged document. open() starts the modal window on the staged row numbered 3, while a
// timer runs the test's steps inside the window's own event loop; results are checked after it
// returns. The window finds the product archive through the global common::DbPrincipale, which the
// fixture sets and resets. Message boxes are answered by a scripted prompter, which a test must
// create before calling open().
class InsTcWindowTest : public test::OrderArchiveTest {
protected:
    void SetUp() override
    {
        OrderArchiveTest::SetUp();
        for (const char* t : {"TAGLIE", "COLORI", "PRODCOL", "LISTINI_DETT", "REGOLE"})
            m_db.execute(QString("DELETE * FROM %1").arg(t));
        m_scratch.execute("DELETE * FROM DETT_ORD");
        common::DbPrincipale = m_db;
        insert("TAGLIE", {{"IDTAGLIA", "TG"}, {"T01", "S"}, {"T02", "M"}, {"T03", "L"}});
        insert("TAGLIE", {{"IDTAGLIA", "NUM"}, {"T01", "40"}, {"T02", "42"}});
        for (const auto& [id, descr] : {std::pair{"B", "Blu"}, std::pair{"R", "Rosso"}}) {
            insert("COLORI", {{"IDCOLORE", id}, {"DESCR", descr}});
            insert("PRODCOL", {{"IDPROD", "P1"}, {"IDCOLORE", id}, {"DESCOLORE", descr}});
        }
        // This is the row the window opens on. Its size type, TG, decides which entry the size
        // list starts with.
        insertInto(m_scratch, "DETT_ORD", {{"ID_KEY", 4}, {"CODPRO", "P1"}, {"RIGA", 3},
                                           {"TAGLIA", "TG"}, {"PREZZO", 12.5}, {"DITTA", "F1"},
                                           {"CODCLI", "C1"}});
    }
    void TearDown() override
    {
        // The global is emptied before the base class takes the archive down, so it does not
        // outlive the test with a handle on it.
        common::DbPrincipale = db::Database();
        OrderArchiveTest::TearDown();
    }
    // Opens the window on the staged row and runs steps while it is shown.
    void open(const QString& mode, std::function<void(QWidget&)> steps)
    {
        bool shown = false;
        QTimer steering;  // gone with this call when no window was shown
        steering.setSingleShot(true);
        QObject::connect(&steering, &QTimer::timeout, [&] {
            // The zero timeout fires once the window runs its event loop, and by then it is the
            // active modal widget.
            QWidget* w = QApplication::activeModalWidget();
            ASSERT_NE(w, nullptr);
            ASSERT_EQ(w->objectName(), "InsTc");
            shown = true;
            steps(*w);
            // Steps that leave the window open would keep Apri from returning, so it is cancelled
            // here.
            if (w->isVisible()) w->findChild<QPushButton*>("btAnnulla")->click();
        });
        steering.start(0);
        db::Recordset rows = m_scratch.openRecordset("SELECT * FROM DETT_ORD WHERE RIGA=3");
        CondizioniDocumento conditions;
        conditions.tipoDocumento = "Offerta";
        // The number passed, 7, is the first one for new colour rows.
        InsTc::Apri(rows, m_scratch, mode, 7, conditions);
        m_shown = shown;
    }
    static void keys(QWidget& w, const QList<Qt::Key>& list)
    {
        auto* grid = w.findChild<QTableWidget*>("Grid1");
        // Keys go to the table itself, so they act on its current cell.
        for (Qt::Key k : list) QTest::keyClick(grid, k);
    }
    QVariant field(const QString& colour, const QString& name)
    {
        return scalar(m_scratch, "SELECT " + name + " FROM DETT_ORD WHERE COLORE=?", {colour});
    }
    int rows() { return scalar(m_scratch, "SELECT COUNT(*) FROM DETT_ORD").toInt(); }
    bool m_shown = false;
};

TEST_F(InsTcWindowTest, PiecesTypedByKeysBecomeOneRowPerColour)
{
    ordivo::test::ScopedScriptedPrompter boxes;
    // Nothing sets the current cell, so typing starts at Blu's first size. Enter moves on one
    // column: S, M, L, total, then the next colour. The letter A leaves no mark, and Rosso gets 3.
    open("I", [&](QWidget& w) {
        EXPECT_EQ(w.findChild<QComboBox*>("DbCmbTpTagl")->currentText(), "TG - S,M,L ...");
        EXPECT_EQ(w.findChild<QLineEdit*>("Prezzo")->text(), "12,50");
        // Blu: S 15 (1, 2, Backspace, 5), M 2; Enter on the total goes to Rosso's first size.
        keys(w, {Qt::Key_1, Qt::Key_2, Qt::Key_Backspace, Qt::Key_5, Qt::Key_Return, Qt::Key_2,
                 Qt::Key_Return, Qt::Key_Return, Qt::Key_Return, Qt::Key_A, Qt::Key_3});
        w.findChild<QPushButton*>("btEnd")->click();
        EXPECT_FALSE(w.isVisible());
    });
    ASSERT_TRUE(m_shown);
    EXPECT_EQ(rows(), 2);  // the source row gave its place to the colours
    EXPECT_EQ(field("B", "T01").toDouble(), 15);
    // Blu's quantity is the sum over its sizes, 15 + 2 = 17; its row takes number 7 and Rosso's
    // takes 8.
    EXPECT_EQ(field("B", "QTA").toDouble(), 17);
    EXPECT_EQ(field("B", "RIGA").toInt(), 7);
    EXPECT_EQ(field("B", "LIB3").toString(), "Offerta");
    EXPECT_EQ(field("R", "T01").toDouble(), 3);
    EXPECT_EQ(field("R", "RIGA").toInt(), 8);
    EXPECT_EQ(field("R", "TAGLIA").toString(), "TG");
}

TEST_F(InsTcWindowTest, CancelWritesNothingAndAnInsertedRowIsGone)
{
    ordivo::test::ScopedScriptedPrompter boxes;
    open("M", [&](QWidget& w) {
        keys(w, {Qt::Key_4});
        w.findChild<QPushButton*>("btAnnulla")->click();
    });
    EXPECT_EQ(rows(), 1);
    open("I", [&](QWidget& w) { keys(w, {Qt::Key_4}); });
    EXPECT_EQ(rows(), 0);
}

TEST_F(InsTcWindowTest, NoSizeTypeSaysSoAndShowsNothing)
{
    m_db.execute("DELETE * FROM TAGLIE");
    ordivo::test::ScopedScriptedPrompter boxes;
    boxes.expectMsgBox(ui::vbOK, "Nessuna tipologia di taglia inserita.");
    // The empty steps never run: Apri returns after the message, the timer goes with open(), and
    // m_shown stays false. The row opened for insertion is removed as on a cancel.
    open("I", [](QWidget&) {});
    EXPECT_FALSE(m_shown);
    EXPECT_EQ(rows(), 0);
}

TEST_F(InsTcWindowTest, ASizeTypeChangeAsksOnlyWithPieces)
{
    ordivo::test::ScopedScriptedPrompter boxes;
    boxes.expectMsgBox(ui::vbNo, "cambio di tipologia taglia");
    open("M", [&](QWidget& w) {
        auto* list = w.findChild<QComboBox*>("DbCmbTpTagl");
        auto* grid = w.findChild<QTableWidget*>("Grid1");
        // Emitting the signal does not move the combo box by itself, so the index of 1 checked
        // below was set by the window. NUM has two sizes, which makes four columns with colour and
        // total.
        emit list->activated(1);  // no pieces yet: rebuilt without a question
        EXPECT_EQ(grid->columnCount(), 4);
        // The table's rows do not count the headings, so row 1 is Rosso, one less than in the grid
        // logic. Column 2 is the second size, stored in T02.
        grid->setCurrentCell(1, 2);
        keys(w, {Qt::Key_6});
        emit list->activated(0);  // answered No: all stays
        EXPECT_EQ(list->currentIndex(), 1);
        EXPECT_EQ(grid->item(1, 2)->text(), "6");
        w.findChild<QPushButton*>("btEnd")->click();
    });
    EXPECT_EQ(field("R", "T02").toDouble(), 6);
    EXPECT_EQ(field("R", "TAGLIA").toString(), "NUM");
}

TEST_F(InsTcWindowTest, NewColoursFromTheFrame)
{
    ordivo::test::ScopedScriptedPrompter boxes;
    boxes.expectMsgBox(ui::vbOK, "Il codice e la descrizione sono necessari");
    boxes.expectMsgBox(ui::vbOK, QString::fromUtf8("Codice colore già esistente."));
    open("M", [&](QWidget& w) {
        w.findChild<QPushButton*>("SSCommand1")->click();
        w.findChild<QRadioButton*>("OptNewCol")->setChecked(true);
        auto* ok = w.findChild<QPushButton*>("BtAddColore");
        // Both fields are still empty, which brings the first message. The second attempt uses r,
        // which clashes with the stored R whatever the case, and the frame stays open for another
        // try.
        ok->click();
        w.findChild<QLineEdit*>("CodCol")->setText("r");
        w.findChild<QLineEdit*>("DesCol")->setText("Rosa");
        ok->click();
        EXPECT_TRUE(w.findChild<QWidget*>("FrameNewCol")->isVisible());
        w.findChild<QLineEdit*>("CodCol")->setText("V");
        ok->click();
        EXPECT_FALSE(w.findChild<QWidget*>("FrameNewCol")->isVisible());
        auto* grid = w.findChild<QTableWidget*>("Grid1");
        ASSERT_EQ(grid->rowCount(), 3);
        EXPECT_EQ(grid->item(2, 0)->text(), "Rosa");  // a colour added now comes last
    });
    // The steps never press btEnd, so open() cancels the window; the new colour is in the archive
    // all the same, because adding it does not wait for the pieces to be sent.
    EXPECT_EQ(scalar(m_db, "SELECT DESCOLORE FROM PRODCOL WHERE IDCOLORE='V'").toString(), "Rosa");
}

}  // namespace
}  // namespace ordivo::documents

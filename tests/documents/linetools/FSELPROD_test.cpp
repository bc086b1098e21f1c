// The product picker offscreen: a context, quantities typed into the grid, the answer returned.
#include "documents/linetools/FSELPROD.h"
#include "documents/linetools/FListaProdOrd.h"

#include "documents/orders/OrderTestArchive.h"

#include "support/QStringPrinter.h"
#include "support/ScopedScriptedPrompter.h"

#include "platform/db/Transaction.h"
#include "platform/ui/Prompter.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

namespace ordivo::documents {
namespace {

using namespace picker;

// Every test drives the real picker through its modal call: run() queues the steps, opens the
// window on m_context and hands back the rows it answered. Tests change m_context or the tables
// before run(), and find widgets by object name. Each answer starts with an empty entry, so the
// chosen rows begin at index 1.
class FSELPRODTest : public test::OrderArchiveTest {
protected:
    void SetUp() override
    {
        // The base fixture comes first, because the statements below already work on the archive
        // it prepares.
        OrderArchiveTest::SetUp();
        // Emptied so that the row counts the tests assert come only from what is inserted here,
        // three products unless a test adds more.
        for (const char* t : {"PRODOTTI", "LISTINI_DETT", "STORCLI"}) m_db.execute(QString("DELETE * FROM %1").arg(t));
        // The list is valid for the whole of 2025, so the document date set below, 1 June 2025,
        // falls inside it.
        insert("LISTINI", {{"ID_INTERNO", "PRINCIPALE"}, {"DESCR", "Principale"}, {"VALUTA", "EUR"},
                           {"VAL_DA", QDate(2025, 1, 1)}, {"VAL_AL", QDate(2025, 12, 31)}});
        // Only AB3 has a minimum quantity, 6, which lets a test tell a quick pick that takes the
        // minimum from one that takes 1. Wrapping the literal in QString makes the comparison one
        // of text and not of pointers.
        for (const char* code : {"AB1", "AB2", "AB3"})
            insert("PRODOTTI", {{"CODICE", code}, {"FORNITORE", "F1"}, {"DESCR", code},
                                {"PREZZO", 12.5}, {"QTAMIN", code == QString("AB3") ? 6 : 0}});
        m_context.codCli = "C1";
        m_context.ditta = "F1";
        m_context.dataDoc = QDate(2025, 6, 1);
        // Must equal the ID_INTERNO of the list inserted above.
        m_context.idList = "PRINCIPALE";
    }
    QTableView* grid() { return m_window.findChild<QTableView*>("DbgProd"); }
    // Writes straight to the model with the edit role, so no cell editor or keyboard focus is
    // involved. The result is the model's own verdict: false means the text was refused.
    bool type(int row, int column, const QString& text)
    {
        return grid()->model()->setData(grid()->model()->index(row, column), text, Qt::EditRole);
    }
    // Runs steps while the modal window is open.
    Risultato run(std::function<void()> steps)
    {
        // Queued before the call below, because that call returns only when the window closes; the
        // zero timer fires once the window's event loop is running. The steps therefore have to
        // end by closing the window, or the test never gets its answer.
        QTimer::singleShot(0, &m_window, [steps] { steps(); });
        return m_window.RichiestaArticoli(m_context);
    }
    PickerContext m_context;
    // Built with the fixture object, before SetUp runs, so it is given the addresses of the two
    // databases. Both belong to the base fixture and outlive it.
    FSELPROD m_window{&m_db, &m_scratch};
};

TEST_F(FSELPRODTest, TypedQuantitiesComeBackOnOkAndNeverReachTheArchive)
{
    ordivo::test::ScopedScriptedPrompter boxes;
    // Scripted before the run, since the box appears in the middle of the steps, when "abc" is
    // typed.
    boxes.expectMsgBox(ui::vbOK, "Inserire un dato numerico");
    const Risultato r = run([&] {
        ASSERT_EQ(grid()->model()->rowCount(), 3);
        EXPECT_TRUE(type(0, ColQuantita, "5"));
        EXPECT_TRUE(type(0, ColRipetuto, "2"));
        // Refused with the message box, so AB2 keeps no quantity and is missing from the answer.
        EXPECT_FALSE(type(1, ColQuantita, "abc"));
        // A free quantity on its own is enough for AB3 to be returned; the comma is the decimal
        // separator.
        EXPECT_TRUE(type(2, ColOmaggio, "1,5"));
        m_window.findChild<QPushButton*>("Puls_0")->click();
    });
    // The empty entry, AB1 twice because its repeat count is 2, and AB3 once: 1 + 2 + 1 = 4.
    ASSERT_EQ(r.size(), 4);
    EXPECT_TRUE(r[0].isEmpty());
    EXPECT_EQ(r[1].value(0), "AB1");
    // Numbers come back as text with a decimal comma, so the stored 12.5 reads "12,5".
    EXPECT_EQ(r[1].value(3), "12,5");
    EXPECT_EQ(r[1].value(7), "5");
    EXPECT_EQ(r[2], r[1]);
    EXPECT_EQ(r[3].value(0), "AB3");
    EXPECT_EQ(r[3].value(9), "1,5");
    // The confirmed choice has left the product's TMP field Null in the main archive.
    EXPECT_TRUE(scalar(m_db, "SELECT TMP FROM PRODOTTI WHERE CODICE='AB1'").isNull());
}

// Typed as a user types: a click on the cell, the keys, then Enter.
class FSELPRODKeysTest : public FSELPRODTest {
protected:
    // Unlike type(), this sends mouse and key events, so the grid's own editing and focus handling
    // are part of what is tested. It returns void because the ASSERT macro needs that.
    void typeKeys(int row, int column, const char* keys)
    {
        m_window.activateWindow();
        // Key events go to whichever widget has the focus, and there may be none until the window
        // is active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_window));
        QTableView* g = grid();
        // visualRect gives viewport coordinates, which is why the click goes to the viewport and
        // not to the table view itself.
        const QRect cell = g->visualRect(g->model()->index(row, column));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::keyClicks(QApplication::focusWidget(), keys);
    }
    // A picker that did not close is closed with nothing, so the case fails instead of waiting.
    void closeIfOpen()
    {
        // Puls_1 cancels, which leaves only the empty entry in the answer; the callers' check for
        // two entries then fails.
        if (m_window.isVisible()) m_window.findChild<QPushButton*>("Puls_1")->click();
    }
};

// Enter in a cell being typed stores it first; the quick pick then finds the quantity typed
// and keeps it instead of its own 1.
TEST_F(FSELPRODKeysTest, AQuantityTypedAndConfirmedWithEnterIsTheOneTaken)
{
    ordivo::test::ScopedScriptedPrompter boxes;
    const Risultato r = run([&] {
        typeKeys(1, ColQuantita, "7");
        // The focus widget is asked for again because typing may have moved the focus from the
        // grid into a cell editor.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        closeIfOpen();
    });
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(r[1].value(0), "AB2");
    EXPECT_EQ(r[1].value(7), "7");
}

// Nothing clicked first: the picker opens with the keys going to the first product's quantity.
TEST_F(FSELPRODKeysTest, SevenAndEnterStraightAfterOpeningTakeTheFirstProductWithSeven)
{
    ordivo::test::ScopedScriptedPrompter boxes;
    const Risultato r = run([&] {
        m_window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_window));
        // Checked before any key is sent: the grid must own the focus without a click, or the 7
        // would go elsewhere.
        EXPECT_EQ(QApplication::focusWidget(), grid());
        QTest::keyClicks(QApplication::focusWidget(), "7");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        closeIfOpen();
    });
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(r[1].value(0), "AB1");
    EXPECT_EQ(r[1].value(7), "7");
}

// The same window is opened three times. AB1 gets a 5 in both cancelled rounds, yet the last
// answer holds AB3 alone, so a cancelled quantity does not leak into a later opening.
TEST_F(FSELPRODTest, EscAndCancelGiveNothingQuickPickTakesTheMinimum)
{
    ordivo::test::ScopedScriptedPrompter boxes;
    Risultato r = run([&] {
        type(0, ColQuantita, "5");
        QTest::keyClick(&m_window, Qt::Key_Escape);
    });
    // Cancelling does not give an empty answer: the single leading entry is still there, so
    // callers have to look for more than one.
    EXPECT_EQ(r.size(), 1);
    r = run([&] {
        type(0, ColQuantita, "5");
        m_window.findChild<QPushButton*>("Puls_1")->click();
    });
    EXPECT_EQ(r.size(), 1);
    // Set between runs, because run() passes m_context as it stands at that moment.
    m_context.nonCaricare = true;
    r = run([&] {
        // The signal is emitted by hand with the current index, so the cell must be made current
        // first. Row 2 is AB3, whose minimum of 6 becomes the quantity.
        grid()->setCurrentIndex(grid()->model()->index(2, ColQuantita));
        emit grid()->doubleClicked(grid()->currentIndex());
    });
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(r[1].value(0), "AB3");
    EXPECT_EQ(r[1].value(7), "6");
}

TEST_F(FSELPRODTest, AnExactCodeFoundAheadIsTakenWithOneAndAHiddenProductStillReturned)
{
    ordivo::test::ScopedScriptedPrompter boxes;
    boxes.expectMsgBox(ui::vbOK, "Nessun prodotto trovato.");
    // Has to be called before the search click, which blocks in a modal prompt. The timer then
    // fires inside the prompt's event loop, fills it in and confirms. The text is captured by
    // value because the inner lambda runs after answer() has returned.
    auto answer = [&](const QString& text) {
        QTimer::singleShot(0, [text] {
            QWidget* prompt = QApplication::activeModalWidget();
            ASSERT_NE(prompt, nullptr);
            prompt->findChild<QLineEdit*>("Txt")->setText(text);
            prompt->findChild<QPushButton*>("Puls_0")->click();
        });
    };
    auto* cmb = m_window.findChild<QComboBox*>("CmbRic");
    auto* search = m_window.findChild<QPushButton*>("PulsRic_0");
    const Risultato r = run([&] {
        // Index 0 searches by code. The exact match takes AB3 with quantity 1, although its
        // minimum is 6; the double-click in the test above gives 6 instead.
        cmb->setCurrentIndex(0);
        answer("AB3");
        search->click();
        EXPECT_TRUE(m_window.findChild<QPushButton*>("PulsRic_1")->isVisibleTo(&m_window));
        cmb->setCurrentIndex(kRicercaDescrizione);
        answer("zzz");
        search->click();  // nothing found: the full list is back
        EXPECT_EQ(grid()->model()->rowCount(), 3);
        // Still searching descriptions, which equal the codes in this data. AB1 is merely listed,
        // not taken, and AB3 is filtered out of view, yet the confirm returns AB3 and nothing
        // else.
        answer("AB1");
        search->click();
        EXPECT_EQ(grid()->model()->rowCount(), 1);
        m_window.findChild<QPushButton*>("Puls_0")->click();
    });
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(r[1].value(0), "AB3");
    EXPECT_EQ(r[1].value(7), "1");
}

TEST_F(FSELPRODTest, CellsShowTheListsDecimalsAndTheDecimalsChosenForAColumn)
{
    // Both updates come before the run, so the window opens on the changed values.
    m_db.execute("UPDATE LISTINI SET NUMDEC=3");
    m_db.execute("UPDATE PRODOTTI SET SC3=2.26, QTA_DISPONIBILE=1234.5, PROVV=4");
    ordivo::test::ScopedScriptedPrompter boxes;
    boxes.expectInputBox(QString("1"), "numero di decimali");
    run([&] {
        auto text = [&](int column) { return grid()->model()->index(0, column).data().toString(); };
        // Price and commission follow the list's three decimals, while column 20 and the discount
        // show two.
        EXPECT_EQ(text(ColPrezzo), "12,500");
        EXPECT_EQ(text(ColProvv), "4,000");
        EXPECT_EQ(text(20), "1.234,50");
        EXPECT_EQ(text(ColSc3), "2,26");
        // An untouched repeat count already shows 1.
        EXPECT_EQ(text(ColRipetuto), "1");
        EXPECT_TRUE(type(0, ColRipetuto, "2"));
        EXPECT_EQ(text(ColRipetuto), "2");
        // Only the display is formatted; the edit role still gives the plain number.
        EXPECT_EQ(grid()->model()->index(0, ColPrezzo).data(Qt::EditRole).toDouble(), 12.5);
        // A click on the header asks for the decimals through the scripted input box. With the
        // answer 1, the stored 2.26 shows as "2,3".
        emit grid()->horizontalHeader()->sectionClicked(ColSc3);
        EXPECT_EQ(text(ColSc3), "2,3");
        // The grid keeps its own cell editors: "." still arrives as "," in every column.
        EXPECT_EQ(grid()->itemDelegateForColumn(ColSc3), nullptr);
        QAbstractItemModel* lists = m_window.findChild<QTableView*>("DbGList")->model();
        QStringList shown;
        // The whole first row is collected, so the check does not depend on which column holds the
        // start date, and a failure prints what was shown.
        for (int c = 0; c < lists->columnCount(); ++c) shown << lists->index(0, c).data().toString();
        EXPECT_TRUE(shown.contains("01-gen-2025")) << shown.join("|").toStdString();
        m_window.findChild<QPushButton*>("Puls_1")->click();
    });
}

TEST_F(FSELPRODTest, ModificaListaOpensTheClientHistoryAndTheFilterFollowsIt)
{
    ordivo::test::ScopedScriptedPrompter boxes;
    // Only AB2 is in the client's history, so ticking ChkOrd narrows three products to one.
    insert("STORCLI", {{"CODCLI", "C1"}, {"CODPRO", "AB2"}, {"DITTA", "F1"}});
    // A row count is never negative, so the final check fails if the steps stop before setting it.
    int listedAfter = -1;
    run([&] {
        m_window.findChild<QCheckBox*>("ChkOrd")->click();
        EXPECT_EQ(grid()->model()->rowCount(), 1);
        // Queued before the ChkListProd click, which returns only after the history window has
        // been closed.
        QTimer::singleShot(0, [&] {
            auto* shown = m_window.findChild<FListaProdOrd*>();
            ASSERT_NE(shown, nullptr);
            auto& history = *shown;
            EXPECT_TRUE(history.isVisible());
            // The answer must be scripted before Puls_0 is clicked, since the deletion asks for
            // confirmation at once.
            boxes.expectMsgBox(ui::vbYes, "Eliminare l'articolo selezionato ?");
            history.findChild<QPushButton*>("Puls_0")->click();
            history.findChild<QPushButton*>("Puls_1")->click();
        });
        m_window.findChild<QCheckBox*>("ChkListProd")->click();
        // The history's only row is gone by now, so the filter, still on, lists nothing.
        listedAfter = grid()->model()->rowCount();
        EXPECT_FALSE(m_window.findChild<QCheckBox*>("ChkListProd")->isChecked());
        m_window.findChild<QPushButton*>("Puls_1")->click();
    });
    EXPECT_EQ(listedAfter, 0);
}


// A choice made across two lists: the confirm walks the codes in the order they were chosen
// and returns them as the list shown last prices them; a code that list lacks gives nothing.
// The main list is long enough to be read a page at a time.
TEST_F(FSELPRODTest, AChoiceAcrossTwoListsReturnsTheRowsOfTheListShownLast)
{
    // The second list prices only AB1 and AB2, at 10 and 20 instead of the products' own 12.5; AB3
    // is left out on purpose.
    insert("LISTINI", {{"ID_INTERNO", "L2"}, {"DESCR", "Secondo"}, {"VALUTA", "EUR"},
                       {"CD_DITTA", "F1"}, {"VAL_DA", QDate(2025, 1, 1)},
                       {"VAL_AL", QDate(2025, 12, 31)}});
    insert("LISTINI_DETT", {{"ID_INTERNO", "L2"}, {"CODICE", "AB1"}, {"FORNITORE", "F1"},
                            {"PREZZO", 10}, {"COSTO", 4}});
    insert("LISTINI_DETT", {{"ID_INTERNO", "L2"}, {"CODICE", "AB2"}, {"FORNITORE", "F1"},
                            {"PREZZO", 20}, {"COSTO", 10}});
    {
        db::Transaction tx(m_db);
        // The codes run from Z000 to Z599 and sort after AB3, so rows 0 to 2 stay AB1, AB2 and
        // AB3.
        for (int i = 0; i < 600; ++i)
            insert("PRODOTTI", {{"CODICE", QString("Z%1").arg(i, 3, 10, QChar('0'))},
                                {"FORNITORE", "F1"}, {"DESCR", "Riempitivo"}, {"PREZZO", 1}});
        tx.commit();
    }
    ordivo::test::ScopedScriptedPrompter boxes;
    // Opens the panel of lists, picks the list by looking for its identifier in every cell, so no
    // column number is assumed, and clicks the box again to go back.
    auto showList = [&](const QString& id) {
        m_window.findChild<QCheckBox*>("ChkList")->click();
        auto* lists = m_window.findChild<QTableView*>("DbGList");
        QAbstractItemModel* model = lists->model();
        for (int r = 0; r < model->rowCount(); ++r)
            for (int c = 0; c < model->columnCount(); ++c)
                if (model->index(r, c).data().toString() == id) emit lists->clicked(model->index(r, c));
        m_window.findChild<QCheckBox*>("ChkList")->click();
    };
    int mainRows = 0;
    QString last;
    const Risultato r = run([&] {
        QAbstractItemModel* rows = grid()->model();
        while (rows->canFetchMore({})) rows->fetchMore({});  // scrolled to the end
        // Meaningful only after the fetching loop: 3 + 600 = 603 rows.
        mainRows = rows->rowCount();
        last = grid()->model()->index(mainRows - 1, ColCodice).data().toString();
        EXPECT_TRUE(type(2, ColQuantita, "2"));  // AB3, which the second list lacks
        EXPECT_TRUE(type(0, ColQuantita, "1"));
        showList("L2");
        ASSERT_EQ(grid()->model()->rowCount(), 2);
        // The quantity typed under the main list follows AB1 into the second one.
        EXPECT_EQ(grid()->model()->index(0, ColQuantita).data().toString(), "1");
        EXPECT_TRUE(type(1, ColQuantita, "3"));
        EXPECT_TRUE(type(1, ColRipetuto, "2"));
        m_window.findChild<QPushButton*>("Puls_0")->click();
    });
    EXPECT_EQ(mainRows, 603);
    EXPECT_EQ(last, "Z599");
    // Price 10 and cost 4 come from L2; the eighth value is the quantity typed.
    const QStringList ab1{"AB1", "F1", "L2", "10", "EUR", "AB1", "1", "1", "", "0", "Confezioni", "4"};
    const QStringList ab2{"AB2", "F1", "L2", "20", "EUR", "AB2", "1", "3", "", "0", "Confezioni", "10"};
    // AB3 was chosen first but L2 lacks it, so AB1 leads; AB2 appears twice for its repeat count
    // of 2.
    EXPECT_EQ(r, (Risultato{QStringList{}, ab1, ab2, ab2}));
    EXPECT_TRUE(scalar(m_db, "SELECT TMP FROM PRODOTTI WHERE CODICE='AB1'").isNull());
}

}  // namespace
}  // namespace ordivo::documents

#include "common/clsControlloInsTxt.h"
#include "common/clsGestNDec.h"
#include "common/clsRimappaTastiera.h"

#include "support/ScopedScriptedPrompter.h"

#include "platform/ui/BoundGrid.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

using namespace ordivo;
using namespace ordivo::common;

namespace {

class InputGuardsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&window);
        first = new QLineEdit(&window);
        second = new QLineEdit(&window);
        layout->addWidget(first);
        layout->addWidget(second);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    QWidget window;
    QLineEdit* first = nullptr;
    QLineEdit* second = nullptr;
};

TEST_F(InputGuardsTest, KeypadDecimalTypesACommaMainDotStaysADot)
{
    clsRimappaTastiera remap;
    remap.Aggancia(&window, "110", "44");
    second->setFocus();
    QTest::keyClick(second, Qt::Key_1);
    QTest::keyClick(second, Qt::Key_Period, Qt::KeypadModifier);
    QTest::keyClick(second, Qt::Key_5);
    QTest::keyClick(second, Qt::Key_Period);
    EXPECT_EQ(second->text(), "1,5.");
}

TEST_F(InputGuardsTest, QuotesBecomeTheAcuteAccent)
{
    clsControlloInsTxt guard;
    guard.InizializzaTxt(first);
    first->setFocus();
    QTest::keyClicks(first, "O'Brien");
    EXPECT_EQ(first->text(), QStringLiteral("O\u00B4Brien"));

    first->setText(QStringLiteral("\"Rossi\" Srl"));  // pasted: left until the box is left
    EXPECT_EQ(first->text(), QStringLiteral("\"Rossi\" Srl"));
    second->setFocus();
    EXPECT_EQ(first->text(), QStringLiteral("\u00B4Rossi\u00B4 Srl"));
}

class GestNDecTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        model.setColumnCount(16);
        model.setRowCount(1);
        for (int c = 0; c < 16; ++c)
            model.setData(model.index(0, c), 1234.5);
        grid.setModel(&model);
        ndec.Inizializza(&grid, grid.horizontalHeader(), "8|9|10|11|12|13|14");
    }
    QStandardItemModel model;
    QTableView grid;
    clsGestNDec ndec;
    test::ScopedScriptedPrompter boxes;
};

TEST_F(GestNDecTest, ListedColumnsAskAndTakeTheFormat)
{
    boxes.expectInputBox(QStringLiteral("3"), "numero di decimali");
    emit grid.horizontalHeader()->sectionClicked(9);
    EXPECT_EQ(ndec.FormatoColonna(9), "###,###,###,##0.000");
    auto* delegate = qobject_cast<QStyledItemDelegate*>(grid.itemDelegateForColumn(9));
    ASSERT_NE(delegate, nullptr);
    EXPECT_EQ(delegate->displayText(model.index(0, 9).data(), QLocale::c()), "1.234,500");
    EXPECT_EQ(boxes.pending(), 0);
}

TEST_F(GestNDecTest, AGridDrawingItsOwnCellsTakesTheFormatAndKeepsItsDelegate)
{
    QList<std::pair<int, QString>> chosen;
    ndec.setFormatHandler([&](int column, const QString& format) { chosen.append({column, format}); });
    boxes.expectInputBox(QStringLiteral("0"), "numero di decimali");
    emit grid.horizontalHeader()->sectionClicked(11);
    ASSERT_EQ(chosen.size(), 1);
    EXPECT_EQ(chosen[0].first, 11);
    EXPECT_EQ(chosen[0].second, "###,###,###,##0.");
    EXPECT_EQ(ndec.FormatoColonna(11), "###,###,###,##0.");
    EXPECT_EQ(grid.itemDelegateForColumn(11), nullptr);
}

TEST_F(GestNDecTest, EndsOfAnUnbarredListDoNotAsk)
{
    emit grid.horizontalHeader()->sectionClicked(8);
    emit grid.horizontalHeader()->sectionClicked(14);
    EXPECT_EQ(ndec.FormatoColonna(8), "");
    EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST_F(GestNDecTest, RefusedAnswerShowsTheMessageAndKeepsTheFormat)
{
    boxes.expectInputBox(QStringLiteral("2"));
    emit grid.horizontalHeader()->sectionClicked(10);
    boxes.expectInputBox(QStringLiteral("10"));
    boxes.expectMsgBox(ui::vbOK, "Immettere un valore numerico tra 0 e 9");
    emit grid.horizontalHeader()->sectionClicked(10);
    EXPECT_EQ(ndec.FormatoColonna(10), "###,###,###,##0.00");
    EXPECT_EQ(boxes.pending(), 0);
}

// A bound grid formats its own cells and stores edits through its own delegate: the answer
// becomes the column's format, asked on a right click where the heading's click sorts.
TEST(GestNDecBoundGridTest, RightClickSetsTheColumnFormat)
{
    test::ScopedScriptedPrompter boxes;
    ui::BoundGrid grid;
    QList<ui::GridColumn> columns;
    for (const char* c : {"A", "B", "C"}) columns << ui::GridColumn{c, c};
    grid.setColumns(columns);
    grid.resize(400, 200);
    int sorted = -1;
    grid.hooks().headClick = [&sorted](int c) { sorted = c; };
    clsGestNDec ndec;
    ndec.Inizializza(&grid, grid.horizontalHeader(), "|1|", clsGestNDec::Innesco::MenuContestuale);
    QAbstractItemDelegate* own = grid.itemDelegateForColumn(1);
    emit grid.horizontalHeader()->sectionClicked(1);
    EXPECT_EQ(sorted, 1);
    EXPECT_TRUE(boxes.shown().isEmpty());
    boxes.expectInputBox(QStringLiteral("1"), "numero di decimali");
    QHeaderView* header = grid.horizontalHeader();
    emit header->customContextMenuRequested(QPoint(header->sectionViewportPosition(1) + 2, 2));
    EXPECT_EQ(boxes.pending(), 0);
    EXPECT_EQ(grid.columns()[1].numberFormat, "###,###,###,##0.0");
    EXPECT_EQ(grid.itemDelegateForColumn(1), own);
}

}  // namespace

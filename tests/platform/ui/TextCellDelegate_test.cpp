/*
 * Grabs the same table view twice, once with Qt's QStyledItemDelegate and once with
 * TextCellDelegate, and fails if the two images differ in a single pixel. drawn() makes one image
 * and expectDrawnAsQts() compares the pair, so a test only has to bring a model and a view into
 * the state it wants checked. The first two tests compare with a delegate made for the occasion.
 * The last keeps one delegate through several changes to its view, so anything it holds from
 * earlier drawing is put to the test as well.
 */
#include "platform/ui/TextCellDelegate.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QImage>
#include <QStandardItemModel>
#include <QStyle>
#include <QTableView>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <cmath>

namespace ordivo::ui {
namespace {

// A cell's text and the cell's width, as a share of the text's own advance, so each case
// wraps or elides whatever the font.
struct CellCase {
    const char* id;
    const char* text;
    // At 1.0 the text has exactly its advance; below that it must wrap or be cut, above it there
    // is room to spare.
    double share;
    bool right = false;
    bool wrap = true;
};

const CellCase kCells[] = {
    {"fits_one_line", "Rossi Mario", 1.5},
    {"just_fits", "Rossi Mario", 1.0},
    {"wraps_on_two_lines", "Via Roma 12 Milano", 0.6},
    {"long_word_elided", "Precipitevolissimevolmente", 0.5},
    {"third_line_elided", "uno due tre quattro cinque sei sette", 0.3},  // two lines a row
    {"right_aligned", "1.234,56", 2.0, true},
    {"right_aligned_cut", "1.234.567,89", 0.7, true},
    {"line_break_inside", "prima\nseconda", 3.0},
    {"spaces_at_the_end", "Note   ", 1.2},
    {"no_wrap_elided", "Via Roma 12 Milano", 0.6, false, false},
    {"empty", "", 1.0},
};

class TextCellDelegateTest : public ::testing::TestWithParam<CellCase> {};

// Three rows of the case's text: plain, selected, and the current cell of a focused grid.
QImage drawn(QTableView& view, QAbstractItemDelegate* delegate)
{
    view.setItemDelegate(delegate);
    view.viewport()->update();
    // grab() paints the view before it returns, so the image shows the delegate set above without
    // waiting for the event loop.
    return view.grab().toImage();
}

// The view as this delegate draws it is the view as Qt's own draws it.
void expectDrawnAsQts(QTableView& view, TextCellDelegate& ours)
{
    // Both images are taken from one view in one state, so headers, grid and selection are the
    // same in each and a difference points to the delegate.
    QStyledItemDelegate qts;
    const QImage expected = drawn(view, &qts);
    const QImage actual = drawn(view, &ours);
    // The view does not own its delegate: qts dies at the end of this function, and ours may die
    // before the view does.
    view.setItemDelegate(nullptr);

    ASSERT_EQ(actual.size(), expected.size());
    EXPECT_TRUE(actual == expected) << "the cells differ from Qt's drawing";
}

void expectDrawnAsQts(QTableView& view)
{
    // A new delegate has drawn nothing yet; tests of what it keeps between drawings pass their own
    // instead.
    TextCellDelegate ours;
    expectDrawnAsQts(view, ours);
}

TEST_P(TextCellDelegateTest, DrawsTheCellsAsQtsOwnDelegate)
{
    const CellCase& c = GetParam();
    const QString text = QString::fromUtf8(c.text);
    // Declared before the view, so that it outlives it: the view does not own its model.
    QStandardItemModel model(3, 2);
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 2; ++col) {
            auto* item = new QStandardItem(text);
            item->setTextAlignment(Qt::AlignVCenter | (c.right ? Qt::AlignRight : Qt::AlignLeft));
            model.setItem(row, col, item);
        }
    }
    QTableView view;
    view.setModel(&model);
    view.setWordWrap(c.wrap);
    view.setSelectionBehavior(QAbstractItemView::SelectRows);
    view.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Room for two lines of text and a little over, so a text that needs a third line has to be
    // cut.
    view.verticalHeader()->setDefaultSectionSize(view.fontMetrics().lineSpacing() * 2 + 6);
    // The space the style leaves on each side of a cell's text. It is added to the widths below so
    // that the share applies to the text alone: with an advance of 100 and a share of 0.6, column
    // 0 is 60 + 2 * margin wide and column 1 one pixel more, which tries both sides of a rounding
    // edge.
    const int margin = view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1;
    const qreal advance = QFontMetricsF(view.font()).horizontalAdvance(text);
    for (int col = 0; col < 2; ++col)
        view.setColumnWidth(col, int(std::ceil(advance * c.share)) + 2 * margin + col);
    view.resize(400, 200);
    view.show();
    view.activateWindow();
    view.setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    view.selectRow(1);
    view.setCurrentIndex(model.index(2, 1));
    // Making a cell of row 2 current replaced the selection with that row, so row 1 is added back;
    // Select without Clear leaves row 2 selected too.
    view.selectionModel()->select(model.index(1, 0), QItemSelectionModel::Rows
                                                         | QItemSelectionModel::Select);

    expectDrawnAsQts(view);
}

// The ids become part of the test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(, TextCellDelegateTest, ::testing::ValuesIn(kCells),
                         [](const auto& info) { return std::string(info.param.id); });

// The backgrounds a cell stands on: the alternate rows', a brush of the model's, and the
// selection's, in a grid without focus; the last column's cells are empty.
TEST(TextCellDelegateBackgroundTest, DrawsTheBackgroundsAsQtsOwnDelegate)
{
    QStandardItemModel model(4, 3);
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 3; ++col)
            model.setItem(row, col, new QStandardItem(col < 2 ? QStringLiteral("Rossi Mario")
                                                              : QString()));
    model.item(2, 1)->setBackground(QColor(250, 220, 120));
    // A pattern has gaps, and row 3 is an alternate row, so the row's own colour must show through
    // between the dots.
    model.item(3, 0)->setBackground(QBrush(Qt::blue, Qt::Dense4Pattern));
    model.item(2, 2)->setBackground(QColor(250, 220, 120));
    QTableView view;
    view.setModel(&model);
    view.setAlternatingRowColors(true);
    view.setSelectionBehavior(QAbstractItemView::SelectRows);
    view.resize(400, 200);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    view.selectionModel()->select(model.index(0, 0), QItemSelectionModel::Rows
                                                         | QItemSelectionModel::Select);

    expectDrawnAsQts(view);
}

// One delegate through the changes a list sees: a text it laid out for one cell is drawn again
// only where the same text, font, width and alignment meet, whatever was drawn first.
TEST(TextCellDelegateLayoutsTest, ALaidOutTextServesOnlyCellsOfItsTextFontWidthAndAlignment)
{
    // Rows 0 and 2 share a text, as do rows 1 and 3, and columns 1 and 2 share a width, so one
    // layout can fit several cells.
    const QString texts[] = {QStringLiteral("Sollecito"), QStringLiteral("Via Roma 12 Milano"),
                             QStringLiteral("Sollecito"), QStringLiteral("Via Roma 12 Milano")};
    QStandardItemModel model(4, 3);
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 3; ++col)
            model.setItem(row, col, new QStandardItem(texts[row]));
    QTableView view;
    view.setModel(&model);
    view.setWordWrap(true);
    view.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view.verticalHeader()->setDefaultSectionSize(view.fontMetrics().lineSpacing() * 2 + 6);
    // The longest text fits in a wide column and not in half of one: an advance of 120 gives 140
    // and 70.
    const int wide = QFontMetrics(view.font()).horizontalAdvance(texts[1]) + 20;
    for (int col = 0; col < 3; ++col)
        view.setColumnWidth(col, col == 0 ? wide / 2 : wide);
    // Wide enough for all three columns once column 0 has been widened too.
    view.resize(3 * wide + 80, 200);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    // Kept for the whole test: a new delegate at each step would have no earlier layouts to reuse
    // wrongly.
    TextCellDelegate ours;

    SCOPED_TRACE("the long texts of the narrow column on two lines");
    expectDrawnAsQts(view, ours);
    {
        SCOPED_TRACE("that column widened: one line again");
        view.setColumnWidth(0, wide);
        expectDrawnAsQts(view, ours);
    }
    {
        SCOPED_TRACE("a cell right-aligned");
        // This cell still has the text, font and width of its neighbour in column 1, so the
        // alignment alone tells them apart.
        model.item(2, 2)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        expectDrawnAsQts(view, ours);
    }
    {
        SCOPED_TRACE("a larger font");
        QFont larger = view.font();
        // The columns keep their widths, so a long text that fitted on one line may now need two:
        // an advance of 120 grows to about 180 in a column of 140.
        larger.setPointSizeF(larger.pointSizeF() * 1.5);
        view.setFont(larger);
        expectDrawnAsQts(view, ours);
    }
    {
        SCOPED_TRACE("a cell's own bold font");
        QFont bold = view.font();
        bold.setBold(true);
        // Row 2 of this column has the same text and width in the view's font, so the two cells
        // must not share a layout.
        model.item(0, 0)->setFont(bold);
        expectDrawnAsQts(view, ours);
    }
    {
        SCOPED_TRACE("the selection moved down a row and across with the keys");
        view.setSelectionBehavior(QAbstractItemView::SelectRows);
        view.activateWindow();
        view.setFocus();
        view.setCurrentIndex(model.index(0, 0));
        QTest::keyClick(&view, Qt::Key_Down);
        QTest::keyClick(&view, Qt::Key_Right);
        // Down goes from (0, 0) to (1, 0) and Right to (1, 1); if the keys did not arrive, the
        // comparison would be of the wrong state.
        ASSERT_EQ(view.currentIndex(), model.index(1, 1));
        expectDrawnAsQts(view, ours);
    }
}

}  // namespace
}  // namespace ordivo::ui

#include "platform/ui/MeasuredHeaderView.h"

#include <QApplication>
#include <QProxyStyle>
#include <QStandardItemModel>
#include <QStyleFactory>
#include <QTableView>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace ordivo::ui {
namespace {

// Fusion, counting how often a header caption is measured.
class CountingStyle : public QProxyStyle {
public:
    CountingStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override
    {
        if (type == CT_HeaderSection)
            ++measured;
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    }
    mutable int measured = 0;
};

// Two views of one model, one with Qt's own header and one with the measured one.
class MeasuredHeaderTest : public ::testing::Test {
protected:
    MeasuredHeaderTest()
    {
        MeasuredHeaderView::installIn(m_measured, Qt::Vertical);
        MeasuredHeaderView::installIn(m_measured, Qt::Horizontal);
        fill(120);
        // A style set on a view stays off its headers.
        for (QTableView* view : {&m_plain, &m_measured}) {
            CountingStyle* style = view == &m_plain ? &m_plainStyle : &m_style;
            view->setStyle(style);
            view->verticalHeader()->setStyle(style);
            view->horizontalHeader()->setStyle(style);
            view->setModel(&m_model);
            view->resize(400, 300);
        }
    }

    void fill(int rows)
    {
        m_model.clear();
        m_model.setColumnCount(3);
        m_model.setHorizontalHeaderLabels(
            {QStringLiteral("Cliente"), QStringLiteral("Località"), QStringLiteral("Note")});
        m_model.setRowCount(rows);
    }

    // Every size the layout asks of both headers, as the plain view's and the measured one's.
    void expectSameSizes()
    {
        for (const Qt::Orientation side : {Qt::Vertical, Qt::Horizontal}) {
            QHeaderView* plain = side == Qt::Vertical ? m_plain.verticalHeader()
                                                      : m_plain.horizontalHeader();
            QHeaderView* measured = side == Qt::Vertical ? m_measured.verticalHeader()
                                                         : m_measured.horizontalHeader();
            SCOPED_TRACE(side == Qt::Vertical ? "rows" : "columns");
            EXPECT_EQ(measured->sizeHint(), plain->sizeHint());
            for (int i = 0; i < plain->count(); ++i)
                ASSERT_EQ(measured->sectionSizeHint(i), plain->sectionSizeHint(i)) << i;
        }
    }

    CountingStyle m_plainStyle;
    CountingStyle m_style;  // the measured view's
    QStandardItemModel m_model;
    QTableView m_plain;
    QTableView m_measured;
};

TEST_F(MeasuredHeaderTest, SizesAreQtsOwn)
{
    expectSameSizes();
    // A bigger font makes every caption larger, and the kept sizes with it.
    QFont big = m_plain.font();
    big.setPointSize(big.pointSize() + 6);
    for (QTableView* view : {&m_plain, &m_measured}) {
        view->verticalHeader()->setFont(big);
        view->horizontalHeader()->setFont(big);
    }
    expectSameSizes();
    // Sort marks widen the columns' captions.
    for (QTableView* view : {&m_plain, &m_measured})
        view->horizontalHeader()->setSortIndicatorShown(true);
    expectSameSizes();
    for (QTableView* view : {&m_plain, &m_measured})
        view->setEnabled(false);
    expectSameSizes();
}

TEST_F(MeasuredHeaderTest, ACaptionIsMeasuredOnceWhateverTheLayouts)
{
    QHeaderView& rows = *m_measured.verticalHeader();
    rows.sizeHint();
    const int first = m_style.measured;
    ASSERT_GT(first, 0);
    // A new list of as many rows gives the same row numbers: nothing to measure again.
    m_model.setRowCount(0);
    m_model.setRowCount(120);
    rows.sizeHint();
    m_measured.resizeColumnToContents(0);
    EXPECT_EQ(rows.sizeHint(), m_plain.verticalHeader()->sizeHint());
    EXPECT_EQ(m_style.measured, first);
}

// Put in place of the view's own, the row numbers still select their rows when clicked, and a
// click with Shift on a second one selects the rows between, as on Qt's own header.
TEST_F(MeasuredHeaderTest, AClickOnARowNumberSelectsTheRowAsQtsOwnHeaderDoes)
{
    for (QTableView* view : {&m_plain, &m_measured}) {
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
        QHeaderView& rows = *view->verticalHeader();
        const auto centre = [&](int row) {
            return QPoint(rows.width() / 2, rows.sectionViewportPosition(row)
                                                + rows.sectionSize(row) / 2);
        };
        QTest::mouseClick(rows.viewport(), Qt::LeftButton, {}, centre(2));
        QTest::mouseClick(rows.viewport(), Qt::LeftButton, Qt::ShiftModifier, centre(4));
    }
    const auto selected = [](QTableView& view) {
        QList<int> rows;
        for (const QModelIndex& i : view.selectionModel()->selectedRows())
            rows << i.row();
        std::sort(rows.begin(), rows.end());
        return rows;
    };
    EXPECT_EQ(selected(m_measured), QList<int>({2, 3, 4}));
    EXPECT_EQ(selected(m_measured), selected(m_plain));
}

// Sections the model sizes, or gives a font or picture, go through Qt's own measure.
struct OwnRoleCase {
    const char* id;
    int role;
    QVariant (*value)();  // made in the test: a font or a picture needs the application
};

void PrintTo(const OwnRoleCase& c, std::ostream* os)
{
    *os << c.id;
}

class MeasuredHeaderRoleTest : public MeasuredHeaderTest,
                               public ::testing::WithParamInterface<OwnRoleCase> {};

TEST_P(MeasuredHeaderRoleTest, ASectionOfItsOwnIsMeasuredAsQtDoes)
{
    // The row keeps its number, so only the role tells it from the rows measured before.
    m_model.setHeaderData(7, Qt::Vertical, QStringLiteral("8"));
    expectSameSizes();
    m_model.setHeaderData(7, Qt::Vertical, GetParam().value(), GetParam().role);
    expectSameSizes();
}

QVariant sizeHint()
{
    return QSize(90, 50);
}

QVariant largeFont()
{
    QFont font = QApplication::font();
    font.setPointSize(font.pointSize() * 3);
    return font;
}

QVariant square()
{
    QPixmap pixmap(40, 40);
    pixmap.fill(Qt::red);
    return pixmap;
}

INSTANTIATE_TEST_SUITE_P(
    Roles, MeasuredHeaderRoleTest,
    ::testing::Values(OwnRoleCase{"size_hint", Qt::SizeHintRole, sizeHint},
                      OwnRoleCase{"font", Qt::FontRole, largeFont},
                      OwnRoleCase{"picture", Qt::DecorationRole, square}),
    [](const auto& info) { return std::string(info.param.id); });

}  // namespace
}  // namespace ordivo::ui

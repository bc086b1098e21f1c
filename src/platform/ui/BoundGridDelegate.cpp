/*
 * Sets wrapping for each cell from its column's settings and paints a "..." button over the
 * focused cell of a button column. Columns are read from the model at every call, so no copy here
 * can go stale. The button is only a picture: BoundGrid::mousePressEvent tests clicks against the
 * same buttonRect().
 */
#include "platform/ui/BoundGridDelegate.h"

#include "platform/ui/BoundGridModel.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

namespace ordivo::ui {

BoundGridDelegate::BoundGridDelegate(const BoundGridModel& model, QObject* parent)
    : CellDelegate(parent), m_model(model) {}

QRect BoundGridDelegate::buttonRect(const QRect& cell) {
    // QRect::right() is the last pixel inside, hence the + 1: a cell at x 0, 100 wide and 30 high,
    // gets a button over x 82 to 99.
    const int side = std::min(cell.height(), 18);
    return {cell.right() - side + 1, cell.top(), side, cell.height()};
}

void BoundGridDelegate::initStyleOption(QStyleOptionViewItem* option,
                                        const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    const auto& columns = m_model.columns();
    // A QTableView has word wrap on by default and passes it in the option, so the other columns
    // must clear the flag.
    if (index.column() < columns.size() && columns[index.column()].wrap)
        option->features |= QStyleOptionViewItem::WrapText;
    else
        option->features &= ~QStyleOptionViewItem::WrapText;
}

void BoundGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
    QStyledItemDelegate::paint(painter, option, index);
    const auto& columns = m_model.columns();
    if (index.column() >= columns.size() || !columns[index.column()].button) return;
    // The button shows on the current cell only, as the legacy grid drew it.
    if (!(option.state & QStyle::State_HasFocus)) return;
    QStyleOptionButton button;
    button.rect = buttonRect(option.rect);
    button.text = QStringLiteral("...");
    button.state = QStyle::State_Enabled | QStyle::State_Raised;
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_PushButton, &button, painter, widget);
}

}  // namespace ordivo::ui

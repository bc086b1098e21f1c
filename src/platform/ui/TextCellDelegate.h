// Read-only text cells drawn as Qt's own delegate draws them, each text laid out once.
#pragma once

#include <QStyledItemDelegate>

namespace ordivo::ui {

// Qt's standard painting lays a cell's text out five times (three rectangles, the eliding, the
// drawing): on a full grid that was most of a window's first paint. A text that shows whole is
// laid out once here and drawn from that layout, pixel for pixel as the style draws it; a text
// to elide, a cell with focus, an icon or a check box, or a style that draws cells its own way
// goes through the style unchanged. An empty cell with no background draws nothing.
class TextCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};

}  // namespace ordivo::ui

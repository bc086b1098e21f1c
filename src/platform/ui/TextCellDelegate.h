// Read-only text cells drawn as Qt's own delegate draws them, each text laid out once.
#pragma once

#include <QStyledItemDelegate>

#include <memory>

namespace ordivo::ui {

// Qt's standard painting lays a cell's text out five times (three rectangles, the eliding, the
// drawing): on a full grid that was most of a window's first paint. A text that shows whole is
// laid out once here and drawn from that layout, pixel for pixel as the style draws it; a text
// to elide, a cell with focus, an icon or a check box, or a style that draws cells its own way
// goes through the style unchanged. An empty cell with no background draws nothing. A text
// laid out for one cell serves every cell of the same text, font and width: a list's columns
// repeat their times, places and kinds from row to row.
class TextCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit TextCellDelegate(QObject* parent = nullptr);
    ~TextCellDelegate() override;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    class Layouts;
    std::unique_ptr<Layouts> m_layouts;
};

}  // namespace ordivo::ui

#include "platform/ui/TextCellDelegate.h"

#include <QApplication>
#include <QHash>
#include <QPainter>
#include <QProxyStyle>
#include <QTextLayout>

#include <memory>

namespace ordivo::ui {

namespace {

// Fusion leaves the cell to the common style's drawing, which the layout below follows; a
// desktop's own style may draw its cells otherwise.
bool drawsCommonCells(const QStyle* style)
{
    const auto* proxy = qobject_cast<const QProxyStyle*>(style);
    const QStyle* base = proxy ? proxy->baseStyle() : style;
    return base && base->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0;
}

bool plainCell(const QStyleOptionViewItem& opt)
{
    constexpr auto kExtras =
        QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDecoration;
    // The focus frame goes over the text, an editor's frame round it: drawn by the style.
    return !(opt.features & kExtras) && opt.showDecorationSelected
        && !(opt.state & (QStyle::State_HasFocus | QStyle::State_Editing));
}

// Without its text the style's cell is only a background: the selection's or the model's
// brush (the alternate rows' and a hover's counted too, should the style draw them here). A
// cell with none of them draws nothing, and the style's round of it was a tenth of a cell's
// cost.
bool hasBackground(const QStyleOptionViewItem& opt)
{
    return (opt.state & (QStyle::State_Selected | QStyle::State_MouseOver))
        || (opt.features & QStyleOptionViewItem::Alternate)
        || opt.backgroundBrush.style() != Qt::NoBrush;
}

// Lines as the style breaks them: with maxHeight, they stop where the next would not fit, and
// lastVisible tells whether more text followed.
void layLines(QTextLayout& layout, int lineWidth, int maxHeight, int& lastVisible)
{
    lastVisible = -1;
    qreal height = 0;
    layout.beginLayout();
    for (int i = 0;; ++i) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(lineWidth);
        line.setPosition(QPointF(0, height));
        height += line.height();
        if (maxHeight > 0 && height + line.height() > maxHeight) {
            lastVisible = layout.createLine().isValid() ? i : -1;
            break;
        }
    }
    layout.endLayout();
}

// Whether the style would draw every line of the layout as laid out: none elided, skipped or
// dropped. Then its own second layout is this one, drawn from the same point.
bool showsWhole(const QTextLayout& layout, const QRect& textRect, int layoutTop)
{
    qreal height = 0;
    const int lines = layout.lineCount();
    for (int i = 0; i < lines; ++i) {
        const QTextLine line = layout.lineAt(i);
        height += line.height();
        if (height + layoutTop <= textRect.top() || line.naturalTextWidth() > textRect.width())
            return false;
        const bool last = i + 1 == lines;
        if (!last) {
            // The style elides a line when less than half of the next one shows.
            const int nextHeight = height + layout.lineAt(i + 1).height() / 2;
            if (nextHeight + layoutTop > textRect.height() + textRect.top())
                return false;
        }
        if (height + layoutTop >= textRect.bottom() && !last)
            return false;
    }
    return true;
}

// What a cell's layout depends on. A font equal to another may stand for another resolution
// (the window moved to a screen of another density): the view's is counted too.
struct LayoutKey {
    QString text;
    QFont font;
    int dpi;
    int lineWidth;
    int maxHeight;  // -1: every line
    int wrap;
    int alignment;
    int direction;

    bool operator==(const LayoutKey&) const = default;
};

size_t qHash(const LayoutKey& k, size_t seed = 0)
{
    return qHashMulti(seed, k.text, k.font, k.dpi, k.lineWidth, k.maxHeight, k.wrap,
                      k.alignment, k.direction);
}

struct LaidText {
    QTextLayout layout;
    int lastVisible = -1;
};

}  // namespace

// Layouts kept for drawing again: the glyphs stay shaped, so a second cell of the same text
// costs only its drawing. A bound, as a long list scrolled through would keep every cell.
class TextCellDelegate::Layouts {
public:
    std::shared_ptr<const LaidText> laidOut(const LayoutKey& key)
    {
        if (const auto it = m_laid.constFind(key); it != m_laid.constEnd())
            return *it;
        constexpr qsizetype kKept = 512;
        if (m_laid.size() >= kKept)
            m_laid.clear();
        auto laid = std::make_shared<LaidText>();
        laid->layout.setText(key.text);
        laid->layout.setFont(key.font);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapMode(key.wrap));
        option.setTextDirection(Qt::LayoutDirection(key.direction));
        option.setAlignment(Qt::Alignment(key.alignment));
        laid->layout.setTextOption(option);
        laid->layout.setCacheEnabled(true);
        layLines(laid->layout, key.lineWidth, key.maxHeight, laid->lastVisible);
        return *m_laid.insert(key, std::move(laid));
    }

private:
    QHash<LayoutKey, std::shared_ptr<const LaidText>> m_laid;
};

TextCellDelegate::TextCellDelegate(QObject* parent)
    : QStyledItemDelegate(parent), m_layouts(std::make_unique<Layouts>())
{
}

TextCellDelegate::~TextCellDelegate() = default;

void TextCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QWidget* widget = opt.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    if (!plainCell(opt) || !drawsCommonCells(style)) {
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
        return;
    }
    if (opt.text.isEmpty()) {
        if (hasBackground(opt))
            style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
        return;
    }
    QStyleOptionViewItem bare = opt;
    bare.text.clear();
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &bare, widget)
                               .adjusted(margin, 0, -margin, 0);
    const LayoutKey key{opt.text,
                        opt.font,
                        widget ? widget->logicalDpiY() : 0,
                        textRect.width(),
                        opt.displayAlignment & Qt::AlignVCenter ? textRect.height() : -1,
                        opt.features & QStyleOptionViewItem::WrapText ? QTextOption::WordWrap
                                                                      : QTextOption::ManualWrap,
                        int(QStyle::visualAlignment(opt.direction, opt.displayAlignment)),
                        int(opt.direction)};
    const std::shared_ptr<const LaidText> laid = m_layouts->laidOut(key);
    const QTextLayout& layout = laid->layout;
    const int lastVisible = laid->lastVisible;
    const QRect layoutRect =
        QStyle::alignedRect(Qt::LayoutDirectionAuto, opt.displayAlignment,
                            layout.boundingRect().size().toSize(), textRect);
    if (lastVisible >= 0 || !showsWhole(layout, textRect, layoutRect.top())) {
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
        return;
    }
    if (hasBackground(bare))
        style->drawControl(QStyle::CE_ItemViewItem, &bare, painter, widget);
    QPalette::ColorGroup group =
        opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    if (group == QPalette::Normal && !(opt.state & QStyle::State_Active))
        group = QPalette::Inactive;
    painter->save();
    // The cell within the paint's own clip, as the style clips its text: a rectangle, which the
    // engine intersects without making a region of either.
    painter->setClipRect(opt.rect, Qt::IntersectClip);
    painter->setPen(opt.palette.color(group, opt.state & QStyle::State_Selected
                                                 ? QPalette::HighlightedText : QPalette::Text));
    layout.draw(painter, QPointF(textRect.x(), layoutRect.top()));
    painter->restore();
}

}  // namespace ordivo::ui

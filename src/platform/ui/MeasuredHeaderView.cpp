// Captions' sizes kept between a grid's layouts, and forgotten when what they depend on changes.
#include "platform/ui/MeasuredHeaderView.h"

#include <QEvent>
#include <QTableView>

namespace ordivo::ui {

MeasuredHeaderView* MeasuredHeaderView::installIn(QTableView& view, Qt::Orientation side)
{
    auto* header = new MeasuredHeaderView(side, &view);
    header->setSectionsClickable(true);
    header->setHighlightSections(true);
    if (side == Qt::Vertical)
        view.setVerticalHeader(header);
    else
        view.setHorizontalHeader(header);
    return header;
}

QSize MeasuredHeaderView::sectionSizeFromContents(int logicalIndex) const
{
    const QAbstractItemModel* source = model();
    if (source == nullptr)
        return QHeaderView::sectionSizeFromContents(logicalIndex);
    const Qt::Orientation side = orientation();
    for (const int role : {int(Qt::SizeHintRole), int(Qt::FontRole), int(Qt::DecorationRole)}) {
        if (source->headerData(logicalIndex, side, role).isValid())
            return QHeaderView::sectionSizeFromContents(logicalIndex);
    }
    // Of the header's own state only whether it is enabled and shows a sort mark reaches the
    // measure: each of those states keeps its captions apart, found by the text alone.
    const int state = (isEnabled() ? 1 : 0) | (isSortIndicatorShown() ? 2 : 0);
    QHash<QString, QSize>& sizes = m_sizes[state];
    const QString text = source->headerData(logicalIndex, side, Qt::DisplayRole).toString();
    if (const auto it = sizes.constFind(text); it != sizes.constEnd())
        return *it;
    const QSize size = QHeaderView::sectionSizeFromContents(logicalIndex);
    constexpr qsizetype kMaxSizes = 4096;  // a long list's row numbers, not every one ever
    if (sizes.size() >= kMaxSizes)
        sizes.clear();
    sizes.insert(text, size);
    return size;
}

void MeasuredHeaderView::forgetOn(const QEvent& event) const
{
    switch (event.type()) {
    case QEvent::FontChange:
    case QEvent::ApplicationFontChange:
    case QEvent::StyleChange:
    case QEvent::LayoutDirectionChange:
        for (QHash<QString, QSize>& sizes : m_sizes)
            sizes.clear();
        break;
    default:
        break;
    }
}

bool MeasuredHeaderView::event(QEvent* event)
{
    forgetOn(*event);
    return QHeaderView::event(event);
}

bool MeasuredHeaderView::viewportEvent(QEvent* event)
{
    forgetOn(*event);
    return QHeaderView::viewportEvent(event);
}

}  // namespace ordivo::ui

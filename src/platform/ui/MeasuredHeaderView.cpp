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
    // Of the header's own state only whether it is enabled reaches the measure; the text last,
    // as a caption may hold any character.
    const QString key = QLatin1String(isEnabled() ? "e" : "-")
                        + QLatin1String(isSortIndicatorShown() ? "s" : "-")
                        + source->headerData(logicalIndex, side, Qt::DisplayRole).toString();
    if (const auto it = m_sizes.constFind(key); it != m_sizes.constEnd())
        return *it;
    const QSize size = QHeaderView::sectionSizeFromContents(logicalIndex);
    constexpr qsizetype kMaxSizes = 4096;  // a long list's row numbers, not every one ever
    if (m_sizes.size() >= kMaxSizes)
        m_sizes.clear();
    m_sizes.insert(key, size);
    return size;
}

void MeasuredHeaderView::forgetOn(const QEvent& event) const
{
    switch (event.type()) {
    case QEvent::FontChange:
    case QEvent::ApplicationFontChange:
    case QEvent::StyleChange:
    case QEvent::LayoutDirectionChange:
        m_sizes.clear();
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

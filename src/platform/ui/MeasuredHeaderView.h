// A grid header that measures each caption once.
#pragma once

#include <QHash>
#include <QHeaderView>

class QTableView;

namespace ordivo::ui {

// Qt measures every section's caption again whenever the view lays itself out, and a list's
// row numbers are measured three times before its first paint: that was the largest part of
// a grid's layout at start-up. A caption's size depends on its text, whether the header is
// enabled and whether a sort mark shows, so it is kept by those until the font or the style
// changes. A section whose size, font or picture the model gives is measured as Qt does.
class MeasuredHeaderView : public QHeaderView {
    Q_OBJECT
public:
    using QHeaderView::QHeaderView;

    // Put in place of the view's own header of that side, set as the view sets its own.
    static MeasuredHeaderView* installIn(QTableView& view, Qt::Orientation side);

protected:
    QSize sectionSizeFromContents(int logicalIndex) const override;
    bool event(QEvent* event) override;
    // The viewport hears of a new font before the header does, and Qt measures anew there.
    bool viewportEvent(QEvent* event) override;

private:
    void forgetOn(const QEvent& event) const;

    // By caption, one table for each state of enabled (1) and sort mark shown (2).
    mutable QHash<QString, QSize> m_sizes[4];
};

}  // namespace ordivo::ui

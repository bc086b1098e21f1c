// How a bound grid's cells are drawn and edited: per-column wrapping, the cell button, and the
// outcome of each store handed back to the grid so a refused edit can stay open.
#pragma once

#include "platform/ui/CellDelegate.h"

namespace ordivo::ui {

class BoundGridModel;

class BoundGridDelegate : public CellDelegate {
    Q_OBJECT
public:
    BoundGridDelegate(const BoundGridModel& model, QObject* parent = nullptr);

    // Where the cell button of a cell in a button column is drawn.
    static QRect buttonRect(const QRect& cell);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    const BoundGridModel& m_model;
};

}  // namespace ordivo::ui

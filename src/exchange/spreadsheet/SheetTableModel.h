// A sheet held in memory as a table model: cells as the sheet shows them, fills in the palette's
// colours, columns lettered and rows numbered as the sheet numbers them. Nothing is copied, so a
// sheet of any length opens at once.
#pragma once

#include "platform/sheet/A1Address.h"

#include <QAbstractTableModel>
#include <QItemSelection>

namespace ordivo::sheet {
class Worksheet;
}

namespace ordivo::exchange {

class SheetTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit SheetTableModel(sheet::Worksheet* sheet, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Tells the views that the sheet changed (outcomes written).
    void refresh();

private:
    sheet::Worksheet* m_sheet;
    int m_rows = 0;
    int m_columns = 0;
};

// The absolute address of a selection, blocks joined by commas in the order they were made
// ("$C$5:$F$9", "$A$1,$C$3:$C$4"); empty for none.
QString indirizzoSelezione(const QItemSelection& selection);

}  // namespace ordivo::exchange

// The sheet view: fixed row heights so a long sheet lays out at once.
#include "exchange/spreadsheet/SheetViewer.h"

#include "exchange/spreadsheet/SheetTableModel.h"

#include "platform/sheet/Worksheet.h"

#include <QHeaderView>

namespace ordivo::exchange {

// Shows a sheet in a table view without editing and gives its selection as an address. The view
// owns its model as a child and takes the column widths from the sheet once, here; a refresh only
// resets the model. The model is set before the widths, since a header without sections ignores
// them.
SheetViewer::SheetViewer(sheet::Worksheet* sheet, QWidget* parent)
    : QTableView(parent), m_model(new SheetTableModel(sheet, this)) {
    setObjectName(QStringLiteral("VistaFoglio"));
    setModel(m_model);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    const int charWidth = fontMetrics().averageCharWidth();
    // Widths are in characters: 10 at 7 pixels each gives 78 with the margin. A width of 0 keeps
    // the default.
    for (int c = 0; sheet && c < sheet->columnCount(); ++c)
        if (sheet->columnWidth(c) > 0)
            setColumnWidth(c, int(sheet->columnWidth(c) * charWidth) + 8);
}

QString SheetViewer::indirizzoSelezione() const {
    return exchange::indirizzoSelezione(selectionModel()->selection());
}

void SheetViewer::refresh() { m_model->refresh(); }

}  // namespace ordivo::exchange

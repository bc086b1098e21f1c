// The order list both invoicing-from-orders windows open with.
#include "documents/conversions/OrderChooser.h"

#include "platform/db/DataSource.h"
#include "platform/db/Recordset.h"
#include "platform/ui/BoundGrid.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>

namespace ordivo::documents {

// Builds the list from which orders are picked and turns the user's selection into order records.
// makeOrderChooser creates the widgets on the given window and leaves their placing to the caller,
// while pickedOrders later reads the grid's bookmarks and looks the orders up in the same data
// source. The button handlers keep a reference to that data source, so it must live as long as the
// window can receive clicks.
OrderChooser makeOrderChooser(QWidget* window, db::DataSource& ordini)
{
    OrderChooser c;
    c.grid = new ui::BoundGrid(window);
    c.grid->setObjectName(QStringLiteral("DBGrid1"));
    c.grid->setAllowUpdate(false);
    c.grid->setAllowAddNew(false);
    c.grid->setAllowDelete(false);
    c.grid->setDataSource(&ordini);
    // OrdiniScelti also reads ID_KEY and DITTA, which are not shown here, so the query behind the
    // list must supply more than these columns.
    c.grid->setColumns({{"Data", "DATA"}, {"Numero ordine", "NUMORD"}, {"Rif.Cliente", "NRIFCLI"},
                        {"Importo", "IMPORTO"}, {"Data consegna", "DATA_CONS"}});
    c.label = new QLabel(QStringLiteral("Gli ordini da aggiungere in fattura vanno selezionati "
                                        "con il tasto CTRL ed il click del mouse."),
                         window);
    c.label->setObjectName(QStringLiteral("Label2"));
    c.frame = new QGroupBox(QStringLiteral("Seleziona"), window);
    c.frame->setObjectName(QStringLiteral("Frame1"));
    auto* tutti = new QPushButton(QStringLiteral("Tutti"), c.frame);
    tutti->setObjectName(QStringLiteral("btSelectAll"));
    tutti->setToolTip(QStringLiteral("Seleziona tutti gli ordini"));
    auto* nessuno = new QPushButton(QStringLiteral("Nessuno"), c.frame);
    nessuno->setObjectName(QStringLiteral("btSelectNone"));
    nessuno->setToolTip(QStringLiteral("Annulla la selezione"));
    auto* layout = new QHBoxLayout(c.frame);
    layout->addWidget(tutti);
    layout->addWidget(nessuno);
    // The handlers copy this pointer because c is a local that is gone once the function returns.
    ui::BoundGrid* grid = c.grid;
    QObject::connect(tutti, &QPushButton::clicked, window, [grid, &ordini] {
        // The data source may hold no open recordset, as when OrdToFatT has closed its list; that
        // counts as zero rows.
        const int righe = ordini.recordset().isOpen() ? ordini.recordset().recordCount() : 0;
        if (righe == 0) return;
        grid->clearSelBookmarks();
        grid->clearSelection();
        // Select adds to what is already selected, so the rows pile up, and the Rows flag widens
        // the single cell in column 0 to its whole row.
        for (int r = 0; r < righe; ++r)
            grid->selectionModel()->select(grid->model()->index(r, 0),
                                           QItemSelectionModel::Select |
                                               QItemSelectionModel::Rows);
        ordini.setPosition(0);
    });
    QObject::connect(nessuno, &QPushButton::clicked, window, [grid] {
        grid->clearSelBookmarks();
        grid->clearSelection();
    });
    return c;
}

// Bookmarks become positions in the order the grid gives them, and OrdiniScelti keeps that order:
// the third row clicked before the first comes out first. A closed recordset or no bookmark gives
// an empty list, which onOk answers with a message.
QList<OrdineScelto> pickedOrders(ui::BoundGrid& grid, db::DataSource& ordini)
{
    if (!ordini.recordset().isOpen()) return {};
    // The lookup moves from row to row, here and again in OrdiniScelti, so it works on a clone and
    // leaves the grid's current row where it is.
    db::Recordset copia = ordini.recordset().clone();
    QList<int> posizioni;
    for (const db::Bookmark& b : grid.selBookmarks()) {
        copia.setBookmark(b);
        posizioni << copia.absolutePosition();
    }
    return OrdiniScelti(copia, posizioni);
}

}  // namespace ordivo::documents

/*
 * Shows a pick list as a read-only, three-column table and passes clicks to its owner through two
 * callbacks. It never changes a pick itself: after the owner alters its list, it has to call
 * mostra again for the cells to follow.
 */
#include "masterdata/products/PickGrid.h"

#include <QHeaderView>

namespace ordivo::masterdata {

PickGrid::PickGrid(QWidget* parent) : QTableWidget(parent) {
    setColumnCount(3);
    setHorizontalHeaderLabels({QStringLiteral("Codice"), QStringLiteral("Descrizione"),
                               QStringLiteral("Scegli")});
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    verticalHeader()->hide();
    connect(this, &QTableWidget::cellClicked, this, [this](int riga, int colonna) {
        // An unset std::function throws when called, so both callbacks are tested first.
        if (colonna == 2 && onPick) onPick(riga);
    });
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int colonna) {
        if (onHeading) onHeading(colonna);
    });
}

void PickGrid::mostra(const ElencoScelte& elenco) {
    const int corrente = currentRow();
    setRowCount(int(elenco.size()));
    for (int r = 0; r < elenco.size(); ++r) {
        const VoceScelta& v = elenco[r];
        // setItem deletes the item it replaces, so refilling leaks nothing.
        setItem(r, 0, new QTableWidgetItem(v.codice));
        setItem(r, 1, new QTableWidgetItem(v.descrizione));
        setItem(r, 2, new QTableWidgetItem(v.scelta ? QStringLiteral("Sì") : QStringLiteral("No")));
    }
    // The row is restored by number, not by code: with row 5 current and a new list of 3, nothing
    // is reselected.
    if (corrente >= 0 && corrente < rowCount()) setCurrentCell(corrente, 2);
}

}  // namespace ordivo::masterdata

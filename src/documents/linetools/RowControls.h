// The rows tab's controls the order and the invoice windows both have and treat alike; each
// window makes them with its own captions and lays them out.
#pragma once

#include "platform/db/Forward.h"
#include "platform/ui/Forward.h"

namespace ordivo::ui { class BoundGrid; }

namespace ordivo::documents {

// The rows tab is at rest for Enter: it is showing, its rows are open with none being written,
// no cell is being typed into (nor is its Enter still on its way), and no frame over the rows
// (overRows, when the window has one) is open taking the keys.
bool rowsAtRest(bool onRowsTab, db::DataSource& rows, const ui::BoundGrid& grid,
                const QWidget* overRows = nullptr);

struct RowControls {
    ui::BoundGrid* DBGrid1 = nullptr;
    QPushButton* PulsNewProd = nullptr;
    QPushButton* Cancella = nullptr;
    QCheckBox* ChkListProd = nullptr;
    QCheckBox* Check2 = nullptr;      // the last price used
    QCheckBox* Check3 = nullptr;      // the last conditions used
    QCheckBox* ChkScFisso = nullptr;
    QLineEdit* ScFisso = nullptr;     // the fixed discount chain, shown while ChkScFisso is ticked
    QPushButton* PulsMenu = nullptr;  // ">>": the grid's columns
    QLabel* LModManuale = nullptr;    // the current row's amount was typed by hand

    // Adding and deleting rows and the row options, together.
    void enableRowCommands(bool on);
    // Enter on the rows tab at rest stands for "Aggiungi", when enabled: it takes the focus
    // and is clicked. False when the key is left to the focused control.
    bool addOnEnter(int key, bool onRowsTab, db::DataSource& rows,
                    const QWidget* overRows = nullptr);
};

}  // namespace ordivo::documents

// The rows tab's controls the order and the invoice windows both have and treat alike; each
// window makes them with its own captions and lays them out.
#pragma once

#include "platform/ui/Forward.h"

namespace ordivo::ui { class BoundGrid; }

namespace ordivo::documents {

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
};

}  // namespace ordivo::documents

// The order list both invoicing-from-orders windows open with: its grid, the selection buttons
// and the picked orders in click order.
#pragma once

#include "documents/conversions/OrdToFatLogic.h"

#include "platform/db/Forward.h"
#include "platform/ui/Forward.h"

namespace ordivo::ui { class BoundGrid; }

namespace ordivo::documents {

inline constexpr const char* kNessunOrdine =
    "Nessun ordine selezionato. Per selezionarne uno, posizionarsi sul margine sinistro della "
    "riga desiderata e premere il tasto sinistro del mouse. Tenere premuto il tasto CTRL per "
    "selezionare più righe";

struct OrderChooser {
    ui::BoundGrid* grid = nullptr;   // DBGrid1
    QLabel* label = nullptr;         // Label2
    QGroupBox* frame = nullptr;      // Frame1 "Seleziona"
};

// Builds the grid, its label and the "Seleziona" frame with "Tutti" and "Nessuno" on window.
OrderChooser makeOrderChooser(QWidget* window, db::DataSource& ordini);

// The orders picked with the row selectors, in click order.
QList<OrdineScelto> pickedOrders(ui::BoundGrid& grid, db::DataSource& ordini);

}  // namespace ordivo::documents

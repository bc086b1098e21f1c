// What the invoicing-from-orders windows share: the refusal of a quantity that is not a number
// and the question before rows are added to the invoice.
#pragma once

#include <QString>

#include <functional>

namespace ordivo::ui { class BoundGrid; }

namespace ordivo::documents {

// Before a cell is stored: the check's message ("" accepts) is shown and the edit refused.
void refuseCells(ui::BoundGrid& grid, std::function<QString(int column, const QString& text)> check);

// "Conferma aggiunta dei prodotti sopra indicati in fattura": true on Yes.
bool confirmAddToInvoice();

}  // namespace ordivo::documents

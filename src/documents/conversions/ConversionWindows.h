// What the invoicing-from-orders windows share: their two databases, the refusal of a quantity
// that is not a number and the question before rows are added to the invoice.
#pragma once

#include "platform/db/Database.h"

#include <QString>

#include <functional>

namespace ordivo::ui { class BoundGrid; }

namespace ordivo::documents {

// The main archive and the user's scratch database, unless a test hands others.
class ConversionDatabases {
public:
    ConversionDatabases(db::Database* main, db::Database* scratch)
        : m_main(main), m_scratchArg(scratch) {}
    db::Database& archivio();
    db::Database& stampe();

private:
    db::Database* m_main = nullptr;
    db::Database* m_scratchArg = nullptr;
    db::Database m_scratch;
};

// Before a cell is stored: the check's message ("" accepts) is shown and the edit refused.
void refuseCells(ui::BoundGrid& grid, std::function<QString(int column, const QString& text)> check);

// "Conferma aggiunta dei prodotti sopra indicati in fattura": true on Yes.
bool confirmAddToInvoice();

}  // namespace ordivo::documents

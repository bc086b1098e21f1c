// A document's staged rows as the row grid acts on them: what the current row shows beside the
// grid, cancelling promotions and renumbering the rows.
#pragma once

#include "platform/db/Forward.h"

#include <QString>

#include <optional>

namespace ordivo::documents {

struct RowIndicators {
    bool LModManuale = false;   // the taxable amount was typed by hand
    bool notaPresente = false;  // "Note Dettaglio" shown in red
    QString tipoconf;
};
// Nothing when the rows stand on no row.
std::optional<RowIndicators> rowIndicators(const db::Recordset& rows);

// Clears the promotion of the current row, or of every row: its mark, identifier and kind.
// Discounts, free goods and prices the promotion wrote stay.
void annullaPromozione(db::Recordset& rows);
void annullaPromozioni(db::Recordset& rows);

// RIGA = 1, 2, 3... in the order the rows are walked (the grid's order).
void reimpostaNumeriRiga(db::Recordset& rows);

}  // namespace ordivo::documents

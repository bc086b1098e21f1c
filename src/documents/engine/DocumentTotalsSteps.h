// Row VAT and free goods, then the document's expenses, VAT, withholding and header totals.
#pragma once

#include "documents/engine/RecalcState.h"

#include "platform/db/Forward.h"

namespace ordivo::documents {

// After the row's net: its VAT into the one VAT total at its own rate, and its free goods.
void calcolaIvaRiga(RowState& s, const RecalcContext& c);

struct HeaderExpenses {
    double expenses = 0;       // packaging + transport expenses + transport total
    double otherExpenses = 0;  // SPVARIE_VAL, not subject to VAT
};

HeaderExpenses leggiSpese(const db::Recordset& header, double transportTotal);
// The document VAT from the rows' VAT total, excise VAT, the VAT difference and the expenses.
double calcolaIvaDocumento(const db::Recordset& header, const RecalcContext& c,
                           const RecalcTotals& t, double expenses);
// Writes the totals into the header in edit mode (commission totals included).
void scriviTotaliTestata(db::Recordset& header, const RecalcContext& c, const RecalcTotals& t,
                         const HeaderExpenses& e, double vat);

}  // namespace ordivo::documents

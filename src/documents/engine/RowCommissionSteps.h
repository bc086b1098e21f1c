// Agency and sub-agent commissions of a row, and the header's fixed amounts spread over rows.
#pragma once

#include "documents/engine/RecalcState.h"

#include "platform/db/Forward.h"

namespace ordivo::documents {

// Before the row is saved: IMPPAGE and IMPPSUBAGE by the document's commission mode.
void calcolaProvvigioniRiga(RowState& s, const RecalcContext& c);

// The header's fixed commissions and bonuses, read once for the spread.
struct HeaderCommissions {
    double provAgel = 0;    // PROVAGEL_VAL
    double provSubl = 0;    // PROVSUBL_VAL
    double premioAge = 0;   // PREMIOAGE_VAL
    double premioSub = 0;   // PREMIOSUB_VAL
};
HeaderCommissions leggiProvvigioniTestata(const db::Recordset& header);

// One row's share of the header amounts, in proportion to its net over the net-goods total.
// Rows without a product code take no share: their net is not recomputed and may be stale.
void ripartisciProvvigioniRiga(RowRecord& row, const HeaderCommissions& h, double netGoods);

// PROVLIRE_VAL / TOTPROVSUBL_VAL: the first-pass totals to four decimals plus the fixed amounts.
double totaleProvvigione(double firstPass, double fixed);

}  // namespace ordivo::documents

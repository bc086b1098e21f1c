// A row's unit net price, neutral quantities and piece count.
#pragma once

#include "documents/engine/RecalcState.h"

namespace ordivo::documents {

// The unit net price and unit discount from the list price, the price-reference divisor, the
// value discount and the product discount chain.
void calcolaPrezzoUnitario(RowState& s, const RecalcContext& c);
// Missing quantities to neutral values, the pieces by packaging, the piece and weight totals
// and the row's value discount.
void calcolaPezzi(RowState& s, const RecalcContext& c);

}  // namespace ordivo::documents

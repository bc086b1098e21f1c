// A row's amounts in both currencies, its nets, excise and transport, and their totals.
#pragma once

#include "documents/engine/RecalcState.h"

namespace ordivo::documents {

// Before the row is saved: amount, prices, nets, excise and transport.
void calcolaImportiRiga(RowState& s, const RecalcContext& c);
// After the row is saved: discounts total, the rounded row net and the net-goods total.
void totalizzaNettoRiga(RowState& s, const RecalcContext& c);
// After the last row: the transport total takes the financial discount.
double chiudiTotaleTrasporto(double transport, const RecalcContext& c);

}  // namespace ordivo::documents

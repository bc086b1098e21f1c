// Posting the stock rows of a period into the products' levels and cost prices.
#pragma once

#include "stock/StockRecords.h"

#include "platform/db/Forward.h"

#include <QDate>

namespace ordivo::stock {

// The not-posted rows of the period (both dates included) raise their products' levels by
// their signed quantity ("+" adds, any other sign subtracts, a Null quantity counts 0), the
// latest priced incoming row of the period sets the cost, and the rows are marked "S".
// ricalcolo: every level starts again from 0 and every row counts, whatever its state and date;
// every not-posted row is then marked. A row reaches the product of its code and firm; a row
// without firm the products of its code. All or nothing.
void AggiornaGiacenze(db::Database& db, const QDate& dal, const QDate& al, bool ricalcolo,
                      const WriteProbe& sonda = {});

}  // namespace ordivo::stock

// The product card's list on a large archive: the products in the chosen sort read a page at a
// time, and the finds seeking through the sort's order with short queries instead of walking
// every row, so that opening, the letters and the search read only the pages they land on.
#pragma once

#include "platform/db/Forward.h"

#include <QString>

namespace ordivo::masterdata {

// Every product in the sort's order (QueryProdotti), opening with its count and the rows
// reached; standing on the first product.
db::Recordset ApriProdotti(db::Database& db, int indiceOrdinamento);

// What CercaDalCorrente does on a list ApriProdotti opened with that sort: the first product
// after the current one whose sort field matches modello, wrapping to the top; the cursor moves
// only when one is found.
bool CercaNellOrdine(db::Database& db, int indiceOrdinamento, db::Recordset& rs,
                     const QString& modello);

// What PosizionaApertura does on a list ApriProdotti opened with that sort.
bool PosizionaNellOrdine(db::Database& db, int indiceOrdinamento, db::Recordset& rs,
                         const QString& cdPro, const QString& cdDitta);

}  // namespace ordivo::masterdata

// A firm's product list apart from its window: the rows, the sort of a heading
// click, the opening position and the stamp of a changed row.
#pragma once

#include "platform/db/Forward.h"

#include <QDateTime>
#include <QString>

namespace ordivo::masterdata {

// The firm's products, updatable, in stored order.
db::Recordset ApriProdottiDitta(db::Database& db, const QString& cdDitta);
// The same rows sorted ascending on one field, the first row current.
db::Recordset OrdinaProdottiDitta(const db::Recordset& rs, const QString& campo);
QString TitoloListaProd(const QString& cdDitta);
// cdPro names a product of the firm: that row; otherwise the first row. Nothing without a firm.
void PosizionaListaProd(db::Recordset& rs, const QString& cdPro, const QString& cdDitta);
// A row changed in the grid carries the moment of its change.
void TimbraProdotto(db::Recordset& rs, const QDateTime& adesso);

}  // namespace ordivo::masterdata

// The invoice window's staged header and rows in the scratch database.
#pragma once

#include "platform/db/Recordset.h"

#include <QString>

namespace ordivo::db { class Database; }

namespace ordivo::documents {

// The staged header of the invoice (a new one has key 0), empty when it is not there.
db::Recordset testataStaged(db::Database& scratch, qint32 idFattura);
// The staged rows of the invoice by row number.
db::Recordset righeStaged(db::Database& scratch, qint32 idFattura);

// The invoice window's caption of the electronic-invoice button.
inline const QString kCaptionFattEl = QStringLiteral("Genera XML per\r\nFattura Elettronica");

}  // namespace ordivo::documents

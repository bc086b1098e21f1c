// The merge of one returned master-data or activity table into the main archive.
#pragma once

#include "platform/db/Forward.h"

#include <QString>
#include <QStringList>

namespace ordivo::exchange::device {

// The tables this merge takes, in the wizard's order.
const QStringList& tabelleUnione();

// Merges every returned row of tabella into the main archive by the table's rules (key, fields
// left out, rows with an empty key, the row state). The caller holds the transaction. A
// database error leaves as db::Error with the row's key and the field in its text.
void ImportaTabellaDispositivo(db::Database& principale, db::Database& rientro,
                               const QString& tabella);

}  // namespace ordivo::exchange::device

// The orders and invoices import: every document of a transfer file copied with a new ID_KEY,
// documents already in the archive skipped, orders renumbered on their firm's counter on demand.
#pragma once

#include "exchange/transfer/ImportLog.h"

#include "platform/db/Forward.h"

#include <QString>

namespace ordivo::exchange {

// pTipo "O" orders, "F" invoices. One transaction for the whole file, counters included: on a
// failure nothing is kept and pMsg holds the phase's message with the document and field.
// On success pMsg gains "Importati n documenti su m.".
bool ImportaDocumenti(db::Database& db, const QString& pTipo, const QString& pDb,
                      bool rinumeraOrdini, ImportLog& log, const Avanzamento& av, QString& pMsg);

}  // namespace ordivo::exchange

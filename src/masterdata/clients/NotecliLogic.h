// The free-text note of a client, read from and written into the caller's client row.
#pragma once

#include "platform/db/Forward.h"

#include <QDateTime>
#include <QString>

namespace ordivo::masterdata {

// The note's field in the caller's list: a plain agent user in restricted mode is handed a list
// that joins CLIDITT, whose NOTE is the terms' own, so the client's is named with its table.
QString CampoNotaCliente(bool UtenteLimitato, bool ModalitaRistretta);

// The note of the current row; a Null reads as empty.
QString LeggiNotaCliente(const db::Recordset& clienti, const QString& campo);

// Writes testo into the current row when it differs from letta (what the dialog showed), with
// the row's LASTUPDATE (same table) stamped; false when nothing needed writing. The row is in
// edit only for this write.
bool SalvaNotaCliente(db::Recordset& clienti, const QString& campo, const QString& letta,
                      const QString& testo, const QDateTime& adesso);

}  // namespace ordivo::masterdata

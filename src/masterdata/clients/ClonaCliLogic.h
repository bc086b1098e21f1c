// A new client made as a copy of another: the client row, its own activities ("C") and its
// product interests, under a new code. Destinations, contacts, terms and documents stay behind.
#pragma once

#include "platform/db/Forward.h"

#include <QDateTime>
#include <QString>

namespace ordivo::masterdata {

enum class EsitoClona { Fatto, CodiceVuoto, CodiceEsistente };

// The message each outcome shows.
QString MessaggioClona(EsitoClona esito);

// Copies client sorgente to nuovo (trimmed; a code taken in any letter case is refused). The
// clone heads no group whatever the source did, and every row written carries LASTUPDATE = adesso.
// One transaction; a database error raises and writes nothing.
EsitoClona ClonaCliente(db::Database& db, const QString& sorgente, const QString& nuovo,
                        const QDateTime& adesso);

}  // namespace ordivo::masterdata

// The firm's notes: read for the notes window, written back only when changed.
#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace ordivo::db {
class Database;
}

namespace ordivo::masterdata {

// The firm's note (empty for none); nullopt for a blank code or no such firm.
std::optional<QString> LeggiNoteDitta(db::Database& db, const QString& codice);
// Writes testo when it differs from letta, stamping LASTUPDATE; an emptied note clears it.
// True when something was written.
bool ScriviNoteDitta(db::Database& db, const QString& codice, const QString& letta,
                     const QString& testo, const QDateTime& adesso);

}  // namespace ordivo::masterdata

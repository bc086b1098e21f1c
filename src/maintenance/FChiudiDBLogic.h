// Closing the main archive before a copy or a restore, and proving nobody else holds it.
#pragma once

#include "platform/db/Forward.h"

#include <QString>

namespace ordivo::maintenance {

// True when db is no longer open.
bool DatabaseChiuso(const db::Database& db);

// Closes db when it is open, then tests the lock file beside archivePath: true when it is gone
// or could be deleted, false while another connection (any workstation) holds the archive. A
// server archive: true when no other session is on it.
// db stays closed either way.
bool ChiudiEVerifica(db::Database& db, const QString& archivePath);

// What the user reads when another connection holds the archive.
QString testoArchiviInUso();

// Cancelling: db opened again on archivePath when it was closed.
void RiapriSeChiuso(db::Database& db, const QString& archivePath);

}  // namespace ordivo::maintenance

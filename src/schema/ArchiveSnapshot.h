// A file copy of the main archive taken while it stays open: the working copy the exchange
// windows prune and send.
#pragma once

#include <QString>

namespace ordivo::schema {

// Writes a consistent copy of the archive at source into the new file target (3204 when it
// exists). A file archive is compacted into it; a server archive, which the engine compacts
// only in place, becomes a new file archive from the definition with its rows copied table
// by table (the tables the definition and the server share).
void snapshotArchive(const QString& source, const QString& target);

}  // namespace ordivo::schema

// The reset of the per-user scratch database: fixed work tables made anew, staged copies of
// main tables made with the main archive's current shape, the file compacted.
#pragma once

#include <QString>

namespace ordivo::db { class Database; }

namespace ordivo::schema {

// An empty copy of the main table in dest (replacing one of that name): fields, types, sizes
// and indexes as the main archive has them now, texts accepting the empty text, no AutoNumber.
// A table the main archive lacks raises the engine's error after the old copy was dropped.
void CopiaTabella(db::Database& main, db::Database& dest, const QString& table);

// Makes TMP_TESSUTI / VOZIVURICA anew in the scratch database at scratchPath.
void CreaTabQueryTessutiInStampe(const QString& scratchPath);
void CreaTabellaVozivurica(const QString& scratchPath);

// The whole reset on the scratch database at scratchPath, with main as the archive whose
// tables are copied. Only a scratch database that cannot be opened raises; every later step
// that fails is passed over. The file is never left missing: when the compaction fails the
// uncompacted file stays.
void resetScratchDatabase(db::Database& main, const QString& scratchPath);

}  // namespace ordivo::schema

// The reset of the per-user scratch database: the template put over it, and the staged copies
// of main tables made again where the main archive's current shape differs from theirs.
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

// Puts the program folder's template over the scratch database at scratchPath. A missing
// template raises error 53, a copy that fails error 75; the old file then stays as it was.
void copyScratchTemplate(const QString& scratchPath);

// Makes again, with main's current shape, each staged copy in the scratch database whose
// fields or indexes differ from main's table; nothing else changes. The file is opened once,
// and not at all when main's tables have the definition's shape, which the template's copies
// have. A scratch database that cannot be opened raises; a copy that fails is passed over.
void alignScratchCopies(db::Database& main, const QString& scratchPath);

// The whole reset: the template copied over the scratch database at scratchPath (work tables
// empty, CONFIG with its one row), then the copies aligned with main. Raises as the two above.
void resetScratchDatabase(db::Database& main, const QString& scratchPath);

}  // namespace ordivo::schema

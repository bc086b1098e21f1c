// The reset of the per-user scratch database: the template put over it, and the staged copies
// of main tables made again where the main archive's current shape differs from theirs.
#pragma once

#include "platform/db/Forward.h"

#include <QString>

namespace ordivo::schema {

// Which shape CopiaTabella gives its copy: a scratch copy (indexes kept, no AutoNumber) or a
// transfer file's table (AutoNumber kept, no index, default or required flag).
enum class RegoleCopia { Stampe, Trasferimento };

// An empty copy of the main table in dest (replacing one of that name) with the fields, types
// and sizes the main archive has now and every text accepting the empty text; the rest as the
// rules say (schema::scratchCopyOf, schema::transferCopyOf). A table the main archive lacks
// raises the engine's error after the old copy was dropped.
void CopiaTabella(db::Database& main, db::Database& dest, const QString& table,
                  RegoleCopia regole = RegoleCopia::Stampe);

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
// The same at a start that changed none of main's tables: where this archive, at this version,
// was last found of this build's definition (a mark beside the scratch file says so), nothing
// is read of its tables' shapes. A full alignment takes the mark away.
void alignScratchCopiesAtStart(db::Database& main, const QString& scratchPath,
                               const QString& archiveVersion);

// The whole reset: the template copied over the scratch database at scratchPath (work tables
// empty, CONFIG with its one row), then the copies aligned with main. Raises as the two above.
void resetScratchDatabase(db::Database& main, const QString& scratchPath);

}  // namespace ordivo::schema

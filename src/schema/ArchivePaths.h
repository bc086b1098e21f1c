// Where the archive files live: the main archive in the data folder, the scratch database in
// the per-user folder, the templates among the program's files.
#pragma once

#include "platform/settings/ProgramFolders.h"

#include <QString>

namespace ordivo::schema {

inline constexpr const char* kMainArchiveName = "ordivo.db";
inline constexpr const char* kScratchName = "stampe.db";
inline constexpr const char* kSampleName = "esempio.db";
inline constexpr const char* kQueryName = "Query.db";

using settings::fileInFolder;

QString mainArchivePath();     // PathArchivi + ordivo.db
QString scratchPath();         // PathLocale + / + stampe.db
// stampe.db of the program folder, else the shipped one; the shipped one whenever the per-user
// folder is the program folder (its stampe.db is then the scratch database).
QString scratchTemplatePath();

}  // namespace ordivo::schema

// Where the archive files live: the main archive in the data folder, the scratch database in
// the per-user folder, the templates among the program's files.
#pragma once

#include "platform/settings/ArchiveLocation.h"
#include "platform/settings/ProgramFolders.h"

#include <QString>

namespace ordivo::schema {

inline constexpr const char* kMainArchiveName = "ordivo.db";
inline constexpr const char* kScratchName = "stampe.db";
inline constexpr const char* kSampleName = "esempio.db";
inline constexpr const char* kQueryName = "Query.db";

using settings::fileInFolder;

// The main archive's location: the server's when one is set (settings::ServerArchive), else
// PathArchivi + ordivo.db.
QString mainArchivePath();
bool mainArchiveOnServer();
// What a copy or a restore is told the archive is called beside the data folder: ordivo.db, or
// the server location as a whole.
QString mainArchiveName();
// The archive of a folder and a name: the name when it is a server location, else the file.
QString archiveIn(const QString& folder, const QString& name);

// Whether the archive looks held: a file archive's lock file exists (held, or left behind by a
// program that ended badly); a server archive has another session on it.
bool archiveLockPresent(const QString& location);
// True when no connection holds the archive. A file archive's lock file is deleted on the way
// (which only succeeds when nobody holds it); a server archive is asked for other sessions.
bool archiveFree(const QString& location);
QString scratchPath();         // PathLocale + / + stampe.db
// stampe.db of the program folder, else the shipped one; the shipped one whenever the per-user
// folder is the program folder (its stampe.db is then the scratch database).
QString scratchTemplatePath();

}  // namespace ordivo::schema

// Copies of a server archive through PostgreSQL's own tools: pg_dump in its custom format, and
// pg_restore back into the server database, replacing what is there in one transaction.
#pragma once

#include <QString>

#include <functional>

namespace ordivo::archivecopy {

// A server archive's entry in a backup, in place of the database file.
inline constexpr const char* kServerDumpName = "ordivo.dump";

// The programs run: found on PATH, else in the newest /usr/lib/postgresql/<n>/bin.
struct ServerTools {
    QString pgDump;
    QString pgRestore;
};
ServerTools& serverTools();

using Progress = std::function<void(int percent)>;

// Writes a dump of the server archive at location into target, replacing it only once whole.
// Empty text when done, else what went wrong in the tool's own words. The password goes to
// the tool in its environment, never on its command line.
QString dumpServerArchive(const QString& location, const QString& target,
                          const Progress& progress = {});
// Restores the dump file into the server archive at location, all or nothing.
QString restoreServerArchive(const QString& dump, const QString& location,
                             const Progress& progress = {});

// One archive onto another through whichever of the above fits: a server archive dumped into a
// file, a file restored into a server archive, a file copied over a file.
QString copyArchive(const QString& source, const QString& target, const Progress& progress = {});

// The first line a user reads when a copy of a server archive failed.
QString serverCopyError(const QString& toolError);

}  // namespace ordivo::archivecopy

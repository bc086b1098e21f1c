// The data transfer's backup and restore reach the archive copies of the maintenance and the main
// window through these; the program sets them.
#pragma once

#include <QString>

#include <functional>

namespace ordivo::common {

// Copies the open server archive at location into the file target, taking no other workstation
// off it; empty text when done, else what went wrong.
inline std::function<QString(const QString& location, const QString& target)>
    CopiaArchivioServer;

// Puts the backup back over the main archive through the main window's close, copy and reopen;
// true when the archive now open is the restored one. It tells the user why it did not.
inline std::function<bool(const QString& backup)> RipristinaArchivioDaBackUp;

}  // namespace ordivo::common

// Program-wide folders every subsystem reads: set once by the start-up, and by tests.
#pragma once

#include <QString>
#include <QStringList>

namespace ordivo::settings {

inline QString PathProgramma;  // the program folder (writable instance folder), ending with "/"
inline QString ShippedFolder;  // the read-only files that ship with the program, ending with "/"
inline QString FileIni;        // the installation settings file, PathProgramma + "ordivo.ini"
inline QString PathArchivi;    // the data folder, ending with "/" once the start-up settled it
inline QString PathLocale;     // the per-user work folder, without a trailing separator

// Sets PathProgramma (a separator appended when missing) and FileIni beside it.
void setProgramFolder(const QString& folder);

// Sets ShippedFolder (a separator appended when missing; empty means none).
void setShippedFolder(const QString& folder);
// Where the shipped files lie for a program in executableFolder: <prefix>/share/ordivo beside
// <prefix>/bin, in the build tree as in an installed program.
QString shippedFolderBeside(const QString& executableFolder);
// The writable instance folder: $ORDIVO_HOME when set, else $XDG_DATA_HOME/Ordivo.
QString instanceFolder();

// A file the program reads from the program folder (parts below it, each found without regard
// to case): the program folder's own copy first, then the shipped one. When neither exists, the
// path in the program folder, where it would be written.
QString programFile(const QStringList& parts);
QString programFile(const QString& name);

// The entry of folder whose name equals name without regard to case; folder/name when none.
// File names the legacy code wrote in several cases (ORDIVO.MDB, Stampe.mdb) are found this way.
QString fileInFolder(const QString& folder, const QString& name);
// The same, where several entries match: the one written last, so that a copy made under
// another case never stands in for a newer one.
QString newestInFolder(const QString& folder, const QString& name);
// The path below base, each part found as fileInFolder finds it.
QString pathInFolder(const QString& base, const QStringList& parts);

// $XDG_CONFIG_HOME/Ordivo (default ~/.config/Ordivo): the per-user store and the secret key.
QString userConfigFolder();
// $XDG_DATA_HOME/Ordivo (default ~/.local/share/Ordivo): where PathLocale belongs.
QString userDataFolder();

}  // namespace ordivo::settings

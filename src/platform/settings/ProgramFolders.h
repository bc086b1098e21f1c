// Program-wide folders every subsystem reads: set once by the start-up, and by tests.
#pragma once

#include <QString>

namespace ordivo::settings {

inline QString PathProgramma;  // the program folder, ending with "/"
inline QString FileIni;        // the installation settings file, PathProgramma + "ordivo.ini"
inline QString PathArchivi;    // the data folder, ending with "/" once the start-up settled it
inline QString PathLocale;     // the per-user work folder, without a trailing separator

// Sets PathProgramma (a separator appended when missing) and FileIni beside it.
void setProgramFolder(const QString& folder);

// $XDG_CONFIG_HOME/Ordivo (default ~/.config/Ordivo): the per-user store and the secret key.
QString userConfigFolder();
// $XDG_DATA_HOME/Ordivo (default ~/.local/share/Ordivo): where PathLocale belongs.
QString userDataFolder();

}  // namespace ordivo::settings

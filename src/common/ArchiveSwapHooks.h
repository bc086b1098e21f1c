// The close and reopen of the main archive around a swap of its file belong to the main window's
// restore; windows below it (the agent package receive) get that sequence through this hook,
// set by the program's start-up.
#pragma once

#include <functional>

namespace ordivo::common {

// Closes DbPrincipale the restore's way (nobody else may hold it), runs step on the closed
// archive, reopens DbPrincipale on the main archive and reloads what depends on it. False when
// the archive could not be closed (the user cancelled, another workstation holds it) and step
// did not run. Unset, nothing can be swapped.
inline std::function<bool(const std::function<bool()>& step)> SostituisciArchivioPrincipale;

}  // namespace ordivo::common

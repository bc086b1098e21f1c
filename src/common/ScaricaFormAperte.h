// Unloading every window but the main one and a named one, before the archive is closed.
#pragma once

#include <QString>

namespace ordivo::common {

// Unloads, the most recently loaded first, every window whose name is neither "AAMain" nor
// keep (compared exactly). ModoApertura is 99 while they unload, so their close handlers ask
// nothing, and 0 afterwards, so the next window opened is not taken for one being unloaded.
void ScaricaFormAperte(const QString& keep);

}  // namespace ordivo::common

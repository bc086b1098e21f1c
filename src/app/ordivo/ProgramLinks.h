// The links between windows that the program sets before its start-up.
#pragma once

namespace ordivo::app {

// Sets every hook through which a lower subsystem opens a higher one's window.
void collegaFinestre();

}  // namespace ordivo::app

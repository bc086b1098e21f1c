// The program from its start-up window to the main window shown, and its orderly end.
#pragma once

#include <QString>

namespace ordivo::shell {

// Runs the start-up with the program folder already set; true when the main window is shown
// and the event loop should run, false when the program must end now.
bool avviaOrdivo(const QString& commandLine);

// Closes the main archive if still open; called when the event loop has ended.
void chiudiOrdivo();

}  // namespace ordivo::shell

// Modeless windows stay in front of the program's main window.
#pragma once

#include "platform/ui/Forward.h"

namespace ordivo::ui {

// Shows a modeless window, raised and active, in front of the program's main window, which owns
// it: a click on the main window leaves it in front instead of burying it.
void showModeless(QWidget& window);

}  // namespace ordivo::ui

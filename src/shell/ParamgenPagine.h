// The pages of the general settings dialog: every control named as the settings table names it.
#pragma once

#include "platform/ui/Forward.h"

namespace ordivo::shell {

// Pages 0 to 6 in a stack; `operazioni` becomes page 3. The dialog finds each control by its
// object name (the descriptor's Controllo, "OptPar1", "Option1_0".."Option1_2", "PulsOF0",
// "PulsOF1", "LblModVis").
QStackedWidget* creaPagineParamgen(QWidget* parent, QWidget* operazioni);

}  // namespace ordivo::shell

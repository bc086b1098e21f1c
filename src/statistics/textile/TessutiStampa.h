// The showing step both textile windows share: the print handed to the report window, a
// failure on the way told as "Problemi durante la stampa." (424 passes silently).
#pragma once

#include "statistics/frame/StatisticsFrameLogic.h"
#include "platform/ui/Forward.h"

#include <functional>

namespace ordivo::statistics {

// Builds the print and shows it; false when it failed (the user was told) or the report could
// not be opened. The window comes back enabled, the hourglass off.
bool MostraStampaTessuti(QWidget* window, const std::function<StampaOperazione()>& prepara);

// "FrmPuls": "&Anteprima" (Puls0) runs stampa, "&Chiudi" (Puls1) closes the window; the
// extra widget, when given, stands on the left.
QFrame* CreaFrmPuls(QWidget* window, const std::function<void()>& stampa,
                    QWidget* aSinistra = nullptr);

}  // namespace ordivo::statistics

// Placing a window in the middle of the screen, above the taskbar's strip.
#pragma once

#include "platform/ui/Forward.h"

#include <QPoint>
#include <QSize>

namespace ordivo::common {

// The strip kept free at the bottom of the screen for the taskbar, in twips.
inline constexpr int kTwipsBarraApplicazioni = 480;

// Top-left corner of a window of that size centred on the screen less the bottom strip; a window
// taller than that gets a negative top, as the legacy layout did.
QPoint posizioneCentrata(const QSize& screen, const QSize& window, int stripPixels);

// Moves a top-level window to the centre of its screen's available area.
void CentraForm(QWidget& window);

}  // namespace ordivo::common

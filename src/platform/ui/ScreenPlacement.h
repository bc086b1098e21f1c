// Keeps every window inside the screen's available area: a window opens where it was put only
// when that place is wholly on screen, never larger than the area, and what does not fit scrolls.
#pragma once

#include "platform/ui/Forward.h"

#include <QMargins>
#include <QRect>

#include <optional>

namespace ordivo::ui {

// Where a window whose frame is frame goes in area: its own place when the frame, cut to the
// area's size, lies wholly inside; else centred in the area.
QRect placeInArea(const QRect& frame, const QRect& area);

// Fits a top-level window into area: contents that cannot shrink to it go into a scroll area
// (once), the window is cut to the area and moved in by placeInArea. expectedFrame is the frame
// the window manager will add: a window not framed yet reads as having none, so each side
// allows the larger of the two.
void fitIntoArea(QWidget& window, const QRect& area, const QMargins& expectedFrame = {});

// The available area of the window's screen (the screen's area less panels and docks).
QRect availableArea(const QWidget& window);

// Watches every top-level window of the application: when one is shown, and when it grows,
// it is fitted into its screen's available area.
void keepWindowsOnScreen(QApplication& app);

// For tests: the available area every window is fitted into while this lives, whatever the
// screen says.
class ScopedScreenArea {
public:
    explicit ScopedScreenArea(const QRect& area);
    ~ScopedScreenArea();
    ScopedScreenArea(const ScopedScreenArea&) = delete;
    ScopedScreenArea& operator=(const ScopedScreenArea&) = delete;

private:
    std::optional<QRect> m_previous;
};

}  // namespace ordivo::ui

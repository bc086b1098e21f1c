// Placing a window in the middle of the screen, above the taskbar's strip.
#include "common/CentraForm.h"

#include "platform/ui/Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace ordivo::common {

// Screen 1920 x 1080, window 800 x 600 and a strip of 32 give left 560 and top 224.
QPoint posizioneCentrata(const QSize& screen, const QSize& window, int stripPixels) {
    return {(screen.width() - window.width()) / 2,
            (screen.height() - stripPixels - window.height()) / 2};
}

void CentraForm(QWidget& window) {
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->geometry();
    const QPoint corner =
        posizioneCentrata(area.size(), window.frameGeometry().size(),
                          ui::twipsToPixels(kTwipsBarraApplicazioni, ui::Axis::Y));
    // The corner is relative to the screen; adding the screen's origin keeps the window on its own
    // monitor, for instance one that starts at x = 1920.
    window.move(area.topLeft() + corner);
}

}  // namespace ordivo::common

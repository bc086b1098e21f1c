// Twips and pixels at the primary screen's logical resolution.
#include "platform/ui/Twips.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace ordivo::ui {

// Scales lengths by a dots-per-inch figure, in both directions. The overloads that take an axis
// look the figure up on each call and pass it to the ones that take a number, so nothing is cached
// and a changed primary screen counts from the next conversion.
double logicalDpi(Axis axis) {
    const bool gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
    const QScreen* screen = gui ? QGuiApplication::primaryScreen() : nullptr;
    if (!screen)
        return 96.0;
    const double dpi = axis == Axis::X ? screen->logicalDotsPerInchX()
                                       : screen->logicalDotsPerInchY();
    return dpi > 0 ? dpi : 96.0;
}

int twipsToPixels(int twips, double dpi) {
    // 100 twips at 96 dpi come to 6.67, so 7 pixels.
    return static_cast<int>(std::lround(twips * dpi / kTwipsPerInch));
}

int pixelsToTwips(int pixels, double dpi) {
    return static_cast<int>(std::lround(pixels * kTwipsPerInch / dpi));
}

int twipsToPixels(int twips, Axis axis) {
    return twipsToPixels(twips, logicalDpi(axis));
}

int pixelsToTwips(int pixels, Axis axis) {
    return pixelsToTwips(pixels, logicalDpi(axis));
}

double twipsPerPixel(Axis axis) {
    return kTwipsPerInch / logicalDpi(axis);
}

}  // namespace ordivo::ui

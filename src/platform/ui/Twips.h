// Legacy positions and sizes are in twips (1/1440 inch); widgets want pixels.
#pragma once

namespace ordivo::ui {

inline constexpr int kTwipsPerInch = 1440;

enum class Axis { X, Y };

// The screen's logical dots per inch on that axis; 96 when there is no screen.
double logicalDpi(Axis axis = Axis::X);

// Rounded to the nearest pixel / twip, halves away from zero.
int twipsToPixels(int twips, double dpi);
int pixelsToTwips(int pixels, double dpi);
int twipsToPixels(int twips, Axis axis = Axis::X);
int pixelsToTwips(int pixels, Axis axis = Axis::X);

// 15 at 96 dpi.
double twipsPerPixel(Axis axis = Axis::X);

// Report layouts measure in millimetres; callers place report objects in twips.
constexpr double twipsToMillimetres(double twips) { return twips * 25.4 / kTwipsPerInch; }
constexpr int millimetresToTwips(double mm) { return int(mm * kTwipsPerInch / 25.4 + (mm < 0 ? -0.5 : 0.5)); }

}  // namespace ordivo::ui

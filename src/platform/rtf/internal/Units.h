// Twips against QTextDocument's units (pixels at 96 dpi), so lengths survive a round trip.
#pragma once

#include <cmath>

namespace ordivo::rtf::internal {

inline constexpr double kTwipsPerUnit = 15.0;

inline double unitsFromTwips(double twips) { return twips / kTwipsPerUnit; }
inline int twipsFromUnits(double units) { return static_cast<int>(std::lround(units * kTwipsPerUnit)); }

}  // namespace ordivo::rtf::internal

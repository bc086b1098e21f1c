// Whole-second arithmetic on date serials, so sums and differences carry no binary noise.
#pragma once

#include <cstdint>

namespace ordivo::vb::internal {

std::int64_t floorDiv(std::int64_t a, std::int64_t b);
std::int64_t floorMod(std::int64_t a, std::int64_t b);

// Seconds since 30/12/1899 00:00 on a straight line (the serial's negative-day form undone).
std::int64_t serialToSeconds(double serial);
double secondsToSerial(std::int64_t seconds);
// Day number of the serial's calendar date (the whole part, time rounded to the second).
std::int64_t dayNumber(double serial);
// Error 6 when the serial lies outside 1/1/100 - 31/12/9999.
double checkedSerial(double serial);

}  // namespace ordivo::vb::internal

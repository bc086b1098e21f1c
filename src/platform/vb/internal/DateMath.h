// Whole-second arithmetic on date serials, so sums and differences carry no binary noise.
#pragma once

#include <QDate>
#include <QTime>

#include <cstdint>

namespace ordivo::vb::internal {

std::int64_t floorDiv(std::int64_t a, std::int64_t b);
std::int64_t floorMod(std::int64_t a, std::int64_t b);

// Seconds since 30/12/1899 00:00 on a straight line (the serial's negative-day form undone).
std::int64_t serialToSeconds(double serial);
double secondsToSerial(std::int64_t seconds);
// Error 6 when the serial lies outside 1/1/100 - 31/12/9999.
double checkedSerial(double serial);

// 30/12/1899; constexpr, so other files' static tables never see it unbuilt.
constexpr QDate kEpoch = QDate::fromJulianDay(2415019);

struct CalendarParts {
    QDate date;
    QTime time;
};
// Date and time of day of a serial, to the second; error 6 out of range.
CalendarParts calendarParts(double serial);

}  // namespace ordivo::vb::internal

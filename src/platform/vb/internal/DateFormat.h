// One date section of a Format pattern, read once and applied to date serials.
#pragma once

#include "platform/vb/internal/FormatPattern.h"

#include <QString>

#include <vector>

namespace ordivo::vb::internal {

enum class DateCode {
    Literal,
    Day,
    Day2,
    DayAbbrev,
    DayName,
    ShortDate,
    LongDate,
    Month,
    Month2,
    MonthAbbrev,
    MonthName,
    Minute,
    Minute2,
    Year2,
    Year4,
    DayOfYear,
    Hour,
    Hour2,
    Second,
    Second2,
    Time,
    Weekday,
    Week,
    Quarter,
    General,
    AmPm,
    AP,
};

struct DateToken {
    DateCode code;
    QChar literal;
};

using DatePattern = std::vector<DateToken>;

DatePattern compileDate(const Section& section);
QString formatDate(const DatePattern& pattern, double serial);

}  // namespace ordivo::vb::internal

// Dates as the legacy engine stores them: days since 30/12/1899, the time as the fraction.
#pragma once

#include <QDateTime>

namespace ordivo::db::internal {

// Dates are kept in UTC so no time-zone rule moves them.
double toDayNumber(const QDateTime& when);
QDateTime fromDayNumber(double days);

}  // namespace ordivo::db::internal

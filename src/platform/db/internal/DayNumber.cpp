// Day numbers: negative values count days before the epoch with the time still added forward.
#include "platform/db/internal/DayNumber.h"

#include <cmath>

namespace ordivo::db::internal {

namespace {
constexpr qint64 kEpochJulian = 2415019;  // 30/12/1899
constexpr double kMsPerDay = 86400000.0;
}  // namespace

double toDayNumber(const QDateTime& when) {
    // The wall-clock reading counts, whatever zone the caller attached.
    const QDateTime utc(when.date(), when.time(), Qt::UTC);
    const double day = double(utc.date().toJulianDay() - kEpochJulian);
    const double frac = utc.time().msecsSinceStartOfDay() / kMsPerDay;
    return day >= 0 ? day + frac : day - frac;
}

QDateTime fromDayNumber(double days) {
    const double whole = std::trunc(days);
    // Round to the second: stored fractions rarely land exactly on a millisecond.
    qint64 secs = std::llround(std::fabs(days - whole) * 86400.0);
    qint64 day = qint64(whole);
    if (secs >= 86400) {
        secs -= 86400;
        day += days >= 0 ? 1 : -1;
    }
    const QDate date = QDate::fromJulianDay(day + kEpochJulian);
    return QDateTime(date, QTime(0, 0).addSecs(int(secs)), Qt::UTC);
}

}  // namespace ordivo::db::internal

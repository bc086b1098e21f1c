// Date functions on the legacy serial, calendar by calendar field, to the second.
#include "platform/vb/Dates.h"

#include "platform/vb/Clock.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Error.h"
#include "platform/vb/internal/DateMath.h"

#include <array>
#include <cmath>

namespace ordivo::vb {

using internal::floorDiv;
using internal::floorMod;

namespace {

using internal::kEpoch;
constexpr std::int64_t kDay = 86400;

// A serial split for calendar work: partsOf keeps secondOfDay within 0 to 86399, also for dates
// before the epoch.
struct Parts {
    QDate date;
    std::int64_t secondOfDay;
};

// The range check comes first, so a serial outside the type raises error 6 before the conversion
// to whole seconds. Floor division then gives the day: serial -1.25 is -64800 seconds, which is
// day -1 at 21600 seconds, or 06:00.
Parts partsOf(double serial)
{
    const std::int64_t s = internal::serialToSeconds(internal::checkedSerial(serial));
    return {kEpoch.addDays(floorDiv(s, kDay)), floorMod(s, kDay)};
}

// Inverse of partsOf. It does no range check; callers that can leave the valid range wrap it in
// inRange or test the year themselves.
double fromDateAndSeconds(const QDate& date, std::int64_t secondOfDay)
{
    return internal::secondsToSerial(kEpoch.daysTo(date) * kDay + secondOfDay);
}

// Error 5 outside the valid range, as date functions report it.
double inRange(double serial)
{
    if (serial < MinDateSerial || serial >= MaxDateSerial + 1.0 / kDay)
        throw Error(err::InvalidProcedureCall);
    return serial;
}

// Counts months from year 0 with January as 0, so floor division carries across years both ways:
// January 2023 less one month gives December 2022.
QDate addMonths(const QDate& date, std::int64_t months)
{
    const std::int64_t total = date.year() * 12LL + (date.month() - 1) + months;
    const int year = static_cast<int>(floorDiv(total, 12));
    const int month = static_cast<int>(floorMod(total, 12)) + 1;
    if (year < 100 || year > 9999)
        throw Error(err::InvalidProcedureCall);
    const QDate first(year, month, 1);
    // The day is cut to the length of the target month: 31 January 2023 plus one month is 28
    // February. A later step back does not restore the 31.
    return QDate(year, month, std::min(date.day(), first.daysInMonth()));
}

// Turns the caller's setting into 1 (Sunday) to 7 (Saturday), the numbering that weekStart and
// Weekday rely on.
int firstDay(int firstDayOfWeek)
{
    if (firstDayOfWeek == vbUseSystemDayOfWeek)
        return vbMonday;  // the Italian week begins on Monday
    if (firstDayOfWeek < 1 || firstDayOfWeek > 7)
        throw Error(err::InvalidProcedureCall);
    return firstDayOfWeek;
}

// Day number of the first day of the week that holds day number dn.
std::int64_t weekStart(std::int64_t dn, int first) { return dn - floorMod(dn - first, 7); }

// Day number on which week 1 of the year begins; it can fall in the previous December.
std::int64_t firstWeekStart(int year, int first, int firstWeekOfYear)
{
    const std::int64_t jan1 = kEpoch.daysTo(QDate(year, 1, 1));
    const std::int64_t start = weekStart(jan1, first);
    switch (firstWeekOfYear == vbUseSystem ? vbFirstFourDays : firstWeekOfYear) {
    case vbFirstJan1: return start;
    // At most three days of the week before 1 January leave at least four in the new year. With
    // Monday first, 1 January 2021 is a Friday, four days in, so week 1 starts on 4 January.
    case vbFirstFourDays: return jan1 - start <= 3 ? start : start + 7;
    case vbFirstFullWeek: return start == jan1 ? start : start + 7;
    default: throw Error(err::InvalidProcedureCall);
    }
}

int weekOfYear(const QDate& date, int first, int firstWeekOfYear)
{
    const std::int64_t dn = kEpoch.daysTo(date);
    std::int64_t start = firstWeekStart(date.year(), first, firstWeekOfYear);
    // Days ahead of week 1 belong to the last week of the year before: 1 January 2021 lies 368
    // days after 30 December 2019, the start of week 1 of 2020, and so is week 53.
    if (dn < start)
        start = firstWeekStart(date.year() - 1, first, firstWeekOfYear);
    return static_cast<int>(floorDiv(dn - start, 7)) + 1;
}

enum class Unit { Year, Quarter, Month, DayOfYear, Day, Weekday, Week, Hour, Minute, Second };

// The whole code must match, in either case, so "y" and "yyyy" cannot be confused whatever the
// table order. Minutes are "n" because "m" is taken by months.
Unit unitOf(const QString& interval)
{
    static const std::array<std::pair<const char*, Unit>, 10> kUnits = {{
        {"yyyy", Unit::Year},
        {"q", Unit::Quarter},
        {"m", Unit::Month},
        {"y", Unit::DayOfYear},
        {"d", Unit::Day},
        {"w", Unit::Weekday},
        {"ww", Unit::Week},
        {"h", Unit::Hour},
        {"n", Unit::Minute},
        {"s", Unit::Second},
    }};
    for (const auto& [name, unit] : kUnits)
        if (interval.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return unit;
    throw Error(err::InvalidProcedureCall);
}

int quarter(const QDate& d) { return (d.month() - 1) / 3 + 1; }

}  // namespace

namespace internal {

// C++ division truncates towards zero, which would put the last second before the epoch on day 0.
// The step down applies only to an inexact negative quotient, so -1 / 86400 gives -1.
std::int64_t floorDiv(std::int64_t a, std::int64_t b)
{
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

// For a positive divisor the result lies in 0 to b - 1, so it can serve as a time of day or a
// weekday offset.
std::int64_t floorMod(std::int64_t a, std::int64_t b) { return a - floorDiv(a, b) * b; }

std::int64_t serialToSeconds(double serial)
{
    const double day = std::trunc(serial);
    const double time = std::fabs(serial - day);
    return static_cast<std::int64_t>(day) * kDay + std::llround(time * kDay);
}

double secondsToSerial(std::int64_t seconds)
{
    const std::int64_t day = floorDiv(seconds, kDay);
    const double time = static_cast<double>(floorMod(seconds, kDay)) / kDay;
    // For negative days the time is subtracted, mirroring serialToSeconds: day -1 at 06:00 is
    // -1.25, not -0.75.
    return day >= 0 ? static_cast<double>(day) + time : static_cast<double>(day) - time;
}

CalendarParts calendarParts(double serial)
{
    const Parts p = partsOf(serial);
    return {p.date, QTime::fromMSecsSinceStartOfDay(static_cast<int>(p.secondOfDay * 1000))};
}

double checkedSerial(double serial)
{
    // Written as a negated condition so that NaN, for which both comparisons are false, is
    // rejected too.
    if (!(serial >= MinDateSerial && serial < MaxDateSerial + 1.0 / kDay))
        throw Error(err::Overflow);
    return serial;
}

}  // namespace internal

double toSerial(const QDate& date, const QTime& time)
{
    // Milliseconds are cut, not rounded, so a moment is never moved into the following second. An
    // invalid time counts as midnight.
    const std::int64_t seconds = time.isValid() ? time.msecsSinceStartOfDay() / 1000 : 0;
    return fromDateAndSeconds(date, seconds);
}

double toSerial(const QDateTime& moment) { return toSerial(moment.date(), moment.time()); }

QDate dateOf(double serial) { return partsOf(serial).date; }

QTime timeOf(double serial)
{
    return QTime::fromMSecsSinceStartOfDay(static_cast<int>(partsOf(serial).secondOfDay * 1000));
}

QDateTime toDateTime(double serial)
{
    const Parts p = partsOf(serial);
    // UTC serves as a neutral zone: in local time, an hour skipped by a daylight-saving change
    // could be shifted.
    return QDateTime(
        p.date, QTime::fromMSecsSinceStartOfDay(static_cast<int>(p.secondOfDay * 1000)), Qt::UTC);
}

double DateSerial(int year, int month, int day)
{
    // Years 0 to 29 become 2000 to 2029, and 30 to 99 become 1930 to 1999.
    if (year >= 0 && year < 100)
        year += year < 30 ? 2000 : 1900;
    const std::int64_t total = year * 12LL + (month - 1);
    const std::int64_t y = floorDiv(total, 12);
    // Only keeps QDate within usable years; the limit of 100 is tested after the days are added,
    // since they can still move the date across a year.
    if (y < 1 || y > 9999)
        throw Error(err::InvalidProcedureCall);
    // Starting from the first of the month lets any day number roll over: DateSerial(2024, 3, 0)
    // is 29 February 2024.
    const QDate d =
        QDate(static_cast<int>(y), static_cast<int>(floorMod(total, 12)) + 1, 1).addDays(day - 1);
    if (!d.isValid() || d.year() < 100 || d.year() > 9999)
        throw Error(err::InvalidProcedureCall);
    return toSerial(d);
}

double TimeSerial(int hour, int minute, int second)
{
    // The fields are summed as signed seconds, so each may exceed its usual range: TimeSerial(12,
    // -15, 0) is 11:45, and 25 hours give day 1 at 01:00. The LL factors keep the sum in 64 bits.
    return inRange(internal::secondsToSerial(hour * 3600LL + minute * 60LL + second));
}

double DateValue(const QString& text)
{
    const auto serial = parseDate(text);
    if (!serial)
        throw Error(err::TypeMismatch);
    // Going through dateOf drops any time in the text.
    return toSerial(dateOf(*serial));
}

double TimeValue(const QString& text)
{
    const auto serial = parseDate(text);
    if (!serial)
        throw Error(err::TypeMismatch);
    // This date is day 0 of the serial, so the result holds the time fraction alone.
    return toSerial(QDate(1899, 12, 30), timeOf(*serial));
}

double DateAdd(const QString& interval, double number, double serial)
{
    const Unit unit = unitOf(interval);
    // The negated test also stops NaN before the integer cast, and the bound keeps n * 3600 well
    // within 64 bits.
    if (!(std::fabs(number) < 1e12))  // beyond any date in seconds
        throw Error(err::InvalidProcedureCall);
    // In the default rounding mode halves go to the even number: 2.5 adds 2 and 3.5 adds 4.
    const auto n = static_cast<std::int64_t>(std::nearbyint(number));
    const Parts p = partsOf(serial);
    switch (unit) {
    // Years go through months to get the same day cut: 29 February 2024 plus one year is 28
    // February 2025.
    case Unit::Year: return fromDateAndSeconds(addMonths(p.date, n * 12), p.secondOfDay);
    case Unit::Quarter: return fromDateAndSeconds(addMonths(p.date, n * 3), p.secondOfDay);
    case Unit::Month: return fromDateAndSeconds(addMonths(p.date, n), p.secondOfDay);
    case Unit::DayOfYear:
    case Unit::Day:
    case Unit::Weekday: return inRange(fromDateAndSeconds(p.date.addDays(n), p.secondOfDay));
    case Unit::Week: return inRange(fromDateAndSeconds(p.date.addDays(n * 7), p.secondOfDay));
    case Unit::Hour:
    case Unit::Minute:
    case Unit::Second: break;
    }
    const std::int64_t step = unit == Unit::Hour ? 3600 : unit == Unit::Minute ? 60 : 1;
    // Time units work on total seconds, so they carry across midnight. partsOf has already checked
    // the serial, which serialToSeconds does not do.
    return inRange(internal::secondsToSerial(internal::serialToSeconds(serial) + n * step));
}

std::int64_t DateDiff(const QString& interval, double from, double to, int firstDayOfWeek,
                      int firstWeekOfYear)
{
    const Unit unit = unitOf(interval);
    // Resolved before the switch, so a bad first day raises error 5 even for units that ignore it.
    const int first = firstDay(firstDayOfWeek);
    (void)firstWeekOfYear;  // accepted as the run time does; week counts do not depend on it
    // These calls also check the range of both serials, so they must precede the unchecked
    // serialToSeconds.
    const Parts a = partsOf(from);
    const Parts b = partsOf(to);
    const std::int64_t sa = internal::serialToSeconds(from);
    const std::int64_t sb = internal::serialToSeconds(to);
    const std::int64_t da = kEpoch.daysTo(a.date);
    const std::int64_t db = kEpoch.daysTo(b.date);
    switch (unit) {
    // Counts calendar boundaries crossed, not elapsed time: 31 December to 1 January is one year.
    case Unit::Year: return b.date.year() - a.date.year();
    case Unit::Quarter:
        return (b.date.year() * 4LL + quarter(b.date)) - (a.date.year() * 4LL + quarter(a.date));
    case Unit::Month:
        return (b.date.year() * 12LL + b.date.month()) - (a.date.year() * 12LL + a.date.month());
    case Unit::DayOfYear:
    case Unit::Day: return db - da;
    // "w" counts whole spans of seven days, truncated towards zero: 13 days give 1 and -13 give
    // -1.
    case Unit::Weekday: return (db - da) / 7;
    // "ww" counts the week starts crossed, so with Monday first, Sunday to the next day is already
    // 1.
    case Unit::Week: return (weekStart(db, first) - weekStart(da, first)) / 7;
    // Each side is floored before subtracting, so 10:59 to 11:00 counts as one hour.
    case Unit::Hour: return floorDiv(sb, 3600) - floorDiv(sa, 3600);
    case Unit::Minute: return floorDiv(sb, 60) - floorDiv(sa, 60);
    case Unit::Second: return sb - sa;
    }
    return 0;
}

int DatePart(const QString& interval, double serial, int firstDayOfWeek, int firstWeekOfYear)
{
    const Unit unit = unitOf(interval);
    const Parts p = partsOf(serial);
    switch (unit) {
    case Unit::Year: return p.date.year();
    case Unit::Quarter: return quarter(p.date);
    case Unit::Month: return p.date.month();
    case Unit::DayOfYear: return p.date.dayOfYear();
    case Unit::Day: return p.date.day();
    case Unit::Weekday: return Weekday(serial, firstDayOfWeek);
    case Unit::Week: return weekOfYear(p.date, firstDay(firstDayOfWeek), firstWeekOfYear);
    case Unit::Hour: return static_cast<int>(p.secondOfDay / 3600);
    case Unit::Minute: return static_cast<int>(p.secondOfDay / 60 % 60);
    case Unit::Second: return static_cast<int>(p.secondOfDay % 60);
    }
    return 0;
}

int Weekday(double serial, int firstDayOfWeek)
{
    const std::int64_t dn = kEpoch.daysTo(partsOf(serial).date);
    // The position within the chosen week, from 1 to 7. Serial 2, Monday 1 January 1900, gives 1
    // with Monday first and 2 with Sunday first.
    return static_cast<int>(floorMod(dn - firstDay(firstDayOfWeek), 7)) + 1;
}

int Year(double serial) { return dateOf(serial).year(); }
int Month(double serial) { return dateOf(serial).month(); }
int Day(double serial) { return dateOf(serial).day(); }
int Hour(double serial) { return DatePart(QStringLiteral("h"), serial); }
int Minute(double serial) { return DatePart(QStringLiteral("n"), serial); }
int Second(double serial) { return DatePart(QStringLiteral("s"), serial); }

double Date() { return toSerial(today()); }
double Now() { return toSerial(Clock::instance().now()); }

float Timer()
{
    // Seconds since midnight with their fraction, so the value falls back to 0 each day. Late in
    // the day a float resolves steps of 1/128 second.
    return static_cast<float>(Clock::instance().now().time().msecsSinceStartOfDay() / 1000.0);
}

QString MonthName(int month, bool abbreviate)
{
    static const char* const kNames[] = {"gennaio",   "febbraio", "marzo",    "aprile",
                                         "maggio",    "giugno",   "luglio",   "agosto",
                                         "settembre", "ottobre",  "novembre", "dicembre"};
    if (month < 1 || month > 12)
        throw Error(err::InvalidProcedureCall);
    const QString name = QString::fromUtf8(kNames[month - 1]);
    return abbreviate ? name.left(3) : name;
}

QString WeekdayName(int weekday, bool abbreviate, int firstDayOfWeek)
{
    static const char* const kNames[] = {"domenica", "lunedì",  "martedì", "mercoledì",
                                         "giovedì",  "venerdì", "sabato"};
    if (weekday < 1 || weekday > 7)
        throw Error(err::InvalidProcedureCall);
    // Maps the position back to a table that starts on Sunday: day 1 with Monday (2) first gives
    // index 1, "lunedì". Pass the same first day as to Weekday, or the names shift.
    const int sundayBased = (weekday - 1 + firstDay(firstDayOfWeek) - 1) % 7;
    const QString name = QString::fromUtf8(kNames[sundayBased]);
    return abbreviate ? name.left(3) : name;
}

}  // namespace ordivo::vb

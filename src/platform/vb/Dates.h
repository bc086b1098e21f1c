// Date functions over the legacy date serial: days since 30/12/1899, fraction = time of day.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include <cstdint>

namespace ordivo::vb {

// First day of the week and first week of the year, numbered as the run time's constants; the
// "system" choices follow Italian settings (Monday, first week with four days).
constexpr int vbUseSystemDayOfWeek = 0;
constexpr int vbSunday = 1;
constexpr int vbMonday = 2;
constexpr int vbUseSystem = 0;
constexpr int vbFirstJan1 = 1;
constexpr int vbFirstFourDays = 2;
constexpr int vbFirstFullWeek = 3;

// Serial <-> calendar. Before 30/12/1899 the whole part counts days back and the fraction is
// still the time of day: -1.25 is 29/12/1899 06:00. Valid dates run from 1/1/100 to 31/12/9999.
double toSerial(const QDate& date, const QTime& time = QTime(0, 0));
double toSerial(const QDateTime& moment);  // its own date and time fields
QDate dateOf(double serial);
QTime timeOf(double serial);                        // to the second, rounded
QDateTime toDateTime(double serial);                // UTC spec: the wall-clock fields unchanged
constexpr double MinDateSerial = -657434.0;         // 1/1/100
constexpr double MaxDateSerial = 2958465.99998843;  // 31/12/9999 23:59:59

// Months and days beyond their range carry over (month 13, day 0); two-digit years 0-29 are
// 20xx, 30-99 19xx. Outside the valid range: error 5.
double DateSerial(int year, int month, int day);
double TimeSerial(int hour, int minute, int second);
double DateValue(const QString& text);  // the date part of CDate; 13 when not a date
double TimeValue(const QString& text);

// Intervals "yyyy", "q", "m", "y", "d", "w", "ww", "h", "n", "s" (any case); others are error 5.
// Adding months keeps the day where the month has it, else takes the month's last day.
double DateAdd(const QString& interval, double number, double serial);
std::int64_t DateDiff(const QString& interval, double from, double to,
                      int firstDayOfWeek = vbSunday, int firstWeekOfYear = vbFirstJan1);
int DatePart(const QString& interval, double serial, int firstDayOfWeek = vbSunday,
             int firstWeekOfYear = vbFirstJan1);

int Weekday(double serial, int firstDayOfWeek = vbSunday);
int Year(double serial);
int Month(double serial);
int Day(double serial);
int Hour(double serial);
int Minute(double serial);
int Second(double serial);

// From vb::Clock.
double Date();
double Now();
float Timer();  // seconds since midnight

// Italian names: "gennaio", "gen"; "lunedì", "lun". Month 1-12, weekday 1-7 from firstDayOfWeek.
QString MonthName(int month, bool abbreviate = false);
QString WeekdayName(int weekday, bool abbreviate = false, int firstDayOfWeek = vbSunday);

}  // namespace ordivo::vb

// Date functions on the legacy serial: overflowing fields, month ends, negative serials, the
// clock.
#include "platform/vb/Dates.h"

#include "platform/vb/Clock.h"
#include "VbTestSupport.h"

#include <gtest/gtest.h>

using namespace ordivo::vb;
using ordivo::vb::test::errorOf;

namespace {

using ordivo::vb::test::PrintTo;  // rows by id

// Builds the serial for a calendar date, at midnight unless a time is given. The tables below use
// it for inputs and expected values alike, so they depend on toSerial being right; the next test
// ties it to plain numbers.
double at(int y, int m, int d, int hh = 0, int mm = 0, int ss = 0)
{
    return toSerial(QDate(y, m, d), QTime(hh, mm, ss));
}

TEST(Serial, LegacyRepresentation)
{
    // Day 0 of the serial is 30/12/1899, which puts 1/1/1900 at 2.
    EXPECT_DOUBLE_EQ(at(1899, 12, 30), 0);
    EXPECT_DOUBLE_EQ(at(1900, 1, 1), 2);
    EXPECT_DOUBLE_EQ(at(2023, 3, 15, 18), 45000.75);
    // before the epoch the fraction still counts forward within the day
    EXPECT_DOUBLE_EQ(at(1899, 12, 29, 6), -1.25);
    // Splitting must undo the same rule: the whole part -1 is the day before the epoch and .25 is
    // a quarter of a day after its midnight, not before it.
    EXPECT_EQ(dateOf(-1.25), QDate(1899, 12, 29));
    EXPECT_EQ(timeOf(-1.25), QTime(6, 0));
    EXPECT_EQ(timeOf(45000 + 0.99999999), QTime(0, 0));  // rounds to the second
    // The value is less than a thousandth of a second short of midnight. As the time rounds up to
    // 00:00, the date has to move on to the 16th with it, or the result would be a day early.
    EXPECT_EQ(dateOf(45000 + 0.99999999), QDate(2023, 3, 16));
}

struct SerialCase {
    const char* id;
    // A plain function pointer, so the lambdas in the tables cannot capture and carry their
    // arguments inside. The call runs within the test and not while the table is built, which lets
    // errorOf see what it raises.
    double (*call)();
    double expected;  // or the error number when error is set
    bool error;
};

// Fields out of range carry over into the next larger one. Month 13 of 2024 is January 2025, day 0
// is the last day of the month before and day -1 the one before that, and 30 February 2023 lands
// on 2 March. Month 0 is the previous December, so month -11 of 2024 is January 2023. Years 29 and
// 99 become 2029 and 1999. A result past year 9999 is an error.
const SerialCase kDateSerial[] = {
    {"month_13", [] { return DateSerial(2024, 13, 1); }, at(2025, 1, 1), false},
    {"day_0_is_last_of_previous", [] { return DateSerial(2024, 3, 0); }, at(2024, 2, 29), false},
    {"negative_day", [] { return DateSerial(2024, 1, -1); }, at(2023, 12, 30), false},
    {"month_0", [] { return DateSerial(2023, 0, 1); }, at(2022, 12, 1), false},
    {"negative_month", [] { return DateSerial(2024, -11, 1); }, at(2023, 1, 1), false},
    {"day_past_month_end", [] { return DateSerial(2023, 2, 30); }, at(2023, 3, 2), false},
    {"two_digit_year_1900s", [] { return DateSerial(99, 1, 1); }, at(1999, 1, 1), false},
    {"two_digit_year_2000s", [] { return DateSerial(29, 1, 1); }, at(2029, 1, 1), false},
    {"beyond_9999", [] { return DateSerial(10000, 1, 1); }, err::InvalidProcedureCall, true},
    {"time_serial", [] { return TimeSerial(18, 0, 0); }, 0.75, false},
    {"time_serial_overflowing_minutes", [] { return TimeSerial(1, 90, 0); }, 2.5 / 24, false},
    {"date_value_drops_time", [] { return DateValue("15/03/2023 18:00"); }, 45000, false},
    {"time_value_drops_date", [] { return TimeValue("15/03/2023 18:00"); }, 0.75, false},
    {"date_value_bad", [] { return DateValue("xx"); }, err::TypeMismatch, true},
};

class DateSerialTest : public ::testing::TestWithParam<SerialCase> {};

TEST_P(DateSerialTest, ResultOrError)
{
    const SerialCase& c = GetParam();
    // In an error row the expected double holds the error number, hence the cast back to int.
    if (c.error)
        EXPECT_EQ(errorOf([&] { c.call(); }), static_cast<int>(c.expected));
    else
        EXPECT_DOUBLE_EQ(c.call(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, DateSerialTest, ::testing::ValuesIn(kDateSerial),
                         [](const auto& info) { return std::string(info.param.id); });

// Months, quarters and years keep the day where they can and otherwise stop at the month's end: 31
// January plus one month is 29 February 2024, not a day in March. "m" is months and "n" is
// minutes. Going back an hour from 00:30 on day 0 cannot be a plain subtraction: it would give
// about -0.0208, which reads as 00:30 on day 0 again, while 23:30 the day before is about -1.979.
const SerialCase kDateAdd[] = {
    {"month_end_clamped", [] { return DateAdd("m", 1, at(2024, 1, 31)); }, at(2024, 2, 29), false},
    {"leap_day_next_year", [] { return DateAdd("yyyy", 1, at(2024, 2, 29)); }, at(2025, 2, 28),
     false},
    {"quarter", [] { return DateAdd("q", 1, at(2024, 11, 30)); }, at(2025, 2, 28), false},
    {"months_back", [] { return DateAdd("m", -2, at(2024, 3, 31)); }, at(2024, 1, 31), false},
    {"day_keeps_time", [] { return DateAdd("d", 1, at(2024, 12, 31, 10, 30)); },
     at(2025, 1, 1, 10, 30), false},
    {"weeks", [] { return DateAdd("ww", 2, at(2024, 1, 1)); }, at(2024, 1, 15), false},
    {"minutes_cross_midnight", [] { return DateAdd("n", 90, at(2024, 1, 1, 23)); },
     at(2024, 1, 2, 0, 30), false},
    {"hour_back_across_epoch", [] { return DateAdd("h", -1, at(1899, 12, 30, 0, 30)); },
     at(1899, 12, 29, 23, 30), false},
    {"upper_case_interval", [] { return DateAdd("D", 1, at(2024, 1, 1)); }, at(2024, 1, 2), false},
    {"unknown_interval", [] { return DateAdd("x", 1, at(2024, 1, 1)); }, err::InvalidProcedureCall,
     true},
    {"beyond_9999", [] { return DateAdd("yyyy", 1, at(9999, 6, 1)); }, err::InvalidProcedureCall,
     true},
    {"absurd_count", [] { return DateAdd("s", 1e300, at(2024, 1, 1)); }, err::InvalidProcedureCall,
     true},
};

class DateAddTest : public ::testing::TestWithParam<SerialCase> {};

TEST_P(DateAddTest, ResultOrError)
{
    const SerialCase& c = GetParam();
    // The same two outcomes as for DateSerial: a raised error number or a serial.
    if (c.error)
        EXPECT_EQ(errorOf([&] { c.call(); }), static_cast<int>(c.expected));
    else
        EXPECT_DOUBLE_EQ(c.call(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, DateAddTest, ::testing::ValuesIn(kDateAdd),
                         [](const auto& info) { return std::string(info.param.id); });

// The result is a signed count, negative when to lies before from.
struct DiffCase {
    const char* id;
    const char* interval;
    double from;
    double to;
    long long expected;
};

// Most intervals count boundaries crossed, not time elapsed: two hours over midnight are one day,
// and 31 December to 1 January is one year. "w" is different and counts full spans of seven days,
// so 13 days give 1. "ww" counts Sundays after the start, so starting on Sunday the 7th does not
// count that day. From -1.25 to 0 is 18 hours, not 1.25 days, because the fraction runs forward.
const DiffCase kDateDiff[] = {
    {"days_count_midnights", "d", at(2024, 1, 1, 23), at(2024, 1, 2, 1), 1},
    {"days_backwards", "d", at(2024, 1, 2), at(2024, 1, 1), -1},
    {"months_by_calendar", "m", at(2024, 1, 31), at(2024, 2, 1), 1},
    {"years_by_calendar", "yyyy", at(2023, 12, 31), at(2024, 1, 1), 1},
    {"quarters", "q", at(2023, 12, 31), at(2024, 4, 1), 2},
    {"hours_by_boundary", "h", at(2024, 1, 1, 10, 59), at(2024, 1, 1, 11, 1), 1},
    {"minutes", "n", at(2024, 1, 1, 10, 0, 59), at(2024, 1, 1, 10, 1, 0), 1},
    {"seconds_across_epoch", "s", -1.25, 0, 18 * 3600},
    {"weeks_of_seven_days", "w", at(2024, 1, 1), at(2024, 1, 14), 1},
    {"sundays_crossed", "ww", at(2024, 1, 6), at(2024, 1, 7), 1},
    {"no_sunday_crossed", "ww", at(2024, 1, 7), at(2024, 1, 13), 0},
};

class DateDiffTest : public ::testing::TestWithParam<DiffCase> {};

TEST_P(DateDiffTest, Boundaries)
{
    const DiffCase& c = GetParam();
    EXPECT_EQ(DateDiff(QString::fromLatin1(c.interval), c.from, c.to), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, DateDiffTest, ::testing::ValuesIn(kDateDiff),
                         [](const auto& info) { return std::string(info.param.id); });

struct PartCase {
    const char* id;
    const char* interval;
    double when;
    // Changes the outcome in the "w" and "ww" rows; the others pass vbSunday.
    int firstDayOfWeek;
    int expected;
};

// The week holding 1 January is week 1. 7 January 2024 is a Sunday: with weeks starting on Sunday
// it opens week 2 and is weekday 1, and with weeks starting on Monday it closes week 1 and is
// weekday 7.
const PartCase kDatePart[] = {
    {"quarter", "q", at(2024, 8, 15), vbSunday, 3},
    {"week_of_first_january", "ww", at(2024, 1, 1), vbSunday, 1},
    {"week_turns_on_sunday", "ww", at(2024, 1, 7), vbSunday, 2},
    {"week_turns_on_monday", "ww", at(2024, 1, 7), vbMonday, 1},
    {"day_of_year_leap", "y", at(2024, 12, 31), vbSunday, 366},
    {"weekday_sunday_first", "w", at(2024, 1, 7), vbSunday, 1},
    {"weekday_monday_first", "w", at(2024, 1, 7), vbMonday, 7},
    {"hour", "h", 45000.75, vbSunday, 18},
    {"minute", "n", at(2024, 1, 1, 10, 7), vbSunday, 7},
    {"year_before_epoch", "yyyy", -1.25, vbSunday, 1899},
};

class DatePartTest : public ::testing::TestWithParam<PartCase> {};

TEST_P(DatePartTest, Fields)
{
    const PartCase& c = GetParam();
    EXPECT_EQ(DatePart(QString::fromLatin1(c.interval), c.when, c.firstDayOfWeek), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, DatePartTest, ::testing::ValuesIn(kDatePart),
                         [](const auto& info) { return std::string(info.param.id); });

TEST(DateFields, WeekdayAndParts)
{
    EXPECT_EQ(Weekday(45000), 4);  // 15/03/2023 was a Wednesday
    // The same Wednesday moves from 4 to 3 when counting starts on Monday.
    EXPECT_EQ(Weekday(45000, vbMonday), 3);
    EXPECT_EQ(Year(45000.75), 2023);
    EXPECT_EQ(Month(45000.75), 3);
    EXPECT_EQ(Day(45000.75), 15);
    EXPECT_EQ(Hour(45000.75), 18);
    // A serial far outside the calendar overflows, unlike the invalid call that DateSerial raises
    // for year 10000.
    EXPECT_EQ(errorOf([] { Year(1e10); }), err::Overflow);
}

TEST(Names, Italian)
{
    EXPECT_EQ(MonthName(1), QStringLiteral("gennaio"));
    EXPECT_EQ(MonthName(8, true), QStringLiteral("ago"));
    // The number is a position in the week, which starts on Sunday by default, so 2 is Monday. In
    // the next check the week starts on Monday and position 1 gives the same day.
    EXPECT_EQ(WeekdayName(2), QStringLiteral("lunedì"));
    EXPECT_EQ(WeekdayName(1, true, vbMonday), QStringLiteral("lun"));
    EXPECT_EQ(errorOf([] { MonthName(13); }), err::InvalidProcedureCall);
}

TEST(Clock, PinnedForTests)
{
    {
        // The pin lasts until the closing brace of this block; the checks after it need the real
        // clock back.
        const PinnedClock pin(QDateTime(QDate(2024, 3, 5), QTime(14, 30, 15, 500)));
        EXPECT_DOUBLE_EQ(Date(), at(2024, 3, 5));
        EXPECT_DOUBLE_EQ(Now(), at(2024, 3, 5, 14, 30, 15));  // whole seconds, as the run time
        // 14:30:15.5 is 52200 + 15.5 seconds after midnight. Timer keeps the half second that Now
        // drops.
        EXPECT_FLOAT_EQ(Timer(), 52215.5f);
    }
    const QDateTime real = QDateTime::currentDateTime();
    // Two seconds expressed in days. The slack covers the fraction that Now cuts off and the time
    // that passes between the two readings. The check would fail if the pin were still in force.
    EXPECT_LE(std::abs(Now() - toSerial(real)), 2.0 / 86400);
}

}  // namespace

// #…# literals: month first, the legacy two-digit year window, times, impossible dates.
#include "platform/db/internal/sql/DateLiteral.h"

#include <gtest/gtest.h>

namespace ordivo::db::internal::sql {
namespace {

// serial counts days from 30 December 1899 with the time of day as a fraction; nullopt means the
// text is no date.
struct DateCase {
    const char* id;
    const char* text;
    std::optional<double> serial;
};

// gtest finds this by argument-dependent lookup and prints the id for a failing case instead of
// the bytes of the struct.
void PrintTo(const DateCase& c, std::ostream* os) { *os << c.id; }

class JetDateLiteral : public ::testing::TestWithParam<DateCase> {};

TEST_P(JetDateLiteral, GivesTheDayNumber) {
    // Exact comparison of doubles works because the fractions in the table (0.25, 0.5, 0.75) have
    // exact binary forms.
    EXPECT_EQ(parseDateLiteral(GetParam().text), GetParam().serial);
}

// Two-digit years below 30 fall in 2000 and the rest in 1900: 1/1/29 is 47119 and 1/1/30 is 10959.
// Before day zero the time is added to the size of the number, so 6:00 on day -1 is -1.25 and not
// -0.75.
const DateCase kDates[] = {
    {"month_first", "12/31/2024", 45657},
    {"month_first_short", "1/2/2024", 45293},
    {"day_first_when_month_cannot_be", "31/12/2024", 45657},
    {"iso", "2024-12-31", 45657},
    {"day_zero", "12/30/1899", 0},
    {"leap_day", "2/29/2024", 45351},
    {"no_leap_day_in_2023", "2/29/2023", std::nullopt},
    {"two_digit_year_below_30", "1/1/29", 47119},
    {"two_digit_year_from_30", "1/1/30", 10959},
    {"with_time", "12/31/2024 18:00:00", 45657.75},
    {"with_short_time_pm", "12/31/2024 6:00 PM", 45657.75},
    {"twelve_am_is_midnight", "1/1/2000 12:00 AM", 36526},
    {"time_only", "12:00", 0.5},
    {"before_day_zero_keeps_time_apart", "12/29/1899 6:00", -1.25},
    {"month_13", "13/13/2024", std::nullopt},
    {"hour_25", "1/1/2024 25:00", std::nullopt},
    {"words", "yesterday", std::nullopt},
    {"trailing_text", "1/1/2024 x", std::nullopt},
};
INSTANTIATE_TEST_SUITE_P(Texts, JetDateLiteral, ::testing::ValuesIn(kDates),
                         [](const auto& i) { return std::string(i.param.id); });

}  // namespace
}  // namespace ordivo::db::internal::sql

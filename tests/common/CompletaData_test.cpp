// Dates typed in short form and report-formula date literals.
#include "common/CompletaData.h"

#include "platform/vb/Clock.h"

#include <gtest/gtest.h>

namespace ordivo::common {
namespace {

// An empty expected text means the input is refused: the function answers with an empty string
// rather than an error.
struct DateCase {
    const char* id;
    const char* typed;
    const char* expected;
};

// Today is 17 December 2026.
const DateCase kDates[] = {
    {"day_only", "5", "05/12/2026"},
    {"two_digit_day", "31", "31/12/2026"},
    {"day_and_one_digit_month", "153", "15/03/2026"},
    {"day_and_month", "1503", "15/03/2026"},
    {"two_digit_year", "150314", "15/03/2014"},
    {"two_digit_year_last_century", "150375", "15/03/1975"},
    {"four_digit_year", "15032014", "15/03/2014"},
    {"nine_digits_cut_to_eight", "150320141", "15/03/2014"},
    {"leap_day", "29022024", "29/02/2024"},
    {"no_leap_day", "29022023", ""},
    {"thirty_first_february", "3102", ""},
    {"day_zero", "0", ""},
    {"month_thirteen", "1513", ""},
    {"five_digits", "12345", ""},
    {"seven_digits", "1503201", ""},
    {"letter", "15a3", ""},
    {"empty", "", ""},
    // Already a date: returned exactly as typed, not reformatted.
    {"date_as_typed", "1/3/2014", "1/3/2014"},
    {"date_with_dashes", "01-03-2014", "01-03-2014"},
};

class CompletaDataTest : public ::testing::TestWithParam<DateCase> {};

TEST_P(CompletaDataTest, CompletesTypedDate) {
    // Missing parts are filled from the clock, so it has to be pinned before the call. With 17
    // December 2026, "5" takes both month and year from today, while "153" brings day 15 and month
    // 3 and takes only the year.
    vb::PinnedClock clock(QDateTime(QDate(2026, 12, 17), QTime(10, 30)));
    EXPECT_EQ(CompletaData(QString::fromUtf8(GetParam().typed)),
              QString::fromUtf8(GetParam().expected));
}

// The ids become part of the test names, so each one in the table has to be unique and valid
// there.
INSTANTIATE_TEST_SUITE_P(Cases, CompletaDataTest, ::testing::ValuesIn(kDates),
                         [](const auto& info) { return std::string(info.param.id); });

TEST(CompletaData, ShortFormFollowsTodaysMonthAndYear) {
    // A second date shows that month and year follow the clock. 2027 is no leap year, so 28 is the
    // last day February accepts.
    vb::PinnedClock clock(QDateTime(QDate(2027, 2, 3), QTime(0, 0)));
    EXPECT_EQ(CompletaData("28"), QStringLiteral("28/02/2027"));
    EXPECT_EQ(CompletaData("30"), QString());  // no 30 February
}

// Month and day are written without padding: 5 March 2014 gives Date(2014,3,5), not
// Date(2014,03,05).
TEST(CreaFormulaData, NoLeadingZeros) {
    EXPECT_EQ(CreaFormulaData(QDate(2014, 3, 5)), QStringLiteral("Date(2014,3,5)"));
    EXPECT_EQ(CreaFormulaData(QDate(1999, 12, 31)), QStringLiteral("Date(1999,12,31)"));
}

}  // namespace
}  // namespace ordivo::common

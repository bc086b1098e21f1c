// Days off of the planning: weekends on request, fixed holidays, 2 June and Easter Monday.
#include "common/GiornoFestivo.h"

#include <gtest/gtest.h>

namespace ordivo::common {
namespace {

struct HolidayCase {
    const char* id;
    QDate date;
    bool skipSaturday;
    bool skipSunday;
    bool expected;
};

const HolidayCase kHolidays[] = {
    {"republic_day", QDate(2025, 6, 2), false, false, true},
    {"fourth_june_working", QDate(2025, 6, 4), false, false, false},
    {"new_year", QDate(2025, 1, 1), false, false, true},
    {"epiphany", QDate(2025, 1, 6), false, false, true},
    {"liberation", QDate(2025, 4, 25), false, false, true},
    {"labour", QDate(2025, 5, 1), false, false, true},
    {"assumption", QDate(2025, 8, 15), false, false, true},
    {"all_saints", QDate(2025, 11, 1), false, false, true},
    {"immaculate", QDate(2025, 12, 8), false, false, true},
    {"christmas", QDate(2025, 12, 25), false, false, true},
    {"st_stephen", QDate(2025, 12, 26), false, false, true},
    {"easter_monday_2025", QDate(2025, 4, 21), false, false, true},
    {"easter_monday_2024_in_march", QDate(2024, 4, 1), false, false, true},
    {"easter_monday_2038_late", QDate(2038, 4, 26), false, false, true},
    {"day_after_easter_monday", QDate(2025, 4, 22), false, false, false},
    {"saturday_not_skipped", QDate(2025, 3, 8), false, true, false},
    {"saturday_skipped", QDate(2025, 3, 8), true, false, true},
    {"sunday_skipped", QDate(2025, 3, 9), false, true, true},
    {"sunday_not_skipped", QDate(2025, 3, 9), true, false, false},
    {"plain_weekday", QDate(2025, 3, 10), true, true, false},
    {"leap_day", QDate(2024, 2, 29), false, false, false},
};

class GiornoFestivoTest : public ::testing::TestWithParam<HolidayCase> {};

TEST_P(GiornoFestivoTest, KnowsTheDaysOff)
{
    const HolidayCase& c = GetParam();
    EXPECT_EQ(GiornoFestivo(c.date, c.skipSaturday, c.skipSunday), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, GiornoFestivoTest, ::testing::ValuesIn(kHolidays),
                         [](const auto& info) { return std::string(info.param.id); });

TEST(GiornoFestivo, TimeOfDayDoesNotMatter)
{
    EXPECT_TRUE(GiornoFestivo(QDateTime(QDate(2025, 12, 25), QTime(10, 0)), false, false));
    EXPECT_FALSE(GiornoFestivo(QDateTime(QDate(2025, 12, 24), QTime(23, 59)), false, false));
}

TEST(DomenicaDiPasqua, KnownYears)
{
    struct Case {
        int year;
        QDate easter;
    };
    const Case cases[] = {{2000, QDate(2000, 4, 23)}, {2008, QDate(2008, 3, 23)},
                          {2019, QDate(2019, 4, 21)}, {2024, QDate(2024, 3, 31)},
                          {2025, QDate(2025, 4, 20)}, {2285, QDate(2285, 3, 22)},
                          {2038, QDate(2038, 4, 25)}};
    for (const Case& c : cases)
        EXPECT_EQ(domenicaDiPasqua(c.year), c.easter) << c.year;
}

}  // namespace
}  // namespace ordivo::common

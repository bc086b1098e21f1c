// Group conditions: the period a date falls in, and where yes/no groups break.
#include "platform/report/GroupCondition.h"
#include "platform/report/ReportError.h"

#include "platform/vb/Convert.h"
#include "platform/vb/Dates.h"
#include "platform/vb/Format.h"
#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

namespace ordivo::report {
namespace {

// Tests the rules that decide how report records fall into groups. For dates, periodKey maps a
// value to the first moment of its period, so that values with equal keys belong together; for
// yes/no fields, yesNoBreak looks at two neighbouring records and says whether a group starts
// between them. The condition codes both take are also checked against their names and their valid
// range. The cases sit in tables, and each row runs as a test of its own under its id.
struct PeriodCase {
    const char* id;
    int condition;
    int y, m, d, hh, mm, ss;
    const char* key;  // dd/mm/yyyy hh:nn:ss
};
// Many rows sit on either side of a boundary. Weeks run from Sunday to Saturday, so Thursday 1
// January 2026 goes back to 28 December 2025, in the year before. For two-week periods, 22
// February 2026 lies 46074 days after the base Sunday, exactly 3291 pairs of weeks; the pair
// therefore lasts until Saturday 7 March, and 8 March opens the next one.
const PeriodCase kPeriods[] = {
    {"daily_drops_time", gc::Daily, 2026, 3, 5, 23, 59, 59, "05/03/2026 00:00:00"},
    {"weekly_sunday_starts", gc::Weekly, 2026, 3, 8, 0, 0, 0, "08/03/2026 00:00:00"},
    {"weekly_saturday_ends", gc::Weekly, 2026, 3, 14, 18, 0, 0, "08/03/2026 00:00:00"},
    {"weekly_across_year", gc::Weekly, 2026, 1, 1, 0, 0, 0, "28/12/2025 00:00:00"},
    // Two-week periods are counted from Sunday 31/12/1899.
    {"biweekly_second_week", gc::Biweekly, 2026, 3, 1, 0, 0, 0, "22/02/2026 00:00:00"},
    {"biweekly_last_saturday", gc::Biweekly, 2026, 3, 7, 23, 0, 0, "22/02/2026 00:00:00"},
    {"biweekly_next_pair", gc::Biweekly, 2026, 3, 8, 0, 0, 0, "08/03/2026 00:00:00"},
    {"semimonthly_15th", gc::Semimonthly, 2026, 2, 15, 12, 0, 0, "01/02/2026 00:00:00"},
    {"semimonthly_16th", gc::Semimonthly, 2026, 2, 16, 0, 0, 0, "16/02/2026 00:00:00"},
    {"monthly_last_day", gc::Monthly, 2024, 2, 29, 0, 0, 0, "01/02/2024 00:00:00"},
    {"quarterly_march", gc::Quarterly, 2026, 3, 31, 0, 0, 0, "01/01/2026 00:00:00"},
    {"quarterly_april", gc::Quarterly, 2026, 4, 1, 0, 0, 0, "01/04/2026 00:00:00"},
    {"quarterly_december", gc::Quarterly, 2025, 12, 31, 0, 0, 0, "01/10/2025 00:00:00"},
    {"half_year_june", gc::SemiAnnually, 2026, 6, 30, 0, 0, 0, "01/01/2026 00:00:00"},
    {"half_year_july", gc::SemiAnnually, 2026, 7, 1, 0, 0, 0, "01/07/2026 00:00:00"},
    {"annually", gc::Annually, 2026, 11, 30, 0, 0, 0, "01/01/2026 00:00:00"},
    {"by_minute", gc::ByMinute, 2026, 3, 5, 9, 30, 59, "05/03/2026 09:30:00"},
    {"by_hour", gc::ByHour, 2026, 3, 5, 9, 59, 59, "05/03/2026 09:00:00"},
    {"am_before_noon", gc::ByAMPM, 2026, 3, 5, 11, 59, 59, "05/03/2026 00:00:00"},
    {"pm_from_noon", gc::ByAMPM, 2026, 3, 5, 12, 0, 0, "05/03/2026 12:00:00"},
};

class PeriodKey : public ::testing::TestWithParam<PeriodCase> {};

TEST_P(PeriodKey, IsTheFirstMomentOfThePeriod)
{
    const PeriodCase& c = GetParam();
    // A date is a day number with the time as its fraction, so noon adds 0.5 to the day.
    const double serial = vb::DateSerial(c.y, c.m, c.d) + vb::TimeSerial(c.hh, c.mm, c.ss);
    const vb::Variant key = periodKey(c.condition, vb::Variant::date(serial));
    ASSERT_EQ(key.type(), vb::VarType::Date);
    // In these formats nn stands for minutes, because mm is the month.
    EXPECT_EQ(vb::Format(key, "dd/mm/yyyy hh:nn:ss"), c.key);
    // A date kept as a plain day number groups the same way.
    EXPECT_EQ(vb::Format(periodKey(c.condition, vb::Variant(serial)), "dd/mm/yyyy hh:nn:ss"),
              c.key);
}

INSTANTIATE_TEST_SUITE_P(Cases, PeriodKey, ::testing::ValuesIn(kPeriods),
                         [](const auto& info) { return std::string(info.param.id); });

TEST(PeriodKeyFaults, NullStaysNullTextAndNonPeriodCodesAreRefused)
{
    // Null comes back as Null instead of raising an error, so records without a date can still be
    // grouped.
    EXPECT_TRUE(periodKey(gc::Monthly, vb::Variant::null()).isNull());
    EXPECT_THROW(periodKey(gc::Monthly, vb::Variant("marzo")), Error);
    // AnyValue is a valid group condition, as the last test shows, but it names no period, so
    // periodKey refuses it even for a proper date.
    EXPECT_THROW(periodKey(gc::AnyValue, vb::Variant::date(46000)), Error);
}

struct BreakCase {
    const char* id;
    int condition;
    const char* values;  // Y/N per record
    const char* groups;  // the same records with "|" where a group starts
};
// ToYes breaks where a No is followed by a Yes, so NNYYNY gives NN|YYN|Y and the two adjoining Yes
// records stay together. NextIsYes breaks before each Yes, even after another one: NYYNY gives
// N|Y|YN|Y. EveryYes looks at the earlier record instead and breaks after each Yes.
const BreakCase kBreaks[] = {
    {"to_yes", gc::ToYes, "NNYYNY", "NN|YYN|Y"},
    {"to_no", gc::ToNo, "YYNNYN", "YY|NNY|N"},
    {"every_yes_closes", gc::EveryYes, "NYNNYY", "NY|NNY|Y"},
    {"every_no_closes", gc::EveryNo, "YNYYNN", "YN|YYN|N"},
    {"next_is_yes", gc::NextIsYes, "NYYNY", "N|Y|YN|Y"},
    {"next_is_no", gc::NextIsNo, "YNNYN", "Y|N|NY|N"},
};

class YesNoBreak : public ::testing::TestWithParam<BreakCase> {};

TEST_P(YesNoBreak, StartsGroupsWhereTheConditionSays)
{
    const QString values = GetParam().values;
    // The first record opens the first group without a question, so values must not be empty and
    // the loop starts at 1, where a previous record exists.
    QString out(values[0]);
    for (int i = 1; i < values.size(); ++i) {
        if (yesNoBreak(GetParam().condition, values[i - 1] == 'Y', values[i] == 'Y'))
            out += '|';
        out += values[i];
    }
    EXPECT_EQ(out, GetParam().groups);
}

INSTANTIATE_TEST_SUITE_P(Cases, YesNoBreak, ::testing::ValuesIn(kBreaks),
                         [](const auto& info) { return std::string(info.param.id); });

TEST(GroupConditionNames, ReadAsTheCodesWithoutRegardToCase)
{
    // Case, outer blanks and doubled inner blanks are ignored. An unknown name gives -1, which
    // isGroupCondition refuses below, so it cannot pass for a real code.
    EXPECT_EQ(conditionFromName("monthly"), gc::Monthly);
    EXPECT_EQ(conditionFromName(" Quarterly "), gc::Quarterly);
    EXPECT_EQ(conditionFromName("next is  YES"), gc::NextIsYes);
    EXPECT_EQ(conditionFromName("mensile"), -1);
    EXPECT_TRUE(isGroupCondition(gc::AnyValue));
    EXPECT_FALSE(isGroupCondition(19));
    EXPECT_FALSE(isGroupCondition(-1));
}

}  // namespace
}  // namespace ordivo::report

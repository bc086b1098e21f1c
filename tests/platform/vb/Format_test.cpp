// Format with the number, date and text patterns the program's windows, reports and SQL use.
#include "platform/vb/Format.h"

#include "platform/vb/Dates.h"
#include "VbTestSupport.h"

#include <gtest/gtest.h>

using namespace ordivo::vb;
using ordivo::vb::test::cur;

namespace {

using ordivo::vb::test::PrintTo;  // rows by id

// Pattern and expected text are UTF-8, since some of the Italian day names carry an accent.
struct FormatCase {
    const char* id;
    Variant value;
    const char* pattern;
    const char* expected;
};

// Patterns use the point for decimals and the comma for grouping; the output swaps them. Ties go
// away from zero here, unlike in Round, so 0.005 gives 0,01 and 1234.5 gives 1.235. A # prints
// nothing for a missing digit, so 0.5 with "##.00" is ",50", and a pattern that is too short does
// not cut digits off. A comma at the end divides by a thousand: 1234567 becomes 1234.567 and then
// 1.235. The largest Currency has nineteen digits and must not pass through a double.
const FormatCase kNumbers[] = {
    {"money_grouped", 1234567.891, "###,###,##0.00", "1.234.567,89"},
    {"money_zero", 0.0, "###,###,##0.00", "0,00"},
    {"money_negative", -1234.5, "###,###,##0.00", "-1.234,50"},
    {"money_half_away_from_zero", 0.005, "###,###,##0.00", "0,01"},
    {"money_printed_value_not_binary", 2.675, "###,###,##0.00", "2,68"},
    {"money_negative_rounds_to_zero_keeps_sign", -0.001, "###,###,##0.00", "-0,00"},
    {"money_more_digits_than_pattern", 1234567890.5, "###,###,##0.00", "1.234.567.890,50"},
    {"money_long_pattern", 1e12, "###,###,###,##0.00", "1.000.000.000.000,00"},
    {"money_currency_exact", cur(1.005), "###,###,##0.00", "1,01"},
    {"currency_all_digits_exact", Variant(Currency::fromRaw(INT64_MAX)), "###,###,###,##0.0000",
     "922.337.203.685.477,5807"},
    {"three_decimals", 0.5, "##0.000", "0,500"},
    {"three_decimals_no_grouping", 1234.5678, "##0.000", "1234,568"},
    {"no_leading_zero", 0.5, "##.00", ",50"},
    {"no_leading_zero_rounds", 12.345, "##.00", "12,35"},
    {"fixed_two", 3, "0.00", "3,00"},
    {"only_decimal_placeholders", 12.5, ".00", "12,50"},
    {"only_decimal_placeholders_below_one", 0.5, ".00", ",50"},
    {"zero_padded", 123, "00000000", "00000123"},
    {"zero_padded_rounds", 12.6, "00000000", "00000013"},
    {"point_without_decimals", 1234, "###,###,##0.", "1.234,"},
    {"whole_rounds_half_away", 1234.5, "###,###,##0", "1.235"},
    {"trailing_comma_scales", 1234567, "#,##0,", "1.235"},
    {"optional_decimals", 1.5, "###,###,##0.0###;;0", "1,5"},
    {"optional_decimals_rounded", 1.23456, "###,###,##0.0###;;0", "1,2346"},
    {"optional_decimals_zero_section", 0.0, "###,###,##0.0###;;0", "0"},
    {"empty_negative_section_uses_first", -2.5, "###,###,##0.0###;;0", "-2,5"},
    {"two_fixed_then_optional", 1.5, "###,###,##0.00##;;0", "1,50"},
    {"percent", 0.125, "Percent", "12,50%"},
    {"standard", 1234.5, "Standard", "1.234,50"},
    {"general_number", 1234.5, "General Number", "1234,5"},
    {"general_number_currency", cur(12.5), "General Number", "12,5"},
    {"scientific", 12345, "0.00E+00", "1,23E+04"},
    {"scientific_small", 0.00012, "0.00E+00", "1,20E-04"},
    {"escaped_literal_after_sign", -5, "\\X0", "-X5"},
    {"quoted_literal", 3, "0.00\" kg\"", "3,00 kg"},
    {"number_text", "1234,5", "#,##0.00", "1.234,50"},
    {"word_text_unchanged", "abc", "0.00", "abc"},
    {"date_as_number", Variant::date(45000.5), "0.00", "45000,50"},
    {"null_without_fourth_section", Variant::null(), "0.00", ""},
    {"empty", Variant(), "0.00", ""},
    {"no_pattern", 12.5, "", "12,5"},
    {"no_pattern_boolean", true, "", "True"},
    {"true_false", false, "True/False", "False"},
};

// Sections stand for positive, negative, zero and Null, in that order. With two sections zero
// takes the first, and Null prints nothing unless there is a fourth. True is -1 and therefore
// picks the second section, which is why the yes and no patterns put the True text there. A
// negative section brings its own marks, so -3 with "(0)" has no minus. The doubled backslashes
// are C++ escapes for one.
const FormatCase kSections[] = {
    {"si_no_positive", 1, "\\S\\I;\\N\\O", "SI"},
    {"si_no_true_is_negative", true, "\\S\\I;\\N\\O", "NO"},
    {"si_no_zero_uses_first", 0, "\\S\\I;\\N\\O", "SI"},
    {"si_no_null", Variant::null(), "\\S\\I;\\N\\O", ""},
    {"flag_positive", 1, "\\X;\\?;\\-;\\-;", "X"},
    {"flag_negative", -1, "\\X;\\?;\\-;\\-;", "?"},
    {"flag_zero", 0, "\\X;\\?;\\-;\\-;", "-"},
    {"flag_null_fourth_section", Variant::null(), "\\X;\\?;\\-;\\-;", "-"},
    {"boolean_true_shows_si", true, "\\N\\o;\\S\\i;\\N\\o", "Si"},
    {"boolean_false_shows_no", false, "\\N\\o;\\S\\i;\\N\\o", "No"},
    {"boolean_null_shows_nothing", Variant::null(), "\\N\\o;\\S\\i;\\N\\o", ""},
    {"negative_section_no_minus", -3, "0;(0)", "(3)"},
};

// Dividing by 86400.0 keeps the fraction; a whole-number division would give 0. Month 3 and minute
// 5 differ, so a pattern that mixes up the two meanings of "mm" shows in the result.
const double kWhen = 45000 + (14 * 3600 + 5 * 60 + 9) / 86400.0;  // Wed 15/03/2023 14:05:09

// "mm" is the month unless it follows the hours, where it is the minutes: "hh:mm" gives 14:05, and
// "nn" is minutes by itself. The case of the letters does not matter. AM/PM switches the hours to
// the twelve-hour clock, turning 14 into 02. Numbers and date text are read as dates first, and
// text that is no date comes back unchanged.
const FormatCase kDates[] = {
    {"day_month_year", Variant::date(kWhen), "dd/mm/yyyy", "15/03/2023"},
    {"dashes", Variant::date(kWhen), "dd-mm-yyyy", "15-03-2023"},
    {"month_abbreviation", Variant::date(kWhen), "dd-mmm-yyyy", "15-mar-2023"},
    {"upper_case_letters", Variant::date(kWhen), "dd-MMM-YYYY", "15-mar-2023"},
    {"with_time", Variant::date(kWhen), "dd/mmm/yyyy hh:mm:ss", "15/mar/2023 14:05:09"},
    {"short_date", Variant::date(kWhen), "Short Date", "15/03/2023"},
    {"medium_date", Variant::date(kWhen), "Medium Date", "15-mar-23"},
    {"long_date", Variant::date(kWhen), "Long Date", "mercoledì 15 marzo 2023"},
    {"day_name", Variant::date(kWhen), "dddd", "mercoledì"},
    {"day_name_capital_pattern", Variant::date(kWhen), "Dddd", "mercoledì"},
    {"day_abbreviation", Variant::date(kWhen), "ddd dd/mm/yyyy", "mer 15/03/2023"},
    {"month_name", Variant::date(kWhen), "mmmm", "marzo"},
    {"day_and_month_name", Variant::date(kWhen), "dd mmmm", "15 marzo"},
    {"hours_minutes", Variant::date(kWhen), "hh:mm", "14:05"},
    {"hours_minutes_upper", Variant::date(kWhen), "HH:MM", "14:05"},
    {"year", Variant::date(kWhen), "yyyy", "2023"},
    {"iso", Variant::date(kWhen), "YYYY-MM-DD", "2023-03-15"},
    {"month_first", Variant::date(kWhen), "mm/dd/yyyy", "03/15/2023"},
    {"short_fields", Variant::date(kWhen), "d/m/yy", "15/3/23"},
    {"twelve_hour_clock", Variant::date(kWhen), "hh:nn AM/PM", "02:05 PM"},
    {"quarter", Variant::date(kWhen), "q", "1"},
    {"number_as_date", 45000, "dd/mm/yyyy", "15/03/2023"},
    {"text_as_date", "15/03/2023", "yyyy-mm-dd", "2023-03-15"},
    {"before_1900", Variant::date(-1.25), "dd/mm/yyyy hh:mm", "29/12/1899 06:00"},
    {"null", Variant::null(), "dd/mm/yyyy", ""},
    {"word_text_unchanged", "abc", "dd/mm/yyyy", "abc"},
};

// Each @ is a place for one character. Places are filled from the right, so "ab" in four places
// gets two blanks in front, and with "abcdef" the two characters too many come out before the
// first place.
const FormatCase kTexts[] = {
    {"upper", "abc", ">", "ABC"},
    {"right_aligned", "ab", "@@@@", "  ab"},
    {"extra_characters_first", "abcdef", "@@-@@", "abcd-ef"},
};

class FormatTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatTest, WritesItalianText)
{
    const FormatCase& c = GetParam();
    EXPECT_EQ(Format(c.value, QString::fromUtf8(c.pattern)), QString::fromUtf8(c.expected));
}

// One naming function for the four tables below; as a generic lambda it takes whatever parameter
// info GoogleTest hands it.
const auto kName = [](const auto& info) { return std::string(info.param.id); };

// The prefixes keep the tables apart in the test names. They are needed because ids repeat between
// tables: word_text_unchanged is in both the number and the date rows.
INSTANTIATE_TEST_SUITE_P(Numbers, FormatTest, ::testing::ValuesIn(kNumbers), kName);
INSTANTIATE_TEST_SUITE_P(Sections, FormatTest, ::testing::ValuesIn(kSections), kName);
INSTANTIATE_TEST_SUITE_P(Dates, FormatTest, ::testing::ValuesIn(kDates), kName);
INSTANTIATE_TEST_SUITE_P(Texts, FormatTest, ::testing::ValuesIn(kTexts), kName);

}  // namespace

// Conversions: rounding, ranges, Italian number and date text, Null and Empty.
#include "platform/vb/Convert.h"

#include "platform/vb/Clock.h"
#include "platform/vb/Dates.h"
#include "platform/vb/internal/Decimal.h"
#include "VbTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <iomanip>
#include <random>
#include <vector>

using namespace ordivo::vb;
using ordivo::vb::test::cur;
using ordivo::vb::test::errorOf;

namespace {

using ordivo::vb::test::PrintTo;  // rows by id

// One row for both the CInt and CLng tables. The input is a Variant, so a row can hold a number,
// text, a Boolean, a date, Empty or Null, and the conversion under test picks its path by what is
// inside.
struct WholeCase {
    const char* id;
    Variant input;
    long long expected;  // when error is 0
    // Zero sends the row to the value check. Anything else is the error number the call must
    // raise, and expected is then not looked at.
    int error;
};

const WholeCase kCInt[] = {
    {"half_to_even_down", 2.5, 2, 0},
    {"half_to_even_up", 3.5, 4, 0},
    {"negative_half", -2.5, -2, 0},
    {"italian_comma", "12,5", 12, 0},
    {"thousands_dot", "1.234", 1234, 0},
    {"true_is_minus_one", true, -1, 0},
    {"empty_is_zero", Variant(), 0, 0},
    {"currency_half_exact", cur(2.5), 2, 0},
    {"currency_just_above_half", cur(2.5001), 3, 0},
    {"top_of_range", 32767.4, 32767, 0},
    {"rounds_into_overflow", 32767.5, 0, err::Overflow},
    {"bottom_even", -32768.5, -32768, 0},
    {"null", Variant::null(), 0, err::InvalidUseOfNull},
    {"not_a_number", "abc", 0, err::TypeMismatch},
    {"empty_text", "", 0, err::TypeMismatch},
};

class CIntTest : public ::testing::TestWithParam<WholeCase> {};

TEST_P(CIntTest, RoundsAndChecksRange)
{
    const WholeCase& c = GetParam();
    if (c.error) {
        // The result is dropped because the row is about the raised error; errorOf runs the lambda
        // and gives back a number that can be compared with the err constants.
        EXPECT_EQ(errorOf([&] { CInt(c.input); }), c.error);
    } else {
        EXPECT_EQ(CInt(c.input), c.expected);
    }
}

// The id becomes the last part of the test name. GoogleTest accepts only letters, digits and
// underscores there, and the ids within one table must differ.
INSTANTIATE_TEST_SUITE_P(Cases, CIntTest, ::testing::ValuesIn(kCInt),
                         [](const auto& info) { return std::string(info.param.id); });

// The 32-bit limits get the same treatment: 2147483647.5 is a tie that rounds to 2147483648, one
// too many. A date converts through its serial, so 45000.75 gives 45001. Hex text of up to four
// digits is read as a signed 16-bit value, which makes &HFFFF -1, while &H10000 needs a wider type
// and stays 65536.
const WholeCase kCLng[] = {
    {"grouped_text_half_even", "1.234.567,5", 1234568, 0},
    {"rounds_into_overflow", 2147483647.5, 0, err::Overflow},
    {"bottom", -2147483648.0, -2147483648LL, 0},
    {"date_serial", Variant::date(45000.75), 45001, 0},
    {"hex_text", "&H10000", 65536, 0},
    {"hex_short_is_signed", "&HFFFF", -1, 0},
};

class CLngTest : public ::testing::TestWithParam<WholeCase> {};

TEST_P(CLngTest, RoundsAndChecksRange)
{
    const WholeCase& c = GetParam();
    if (c.error) {
        EXPECT_EQ(errorOf([&] { CLng(c.input); }), c.error);
    } else {
        EXPECT_EQ(CLng(c.input), c.expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, CLngTest, ::testing::ValuesIn(kCLng),
                         [](const auto& info) { return std::string(info.param.id); });

// Also used for the CDate table further down, since a date is compared as its serial number.
struct DoubleCase {
    const char* id;
    Variant input;
    double expected;
    int error;
};

// Points are dropped as grouping and the comma marks the decimals: "1.234,56" is 1234.56 and
// "12.5" is 125. The whole text has to be a number, so "12a" and a lone sign are mismatches
// instead of being read up to the bad character as Val does. A well-formed number too large for a
// Double is an overflow, not a mismatch.
const DoubleCase kCDbl[] = {
    {"comma", "12,5", 12.5, 0},
    {"thousands_and_comma", "1.234,56", 1234.56, 0},
    {"blanks_and_sign", " -3 ", -3, 0},
    {"exponent", "1,5E3", 1500, 0},
    {"hex", "&HFF", 255, 0},
    // the Italian settings read a point as a thousands separator
    {"point_is_grouping", "12.5", 125, 0},
    {"two_commas", "1,2,3", 0, err::TypeMismatch},
    {"trailing_garbage", "12a", 0, err::TypeMismatch},
    {"lone_sign", "-", 0, err::TypeMismatch},
    {"true", true, -1, 0},
    {"date", Variant::date(45000.5), 45000.5, 0},
    {"currency", cur(0.1), 0.1, 0},
    {"null", Variant::null(), 0, err::InvalidUseOfNull},
    {"too_big", "1E400", 0, err::Overflow},
    // No number spelled as a word, as C's reading would take it.
    {"inf", "inf", 0, err::TypeMismatch},
    {"minus_infinity", "-Infinity", 0, err::TypeMismatch},
    {"nan", "nan", 0, err::TypeMismatch},
    {"nan_upper", " NaN ", 0, err::TypeMismatch},
};

class CDblTest : public ::testing::TestWithParam<DoubleCase> {};

TEST_P(CDblTest, ReadsItalianText)
{
    const DoubleCase& c = GetParam();
    if (c.error) {
        EXPECT_EQ(errorOf([&] { CDbl(c.input); }), c.error);
    } else {
        // Allows a few units in the last place, enough for values such as 1234.56 that have no
        // exact binary form.
        EXPECT_DOUBLE_EQ(CDbl(c.input), c.expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, CDblTest, ::testing::ValuesIn(kCDbl),
                         [](const auto& info) { return std::string(info.param.id); });

TEST(CSng, KeepsSinglePrecision)
{
    // The nearest single to 0.1 is about 0.100000001490116, so the two texts below show which
    // precision the printing used.
    const float f = CSng(0.1);
    // Widened to a double, the value prints with fifteen significant digits and the single's error
    // becomes visible.
    EXPECT_EQ(numberText(static_cast<double>(f)), QStringLiteral("0,100000001490116"));
    // Kept as a single, the same value prints with seven digits and the error is rounded away.
    EXPECT_EQ(CStr(Variant::single(f)), QStringLiteral("0,1"));
    // The largest single is about 3.4E+38, so 1e39 must raise an error instead of turning into
    // infinity.
    EXPECT_EQ(errorOf([] { CSng(1e39); }), err::Overflow);
    // Eight digits are one more than a single prints, so the text goes scientific and 1.2345678 is
    // rounded to 1.234568.
    EXPECT_EQ(CStr(Variant::single(CSng(12345678.0))), QStringLiteral("1,234568E+07"));
}

struct CurrencyCase {
    const char* id;
    Variant input;
    // The amount times 10000 as a whole number. Comparing this instead of a double makes the check
    // exact to the fourth decimal.
    long long raw;
    int error;
};

// Rounding is half to even on the fifth decimal: 2.67535 is 26753.5 in raw units and goes to
// 26754, 0.00005 is 0.5 and goes to 0, and 0.00015 is 1.5 and goes to 2. The long text has
// eighteen digits, more than a double carries, so it must be read without passing through one. For
// 123456789012.3457 fifteen digits would not do either, as they would end in .3460. 1e15 needs a
// raw value of 1e19, beyond 64 bits.
const CurrencyCase kCCur[] = {
    {"fifth_decimal_half_even_up", 2.67535, 26754, 0},
    {"half_even_stays", 0.00005, 0, 0},
    {"half_even_rises", 0.00015, 2, 0},
    {"negative", -1.23456, -12346, 0},
    {"long_text_exact", "1234567890123,45678", 12345678901234568LL, 0},
    {"single_printed_digits", Variant::single(0.1f), 1000, 0},
    {"large_keeps_fourth_decimal", 123456789012.3457, 1234567890123457LL, 0},
    {"beyond_range", 1e15, 0, err::Overflow},
    {"null", Variant::null(), 0, err::InvalidUseOfNull},
    {"bad_text", "1,2x", 0, err::TypeMismatch},
};

class CCurTest : public ::testing::TestWithParam<CurrencyCase> {};

TEST_P(CCurTest, RoundsToFourDecimals)
{
    const CurrencyCase& c = GetParam();
    if (c.error) {
        EXPECT_EQ(errorOf([&] { CCur(c.input); }), c.error);
    } else {
        EXPECT_EQ(CCur(c.input).raw(), c.raw);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, CCurTest, ::testing::ValuesIn(kCCur),
                         [](const auto& info) { return std::string(info.param.id); });

// Has no error column; the Null case, which raises an error, has its own test after the table.
struct TextCase {
    const char* id;
    Variant input;
    const char* expected;
};

// Fifteen significant digits decide the text. 0.1 + 0.2 is 0.30000000000000004 in binary and
// prints as 0,3. A whole number of fifteen digits stays plain, while 1e15 has sixteen and goes
// scientific; on the small side 0.0001 stays fixed and 0.00001 does not. A date prints without its
// time at midnight and without its day when the day is 0, but serial 0 itself prints as 00:00:00.
// In -1.25 the day is -1, and the fraction .25 still means six in the morning.
const TextCase kCStr[] = {
    {"comma", 12.5, "12,5"},
    {"whole_double", 3.0, "3"},
    {"fifteen_digits_hide_binary_noise", 0.1 + 0.2, "0,3"},
    {"fifteen_digit_whole", 123456789012345.0, "123456789012345"},
    {"large_goes_scientific", 1e15, "1E+15"},
    {"tiny_goes_scientific", 0.00001, "1E-05"},
    {"small_stays_fixed", 0.0001, "0,0001"},
    {"negative", -0.5, "-0,5"},
    {"currency", cur(12.5), "12,5"},
    {"currency_four_decimals", cur(-0.0001), "-0,0001"},
    {"integer", Variant::integer(-7), "-7"},
    {"boolean_english_as_the_legacy_run_time", true, "True"},
    {"date_only", Variant::date(45000), "15/03/2023"},
    {"date_and_time", Variant::date(45000.5), "15/03/2023 12:00:00"},
    {"time_only", Variant::date(0.75), "18:00:00"},
    {"zero_date", Variant::date(0), "00:00:00"},
    {"before_1900", Variant::date(-1.25), "29/12/1899 06:00:00"},
    {"empty", Variant(), ""},
};

class CStrTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(CStrTest, WritesItalianText)
{
    // The row's text is decoded as UTF-8 so that the comparison is between two QStrings.
    EXPECT_EQ(CStr(GetParam().input), QString::fromUtf8(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, CStrTest, ::testing::ValuesIn(kCStr),
                         [](const auto& info) { return std::string(info.param.id); });

TEST(CStr, NullIsInvalidUse)
{
    EXPECT_EQ(errorOf([] { CStr(Variant::null()); }), err::InvalidUseOfNull);
}

// The expected numbers are serials, 45000 being 15/03/2023. Day before month is tried first, and
// "3/15/2023" is read the other way round because there is no month 15. Two-digit years split
// between centuries: 23 is 2023 but 30 is 1930, whose first day is 10959. A point can separate
// hours and minutes, so "18.00" is 0.75, while "18.75" fails for having 75 minutes. A number is
// taken as a serial if it is in range, but the same number written as text is refused.
const DoubleCase kCDate[] = {
    {"slashes", "15/03/2023", 45000, 0},
    {"dashes", "15-03-2023", 45000, 0},
    {"dots", "15.03.2023", 45000, 0},
    {"iso_year_first", "2023-03-15", 45000, 0},
    {"short_year", "15/3/23", 45000, 0},
    {"short_year_1900s", "1/1/30", 10959, 0},
    {"month_day_when_day_month_cannot_be", "3/15/2023", 45000, 0},
    {"italian_month_name", "15 marzo 2023", 45000, 0},
    {"italian_abbreviation", "15-mar-2023", 45000, 0},
    {"long_date_text", "mercoledì 15 marzo 2023", 45000, 0},
    {"with_time", "15/03/2023 12:00", 45000.5, 0},
    {"with_seconds", "15/03/2023 18:00:00", 45000.75, 0},
    {"dotted_time", "15/03/2023 18.00", 45000.75, 0},
    {"dotted_time_invalid", "15/03/2023 18.75", 0, err::TypeMismatch},
    {"time_only", "12:00", 0.5, 0},
    {"pm", "15/03/2023 6:00 PM", 45000.75, 0},
    {"day_month_this_year", "15/03", 45000, 0},
    {"no_such_day", "31/02/2023", 0, err::TypeMismatch},
    {"bad_hour", "25:00", 0, err::TypeMismatch},
    {"words", "domani", 0, err::TypeMismatch},
    {"plain_number_text", "45000", 0, err::TypeMismatch},
    {"empty_text", "", 0, err::TypeMismatch},
    {"null", Variant::null(), 0, err::InvalidUseOfNull},
    {"number", 45000.25, 45000.25, 0},
    {"number_out_of_range", 3e6, 0, err::Overflow},
};

class CDateTest : public ::testing::TestWithParam<DoubleCase> {};

TEST_P(CDateTest, ReadsDayMonthYear)
{
    // "15/03" has no year and takes it from the clock. Pinning the clock to 2023 keeps the
    // expected 45000 valid in whichever year the tests run. The pin has to be in place before
    // CDate is called.
    const PinnedClock clock(QDateTime(QDate(2023, 6, 1), QTime(9, 0)));
    const DoubleCase& c = GetParam();
    if (c.error) {
        EXPECT_EQ(errorOf([&] { CDate(c.input); }), c.error);
    } else {
        EXPECT_DOUBLE_EQ(CDate(c.input), c.expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, CDateTest, ::testing::ValuesIn(kCDate),
                         [](const auto& info) { return std::string(info.param.id); });

struct BoolCase {
    const char* id;
    Variant input;
    // Written as false in the error rows, where it is not read.
    bool expected;
    int error;
};

// Text is first a truth word, Italian or English and in any case, or else a number. "0,5" is True
// because it is not zero, although CInt would round it to 0. A word that is neither raises a type
// mismatch.
const BoolCase kCBool[] = {
    {"vero", "Vero", true, 0},
    {"false_any_case", "false", false, 0},
    {"zero_text", "0", false, 0},
    {"fraction_text", "0,5", true, 0},
    {"zero", 0.0, false, 0},
    {"minus_one", -1, true, 0},
    {"empty", Variant(), false, 0},
    {"word", "forse", false, err::TypeMismatch},
    {"null", Variant::null(), false, err::InvalidUseOfNull},
};

class CBoolTest : public ::testing::TestWithParam<BoolCase> {};

TEST_P(CBoolTest, ReadsTruth)
{
    const BoolCase& c = GetParam();
    if (c.error) {
        EXPECT_EQ(errorOf([&] { CBool(c.input); }), c.error);
    } else {
        EXPECT_EQ(CBool(c.input), c.expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, CBoolTest, ::testing::ValuesIn(kCBool),
                         [](const auto& info) { return std::string(info.param.id); });

// The expected result is a Variant too, because Int and Fix give back the kind of value they
// received in many of these rows.
struct VariantCase {
    const char* id;
    Variant input;
    Variant expected;
};

// Int goes to the next whole number below, so -2.5 gives -3 and the single -0.5 gives -1.
// Currency, single and date inputs keep their kind, text is read as a number first ("2,7" gives
// 2), and True becomes the Integer -1. Null passes through without an error, unlike in the C-named
// conversions above.
const VariantCase kInt[] = {
    {"floor_negative", -2.5, -3.0},
    {"floor_positive", 2.7, 2.0},
    {"currency_keeps_type", cur(-2.5), cur(-3)},
    {"text_becomes_double", "2,7", 2.0},
    {"single_keeps_type", Variant::single(-0.5f), Variant::single(-1.0f)},
    {"date_keeps_type", Variant::date(45000.75), Variant::date(45000)},
    {"boolean_becomes_integer", true, Variant::integer(-1)},
    {"null_stays_null", Variant::null(), Variant::null()},
};

class IntTest : public ::testing::TestWithParam<VariantCase> {};

// For the Null row this relies on two Null Variants comparing equal in C++.
TEST_P(IntTest, RoundsDown) { EXPECT_EQ(Int(GetParam().input), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(Cases, IntTest, ::testing::ValuesIn(kInt),
                         [](const auto& info) { return std::string(info.param.id); });

// Fix differs from Int below zero: -2.5 gives -2 here and -3 there.
const VariantCase kFix[] = {
    {"truncate_negative", -2.5, -2.0},
    {"currency", cur(-2.5), cur(-2)},
    {"integer_unchanged", Variant::integer(5), Variant::integer(5)},
    {"null_stays_null", Variant::null(), Variant::null()},
};

class FixTest : public ::testing::TestWithParam<VariantCase> {};

TEST_P(FixTest, TruncatesTowardsZero) { EXPECT_EQ(Fix(GetParam().input), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(Cases, FixTest, ::testing::ValuesIn(kFix),
                         [](const auto& info) { return std::string(info.param.id); });

struct RoundCase {
    const char* id;
    Variant input;
    int decimals;
    Variant expected;
};

// The tie is judged on the decimal digits, then the even digit wins: 2.675 rises to 2.68 because 7
// is odd, 2.665 stays at 2.66, and 1.005 goes to 1.00 because the digit before the 5 is 0. Asking
// for more decimals than the value has leaves it as it is, and Null comes back as Null.
const RoundCase kRound[] = {
    // decided on the printed decimal value, not the binary one (2.675 is 2.67499999...)
    {"printed_value_rises", 2.675, 2, 2.68},
    {"printed_value_even_stays", 2.665, 2, 2.66},
    {"half_to_even_whole_down", 2.5, 0, 2.0},
    {"half_to_even_whole_up", 3.5, 0, 4.0},
    {"negative_half", -2.5, 0, -2.0},
    {"cent_half_even", 0.125, 2, 0.12},
    {"binary_below_half", 1.005, 2, 1.0},
    {"four_decimals", 2.67535, 4, 2.6754},
    {"beyond_digits_unchanged", 1.5, 3, 1.5},
    {"currency_even_stays", cur(2.345), 2, cur(2.34)},
    {"currency_odd_rises", cur(2.355), 2, cur(2.36)},
    {"currency_negative", cur(-2.355), 2, cur(-2.36)},
    {"single_printed_digits", Variant::single(2.675f), 2, Variant::single(2.68f)},
    {"text", "2,675", 2, 2.68},
    {"null", Variant::null(), 2, Variant::null()},
};

class RoundTest : public ::testing::TestWithParam<RoundCase> {};

TEST_P(RoundTest, HalfToEvenOnPrintedDigits)
{
    EXPECT_EQ(Round(GetParam().input, GetParam().decimals), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, RoundTest, ::testing::ValuesIn(kRound),
                         [](const auto& info) { return std::string(info.param.id); });

TEST(Round, NegativeDecimalsAreInvalid)
{
    EXPECT_EQ(errorOf([] { Round(1.5, -1); }), err::InvalidProcedureCall);
    // Compared exactly: the result must be the same double that the literal 2.68 gives.
    EXPECT_EQ(Round(2.675, 2), 2.68);
}

// The plain double Round works on whole numbers; the decimal text it stands for decides.
TEST(Round, DoubleAgreesWithTheDecimalTextBitForBit)
{
    // A fixed seed repeats the same values on each run with the same standard library, so a
    // mismatch can be reproduced.
    std::mt19937_64 random(20261218);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    // Spreads the values from far below the twelfth decimal up to about 1e16, where a double has
    // no decimals left.
    std::uniform_int_distribution<int> magnitude(-12, 16);
    std::uniform_int_distribution<int> places(0, 12);
    // Picked by hand for the edges: plain ties, the smallest and largest doubles, and values such
    // as 0.30000000000000004 that need more than fifteen digits to write out.
    std::vector<double> values = {0.5, 1.5, 2.5, -0.5, 0.05, 1e-300, 5e-324, 1.7976931348623157e308,
                                  999999999999999.5, 0.30000000000000004, 1e22, 1e23, 123456789.125};
    for (int i = 0; i < 200000; ++i) {
        double v = unit(random) * std::pow(10.0, magnitude(random));
        // Random values almost never land on a tie, so a third of them are moved onto one: 1.2344
        // becomes 1.234 + 0.0005 = 1.2345, a tie at three decimals. The offset follows the sign to
        // move away from zero. Near 1e16 it is too small to change the value.
        if (i % 3 == 0)  // halves on the printed digits: x.xx5
            v = std::round(v * 1000) / 1000 + (v < 0 ? -0.0005 : 0.0005);
        values.push_back(v);
    }
    int mismatches = 0;
    const auto check = [&](double v, int decimals) {
        // The reference result takes the slow way, through decimal digits and back to a double.
        const double expected = ordivo::vb::internal::Decimal::fromDouble(v)
                                    .rounded(decimals, ordivo::vb::internal::Rounding::HalfEven)
                                    .toDouble();
        const double got = Round(v, decimals);
        // Comparing the bytes also tells 0.0 from -0.0, which == would not. The counter goes up
        // only on a mismatch, and just the first five are printed so that a broken rounding does
        // not flood the log.
        if (std::memcmp(&expected, &got, sizeof got) != 0 && ++mismatches <= 5)
            ADD_FAILURE() << std::setprecision(17) << v << " to " << decimals << ": " << got
                          << " instead of " << expected;
    };
    for (const double v : values) {
        const int decimals = places(random);
        check(v, decimals);
        // The same value again, as ArrotondaValore rounds it, and with its sign turned: the
        // digits read for it last time must serve only a value of the same magnitude.
        check(v, decimals > 0 ? decimals - 1 : decimals + 1);
        // Same magnitude as the calls before it, so remembered digits may be reused, but the sign
        // has to come from the new value.
        check(-v, decimals);
        // The neighbouring double differs in the last bit only. Digits remembered for v must not
        // be used for it.
        check(std::nextafter(v, 0.0), decimals);
    }
    // Fails on the full count, including mismatches past the five that were printed.
    EXPECT_EQ(mismatches, 0);
    EXPECT_EQ(Round(-0.4, 0), 0.0);
    // The equality above holds for -0.0 as well, so the sign is checked separately: a negative
    // value rounded to nothing must give a plain zero.
    EXPECT_FALSE(std::signbit(Round(-0.4, 0)));
    EXPECT_FALSE(std::signbit(Round(-0.0, 2)));
}

struct ValCase {
    const char* id;
    const char* text;
    double value;
};

// Val reads as far as it can and never complains about the rest. The point is the decimal mark, so
// "12,5" stops at 12, and blanks are skipped even between digits, but a no-break space ends the
// number. D works as an exponent letter like E, and an exponent without digits is ignored. Range
// is judged on the final value: "0.01e310" is 1e308 and fits, although the exponent alone would
// not. Values too small become 0.
const ValCase kVal[] = {
    {"comma_stops", "12,5", 12},
    {"point", "3.5kg", 3.5},
    {"blanks_skipped", " 1 2", 12},
    {"tabs_and_sign", "\t-  3", -3},
    {"empty", "", 0},
    {"exponent", "-1.5e2", -150},
    {"exponent_d", "2D3", 2000},
    {"dangling_exponent", "1e", 1},
    {"second_point_stops", "1.2.3", 1.2},
    {"leading_point", ".5", 0.5},
    {"hex", "&HFF", 255},
    {"octal", "&O17", 15},
    {"hex_stops_at_non_digit", "&HFFG", 255},
    {"octal_stops_at_eight", "&O178", 15},
    {"letters", "abc", 0},
    {"infinity_word", "inf", 0},
    {"nan_word", "nan", 0},
    {"number_then_letters", "30g", 30},
    {"plus_sign", "+7", 7},
    {"blanks_around_sign_and_point", " - 1 2 . 5", -12.5},
    {"fifteen_digits", "999999999999999", 999999999999999},
    {"sixteen_digits", "1234567890123456", 1234567890123456},
    {"twenty_digits", "12345678901234567890", 12345678901234567890.0},
    {"leading_zeros", "0000000000000000042", 42},
    {"whole_then_exponent", "15E-1", 1.5},
    {"accent_stops", "3\u00e0", 3},
    {"accent_first", "\u00e03", 0},
    {"accented_blank_is_no_blank", "1\u00a02", 1},
    {"hex_with_blanks", "& h 1f", 31},
    {"largest_power", "1e308", 1e308},
    {"largest_power_negative", "-1e308", -1e308},
    {"large_through_decimals", "0.01e310", 1e308},
    {"small_through_digits", "1000e-310", 1e-307},
    {"too_small_is_zero", "1e-400", 0},
    {"too_small_negative_is_zero", "-1d-400", 0},
    {"zero_with_huge_exponent", "0e999999", 0},
    {"hex_beyond_long", "&H7FFFFFFFFFFFFFFFFFFF", 0},
};

class ValTest : public ::testing::TestWithParam<ValCase> {};

// The UTF-8 reading (the SQL function's) gives what the run time's does.
TEST_P(ValTest, ReadsLeadingNumber)
{
    const QString text = QString::fromUtf8(GetParam().text);
    EXPECT_DOUBLE_EQ(Val(text), GetParam().value);
    // Gets the raw bytes, so the accented rows check that a multi-byte character ends the number
    // here just as one QChar does above.
    EXPECT_DOUBLE_EQ(ValUtf8(GetParam().text), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Cases, ValTest, ::testing::ValuesIn(kVal),
                         [](const auto& info) { return std::string(info.param.id); });

// Beyond a Double's largest value the reading overflows (6) rather than giving 0.
TEST(Val, TooLargeOverflows)
{
    // A 9 and 399 zeros is 9e399, too large with no exponent at all. With ".5e-50" added it is
    // still about 9e349, so the negative exponent does not rescue it.
    const std::string digits400 = '9' + std::string(399, '0');
    // The values also cover blanks inside the exponent (2e309), a fraction that pulls the value
    // down but not far enough (0.001e312 is 1e309), and an exponent too long for an integer.
    for (const std::string& text :
         {std::string("1e400"), std::string("-1e400"), std::string("1d400"),
          std::string("1.8e308"), std::string(" 2 E + 3 0 9"), std::string("0.001e312"),
          std::string("1e99999999999999999999"), digits400, digits400 + ".5e-50"}) {
        EXPECT_EQ(errorOf([&] { Val(QString::fromStdString(text)); }), err::Overflow) << text;
        EXPECT_EQ(errorOf([&] { ValUtf8(text); }), err::Overflow) << text;
    }
}

TEST(Val, NullIsInvalidUse)
{
    // Null is refused, whereas an empty text reads as 0.
    EXPECT_EQ(errorOf([] { Val(Variant::null()); }), err::InvalidUseOfNull);
    EXPECT_DOUBLE_EQ(Val(Variant(12.5)), 12);  // through CStr: "12,5"
}

struct PredicateCase {
    const char* id;
    Variant input;
    bool numeric;
    bool date;
};

// No row is both numeric and a date. A date value is not numeric, and the number 45000 is not a
// date even though CDate accepts numbers. Empty counts as numeric but an empty text does not. Date
// text has to name a real day, so 31/02/2023 is refused.
const PredicateCase kPredicates[] = {
    {"comma_number", "12,5", true, false},
    {"grouped_number", "1.234,56", true, false},
    {"blanks_around", " 7 ", true, false},
    {"exponent", "1E3", true, false},
    {"word", "abc", false, false},
    {"infinity_word", "inf", false, false},
    {"nan_word", "NaN", false, false},
    {"empty_text", "", false, false},
    {"empty", Variant(), true, false},
    {"null", Variant::null(), false, false},
    {"boolean", true, true, false},
    {"date_value", Variant::date(45000), false, true},
    {"date_text", "15/03/2023", false, true},
    {"impossible_date_text", "31/02/2023", false, false},
    {"time_text", "12:30", false, true},
    {"number_is_not_a_date", 45000.0, true, false},
};

class PredicateTest : public ::testing::TestWithParam<PredicateCase> {};

TEST_P(PredicateTest, IsNumericAndIsDate)
{
    EXPECT_EQ(IsNumeric(GetParam().input), GetParam().numeric);
    EXPECT_EQ(IsDate(GetParam().input), GetParam().date);
}

INSTANTIATE_TEST_SUITE_P(Cases, PredicateTest, ::testing::ValuesIn(kPredicates),
                         [](const auto& info) { return std::string(info.param.id); });

// What a cell or a formula text takes: the point or the comma, never a number spelled as a word.
TEST(ParseTypedNumber, PointOrCommaAndNoWords)
{
    // Here "12.5" is 12.5, where CDbl reads 125. Text that is not a number, is empty or is too
    // large gives nullopt instead of raising an error.
    const std::pair<const char*, std::optional<double>> cases[] = {
        {"12.5", 12.5}, {" 12,5 ", 12.5}, {"-3", -3.0}, {"1e3", 1000.0}, {"", std::nullopt},
        {"inf", std::nullopt}, {"-inf", std::nullopt}, {"Infinity", std::nullopt},
        {"nan", std::nullopt}, {"NAN", std::nullopt}, {"1e400", std::nullopt},
        {"0x10", std::nullopt}, {"12a", std::nullopt}};
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(parseTypedNumber(QString::fromUtf8(text)), expected) << text;
}

TEST(Str, PointAndLeadingBlank)
{
    // The blank holds the place of the sign, so a negative number has none. The decimal mark is a
    // point whatever the Italian settings say.
    EXPECT_EQ(Str(12.5), QStringLiteral(" 12.5"));
    EXPECT_EQ(Str(-3), QStringLiteral("-3"));
    EXPECT_EQ(Str(cur(1.25)), QStringLiteral(" 1.25"));
    EXPECT_EQ(errorOf([] { Str(Variant::null()); }), err::InvalidUseOfNull);
}

}  // namespace

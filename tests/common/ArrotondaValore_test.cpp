// Rounding, lire conversion, cascaded discounts, currency twins and formula numbers.
#include "common/ArrotondaValore.h"

#include "support/ArchiveFixture.h"

#include "platform/db/Recordset.h"
#include "platform/vb/Error.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <string>
#include <vector>

namespace ordivo::common {
namespace {

// A value, the decimals asked for and the rounded result.
struct RoundCase {
    const char* id;
    double value;
    int decimals;
    double expected;
};

const RoundCase kRound[] = {
    {"half_up_whole", 2.5, 0, 3},
    {"half_up_odd", 3.5, 0, 4},
    {"negative_half_towards_plus", -2.5, 0, -2},
    {"third_decimal_half", 0.125, 2, 0.13},
    {"third_decimal_half_b", 0.375, 2, 0.38},
    {"negative_third_decimal", -0.125, 2, -0.12},
    {"binary_below_half", 1.005, 2, 1.01},  // 1.005 is 1.00499999... in binary
    {"one_decimal", 0.25, 1, 0.3},
    {"fewer_decimals_than_asked", 0.25, 3, 0.25},
    {"five_without_comma", 5, 2, 5},
    {"nearest_down", 2.344, 2, 2.34},
    {"nearest_up", 2.346, 2, 2.35},
    {"money", 19.995, 2, 20.0},
    {"large_money", 1234567.125, 2, 1234567.13},
    {"just_below_half", 0.1249, 2, 0.12},
    {"zero", 0, 2, 0},
    {"negative_nearest", -7.456, 2, -7.46},
    {"vat_of_price", 12.35 * 0.22, 2, 2.72},  // 2.717
};

class ArrotondaValoreTest : public ::testing::TestWithParam<RoundCase> {};

TEST_P(ArrotondaValoreTest, RoundsHalvesUpAndTheRestToNearest)
{
    const RoundCase& c = GetParam();
    EXPECT_DOUBLE_EQ(ArrotondaValore(c.value, c.decimals), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, ArrotondaValoreTest, ::testing::ValuesIn(kRound),
                         [](const auto& info) { return std::string(info.param.id); });

// Every thousandth from -20 to 20 to two decimals: halves up, the rest nearest, whatever the
// binary form of the value.
TEST(ArrotondaValoreSweep, ThousandthsToCents)
{
    for (int k = -20000; k <= 20000; ++k) {
        const double value = k / 1000.0;
        // The expected cents come from whole numbers, free of binary error: k = 1005 gives 1010 /
        // 10 = 101, so 1.01. The floor matters below zero: k = -126 gives -12.1 and so -13, where
        // cutting off the decimals would give -12.
        const int cents = int(std::floor((k + 5) / 10.0));  // half goes up
        // An assertion stops at the first wrong value and prints its k, instead of reporting
        // thousands of failures.
        ASSERT_DOUBLE_EQ(ArrotondaValore(value, 2), cents / 100.0) << k;
    }
}

// The number-only reading gives the text rule's result bit for bit. Groups of values: each
// value of a group is tried at every count of decimals listed.
struct SameAsTextCase {
    const char* id;
    std::vector<double> values;
    std::vector<int> decimals;
};

// Each value is the previous one plus the step, so binary error builds up: with 0.001 the values
// are close to thousandths but often not the nearest double, and the last may fall just short of
// the limit or be skipped.
std::vector<double> steps(double from, double to, double by)
{
    std::vector<double> v;
    for (double x = from; x <= to; x += by)
        v.push_back(x);
    return v;
}

// Gives count values spread from -scale/2 up to, but not including, scale/2: a scale of 200 gives
// rates from -100 to just under 100.
std::vector<double> scrambled(unsigned seed, int count, double scale)
{
    std::vector<double> v;
    unsigned x = seed;
    for (int i = 0; i < count; ++i) {
        // Unsigned arithmetic wraps on overflow by definition, so the sequence is well defined and
        // depends on the seed alone.
        x = x * 1664525u + 1013904223u;  // fixed sequence, same on every machine
        v.push_back((double(x) / 4294967296.0 - 0.5) * scale);
    }
    return v;
}

const std::vector<int> kEveryDecimals = {0, 1, 2, 3, 4, 5, 6, 8, 10};

// The groups aim at where a purely numeric rounding could part from the text rule: halves of both
// signs, very small values, values so large that few or no decimals fit in a double, and more
// decimals than a double can hold.
const SameAsTextCase kSameAsText[] = {
    {"halves", {2.675, 1.005, 0.125, 0.375, 2.5, 3.5, 0.5, 1.5, 0.045, 10.235, 1.0005, 0.0015,
                123.455, 99.995, 8.345, 1.115, 4.445},
     kEveryDecimals},
    {"negative_halves", {-2.675, -1.005, -0.125, -2.5, -0.5, -99.995, -1.115, -0.0015, -4.445},
     kEveryDecimals},
    {"small", {0, 1e-3, 1.5e-3, 5e-4, 1e-4, 1.5e-4, 5e-5, 1.5e-5, 2.5e-6, 1e-10, -5e-5, -1.5e-4},
     kEveryDecimals},
    {"large", {1e12 + 0.5, 99999999999.995, 123456789012.345, 1e14 + 0.5, 1e15 + 5, 5e15,
               1.5e20, -1e12 - 0.5, -123456789012.345, 4503599627370495.5},
     kEveryDecimals},
    {"limits", {0.1, 0.2, 0.3, 1.0 / 3, 2.0 / 3, 1e300, -1e300, 1.7976931348623157e308},
     {0, 2, 4, 12, 14, 15, 16, 17, 18, 20}},
    {"thousandths", steps(-30, 30, 0.001), {0, 1, 2, 3}},
    {"lire_to_euro", steps(0, 20000, 1.0), {2, 3, 4, 5}},  // divided below
    {"scrambled_money", scrambled(7, 20000, 2e6), {0, 2, 4}},
    {"scrambled_rates", scrambled(11, 20000, 200), kEveryDecimals},
};

class ArrotondaValoreSameAsText : public ::testing::TestWithParam<SameAsTextCase> {};

TEST_P(ArrotondaValoreSameAsText, GivesTheTextRulesResult)
{
    const SameAsTextCase& c = GetParam();
    // This group is recognised by its id and holds whole lire. Renaming it would skip the division
    // and leave whole numbers, which test almost nothing.
    const bool lire = std::string(c.id) == "lire_to_euro";
    for (double value : c.values) {
        if (lire)
            value /= kLirePerEuro;
        for (int decimals : c.decimals) {
            // The text rule serves as the reference, so a change to it moves the expected results
            // of this whole test.
            const double expected = detail::ArrotondaValoreTesto(value, decimals);
            const double got = ArrotondaValore(value, decimals);
            // Compared with ==, without tolerance, so a difference in the last bit fails. NaN is
            // never equal to itself and needs its own check.
            ASSERT_TRUE(got == expected || (std::isnan(got) && std::isnan(expected)))
                << std::setprecision(17) << value << " to " << decimals << ": " << got
                << " against " << expected;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Groups, ArrotondaValoreSameAsText, ::testing::ValuesIn(kSameAsText),
                         [](const auto& info) { return std::string(info.param.id); });

TEST(ArrotondaValoreVariant, NullStaysNullAndTextIsReadWithTheComma)
{
    // Null comes back as Null and does not become 0.
    EXPECT_TRUE(ArrotondaValore(vb::Variant::null(), 2).isNull());
    EXPECT_DOUBLE_EQ(ArrotondaValore(vb::Variant("0,125"), 2).number(), 0.13);
    EXPECT_DOUBLE_EQ(ArrotondaValore(vb::Variant(7), 0).number(), 7);
    try {
        ArrotondaValore(vb::Variant("abc"), 2);
        // Reached when no error was raised. Without it, a call that quietly accepted "abc" would
        // pass.
        FAIL() << "text that is no number must fail";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.number(), vb::err::TypeMismatch);
    }
    // A negative count of decimals is an error, not a rounding to tens or hundreds.
    EXPECT_THROW(ArrotondaValore(1.5, -1), vb::Error);
}

struct LireCase {
    const char* id;
    double lire;
    double euro;
};

// Smaller amounts keep more decimals, judged on the lire without their sign: 1000 gets two, 100
// and -500 three, 10 and 99 four, 9 five. So 1000 / 1936.27 = 0.51646 gives 0.52, while 9 /
// 1936.27 = 0.004648 gives 0.00465 and does not vanish to 0.
const LireCase kLire[] = {
    {"thousand_two_decimals", 1000, 0.52},
    {"ten_four_decimals", 10, 0.0052},
    {"nine_five_decimals", 9, 0.00465},
    {"negative_like_positive", -500, -0.258},
    {"hundred_three_decimals", 100, 0.052},
    {"ninety_nine_four", 99, 0.0511},
    {"million", 1000000, 516.46},
    {"rate_itself", 1936.27, 1},
    {"zero", 0, 0},
};

class ConvertiLireInEuroTest : public ::testing::TestWithParam<LireCase> {};

TEST_P(ConvertiLireInEuroTest, DecimalsFollowTheSize)
{
    EXPECT_DOUBLE_EQ(ConvertiLireInEuro(GetParam().lire), GetParam().euro);
}

INSTANTIATE_TEST_SUITE_P(Cases, ConvertiLireInEuroTest, ::testing::ValuesIn(kLire),
                         [](const auto& info) { return std::string(info.param.id); });

struct DiscountCase {
    const char* id;
    const char* text;
    double expected;
};

// Each term applies to what the earlier ones left, so the terms do not simply add up: "10+5" takes
// 100 to 90 and then to 85.5, a discount of 14.5. "10,5+2" leaves 89.5 and then 87.71, so 12.29.
// Empty terms and terms that are no number count as 0.
const DiscountCase kDiscount[] = {
    {"two_terms", "10+5", 14.5},
    {"halves", "50+50", 75},
    {"single", "20", 20},
    {"empty", "", 0},
    {"leading_plus", "+10", 10},
    {"trailing_plus", "10+", 10},
    {"not_a_number_counts_zero", "10+abc", 10},
    {"decimal_comma", "10,5+2", 12.29},
    {"blanks_around_terms", " 10 + 5 ", 14.5},
    {"three_terms", "10+10+10", 27.1},
    {"hundred_stops", "100+50", 100},
    {"thirty_terms", "1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1",
     100 - 100 * std::pow(0.99, 30)},
};

class CalcolaScontoCompostoTest : public ::testing::TestWithParam<DiscountCase> {};

TEST_P(CalcolaScontoCompostoTest, CombinesTheTerms)
{
    // A small tolerance is needed because the repeated multiplications leave binary error in the
    // last digits.
    EXPECT_NEAR(CalcolaScontoComposto(QString::fromUtf8(GetParam().text)), GetParam().expected,
                1e-9);
}

INSTANTIATE_TEST_SUITE_P(Cases, CalcolaScontoCompostoTest, ::testing::ValuesIn(kDiscount),
                         [](const auto& info) { return std::string(info.param.id); });

TEST(CalcolaScontoComposto, ThirtyOneTermsAreOutOfRangeAndNullIsNoDiscount)
{
    // Builds one "1" followed by thirty "+1", which is 31 terms, one more than the longest text
    // accepted in the table above.
    const QString text = QStringLiteral("1").repeated(1) + QStringLiteral("+1").repeated(30);
    try {
        CalcolaScontoComposto(text);
        FAIL() << "31 terms must fail";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.number(), vb::err::SubscriptOutOfRange);
    }
    EXPECT_EQ(CalcolaScontoComposto(vb::Variant::null()), 0);
}

// Exactly 1 is written as "1" and the other values with ten decimals and a point, whatever the
// decimal sign used elsewhere; -1 does not get the short form.
TEST(FormattaNumeroFormula, OnlyExactlyOneIsShort)
{
    EXPECT_EQ(FormattaNumeroFormula(1.0f), QStringLiteral("1"));
    EXPECT_EQ(FormattaNumeroFormula(0.5f), QStringLiteral("0.5000000000"));
    EXPECT_EQ(FormattaNumeroFormula(-1.0f), QStringLiteral("-1.0000000000"));
    // 0.1f is really 0.10000000149, which would read 0.1000000015 at ten decimals if simply
    // widened to double. The expected text requires the digits beyond single precision to be
    // dropped first.
    EXPECT_EQ(FormattaNumeroFormula(0.1f), QStringLiteral("0.1000000000"));
    EXPECT_EQ(FormattaNumeroFormula(1234.5f), QStringLiteral("1234.5000000000"));
}

// The double form keeps what single precision loses: 1936.27 reads 1936.2700000000.
TEST(FormattaNumeroFormula, DoubleKeepsEveryDigit)
{
    EXPECT_EQ(FormattaNumeroFormula(1.0), QStringLiteral("1"));
    EXPECT_EQ(FormattaNumeroFormula(1936.27), QStringLiteral("1936.2700000000"));
    // The tenth decimal is rounded, not cut: 0.000123456789 becomes 0.0001234568.
    EXPECT_EQ(FormattaNumeroFormula(0.000123456789), QStringLiteral("0.0001234568"));
}

// SCONTOTESTO and the _VAL twins on a real order row.
class RecordFieldsTest : public test::ArchiveTest {
protected:
    // Returns a recordset with a new row still being added, so fields can be set and read back
    // without saving anything.
    db::Recordset addOrderRow()
    {
        db::Recordset rs = m_db.openRecordset(QStringLiteral("DETT_ORD"));
        rs.addNew();
        return rs;
    }
};

// Null and "0" count as no discount and are replaced by "5". Empty text is not treated that way
// and gives "+5", which CalcolaScontoComposto still reads as 5, since a leading plus adds an empty
// term.
TEST_F(RecordFieldsTest, AccodaScontoTestoAppendsOnlyToARealDiscount)
{
    struct Case {
        const char* id;
        QVariant current;
        bool append;
        const char* expected;
    };
    const Case cases[] = {
        {"null_append", QVariant(), true, "5"},
        {"zero_append", QStringLiteral("0"), true, "5"},
        {"ten_append", QStringLiteral("10"), true, "10+5"},
        {"empty_append", QStringLiteral(""), true, "+5"},
        {"ten_replace", QStringLiteral("10"), false, "5"},
    };
    db::Recordset rs = addOrderRow();
    for (const Case& c : cases) {
        // The same unsaved row serves all the cases, so the field has to be set again each time or
        // the previous result would be extended.
        rs.setValue(QStringLiteral("SCONTOTESTO"), c.current);
        AccodaScontoTesto(c.append, rs, QStringLiteral("5"));
        EXPECT_EQ(rs.value(QStringLiteral("SCONTOTESTO")).toString(),
                  QString::fromUtf8(c.expected))
            << c.id;
    }
}

TEST_F(RecordFieldsTest, ConvertiCampiValutaFillsTheBaseTwins)
{
    db::Recordset rs = addOrderRow();
    rs.setValue(QStringLiteral("PREZZO_VAL"), 10.0);
    // The 99 is a leftover that must be overwritten: the result is PREZZO_VAL 10 times the rate
    // 1.5, so 15, and does not depend on the old PREZZO.
    rs.setValue(QStringLiteral("PREZZO"), 99.0);
    ConvertiCampiValuta(rs, 1.5, {QStringLiteral("PREZZO")});
    EXPECT_DOUBLE_EQ(rs.value(QStringLiteral("PREZZO")).toDouble(), 15.0);
    // A Null amount must clear the base field too. Otherwise the 15 from the call before would
    // remain beside an empty PREZZO_VAL.
    rs.setValue(QStringLiteral("PREZZO_VAL"), QVariant());
    ConvertiCampiValuta(rs, 1.5, {QStringLiteral("PREZZO")});
    EXPECT_TRUE(rs.value(QStringLiteral("PREZZO")).isNull());
    rs.cancelUpdate();
}

}  // namespace
}  // namespace ordivo::common

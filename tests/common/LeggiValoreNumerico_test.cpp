// Reading loosely typed values as numbers: fallbacks, Italian text and single-precision rounding.
#include "common/LeggiValoreNumerico.h"

#include "platform/vb/Error.h"

#include <gtest/gtest.h>

#include <QDate>

namespace ordivo::common {
namespace {

struct ReadCase {
    const char* id;
    vb::Variant value;
    float predefinito;
    double expected;  // as a wider variable receives it
};

// Null, text that is not a number and dates give the default, whereas a never-assigned Variant
// gives 0 even when the default is 7. Numbers pass through single precision: near one million
// floats are 0.0625 apart, so 999999.99 lies closer to 1000000 than to 999999.9375.
const ReadCase kRead[] = {
    {"null_default_0", vb::Variant::null(), 0, 0},
    {"null_default_1", vb::Variant::null(), 1, 1},
    {"null_default_minus_1", vb::Variant::null(), -1, -1},
    {"empty_text", vb::Variant(QString()), 7, 7},
    {"word", vb::Variant("abc"), 7, 7},
    {"product_code", vb::Variant("12A"), 3, 3},
    {"never_assigned_is_zero", vb::Variant(), 7, 0},
    {"italian_comma", vb::Variant("12,5"), 0, 12.5},
    {"true_is_minus_1", vb::Variant(true), 0, -1},
    {"false_is_zero", vb::Variant(false), 9, 0},
    {"date_falls_back", vb::Variant::date(QDate(2024, 1, 31)), 4, 4},
    {"exact_half", vb::Variant(12.5), 0, 12.5},
    {"tenth_through_single", vb::Variant(0.1), 0, 0.100000001490116119384765625},
    {"price_through_single", vb::Variant(19.99), 0, 19.9899997711181640625},
    {"rate_through_single", vb::Variant(3.3), 0, 3.2999999523162841796875},
    {"large_amount", vb::Variant(1234567.89), 0, 1234567.875},
    {"cents_lost", vb::Variant(999999.99), 0, 1000000},
    {"whole_long", vb::Variant(42), 0, 42},
    {"currency", vb::Variant(vb::Currency::fromDouble(2.5)), 0, 2.5},
    {"negative_text", vb::Variant("-3,25"), 0, -3.25},
};

class LeggiValoreNumericoTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(LeggiValoreNumericoTest, ReadsNumberOrDefault)
{
    const ReadCase& c = GetParam();
    // Widening the float to double is exact, so the comparison exposes the single-precision
    // rounding.
    const double got = LeggiValoreNumerico(c.value, c.predefinito);
    EXPECT_EQ(got, c.expected);
    // The field form reads the same value the same way.
    if (c.value.type() != vb::VarType::Empty) {
        // Empty is left out because the two forms differ there: a never-assigned Variant reads as
        // 0, while an invalid QVariant counts as null and gives the default.
        EXPECT_EQ(LeggiValoreNumerico(c.value.toQVariant(), c.predefinito), got);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, LeggiValoreNumericoTest, ::testing::ValuesIn(kRead),
                         [](const auto& info) { return std::string(info.param.id); });

TEST(LeggiValoreNumerico, InvalidFieldValueIsNull)
{
    EXPECT_EQ(LeggiValoreNumerico(QVariant(), 5.0f), 5.0f);
}

TEST(LeggiValoreNumerico, BeyondSingleRangeOverflows)
{
    try {
        // The largest float is about 3.4e38, so 1e39 cannot be held. It raises error 6, Visual
        // Basic's "Overflow", and does not fall back on the default.
        LeggiValoreNumerico(vb::Variant(1e39), 0);
        FAIL() << "no overflow";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.number(), 6);
    }
}

// Keys and large amounts keep every digit when read exactly.
TEST(LeggiValoreNumerico, ExactReadingKeepsKeysWhole)
{
    // 16777217 is 2^24 + 1, the first whole number a float cannot hold, so it comes back as
    // 16777216. As a key it would point to another record; readNumberExact returns it intact.
    EXPECT_EQ(LeggiValoreNumerico(vb::Variant(16777217), 0), 16777216.0f);
    EXPECT_EQ(readNumberExact(vb::Variant(16777217), 0), 16777217.0);
    EXPECT_EQ(readNumberExact(QVariant(131072.01), 0), 131072.01);
    EXPECT_EQ(readNumberExact(QVariant(), -1), -1.0);
    EXPECT_EQ(readNumberExact(vb::Variant("x"), -1), -1.0);
    EXPECT_EQ(readNumberExact(vb::Variant::date(QDate(2024, 1, 1)), -1), -1.0);
}

}  // namespace
}  // namespace ordivo::common

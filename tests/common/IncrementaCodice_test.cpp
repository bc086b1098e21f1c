// The next code of a series.
#include "common/IncrementaCodice.h"

#include <gtest/gtest.h>

namespace ordivo::common {
namespace {

struct CodeCase {
    const char* id;
    QString code;
    const char* expected;
};

const CodeCase kCodes[] = {
    {"number_and_year", "0012/2014", "0013/2014"},
    {"number_grows_longer", "99/2020", "100/2020"},
    {"any_separator_before_year", "7-2015", "8-2015"},
    // Years outside 2013-2998 are only a numeric tail.
    {"year_too_early", "12/2012", "12/2013"},
    {"year_too_late", "5/2999", "5/3000"},
    {"letters_before_year", "ABC/2014", "ABC/2015"},
    {"short_year", "12/14", "12/15"},
    {"prefix_and_tail", "ORD0099", "ORD0100"},
    {"tail_grows", "A9", "A10"},
    {"digits_only", "0041", "0042"},
    {"x099", "X099", "X100"},
    {"spaces_trimmed", "  A12  ", "A13"},
    {"trailing_nul", QString("C7") + QChar(0), "C8"},
    {"empty", "", "00000001"},
    {"letters", "AB", "AB000001"},
    {"seven_letters", "ABCDEFG", "ABCDEFG1"},
    {"eight_letters", "ABCDEFGH", ""},
    {"digits_then_letters", "12AB", "12AB0001"},
    // Exponents and signs are no numbers inside a code.
    {"exponent_not_number", "X1E3", "X1E4"},
    {"long_tail_kept_exact", "P999999999999998", "P999999999999999"},
    {"tail_too_long", "P1234567890123456", ""},
};

class IncrementaCodiceTest : public ::testing::TestWithParam<CodeCase> {};

TEST_P(IncrementaCodiceTest, NextCode) {
    EXPECT_EQ(IncrementaCodice(GetParam().code), QString::fromUtf8(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, IncrementaCodiceTest, ::testing::ValuesIn(kCodes),
                         [](const auto& info) { return std::string(info.param.id); });

}  // namespace
}  // namespace ordivo::common

// Operators: result sub-types, widening, Null and Empty, text against numbers, three-valued logic.
#include "platform/vb/Operators.h"

#include "VbTestSupport.h"

#include <gtest/gtest.h>

using namespace ordivo::vb;
using ordivo::vb::test::cur;
using ordivo::vb::test::errorOf;

namespace {

using ordivo::vb::test::PrintTo;  // rows by id

// Drives the operators through tables whose rows hold the operands and either the result or the
// error number they must give. Arithmetic rows go through apply, which turns a Bin into one
// operator call; the other suites call their operator in the test body. Each table feeds a
// parameterised suite that runs one test per row and names it after the row's id, so ids must be
// unique in their table and use only letters, digits and underscores. Expected values are Variants
// as well, so a row can state the sub-type of the result along with its value.
enum class Bin { Add, Sub, Mul, Div, IntDiv, Mod, Pow, Cat };

Variant apply(Bin op, const Variant& a, const Variant& b)
{
    switch (op) {
    case Bin::Add: return add(a, b);
    case Bin::Sub: return subtract(a, b);
    case Bin::Mul: return multiply(a, b);
    case Bin::Div: return divide(a, b);
    case Bin::IntDiv: return intDivide(a, b);
    case Bin::Mod: return modulo(a, b);
    case Bin::Pow: return power(a, b);
    case Bin::Cat: return concat(a, b);
    }
    // Reached only for a value outside the enumerators, since every case above returns. The result
    // is then a default Variant, which is Empty, and a value row expecting something else would
    // fail.
    return {};
}

struct BinCase {
    const char* id;
    Bin op;
    Variant a;
    Variant b;
    Variant expected;  // when error is 0
    // Zero marks a row that yields a value. Any other number is the error the operator must raise,
    // and expected is then left at {} and not looked at.
    int error;
};

// Plain int literals in the tables stand for Long, so an Integer operand has to be built
// explicitly. These constants must stay above kArithmetic: objects in one source file are
// initialised from top to bottom, and the table copies them while it is being built.
const Variant I32767 = Variant::integer(32767);
const Variant I1 = Variant::integer(1);

// Several rows depend on rounding or on the order of checks. The product 0.0005 * 0.5 is 0.00025,
// which four decimals cannot hold, and the tie goes to the even digit, 0.0002. Integer division
// and Mod round their operands first: 2.5 becomes 2 but 3.5 becomes 4, 5.5 Mod 3 is 6 Mod 3 and
// gives 0, and a divisor of 0.4 becomes 0 and raises DivisionByZero. Null wins over a zero
// divisor, and 0 / 0 is Overflow where 1 / 0 is DivisionByZero.
const BinCase kArithmetic[] = {
    {"integer_overflow_widens_to_long", Bin::Add, I32767, I1, 32768, 0},
    {"long_overflow_widens_to_double", Bin::Add, 2147483647, 1, 2147483648.0, 0},
    {"byte_overflow_widens_to_integer", Bin::Add, Variant::byte(255), Variant::byte(1),
     Variant::integer(256), 0},
    {"plus_joins_texts", Bin::Add, "a", "b", "ab", 0},
    {"plus_adds_number_text", Bin::Add, "1,5", 1, 2.5, 0},
    {"plus_word_and_number", Bin::Add, "a", 1, {}, err::TypeMismatch},
    {"null_propagates", Bin::Add, Variant::null(), 1, Variant::null(), 0},
    {"null_with_text", Bin::Add, Variant::null(), "a", Variant::null(), 0},
    {"empty_plus_empty", Bin::Add, Variant(), Variant(), Variant::integer(0), 0},
    {"empty_plus_text", Bin::Add, Variant(), "x", "x", 0},
    {"true_plus_true", Bin::Add, true, true, Variant::integer(-2), 0},
    {"date_plus_days", Bin::Add, Variant::date(45000), 1, Variant::date(45001), 0},
    {"currency_wins_over_double", Bin::Add, cur(0.1), 0.2, cur(0.3), 0},
    {"single_and_long_give_double", Bin::Add, Variant::single(0.5f), 1, 1.5, 0},
    {"single_and_integer_stay_single", Bin::Add, Variant::single(0.5f), I1, Variant::single(1.5f),
     0},
    {"date_minus_date_is_double", Bin::Sub, Variant::date(45001.5), Variant::date(45000), 1.5, 0},
    {"date_minus_days_is_date", Bin::Sub, Variant::date(45001), 1, Variant::date(45000), 0},
    {"minus_reads_texts", Bin::Sub, "3", "1", 2.0, 0},
    {"currency_product_exact", Bin::Mul, cur(1.15), 3, cur(3.45), 0},
    {"currency_product_half_even", Bin::Mul, cur(0.0005), cur(0.5), cur(0.0002), 0},
    {"currency_product_overflows", Bin::Mul, cur(900000000000000), 10, {}, err::Overflow},
    {"currency_divide_by_zero", Bin::Div, cur(1), cur(0), {}, err::DivisionByZero},
    {"currency_times_double_is_double", Bin::Mul, cur(1.5), 2.0, 3.0, 0},
    {"currency_times_single_stays_currency", Bin::Mul, cur(1.5), Variant::single(2.0f), cur(3), 0},
    {"currency_sum_exact", Bin::Add, cur(922337203685477), cur(0.5807),
     Variant(Currency::fromRaw(INT64_MAX)), 0},
    {"integer_product_widens", Bin::Mul, Variant::integer(200), Variant::integer(200), 40000, 0},
    {"date_product_is_double", Bin::Mul, Variant::date(2), 2, 4.0, 0},
    {"divide_is_double", Bin::Div, 1, 2, 0.5, 0},
    {"divide_singles", Bin::Div, Variant::single(1.0f), I1, Variant::single(1.0f), 0},
    {"divide_integers_single", Bin::Div, Variant::integer(10), Variant::integer(4),
     Variant::single(2.5f), 0},
    {"divide_currency_is_double", Bin::Div, cur(10), 4, 2.5, 0},
    {"divide_by_zero", Bin::Div, 1, 0, {}, err::DivisionByZero},
    {"zero_by_zero_overflows", Bin::Div, 0, 0, {}, err::Overflow},
    {"divide_null_by_zero", Bin::Div, Variant::null(), 0, Variant::null(), 0},
    {"int_divide_longs", Bin::IntDiv, 7, 2, 3, 0},
    {"int_divide_integers", Bin::IntDiv, Variant::integer(7), Variant::integer(2),
     Variant::integer(3), 0},
    {"int_divide_rounds_operands_even", Bin::IntDiv, 2.5, 1, 2, 0},
    {"int_divide_rounds_operands_up", Bin::IntDiv, 3.5, 1, 4, 0},
    {"int_divide_truncates", Bin::IntDiv, -7, 2, -3, 0},
    {"int_divide_text", Bin::IntDiv, "7", 2, 3, 0},
    {"int_divide_by_zero", Bin::IntDiv, 7, 0.4, {}, err::DivisionByZero},
    {"mod_sign_of_dividend", Bin::Mod, -7, 2, -1, 0},
    {"mod_negative_divisor", Bin::Mod, 7, -2, 1, 0},
    {"mod_rounds_operands", Bin::Mod, 5.5, 3, 0, 0},
    {"mod_by_zero", Bin::Mod, 5, 0, {}, err::DivisionByZero},
    {"power_is_double", Bin::Pow, 2, 10, 1024.0, 0},
    {"zero_to_negative", Bin::Pow, 0, -1, {}, err::InvalidProcedureCall},
    {"negative_to_fraction", Bin::Pow, -8, 0.5, {}, err::InvalidProcedureCall},
    {"concat_nulls", Bin::Cat, Variant::null(), Variant::null(), Variant::null(), 0},
    {"concat_null_is_empty_text", Bin::Cat, Variant::null(), "a", "a", 0},
    {"concat_number_italian", Bin::Cat, 12.5, "", "12,5", 0},
    {"concat_numbers_not_added", Bin::Cat, 1, 2, "12", 0},
    {"concat_boolean", Bin::Cat, true, "", "True", 0},
    {"concat_date", Bin::Cat, Variant::date(45000), "", "15/03/2023", 0},
    {"concat_empty", Bin::Cat, Variant(), 1, "1", 0},
};

// Carries no state of its own; the class exists to give the suite its name and its parameter type.
class ArithmeticTest : public ::testing::TestWithParam<BinCase> {};

TEST_P(ArithmeticTest, ResultAndType)
{
    const BinCase& c = GetParam();
    if (c.error) {
        // The result is dropped because only the error matters. errorOf returns 0 when nothing is
        // raised, so an operator that wrongly succeeds fails the row as well.
        EXPECT_EQ(errorOf([&] { apply(c.op, c.a, c.b); }), c.error);
    } else {
        // An error raised here is not caught by the test itself; GoogleTest reports it as a
        // failure of this row.
        EXPECT_EQ(apply(c.op, c.a, c.b), c.expected);
    }
}

// The lambda builds the test name from the row's id, so a failure shows as
// Cases/ArithmeticTest.ResultAndType/divide_by_zero instead of a bare index.
INSTANTIATE_TEST_SUITE_P(Cases, ArithmeticTest, ::testing::ValuesIn(kArithmetic),
                         [](const auto& info) { return std::string(info.param.id); });

// Has no error column, since each row of its table yields a value.
struct NegateCase {
    const char* id;
    Variant input;
    Variant expected;
};

// An Integer goes down to -32768 but only up to 32767, so negating the minimum has to widen to the
// Long 32768. True counts as -1 and therefore becomes the Integer 1, Empty counts as the Integer
// 0, and a number text is read as a Double, so "5" gives -5.0.
const NegateCase kNegate[] = {
    {"integer_minimum_widens", Variant::integer(-32768), 32768},
    {"null", Variant::null(), Variant::null()},
    {"empty", Variant(), Variant::integer(0)},
    {"text", "5", -5.0},
    {"boolean", true, Variant::integer(1)},
    {"currency", cur(1.5), cur(-1.5)},
};

class NegateTest : public ::testing::TestWithParam<NegateCase> {};

TEST_P(NegateTest, ResultAndType) { EXPECT_EQ(negate(GetParam().input), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(Cases, NegateTest, ::testing::ValuesIn(kNegate),
                         [](const auto& info) { return std::string(info.param.id); });

struct CompareCase {
    const char* id;
    CompareOp op;
    Variant a;
    Variant b;
    CompareMethod method;
    // A Variant and not a bool, because a comparison with Null on either side yields Null, even
    // Null against Null.
    Variant expected;
};

const CompareCase kCompare[] = {
    {"null_equals_null_is_null", CompareOp::Equal, Variant::null(), Variant::null(),
     CompareMethod::Binary, Variant::null()},
    {"null_not_equal_is_null", CompareOp::NotEqual, 1, Variant::null(), CompareMethod::Binary,
     Variant::null()},
    {"number_before_text", CompareOp::Less, 99, "1", CompareMethod::Binary, true},
    {"binary_upper_before_lower", CompareOp::Less, "a", "B", CompareMethod::Binary, false},
    {"text_ignores_case", CompareOp::Less, "a", "B", CompareMethod::Text, true},
    {"text_equal_any_case", CompareOp::Equal, "ABC", "abc", CompareMethod::Text, true},
    {"text_accent_sorts_with_letter", CompareOp::Less, "à", "b", CompareMethod::Text, true},
    {"text_accent_is_not_plain", CompareOp::Equal, "a", "à", CompareMethod::Text, false},
    {"binary_accent_after_letters", CompareOp::Less, "à", "b", CompareMethod::Binary, false},
    {"empty_equals_zero", CompareOp::Equal, Variant(), 0, CompareMethod::Binary, true},
    {"empty_equals_empty_text", CompareOp::Equal, Variant(), "", CompareMethod::Binary, true},
    {"currency_and_double", CompareOp::Equal, cur(0.1), 0.1, CompareMethod::Binary, true},
    {"currency_exact", CompareOp::Less, cur(0.0001), cur(0.0002), CompareMethod::Binary, true},
    {"double_meets_currency_as_currency", CompareOp::Equal, cur(0.1), 0.10000001,
     CompareMethod::Binary, true},
    {"double_meets_single_as_single", CompareOp::Equal, Variant::single(0.1f), 0.1,
     CompareMethod::Binary, true},
    {"date_and_number", CompareOp::Equal, Variant::date(45000), 45000, CompareMethod::Binary,
     true},
    {"true_is_minus_one", CompareOp::Equal, true, -1, CompareMethod::Binary, true},
    {"greater_equal", CompareOp::GreaterEqual, 2, 2.0, CompareMethod::Binary, true},
};

class CompareTest : public ::testing::TestWithParam<CompareCase> {};

TEST_P(CompareTest, NullTextAndNumbers)
{
    const CompareCase& c = GetParam();
    EXPECT_EQ(compare(c.op, c.a, c.b, c.method), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, CompareTest, ::testing::ValuesIn(kCompare),
                         [](const auto& info) { return std::string(info.param.id); });

enum class Logic { And, Or, Xor, Eqv, Imp };

struct LogicCase {
    const char* id;
    Logic op;
    Variant a;
    Variant b;
    Variant expected;
};

// Short form that keeps the truth table below readable. It has to be defined before kLogic, which
// copies it during initialisation.
const Variant N = Variant::null();

// Null means unknown, so the result is known only where the other operand settles it: False And
// Null is False, True Or Null is True, False Imp Null is True. Otherwise Null comes back. Numbers
// are combined bit by bit: 12 And 10 is 1100 with 1010, which leaves 1000, or 8. True next to a
// number acts as -1, all bits set, so True And 6 is 6. A Double is rounded first: 2.5 Or 1 becomes
// 2 Or 1, which is 3.
const LogicCase kLogic[] = {
    {"null_and_false", Logic::And, N, false, false},
    {"null_and_true", Logic::And, N, true, N},
    {"false_and_null", Logic::And, false, N, false},
    {"null_or_true", Logic::Or, N, true, true},
    {"null_or_false", Logic::Or, N, false, N},
    {"null_xor", Logic::Xor, true, N, N},
    {"false_imp_null", Logic::Imp, false, N, true},
    {"null_imp_true", Logic::Imp, N, true, true},
    {"null_imp_false", Logic::Imp, N, false, N},
    {"true_imp_null", Logic::Imp, true, N, N},
    {"booleans", Logic::And, true, false, false},
    {"bitwise_longs", Logic::And, 12, 10, 8},
    {"bitwise_integers", Logic::Or, Variant::integer(12), Variant::integer(3),
     Variant::integer(15)},
    {"boolean_with_number_is_bitwise", Logic::And, true, 6, 6},
    {"eqv_booleans", Logic::Eqv, false, false, true},
    {"text_truth_word", Logic::And, "Vero", true, true},
    {"double_operand_rounded", Logic::Or, 2.5, 1, 3},
};

class LogicTest : public ::testing::TestWithParam<LogicCase> {};

TEST_P(LogicTest, ThreeValuedWithNull)
{
    const LogicCase& c = GetParam();
    // Starts out Empty and is set by the case that matches. An enumerator added to Logic without a
    // case here would leave it Empty when it reaches the check.
    Variant r;
    switch (c.op) {
    case Logic::And: r = logicalAnd(c.a, c.b); break;
    case Logic::Or: r = logicalOr(c.a, c.b); break;
    case Logic::Xor: r = logicalXor(c.a, c.b); break;
    case Logic::Eqv: r = logicalEqv(c.a, c.b); break;
    case Logic::Imp: r = logicalImp(c.a, c.b); break;
    }
    EXPECT_EQ(r, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, LogicTest, ::testing::ValuesIn(kLogic),
                         [](const auto& info) { return std::string(info.param.id); });

// Not flips the bits of a number and keeps its sub-type: 0 becomes -1, as a Long or as an Integer.
// Empty behaves as the Integer 0, a Boolean stays a Boolean, and Null stays Null.
TEST(LogicalNot, KeepsTypeAndNull)
{
    EXPECT_EQ(logicalNot(N), N);
    EXPECT_EQ(logicalNot(true), Variant(false));
    EXPECT_EQ(logicalNot(0), Variant(-1));
    EXPECT_EQ(logicalNot(Variant::integer(0)), Variant::integer(-1));
    EXPECT_EQ(logicalNot(Variant()), Variant::integer(-1));
}

TEST(IsTrue, ConditionRules)
{
    // A condition has to be decided one way or the other, so Null raises an error here, whereas
    // the logical operators pass it on.
    EXPECT_EQ(errorOf([] { isTrue(Variant::null()); }), err::InvalidUseOfNull);
    EXPECT_EQ(errorOf([] { isTrue("abc"); }), err::TypeMismatch);
    EXPECT_FALSE(isTrue(Variant()));
    EXPECT_FALSE(isTrue("0"));
    // The fraction must count without being rounded to a whole number first; rounded to even, 0.5
    // would become 0 and the condition would be false.
    EXPECT_TRUE(isTrue(0.5));
    EXPECT_TRUE(isTrue("Vero"));
}

}  // namespace

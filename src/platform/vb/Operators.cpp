// Operators on Variants: the run time's result types, widening, Null and Empty rules.
#include "platform/vb/Operators.h"

#include "platform/vb/Convert.h"
#include "platform/vb/Error.h"
#include "platform/vb/Strings.h"
#include "platform/vb/internal/DateMath.h"
#include "platform/vb/internal/TextCompare.h"

#include <cfloat>
#include <cmath>
#include <limits>

namespace ordivo::vb {

namespace {

// Applies arithmetic, text, comparison and logical operators to Variants. Apart from power,
// arithmetic settles Null first, turns Empty, Boolean and text into numbers through numeric, and
// picks the result type by Rank, whose order is compared with < and std::max and so must not
// change. Whole results widen when they do not fit; floating ones are checked for overflow. The
// logical operators reduce operands to Bits, which remember whether they were Boolean, and the
// comparisons all rest on order.
enum Rank { RByte, RInteger, RLong, RSingle, RDouble, RCurrency };
enum class Op { Add, Subtract, Multiply, Divide };

[[noreturn]] void raise(int number) { throw Error(number); }

// Empty and Boolean act as Integer, text as Double; dates stay dates.
Variant numeric(const Variant& v)
{
    switch (v.type()) {
    case VarType::Empty: return Variant::integer(0);
    // True counts as -1, so True + True is -2.
    case VarType::Boolean: return Variant::integer(v.boolean() ? -1 : 0);
    case VarType::String: return Variant(CDbl(v));
    default: return v;
    }
}

Rank rankOf(const Variant& v)
{
    switch (v.type()) {
    case VarType::Byte: return RByte;
    case VarType::Integer: return RInteger;
    case VarType::Long: return RLong;
    case VarType::Single: return RSingle;
    case VarType::Currency: return RCurrency;
    // Dates land here too and rank as Double. Callers pass values that have been through numeric,
    // so Empty, Boolean and text do not arrive.
    default: return RDouble;
    }
}

// A whole result in the narrowest type of at least `rank`, widening on overflow.
Variant wholeResult(std::int64_t value, Rank rank)
{
    // Each type is tried in turn from rank upwards: Byte 200 + Byte 100 is 300 and becomes
    // Integer, Byte 5 - Byte 10 is -5 and does too, Integer 32767 + 1 becomes Long. Beyond Long
    // the result is a Double.
    if (rank <= RByte && value >= 0 && value <= 255)
        return Variant::byte(static_cast<std::uint8_t>(value));
    if (rank <= RInteger && value >= -32768 && value <= 32767)
        return Variant::integer(static_cast<std::int16_t>(value));
    if (value >= std::numeric_limits<std::int32_t>::min()
        && value <= std::numeric_limits<std::int32_t>::max())
        return Variant(static_cast<int>(value));
    return Variant(static_cast<double>(value));
}

Variant doubleResult(double value)
{
    // Catches both infinity and NaN, so neither is ever stored by this path.
    if (!std::isfinite(value))
        raise(err::Overflow);
    return Variant(value);
}

Variant floatingResult(double value, Rank rank)
{
    // A Single result too large for its type becomes Double: 3E38 + 3E38 gives 6E38. Infinity and
    // NaN fail this test as well and reach the check in doubleResult.
    if (rank == RSingle && std::fabs(value) <= FLT_MAX)
        return Variant::single(static_cast<float>(value));
    return doubleResult(value);
}

// The result's sub-type: the more precise operand, where "+" and "-" rank Currency above Double
// and "*" ranks it below; "/" gives Single for Byte, Integer and Single, else Double.
Rank resultRank(Op op, Rank a, Rank b)
{
    // Long ranks below Single, so it has to be excluded by name; Long / Integer is therefore
    // Double.
    if (op == Op::Divide)
        return a != RLong && b != RLong && a <= RSingle && b <= RSingle ? RSingle : RDouble;
    if (op == Op::Multiply && std::max(a, b) == RCurrency && std::min(a, b) == RDouble)
        return RDouble;
    const Rank rank = std::max(a, b);
    // A Single cannot hold every Long exactly (16777217 is the first whole number it misses), so
    // the pair moves up to Double.
    return rank == RSingle && (a == RLong || b == RLong) ? RDouble : rank;
}

Variant numbers(Op op, const Variant& a, const Variant& b)
{
    const Rank rank = resultRank(op, rankOf(a), rankOf(b));
    // 0 / 0 raises Overflow, any other number over zero raises DivisionByZero. This must come
    // before the division, which would quietly yield NaN or infinity.
    if (op == Op::Divide && b.number() == 0)
        raise(a.number() == 0 ? err::Overflow : err::DivisionByZero);
    if (rank == RCurrency) {
        const Currency x = CCur(a), y = CCur(b);
        switch (op) {
        case Op::Add: return Variant(x + y);
        case Op::Subtract: return Variant(x - y);
        case Op::Multiply: return Variant(x * y);
        // Not reached: resultRank gives Single or Double for "/", never Currency or a whole type.
        case Op::Divide: break;
        }
    }
    if (rank <= RLong) {
        // In 64 bits the sum, difference or product of two Longs is exact, so wholeResult judges
        // the true value when it decides to widen.
        const std::int64_t x = a.whole(), y = b.whole();
        switch (op) {
        case Op::Add: return wholeResult(x + y, rank);
        case Op::Subtract: return wholeResult(x - y, rank);
        case Op::Multiply: return wholeResult(x * y, rank);
        case Op::Divide: break;
        }
    }
    const double x = a.number(), y = b.number();
    switch (op) {
    case Op::Add: return floatingResult(x + y, rank);
    case Op::Subtract: return floatingResult(x - y, rank);
    case Op::Multiply: return floatingResult(x * y, rank);
    case Op::Divide: return floatingResult(x / y, rank);
    }
    return Variant();
}

Variant dateResult(double serial) { return Variant::date(internal::checkedSerial(serial)); }

// Whole operand of \, Mod and the bitwise operators: rounded half to even into a Long.
std::int64_t wholeOperand(const Variant& v, Rank& rank)
{
    // rank is raised, never lowered, so one variable passed for both operands ends as the wider of
    // the two. A value that is not whole counts as Long: 7.5 is rounded to 8 and makes the result
    // at least a Long.
    const Variant n = numeric(v);
    rank = std::max(rank, n.isWhole() ? rankOf(n) : RLong);
    return n.isWhole() ? n.whole() : CLng(n);
}

}  // namespace

Variant add(const Variant& a, const Variant& b)
{
    if (a.isNull() || b.isNull())
        return Variant::null();
    // Only text with text, or text with Empty, stays text. "3" + 4 goes on to the numbers and
    // gives the Double 7.
    if (a.isString() && (b.isString() || b.isEmpty()))
        return Variant(b.isString() ? joinText(a.text(), b.text()) : a.text());
    if (b.isString() && a.isEmpty())
        return b;
    const Variant x = numeric(a), y = numeric(b);
    // A date plus a number moves it by that many days and stays a date.
    if (x.type() == VarType::Date || y.type() == VarType::Date)
        return dateResult(x.number() + y.number());
    return numbers(Op::Add, x, y);
}

Variant subtract(const Variant& a, const Variant& b)
{
    if (a.isNull() || b.isNull())
        return Variant::null();
    const Variant x = numeric(a), y = numeric(b);
    const bool dateA = x.type() == VarType::Date, dateB = y.type() == VarType::Date;
    // Two dates give the days between them as a Double, not a date; this test must come before the
    // one for a single date.
    if (dateA && dateB)
        return doubleResult(x.number() - y.number());
    if (dateA || dateB)
        return dateResult(x.number() - y.number());
    return numbers(Op::Subtract, x, y);
}

namespace {

// Dates count as Double in products and quotients.
Variant plainNumber(const Variant& v)
{
    const Variant n = numeric(v);
    return n.type() == VarType::Date ? Variant(n.dateSerial()) : n;
}

}  // namespace

Variant multiply(const Variant& a, const Variant& b)
{
    if (a.isNull() || b.isNull())
        return Variant::null();
    return numbers(Op::Multiply, plainNumber(a), plainNumber(b));
}

Variant divide(const Variant& a, const Variant& b)
{
    if (a.isNull() || b.isNull())
        return Variant::null();
    return numbers(Op::Divide, plainNumber(a), plainNumber(b));
}

namespace {

// "\" and Mod: operands rounded to whole numbers, the quotient truncated.
Variant wholeDivision(const Variant& a, const Variant& b, bool remainder)
{
    if (a.isNull() || b.isNull())
        return Variant::null();
    Rank rank = RByte;
    // Both operands must be read before rank is used below, as each call may raise it.
    const std::int64_t x = wholeOperand(a, rank), y = wholeOperand(b, rank);
    if (y == 0)
        raise(err::DivisionByZero);
    return wholeResult(remainder ? x % y : x / y, rank);
}

}  // namespace

Variant intDivide(const Variant& a, const Variant& b) { return wholeDivision(a, b, false); }
Variant modulo(const Variant& a, const Variant& b) { return wholeDivision(a, b, true); }

Variant power(const Variant& a, const Variant& b)
{
    if (a.isNull() || b.isNull())
        return Variant::null();
    const double x = CDbl(a), y = CDbl(b);
    // These cases have no finite real result: zero to a negative power, or a negative base with a
    // fractional exponent, as in (-8) ^ 0.5. They are refused before std::pow can return infinity
    // or NaN.
    if ((x == 0 && y < 0) || (x < 0 && y != std::trunc(y)))
        raise(err::InvalidProcedureCall);
    return doubleResult(std::pow(x, y));
}

Variant negate(const Variant& a)
{
    if (a.isNull())
        return a;
    const Variant n = numeric(a);
    switch (n.type()) {
    case VarType::Byte:
    // Starting at Integer lets a Byte turn negative: 5 becomes Integer -5. Integer -32768 becomes
    // Long 32768.
    case VarType::Integer: return wholeResult(-static_cast<std::int64_t>(n.whole()), RInteger);
    // The 64-bit negation keeps the lowest Long exact, and it widens to Double.
    case VarType::Long: return wholeResult(-static_cast<std::int64_t>(n.whole()), RLong);
    case VarType::Single: return Variant::single(-n.singleValue());
    case VarType::Currency: return Variant(-n.currency());
    case VarType::Date: return dateResult(-n.dateSerial());
    default: return Variant(-n.number());
    }
}

Variant concat(const Variant& a, const Variant& b)
{
    // Unlike "+", one Null is not enough to make the result Null: "a" & Null is "a".
    if (a.isNull() && b.isNull())
        return Variant::null();
    return Variant(joinText(a.isNull() ? QString() : CStr(a), b.isNull() ? QString() : CStr(b)));
}

std::optional<int> order(const Variant& a, const Variant& b, CompareMethod method)
{
    // No order exists with Null, which compare turns into a Null result for every operator,
    // NotEqual included.
    if (a.isNull() || b.isNull())
        return std::nullopt;
    if (a.isString() || b.isString()) {
        if (a.isString() && b.isString())
            return internal::compareText(a.text(), b.text(), method);
        // Empty meets text as "", so it equals an empty text and sorts before others.
        if (a.isEmpty() || b.isEmpty())
            return internal::compareText(a.isString() ? a.text() : QString(),
                                         b.isString() ? b.text() : QString(), method);
        return a.isString() ? 1 : -1;  // a number sorts before any text
    }
    const auto sign = [](auto x, auto y) { return x < y ? -1 : x > y ? 1 : 0; };
    // a Currency meets a floating number as Currency; a Single meets a Double as Single
    if (a.type() == VarType::Currency || b.type() == VarType::Currency)
        return sign(CCur(numeric(a)), CCur(numeric(b)));
    const bool single = a.type() == VarType::Single || b.type() == VarType::Single;
    const bool wide = a.type() == VarType::Double || b.type() == VarType::Double;
    // Narrowing makes Single 0.1 equal to Double 0.1; compared as Doubles they differ, because the
    // Single's rounding error would show.
    if (single && wide)
        return sign(static_cast<float>(a.number()), static_cast<float>(b.number()));
    return sign(a.number(), b.number());
}

Variant compare(CompareOp op, const Variant& a, const Variant& b, CompareMethod method)
{
    const auto o = order(a, b, method);
    if (!o)
        return Variant::null();
    switch (op) {
    case CompareOp::Equal: return Variant(*o == 0);
    case CompareOp::NotEqual: return Variant(*o != 0);
    case CompareOp::Less: return Variant(*o < 0);
    case CompareOp::LessEqual: return Variant(*o <= 0);
    case CompareOp::Greater: return Variant(*o > 0);
    case CompareOp::GreaterEqual: return Variant(*o >= 0);
    }
    return Variant::null();
}

namespace {

enum class Logic { And, Or, Xor, Eqv, Imp };

struct Bits {
    std::int64_t value;
    Rank rank;
    // Set for a Boolean, and for text that does not read as a number; the result is Boolean only
    // if both operands have it set.
    bool isBoolean;
};

Bits bitsOf(const Variant& v)
{
    if (v.type() == VarType::Boolean)
        return {v.boolean() ? -1 : 0, RInteger, true};
    // Text such as "5" is a number and takes part bit by bit; other text is left to CBool.
    if (v.isString() && !parseNumber(v.text()))
        return {CBool(v) ? -1 : 0, RInteger, true};
    Rank rank = RByte;
    const std::int64_t value = wholeOperand(v, rank);
    return {value, rank, false};
}

std::int64_t apply(Logic op, std::int64_t x, std::int64_t y)
{
    switch (op) {
    case Logic::And: return x & y;
    case Logic::Or: return x | y;
    case Logic::Xor: return x ^ y;
    case Logic::Eqv: return ~(x ^ y);
    // A result bit is 0 only where x has 1 and y has 0, so True Imp False is False and the other
    // three pairs are True.
    case Logic::Imp: return ~x | y;
    }
    return 0;
}

Variant bitsResult(std::int64_t value, const Bits& a, const Bits& b)
{
    // One number is enough to make the result a number: True And 5 is -1 & 5 = 5.
    if (a.isBoolean && b.isBoolean)
        return Variant(value != 0);
    const Rank rank = std::max(a.rank, b.rank);
    // The mask keeps the low eight bits: Not on Byte 5 gives -6, which becomes 250.
    if (rank == RByte)
        return Variant::byte(static_cast<std::uint8_t>(value & 0xFF));
    // Operands of this rank fit 16 bits with their sign, and so does any bitwise mix of them; the
    // cast loses nothing.
    if (rank <= RInteger)
        return Variant::integer(static_cast<std::int16_t>(value));
    return Variant(static_cast<int>(static_cast<std::int32_t>(value)));
}

// With one side Null: Null And 0 is 0, Null Or -1 is -1, False Imp Null is True, else Null.
Variant logicWithNull(Logic op, const Variant& a, const Variant& b)
{
    if (a.isNull() && b.isNull())
        return Variant::null();
    const bool nullFirst = a.isNull();
    const Bits known = bitsOf(nullFirst ? b : a);
    // The known side stands for both operands, so it alone sets the result type: False And Null is
    // a Boolean False, Integer 0 And Null an Integer 0.
    const auto keep = [&](std::int64_t value) { return bitsResult(value, known, known); };
    switch (op) {
    case Logic::And: return known.value == 0 ? keep(0) : Variant::null();
    case Logic::Or: return known.value == -1 ? keep(-1) : Variant::null();
    // Imp is ~x | y, so the answer is settled when the left side is known to be 0 or the right
    // side known to be -1, whatever the other holds.
    case Logic::Imp:
        if (!nullFirst && known.value == 0)
            return keep(-1);
        if (nullFirst && known.value == -1)
            return keep(-1);
        return Variant::null();
    // Xor and Eqv depend on every bit of both sides, so one Null leaves the result unknown.
    default: return Variant::null();
    }
}

Variant logic(Logic op, const Variant& a, const Variant& b)
{
    if (a.isNull() || b.isNull())
        return logicWithNull(op, a, b);
    const Bits x = bitsOf(a), y = bitsOf(b);
    return bitsResult(apply(op, x.value, y.value), x, y);
}

}  // namespace

Variant logicalNot(const Variant& a)
{
    if (a.isNull())
        return a;
    const Bits x = bitsOf(a);
    // Passing x twice keeps its type: Not True is ~-1 = 0, a Boolean False, while Not on Integer 5
    // is Integer -6.
    return bitsResult(~x.value, x, x);
}

// Both operands arrive already evaluated, so these five do not short-circuit as && and || do.
Variant logicalAnd(const Variant& a, const Variant& b) { return logic(Logic::And, a, b); }
Variant logicalOr(const Variant& a, const Variant& b) { return logic(Logic::Or, a, b); }
Variant logicalXor(const Variant& a, const Variant& b) { return logic(Logic::Xor, a, b); }
Variant logicalEqv(const Variant& a, const Variant& b) { return logic(Logic::Eqv, a, b); }
Variant logicalImp(const Variant& a, const Variant& b) { return logic(Logic::Imp, a, b); }

bool isTrue(const Variant& condition)
{
    // Only Empty is answered here; every other value, Null included, is left to CBool.
    if (condition.isEmpty())
        return false;
    return CBool(condition);
}

}  // namespace ordivo::vb

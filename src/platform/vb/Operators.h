// Operators on Variants: arithmetic, concatenation, comparison and logic with the run time's
// rules.
#pragma once

#include "platform/vb/Variant.h"

#include <optional>

namespace ordivo::vb {

// vbBinaryCompare / vbTextCompare.
enum class CompareMethod { Binary = 0, Text = 1 };
enum class CompareOp { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual };

// Null in gives Null out; Empty counts as 0 (or "" beside text). The result takes the more
// precise operand's sub-type (Currency above Double for + and -, below it for *; "/" gives Single
// for Byte, Integer and Single, else Double) and widens on overflow (Integer to Long to Double).
// "+" on two texts concatenates, on text and number adds the text's value (13 when it is not one).
Variant add(const Variant& a, const Variant& b);
Variant subtract(const Variant& a, const Variant& b);
Variant multiply(const Variant& a, const Variant& b);
Variant divide(const Variant& a, const Variant& b);     // "/": 11 dividing by zero
Variant intDivide(const Variant& a, const Variant& b);  // "\": operands rounded to whole numbers
Variant modulo(const Variant& a, const Variant& b);     // Mod: sign of the dividend
Variant power(const Variant& a, const Variant& b);
Variant negate(const Variant& a);
// "&": Null is "" unless both are Null; numbers and dates as CStr writes them.
Variant concat(const Variant& a, const Variant& b);

// Null on either side gives Null; otherwise Boolean. Numbers compare numerically, texts by
// method, a number is less than a text, Empty equals 0 and "".
Variant compare(CompareOp op, const Variant& a, const Variant& b,
                CompareMethod method = CompareMethod::Binary);
// -1, 0, 1 by the same rules; nothing when either side is Null.
std::optional<int> order(const Variant& a, const Variant& b,
                         CompareMethod method = CompareMethod::Binary);

// A text folded once for the text compare method, for sorting many rows: two keys compare as
// order(a, b, CompareMethod::Text) compares their texts, without folding at each comparison.
struct TextSortKey {
    QString plain;   // case-folded, accents taken off: the first criterion
    QString folded;  // case-folded: accents decide between texts equal without them
};
TextSortKey textSortKey(const QString& text);
int compareTextSortKeys(const TextSortKey& a, const TextSortKey& b);

// Bitwise on whole numbers, Boolean on Booleans, three-valued with Null (Null And False = False).
Variant logicalNot(const Variant& a);
Variant logicalAnd(const Variant& a, const Variant& b);
Variant logicalOr(const Variant& a, const Variant& b);
Variant logicalXor(const Variant& a, const Variant& b);
Variant logicalEqv(const Variant& a, const Variant& b);
Variant logicalImp(const Variant& a, const Variant& b);

// The truth of a condition (If, While): Null is error 94, text must read as a Boolean or number.
bool isTrue(const Variant& condition);

}  // namespace ordivo::vb

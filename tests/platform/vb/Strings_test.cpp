// Text functions: positions, argument errors, compare methods, accented letters, the code page.
#include "platform/vb/Strings.h"

#include "platform/vb/Windows1252.h"
#include "VbTestSupport.h"

#include <gtest/gtest.h>

using namespace ordivo::vb;
using ordivo::vb::test::errorOf;

namespace {

using ordivo::vb::test::PrintTo;  // rows by id

// Checks the text functions by tables of calls, with one suite for results that are texts, one for
// numbers and errors, one for Split and one for results too long to build. A row stores its call
// as a lambda without captures, which converts to a plain function pointer, so nothing runs until
// the test body invokes it and an error raised by the call lands in that row's test. Separate
// tests cover the exact length limit and the conversion to and from the Windows-1252 code page.
struct TextCase {
    const char* id;
    QString (*call)();
    // Held as UTF-8 bytes; the test decodes it with fromUtf8 before comparing, so accented letters
    // compare as characters.
    const char* expected;
};

// Positions count from 1, so Mid of "abcdef" from 2 for 3 gives "bcd". Replace with a start drops
// what lies before it: from position 3, "abcabc" is cut to "cabc" and becomes "caXc". Trim removes
// blanks only, so a tab stops it and stays in the text. UCase never changes the length, which is
// why ß stays as it is and does not turn into SS.
const TextCase kText[] = {
    {"left_longer_than_text", [] { return Left(QStringLiteral("abc"), 5); }, "abc"},
    {"right", [] { return Right(QStringLiteral("abc"), 2); }, "bc"},
    {"mid", [] { return Mid(QStringLiteral("abcdef"), 2, 3); }, "bcd"},
    {"mid_to_end", [] { return Mid(QStringLiteral("abcdef"), 4); }, "def"},
    {"mid_past_end", [] { return Mid(QStringLiteral("abc"), 5); }, ""},
    {"trim_blanks_only", [] { return Trim(QStringLiteral("  a b \t ")); }, "a b \t"},
    {"ltrim", [] { return LTrim(QStringLiteral("  a ")); }, "a "},
    {"rtrim", [] { return RTrim(QStringLiteral("  a ")); }, "  a"},
    {"ucase_accents", [] { return UCase(QStringLiteral("perché città")); }, "PERCHÉ CITTÀ"},
    {"ucase_keeps_length", [] { return UCase(QStringLiteral("straße")); }, "STRAßE"},
    {"lcase_accents", [] { return LCase(QStringLiteral("ÀÈÌ")); }, "àèì"},
    {"replace_all", [] { return Replace("abcabc", "b", "X"); }, "aXcaXc"},
    {"replace_from_start_cuts", [] { return Replace("abcabc", "b", "X", 3); }, "caXc"},
    {"replace_count", [] { return Replace("abcabc", "b", "X", 1, 1); }, "aXcabc"},
    {"replace_text_compare", [] { return Replace("aBc", "b", "X", 1, -1, CompareMethod::Text); },
     "aXc"},
    {"replace_binary_keeps_case", [] { return Replace("aBc", "b", "X"); }, "aBc"},
    {"replace_quote_with_acute", [] { return Replace("l'uno", "'", Chr(180)); }, "l´uno"},
    {"space", [] { return Space(3); }, "   "},
    {"string_of_char", [] { return String(3, QChar(u'x')); }, "xxx"},
    {"string_of_code", [] { return String(2, 65); }, "AA"},
    {"chr_euro", [] { return Chr(128); }, "€"},
    {"chr_acute", [] { return Chr(180); }, "´"},
    {"join",
     [] {
         // Three items make two delimiters. The last item is empty but still counts, so the result
         // ends in a delimiter.
         return Join({"a", "b", ""}, ";");
     },
     "a;b;"},
};

class TextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(TextTest, Result) { EXPECT_EQ(GetParam().call(), QString::fromUtf8(GetParam().expected)); }

INSTANTIATE_TEST_SUITE_P(Cases, TextTest, ::testing::ValuesIn(kText),
                         [](const auto& info) { return std::string(info.param.id); });

struct NumberCase {
    const char* id;
    int (*call)();
    int expected;  // or the error number when error is set
    // A flag of its own is needed because expected cannot signal an error by itself: 0 is a proper
    // result, for instance when InStr finds nothing.
    bool error;
};

// An empty needle is found at the start position as long as that lies within the text: 2 for "abc"
// from 2, but 0 from 5. InStrRev with start 4 skips the "b" at 5 and finds the one at 2. A
// character the code page lacks is encoded as a question mark, hence 63 for Asc. Functions that
// return a text are wrapped in Len to fit the int signature.
const NumberCase kNumbers[] = {
    {"instr", [] { return InStr("abcabc", "c"); }, 3, false},
    {"instr_from", [] { return InStr(4, "abcabc", "c"); }, 6, false},
    {"instr_text_compare", [] { return InStr(1, "ABC", "b", CompareMethod::Text); }, 2, false},
    {"instr_binary_misses_case", [] { return InStr(1, "ABC", "b"); }, 0, false},
    {"instr_empty_needle", [] { return InStr(2, "abc", ""); }, 2, false},
    {"instr_start_past_end", [] { return InStr(5, "abc", ""); }, 0, false},
    {"instr_start_zero", [] { return InStr(0, "abc", "a"); }, err::InvalidProcedureCall, true},
    {"instrrev", [] { return InStrRev("abcabc", "b"); }, 5, false},
    {"instrrev_from", [] { return InStrRev("abcabc", "b", 4); }, 2, false},
    {"instrrev_needle_longer", [] { return InStrRev("abc", "abcd"); }, 0, false},
    {"len", [] { return Len("città"); }, 5, false},
    {"strcomp_binary", [] { return StrComp("a", "B"); }, 1, false},
    {"strcomp_text", [] { return StrComp("a", "B", CompareMethod::Text); }, -1, false},
    {"strcomp_equal_text", [] { return StrComp("Città", "CITTÀ", CompareMethod::Text); }, 0,
     false},
    {"asc_euro", [] { return Asc("€uro"); }, 128, false},
    {"asc_acute", [] { return Asc("´"); }, 180, false},
    {"asc_outside_code_page", [] { return Asc("Ā"); }, 63, false},
    {"asc_empty", [] { return Asc(""); }, err::InvalidProcedureCall, true},
    {"chr_out_of_range", [] { return Len(Chr(256)); }, err::InvalidProcedureCall, true},
    {"left_negative", [] { return Len(Left("abc", -1)); }, err::InvalidProcedureCall, true},
    {"mid_start_zero", [] { return Len(Mid("abc", 0)); }, err::InvalidProcedureCall, true},
    {"space_negative", [] { return Len(Space(-1)); }, err::InvalidProcedureCall, true},
};

class NumberTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(NumberTest, ResultOrError)
{
    const NumberCase& c = GetParam();
    if (c.error)
        EXPECT_EQ(errorOf([&] { c.call(); }), c.expected);
    else
        EXPECT_EQ(c.call(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, NumberTest, ::testing::ValuesIn(kNumbers),
                         [](const auto& info) { return std::string(info.param.id); });

struct SplitCase {
    const char* id;
    const char* text;
    const char* delimiter;
    int limit;
    QStringList expected;
};

// A limit of -1 means no limit. With a limit of 2, the second part takes all the remaining text,
// delimiters included, so "a,b,c" gives "a" and "b,c". An empty text gives no parts at all, not a
// single empty one.
const SplitCase kSplit[] = {
    {"keeps_empty_parts", "a,b,,c", ",", -1, {"a", "b", "", "c"}},
    {"empty_text_no_parts", "", ",", -1, {}},
    {"limit_keeps_rest", "a,b,c", ",", 2, {"a", "b,c"}},
    {"default_blank", "a b", " ", -1, {"a", "b"}},
    {"multi_char_delimiter", "a#|#b#|#c", "#|#", -1, {"a", "b", "c"}},
    {"no_delimiter_found", "abc", ";", -1, {"abc"}},
};

class SplitTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitTest, Parts)
{
    const SplitCase& c = GetParam();
    EXPECT_EQ(Split(QString::fromUtf8(c.text), QString::fromUtf8(c.delimiter), c.limit),
              c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, SplitTest, ::testing::ValuesIn(kSplit),
                         [](const auto& info) { return std::string(info.param.id); });

// Texts built from a count or by joining stop at the limit with error 14, before allocating.
struct SpaceCase {
    const char* id;
    void (*call)();
};

// One character more than half the limit, so the text itself can be built but two of them joined
// exceed the limit, whether it is even or odd.
QString half() { return String(int(kMaxStringLength / 2) + 1, QChar(u'x')); }

// What counts is the length of the result, not of the arguments. Repeating 3 characters 30,000,000
// times makes 90,000,000, and replacing 100 letters by 700,000 characters each makes 70,000,000.
// Both rows hold only while kMaxStringLength is below those totals.
const SpaceCase kOutOfSpace[] = {
    {"string_two_billion", [] { String(2000000000, QChar(u'x')); }},
    {"string_code_just_over", [] { String(int(kMaxStringLength) + 1, 65); }},
    {"space_two_billion", [] { Space(2000000000); }},
    {"repeat_text", [] { repeatText(QStringLiteral("abc"), 30000000); }},
    {"join_two_halves", [] { const QString h = half(); joinText(h, h); }},
    {"concat_operator", [] { const Variant h(half()); concat(h, h); }},
    {"plus_on_texts", [] { const Variant h(half()); add(h, h); }},
    {"replace_growing",
     [] { Replace(String(100, QChar(u'a')), QStringLiteral("a"), String(700000, QChar(u'b'))); }},
    {"join_list", [] { const QString h = half(); Join({h, h}, QString()); }},
};

class OutOfStringSpace : public ::testing::TestWithParam<SpaceCase> {};

TEST_P(OutOfStringSpace, RaisesError14)
{
    EXPECT_EQ(errorOf(GetParam().call), err::OutOfStringSpace);
}

INSTANTIATE_TEST_SUITE_P(Limit, OutOfStringSpace, ::testing::ValuesIn(kOutOfSpace),
                         [](const auto& info) { return std::string(info.param.id); });

TEST(StringSpace, TextsUpToTheLimitAreBuilt)
{
    // The limit itself is still allowed; the row string_code_just_over covers the first length
    // that is refused.
    EXPECT_EQ(Space(int(kMaxStringLength)).size(), kMaxStringLength);
    EXPECT_EQ(repeatText(QStringLiteral("ab"), 3), QStringLiteral("ababab"));
    // Text comparison lets "x" match "X", and the count of 1 leaves the second "X" alone.
    EXPECT_EQ(Replace(QStringLiteral("aXbX"), QStringLiteral("x"), QStringLiteral("yy"), 1, 1,
                      CompareMethod::Text),
              QStringLiteral("ayybX"));
    // A negative count is a wrong argument and not a lack of space, so it has an error number of
    // its own.
    EXPECT_EQ(errorOf([] { repeatText(QStringLiteral("a"), -1); }), err::InvalidProcedureCall);
    EXPECT_EQ(Error::describe(err::OutOfStringSpace), "Spazio stringa esaurito");
}

// Includes the few byte values to which Windows-1252 assigns no character. They too must decode to
// something that encodes back to the same byte, or binary data carried in a text would change.
TEST(Windows1252, EveryByteRoundTrips)
{
    QByteArray all;
    // The counter is an int because a single byte could never reach 256 and the loop would not
    // end.
    for (int b = 0; b < 256; ++b) all.append(static_cast<char>(b));
    EXPECT_EQ(toWindows1252(fromWindows1252(all)), all);
}

TEST(Windows1252, EncodesEuroAccentsAndReplacesTheRest)
{
    EXPECT_EQ(toWindows1252(QStringLiteral("€ à´")), QByteArray("\x80 \xE0\xB4"));
    EXPECT_EQ(toWindows1252(QStringLiteral("Ā")), QByteArray("?"));
    EXPECT_EQ(fromWindows1252(QByteArray("\x80\x92\xE8")), QStringLiteral("€’è"));
}

}  // namespace

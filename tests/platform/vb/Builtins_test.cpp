// Functions called by name, as SQL, report formulas and scripts call them: Null rules and counts.
#include "platform/vb/Builtins.h"

#include "platform/vb/Clock.h"
#include "VbTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

using namespace ordivo::vb;
using ordivo::vb::test::cur;
using ordivo::vb::test::errorOf;

namespace {

using ordivo::vb::test::PrintTo;  // rows by id

// Must stay above kCalls: objects in one source file are initialised from top to bottom, and the
// table copies this one.
const Variant N = Variant::null();

struct CallCase {
    const char* id;
    const char* name;
    // Passed in the order a caller writes them. InStr with two arguments takes two texts, but with
    // three or more the start position comes first: from 4 in "abcabc" the "c" is found at 6,
    // counted from the beginning of the text.
    std::vector<Variant> args;
    // Left empty in rows that expect an error, where it is not read.
    Variant expected;  // when error is 0
    // 0 means that the call must return a value.
    int error;
};

// Dates are day numbers with the time as a fraction: 45000 is 15 March 2023. DateSerial carries
// month 13 of 2024 into January 2025 (45658), while DateAdd stops at the end of a shorter month:
// 31 January 2024 (45322) plus one month is 29 February (45351). Texts use the decimal comma, so
// 12.5 cut to three characters is "12,". CInt and Round take the half in 2.5 to the even 2. Null
// passes through some functions and is an error in others, and Left differs from Left$ in this.
const CallCase kCalls[] = {
    {"left_null_text_is_null", "Left", {N, 2}, N, 0},
    {"left_null_length_is_invalid", "Left", {"abc", N}, {}, err::InvalidUseOfNull},
    {"left_dollar_null_is_invalid", "Left$", {N, 2}, {}, err::InvalidUseOfNull},
    {"left_number_as_text", "Left", {12.5, 3}, "12,", 0},
    {"mid_without_length", "MID", {"abcdef", 3}, "cdef", 0},
    {"len_null", "Len", {N}, N, 0},
    {"len_long", "Len", {"città"}, 5, 0},
    {"instr_two_args", "InStr", {"abcabc", "c"}, 3, 0},
    {"instr_with_start", "InStr", {4, "abcabc", "c"}, 6, 0},
    {"instr_text_compare", "InStr", {1, "ABC", "b", 1}, 2, 0},
    {"instr_null_text", "InStr", {"abc", N}, N, 0},
    {"instr_null_start", "InStr", {N, "abc", "a"}, {}, err::InvalidUseOfNull},
    {"trim_null", "Trim", {N}, N, 0},
    {"ucase_accents", "UCase", {"perché"}, "PERCHÉ", 0},
    {"replace", "Replace", {"a'b", "'", "''"}, "a''b", 0},
    {"replace_null_invalid", "Replace", {N, "a", "b"}, {}, err::InvalidUseOfNull},
    {"space_null_invalid", "Space", {N}, {}, err::InvalidUseOfNull},
    {"string_of_text", "String", {3, "xy"}, "xxx", 0},
    {"string_null_char", "String", {3, N}, N, 0},
    {"strcomp_null", "StrComp", {"a", N}, N, 0},
    {"strcomp_text", "StrComp", {"a", "B", 1}, Variant::integer(-1), 0},
    {"chr_euro", "Chr", {128}, "€", 0},
    {"asc_integer", "Asc", {"A"}, Variant::integer(65), 0},
    {"chr_null_invalid", "Chr", {N}, {}, err::InvalidUseOfNull},
    {"val_null_invalid", "Val", {N}, {}, err::InvalidUseOfNull},
    {"val_point", "Val", {"3.5kg"}, 3.5, 0},
    {"str_null", "Str", {N}, N, 0},
    {"cint_null_invalid", "CInt", {N}, {}, err::InvalidUseOfNull},
    {"cint_integer_type", "CInt", {"2,5"}, Variant::integer(2), 0},
    {"ccur_currency_type", "CCur", {"1,23456"}, cur(1.2346), 0},
    {"cdate_date_type", "CDate", {"15/03/2023"}, Variant::date(45000), 0},
    {"int_null", "Int", {N}, N, 0},
    {"round_default_decimals", "Round", {2.5}, 2.0, 0},
    {"round_cents", "Round", {2.675, 2}, 2.68, 0},
    {"nz_replacement", "Nz", {N, 0}, 0, 0},
    {"nz_query_default_is_empty_text", "Nz", {N}, "", 0},
    {"nz_value", "Nz", {5, 0}, 5, 0},
    {"iif_null_condition_false_part", "IIf", {N, "a", "b"}, "b", 0},
    {"iif_true", "IIf", {-1, "a", "b"}, "a", 0},
    {"isnull", "IsNull", {N}, true, 0},
    {"isnumeric_comma", "IsNumeric", {"12,5"}, true, 0},
    {"format_money", "Format", {1234.5, "###,###,##0.00"}, "1.234,50", 0},
    {"format_null", "Format", {N, "dd/mm/yyyy"}, "", 0},
    {"format_date", "Format", {Variant::date(45000), "dd/mm/yyyy"}, "15/03/2023", 0},
    {"year_null", "Year", {N}, N, 0},
    {"year_of_text", "Year", {"15/03/2023"}, Variant::integer(2023), 0},
    {"month", "Month", {Variant::date(45000)}, Variant::integer(3), 0},
    {"weekday", "Weekday", {Variant::date(45000)}, Variant::integer(4), 0},
    {"datepart_week", "DatePart", {"ww", Variant::date(45000)}, Variant::integer(11), 0},
    {"datepart_null", "DatePart", {"q", N}, N, 0},
    {"dateserial_overflow_month", "DateSerial", {2024, 13, 1}, Variant::date(45658), 0},
    {"dateserial_null_invalid", "DateSerial", {N, 1, 1}, {}, err::InvalidUseOfNull},
    {"dateadd", "DateAdd", {"m", 1, Variant::date(45322)}, Variant::date(45351), 0},
    {"dateadd_null_date", "DateAdd", {"m", 1, N}, N, 0},
    {"datediff", "DateDiff", {"d", Variant::date(45000), Variant::date(45010)}, 10, 0},
    {"datediff_null", "DateDiff", {"d", N, Variant::date(45010)}, N, 0},
    {"datevalue_drops_time", "DateValue", {"15/03/2023 18:00"}, Variant::date(45000), 0},
    {"date_from_clock", "Date", {}, Variant::date(45000), 0},
    {"now_from_clock", "Now", {}, Variant::date(45000.75), 0},
    {"time_from_clock", "Time", {}, Variant::date(0.75), 0},
    {"vartype_currency", "VarType", {cur(1)}, Variant::integer(6), 0},
    {"sqr_negative", "Sqr", {-1}, {}, err::InvalidProcedureCall},
    {"too_few_args", "Left", {"abc"}, {}, err::WrongArgumentCount},
    {"too_many_args", "Len", {"a", "b"}, {}, err::WrongArgumentCount},
    {"unknown", "NoSuchFunction", {}, {}, err::InvalidProcedureCall},
};

class BuiltinTest : public ::testing::TestWithParam<CallCase> {};

TEST_P(BuiltinTest, NullRulesAndTypes)
{
    // Holds the time at 18:00 on 15 March 2023 while the call runs, so Date gives 45000, Time 18 /
    // 24 = 0.75 and Now their sum; with the real clock these rows would change from day to day.
    const PinnedClock clock(QDateTime(QDate(2023, 3, 15), QTime(18, 0)));
    const CallCase& c = GetParam();
    const QString name = QString::fromLatin1(c.name);
    // For a row with an error, errorOf() runs the call and its code is compared; a result is
    // compared only when the row's error is 0.
    if (c.error)
        EXPECT_EQ(errorOf([&] { callBuiltin(name, c.args); }), c.error);
    else
        EXPECT_EQ(callBuiltin(name, c.args), c.expected);
}

// Each id ends up in a test name, so a new row needs one of its own, made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, BuiltinTest, ::testing::ValuesIn(kCalls),
                         [](const auto& info) { return std::string(info.param.id); });

TEST(Builtins, EveryNameIsFoundAndUnique)
{
    // Taken by reference because the check compares addresses, and a copy would have one of its
    // own.
    for (const Builtin& b : builtins()) {
        // Looked up in lower case, so the search must ignore case. If two entries had names that
        // differ only in case, the lookup would return one entry for both and the check would fail
        // for the other.
        EXPECT_EQ(findBuiltin(QString::fromLatin1(b.name).toLower()), &b) << b.name;
        // With the limits the wrong way round no number of arguments could satisfy both. The table
        // tries each side: Left with one argument is too few, Len with two is too many.
        EXPECT_LE(b.minArgs, b.maxArgs) << b.name;
    }
}

}  // namespace

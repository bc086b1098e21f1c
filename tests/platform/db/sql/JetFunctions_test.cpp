// The run-time functions and operators as the translated SQL calls them, and Jet's LIKE.
#include "JetFixture.h"

#include "platform/db/internal/sql/JetFunctions.h"
#include "platform/vb/Clock.h"
#include "platform/vb/Format.h"
#include "platform/vb/Variant.h"

#include <sqlite3.h>

namespace ordivo::db::internal::sql::test {
namespace {

using Rows = std::vector<std::string>;

// expected is the text that cell makes of the value, so it also fixes the kind: "12.0" is a real,
// "12" an integer or a text.
struct FunctionCase {
    const char* id;
    const char* expression;  // evaluated on the client with ID 1 (DATA 31/12/2024, FIDO 100.5)
    const char* expected;
};

void PrintTo(const FunctionCase& c, std::ostream* os) { *os << c.id; }

// JetFixture is already a ::testing::Test, so the parameter comes in through WithParamInterface;
// TestWithParam would bring a second Test base.
class JetFunction : public JetFixture, public ::testing::WithParamInterface<FunctionCase> {};

TEST_P(JetFunction, GivesTheRunTimeResult) {
    const std::string jet =
        std::string("SELECT ") + GetParam().expression + " FROM CLIENTI WHERE ID = 1";
    // Adds the translated SQL to a failure message, which shows whether the translation or the
    // function went wrong.
    SCOPED_TRACE(translated(jet).sql);
    EXPECT_EQ(rows(jet), Rows{GetParam().expected});
}

// Val reads hexadecimal, skips blanks and takes d as an exponent, so its row sums 31 + 125 + 30 =
// 186. Round works on the printed 2.675 and gives 2.68, although the stored double lies just below
// the half. FIDO / 3 is 33.5, which a Single holds exactly, while FIDO / 7 changes when narrowed,
// hence -1 and 0. DateSerial(2024, 2, 30) rolls over to 1 March, but DateAdd from 31 December by
// two months stops at 28 February. True is -1, so three answers joined read "-1-10".
const FunctionCase kFunctions[] = {
    {"format_date", "Format(DATA, 'dd/mm/yyyy')", "31/12/2024"},
    {"format_number_italian", "Format(FIDO, '0.00')", "100,50"},
    {"val_stops_at_comma", "Val('12,5kg')", "12.0"},
    {"val_of_a_number_reads_its_text", "Val(FIDO)", "100.0"},  // CStr gives "100,5"
    {"val_blanks_hex_exponent", "Val(' &H 1F') + Val('1 2.5d1') + Val('30g')", "186.0"},
    {"ucase_folds_accents", "UCase('città')", "CITTÀ"},
    {"lcase", "LCase(NOME)", "rossi"},
    {"len_counts_characters", "Len('città')", "5"},
    {"mid_left_right", "Mid('abcdef', 2, 3) & Left(NOME, 1) & Right$(NOME, 2)", "bcdRsi"},
    {"instr", "InStr('abc', 'c')", "3"},
    {"instr_with_start", "InStr(2, 'abab', 'a')", "3"},
    {"trim_space_string", "'[' & Trim('  a ') & Space(2) & String(3, 'x') & ']'", "[a  xxx]"},
    {"replace", "Replace('a-b-c', '-', '+')", "a+b+c"},
    {"cstr_italian", "CStr(1.5)", "1,5"},
    {"str_point_and_blank", "Str(1.5)", " 1.5"},
    {"cint_half_even", "CInt(2.5) & '/' & CInt(3.5)", "2/4"},
    {"clng", "CLng('1.234')", "1234"},
    {"cdbl_comma", "CDbl('1,5')", "1.5"},
    {"csng_cdbl_of_stored_numbers",
     "(CSng(FIDO / 7) = FIDO / 7) & '/' & (CSng(FIDO / 3) = CSng('33,5')) & '/' & "
     "(CSng(FIDO * 2) = 201) & '/' & CDbl(FIDO / 4)",
     "0/-1/-1/25,125"},
    {"ccur_four_decimals", "CCur(1.23456)", "1.2346"},
    {"int_floor_fix_truncate", "Int(-1.5) & '/' & Fix(-1.5)", "-2/-1"},
    {"round_half_even_on_printed_value", "Round(2.675, 2)", "2.68"},
    {"abs_sgn", "Abs(-3) + Sgn(-3)", "2"},
    {"year_month_day", "Year(DATA) * 10000 + Month(DATA) * 100 + Day(DATA)", "20241231"},
    {"weekday_sunday_first", "Weekday(DATA)", "3"},
    {"dateadd_day", "DateAdd('d', 1, DATA)", "45658.0"},
    {"dateadd_month_clamps", "Format(DateAdd('m', 2, #12/31/2024#), 'dd/mm/yyyy')", "28/02/2025"},
    {"datediff_days", "DateDiff('d', #1/1/2024#, DATA)", "365"},
    {"datepart_quarter", "DatePart('q', DATA)", "4"},
    {"dateserial_rolls_over", "DateSerial(2024, 2, 30)", "45352.0"},
    {"cdate_and_datevalue_day_first", "CDate('1/2/2024') = DateValue('01/02/2024')", "-1"},
    {"isdate_isnumeric", "IsDate('31/12/2024') & IsNumeric('1,5') & IsDate('x')", "-1-10"},
    {"date_arithmetic_stays_numeric", "DATA - #12/1/2024#", "30"},
    {"date_concatenated_as_date", "'Dal ' & DATA & '.' & (DATA + 0.75)",
     "Dal 31/12/2024.31/12/2024 18:00:00"},
    {"null_date_concatenated_stays_null", "IsNull(Null & DateAdd('d', 1, Null))", "-1"},
    {"cstr_and_format_of_date", "CStr(DATA) & '|' & Format(DATA)", "31/12/2024|31/12/2024"},
    {"other_run_time_functions",
     "MonthName(Month(DATA)) & ' ' & Hex(255) & ' ' & StrComp('a', 'A', 1)", "dicembre FF 0"},
    {"nz_iif_nested", "IIf(IsNull(Nz(Null, Null)), 'v', 'f')", "v"},
};
INSTANTIATE_TEST_SUITE_P(Calls, JetFunction, ::testing::ValuesIn(kFunctions),
                         [](const auto& i) { return std::string(i.param.id); });

// Format and '&' read whole numbers and texts from their bytes: each value gives what the run
// time gives, the values beside the short ways (fractions, signs, dates, other formats) too.
struct ShortCallCase {
    const char* id;
    double number;  // formatted by the pattern
    const char* pattern;
    // When true, the number is wrapped by jet_date in the SQL and by Variant::date on the other
    // side, so both formatters receive a date and not a plain number.
    bool date;
};

void PrintTo(const ShortCallCase& c, std::ostream* os) { *os << c.id; }

class JetShortCall : public JetFixture, public ::testing::WithParamInterface<ShortCallCase> {};

// The expected text is not written down but computed by vb::Format from the same value. The SQL is
// prepared directly, without the translator, so the bound double reaches jet_format as it is.
TEST_P(JetShortCall, FormatGivesTheRunTimeText) {
    const ShortCallCase& c = GetParam();
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(m_db, c.date ? "SELECT jet_format(jet_date(?1), ?2)"
                                              : "SELECT jet_format(?1, ?2)",
                                 -1, &st, nullptr),
              SQLITE_OK);
    sqlite3_bind_double(st, 1, c.number);
    // SQLITE_STATIC lets SQLite keep the pointer without copying, which holds because the pattern
    // is a string literal that outlives the statement.
    sqlite3_bind_text(st, 2, c.pattern, -1, SQLITE_STATIC);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    // The text belongs to the statement, so it is copied into a QString before sqlite3_finalize
    // frees it.
    const QString sql = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    const vb::Variant v = c.date ? vb::Variant::date(c.number) : vb::Variant(c.number);
    EXPECT_EQ(sql, vb::Format(v, QString::fromLatin1(c.pattern)));
}

// The values sit on both sides of what can be padded digit by digit. 123456789012345 has 15 digits
// and needs five zeros in front for a pattern of twenty, while 1e16 lies above 2^53, where a
// double no longer holds every whole number. Minus zero compares equal to zero but carries a sign
// bit. The last row gives a date to a pattern made only of digit places.
const ShortCallCase kShortCalls[] = {
    {"zero", 0, "00000", false},
    {"padded", 42, "0000000000", false},
    {"wider_than_pattern", 1234567, "000", false},
    {"one_digit", 7, "0", false},
    {"twenty", 123456789012345, "00000000000000000000", false},
    {"beyond_whole_doubles", 1e16, "00000000000000000000", false},
    {"fraction_rounds", 2.5, "000", false},
    {"negative", -5, "000", false},
    {"negative_zero", -0.0, "000", false},
    {"grouped_pattern", 1234, "#,##0", false},
    {"decimals_pattern", 12, "0.00", false},
    {"date", 45657, "00000", true},
};
INSTANTIATE_TEST_SUITE_P(Values, JetShortCall, ::testing::ValuesIn(kShortCalls),
                         [](const auto& i) { return std::string(i.param.id); });

// A Null counts as empty text beside other values, but Nulls alone give Null: the first call joins
// to "abcittà" and the second is Null. A number is joined as its Italian text, so 1.5 becomes
// "1,5".
TEST_F(JetFixture, ConcatOfTextsAndNullsIsTheRunTimes) {
    EXPECT_EQ(sqlite("SELECT jet_concat('ab', NULL, 'città', '') IS NULL, "
                     "jet_concat('ab', NULL, 'città', ''), jet_concat(NULL, NULL) IS NULL, "
                     "jet_concat('n', 1.5), jet_concat(NULL, 'x')"),
              Rows{"0|abcittà|1|n1,5|x"});
}

TEST_F(JetFixture, DateAndNowFollowThePinnedClock) {
    // 4 March 2025 is day 45720 and six o'clock is a quarter of a day, hence 45720.25 for Now.
    // Without a fixed clock the expected numbers would change with the day of the run.
    const vb::PinnedClock pin(QDateTime(QDate(2025, 3, 4), QTime(6, 0)));
    EXPECT_EQ(rows("SELECT Date(), Now() FROM CLIENTI WHERE ID = 1"), Rows{"45720.0|45720.25"});
    // 45720 - 400 is 45320: client a2 with day 45292 is before it, client A1 with 45657 is not,
    // and the Null date of B1 fails the comparison.
    EXPECT_EQ(rows("SELECT CODICE FROM CLIENTI WHERE DATA < Date() - 400"), Rows{"a2"});
    // Written without parentheses they are the same calls, not names of columns.
    EXPECT_EQ(rows("SELECT Date, NOW FROM CLIENTI WHERE ID = 1"), Rows{"45720.0|45720.25"});
    EXPECT_EQ(rows("SELECT CODICE FROM CLIENTI WHERE DATA < NOW - 400"), Rows{"a2"});
}

// A statement cannot ask for gigabytes: the shared text functions stop at the limit.
TEST_F(JetFixture, TextsBeyondTheLimitAreOutOfStringSpace) {
    // The third statement reaches the limit through the result and not through a huge argument:
    // 100 blanks, each replaced by 700,000 letters, would make 70 million characters.
    for (const char* sql : {"SELECT String(2000000000, 'x') FROM CLIENTI WHERE ID = 1",
                            "SELECT Space(2000000000) FROM CLIENTI WHERE ID = 1",
                            "SELECT Len(Replace(Space(100), ' ', String(700000, 'b'))) "
                            "FROM CLIENTI WHERE ID = 1"}) {
        EXPECT_THROW(rows(sql), std::runtime_error) << sql;
        // SQLite reports only a failed statement; the run-time number waits on the connection
        // until it is taken. ASSERT guards the dereference below.
        const auto e = takeFunctionError(m_db);
        ASSERT_TRUE(e.has_value()) << sql;
        EXPECT_EQ(e->number, 14) << sql;
    }
}

TEST_F(JetFixture, SingleOfANumberPastAFloatOverflows) {
    // 100.5 times 1E37 is about 1E39, an ordinary double but beyond the largest Single of about
    // 3.4E38, so the conversion gives error 6.
    EXPECT_THROW(rows("SELECT CSng(FIDO * 1E37) FROM CLIENTI WHERE ID = 1"), std::runtime_error);
    const auto e = takeFunctionError(m_db);
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(e->number, 6);
}

TEST_F(JetFixture, RunTimeErrorKeepsItsNumberForTheRunner) {
    // Client 3 has no CITTA, so both conversions receive a Null from the row and not from a
    // literal.
    for (const char* sql : {"SELECT CInt(CITTA) FROM CLIENTI WHERE ID = 3",
                            "SELECT Val(CITTA) FROM CLIENTI WHERE ID = 3"}) {
        EXPECT_THROW(rows(sql), std::runtime_error) << sql;
        const auto e = takeFunctionError(m_db);
        ASSERT_TRUE(e.has_value()) << sql;
        EXPECT_EQ(e->number, 94) << sql;  // invalid use of Null
    }
    // Taking the error also clears it, so a second call finds nothing.
    EXPECT_FALSE(takeFunctionError(m_db).has_value());
    // a later failure of another kind is not the function's
    EXPECT_THROW(rows("SELECT CInt(CITTA) FROM CLIENTI WHERE ID = 3"), std::runtime_error);
    // This fails while preparing, before a function could run. The CInt error just before it was
    // left untaken, which is what would show here if it were mistaken for this failure's.
    EXPECT_THROW(sqlite("SELECT * FROM NESSUNA"), std::runtime_error);
    EXPECT_FALSE(takeFunctionError(m_db).has_value());
}

struct LikeCase {
    const char* id;
    const char* text;
    const char* pattern;
    bool matches;
};

void PrintTo(const LikeCase& c, std::ostream* os) { *os << c.id; }

// Calls jetLike directly, so it needs neither a database nor the fixture.
class JetLike : public ::testing::TestWithParam<LikeCase> {};

TEST_P(JetLike, MatchesAsJet) {
    const LikeCase& c = GetParam();
    // Decoding as UTF-8 makes an accented letter one character, so that ? and a bracket list see
    // it as one.
    EXPECT_EQ(jetLike(QString::fromUtf8(c.text), QString::fromUtf8(c.pattern)), c.matches);
}

// The pattern has to cover the whole text: "abc" does not match "abcd". Inside brackets a star
// stands for itself and ! negates the list. In "abaab c" the pattern "*ab c" first meets "ab" at
// character 1, where an "a" follows instead of the blank, so the search must go on to the "ab" at
// character 4.
const LikeCase kLike[] = {
    {"star_any", "abc", "a*", true},
    {"star_empty", "a", "a*", true},
    {"star_inside", "abxyc", "ab*c", true},
    {"star_needs_rest", "abxy", "ab*c", false},
    {"question_one", "ABC", "a?c", true},
    {"question_not_zero", "ac", "a?c", false},
    {"hash_digit", "a1", "a#", true},
    {"hash_not_letter", "ab", "a#", false},
    {"range", "b", "[a-c]", true},
    {"negated_range", "d", "[!a-c]", true},
    {"negated_range_miss", "b", "[!a-c]", false},
    {"bracketed_star_is_literal", "*", "[*]", true},
    {"bracketed_star_not_any", "x", "[*]", false},
    {"accented_ignores_case", "CITTÀ", "*città", true},
    {"percent_is_literal", "abc", "%", false},
    {"whole_text", "abcd", "abc", false},
    {"star_tries_each_place_of_the_next_letter", "abaab c", "*ab c", true},
    {"star_next_letter_absent", "abab", "*c*", false},
    {"star_next_letter_at_the_end", "xya", "*a", true},
};
INSTANTIATE_TEST_SUITE_P(Patterns, JetLike, ::testing::ValuesIn(kLike),
                         [](const auto& i) { return std::string(i.param.id); });

// One prepared statement run with several patterns: the folded pattern it keeps must follow
// the bound value, and ASCII and accented text must fold alike.
TEST_F(JetFixture, LikeFollowsTheBoundPatternAcrossRuns) {
    // Prepared once for all patterns: a new statement for each would start with nothing kept from
    // the run before and would not test the change of pattern.
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(m_db,
                                 "SELECT group_concat(v, ',') FROM (SELECT column1 AS v FROM "
                                 "(VALUES ('vite m8'), ('VITE M10'), ('città'), ('CITTÀ nuova'), "
                                 "(12), (NULL)) WHERE jet_like(v, ?1) ORDER BY v)",
                                 -1, &st, nullptr),
              SQLITE_OK);
    // Each pattern differs from the one before, so a stale one would give the wrong rows. ORDER BY
    // puts the number 12 before the texts and capitals before small letters. The number is matched
    // as its text "12", and the Null row never passes the WHERE. For "*[!a-z]" the final "à"
    // counts as outside a-z, so città is listed, while CITTÀ nuova ends in "a" and is not.
    const struct {
        const char* pattern;
        const char* rows;
    } cases[] = {
        {"*m#*", "VITE M10,vite m8"},
        {"*CITTÀ*", "CITTÀ nuova,città"},
        {"vite*", "VITE M10,vite m8"},
        {"1?", "12"},
        {"*[!a-z]", "12,VITE M10,città,vite m8"},
        {"x*", ""},
        {"*0", "VITE M10"},
        {"*e m1*", "VITE M10"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        sqlite3_bind_text(st, 1, c.pattern, -1, SQLITE_TRANSIENT);
        // An aggregate without GROUP BY gives one row even when nothing matches, so a row is
        // expected for "x*" too; its value is then Null, which the line below reads as an empty
        // string.
        ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
        const auto* got = sqlite3_column_text(st, 0);
        EXPECT_EQ(std::string(got ? reinterpret_cast<const char*>(got) : ""), c.rows);
        // A statement must be reset before a parameter can be bound again. The reset keeps the
        // compiled statement, so the next pattern runs on the same one.
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
}

TEST_F(JetFixture, FirstLastStDevWithoutRowsAreNull) {
    // No QTA is above 100, yet the aggregates still return one row, with Null in each column.
    EXPECT_EQ(rows("SELECT First(QTA), Last(QTA), StDev(QTA), Var(QTA) FROM MOV WHERE QTA > 100"),
              Rows{"Null|Null|Null|Null"});
    // One row matches. The sample deviation divides by n - 1, which is zero here, and so gives
    // Null; the population form divides by n and gives 0.0.
    EXPECT_EQ(rows("SELECT StDev(QTA), StDevP(QTA) FROM MOV WHERE QTA = 4"), Rows{"Null|0.0"});
}

}  // namespace
}  // namespace ordivo::db::internal::sql::test

// Statements Jet refuses: the error's number, the position it names and the text near it.
#include "JetFixture.h"

namespace ordivo::db::internal::sql::test {
namespace {

// A refused statement with the three things its message must carry. The number is read from the
// error itself, position and near text from the Italian wording.
struct ErrorCase {
    const char* id;
    const char* jet;
    int number;
    // At the end of the text this is the length plus one: "SELECT * FROM" has 13 characters and
    // gives 14.
    int position;      // 1-based character where reading stopped
    // May be just the beginning of what the message quotes, as "#13/45" is for a longer date.
    const char* near;  // text the message quotes; empty: the end of the text
};

void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.id; }

class JetSyntaxError : public JetFixture, public ::testing::WithParamInterface<ErrorCase> {};

// The position and near text are searched for separately, so other wording in the message can
// change without breaking the cases.
TEST_P(JetSyntaxError, NamesNumberPositionAndNearText) {
    const ErrorCase& c = GetParam();
    try {
        const auto t = translated(c.jet);
        // FAIL returns at once and prints the SQL that was produced, which shows how the wrong
        // statement was understood.
        FAIL() << "translated to " << t.sql;
    } catch (const db::Error& e) {
        const std::string text = e.what();
        EXPECT_EQ(e.number(), c.number) << text;
        // The comma ends the number. Without it an expected position 1 would also be found in
        // "posizione 14".
        EXPECT_NE(text.find("posizione " + std::to_string(c.position) + ","), std::string::npos)
            << text;
        // Only the opening quote mark is included, because the near text may be cut short. An
        // empty one switches to the wording for the end of the text.
        const std::string near =
            *c.near ? "vicino a '" + std::string(c.near) : "alla fine del testo";
        EXPECT_NE(text.find(near), std::string::npos) << text;
    }
}

// The position is not always where the text ends. An unterminated literal or bracket is reported
// at its opening mark (the quote at 32, the bracket at 8), and a wrong argument count at the
// function's name. A width of 300 is reported just after the number, at the closing bracket, 27.
// In the last case 'città' counts as five characters, so the end is 43; counting UTF-8 bytes would
// give 44.
const ErrorCase kErrors[] = {
    {"unknown_statement", "SELEC * FROM MAG", 3129, 1, "SELEC"},
    {"empty_text", "", 3129, 1, ""},
    {"from_without_table", "SELECT * FROM", 3131, 14, ""},
    {"from_with_symbol", "SELECT * FROM , MAG", 3131, 15, ", MAG"},
    {"where_without_condition", "SELECT * FROM MAG WHERE GIAC =", 3075, 31, ""},
    {"unclosed_parenthesis", "SELECT * FROM MAG WHERE (GIAC = 1", 3075, 34, ""},
    {"unterminated_text", "SELECT * FROM MAG WHERE NOTE = 'x", 3075, 32, "'x"},
    {"impossible_date", "SELECT * FROM MAG WHERE D = #13/45/2024#", 3075, 29, "#13/45"},
    {"unterminated_bracket", "SELECT [GIAC FROM MAG", 3075, 8, "[GIAC"},
    {"trailing_words", "SELECT * FROM MAG WHERE GIAC = 1 GIAC", 3075, 34, "GIAC"},
    {"join_without_on", "SELECT * FROM MAG INNER JOIN MOV WHERE 1", 3135, 34, "WHERE"},
    {"join_condition_missing", "SELECT * FROM MAG INNER JOIN MOV ON", 3135, 36, ""},
    {"insert_unclosed_columns", "INSERT INTO MAG (CODICE VALUES ('x')", 3134, 25, "VALUES"},
    {"insert_without_values", "INSERT INTO MAG", 3134, 16, ""},
    {"update_without_set", "UPDATE MAG GIAC = 1", 3144, 17, "= 1"},  // GIAC reads as an alias
    {"update_set_expression", "UPDATE MAG SET GIAC = * 2", 3144, 23, "* 2"},
    {"update_join_two_tables",
     "UPDATE MAG INNER JOIN MOV ON MAG.CODICE = MOV.CODICE SET MAG.GIAC = 1, MOV.QTA = 2", 3144, 72,
     "MOV.QTA"},
    {"unknown_function", "SELECT Pippo(GIAC) FROM MAG", 3085, 8, "Pippo"},
    {"wrong_argument_count", "SELECT IIf(GIAC > 1, 2) FROM MAG", 3075, 8, "IIf"},
    {"create_unknown_type", "CREATE TABLE T (A TEXT(50), B PIPPO)", 3292, 31, "PIPPO"},
    {"create_text_too_wide", "CREATE TABLE T (A TEXT(300))", 3292, 27, ")"},
    {"create_unclosed", "CREATE TABLE RIBA(NUMDISP INTEGER, SCADENZA DATETIME", 3290, 53, ""},
    {"index_bad_option", "CREATE INDEX I ON T (A) WITH PIPPO", 3320, 30, "PIPPO"},
    {"alter_bad_action", "ALTER TABLE T RENAME X", 3293, 15, "RENAME"},
    {"drop_unknown_object", "DROP VIEW X", 3295, 6, "VIEW"},
    {"transform_without_pivot", "TRANSFORM Sum(QTA) SELECT CODICE FROM MOV GROUP BY CODICE", 3130,
     58, ""},
    {"transform_without_aggregate",
     "TRANSFORM UCase(CODICE) SELECT QTA FROM MOV GROUP BY QTA PIVOT LIB2", 3130, 11, "UCase"},
    {"excel_file_not_supported", "SELECT * FROM [Foglio1$] IN '' [Excel 8.0;DATABASE=a.xls]", 3170,
     15, "[Foglio1$]"},
    {"position_counts_characters", "SELECT * FROM MAG WHERE NOTE = 'città' AND", 3075, 43, ""},
};
INSTANTIATE_TEST_SUITE_P(Statements, JetSyntaxError, ::testing::ValuesIn(kErrors),
                         [](const auto& i) { return std::string(i.param.id); });

// Typed by hand or pasted in the SQL window: however deep, the text is refused, never a crash.
TEST_F(JetFixture, DeepNestingIsRefusedAsTooComplex) {
    // The brackets are balanced around a plain 1, so depth is the only ground for refusing this
    // text.
    const std::string deep =
        "SELECT " + std::string(100000, '(') + "1" + std::string(100000, ')') + " FROM MAG";
    // NOT nests without any bracket, so a limit that counted brackets alone would miss these
    // 50,000 levels.
    const std::string negations = "SELECT * FROM MAG WHERE " + [] {
        std::string s;
        for (int i = 0; i < 50000; ++i) s += "NOT ";
        return s;
    }() + "GIAC = 1";
    // Flat to the eye, but a tree that joins two operands at a time gains a level with each OR.
    std::string chain = "SELECT * FROM MAG WHERE GIAC = 0";
    for (int i = 0; i < 100000; ++i) chain += " OR GIAC = 0";
    // chains stacked in brackets, signs, calls, sub-queries and joins: each short, the whole
    // tree far too tall
    std::string terms;
    // At 100 levels these 600 additions make 60,000 in all, while no single chain is longer than
    // 600.
    for (int i = 0; i < 600; ++i) terms += " + 1";
    std::string signs = "GIAC", calls = "GIAC", subs = "1";
    // Each pass wraps the text of the pass before, so the three strings grow together and reach
    // 100 levels of signs, calls and sub-queries.
    for (int level = 0; level < 100; ++level) {
        signs = "-(" + signs + ")" + terms;
        calls = "Abs(" + calls + ")" + terms;
        subs = "(SELECT " + subs + terms + " FROM MAG)";
    }
    // M0 and 2,999 further copies of MAG, each under its own alias and tied to M0, so names are
    // never ambiguous and only the number of joins is extreme.
    std::string joins = "SELECT * FROM MAG AS M0";
    for (int i = 1; i < 3000; ++i)
        joins += " INNER JOIN MAG AS M" + std::to_string(i) + " ON M0.CODICE = M" +
                 std::to_string(i) + ".CODICE";
    for (const std::string& jet :
         {deep, negations, chain, "SELECT * FROM MAG WHERE GIAC = " + signs,
          "SELECT * FROM MAG WHERE GIAC = " + calls, "SELECT " + subs + " FROM MAG", joins}) {
        try {
            translated(jet);
            // Returns from the test, so after one accepted statement neither the rest of the list
            // nor the checks below are run.
            FAIL() << "accepted";
        } catch (const db::Error& e) { EXPECT_EQ(e.number(), 3360); }
    }
    // The other side of the limit: 100 brackets must still translate and run. GIAC = 0 holds for
    // A1 alone, hence a single "1".
    EXPECT_EQ(rows("SELECT " + std::string(100, '(') + "1" + std::string(100, ')') +
                   " FROM MAG WHERE GIAC = 0"),
              std::vector<std::string>{"1"});
    // a list of several hundred picked codes, as code builds it, still runs
    std::string picked = "SELECT CODICE FROM MAG WHERE CODICE = 'C9'";
    // 901 conditions in one chain must pass where the 100,001 above must not, so a new limit for
    // chains has to lie between them. No code X0 to X899 exists, which leaves C9 as the only row.
    for (int i = 0; i < 900; ++i) picked += " OR CODICE = 'X" + std::to_string(i) + "'";
    EXPECT_EQ(rows(picked), std::vector<std::string>{"C9"});
}

}  // namespace
}  // namespace ordivo::db::internal::sql::test

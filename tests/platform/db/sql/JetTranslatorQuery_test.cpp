// Jet queries translated and run: each case gives its rows as text.
#include "JetFixture.h"

namespace ordivo::db::internal::sql::test {
namespace {

using Rows = std::vector<std::string>;

// One table-driven case: the Jet text goes through the fixture's rows() and must come back as the
// expected strings, one a row. Cells are joined by '|', a null reads Null, and a floating result
// keeps its decimal point, so 7 / 2 and 6 / 3 together read 3.5|2.0.
struct QueryCase {
    const char* id;
    const char* jet;
    // Compared as a vector, so order counts as well as content. For a query with several rows and
    // no ORDER BY, the list therefore also pins the order in which SQLite hands them over. An
    // empty list demands that no row comes back.
    Rows expected;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of the struct. Without it a failing case would be shown as the raw bytes of the struct instead
// of its id.
void PrintTo(const QueryCase& c, std::ostream* os) { *os << c.id; }

// WithParamInterface is mixed in instead of TestWithParam because JetFixture already brings
// ::testing::Test; a second Test base would make the class ambiguous.
class JetQuery : public JetFixture, public ::testing::WithParamInterface<QueryCase> {};

TEST_P(JetQuery, GivesTheRowsJetGives) {
    const QueryCase& c = GetParam();
    // Puts the translated SQL beside a failed comparison, which by itself would show just two
    // lists of rows.
    SCOPED_TRACE(translated(c.jet).sql);
    EXPECT_EQ(rows(c.jet), c.expected);
}

// How names and text literals are read. Brackets keep the slash in [C/C] from being a division and
// let the reserved word DEFAULT name a column; its yes/no value reads back as -1 for true. A quote
// is doubled inside its own kind of quotes, so 'l''uno' & "a""b" gives l'uno followed by a"b.
const QueryCase kNames[] = {
    {"bracketed_slash_and_reserved",
     "SELECT [C/C], [DEFAULT] FROM CLIENTI WHERE ID = 1",
     {"IT01|-1"}},
    {"yes_no_column_named_default", "SELECT CODICE FROM CLIENTI WHERE [DEFAULT] = True", {"A1"}},
    {"qualified_and_bracket_qualified",
     "SELECT CLIENTI.CODICE, [CLIENTI].[NOME] FROM CLIENTI WHERE ID=2",
     {"a2|bianchi"}},
    {"alias_without_as", "SELECT c.CODICE FROM CLIENTI c WHERE c.ID = 3", {"B1"}},
    {"alias_with_as", "SELECT x.CODICE AS K FROM CLIENTI AS x WHERE x.ID = 3", {"B1"}},
    {"table_star", "SELECT MAG.* FROM MAG WHERE CODICE = 'C9'", {"C9|10|Null"}},
    {"double_quoted_text", "SELECT ID FROM CLIENTI WHERE NOME = \"Rossi\"", {"1"}},
    {"doubled_quote_inside",
     "SELECT 'l''uno' & \"a\"\"b\" FROM LISTINI WHERE ID_INTERNO='EXTRA'",
     {"l'unoa\"b"}},
};
// The id becomes the last part of the test name, so within one array ids must be unique and hold
// just letters, digits and underscores; GoogleTest refuses to register anything else.
INSTANTIATE_TEST_SUITE_P(Names, JetQuery, ::testing::ValuesIn(kNames),
                         [](const auto& i) { return std::string(i.param.id); });

// Operators, literals and nulls. True is -1, so sorting on (ID_INTERNO='PRINCIPALE') puts the
// match before the zeros. Dates count days: #2024-12-31 12:00:00# is day 45657 plus half a day,
// 45657.5. A slash on whole numbers must not truncate: the MOV row with QTA 5 has LIB2 2 and adds
// 0.4 to the average, not 0. MOD keeps the sign of the dividend (-7 MOD 3 is -1), and the power
// binds tighter than the minus, so -2 ^ 2 is -4. With &, a null joins as empty text unless both
// sides are null; with + on texts, one null makes the result null.
const QueryCase kDialect[] = {
    {"main_list_first",
     "SELECT ID_INTERNO FROM LISTINI ORDER BY (ID_INTERNO='PRINCIPALE'), DESCR",
     {"PRINCIPALE", "EXTRA", "ALTRO"}},
    {"comparison_as_value_is_minus_one",
     "SELECT (1=1), (1=2), NOT (1=1) FROM LISTINI WHERE DESCR='Alfa'",
     {"-1|0|0"}},
    {"iif_instr_score_in_order_by",
     "SELECT DESCR FROM LISTINI ORDER BY IIf(InStr(DESCR, 'base') > 0, 0, 1), DESCR",
     {"Listino base", "Alfa", "Zeta"}},
    {"date_literal_month_first", "SELECT CODICE FROM CLIENTI WHERE DATA = #12/31/2024#", {"A1"}},
    {"date_literal_day_first_when_month_impossible",
     "SELECT CODICE FROM CLIENTI WHERE DATA = #31/12/2024#",
     {"A1"}},
    {"date_literal_iso_with_time",
     "SELECT #2024-12-31 12:00:00# FROM LISTINI WHERE DESCR='Alfa'",
     {"45657.5"}},
    {"date_plus_days", "SELECT CODICE FROM CLIENTI WHERE DATA + 30 > #01/15/2025#", {"A1"}},
    {"date_range_between",
     "SELECT CODICE FROM CLIENTI WHERE DATA BETWEEN #1/1/2024# AND #6/30/2024#",
     {"a2"}},
    {"slash_divides_whole_numbers_as_floating",
     "SELECT 7 / 2, 6 / 3 FROM LISTINI WHERE DESCR='Alfa'",
     {"3.5|2.0"}},
    {"avg_of_ratio_is_floating", "SELECT AVG(LIB2/QTA) FROM MOV", {"0.414285714285714"}},
    {"backslash_and_mod",
     "SELECT 7 \\ 2, 7 MOD 3, -7 MOD 3 FROM LISTINI WHERE DESCR='Alfa'",
     {"3|1|-1"}},
    {"ampersand_null_is_empty", "SELECT CODICE & '-' & CITTA FROM CLIENTI WHERE ID = 3", {"B1-"}},
    {"ampersand_both_null_is_null",
     "SELECT CITTA & DATA, CITTA & [C/C] FROM CLIENTI WHERE ID = 3",
     {"Null|IT03"}},
    {"plus_on_texts_concatenates_and_propagates_null",
     "SELECT CODICE + NOME, CITTA + NOME FROM CLIENTI WHERE ID IN (1, 3) ORDER BY ID",
     {"A1Rossi|RomaRossi", "B1Verdi|Null"}},
    {"plus_on_numbers_adds", "SELECT QTA + LIB2 FROM MOV WHERE QTA = 5", {"7"}},
    {"equals_null_never_true", "SELECT CODICE FROM CLIENTI WHERE CITTA = Null", {}},
    {"is_null_and_isnull",
     "SELECT CODICE FROM CLIENTI WHERE CITTA IS NULL OR IsNull(DATA)",
     {"B1"}},
    {"is_not_null", "SELECT COUNT(*) FROM CLIENTI WHERE [C/C] IS NOT NULL", {"2"}},
    {"true_false_are_minus_one_zero",
     "SELECT True, False, Yes, No FROM LISTINI WHERE DESCR='Alfa'",
     {"-1|0|-1|0"}},
    {"not_on_yes_no_column",
     "SELECT CODICE FROM CLIENTI WHERE NOT [DEFAULT] ORDER BY ID",
     {"a2", "B1"}},
    {"nz_with_and_without_default",
     "SELECT Nz(CITTA, '?'), Nz(CITTA) & '.' FROM CLIENTI WHERE ID=3",
     {"?|."}},
    {"iif_null_condition_takes_else",
     "SELECT IIf(CITTA = 'Roma', 'R', 'altro') FROM CLIENTI ORDER BY ID",
     {"R", "altro", "altro"}},
    {"in_list", "SELECT ID FROM CLIENTI WHERE CODICE IN ('A1', 'B1') ORDER BY ID", {"1", "3"}},
    {"not_in_list", "SELECT ID FROM CLIENTI WHERE CODICE NOT IN ('A1', 'B1')", {"2"}},
    {"not_between", "SELECT ID FROM CLIENTI WHERE ID NOT BETWEEN 2 AND 3", {"1"}},
    {"unary_minus_and_power", "SELECT -2 ^ 2, 2 ^ 3 FROM LISTINI WHERE DESCR='Alfa'", {"-4.0|8.0"}},
    {"parameters_numbered", "SELECT ?, ? FROM LISTINI WHERE DESCR='Alfa'", {"Null|Null"}},
};
INSTANTIATE_TEST_SUITE_P(Dialect, JetQuery, ::testing::ValuesIn(kDialect),
                         [](const auto& i) { return std::string(i.param.id); });

// Jet compares text without regard to case everywhere, also for computed text and literals.
const QueryCase kCase[] = {
    {"column_equals_literal", "SELECT ID FROM CLIENTI WHERE CODICE = 'A2'", {"2"}},
    {"computed_equals_literal", "SELECT ID FROM CLIENTI WHERE UCase(NOME) = 'rossi'", {"1"}},
    {"two_literals", "SELECT COUNT(*) FROM LISTINI WHERE 'abc' = 'ABC'", {"3"}},
    {"concatenation_in_list",
     "SELECT ID FROM CLIENTI WHERE CODICE & 'x' IN ('A1X', 'B1X') ORDER BY ID",
     {"1", "3"}},
    {"like_star_on_both_sides", "SELECT NOME FROM CLIENTI WHERE NOME LIKE '*OS*'", {"Rossi"}},
    {"like_question_mark",
     "SELECT CODICE FROM CLIENTI WHERE CODICE LIKE '?1' ORDER BY ID",
     {"A1", "B1"}},
    {"like_hash_is_a_digit",
     "SELECT CODICE FROM CLIENTI WHERE CODICE LIKE 'a#' ORDER BY ID",
     {"A1", "a2"}},
    {"like_list", "SELECT CODICE FROM CLIENTI WHERE CODICE LIKE '[!a]*'", {"B1"}},
    {"like_percent_is_literal", "SELECT COUNT(*) FROM CLIENTI WHERE NOME LIKE '%'", {"0"}},
    {"not_like", "SELECT CODICE FROM CLIENTI WHERE NOME NOT LIKE 'r*' ORDER BY ID", {"a2", "B1"}},
    {"like_parameter_pattern_as_jet",
     "SELECT COUNT(*) FROM CLIENTI WHERE NOME LIKE Nz(?, 'B*')",
     {"1"}},
    {"group_by_column_folds_case",
     "SELECT CODICE, SUM(QTA) FROM MOV GROUP BY CODICE ORDER BY CODICE",
     {"A1|12", "B1|4"}},
    {"group_by_expression_folds_case",
     "SELECT Left(CODICE, 1), COUNT(*) FROM MOV GROUP BY Left(CODICE, 1)",
     {"A|2", "B|1"}},
    {"distinct_expression_folds_case",
     "SELECT DISTINCT CODICE & '' FROM MOV ORDER BY 1",
     {"A1", "B1"}},
    {"order_by_expression_ignores_case",
     "SELECT NOME FROM CLIENTI ORDER BY NOME & ''",
     {"bianchi", "Rossi", "Verdi"}},
    {"union_folds_case",
     "SELECT COUNT(*) FROM (SELECT CODICE & '' AS K FROM MOV UNION SELECT 'b1' FROM LISTINI) AS U",
     {"2"}},
    {"derived_computed_column",
     "SELECT COUNT(*) FROM (SELECT UCase(NOME) AS U FROM CLIENTI) AS D WHERE D.U = 'rossi'",
     {"1"}},
    {"subquery_text_compare",
     "SELECT CODICE FROM MAG WHERE CODICE IN (SELECT UCase(CODICE) FROM MOV) ORDER BY 1",
     {"A1", "B1"}},
};
// In this group folding affects comparison and grouping, never the spelling shown: MOV holds A1
// with 5 and a1 with 7, and grouping gives the single row A1|12. In patterns, '[!a]*' shuts out A1
// as well as a2 and leaves B1, while '%' stands for itself and so matches no name.
INSTANTIATE_TEST_SUITE_P(CaseInsensitive, JetQuery, ::testing::ValuesIn(kCase),
                         [](const auto& i) { return std::string(i.param.id); });

// Clauses and whole statements. TOP 1 over MOV by CODICE gives two rows, because A1 and a1 tie
// once case is ignored; a plain limit of one would lose a1. With no ORDER BY there is nothing to
// tie on, and TOP is a mere limit. TOP 50 PERCENT of three clients is 1.5, rounded up to 2. For
// the quantities 5 and 7 the mean is 6 and the squared deviations add up to 2, so Var is 2 / 1 =
// 2, VarP is 2 / 2 = 1 and StDev is the root of 2.
const QueryCase kShapes[] = {
    {"top_n", "SELECT TOP 2 ID FROM CLIENTI ORDER BY ID DESC", {"3", "2"}},
    // Jet's TOP keeps the rows tied with the last one on the sort keys
    {"top_n_keeps_ties", "SELECT TOP 1 CODICE, QTA FROM MOV ORDER BY CODICE", {"A1|5", "a1|7"}},
    {"top_n_ties_on_aggregate",
     "SELECT TOP 1 GIAC > 0, COUNT(*) FROM MAG GROUP BY GIAC > 0 ORDER BY COUNT(*) DESC",
     {"-1|2"}},
    {"top_n_ties_by_ordinal",
     "SELECT TOP 2 CODICE, Left(CODICE, 1) FROM MOV ORDER BY 2, QTA DESC",
     {"a1|a", "A1|A"}},
    {"order_by_ordinal_of_computed_text_ignores_case",
     "SELECT Left(CODICE, 1) FROM MOV ORDER BY 1, QTA",
     {"A", "a", "B"}},
    {"top_n_without_order_is_a_limit", "SELECT TOP 2 CODICE FROM MAG", {"A1", "B1"}},
    {"top_n_star_ordinal", "SELECT TOP 1 * FROM MAG ORDER BY 2 DESC", {"C9|10|Null"}},
    {"top_1_by_formatted_code",
     "SELECT TOP 1 CODICE AS VALORE FROM MAG ORDER BY FORMAT(CODICE,'00000000') DESC",
     {"C9"}},
    {"top_1_by_formatted_number",
     "SELECT TOP 1 ID FROM CLIENTI ORDER BY Format(ID, '00000000') DESC",
     {"3"}},
    {"top_percent_rounds_up", "SELECT TOP 50 PERCENT ID FROM CLIENTI ORDER BY ID", {"1", "2"}},
    {"distinctrow",
     "SELECT DISTINCTROW CODICE FROM MAG WHERE GIAC > 0 ORDER BY CODICE",
     {"B1", "C9"}},
    {"order_by_ordinal", "SELECT CODICE, GIAC FROM MAG ORDER BY 2 DESC", {"C9|10", "B1|1", "A1|0"}},
    {"nested_joins_in_parentheses",
     "SELECT C.CODICE, M.GIAC, V.QTA FROM (CLIENTI AS C INNER JOIN MAG AS M ON C.CODICE = "
     "M.CODICE) "
     "LEFT JOIN MOV AS V ON V.CODICE = C.CODICE ORDER BY C.ID, V.QTA",
     {"A1|0|5", "A1|0|7", "B1|1|4"}},
    {"left_join_keeps_unmatched",
     "SELECT MAG.CODICE, MOV.QTA FROM MAG LEFT OUTER JOIN MOV ON MAG.CODICE = MOV.CODICE WHERE "
     "MOV.QTA IS NULL",
     {"C9|Null"}},
    {"right_join",
     "SELECT MAG.CODICE FROM MOV RIGHT JOIN MAG ON MAG.CODICE = MOV.CODICE WHERE MOV.CODICE IS "
     "NULL",
     {"C9"}},
    {"comma_join",
     "SELECT C.NOME FROM CLIENTI C, MAG M WHERE C.CODICE = M.CODICE AND M.GIAC = 1",
     {"Verdi"}},
    {"exists_correlated",
     "SELECT CODICE FROM MAG WHERE EXISTS (SELECT * FROM MOV WHERE MOV.CODICE = MAG.CODICE) ORDER "
     "BY 1",
     {"A1", "B1"}},
    {"not_exists",
     "SELECT CODICE FROM MAG WHERE NOT EXISTS (SELECT * FROM MOV WHERE MOV.CODICE = MAG.CODICE)",
     {"C9"}},
    {"scalar_subquery",
     "SELECT CODICE, (SELECT SUM(QTA) FROM MOV WHERE MOV.CODICE = MAG.CODICE) FROM MAG ORDER BY 1",
     {"A1|12", "B1|4", "C9|Null"}},
    {"derived_table",
     "SELECT T.K FROM (SELECT CODICE AS K FROM MAG WHERE GIAC > 0) AS T ORDER BY T.K",
     {"B1", "C9"}},
    {"union_all_keeps_repeats",
     "SELECT CODICE FROM MAG WHERE GIAC = 0 UNION ALL SELECT CODICE FROM MOV WHERE QTA = 5",
     {"A1", "A1"}},
    {"union_order_by_name",
     "SELECT CODICE FROM MAG UNION SELECT NOME FROM CLIENTI WHERE ID = 1 ORDER BY CODICE DESC",
     {"Rossi", "C9", "B1", "A1"}},
    {"parenthesised_union",
     "(SELECT CODICE FROM MAG WHERE GIAC = 10) UNION (SELECT CODICE FROM MAG WHERE GIAC = 0) ORDER "
     "BY 1",
     {"A1", "C9"}},
    {"group_by_having",
     "SELECT CODICE, COUNT(*) FROM MOV GROUP BY CODICE HAVING COUNT(*) > 1",
     {"A1|2"}},
    {"year_of_date",
     "SELECT Year(DATA), Month(DATA), Day(DATA) FROM CLIENTI WHERE ID = 1",
     {"2024|12|31"}},
    {"first_last_aggregates", "SELECT First(QTA), Last(QTA) FROM MOV", {"5|4"}},
    {"stdev_var",
     "SELECT StDev(QTA), Var(QTA), VarP(QTA) FROM MOV WHERE CODICE = 'A1'",
     {"1.4142135623731|2.0|1.0"}},
    {"semicolon_ends", "SELECT COUNT(*) FROM MAG;", {"3"}},
    {"sum_of_currency_exact_to_four_decimals",
     "SELECT Sum(FIDO) = 100.5, Sum(FIDO) FROM CLIENTI",
     {"-1|100.5"}},
};
// The closing Sum(FIDO) case compares the total with 100.5 inside the query as well as in the
// printed row: a sum that had drifted by a tiny binary fraction could still print as 100.5 while
// failing the equality.
INSTANTIATE_TEST_SUITE_P(Shapes, JetQuery, ::testing::ValuesIn(kShapes),
                         [](const auto& i) { return std::string(i.param.id); });

// A bare condition with no SELECT around it, together with the codes of the clients it must pick.
struct CriterionCase {
    const char* id;
    const char* criterion;  // as Filter and FindFirst take it, on CLIENTI
    // Listed by ascending ID, because the test adds that ORDER BY itself.
    Rows codes;
};

void PrintTo(const CriterionCase& c, std::ostream* os) { *os << c.id; }

class JetCriterion : public JetFixture, public ::testing::WithParamInterface<CriterionCase> {};

// The translator returns just a condition, and the test writes the statement around it. This shows
// that the fragment stands on its own after WHERE, with the table under its plain name and no
// alias.
TEST_P(JetCriterion, SelectsTheRowsJetFinds) {
    // The table name and the schema are passed because the criterion names no table; they are what
    // its column names can be looked up in.
    const auto t = translateCriterion(GetParam().criterion, "CLIENTI", m_schema);
    SCOPED_TRACE(t.sql);
    EXPECT_EQ(sqlite("SELECT CODICE FROM CLIENTI WHERE " + t.sql + " ORDER BY ID"),
              GetParam().codes);
}

// The same rules as for whole queries, reached through the criterion entry point. For example,
// NOME LIKE 'r*' finds Rossi (A1) and CITTA = 'Milano' adds a2; UCase(Left(NOME, 1)) yields B for
// bianchi, which must still equal 'b'.
const CriterionCase kCriteria[] = {
    {"text_key_ignores_case", "CODICE='b1'", {"B1"}},
    {"number", "ID=3", {"B1"}},
    {"date_literal", "DATA=#12/31/2024#", {"A1"}},
    {"yes_no_column_named_default", "[DEFAULT] = True", {"A1"}},
    {"like_and_or", "NOME LIKE 'r*' OR CITTA = 'Milano'", {"A1", "a2"}},
    {"is_null", "CITTA IS NULL", {"B1"}},
    {"computed", "UCase(Left(NOME, 1)) = 'b'", {"a2"}},
};
INSTANTIATE_TEST_SUITE_P(Find, JetCriterion, ::testing::ValuesIn(kCriteria),
                         [](const auto& i) { return std::string(i.param.id); });

// A sort list is translated without the words ORDER BY, which the test supplies.
TEST_F(JetFixture, SortListOrdersLikeJet) {
    // A null counts as lowest, so CITTA DESC gives Roma, Milano and then B1, which has no city.
    const auto t = translateSort("CITTA DESC, [NOME]", "CLIENTI", m_schema);
    EXPECT_EQ(sqlite("SELECT CODICE FROM CLIENTI ORDER BY " + t.sql), (Rows{"A1", "a2", "B1"}));
    // DESC belongs to the second key alone. The lengths ascend 5, 5, 7; Rossi and Verdi tie on 5,
    // and the descending name puts Verdi first.
    const auto computed = translateSort("Len(NOME), NOME & '' DESC", "CLIENTI", m_schema);
    EXPECT_EQ(sqlite("SELECT NOME FROM CLIENTI ORDER BY " + computed.sql),
              (Rows{"Verdi", "Rossi", "bianchi"}));
}

// A query over one table's rows also comes with those rows' rowids in front; the rows it gives
// are otherwise the same. Queries whose rows are not rows of one table get no such form.
struct RowidCase {
    const char* id;
    const char* jet;
    Rows rowids;  // empty: no rowid form
};

void PrintTo(const RowidCase& c, std::ostream* os) { *os << c.id; }

// Checks the second text that a translation may carry, rowidSql, against the ordinary rows of the
// same query.
class JetRowid : public JetFixture, public ::testing::WithParamInterface<RowidCase> {};

// Splits the output of the rowid form into the leading ids and the remaining cells. The ids must
// match the case, and the remainder must match the ordinary run row for row, in the same order.
TEST_P(JetRowid, PrefixesOneTablesRowids) {
    const RowidCase& c = GetParam();
    const Translation t = translated(c.jet);
    SCOPED_TRACE(t.rowidSql);
    // No expected ids means that the form must be absent. Returning here keeps an empty statement
    // from being run, and a query that unexpectedly gains the form fails.
    if (c.rowids.empty()) {
        EXPECT_TRUE(t.rowidSql.empty());
        return;
    }
    Rows plain, ids;
    for (const std::string& row : sqlite(t.rowidSql)) {
        // Cut at the first bar only, since further bars separate the query's own cells: 3|C9|10
        // splits into 3 and C9|10.
        const std::size_t bar = row.find('|');
        ids.push_back(row.substr(0, bar));
        plain.push_back(bar == std::string::npos ? std::string() : row.substr(bar + 1));
    }
    EXPECT_EQ(ids, c.rowids);
    EXPECT_EQ(plain, rows(c.jet));
}

// The form exists where one result row stands for one table row. Sorting by position is refused as
// well: with the rowid in front, ORDER BY 2 would mean NOME instead of ID. TOP is allowed, as it
// only shortens the list: the largest GIAC in MAG belongs to the row with rowid 3.
const RowidCase kRowids[] = {
    {"star_where", "SELECT * FROM CLIENTI WHERE ID > 1", {"2", "3"}},
    {"alias_expression", "SELECT c.ID * 2 AS D, NOME FROM CLIENTI AS c ORDER BY NOME DESC",
     {"3", "1", "2"}},
    {"sorted_by_position", "SELECT NOME, ID FROM CLIENTI ORDER BY 2 DESC", {}},
    {"top", "SELECT TOP 1 CODICE FROM MAG ORDER BY GIAC DESC", {"3"}},
    {"distinct", "SELECT DISTINCT CODICE FROM MOV", {}},
    {"grouped", "SELECT CODICE, Sum(QTA) FROM MOV GROUP BY CODICE", {}},
    {"aggregate_without_group", "SELECT Max(QTA) FROM MOV", {}},
    {"join", "SELECT MAG.* FROM MAG INNER JOIN MOV ON MAG.CODICE = MOV.CODICE", {}},
    {"union", "SELECT CODICE FROM MAG UNION SELECT CODICE FROM MOV", {}},
    {"subquery_item", "SELECT CODICE, (SELECT Count(*) FROM MOV) AS N FROM MAG", {}},
    {"derived_table", "SELECT * FROM (SELECT CODICE FROM MAG) AS D", {}},
};
INSTANTIATE_TEST_SUITE_P(OneTable, JetRowid, ::testing::ValuesIn(kRowids),
                         [](const auto& i) { return std::string(i.param.id); });

}  // namespace
}  // namespace ordivo::db::internal::sql::test

// Jet statements translated for the server and run there, against what the same statement gives
// on SQLite through Database: the two must give the same rows.
#include "PgSide.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/internal/sql/CriterionShape.h"
#include "platform/db/internal/sql/JetTranslator.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace ordivo::db::internal::sql::test {
namespace {

using Rows = std::vector<std::string>;

// Jet DDL that runs on SQLite alone; the server's tables are built from the definitions SQLite
// then reports, so both sides start from the same fields.
const char* const kTables[] = {
    "CREATE TABLE CLIENTI (CODCLI TEXT(10), RAGSOC TEXT(50), CITTA TEXT(30), CAP TEXT(5), "
    "ATTIVO YESNO, DATAINS DATETIME, FIDO CURRENCY, PROVV DOUBLE, NOTE MEMO)",
    "CREATE TABLE ORDINI (NUMORD LONG, CODCLI TEXT(10), DATAORD DATETIME, TOTALE CURRENCY, "
    "EVASO YESNO)",
    "CREATE TABLE DETT_ORD (NUMORD LONG, RIGA SHORT, CODART TEXT(20), QTA DOUBLE, "
    "PREZZO CURRENCY)",
    // the order history keeps the fields in another order: INSERT … SELECT * matches names
    "CREATE TABLE STORICO (TOTALE CURRENCY, NUMORD LONG, EVASO YESNO, CODCLI TEXT(10), "
    "DATAORD DATETIME)",
};

// Rows picked for their edges: codes differing in case (C001, c001), a city in two spellings, an
// empty NOTE beside a Null one, two orders tied at 200, detail lines for an order 9 that does not
// exist, and a RIGA of 300 whose square overflows a 16-bit number. Changing a value can quietly
// take the point out of a case below.
const char* const kRows[] = {
    "INSERT INTO CLIENTI VALUES ('C001', 'Rossi Mario', 'Roma', '00100', True, #1/15/2024#, "
    "1000, 2.5, 'vip')",
    "INSERT INTO CLIENTI VALUES ('c002', 'bianchi srl', 'Milano', '20100', False, "
    "#6/30/2024 10:30:00#, 500.25, 0, Null)",
    "INSERT INTO CLIENTI VALUES ('C003', 'Verdi & C.', 'roma', '100', True, Null, Null, 1.5, '')",
    "INSERT INTO CLIENTI VALUES ('D004', 'Neri', 'Torino', Null, False, #12/31/2024#, 0, Null, "
    "'nota')",
    "INSERT INTO ORDINI VALUES (1, 'C001', #2/1/2024#, 150.5, True)",
    "INSERT INTO ORDINI VALUES (2, 'C001', #3/1/2024#, 200, False)",
    "INSERT INTO ORDINI VALUES (3, 'c002', #3/15/2024#, 99.99, False)",
    "INSERT INTO ORDINI VALUES (4, 'C003', #4/1/2024#, 200, True)",
    "INSERT INTO ORDINI VALUES (5, 'c001', #5/1/2025#, 10, False)",
    "INSERT INTO DETT_ORD VALUES (1, 1, 'ART1', 2, 50.25)",
    "INSERT INTO DETT_ORD VALUES (1, 2, 'ART2', 1, 50)",
    "INSERT INTO DETT_ORD VALUES (2, 1, 'art1', 4, 50)",
    "INSERT INTO DETT_ORD VALUES (3, 1, 'ART3', 3, 33.33)",
    "INSERT INTO DETT_ORD VALUES (4, 1, 'ART2', 2, 100)",
    "INSERT INTO DETT_ORD VALUES (9, 1, 'ART9', 1, 1)",
    "INSERT INTO DETT_ORD VALUES (9, 300, 'ART9', 1, 1)",
};

// The catalogue of the SQLite archive, as the translator asks it.
class ArchiveLookup : public SchemaLookup {
public:
    explicit ArchiveLookup(const Database& db) : m_db(db) {}
    // Answers for the main archive alone; another schema or an unknown table gives nullopt, which
    // tells the translator that there is no such table. The definition is read afresh at every
    // call, so tables created during a test are found too.
    std::optional<TableInfo> table(const QString& schema, const QString& name) const override {
        if (schema != QLatin1String("main") || !m_db.hasTable(name)) return std::nullopt;
        const TableDef def = m_db.tableDef(name);
        TableInfo info{def.name, {}};
        for (const Field& f : def.fields)
            info.columns.push_back({f.name, f.type, f.size, f.autoIncrement});
        return info;
    }

private:
    // A reference, so the database has to outlive the lookup.
    const Database& m_db;
};

// Keeps two copies of the same data, one in a SQLite archive and one on the server, and compares
// what a Jet statement does to each. GoogleTest builds a new fixture for every test, so changes
// made by one case do not reach the next through the archive.
class PgDialect : public ::testing::Test {
protected:
    // The order matters: the server tables are derived from the archive's definitions, so the Jet
    // DDL has to run first, and both() needs the tables on either side before it can insert.
    void SetUp() override {
        m_db = Database::create(m_dir.file("ordivo.db"));
        m_pg.installBasics();
        for (const char* ddl : kTables) m_db.execute(QString::fromUtf8(ddl));
        for (const QString& table : m_db.tableNames()) m_pg.createTable(m_db.tableDef(table));
        for (const char* row : kRows) both(row);
    }

    // Translates without running anything. Names are resolved through the SQLite catalogue, which
    // therefore has to match the server's tables.
    Translation onServer(std::string_view jet) {
        return translate(jet, m_lookup, Dialect::Postgres);
    }

    // Runs an action statement on both; the rows each changed must agree.
    void both(std::string_view jet, const QVariantList& params = {}) {
        // A string_view need not end in a zero byte, so its length is passed along. SQLite goes
        // first; its count of changed rows is the reference.
        const int local = m_db.execute(QString::fromUtf8(jet.data(), qsizetype(jet.size())),
                                       ExecuteMode::FailOnError, params);
        // No statement changes -1 rows, so a count that is never filled in cannot pass for
        // agreement.
        int remote = -1;
        const Translation t = onServer(jet);
        m_pg.run(t.sql, {params.begin(), params.end()}, &remote);
        EXPECT_EQ(local, remote) << jet;
    }

    // Runs the Jet text through Database and writes its rows in the notation the server side uses:
    // cells through canonicalCell, joined by '|'. Any difference in that notation would look like
    // a difference in the data.
    Rows local(std::string_view jet, const QVariantList& params = {}) {
        Recordset rs = m_db.openRecordset(QString::fromUtf8(jet.data(), qsizetype(jet.size())),
                                          RecordsetType::Snapshot, params);
        Rows rows;
        for (; !rs.eof(); rs.moveNext()) {
            std::string line;
            for (int i = 0; i < rs.fieldCount(); ++i) {
                if (i) line += '|';
                line += canonicalCell(rs.value(i));
            }
            rows.push_back(line);
        }
        return rows;
    }

    // Runs the plain sql of the translation. Statements carried out from a plan, such as TRANSFORM
    // and SELECT INTO, have tests of their own further down.
    Rows remote(std::string_view jet, const QVariantList& params = {}) {
        return m_pg.run(onServer(jet).sql, {params.begin(), params.end()});
    }

    // Members are destroyed in reverse order, so the Database goes before the folder that holds
    // its file.
    ordivo::test::TempFolder m_dir;
    Database m_db;
    // Bound to m_db before SetUp assigns the created archive to it; the reference stays good
    // because the object itself remains the same.
    ArchiveLookup m_lookup{m_db};
    PgSide m_pg;
};

// Takes a copy, so the caller's rows keep their order. Repeated rows survive the sort, and a row
// that comes once too often still shows.
Rows sorted(Rows rows) {
    std::sort(rows.begin(), rows.end());
    return rows;
}

struct QueryCase {
    const char* id;
    const char* jet;
    bool ordered;  // the statement fixes the order of its rows
    // Bound in the order of the ? marks; entries that leave it out get an empty list.
    QVariantList params;
};

void PrintTo(const QueryCase& c, std::ostream* os) { *os << c.id; }

class PgQuery : public PgDialect, public ::testing::WithParamInterface<QueryCase> {};

// SQLite's answer serves as the expected value, so the cases hold no rows of their own. Where the
// statement leaves the order open, both lists are sorted first, as the two engines may return
// equal rows in different orders.
TEST_P(PgQuery, GivesTheRowsSqliteGives) {
    const QueryCase& c = GetParam();
    SCOPED_TRACE(onServer(c.jet).sql);
    const Rows expected = local(c.jet, c.params);
    // Two empty results would compare equal even if the condition were wrong on both sides, so the
    // test stops here.
    ASSERT_FALSE(expected.empty()) << "a case that finds nothing proves little";
    const Rows got = remote(c.jet, c.params);
    EXPECT_EQ(c.ordered ? got : sorted(got), c.ordered ? expected : sorted(expected));
}

// Some cases hang on particular rows. TOP 1 by TOTALE gives orders 2 and 4, tied at 200, and is
// marked unordered because nothing ranks one above the other. CAP = 100 has to match both '00100'
// and '100', so the text is compared as a number. RIGA * RIGA reaches 90000 for 300, and NUMORD *
// 1000000000 reaches 9000000000, beyond 16 and 32 bits. NUMORD * 7 LIKE '*4' finds order 2 through
// 14. Dividing by NUMORD - 1 gives null for order 1 where PostgreSQL's own division would raise an
// error.
const QueryCase kQueries[] = {
    {"join_with_aggregates",
     "SELECT C.CODCLI, C.RAGSOC, Count(*) AS N, Sum(O.TOTALE) AS TOT FROM CLIENTI AS C "
     "INNER JOIN ORDINI AS O ON C.CODCLI = O.CODCLI GROUP BY C.CODCLI, C.RAGSOC ORDER BY C.CODCLI",
     true},
    {"left_join_finds_clients_without_orders",
     "SELECT C.CODCLI FROM CLIENTI C LEFT JOIN ORDINI O ON C.CODCLI = O.CODCLI "
     "WHERE O.NUMORD IS NULL",
     false},
    {"having_on_computed_amount",
     "SELECT NUMORD, Sum(QTA * PREZZO) AS IMP FROM DETT_ORD GROUP BY NUMORD "
     "HAVING Sum(QTA * PREZZO) > 100 ORDER BY NUMORD",
     true},
    {"date_range_criterion",
     "SELECT NUMORD FROM ORDINI WHERE DATAORD BETWEEN #3/1/2024# AND #4/1/2024# ORDER BY 1",
     true},
    {"date_plus_days", "SELECT CODCLI FROM CLIENTI WHERE DATAINS + 200 > #1/1/2025#", false},
    {"date_with_time_as_value", "SELECT DATAINS FROM CLIENTI WHERE CODCLI = 'C002'", false},
    {"year_of_date_grouped",
     "SELECT Year(DATAORD) AS Y, Count(*) AS N FROM ORDINI GROUP BY Year(DATAORD)", false},
    {"nz_and_iif",
     "SELECT CODCLI, Nz(FIDO, 0) AS F, IIf(ATTIVO, 'si', 'no') AS A, Nz(NOTE, 'n/d') "
     "FROM CLIENTI ORDER BY CODCLI",
     true},
    {"iif_of_text_and_number",
     "SELECT CODCLI, IIf(FIDO > 600, 'alto', FIDO) FROM CLIENTI ORDER BY CODCLI", true},
    {"like_star_ignores_case", "SELECT CODCLI FROM CLIENTI WHERE RAGSOC LIKE 'B*'", false},
    {"like_star_at_both_ends", "SELECT CODCLI FROM CLIENTI WHERE RAGSOC LIKE '*SRL*'", false},
    {"not_like", "SELECT CODCLI FROM CLIENTI WHERE RAGSOC NOT LIKE '*SS*'", false},
    {"like_digit_and_one_char", "SELECT CODCLI FROM CLIENTI WHERE CAP LIKE '?0##0'", false},
    {"like_on_a_number", "SELECT NUMORD FROM ORDINI WHERE NUMORD * 7 LIKE '*4'", false},
    {"top_keeps_ties",
     "SELECT TOP 1 NUMORD, TOTALE FROM ORDINI ORDER BY TOTALE DESC", false},
    {"top_percent_rounds_up", "SELECT TOP 50 PERCENT NUMORD FROM ORDINI ORDER BY NUMORD", true},
    {"text_plus_text_concatenates",
     "SELECT CODCLI + ' ' + CITTA FROM CLIENTI ORDER BY CODCLI", true},
    {"ampersand_keeps_null_as_empty", "SELECT CITTA & NOTE FROM CLIENTI ORDER BY CODCLI", true},
    {"ampersand_of_text_and_numbers",
     "SELECT 'Ordine n. ' & NUMORD & ' di ' & CODCLI & ': ' & (TOTALE > 100) FROM ORDINI", false},
    {"number_column_against_numeric_text", "SELECT CODART FROM DETT_ORD WHERE NUMORD = '3'",
     false},
    {"text_column_against_number", "SELECT CODCLI FROM CLIENTI WHERE CAP = 100", false},
    {"number_against_text_column",
     "SELECT O.NUMORD FROM ORDINI AS O, CLIENTI AS C WHERE O.NUMORD * 100 = C.CAP", false},
    {"comparisons_as_values",
     "SELECT CODCLI, (FIDO > 600) AS ALTO, NOT ATTIVO AS SPENTO, ATTIVO AND (FIDO > 0) "
     "FROM CLIENTI ORDER BY CODCLI",
     true},
    {"yes_no_column_as_condition", "SELECT CODCLI FROM CLIENTI WHERE ATTIVO", false},
    {"not_yes_no_and_comparison",
     "SELECT CODCLI FROM CLIENTI WHERE NOT ATTIVO AND FIDO >= 0", false},
    {"yes_no_against_true", "SELECT NUMORD FROM ORDINI WHERE EVASO = True", false},
    {"comparison_sorts_matches_first",
     "SELECT CODCLI FROM CLIENTI ORDER BY (CITTA = 'ROMA'), CODCLI", true},
    {"iif_condition_in_where",
     "SELECT CODCLI FROM CLIENTI WHERE IIf(FIDO Is Null, 0, FIDO) < 600", false},
    // Nulls come first going up and last going down, as Jet sorts them
    {"nulls_first_ascending", "SELECT CODCLI FROM CLIENTI ORDER BY CAP, CODCLI", true},
    {"nulls_last_descending", "SELECT CODCLI FROM CLIENTI ORDER BY DATAINS DESC", true},
    {"parameterised_criterion",
     "SELECT NUMORD FROM ORDINI WHERE CODCLI = ? AND TOTALE > ?", false, {"c001", 100}},
    // a whole-number field over a fraction given as a parameter (a currency's new factor)
    {"whole_number_divided_by_a_parameter", "SELECT NUMORD / ? FROM ORDINI", false,
     {1936.27}},
    {"parameter_in_like_of_text", "SELECT CODCLI FROM CLIENTI WHERE CITTA = ?", false,
     {"ROMA"}},
    {"slash_always_floating", "SELECT NUMORD, NUMORD / 2, 7 / 2 FROM ORDINI", false},
    {"backslash_and_mod", "SELECT NUMORD, NUMORD \\ 2, NUMORD MOD 2 FROM ORDINI", false},
    {"avg_of_whole_numbers", "SELECT Avg(RIGA), Avg(NUMORD) FROM DETT_ORD", false},
    {"exists_with_correlation",
     "SELECT CODCLI FROM CLIENTI AS C WHERE EXISTS "
     "(SELECT * FROM ORDINI O WHERE O.CODCLI = C.CODCLI AND O.EVASO)",
     false},
    {"in_subquery", "SELECT CODCLI FROM CLIENTI WHERE CODCLI IN "
                    "(SELECT CODCLI FROM ORDINI WHERE TOTALE >= 200)",
     false},
    {"star_spells_out_fields", "SELECT * FROM ORDINI WHERE NUMORD = 1", false},
    {"table_star_beside_field",
     "SELECT O.*, C.CITTA FROM ORDINI O INNER JOIN CLIENTI C ON O.CODCLI = C.CODCLI", false},
    {"star_of_join_names_repeated_fields",
     "SELECT * FROM ORDINI INNER JOIN CLIENTI ON ORDINI.CODCLI = CLIENTI.CODCLI "
     "WHERE NUMORD = 4",
     false},
    {"derived_table_without_alias",
     "SELECT Count(*) FROM (SELECT DISTINCT CODCLI FROM ORDINI)", false},
    {"group_ignores_case",
     "SELECT Count(*) FROM (SELECT CODCLI FROM ORDINI GROUP BY CODCLI) AS G", false},
    {"computed_text_compares_without_case",
     "SELECT CODCLI FROM CLIENTI WHERE UCase(CITTA) = 'roma'", false},
    {"len_of_text_and_number", "SELECT Len(CODCLI), Len(NUMORD) FROM ORDINI", false},
    {"union_sorted_by_name",
     "SELECT CODCLI FROM CLIENTI WHERE CITTA = 'ROMA' UNION "
     "SELECT CODCLI FROM CLIENTI WHERE CAP = '20100' ORDER BY CODCLI",
     true},
    {"division_by_zero_is_null", "SELECT NUMORD / (NUMORD - 1) FROM ORDINI", false},
    {"whole_numbers_reckoned_past_their_type",
     "SELECT RIGA * RIGA, NUMORD * 1000000000, RIGA + RIGA * 200 FROM DETT_ORD", false},
    {"decimal_literal_is_floating", "SELECT QTA * 1.5, PREZZO - 0.25 FROM DETT_ORD", false},
    {"numeric_text_in_arithmetic", "SELECT CODCLI, CAP + 1, CAP * 2 FROM CLIENTI", false},
    {"nz_without_default_on_text", "SELECT CODCLI, Nz(NOTE) FROM CLIENTI", false},
    {"nz_of_number_with_text_default", "SELECT CODCLI, Nz(PROVV, 'n/d') FROM CLIENTI", false},
    {"isnull_as_value_and_condition",
     "SELECT CODCLI, IsNull(DATAINS) FROM CLIENTI WHERE IsNull(NOTE) OR NOT IsNull(CAP)", false},
    {"xor_eqv_imp_conditions",
     "SELECT CODCLI FROM CLIENTI WHERE (ATTIVO XOR FIDO > 600) OR (ATTIVO EQV CAP IS NULL) "
     "OR (ATTIVO IMP FIDO > 2000)",
     false},
    {"switch_of_ranges",
     "SELECT CODCLI, Switch(FIDO > 600, 'alto', FIDO > 0, 'medio', True, 'nullo') FROM CLIENTI",
     false},
    {"scalar_subquery_counts",
     "SELECT C.CODCLI, (SELECT Count(*) FROM ORDINI O WHERE O.CODCLI = C.CODCLI) AS N "
     "FROM CLIENTI C",
     false},
    {"nested_join",
     "SELECT C.CODCLI, D.CODART FROM CLIENTI C INNER JOIN (ORDINI O INNER JOIN DETT_ORD D "
     "ON O.NUMORD = D.NUMORD) ON C.CODCLI = O.CODCLI",
     false},
    {"right_join_keeps_orphan_rows",
     "SELECT D.NUMORD, O.CODCLI FROM ORDINI O RIGHT JOIN DETT_ORD D ON O.NUMORD = D.NUMORD",
     false},
    {"date_and_time_equality",
     "SELECT CODCLI FROM CLIENTI WHERE DATAINS = #6/30/2024 10:30:00#", false},
    {"distinct_ignores_case", "SELECT DISTINCT UCase(CITTA) FROM CLIENTI", false},
    {"group_by_computed_text",
     "SELECT UCase(CITTA) AS C, Count(*) AS N FROM CLIENTI GROUP BY UCase(CITTA) "
     "HAVING Count(*) > 1",
     false},
    {"order_by_computed_text",
     "SELECT CODCLI FROM CLIENTI ORDER BY UCase(RAGSOC) DESC", true},
    {"in_list_of_texts", "SELECT CODCLI FROM CLIENTI WHERE CITTA IN ('ROMA', 'milano')", false},
    {"text_column_in_numbers", "SELECT CODCLI FROM CLIENTI WHERE CAP IN (100, 20100)", false},
    {"text_column_between_numbers", "SELECT CODCLI FROM CLIENTI WHERE CAP BETWEEN 1 AND 2", false},
    {"text_between", "SELECT CODCLI FROM CLIENTI WHERE RAGSOC BETWEEN 'b' AND 'o'", false},
    {"top_in_subquery",
     "SELECT CODCLI FROM ORDINI WHERE NUMORD IN "
     "(SELECT TOP 2 NUMORD FROM ORDINI ORDER BY TOTALE DESC)",
     false},
    {"derived_table_star_with_alias",
     "SELECT T.* FROM (SELECT CODCLI, FIDO * 2 AS DOPPIO FROM CLIENTI) AS T "
     "WHERE T.DOPPIO > 0",
     false},
};
INSTANTIATE_TEST_SUITE_P(Server, PgQuery, ::testing::ValuesIn(kQueries),
                         [](const auto& i) { return std::string(i.param.id); });

// An action statement and a query that shows its effect.
struct ChangeCase {
    const char* id;
    const char* jet;
    const char* check;  // read on both afterwards
    QVariantList params;
};

void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.id; }

class PgChange : public PgDialect, public ::testing::WithParamInterface<ChangeCase> {};

// Two checks in turn: both() compares the number of rows changed, then the check query compares
// what the tables hold. The second is needed because equal counts can hide different values.
TEST_P(PgChange, LeavesTheRowsSqliteLeaves) {
    const ChangeCase& c = GetParam();
    SCOPED_TRACE(onServer(c.jet).sql);
    both(c.jet, c.params);
    // Sorted without asking, since the check queries carry no ORDER BY.
    EXPECT_EQ(sorted(remote(c.check)), sorted(local(c.check)));
}

// In update_join_adds_every_match client C001 meets orders 1, 2 and 5, so counting every match
// takes FIDO to 1000 + 150.5 + 200 + 10 = 1360.5; a plain UPDATE ... FROM in PostgreSQL would
// apply just one of them. STORICO keeps its fields in another order than ORDINI, so copying by
// position would put NUMORD into TOTALE. The delete with a join removes the lines of orders 1 and
// 4 and leaves those of order 9, which have no order to join.
const ChangeCase kChanges[] = {
    {"update_inner_join_set",
     "UPDATE ORDINI INNER JOIN CLIENTI ON ORDINI.CODCLI = CLIENTI.CODCLI "
     "SET ORDINI.EVASO = True WHERE CLIENTI.CITTA = 'Roma'",
     "SELECT NUMORD, EVASO FROM ORDINI"},
    {"update_join_adds_every_match",
     "UPDATE CLIENTI INNER JOIN ORDINI ON CLIENTI.CODCLI = ORDINI.CODCLI "
     "SET CLIENTI.FIDO = CLIENTI.FIDO + ORDINI.TOTALE",
     "SELECT CODCLI, FIDO FROM CLIENTI"},
    {"delete_with_join",
     "DELETE DETT_ORD.* FROM DETT_ORD INNER JOIN ORDINI ON DETT_ORD.NUMORD = ORDINI.NUMORD "
     "WHERE ORDINI.EVASO = True",
     "SELECT NUMORD, RIGA FROM DETT_ORD"},
    {"delete_orphans", "DELETE FROM DETT_ORD WHERE NUMORD NOT IN (SELECT NUMORD FROM ORDINI)",
     "SELECT NUMORD, RIGA FROM DETT_ORD"},
    {"delete_star_from", "DELETE * FROM ORDINI WHERE NOT EVASO", "SELECT NUMORD FROM ORDINI"},
    {"insert_select_star_matched_by_name", "INSERT INTO STORICO SELECT * FROM ORDINI WHERE EVASO",
     "SELECT NUMORD, CODCLI, TOTALE, EVASO, DATAORD FROM STORICO"},
    {"insert_values_in_field_order",
     "INSERT INTO ORDINI VALUES (6, 'D004', #7/1/2024#, 1.5, False)",
     "SELECT * FROM ORDINI"},
    {"insert_named_fields_with_parameters",
     "INSERT INTO DETT_ORD (NUMORD, RIGA, CODART) VALUES (?, 3, ?)",
     "SELECT * FROM DETT_ORD",
     {2, "ART7"}},
    {"update_join_takes_a_matching_value",
     "UPDATE ORDINI INNER JOIN CLIENTI ON ORDINI.CODCLI = CLIENTI.CODCLI "
     "SET ORDINI.TOTALE = CLIENTI.FIDO WHERE ORDINI.EVASO",
     "SELECT NUMORD, TOTALE FROM ORDINI"},
    {"insert_select_named_with_expression",
     "INSERT INTO STORICO (NUMORD, TOTALE, EVASO) SELECT NUMORD + 100, TOTALE / 2, "
     "TOTALE > 100 FROM ORDINI",
     "SELECT NUMORD, TOTALE, EVASO FROM STORICO"},
    {"update_with_parameter", "UPDATE CLIENTI SET FIDO = FIDO * 2 WHERE CODCLI = ?",
     "SELECT CODCLI, FIDO FROM CLIENTI", {"c001"}},
    {"update_sets_comparison_as_yes_no", "UPDATE CLIENTI SET ATTIVO = (FIDO > 600)",
     "SELECT CODCLI, ATTIVO FROM CLIENTI"},
};
INSTANTIATE_TEST_SUITE_P(Server, PgChange, ::testing::ValuesIn(kChanges),
                         [](const auto& i) { return std::string(i.param.id); });

// A value of the pivot as the server gave it: numbers as numbers, so the cells compare as such.
QVariant pivotValue(const std::string& text) {
    // A null pivot value has to return as a null, or it would be looked for as the text Null.
    if (text == "Null") return QVariant::fromValue(nullptr);
    bool ok = false;
    const double d = QString::fromStdString(text).toDouble(&ok);
    // Text that does not parse as a number is kept as it is; 150.5 becomes the double 150.5.
    return ok ? QVariant(d) : QVariant(QString::fromStdString(text));
}

// The columns of a TRANSFORM depend on the data, so one statement cannot give them. The first
// query reads the values of the PIVOT expression, and the second is written from them with one
// column a value. For C001 the cells are 150.5 for evaded orders and 200 + 10 = 210 for the
// others.
TEST_F(PgDialect, TransformRunsInTwoStepsOnTheServer) {
    const char* jet =
        "TRANSFORM Sum(O.TOTALE) AS S SELECT C.CODCLI FROM CLIENTI C INNER JOIN ORDINI O "
        "ON C.CODCLI = O.CODCLI GROUP BY C.CODCLI PIVOT O.EVASO";
    const Translation t = onServer(jet);
    // std::get throws if the translator chose another kind of plan, which fails the test at this
    // point.
    const auto& plan = std::get<TransformPlan>(t.plan);
    std::vector<QVariant> values;
    for (const std::string& v : m_pg.run(plan.valuesSql)) values.push_back(pivotValue(v));
    // EVASO occurs as both True and False in the joined orders, so two columns are due. The
    // columns below are built from these values, hence the ASSERT.
    ASSERT_EQ(values.size(), 2u);
    const Rows got = m_pg.run(pivotSql(plan, values, Dialect::Postgres));
    EXPECT_EQ(sorted(got), sorted(local(jet)));
    // Opened a second time for its field names, which local() does not return.
    Recordset rs = m_db.openRecordset(jet, RecordsetType::Snapshot);
    const auto names = pivotColumnNames(plan, values);
    // The one leading field is CODCLI, the row heading; the pivot columns follow it, hence the
    // offset of one in the loop.
    ASSERT_EQ(rs.fieldCount(), 1 + int(names.size()));
    for (std::size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(rs.field(int(i) + 1).name, names[i]);
}

// The server runs only the SELECT part of the plan and creates no table, while SQLite carries out
// the whole statement. Reading COPIA back shows what the target received: orders 1 to 4, since
// order 5 is dated 2025.
TEST_F(PgDialect, SelectIntoSelectsOnTheServerWhatTheTargetGets) {
    const char* jet = "SELECT NUMORD, TOTALE * 2 AS DOPPIO, EVASO INTO COPIA FROM ORDINI "
                      "WHERE DATAORD < #1/1/2025#";
    const Translation t = onServer(jet);
    const Rows got = m_pg.run(std::get<SelectIntoPlan>(t.plan).selectSql);
    m_db.execute(jet, ExecuteMode::FailOnError);
    EXPECT_EQ(sorted(got), sorted(local("SELECT * FROM COPIA")));
}

// Takes the row identity from the rowid form and uses it to fetch the row again, as it is of use
// only if it leads back to the same record.
TEST_F(PgDialect, RowidSelectFindsTheRowOnTheServer) {
    const Translation t = onServer("SELECT NUMORD, TOTALE FROM ORDINI WHERE NUMORD = 3");
    ASSERT_FALSE(t.rowidSql.empty());
    const Rows withRowid = m_pg.run(t.rowidSql);
    // Guards the access to the first row below.
    ASSERT_EQ(withRowid.size(), 1u);
    // The identity is the first cell, so it ends at the first bar.
    const std::string rowid = withRowid[0].substr(0, withRowid[0].find('|'));
    EXPECT_EQ(m_pg.run("SELECT \"numord\" FROM \"ordini\" WHERE jet_rowid = " + rowid),
              Rows{"3"});
}

// The two fragments are translated separately and must fit together in one handwritten statement
// that uses the physical names.
TEST_F(PgDialect, CriterionAndSortRunOnTheServer) {
    const QString table = QStringLiteral("CLIENTI");
    const Translation where =
        translateCriterion("CITTA = 'roma' AND ATTIVO", table, m_lookup, Dialect::Postgres);
    const Translation order = translateSort("CAP DESC, CODCLI", table, m_lookup, Dialect::Postgres);
    const Rows got = m_pg.run("SELECT \"codcli\" FROM \"clienti\" WHERE " + where.sql +
                              " ORDER BY " + order.sql);
    // Compared without sorting, because the order is part of the test. CAP is text, so descending
    // puts '100' (C003) before '00100' (C001).
    EXPECT_EQ(got, local("SELECT CODCLI FROM CLIENTI WHERE CITTA = 'roma' AND ATTIVO "
                         "ORDER BY CAP DESC, CODCLI"));
}

TEST_F(PgDialect, FindCriterionWithLiftedLiteralsBindsOnTheServer) {
    // a find lifts the compared literals into parameters; the server infers their types
    const CriterionShape shape =
        liftComparedLiterals("CITTA = 'ROMA' AND FIDO >= 500 AND DATAINS < #1/1/2025#");
    // Three values are compared but two are lifted; the remaining one has to stay in shape.text,
    // or the bound list would come up short.
    ASSERT_EQ(shape.literals.size(), 2);
    const Translation where = translateCriterion(shape.text, QStringLiteral("CLIENTI"), m_lookup,
                                                 Dialect::Postgres);
    // The literals are bound in list order, so the first belongs to $1 and the second to $2.
    const Rows got = m_pg.run("SELECT \"codcli\" FROM \"clienti\" WHERE " + where.sql,
                              {shape.literals.begin(), shape.literals.end()});
    // The expected rows come from the criterion with its literals still in place, so lifting must
    // not change the outcome: C001 alone qualifies, as C003 has no FIDO.
    EXPECT_EQ(got, local("SELECT CODCLI FROM CLIENTI WHERE CITTA = 'ROMA' AND FIDO >= 500 "
                         "AND DATAINS < #1/1/2025#"));
}

}  // namespace
}  // namespace ordivo::db::internal::sql::test

// The database handle end to end: Jet statements in, rows out; execute modes; opening errors;
// read-only use; compaction.
#include "DatabaseTest.h"

#include "platform/vb/Clock.h"
#include "platform/vb/Convert.h"

#include <QFile>

#include <sqlite3.h>

namespace ordivo::db::test {
namespace {

class StatementTest : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        for (const char* sql : {
                 "CREATE TABLE LISTINI (ID_INTERNO TEXT(20), DESCR TEXT(50), [DEFAULT] YESNO, "
                 "[C/C] TEXT(10))",
                 "INSERT INTO LISTINI VALUES ('B', 'Beta', False, 'x')",
                 "INSERT INTO LISTINI VALUES ('PRINCIPALE', 'Listino base', True, 'y')",
                 "INSERT INTO LISTINI (ID_INTERNO, DESCR) VALUES ('A', 'Alfa')",
                 "CREATE TABLE MOV (ID COUNTER, CODICE TEXT(10), QTA LONG, LIB2 LONG, "
                 "DATA DATETIME)",
                 "INSERT INTO MOV (CODICE, QTA, LIB2, DATA) VALUES ('P1', 2, 5, #12/30/2024#)",
                 "INSERT INTO MOV (CODICE, QTA, LIB2, DATA) VALUES ('P1', 3, 7, #01/15/2025#)",
                 "INSERT INTO MOV (CODICE, QTA, LIB2, DATA) VALUES ('P2', 4, 4, #02/01/2025#)",
                 "CREATE TABLE PROD (CODICE TEXT(10), GIAC LONG, DESCR TEXT(30))",
                 "CREATE UNIQUE INDEX CODPROD ON PROD (CODICE)",
                 "INSERT INTO PROD VALUES ('P1', 0, 'vite ab')",
                 "INSERT INTO PROD VALUES ('P2', 0, 'dado')",
                 "INSERT INTO PROD VALUES ('P3', 0, 'abrasivo')"})
            m_db.execute(sql, ExecuteMode::FailOnError);
    }
    QStringList rows(const QString& jet) { return rowsOf(m_db.openRecordset(jet)); }
};

struct StatementCase {
    const char* id;
    std::vector<const char*> statements;  // run first, failing on error
    const char* query;
    QStringList expected;
};

const StatementCase kStatements[] = {
    {"yesno_named_default_and_slash_field", {},
     "SELECT ID_INTERNO, [DEFAULT], [C/C] FROM LISTINI WHERE [DEFAULT] = True",
     {"PRINCIPALE|-1|y"}},
    {"main_list_first", {},
     "SELECT ID_INTERNO FROM LISTINI ORDER BY (ID_INTERNO='PRINCIPALE'), DESCR",
     {"PRINCIPALE", "A", "B"}},
    {"iif_instr_scoring", {},
     "SELECT CODICE FROM PROD ORDER BY IIf(InStr(DESCR, 'ab') = 1, 0, "
     "IIf(InStr(DESCR, 'ab') > 0, 1, 2)), CODICE",
     {"P3", "P1", "P2"}},
    {"date_literal", {}, "SELECT QTA FROM MOV WHERE DATA = #01/15/2025#", {"3"}},
    {"date_plus_days", {}, "SELECT ID FROM MOV WHERE DATA + 30 > #02/10/2025# ORDER BY ID",
     {"2", "3"}},
    {"year_groups", {},
     "SELECT Year(DATA), Count(*) FROM MOV GROUP BY Year(DATA) ORDER BY Year(DATA)",
     {"2024|1", "2025|2"}},
    {"like_star", {}, "SELECT CODICE FROM PROD WHERE DESCR LIKE '*ab*' ORDER BY CODICE",
     {"P1", "P3"}},
    {"equals_null_matches_nothing", {}, "SELECT ID_INTERNO FROM LISTINI WHERE [C/C] = Null", {}},
    {"average_of_whole_division_is_floating", {}, "SELECT AVG(LIB2/QTA) FROM MOV",
     {"1.944444444"}},
    {"top", {}, "SELECT TOP 2 ID FROM MOV ORDER BY ID DESC", {"3", "2"}},
    // Two movements of P1 (5 and 7) both apply to the one product row: 12, as the old engine.
    {"update_join_sums_each_match",
     {"UPDATE PROD INNER JOIN MOV ON PROD.CODICE = MOV.CODICE SET PROD.GIAC = PROD.GIAC + "
      "MOV.LIB2"},
     "SELECT CODICE, GIAC FROM PROD ORDER BY CODICE", {"P1|12", "P2|4", "P3|0"}},
    {"delete_join",
     {"DELETE PROD.* FROM PROD INNER JOIN MOV ON PROD.CODICE = MOV.CODICE WHERE MOV.QTA = 4"},
     "SELECT CODICE FROM PROD ORDER BY CODICE", {"P1", "P3"}},
    {"insert_select_star_matches_names",
     {"CREATE TABLE PROD2 (GIAC LONG, DESCR TEXT(30), CODICE TEXT(10))",
      "INSERT INTO PROD2 SELECT * FROM PROD"},
     "SELECT CODICE, GIAC, DESCR FROM PROD2 WHERE CODICE = 'p1'", {"P1|0|vite ab"}},
    {"transform_pivot", {},
     "TRANSFORM Sum(QTA) SELECT CODICE FROM MOV GROUP BY CODICE PIVOT Year(DATA)",
     {"P1|2|3", "P2|Null|4"}},
    {"autonumber_added_to_rows", {"ALTER TABLE PROD ADD COLUMN NUM COUNTER"},
     "SELECT CODICE, NUM FROM PROD ORDER BY NUM", {"P1|1", "P2|2", "P3|3"}},
    {"delete_star", {"DELETE * FROM MOV WHERE CODICE = 'p1'"}, "SELECT Count(*) FROM MOV", {"1"}},
    // A Currency field keeps four decimals whatever a statement computes.
    {"currency_keeps_four_decimals",
     {"CREATE TABLE PREZZI (CODICE TEXT(10), PREZZO CURRENCY)",
      "INSERT INTO PREZZI VALUES ('A', 10 / 3)",
      "UPDATE PREZZI SET PREZZO = PREZZO * 1.22 WHERE CODICE = 'A'"},
     "SELECT PREZZO, PREZZO * 10000 = Int(PREZZO * 10000) FROM PREZZI", {"4.0666|-1"}},
    // A Single field holds what a float holds, whatever a statement writes.
    {"single_keeps_float_precision",
     {"CREATE TABLE SCONTI (CODICE TEXT(10), SCONTO SINGLE)",
      "INSERT INTO SCONTI VALUES ('A', 0.1)", "INSERT INTO SCONTI VALUES ('B', 1)",
      "INSERT INTO SCONTI VALUES ('C', -16777217)"},
     "SELECT SCONTO FROM SCONTI ORDER BY CODICE", {"0.1000000015", "1", "-16777216"}},
    {"single_rounded_on_update_and_added_later",
     {"ALTER TABLE PROD ADD COLUMN PESO SINGLE", "UPDATE PROD SET PESO = 1 / 3"},
     "SELECT DISTINCT PESO FROM PROD", {"0.3333333433"}},
    {"yesno_true_is_minus_one", {"UPDATE LISTINI SET [DEFAULT] = 1 WHERE ID_INTERNO = 'A'"},
     "SELECT ID_INTERNO, [DEFAULT] FROM LISTINI WHERE [DEFAULT] = True ORDER BY ID_INTERNO",
     {"A|-1", "PRINCIPALE|-1"}},
    {"yesno_null_is_no_and_keeps_the_row",
     {"INSERT INTO LISTINI (ID_INTERNO, [DEFAULT]) VALUES ('N', Null)"},
     "SELECT ID_INTERNO, [DEFAULT] FROM LISTINI WHERE [DEFAULT] = False ORDER BY ID_INTERNO",
     {"A|0", "B|0", "N|0"}},
    {"currency_added_later_too",
     {"ALTER TABLE PROD ADD COLUMN COSTO CURRENCY", "UPDATE PROD SET COSTO = 1 / 3"},
     "SELECT DISTINCT COSTO FROM PROD", {"0.3333"}},
    // A Date/Time column or date expression reaches the functions as a date, not a day number.
    {"functions_see_dates_as_dates", {},
     "SELECT IsDate(DATA), CStr(DATA), DATA & '', Format(DATA), Year(DATA), "
     "CStr(DATA + 1), CStr(DateAdd('m', 1, DATA)), IsDate(#12/31/2024#), IsDate(45000) "
     "FROM MOV WHERE ID = 3",
     {"-1|01/02/2025|01/02/2025|01/02/2025|2025|02/02/2025|01/03/2025|-1|0"}},
    {"null_date_stays_null_in_functions", {"UPDATE MOV SET DATA = Null WHERE ID = 3"},
     "SELECT IsDate(DATA), DATA & 'x' FROM MOV WHERE ID = 3", {"0|x"}},
    // Computed dates and Yes/No values read as what they are, not as bare numbers.
    {"computed_date_and_flag", {},
     "SELECT Max(DATA) + 30, (QTA > 2) FROM MOV WHERE ID = 3", {"03/03/2025 00:00:00|-1"}},
};

class StatementTableTest : public StatementTest,
                           public ::testing::WithParamInterface<StatementCase> {};

TEST_P(StatementTableTest, RowsAsTheOldEngineGave) {
    for (const char* s : GetParam().statements) m_db.execute(s, ExecuteMode::FailOnError);
    EXPECT_EQ(rows(GetParam().query), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Jet, StatementTableTest, ::testing::ValuesIn(kStatements),
                         [](const auto& info) { return std::string(info.param.id); });

// A Single written by a statement holds exactly what a C++ float holds: ties to even, the
// steps below the normal range, negative values and whole numbers past 2^24.
struct SingleCase {
    const char* id;
    double written;
};
const SingleCase kSingle[] = {
    {"tenth", 0.1}, {"third", 1.0 / 3}, {"whole", 7}, {"zero", 0}, {"negative", -2.675},
    {"tie_down_to_even", 16777217}, {"tie_up_to_even", 16777219},
    {"tie_negative", -16777221}, {"above_tie", 16777217.000001},
    {"large", 3.4e38}, {"smallest_normal", 1.1754943508222875e-38},
    {"below_normal", 3.3e-39}, {"smallest_step", 1.401298464324817e-45},
    {"half_smallest_step_to_zero", 7.006492321624085e-46}, {"money", 1234567.89},
};

class SingleTableTest : public CasesOnBackends<StatementTest, SingleCase> {};

TEST_P(SingleTableTest, HoldsWhatAFloatHolds) {
    m_db.execute("CREATE TABLE PESI (ID LONG, PESO SINGLE)", ExecuteMode::FailOnError);
    const double v = GetParam().written;
    m_db.execute("INSERT INTO PESI VALUES (1, ?)", ExecuteMode::FailOnError, {v});
    m_db.execute("INSERT INTO PESI VALUES (2, 0)", ExecuteMode::FailOnError);
    m_db.execute("UPDATE PESI SET PESO = ? WHERE ID = 2", ExecuteMode::FailOnError, {v});
    Recordset rs = m_db.openRecordset("SELECT PESO FROM PESI ORDER BY ID");
    for (; !rs.eof(); rs.moveNext())
        EXPECT_EQ(rs.value(0).toDouble(), double(float(v)));
}

INSTANTIATE_TEST_SUITE_P(Values, SingleTableTest,
                         ::testing::Combine(::testing::ValuesIn(kSingle), kBothBackends),
                         caseOnBackend<SingleCase>);

// The same cases on a server archive.
class StatementBackendTest : public OnBackends<StatementTest> {};

// The rules of all Currency, Single and Yes/No columns of a table act together: a statement
// writing one of them leaves the others as stored, and a column added later is kept as well.
TEST_P(StatementBackendTest, KeptColumnsOfOneTableActTogether) {
    for (const char* sql : {
             "CREATE TABLE RIGHE (ID LONG, PREZZO CURRENCY, SCONTO SINGLE, OMAGGIO YESNO, "
             "NOTE TEXT(10))",
             "INSERT INTO RIGHE (ID, PREZZO, SCONTO, OMAGGIO) VALUES (1, 10 / 3, 0.1, 5)",
             "INSERT INTO RIGHE (ID, PREZZO, SCONTO, OMAGGIO) VALUES (2, 1.5, 0.5, 0)",
             "UPDATE RIGHE SET SCONTO = 1 / 3 WHERE ID = 2",
             "UPDATE RIGHE SET NOTE = 'x', OMAGGIO = Null WHERE ID = 1",
             "ALTER TABLE RIGHE ADD COLUMN COSTO CURRENCY",
             "UPDATE RIGHE SET COSTO = PREZZO / 7, PREZZO = PREZZO * 1.22",
             // A value no float holds stays when another column of its row is kept.
             "INSERT INTO RIGHE (ID, PREZZO, SCONTO, OMAGGIO) VALUES (3, 0, 1E300, 0)",
             "UPDATE RIGHE SET OMAGGIO = 7 WHERE ID = 3"})
        m_db.execute(sql, ExecuteMode::FailOnError);
    EXPECT_EQ(rows("SELECT ID, PREZZO, SCONTO, OMAGGIO, COSTO FROM RIGHE ORDER BY ID"),
              QStringList({"1|4.0666|0.1000000015|0|0.4762", "2|1.83|0.3333333433|0|0.2143",
                           "3|0|1e+300|-1|Null"}));
}

TEST_P(StatementBackendTest, LenientSkipsBadRowsFailOnErrorLeavesNothing) {
    m_db.execute("CREATE TABLE NUOVI (CODICE TEXT(10), GIAC LONG, DESCR TEXT(30))");
    m_db.execute("INSERT INTO NUOVI VALUES ('p2', 1, 'doppio')");
    m_db.execute("INSERT INTO NUOVI VALUES ('P4', 1, 'nuovo')");
    const char* copy = "INSERT INTO PROD SELECT * FROM NUOVI";
    EXPECT_EQ(errorOf([&] { m_db.execute(copy, ExecuteMode::FailOnError); }), err::DuplicateKey);
    EXPECT_EQ(rows("SELECT Count(*) FROM PROD"), QStringList({"3"}));
    EXPECT_EQ(m_db.execute(copy, ExecuteMode::Lenient), 1);
    EXPECT_EQ(m_db.recordsAffected(), 1);
    EXPECT_EQ(rows("SELECT CODICE FROM PROD ORDER BY CODICE"),
              QStringList({"P1", "P2", "P3", "P4"}));
    // A Null for a Yes/No field is No, not a broken rule: the row stays.
    EXPECT_EQ(m_db.execute("INSERT INTO LISTINI (ID_INTERNO, [DEFAULT]) VALUES ('M', Null)"), 1);
    EXPECT_EQ(rows("SELECT [DEFAULT] FROM LISTINI WHERE ID_INTERNO = 'M'"), QStringList({"0"}));
}

// An INSERT without fail-on-error adds the rows it can: one too long for a field, one without
// a required value, or one taking another row's key is left out.
TEST_P(StatementBackendTest, LenientInsertPassesOverRowsBreakingARule) {
    m_db.execute("CREATE TABLE NUOVI (CODICE TEXT(10), GIAC LONG, DESCR TEXT(40))");
    m_db.execute("CREATE TABLE OBBL (CODICE TEXT(10) NOT NULL, DESCR TEXT(30))");
    for (const char* row : {"('P4', 1, 'nuovo')", "('P5', 1, 'descrizione piu lunga di trenta')",
                            "('p1', 1, 'doppio')", "('P6', 2, 'ultimo')"})
        m_db.execute(QString("INSERT INTO NUOVI VALUES ") + row);
    const char* copy = "INSERT INTO PROD SELECT * FROM NUOVI";
    EXPECT_NE(errorOf([&] { m_db.execute(copy, ExecuteMode::FailOnError); }), 0);
    EXPECT_EQ(rows("SELECT Count(*) FROM PROD"), QStringList({"3"}));
    EXPECT_EQ(m_db.execute(copy, ExecuteMode::Lenient), 2);
    EXPECT_EQ(rows("SELECT CODICE FROM PROD ORDER BY CODICE"),
              QStringList({"P1", "P2", "P3", "P4", "P6"}));
    EXPECT_EQ(m_db.execute("INSERT INTO OBBL SELECT IIf(GIAC = 2, Null, CODICE), DESCR "
                           "FROM PROD WHERE CODICE >= 'P4'", ExecuteMode::Lenient),
              1);
    EXPECT_EQ(rows("SELECT CODICE FROM OBBL"), QStringList({"P4"}));
}

// An UPDATE without fail-on-error changes the rows it can: a row whose new value is too long
// for its field, or takes another row's key, stays as it was.
TEST_P(StatementBackendTest, LenientUpdatePassesOverRowsBreakingARule) {
    const char* longer = "UPDATE PROD SET DESCR = DESCR & ' 1234567890123456789012'";
    EXPECT_EQ(errorOf([&] { m_db.execute(longer, ExecuteMode::FailOnError); }),
              err::FieldTooSmall);
    EXPECT_EQ(m_db.execute(longer, ExecuteMode::Lenient), 2);
    EXPECT_EQ(rows("SELECT DESCR FROM PROD ORDER BY CODICE"),
              QStringList({"vite ab 1234567890123456789012", "dado 1234567890123456789012",
                           "abrasivo"}));
    EXPECT_EQ(m_db.execute("UPDATE PROD SET CODICE = ? WHERE CODICE <> ?", ExecuteMode::Lenient,
                           {"P1", "P3"}), 1);  // P1 itself; P2 would be a second P1
    EXPECT_EQ(rows("SELECT CODICE FROM PROD ORDER BY CODICE"),
              QStringList({"P1", "P2", "P3"}));
}

TEST_P(StatementBackendTest, ParametersAndRowsAffected) {
    EXPECT_EQ(m_db.execute("UPDATE PROD SET GIAC = ? WHERE CODICE = ?", ExecuteMode::FailOnError,
                           {9, "p2"}), 1);
    EXPECT_EQ(rows("SELECT GIAC FROM PROD WHERE CODICE = 'P2'"), QStringList({"9"}));
    // Outside text stays a value, whatever it holds.
    EXPECT_EQ(m_db.execute("UPDATE PROD SET DESCR = ? WHERE CODICE = 'P3'",
                           ExecuteMode::FailOnError, {"x'; DROP TABLE PROD; --"}), 1);
    EXPECT_TRUE(m_db.hasTable("PROD"));
    EXPECT_EQ(errorOf([&] { m_db.execute("UPDATE PROD SET GIAC = ?"); }), err::TooFewParameters);
    EXPECT_EQ(errorOf([&] { m_db.execute("SELECT * FROM PROD"); }), err::NotSelectQuery);
    EXPECT_EQ(errorOf([&] { m_db.openRecordset("SELECT * FROM NESSUNA"); }), err::NoSuchTable);
    // A bare name opens a table, whatever the recordset's kind: one not there is missing, it is
    // never read as a statement.
    for (const RecordsetType type :
         {RecordsetType::Table, RecordsetType::Dynaset, RecordsetType::Snapshot,
          RecordsetType::ForwardOnly}) {
        EXPECT_EQ(errorOf([&] { m_db.openRecordset("NESSUNA", type); }), err::NoSuchTable);
        EXPECT_EQ(errorOf([&] { m_db.openRecordset("[NESSUNA]", type); }), err::NoSuchTable);
    }
    // A name that is no field asks for a value, as Jet does; it never reads as its own text.
    EXPECT_EQ(errorOf([&] { m_db.openRecordset("SELECT CODICE FROM PROD WHERE NESSUNO = 1"); }),
              err::TooFewParameters);
    EXPECT_EQ(errorOf([&] { m_db.execute("UPDATE PROD SET DESCR = [NESSUNO]"); }),
              err::TooFewParameters);
}

// "*" over a join names a field both tables have "TABLE.FIELD"; outside the derived table a
// statement still writes TABLE.FIELD (or T.TABLE.FIELD), in every clause and in a crosstab.
TEST_P(StatementBackendTest, JoinedFieldsOfADerivedTableByTheirTables) {
    const QString joined = QStringLiteral(
        "(SELECT * FROM MOV INNER JOIN PROD ON MOV.CODICE = PROD.CODICE) AS T ");
    struct Case {
        QString query;
        QStringList expected;
    };
    const Case cases[] = {
        {"SELECT MOV.CODICE, Sum(QTA) FROM " + joined +
             "WHERE PROD.CODICE <> 'P9' GROUP BY MOV.CODICE ORDER BY MOV.CODICE",
         {"P1|5", "P2|4"}},
        {"SELECT P.DESCR, Sum(T.QTA) FROM PROD AS P INNER JOIN " + joined +
             "ON P.CODICE = T.PROD.CODICE GROUP BY P.DESCR ORDER BY P.DESCR",
         {"dado|4", "vite ab|5"}},
        {"TRANSFORM Sum(QTA) SELECT PROD.CODICE FROM " + joined +
             "GROUP BY PROD.CODICE ORDER BY PROD.CODICE PIVOT Year(DATA)",
         {"P1|2|3", "P2|Null|4"}},
        {"TRANSFORM Sum(QTA) SELECT Year(DATA) FROM " + joined +
             "WHERE MOV.CODICE <> 'P9' GROUP BY Year(DATA) ORDER BY Year(DATA) "
             "PIVOT MOV.CODICE",
         {"2024|2|Null", "2025|3|4"}},
    };
    for (const Case& c : cases) EXPECT_EQ(rows(c.query), c.expected) << c.query.toStdString();
}

// A crosstab's columns are named as its values are written, and its rows come in the order of
// their headings, on the server as in the file.
TEST_P(StatementBackendTest, CrosstabNamesKeepTheirCaseAndRowsFollowTheHeadings) {
    m_db.execute("INSERT INTO MOV (CODICE, QTA, DATA) VALUES ('A0', 1, #03/01/2025#)",
                 ExecuteMode::FailOnError);
    Recordset rs = m_db.openRecordset(
        "TRANSFORM Sum(QTA) SELECT CODICE FROM MOV GROUP BY CODICE PIVOT 'Anno ' & Year(DATA)");
    ASSERT_EQ(rs.fieldCount(), 3);
    EXPECT_EQ(rs.field(0).name, "CODICE");
    EXPECT_EQ(rs.field(1).name, "Anno 2024");
    EXPECT_EQ(rs.field(2).name, "Anno 2025");
    EXPECT_EQ(rowsOf(std::move(rs)), (QStringList{"A0|Null|1", "P1|2|3", "P2|Null|4"}));
}

// Crosstabs over rows with a Null heading, a Null pivot value and groups lacking some
// columns: the cells read once must give what the column per value gives.
TEST_P(StatementBackendTest, CrosstabCellsNullsAndMissingColumns) {
    for (const char* sql : {"INSERT INTO MOV (CODICE, QTA, LIB2) VALUES ('P3', 5, 1)",
                            "INSERT INTO MOV (QTA, LIB2, DATA) VALUES (6, 1, #03/01/2025#)",
                            "INSERT INTO MOV (CODICE, QTA, LIB2, DATA) VALUES "
                            "('P1', 1, 5, #06/01/2025#)"})
        m_db.execute(sql, ExecuteMode::FailOnError);
    struct Case {
        const char* query;
        QString names;
        QStringList rows;
    };
    const Case cases[] = {
        {"TRANSFORM Sum(QTA) SELECT CODICE FROM MOV GROUP BY CODICE PIVOT Year(DATA)",
         "CODICE|<>|2024|2025",
         {"Null|Null|Null|6", "P1|Null|2|4", "P2|Null|Null|4", "P3|5|Null|Null"}},
        // An empty cell is Null for Count too.
        {"TRANSFORM Count(*) SELECT CODICE FROM MOV WHERE CODICE <> 'P2' GROUP BY CODICE "
         "PIVOT Year(DATA)",
         "CODICE|<>|2024|2025", {"P1|Null|1|2", "P3|1|Null|Null"}},
        // Two headings, given in another order than the grouping.
        {"TRANSFORM Max(QTA) SELECT LIB2, CODICE FROM MOV GROUP BY CODICE, LIB2 "
         "PIVOT Month(DATA)",
         "LIB2|CODICE|<>|1|2|3|6|12",
         {"1|Null|Null|Null|Null|6|Null|Null", "1|P3|5|Null|Null|Null|Null|Null",
          "4|P2|Null|Null|4|Null|Null|Null", "5|P1|Null|Null|Null|Null|1|2",
          "7|P1|Null|3|Null|Null|Null|Null"}},
        // Listed values: in their order, a value no row has still a column, others left out.
        {"TRANSFORM Sum(QTA) SELECT CODICE FROM MOV GROUP BY CODICE "
         "PIVOT Year(DATA) IN (2025, 2023, Null)",
         "CODICE|2025|2023|<>",
         {"Null|6|Null|Null", "P1|4|Null|Null", "P2|4|Null|Null", "P3|Null|Null|5"}},
        {"TRANSFORM Sum(QTA) SELECT CODICE FROM MOV WHERE QTA > 100 GROUP BY CODICE "
         "PIVOT Year(DATA)",
         "CODICE", {}},
        {"TRANSFORM Sum(QTA) SELECT CODICE FROM MOV WHERE CODICE = 'P1' GROUP BY CODICE "
         "PIVOT DATA",
         "CODICE|30/12/2024|15/01/2025|01/06/2025", {"P1|2|3|1"}},
    };
    for (const Case& c : cases) {
        Recordset rs = m_db.openRecordset(c.query);
        QStringList names;
        for (int i = 0; i < rs.fieldCount(); ++i) names << rs.field(i).name;
        EXPECT_EQ(names.join('|'), c.names) << c.query;
        EXPECT_EQ(rs.field(0).type, rs.field(0).name == "CODICE" ? FieldType::Text
                                                                 : FieldType::Long)
            << c.query;
        EXPECT_EQ(rowsOf(std::move(rs)), c.rows) << c.query;
    }
    // A recordset derived from a crosstab sees the same rows.
    Recordset rs = m_db.openRecordset(cases[0].query);
    rs.setFilter("CODICE <> 'P2'");
    rs.setSort("CODICE DESC");
    EXPECT_EQ(rowsOf(rs.openRecordset()), (QStringList{"P3|5|Null|Null", "P1|Null|2|4"}));
}

TEST_P(StatementBackendTest, CachedStatementsFollowSchemaChanges) {
    EXPECT_EQ(m_db.openRecordset("SELECT * FROM PROD").fieldCount(), 3);
    m_db.execute("ALTER TABLE PROD ADD COLUMN NOTE TEXT(10)");
    EXPECT_EQ(m_db.openRecordset("SELECT * FROM PROD").fieldCount(), 4);
    m_db.execute("DROP INDEX CODPROD ON PROD");
    m_db.execute("INSERT INTO PROD (CODICE) VALUES ('p1')", ExecuteMode::FailOnError);
    m_db.execute("DROP TABLE PROD");
    EXPECT_EQ(errorOf([&] { m_db.openRecordset("SELECT * FROM PROD"); }), err::NoSuchTable);
    EXPECT_EQ(errorOf([&] { m_db.openRecordset("PROD"); }), err::NoSuchTable);
    // A name found missing is found once the table is made, here or by another connection.
    m_db.execute("CREATE TABLE PROD (CODICE TEXT(10))");
    EXPECT_EQ(m_db.openRecordset("PROD").fieldCount(), 1);
    EXPECT_EQ(errorOf([&] { m_db.openRecordset("ALTRA"); }), err::NoSuchTable);
    Database::open(location()).execute("CREATE TABLE ALTRA (CODICE TEXT(10))");
    EXPECT_EQ(m_db.openRecordset("ALTRA").fieldCount(), 1);
}

// Retyping a field the table lacks is an error the caller can catch, not a crash, and the
// table stays as it was.
TEST_P(StatementBackendTest, AlteringAMissingColumnFailsAndChangesNothing) {
    EXPECT_EQ(errorOf([&] {
                  m_db.execute("ALTER TABLE PROD ALTER COLUMN NESSUNO TEXT(20)",
                               ExecuteMode::FailOnError);
              }),
              err::ItemNotFound);
    EXPECT_EQ(m_db.openRecordset("SELECT * FROM PROD").fieldCount(), 3);
}

// A schema change the data refuse, half-way through its own statements, is undone whole and
// leaves the caller's transaction usable: the work before and after it commits.
TEST_P(StatementBackendTest, FailedSchemaChangeInsideATransactionLeavesItUsable) {
    for (const char* change : {"CREATE UNIQUE INDEX DOPPIO ON PROD (GIAC)",
                               "CREATE UNIQUE INDEX DOPPIO ON PROD (GIAC) WITH PRIMARY"}) {
        SCOPED_TRACE(change);
        m_db.execute("DELETE FROM PROD WHERE CODICE IN ('P4', 'P5')", ExecuteMode::FailOnError);
        m_db.beginTrans();
        m_db.execute("INSERT INTO PROD VALUES ('P4', 0, 'prima')", ExecuteMode::FailOnError);
        EXPECT_NE(errorOf([&] { m_db.execute(change, ExecuteMode::FailOnError); }), 0);
        m_db.execute("INSERT INTO PROD VALUES ('P5', 0, 'dopo')", ExecuteMode::FailOnError);
        m_db.commitTrans();
        EXPECT_EQ(rows("SELECT CODICE FROM PROD ORDER BY CODICE"),
                  QStringList({"P1", "P2", "P3", "P4", "P5"}));
        const TableDef def = m_db.tableDef("PROD");
        EXPECT_EQ(def.index("DOPPIO"), nullptr);
        ASSERT_NE(def.index("CODPROD"), nullptr);
        EXPECT_EQ(errorOf([&] {
                      m_db.execute("INSERT INTO PROD VALUES ('P1', 0, 'doppio')",
                                   ExecuteMode::FailOnError);
                  }),
                  err::DuplicateKey);
    }
}

// Val over stored texts reads them as the run time does on either engine, and a Null fails the
// statement (the search of clients due for a visit adds it to a date on every row it passes).
TEST_P(StatementBackendTest, ValReadsStoredTextsAsTheRunTime) {
    const char* const kTexts[] = {"30", "30g", "", "0", " 1 2", "-3.5e1", "2D3", "&HFF",
                                  "12,5", "3\u00e0", "+7", "1234567890123456", ".5", "abc"};
    m_db.execute("CREATE TABLE INTERVALLI (ID LONG, TESTO TEXT(30))", ExecuteMode::FailOnError);
    int id = 0;
    for (const char* text : kTexts)
        m_db.execute("INSERT INTO INTERVALLI VALUES (?, ?)", ExecuteMode::FailOnError,
                     {++id, QString::fromUtf8(text)});
    Recordset rs = m_db.openRecordset("SELECT TESTO, Val(TESTO) FROM INTERVALLI ORDER BY ID");
    int seen = 0;
    for (; !rs.eof(); rs.moveNext(), ++seen)
        EXPECT_DOUBLE_EQ(rs.value(1).toDouble(), vb::Val(rs.value(0).toString()))
            << rs.value(0).toString().toStdString();
    EXPECT_EQ(seen, id);
    m_db.execute("INSERT INTO INTERVALLI (ID) VALUES (0)", ExecuteMode::FailOnError);
    EXPECT_NE(errorOf([&] { m_db.openRecordset("SELECT Val(TESTO) FROM INTERVALLI"); }), 0);
}

// What a function gave while one statement ran is not what the next one gets: a date written
// without its year follows the clock. Within a statement a date and its day number, a number
// and a text stay apart.
TEST_F(StatementTest, FunctionResultsFollowTheClockAndTheKindOfArgument) {
    const char* const withoutYear = "SELECT Year(CDate('01/03')) FROM MOV WHERE QTA = 2";
    for (const int year : {2025, 2026}) {
        const vb::PinnedClock pin(QDateTime(QDate(year, 3, 4), QTime(6, 0)));
        EXPECT_EQ(rows(withoutYear), QStringList{QString::number(year)});
    }
    EXPECT_EQ(rows("SELECT CStr(DATA), CStr(CDbl(DATA)), TypeName(1), TypeName('1'), "
                   "TypeName(1.5), CStr(DATA) FROM MOV WHERE QTA = 2"),
              QStringList{"30/12/2024|45656|Long|String|Double|30/12/2024"});
}

TEST_F(StatementTest, SelectIntoOutsideFile) {
    const QString scratch = m_dir.file("stampe.db");
    Database::create(scratch).close();
    m_db.execute(QString("SELECT CODICE, QTA, DATA INTO TMPMOV IN '%1' FROM MOV WHERE QTA > 2")
                     .arg(scratch));
    Database other = Database::open(scratch);
    EXPECT_EQ(rowsOf(other.openRecordset("SELECT CODICE, QTA FROM TMPMOV ORDER BY QTA")),
              QStringList({"P1|3", "P2|4"}));
    EXPECT_EQ(other.tableDef("TMPMOV").field("DATA")->type, FieldType::Date);
    // A table of the same name in both files: rows read from the outside one are never
    // written into ours.
    m_db.execute(QString("SELECT * INTO MOV IN '%1' FROM MOV").arg(scratch));
    Recordset outside = m_db.openRecordset(QString("SELECT * FROM MOV IN '%1'").arg(scratch));
    ASSERT_EQ(outside.recordCount(), 3);
    outside.edit();
    EXPECT_EQ(errorOf([&] { outside.setValue("QTA", 99); }), 3164);
    EXPECT_EQ(rows("SELECT Max(QTA) FROM MOV"), QStringList({"4"}));
}

// A text run as written again with other values (rows sent a batch at a time) keeps none of
// the values of the run before: a value not given this time is Null, and the rows it changed
// are this run's.
TEST_F(StatementTest, AStatementRunAgainAsWrittenTakesOnlyItsNewValues) {
    const QString insert = "INSERT INTO LISTINI (ID_INTERNO, DESCR) VALUES (?1, ?2)";
    EXPECT_EQ(m_db.executeAsWritten(insert, {"Z", "Zeta"}), 1);
    EXPECT_EQ(m_db.executeAsWritten(insert, {"Y"}), 1);
    const QString update = "UPDATE LISTINI SET DESCR = ?1 WHERE ID_INTERNO = ?2";
    EXPECT_EQ(m_db.executeAsWritten(update, {"Zeta bis", "Z"}), 1);
    EXPECT_EQ(m_db.executeAsWritten(update, {"Nessuno", "Q"}), 0);
    EXPECT_EQ(m_db.recordsAffected(), 0);
    EXPECT_EQ(rows("SELECT ID_INTERNO, DESCR FROM LISTINI WHERE ID_INTERNO IN ('Y', 'Z') "
                   "ORDER BY ID_INTERNO"),
              QStringList({"Y|Null", "Z|Zeta bis"}));
}

// A statement run again binds what this run gives, a Null included, whatever the run before
// left in that place (a text, a number, a Null).
TEST_F(StatementTest, ANullBoundAfterAValueIsNull) {
    m_db.execute("CREATE TABLE NOTE (ID LONG, TESTO MEMO, QTA DOUBLE)", ExecuteMode::FailOnError);
    const std::vector<QVariantList> runs = {
        {1, "uno", 1.5}, {2, QVariant(), QVariant()}, {3, QVariant(), 2.5}, {4, "quattro", QVariant()},
        {5, QVariant(QMetaType::fromType<QString>()), QVariant()}};
    for (const QVariantList& run : runs)
        m_db.execute("INSERT INTO NOTE (ID, TESTO, QTA) VALUES (?, ?, ?)",
                     ExecuteMode::FailOnError, run);
    EXPECT_EQ(rows("SELECT ID, TESTO, QTA FROM NOTE ORDER BY ID"),
              QStringList({"1|uno|1.5", "2|Null|Null", "3|Null|2.5", "4|quattro|Null",
                           "5|Null|Null"}));
}

// A bound text reaches the file whole, whatever it holds: a NUL inside, letters beyond ASCII,
// more than the short buffer; and a statement comparing with it sees every character.
TEST_F(StatementTest, ABoundTextArrivesWholeWhateverItHolds) {
    m_db.execute("CREATE TABLE NOTE (ID LONG, TESTO MEMO)", ExecuteMode::FailOnError);
    const QString nul = QStringLiteral("ab") + QChar(0) + QStringLiteral("cd");
    const QString accented = QStringLiteral("Attivit\u00e0 \u00e8 ") + QChar(0) + QStringLiteral("x");
    const std::vector<QString> texts = {
        "vite ab", "", nul, QStringLiteral("Qualit\u00e0 ''Sud''"), accented,
        QString(300, QChar('z')), QString(300, QChar(0x00e9))};
    for (size_t i = 0; i < texts.size(); ++i) {
        m_db.execute("INSERT INTO NOTE (ID, TESTO) VALUES (?, ?)", ExecuteMode::FailOnError,
                     {int(i), texts[i]});
        EXPECT_EQ(m_db.execute("UPDATE NOTE SET ID = ID + 100 WHERE TESTO = ?",
                               ExecuteMode::FailOnError, {texts[i]}), 1) << i;
    }
    for (size_t i = 0; i < texts.size(); ++i) {
        Recordset rs = m_db.openRecordset("SELECT TESTO FROM NOTE WHERE ID = ?",
                                        RecordsetType::Snapshot, {int(i) + 100});
        ASSERT_FALSE(rs.eof()) << i;
        EXPECT_EQ(rs.value("TESTO").toString(), texts[i]) << i;
    }
}

// A transaction takes this file's write lock when it begins (two workstations that read and
// then write must wait, not deadlock), but not that of a file it only reads: another user of
// that file may write it meanwhile, and the commit stays a commit of one file.
TEST_F(StatementTest, TransactionLocksThisFileAtOnceAndNotTheFilesItReads) {
    const QString scratch = m_dir.file("stampe.db");
    Database::create(scratch).close();
    m_db.execute(QString("SELECT CODICE, QTA INTO TMPMOV IN '%1' FROM MOV").arg(scratch));
    auto canWrite = [](const QString& file) {
        sqlite3* other = nullptr;
        sqlite3_open(file.toUtf8().constData(), &other);
        const int rc = sqlite3_exec(other, "BEGIN IMMEDIATE; ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        return rc == SQLITE_OK;
    };
    m_db.beginTrans();
    EXPECT_FALSE(canWrite(path()));
    EXPECT_EQ(rowsOf(m_db.openRecordset(QString("SELECT Max(QTA) FROM TMPMOV IN '%1'")
                                            .arg(scratch))),
              QStringList({"4"}));
    m_db.execute("UPDATE MOV SET QTA = QTA + 1", ExecuteMode::FailOnError);
    EXPECT_FALSE(canWrite(path()));
    EXPECT_TRUE(canWrite(scratch));
    m_db.commitTrans();
    EXPECT_TRUE(canWrite(path()));
    EXPECT_EQ(rows("SELECT Max(QTA) FROM MOV"), QStringList({"5"}));
    m_db.beginTrans();
    m_db.execute("UPDATE MOV SET QTA = 0", ExecuteMode::FailOnError);
    m_db.rollback();
    EXPECT_EQ(rows("SELECT Max(QTA) FROM MOV"), QStringList({"5"}));
}

struct OpenCase {
    const char* id;
    std::function<void(const QString& folder)> action;
    int error;
};

const OpenCase kOpens[] = {
    {"missing_file", [](const QString& d) { Database::open(d + "/nessuno.db"); },
     err::FileNotFound},
    {"not_a_database",
     [](const QString& d) {
         QFile f(d + "/testo.db");
         f.open(QIODevice::WriteOnly);
         f.write(QByteArray(4096, 'x'));
         f.close();
         Database::open(d + "/testo.db");
     },
     err::UnrecognizedFormat},
    {"create_over_existing", [](const QString& d) { Database::create(d + "/ordivo.db"); },
     err::DatabaseExists},
    {"compact_onto_existing",
     [](const QString& d) { Database::compact(d + "/ordivo.db", d + "/ordivo.db"); },
     err::DatabaseExists},
};

class OpenTest : public DatabaseTest, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(OpenTest, RaisesLegacyNumber) {
    EXPECT_EQ(errorOf([&] { GetParam().action(m_dir.path()); }), GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(Files, OpenTest, ::testing::ValuesIn(kOpens),
                         [](const auto& info) { return std::string(info.param.id); });

TEST_F(DatabaseTest, ReadOnlyRefusesEveryWrite) {
    makeClients();
    addClient("A", "Alfa");
    m_db.close();
    Database ro = Database::open(path(), {false, true});
    EXPECT_EQ(ro.openRecordset("CLIENTI").value("CODICE").toString(), "A");
    Recordset rs = ro.openRecordset("CLIENTI");
    EXPECT_EQ(errorOf([&] { rs.edit(); }), err::ReadOnlyDatabase);
    EXPECT_EQ(errorOf([&] { ro.execute("DELETE FROM CLIENTI"); }), err::ReadOnlyDatabase);
    EXPECT_EQ(errorOf([&] { ro.addField("CLIENTI", textField("X", 5)); }), err::ReadOnlyDatabase);
}

TEST_F(DatabaseTest, IntegrityCheckFindsDamagedPages) {
    makeClients();
    for (int i = 0; i < 400; ++i) addClient(QString("C%1").arg(i), QString("Cliente %1").arg(i));
    m_db.close();
    EXPECT_EQ(Database::integrityProblems(path()), QStringList());
    QFile file(path());
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    const qint64 pages = file.size() / 4096;
    ASSERT_GT(pages, 4);
    for (qint64 page = 2; page < pages; page += 2) {  // every other page past the catalogue
        file.seek(page * 4096 + 100);
        file.write(QByteArray(200, '\x5a'));
    }
    file.close();
    EXPECT_FALSE(Database::integrityProblems(path()).isEmpty());
    EXPECT_EQ(errorOf([&] { Database::integrityProblems(m_dir.file("nessuno.db")); }),
              err::FileNotFound);
}

TEST_F(DatabaseTest, CompactWritesAWholeCopy) {
    makeClients();
    addClient("A", "Alfa");
    addClient("B", "Beta");
    m_db.execute("DELETE FROM CLIENTI WHERE CODICE = 'A'");
    const QString target = m_dir.file("compatto.db");
    Database::compact(path(), target);
    Database copy = Database::open(target);
    EXPECT_EQ(rowsOf(copy.openRecordset("SELECT CODICE, ID FROM CLIENTI")), QStringList({"B|2"}));
    EXPECT_TRUE(copy.tableDef("CLIENTI").index("CLICOD")->unique);
    addClient("C", "Gamma");  // the counter came along: 3, not 2 again
    Recordset rs = copy.openRecordset("CLIENTI");
    rs.addNew();
    rs.setValue("CODICE", "C");
    rs.update();
    EXPECT_EQ(rowsOf(copy.openRecordset("SELECT ID FROM CLIENTI WHERE CODICE = 'C'")),
              QStringList({"3"}));
    EXPECT_EQ(copy.name(), target);
}

INSTANTIATE_TEST_SUITE_P(Backends, StatementBackendTest,
                         ::testing::Values(Backend::Sqlite, Backend::Postgres), backendName);

}  // namespace
}  // namespace ordivo::db::test

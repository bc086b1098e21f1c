// Statements the catalogue carries out: DDL plans, SELECT … INTO, TRANSFORM, outside files.
#include "JetFixture.h"

#include "support/TempFolder.h"

#include <sqlite3.h>

#include <cctype>

namespace ordivo::db::internal::sql::test {
namespace {

using Rows = std::vector<std::string>;

// Takes the expected plan out of a translation. It returns a copy, so it may be called on a
// temporary Translation.
template <typename Plan>
Plan planOf(const Translation& t) {
    // ASSERT_TRUE cannot be used in a function that returns a value. With the wrong plan this line
    // records the failure and std::get then throws, which ends the test.
    EXPECT_TRUE(std::holds_alternative<Plan>(t.plan));
    return std::get<Plan>(t.plan);
}

class JetPlans : public JetFixture {};

// What one column definition must become. Size is 0 for types written without a length, and TEXT
// with no length gets 255.
struct TypeCase {
    const char* column;
    FieldType type;
    int size;
    bool autoIncrement;
    bool notNull;
};

// The Jet names do not map by their look: INTEGER is a Long while SHORT and SMALLINT are the
// Integer type, and REAL is Single while FLOAT is Double.
TEST_F(JetPlans, CreateTableReadsEveryJetType) {
    // BY is a keyword and needs its brackets. The column T has the same name as the table, which
    // must not confuse the reader.
    const auto t = translated(
        "CREATE TABLE T (F TEXT(50) NOT NULL, N COUNTER, D DATETIME, B YESNO, B2 BIT, C CURRENCY, "
        "M MEMO, M2 LONGTEXT, L LONG, I INTEGER, S SHORT, S2 SMALLINT, [BY] BYTE, SG SINGLE, R "
        "REAL, "
        "DB DOUBLE, FL FLOAT, T TEXT, A AUTOINCREMENT, DT DATE, CONSTRAINT PK PRIMARY KEY (F, L))");
    ASSERT_EQ(t.kind, StatementKind::CreateTable);
    const auto plan = planOf<CreateTablePlan>(t);
    EXPECT_EQ(plan.table, "T");
    using F = FieldType;
    // Same order as in the statement, since columns are compared by index. L belongs to the
    // primary key and yet has notNull false: the plan records the flag only where NOT NULL was
    // written, as for F.
    const TypeCase expected[] = {
        {"F", F::Text, 50, false, true},     {"N", F::Long, 0, true, false},
        {"D", F::Date, 0, false, false},     {"B", F::Boolean, 0, false, false},
        {"B2", F::Boolean, 0, false, false}, {"C", F::Currency, 0, false, false},
        {"M", F::Memo, 0, false, false},     {"M2", F::Memo, 0, false, false},
        {"L", F::Long, 0, false, false},     {"I", F::Long, 0, false, false},
        {"S", F::Integer, 0, false, false},  {"S2", F::Integer, 0, false, false},
        {"BY", F::Byte, 0, false, false},    {"SG", F::Single, 0, false, false},
        {"R", F::Single, 0, false, false},   {"DB", F::Double, 0, false, false},
        {"FL", F::Double, 0, false, false},  {"T", F::Text, 255, false, false},
        {"A", F::Long, 0, true, false},      {"DT", F::Date, 0, false, false},
    };
    // Must be an ASSERT: the loop runs over the plan's columns and would read past the end of
    // expected if there were more of them.
    ASSERT_EQ(plan.columns.size(), std::size(expected));
    for (std::size_t i = 0; i < plan.columns.size(); ++i) {
        SCOPED_TRACE(expected[i].column);
        EXPECT_EQ(plan.columns[i].name, expected[i].column);
        EXPECT_EQ(plan.columns[i].type, expected[i].type);
        EXPECT_EQ(plan.columns[i].size, expected[i].size);
        EXPECT_EQ(plan.columns[i].autoIncrement, expected[i].autoIncrement);
        EXPECT_EQ(plan.columns[i].notNull, expected[i].notNull);
    }
    ASSERT_EQ(plan.constraints.size(), 1u);
    EXPECT_EQ(plan.constraints[0].kind, ConstraintDef::Kind::PrimaryKey);
    EXPECT_EQ(plan.constraints[0].name, "PK");
    // The order of the key's fields is part of the result, F before L as written.
    EXPECT_EQ(plan.constraints[0].columns, (std::vector<QString>{"F", "L"}));
}

// Constraints written on a column and those written on their own end up in one list, in the order
// of the text: ID's key, COD's unique, then the foreign key.
TEST_F(JetPlans, ConstraintsOnColumnsAndForeignKeys) {
    const auto plan = planOf<CreateTablePlan>(translated(
        "CREATE TABLE RIGHE (ID COUNTER CONSTRAINT PK PRIMARY KEY, COD TEXT (5) UNIQUE, "
        "NUM LONG, CONSTRAINT FK FOREIGN KEY (NUM) REFERENCES TESTATE (NUM) ON UPDATE CASCADE "
        "ON DELETE CASCADE)"));
    ASSERT_EQ(plan.constraints.size(), 3u);
    EXPECT_EQ(plan.constraints[0].kind, ConstraintDef::Kind::PrimaryKey);
    // A constraint on a column lists no fields in the text, so the plan takes the column it stands
    // on.
    EXPECT_EQ(plan.constraints[0].columns, std::vector<QString>{"ID"});
    EXPECT_EQ(plan.constraints[1].kind, ConstraintDef::Kind::Unique);
    // UNIQUE was written without CONSTRAINT and a name, and the plan leaves the name empty instead
    // of making one up.
    EXPECT_TRUE(plan.constraints[1].name.isEmpty());
    // The space in TEXT (5) must not separate the length from its type.
    EXPECT_EQ(plan.columns[1].size, 5);
    const ConstraintDef& fk = plan.constraints[2];
    EXPECT_EQ(fk.kind, ConstraintDef::Kind::ForeignKey);
    EXPECT_EQ(fk.refTable, "TESTATE");
    EXPECT_EQ(fk.refColumns, std::vector<QString>{"NUM"});
    EXPECT_TRUE(fk.cascadeUpdate);
    EXPECT_TRUE(fk.cascadeDelete);
}

// The four flags at the end are given by position in the cases below, in the order unique,
// primary, disallowNull, ignoreNull.
struct IndexCase {
    const char* id;
    const char* jet;
    const char* index;
    const char* table;
    std::vector<std::pair<const char*, bool>> columns;  // name, descending
    bool unique, primary, disallowNull, ignoreNull;
};

void PrintTo(const IndexCase& c, std::ostream* os) { *os << c.id; }

class JetIndex : public JetFixture, public ::testing::WithParamInterface<IndexCase> {};

// All four flags are compared in each case, so one that is set by mistake fails as well as one
// that is missing.
TEST_P(JetIndex, ReadsNameTableFieldsAndFlags) {
    const IndexCase& c = GetParam();
    const auto p = planOf<CreateIndexPlan>(translated(c.jet));
    EXPECT_EQ(p.index, c.index);
    EXPECT_EQ(p.table, c.table);
    // Stops here on a different count, because the loop below indexes both lists.
    ASSERT_EQ(p.columns.size(), c.columns.size());
    for (std::size_t i = 0; i < c.columns.size(); ++i) {
        EXPECT_EQ(p.columns[i].name, c.columns[i].first);
        EXPECT_EQ(p.columns[i].descending, c.columns[i].second);
    }
    EXPECT_EQ(p.unique, c.unique);
    EXPECT_EQ(p.primary, c.primary);
    EXPECT_EQ(p.disallowNull, c.disallowNull);
    EXPECT_EQ(p.ignoreNull, c.ignoreNull);
}

// WITH PRIMARY turns on three flags: primary, and also unique and disallowNull, although neither
// is written. UNIQUE alone leaves nulls allowed. A field with ASC and one with no direction are
// the same, descending false. Names in brackets may hold spaces and lose the brackets in the plan,
// and a closing semicolon is accepted.
const IndexCase kIndexes[] = {
    {"several_fields",
     "CREATE INDEX NUMORD ON DETT_ORD(CODCLI,LIB3,NUMORD,DATA)",
     "NUMORD",
     "DETT_ORD",
     {{"CODCLI", false}, {"LIB3", false}, {"NUMORD", false}, {"DATA", false}},
     false,
     false,
     false,
     false},
    {"unique_desc_ignore_null",
     "CREATE UNIQUE INDEX CODICE ON FORNIT (COD ASC, DATA DESC) WITH IGNORE NULL",
     "CODICE",
     "FORNIT",
     {{"COD", false}, {"DATA", true}},
     true,
     false,
     false,
     true},
    {"primary",
     "CREATE INDEX PrimaryKey ON T (ID) WITH PRIMARY",
     "PrimaryKey",
     "T",
     {{"ID", false}},
     true,
     true,
     true,
     false},
    {"disallow_null",
     "CREATE INDEX I ON [T X] ([A B]) WITH DISALLOW NULL;",
     "I",
     "T X",
     {{"A B", false}},
     false,
     false,
     true,
     false},
};
INSTANTIATE_TEST_SUITE_P(Create, JetIndex, ::testing::ValuesIn(kIndexes),
                         [](const auto& i) { return std::string(i.param.id); });

// Type, size and autoIncrement matter only when a column is added or altered. For dropped items
// and constraints they just fill the row and are not compared.
struct AlterCase {
    const char* id;
    const char* jet;
    AlterTablePlan::Action action;
    const char* name;  // dropped item, or the first column added or altered
    FieldType type;
    int size;
    bool autoIncrement;
};

void PrintTo(const AlterCase& c, std::ostream* os) { *os << c.id; }

class JetAlter : public JetFixture, public ::testing::WithParamInterface<AlterCase> {};

// The action decides which part of the plan is filled: a dropped item has only a name, an added
// constraint sits in constraints, and an added or altered column sits in columns.
TEST_P(JetAlter, ReadsTheAction) {
    const AlterCase& c = GetParam();
    const auto p = planOf<AlterTablePlan>(translated(c.jet));
    EXPECT_EQ(p.table, "FATTURE");
    EXPECT_EQ(p.action, c.action);
    using A = AlterTablePlan::Action;
    if (c.action == A::DropColumn || c.action == A::DropConstraint) {
        EXPECT_EQ(p.name, c.name);
    } else if (c.action == A::AddConstraint) {
        // The name is read from the first element, so an empty list has to end the test before
        // that.
        ASSERT_EQ(p.constraints.size(), 1u);
        EXPECT_EQ(p.constraints[0].name, c.name);
    } else {
        ASSERT_FALSE(p.columns.empty());
        EXPECT_EQ(p.columns[0].name, c.name);
        EXPECT_EQ(p.columns[0].type, c.type);
        EXPECT_EQ(p.columns[0].size, c.size);
        EXPECT_EQ(p.columns[0].autoIncrement, c.autoIncrement);
    }
}

using A = AlterTablePlan::Action;
// The word COLUMN is optional after ADD and DROP, while CONSTRAINT selects the other actions. In
// [NEWNOTE]TEXT(40) the closing bracket ends the name, so no space is needed before the type.
// COUNTER gives a Long with autoIncrement set.
const AlterCase kAlters[] = {
    {"add_column", "ALTER TABLE FATTURE ADD COLUMN NOTE TEXT(80)", A::AddColumn, "NOTE",
     FieldType::Text, 80, false},
    {"add_bracketed_name_touching_type", "ALTER TABLE FATTURE ADD COLUMN [NEWNOTE]TEXT(40);",
     A::AddColumn, "NEWNOTE", FieldType::Text, 40, false},
    {"add_without_column_word", "ALTER TABLE FATTURE ADD IMPORTO CURRENCY", A::AddColumn, "IMPORTO",
     FieldType::Currency, 0, false},
    {"add_autonumber", "ALTER TABLE FATTURE ADD COLUMN ID_KEY COUNTER", A::AddColumn, "ID_KEY",
     FieldType::Long, 0, true},
    {"drop_without_column_word", "ALTER TABLE FATTURE DROP IMPSCAD1", A::DropColumn, "IMPSCAD1",
     FieldType::Text, 0, false},
    {"drop_column", "ALTER TABLE FATTURE DROP COLUMN [SCAD 6]", A::DropColumn, "SCAD 6",
     FieldType::Text, 0, false},
    {"alter_column", "ALTER TABLE FATTURE ALTER COLUMN NOTE TEXT(120)", A::AlterColumn, "NOTE",
     FieldType::Text, 120, false},
    {"add_constraint", "ALTER TABLE FATTURE ADD CONSTRAINT PK PRIMARY KEY (ID_KEY)",
     A::AddConstraint, "PK", FieldType::Text, 0, false},
    {"drop_constraint", "ALTER TABLE FATTURE DROP CONSTRAINT CLICOD", A::DropConstraint, "CLICOD",
     FieldType::Text, 0, false},
};
// Ids follow the same naming rules as in the other suites, since they end up in the test names.
INSTANTIATE_TEST_SUITE_P(Table, JetAlter, ::testing::ValuesIn(kAlters),
                         [](const auto& i) { return std::string(i.param.id); });

// Names keep the case they were typed in, as Numord shows, and the semicolon does not become part
// of the table name.
TEST_F(JetPlans, DropTableAndIndex) {
    EXPECT_EQ(planOf<DropTablePlan>(translated("DROP TABLE TMP_TABSTAT")).table, "TMP_TABSTAT");
    const auto p = planOf<DropIndexPlan>(translated("DROP INDEX Numord ON DETT_ORD;"));
    EXPECT_EQ(p.index, "Numord");
    EXPECT_EQ(p.table, "DETT_ORD");
}

// The translation only describes the work: where the new table goes, its columns, and a SELECT
// that yields its rows. The outside file is not opened here, so its path need not exist.
TEST_F(JetPlans, SelectIntoOutsideFileGivesTargetColumnsAndRows) {
    const auto t = translated(
        "SELECT CODICE, GIAC * 2 AS DOPPIO, #1/2/2024# AS D INTO TMP IN '/dati/stampe.db' "
        "FROM MAG WHERE GIAC > 0 ORDER BY CODICE");
    ASSERT_EQ(t.kind, StatementKind::SelectInto);
    ASSERT_EQ(t.attachments.size(), 1u);
    EXPECT_EQ(t.attachments[0].file, "/dati/stampe.db");
    const auto p = planOf<SelectIntoPlan>(t);
    EXPECT_EQ(p.target, "TMP");
    // The target's schema and the attachment must carry the same alias, or the table would be
    // created in a database that was never attached.
    EXPECT_EQ(p.schema, t.attachments[0].alias);
    ASSERT_EQ(p.columns.size(), 3u);
    EXPECT_EQ(p.columns[0].name, "CODICE");
    EXPECT_EQ(p.columns[0].type, FieldType::Text);
    // A plain field takes its length from the source column; DOPPIO is computed, so only its name
    // is checked.
    EXPECT_EQ(p.columns[0].size, 10);
    EXPECT_EQ(p.columns[1].name, "DOPPIO");
    EXPECT_EQ(p.columns[2].type, FieldType::Date);
    // Runs with nothing attached, so the SELECT must not mention the target's alias. #1/2/2024# is
    // read month first: 2 January 2024 is day 45293, where day first would be 1 February, 45323.
    // GIAC doubled gives 2 and 20; A1 has 0 and is filtered out.
    EXPECT_EQ(sqlite(p.selectSql), (Rows{"B1|2|45293", "C9|20|45293"}));
}

// SQLite has no date or yes/no type of its own, so the translation has to say which results are to
// be read as such.
TEST_F(JetPlans, SelectTellsWhichComputedColumnsAreDatesOrYesNo) {
    const auto t = translated(
        "SELECT CODICE, DateAdd('m', 1, DATA), DATA + 1 AS D, (GIAC > 0) AS B, "
        "GIAC * 2 FROM MAG, CLIENTI");
    ASSERT_EQ(t.columns.size(), 5u);
    EXPECT_EQ(t.columns[0].type, FieldType::Text);
    // Numbering starts at 1000 and counts only columns without a name: the second column is
    // Expr1000 and the fifth is Expr1001, since D and B have aliases.
    EXPECT_EQ(t.columns[1].name, "Expr1000");
    EXPECT_EQ(t.columns[1].type, FieldType::Date);
    EXPECT_EQ(t.columns[2].type, FieldType::Date);
    EXPECT_EQ(t.columns[3].type, FieldType::Boolean);
    EXPECT_EQ(t.columns[4].name, "Expr1001");
    // Arithmetic on a plain number gets no type at all, which the caller must be ready for.
    EXPECT_FALSE(t.columns[4].type.has_value());
}

// A field name that occurs twice in the result is prefixed with its table's alias, or with the
// table name where there is no alias. Names that occur once stay bare, like QTA.
TEST_F(JetPlans, FieldsOfOneNameAreQualified) {
    const auto t = translated(
        "SELECT M.CODICE, V.CODICE, V.QTA FROM MAG AS M INNER JOIN MOV AS V "
        "ON M.CODICE = V.CODICE WHERE V.QTA = 4");
    ASSERT_EQ(t.columns.size(), 3u);
    EXPECT_EQ(t.columns[0].name, "M.CODICE");
    EXPECT_EQ(t.columns[1].name, "V.CODICE");
    EXPECT_EQ(t.columns[2].name, "QTA");
    // Compares the names SQLite itself reports, which must agree with the translation's own column
    // list above.
    EXPECT_EQ(columnNames(t.sql), (std::vector<std::string>{"M.CODICE", "V.CODICE", "QTA"}));
    // The star has to be expanded for this: CODICE is in both tables and is prefixed, the other
    // four fields are not.
    const auto star = translated("SELECT * FROM MAG INNER JOIN MOV ON MAG.CODICE = MOV.CODICE");
    EXPECT_EQ(columnNames(star.sql), (std::vector<std::string>{"MAG.CODICE", "GIAC", "NOTE",
                                                               "MOV.CODICE", "QTA", "LIB2"}));
}

TEST_F(JetPlans, SelectStarIntoKeepsTheSourceColumns) {
    const auto p = planOf<SelectIntoPlan>(translated("SELECT * INTO COPIA FROM MAG"));
    // Without an IN clause the new table belongs to the main database.
    EXPECT_EQ(p.schema, "main");
    ASSERT_EQ(p.columns.size(), 3u);
    EXPECT_EQ(p.columns[2].name, "NOTE");
    // The type comes from the schema's description of MAG, so a Memo field stays Memo in the copy.
    EXPECT_EQ(p.columns[2].type, FieldType::Memo);
}

// Runs the two steps of a TRANSFORM as the runner does.
Rows runTransform(JetFixture& f, const TransformPlan& p, std::vector<std::string>* names,
                  const std::function<std::vector<std::string>(const std::string&)>& query,
                  const std::function<std::vector<std::string>(const std::string&)>& columns) {
    // Values listed after PIVOT ... IN are already in the plan. An empty list means they have to
    // be read from the data first.
    std::vector<QVariant> values = p.fixedValues;
    if (values.empty()) {
        // Rows arrive as text, so "Null" is turned back into a null and anything else into a
        // number. This suits numeric pivots and dates held as day numbers; a text value would make
        // std::stod throw.
        for (const std::string& v : query(p.valuesSql)) {
            if (v == "Null")
                values.emplace_back(QVariant::fromValue(nullptr));
            else
                values.emplace_back(std::stod(v));
        }
    }
    (void)f;
    // The second step can only be written once the values are known, because each of them becomes
    // a column of the result.
    const std::string sql = pivotSql(p, values);
    *names = columns(sql);
    return query(sql);
}

// 'A1' and 'a1' group as one row; which spelling heads it is the engine's choice.
Rows headingsUpper(Rows rows) {
    // Stops at the first '|' so that only the row heading changes. The cast is needed because
    // std::toupper is undefined for negative char values.
    for (std::string& r : rows)
        for (std::size_t i = 0; i < r.size() && r[i] != '|'; ++i)
            r[i] = char(std::toupper(static_cast<unsigned char>(r[i])));
    return rows;
}

// LIB2 is 2 for the movement of 5, 3 for the one of 7 and null for B1's 4, so there are three
// pivot columns and each amount falls into its own.
TEST_F(JetPlans, TransformPivotsTheDistinctValues) {
    const auto t =
        translated("TRANSFORM Sum(QTA) SELECT CODICE FROM MOV GROUP BY CODICE PIVOT LIB2");
    ASSERT_EQ(t.kind, StatementKind::Transform);
    std::vector<std::string> names;
    const Rows rows = runTransform(
        *this, planOf<TransformPlan>(t), &names, [this](const std::string& s) { return sqlite(s); },
        [this](const std::string& s) { return columnNames(s); });
    // A null pivot value gets the heading "<>" and comes first. The values were passed as doubles,
    // yet the headings must read 2 and 3 without decimals.
    EXPECT_EQ(names, (std::vector<std::string>{"CODICE", "<>", "2", "3"}));
    EXPECT_EQ(headingsUpper(rows), (Rows{"A1|Null|5|7", "B1|4|Null|Null"}));
}

// Listed values fix the columns and their order, whatever the data holds: 99 matches nothing and
// still has its column, while A1's movement of 7 is not listed and appears nowhere. An empty cell
// is Null, although a plain Count over no rows would give 0.
TEST_F(JetPlans, TransformCountWithListedValuesLeavesEmptyCellsNull) {
    const auto t = translated(
        "TRANSFORM Count(*) AS N SELECT CODICE FROM MOV WHERE TRUE GROUP BY CODICE "
        "PIVOT QTA IN (5, 4, 99)");
    std::vector<std::string> names;
    const Rows rows = runTransform(
        *this, planOf<TransformPlan>(t), &names, [this](const std::string& s) { return sqlite(s); },
        [this](const std::string& s) { return columnNames(s); });
    EXPECT_EQ(names, (std::vector<std::string>{"CODICE", "5", "4", "99"}));
    EXPECT_EQ(headingsUpper(rows), (Rows{"A1|1|Null|Null", "B1|Null|1|Null"}));
}

// The list may hold signed numbers and constants. True becomes -1, its Jet value, and not SQLite's
// 1.
TEST_F(JetPlans, TransformListedValuesMayBeNegativeOrBoolean) {
    const auto p = planOf<TransformPlan>(translated(
        "TRANSFORM Max(QTA) SELECT CODICE FROM MOV GROUP BY CODICE PIVOT -QTA IN (-5, -4, True)"));
    EXPECT_EQ(p.fixedValues, (std::vector<QVariant>{-5.0, -4.0, -1.0}));
}

// DEFAULT is a keyword used as a field name, so it is bracketed in the statement and bare in the
// heading.
TEST_F(JetPlans, TransformOnDatesNamesColumnsAsDates) {
    const auto t = translated(
        "TRANSFORM Sum(FIDO) SELECT [DEFAULT] FROM CLIENTI GROUP BY [DEFAULT] PIVOT DATA");
    const auto p = planOf<TransformPlan>(t);
    // The pivot values reach pivotSql as numbers, so this flag is what lets it write the headings
    // as dates.
    EXPECT_TRUE(p.pivotIsDate);
    std::vector<std::string> names;
    const Rows rows = runTransform(
        *this, p, &names, [this](const std::string& s) { return sqlite(s); },
        [this](const std::string& s) { return columnNames(s); });
    // Headings are written day first, as 31/12/2024, unlike date literals in the SQL text.
    EXPECT_EQ(names, (std::vector<std::string>{"DEFAULT", "<>", "01/01/2024", "31/12/2024"}));
    // The 01/01/2024 column is there although both its cells are Null: columns come from the dates
    // found, not from the sums. 0.0 and Null are different results and must stay so.
    EXPECT_EQ(rows, (Rows{"-1|Null|Null|100.5", "0|0.0|Null|Null"}));
}

// An update that adds up several matches may need its condition in more than one place of the SQL.
// The single ? must still count as one parameter, bound once.
TEST_F(JetPlans, ParametersAreNumberedAndReusedByRewrites) {
    const auto t = translated(
        "UPDATE MAG INNER JOIN MOV ON MAG.CODICE = MOV.CODICE "
        "SET MAG.GIAC = MAG.GIAC + MOV.QTA WHERE MOV.QTA > ?");
    EXPECT_EQ(t.parameterCount, 1);
    sqlite(t.sql, {"4"});
    // With the limit 4, B1's movement of 4 is left out and B1 stays 1, while A1 receives 5 + 7 =
    // 12.
    EXPECT_EQ(sqlite("SELECT CODICE, GIAC FROM MAG ORDER BY 1"), (Rows{"A1|12", "B1|1", "C9|10"}));
    const auto two = translated("SELECT CODICE FROM MAG WHERE CODICE = ? OR GIAC > ?");
    EXPECT_EQ(two.parameterCount, 2);
    // Values bind in the order the question marks appear. The bound 'a1' finds A1, so case is
    // ignored for parameters as it is for literals, and C9 comes in through 10 > 5.
    EXPECT_EQ(sqlite(two.sql, {"a1", "5"}), (Rows{"A1", "C9"}));
}

// The path is known only at run time, so the statement is kept in two halves.
struct FileCase {
    const char* id;
    const char* jetBefore;  // the file path goes between jetBefore and jetAfter
    const char* jetAfter;
};

void PrintTo(const FileCase& c, std::ostream* os) { *os << c.id; }

class JetOutsideFile : public JetFixture, public ::testing::WithParamInterface<FileCase> {};

// Copies MAG of an outside file into MAG of the main database, however the file is named.
TEST_P(JetOutsideFile, IsAttachedUnderItsAlias) {
    ordivo::test::TempFolder dir;
    const std::string file = dir.file("scratch.db").toStdString();
    {
        // This MAG has its fields in a different order from the main one. Copying by position
        // would put 'fuori' into CODICE; the row comes out right only if fields are matched by
        // name.
        sqlite3* other = nullptr;
        sqlite3_open(file.c_str(), &other);
        sqlite3_exec(other,
                     "CREATE TABLE MAG (NOTE TEXT, CODICE TEXT, GIAC INTEGER);"
                     "INSERT INTO MAG VALUES ('fuori', 'Z1', 3);",
                     nullptr, nullptr, nullptr);
        sqlite3_close(other);
    }
    // The outside table is registered under the file's path, as main tables are under "main", with
    // its fields in the order of the CREATE TABLE above.
    m_schema.add(QString::fromStdString(file), {"MAG",
                                                {ColumnInfo{"NOTE", FieldType::Memo, 0, false},
                                                 ColumnInfo{"CODICE", FieldType::Text, 10, false},
                                                 ColumnInfo{"GIAC", FieldType::Long, 0, false}}});
    const auto t = translated(std::string(GetParam().jetBefore) + file + GetParam().jetAfter);
    ASSERT_EQ(t.attachments.size(), 1u);
    EXPECT_EQ(t.attachments[0].file.toStdString(), file);
    // The translation names the file and picks the alias, but attaching is the caller's job and
    // must come before the SQL is run. The alias is used unquoted here, so it has to be a plain
    // identifier.
    sqlite("ATTACH DATABASE '" + file + "' AS " + t.attachments[0].alias.toStdString());
    sqlite(t.sql);
    // Z1 exists only in the outside file, so finding it in MAG shows that the source was the
    // attached table and the target the main one.
    EXPECT_EQ(sqlite("SELECT CODICE, GIAC, NOTE FROM MAG WHERE CODICE = 'Z1'"),
              (Rows{"Z1|3|fuori"}));
}

// IN follows the source table here, so it redirects only what is read; the MAG after INSERT INTO
// stays in the main database. A WHERE after the file name must still be read as the condition.
const FileCase kFiles[] = {
    {"in_double_quotes", "INSERT INTO MAG SELECT * FROM MAG IN \"", "\""},
    {"in_single_quotes_with_where", "INSERT INTO MAG SELECT * FROM MAG IN '", "' WHERE GIAC = 3"},
    {"bracketed_file", "INSERT INTO MAG SELECT * FROM [", "].MAG"},
    {"connect_string", "INSERT INTO MAG SELECT * FROM [;DATABASE=", "].MAG"},
    {"empty_name_then_connect_string", "INSERT INTO MAG SELECT * FROM MAG IN '' [;DATABASE=", "]"},
};
INSTANTIATE_TEST_SUITE_P(Forms, JetOutsideFile, ::testing::ValuesIn(kFiles),
                         [](const auto& i) { return std::string(i.param.id); });

// Here IN follows the target instead, so VENDITE must carry the alias. Only the SQL text is
// inspected and nothing is run, so the file need not exist.
TEST_F(JetPlans, InsertIntoOutsideFileTargetsItsAlias) {
    const auto t = translated("INSERT INTO VENDITE IN '/x/stampe.db' SELECT * FROM MAG");
    ASSERT_EQ(t.attachments.size(), 1u);
    EXPECT_NE(t.sql.find("\"" + t.attachments[0].alias.toStdString() + "\".\"VENDITE\""),
              std::string::npos)
        << t.sql;
}

}  // namespace
}  // namespace ordivo::db::internal::sql::test

// The catalogue: tables, fields with their rules, indexes, AutoNumber, relations, properties.
#include "DatabaseTest.h"

#include "support/PhysicalForm.h"

#include "platform/db/Transaction.h"

#include <QDateTime>

#include <libpq-fe.h>
#include <sqlite3.h>

#include <cmath>

namespace ordivo::db::test {
namespace {

// Adds nothing to its base. Tests written with TEST_F on it open the archive as an SQLite file
// through sqlite3 itself, so they have no server counterpart. OnBackends and CasesOnBackends wrap
// the same fixture for the tests that run once per backend.
class TableDefTest : public DatabaseTest {};

// Rules a field enforces when a row is written through a recordset.
struct RuleCase {
    const char* id;
    const char* field;
    // A QVariant lets one table carry strings, ints and 64-bit numbers side by side. A
    // default-built QVariant() stands for Null.
    QVariant value;
    int error;  // 0 = accepted
};

// Each limit is probed on both sides. CODE is five characters wide, so '12345' passes and '123456'
// does not. SMALL is a signed 16-bit number, TINY an unsigned byte and WIDE a signed 32-bit one.
// The WIDE values are written as qint64 so that 2147483648 reaches the layer whole instead of
// wrapping to a negative number that would fit.
const RuleCase kRules[] = {
    {"text_fits", "CODE", QString("12345"), 0},
    {"text_too_long", "CODE", QString("123456"), err::FieldTooSmall},
    {"empty_text_allowed", "CODE", QString(""), 0},
    {"empty_text_refused", "STRICT", QString(""), err::ZeroLengthNotAllowed},
    {"integer_in_range", "SMALL", 32767, 0},
    {"integer_overflow", "SMALL", 32768, err::NumericOverflow},
    {"byte_negative", "TINY", -1, err::NumericOverflow},
    {"long_in_range", "WIDE", qint64(-2147483648LL), 0},
    {"long_overflow", "WIDE", qint64(2147483648LL), err::NumericOverflow},
    {"long_underflow", "WIDE", qint64(-2147483649LL), err::NumericOverflow},
    {"text_into_number", "SMALL", QString("abc"), err::ConversionError},
    {"required_null", "NEED", QVariant(), err::FieldRequired},
};

// Each case is crossed with both backends by Combine below, and GetParam hands the test body the
// case alone.
class FieldRuleTest : public CasesOnBackends<DatabaseTest, RuleCase> {};

TEST_P(FieldRuleTest, WriteThroughRecordset) {
    // The third argument refuses zero-length text. STRICT and CODE therefore differ in this rule
    // as well as in width.
    Field strict = textField("STRICT", 10, false);
    Field need = textField("NEED", 10);
    need.required = true;
    m_db.createTable({"T", {textField("CODE", 5), strict, typedField("SMALL", FieldType::Integer),
                            typedField("TINY", FieldType::Byte),
                            typedField("WIDE", FieldType::Long), need}, {}, {}});
    const RuleCase& c = GetParam();
    Recordset rs = m_db.openRecordset("T");
    // The whole sequence from addNew to update sits inside errorOf, so the test does not care
    // whether a rule is applied when the value is set or when the row is written.
    const int error = errorOf([&] {
        rs.addNew();
        // NEED is required, so it gets a value first; otherwise each case would fail on it rather
        // than on its own field. The required_null case then overwrites this 'x' with Null.
        rs.setValue("NEED", "x");
        rs.setValue(c.field, c.value);
        rs.update();
    });
    EXPECT_EQ(error, c.error);
    // A fresh recordset counts what was really stored: one row for an accepted value, none after a
    // refusal.
    EXPECT_EQ(m_db.openRecordset("T").recordCount(), c.error == 0 ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Rules, FieldRuleTest,
                         ::testing::Combine(::testing::ValuesIn(kRules), kBothBackends),
                         caseOnBackend<RuleCase>);

// Rows reaching a table otherwise than one by one through a recordset meet the same rules:
// many to a statement, changed by a statement, with two rules broken at once (a Null where
// one is required is told first).
struct ArrivingCase {
    const char* id;
    const char* sql;
    int error;
};

// The test starts with one row in T, 'abc' with STRICT 'x'. Appending '999' gives 'abc999', six
// characters for a field of five, while appending '9' gives 'abc9', which fits. In the last case
// '123456' is too long and NEED is Null, and the Null decides the error number.
const ArrivingCase kArriving[] = {
    {"many_rows_one_too_long", "INSERT INTO T (CODE, NEED) SELECT CODE, NEED FROM S",
     err::FieldTooSmall},
    {"changed_too_long", "UPDATE T SET CODE = CODE & '999'", err::FieldTooSmall},
    {"changed_to_empty", "UPDATE T SET STRICT = ''", err::ZeroLengthNotAllowed},
    {"changed_within", "UPDATE T SET CODE = CODE & '9', STRICT = 'y'", 0},
    {"null_told_before_length", "INSERT INTO T (CODE, NEED) VALUES ('123456', Null)",
     err::FieldRequired},
};

class ArrivingRowTest : public CasesOnBackends<DatabaseTest, ArrivingCase> {};

TEST_P(ArrivingRowTest, MeetsTheFieldRules) {
    Field need = textField("NEED", 10);
    need.required = true;
    m_db.createTable({"T", {textField("CODE", 5), textField("STRICT", 10, false), need}, {}, {}});
    // S allows twenty characters in CODE where T allows five. 'much too long' can therefore be
    // stored here and breaks a rule only on its way into T.
    m_db.createTable({"S", {textField("CODE", 20), textField("NEED", 10)}, {}, {}});
    m_db.execute("INSERT INTO T (CODE, STRICT, NEED) VALUES ('abc', 'x', 'n')",
                 ExecuteMode::FailOnError);
    m_db.execute("INSERT INTO S (CODE, NEED) VALUES ('fits', 'n')", ExecuteMode::FailOnError);
    m_db.execute("INSERT INTO S (CODE, NEED) VALUES ('much too long', 'n')",
                 ExecuteMode::FailOnError);
    const ArrivingCase& c = GetParam();
    EXPECT_EQ(errorOf([&] { m_db.execute(c.sql, ExecuteMode::FailOnError); }), c.error);
    // Reading T back as a one-row list also shows that a refused statement leaves nothing partial:
    // the 'fits' row, acceptable by itself, must not have stayed when its neighbour was too long.
    EXPECT_EQ(rowsOf(m_db.openRecordset("SELECT CODE, STRICT FROM T")),
              QStringList{c.error == 0 ? "abc9|y" : "abc|x"});
}

INSTANTIATE_TEST_SUITE_P(Rules, ArrivingRowTest,
                         ::testing::Combine(::testing::ValuesIn(kArriving), kBothBackends),
                         caseOnBackend<ArrivingCase>);

// The rules live in the file itself: a plain SQLite connection (no functions of ours
// registered, as the sqlite3 command line) can read, sort, and is still held to them.
TEST_F(TableDefTest, FileWorksInPlainSqliteAndKeepsRules) {
    makeClients();
    addClient("b", "Beta");
    addClient("A", "Alfa");
    // The layer's own connection is closed first, so what follows depends on the file alone and no
    // lock of ours can disturb the raw handle.
    m_db.close();
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(path().toUtf8().constData(), &raw), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    // SQLite resolves collations and functions while preparing. If the column or its index relied
    // on a collation registered by the layer, this call would fail before a row was read.
    ASSERT_EQ(sqlite3_prepare_v2(raw, "SELECT CODICE FROM CLIENTI ORDER BY CODICE", -1, &st,
                                 nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    // 'b' was inserted before 'A', so getting 'A' first shows that the rows were sorted and not
    // merely returned in insertion order.
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "A");
    sqlite3_finalize(st);
    // Nine characters are one more than CODICE's width of 8, and the schema itself must refuse
    // them because no recordset is involved here.
    EXPECT_EQ(sqlite3_exec(raw, "INSERT INTO CLIENTI(CODICE) VALUES ('123456789')", nullptr,
                           nullptr, nullptr), SQLITE_CONSTRAINT);
    // 'a' collides with the stored 'A': the unique key ignores case even for a connection that
    // knows nothing of the layer.
    EXPECT_EQ(sqlite3_exec(raw, "INSERT INTO CLIENTI(CODICE) VALUES ('a')", nullptr, nullptr,
                           nullptr), SQLITE_CONSTRAINT);
    char* check = nullptr;
    // Column text handed to the callback is valid only during the call, so it is copied with
    // sqlite3_mprintf. That memory belongs to SQLite's allocator, which is why sqlite3_free
    // releases it below.
    sqlite3_exec(raw, "PRAGMA integrity_check", [](void* out, int, char** v, char**) {
        *static_cast<char**>(out) = sqlite3_mprintf("%s", v[0]);
        return 0;
    }, &check, nullptr);
    EXPECT_STREQ(check, "ok");
    sqlite3_free(check);
    sqlite3_close(raw);
}

// The same cases on a server archive.
class TableDefBackendTest : public OnBackends<TableDefTest> {};

// A field narrowed below a value already stored is refused and the table stays as it was.
TEST_P(TableDefBackendTest, NarrowingBelowAStoredTextIsRefused) {
    makeClients();
    addClient("ABCDEF", "Alfa");
    // Position 1 is CODICE, as the order of fields in makeClients has it. The definition is
    // copied, narrowed and handed back, so its other rules go along unchanged.
    Field narrower = m_db.tableDef("CLIENTI").fields[1];
    // 'ABCDEF' has six characters and cannot be kept in four. Cutting the text would lose data, so
    // the change must fail.
    narrower.size = 4;
    EXPECT_EQ(errorOf([&] { m_db.alterField("CLIENTI", "CODICE", narrower); }),
              err::FieldTooSmall);
    EXPECT_EQ(m_db.tableDef("CLIENTI").field("CODICE")->size, 8);
    EXPECT_EQ(rowsOf(m_db.openRecordset("SELECT CODICE FROM CLIENTI")), QStringList{"ABCDEF"});
    // Nine characters are still refused after the failed change, so the old rule of eight is in
    // force and not only recorded in the definition.
    EXPECT_EQ(errorOf([&] { addClient("ABCDEFGHI", "Beta"); }), err::FieldTooSmall);
}

TEST_P(TableDefBackendTest, UniqueTextKeyIgnoresCase) {
    makeClients();
    addClient("ab", "Primo");
    // The key compares without case, so 'AB' is the same code as 'ab' although the stored text
    // keeps its own spelling.
    EXPECT_EQ(errorOf([&] { addClient("AB", "Secondo"); }), err::DuplicateKey);
    EXPECT_EQ(m_db.openRecordset("CLIENTI").recordCount(), 1);
}

TEST_P(TableDefBackendTest, AutoNumberIsOneAboveHighestEverAssigned) {
    makeClients();
    addClient("A", "a");
    addClient("B", "b");
    addClient("C", "c");
    Recordset rs = m_db.openRecordset("CLIENTI");
    rs.moveLast();
    EXPECT_EQ(rs.value("ID").toInt(), 3);
    rs.deleteRecord();
    // Reopening drops whatever the connection remembered. The highest number given out must come
    // from the archive, because the row that carried 3 no longer exists to be measured.
    reopen();
    addClient("D", "d");  // 3 was used once: never again
    Recordset rs2 = m_db.openRecordset("CLIENTI");
    rs2.moveLast();
    EXPECT_EQ(rs2.value("ID").toInt(), 4);
    // An explicit value above the counter raises it.
    rs2.addNew();
    // Writing 10 by hand moves the counter from 4 to 10, so the next row gets 11. Were the counter
    // left alone, it would later run into the row already numbered 10.
    rs2.setValue("ID", 10);
    rs2.setValue("CODICE", "E");
    rs2.update();
    addClient("F", "f");
    // F was added through another recordset after rs2 was opened, so rs2 is read again before
    // moveLast looks for it.
    rs2.requery();
    rs2.moveLast();
    EXPECT_EQ(rs2.value("ID").toInt(), 11);
}

TEST_P(TableDefBackendTest, AutoNumberAddedToTableWithRowsNumbersThem) {
    m_db.createTable({"T", {textField("NOME", 10)}, {}, {}});
    // The three rows are stored before the table has a counter at all, so their numbers can come
    // only from addField.
    for (const char* name : {"x", "y", "z"}) {
        Recordset rs = m_db.openRecordset("T");
        rs.addNew();
        rs.setValue("NOME", name);
        rs.update();
    }
    m_db.addField("T", counterField("ID"));
    Recordset rs = m_db.openRecordset("T");
    QList<int> ids;
    for (; !rs.eof(); rs.moveNext()) ids << rs.value("ID").toInt();
    EXPECT_EQ(ids, QList<int>({1, 2, 3}));
    rs.addNew();
    rs.setValue("NOME", "w");
    rs.update();
    // lastModified marks the row just written, so the ID read next belongs to 'w' wherever the
    // recordset stood after update. Numbering goes on from the existing rows: 1, 2, 3, then 4.
    rs.setBookmark(rs.lastModified());
    EXPECT_EQ(rs.value("ID").toInt(), 4);
}

struct CatalogErrorCase {
    const char* id;
    // The database is passed in when the test runs, because this table is built at program start,
    // before any fixture has opened an archive.
    std::function<void(Database&)> action;
    int error;
};

// Several names differ from the existing ones only by case: 'clienti', 'clicod' and 'codice' must
// collide with CLIENTI, CLICOD and CODICE. CODICE cannot be dropped while the CLICOD index stands
// on it.
const CatalogErrorCase kCatalogErrors[] = {
    {"table_exists", [](Database& db) { db.createTable({"clienti", {textField("X", 5)}, {}, {}}); },
     err::TableExists},
    {"index_exists",
     [](Database& db) { db.createIndex("CLIENTI", {"clicod", {{"RAGSOC", false}}}); },
     err::IndexExists},
    {"no_tabledef", [](Database& db) { db.tableDef("NESSUNA"); }, err::ItemNotFound},
    {"field_twice", [](Database& db) { db.addField("CLIENTI", textField("codice", 5)); },
     err::FieldDefinedTwice},
    {"drop_missing_field", [](Database& db) { db.dropField("CLIENTI", "NESSUNO"); },
     err::ItemNotFound},
    {"drop_indexed_field", [](Database& db) { db.dropField("CLIENTI", "CODICE"); }, 3280},
    {"recordset_missing_table",
     [](Database& db) { db.openRecordset("NESSUNA", RecordsetType::Table); },
     err::NoSuchTable},
};

class CatalogErrorTest : public CasesOnBackends<DatabaseTest, CatalogErrorCase> {};

TEST_P(CatalogErrorTest, RaisesLegacyNumber) {
    makeClients();
    // makeClients stays outside errorOf, so a failure while preparing the table is never taken for
    // the error the case expects.
    EXPECT_EQ(errorOf([&] { GetParam().action(m_db); }), GetParam().error);
    // Nothing half-done: the table is still whole.
    EXPECT_EQ(m_db.tableDef("CLIENTI").fields.size(), 8u);
}

INSTANTIATE_TEST_SUITE_P(Catalog, CatalogErrorTest,
                         ::testing::Combine(::testing::ValuesIn(kCatalogErrors), kBothBackends),
                         caseOnBackend<CatalogErrorCase>);

TEST_P(TableDefBackendTest, DefinitionSurvivesReopenWithNamesAsDeclared) {
    makeClients();
    reopen();
    // The lookup uses lower case, yet the name that comes back is the one given at creation:
    // matching ignores case, storing does not.
    const TableDef def = m_db.tableDef("clienti");
    EXPECT_EQ(def.name, "CLIENTI");
    // ASSERT stops the test here, since the lines below index into fields and would read past the
    // end of a shorter list. The check on CLICOD guards its pointer in the same way.
    ASSERT_EQ(def.fields.size(), 8u);
    EXPECT_EQ(def.fields[1].name, "CODICE");
    EXPECT_EQ(def.fields[1].size, 8);
    EXPECT_TRUE(def.fields[0].autoIncrement);
    EXPECT_EQ(def.fields[3].type, FieldType::Currency);
    ASSERT_NE(def.index("CLICOD"), nullptr);
    EXPECT_TRUE(def.index("CLICOD")->unique);
    EXPECT_EQ(m_db.tableNames(), QStringList({"CLIENTI"}));
}

// An upgrade step changes the schema through its own connection beside the main one.
TEST_P(TableDefBackendTest, SchemaChangedByAnotherConnectionIsSeen) {
    makeClients();
    addClient("A", "Alfa");
    // Running the query before the change makes m_db work out the shape of CLIENTI while it still
    // has 8 fields. If it kept that answer without looking again, the counts of 9 below would
    // fail.
    EXPECT_EQ(m_db.openRecordset("SELECT * FROM CLIENTI").fieldCount(), 8);
    Database step = Database::open(location());
    step.addField("CLIENTI", textField("SCONTOTESTO", 30));
    step.close();
    // A SELECT and a bare table name are both tried, since either could hold on to the old shape
    // separately. The edit that follows shows that the new field can also be written.
    EXPECT_EQ(m_db.openRecordset("SELECT * FROM CLIENTI").fieldCount(), 9);
    EXPECT_EQ(m_db.openRecordset("CLIENTI").fieldCount(), 9);
    EXPECT_NE(m_db.tableDef("CLIENTI").field("SCONTOTESTO"), nullptr);
    Recordset rs = m_db.openRecordset("CLIENTI");
    rs.edit();
    rs.setValue("SCONTOTESTO", "10+5");
    rs.update();
    EXPECT_EQ(m_db.openRecordset("SELECT SCONTOTESTO FROM CLIENTI").value(0).toString(), "10+5");
}

// A field added inside a transaction is there for the statements that follow, and gone with the
// rolled-back transaction.
TEST_P(TableDefBackendTest, SchemaChangedInsideATransactionIsSeenThenGoneWithIt) {
    makeClients();
    {
        Transaction tx(m_db);
        m_db.addField("CLIENTI", textField("SCONTOTESTO", 30));
        // Nothing is committed yet, but the connection that made the change must already count the
        // ninth field.
        EXPECT_EQ(m_db.openRecordset("SELECT * FROM CLIENTI").fieldCount(), 9);
        tx.rollback();
    }
    EXPECT_EQ(m_db.openRecordset("SELECT * FROM CLIENTI").fieldCount(), 8);
    EXPECT_EQ(m_db.tableDef("CLIENTI").field("SCONTOTESTO"), nullptr);
    // Asking for the field's definition is not enough: a statement naming it must fail too. Any
    // non-zero number will do, because the point is that the field is unknown.
    EXPECT_NE(errorOf([&] { m_db.execute("UPDATE CLIENTI SET SCONTOTESTO = 'x'",
                                         ExecuteMode::FailOnError); }),
              0);
}

// Opening a recordset reads the schema version and the rows under one read lock: none may
// stay behind, whether the rows were read, the source was refused, or the schema changed.
TEST_F(TableDefTest, OpeningARecordsetLeavesNoReadLockBehind) {
    makeClients();
    addClient("A", "Alfa");
    // These four take different ways through opening: a query that works, one with an unknown
    // field, one with an unknown table, and a bare table name. The two refused ones matter most,
    // since an early exit could skip the release of the lock.
    const QStringList sources = {"SELECT * FROM CLIENTI", "SELECT NOSUCH FROM CLIENTI",
                                 "SELECT * FROM NOSUCH", "CLIENTI"};
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path().toUtf8().constData(), &other), SQLITE_OK);
    for (const QString& source : sources) {
        SCOPED_TRACE(source.toStdString());
        // The error number is kept only for the failure message. Two of the sources are expected
        // to fail, and this test judges what happens to the lock, not which error was raised.
        const int error = errorOf([&] { m_db.openRecordset(source).fieldCount(); });
        // Where readers block writers, BEGIN EXCLUSIVE fails as busy while another connection
        // holds a read lock, and no busy timeout is set on this handle, so it does not wait. The
        // index in the column name keeps X0 to X3 distinct. Each added column also changes the
        // schema, so the next source is opened against a changed table.
        EXPECT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE; ALTER TABLE CLIENTI ADD COLUMN X"
                                      + QByteArray::number(int(sources.indexOf(source)))
                                      + " TEXT; COMMIT",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK)
            << sqlite3_errmsg(other) << " after error " << error;
    }
    sqlite3_close(other);
    // Each of the four rounds added one column to the eight that makeClients declares, and m_db
    // must see them although another connection put them there.
    EXPECT_EQ(m_db.openRecordset("SELECT * FROM CLIENTI").fieldCount(), 8 + 4);
}

TEST_P(TableDefBackendTest, AlterFieldRenamesAndWidensKeepingRowsAndIndex) {
    makeClients();
    addClient("A1", "Alfa");
    Field wider = m_db.tableDef("CLIENTI").fields[1];
    wider.name = "CODCLI";
    wider.size = 12;
    m_db.alterField("CLIENTI", "CODICE", wider);
    Recordset rs = m_db.openRecordset("CLIENTI");
    EXPECT_EQ(rs.value("CODCLI").toString(), "A1");
    EXPECT_EQ(rs.value("RAGSOC").toString(), "Alfa");
    // The index refers to its field by name, so the rename has to reach it as well; left on
    // CODICE, it would point at a field that no longer exists.
    EXPECT_EQ(m_db.tableDef("CLIENTI").index("CLICOD")->fields.front().name, "CODCLI");
    EXPECT_EQ(errorOf([&] { addClient("x", "y"); }), err::ItemNotFound);  // CODICE is gone
    Recordset add = m_db.openRecordset("CLIENTI");
    add.addNew();
    // 'a1' meets the stored 'A1', so this duplicate proves that the key is still enforced under
    // the new name and still ignores case.
    add.setValue("CODCLI", "a1");
    EXPECT_EQ(errorOf([&] { add.update(); }), err::DuplicateKey);
    // A refused update leaves the new row pending, so the value can be corrected and update called
    // again without another addNew. The twelve letters fill the new width exactly and would have
    // been too long for the old 8.
    add.setValue("CODCLI", "ABCDEFGHIJKL");
    EXPECT_EQ(errorOf([&] { add.update(); }), 0);
}

// A field added with values for the rows there: they meet its type's rules as a statement's
// writes do, later writes too, and a value breaking a rule leaves no field behind.
TEST_P(TableDefBackendTest, FieldAddedWithValuesMeetsItsRules) {
    makeClients();
    addClient("A1", "Alfa");
    addClient("B1", "Beta");
    // The expression is worked out for each row already there: A1 gets 0.1 and B1 gets Null, so
    // the test covers a value that is converted and one that is absent.
    m_db.addField("CLIENTI", typedField("PREZZO", FieldType::Single),
                  "IIf(CODICE = 'A1', 0.1, Null)");
    m_db.addField("CLIENTI", typedField("VISTO", FieldType::Boolean), "5");
    auto count = [&](const char* where) {
        return m_db.openRecordset(QString("SELECT COUNT(*) FROM CLIENTI WHERE ") + where)
            .value(0)
            .toInt();
    };
    // 0.1 as a double differs from 0.1 as a float. Equality with CSng(0.1) therefore holds only if
    // the value was rounded to Single when it was stored, and the 5 given to VISTO must likewise
    // have become -1.
    EXPECT_EQ(count("PREZZO = CSng(0.1) AND CODICE = 'A1'"), 1);
    EXPECT_EQ(count("PREZZO IS NULL AND CODICE = 'B1'"), 1);
    EXPECT_EQ(count("VISTO = -1"), 2);
    // This write comes after the field was added, so it shows that the rounding stays in force and
    // was not done just once while filling the rows.
    m_db.execute("UPDATE CLIENTI SET PREZZO = 0.2", ExecuteMode::FailOnError);
    EXPECT_EQ(count("PREZZO = CSng(0.2)"), 2);

    // 'Alfa' has four characters and SIGLA takes three, so the first row is enough to refuse the
    // whole field.
    EXPECT_EQ(errorOf([&] { m_db.addField("CLIENTI", textField("SIGLA", 3), "RAGSOC"); }),
              err::FieldTooSmall);
    EXPECT_FALSE(m_db.tableDef("CLIENTI").field("SIGLA"));
    // A plain insert must still work: a rule left over from the refused SIGLA would make it fail
    // even with the field gone from the definition.
    EXPECT_EQ(errorOf([&] { addClient("C1", "Gamma"); }), 0);
}

TEST_P(TableDefBackendTest, RequiredFieldCannotBeSetOnRowsWithNulls) {
    makeClients();
    addClient("A", "");
    Field ragsoc = m_db.tableDef("CLIENTI").fields[2];
    // RAGSOC is not required yet, so Null can be stored in the one row. That row is what makes the
    // later change impossible.
    Recordset rs = m_db.openRecordset("CLIENTI");
    rs.edit();
    rs.setValue("RAGSOC", QVariant());
    rs.update();
    ragsoc.required = true;
    // Accepting the rule would leave a row that already breaks it, so the alteration is refused.
    // The lines below check that neither the definition nor the row changed.
    EXPECT_EQ(errorOf([&] { m_db.alterField("CLIENTI", "RAGSOC", ragsoc); }), err::FieldRequired);
    EXPECT_FALSE(m_db.tableDef("CLIENTI").fields[2].required);
    EXPECT_EQ(m_db.openRecordset("CLIENTI").recordCount(), 1);
}

TEST_P(TableDefBackendTest, PropertiesOnTableAndFieldPersist) {
    makeClients();
    m_db.setProperty("CLIENTI", "", {"Description", FieldType::Text, "Anagrafica"});
    m_db.setProperty("CLIENTI", "RAGSOC", {"Caption", FieldType::Text, "Ragione sociale"});
    // Property names match without case, so this replaces the Caption set just above instead of
    // adding a second one. That is why 'Nome' is read back later.
    m_db.setProperty("CLIENTI", "RAGSOC", {"caption", FieldType::Text, "Nome"});
    // This property is tied to a rule of the field: setting it must change allowZeroLength in the
    // definition and make the recordset refuse zero-length text in NOTE.
    m_db.setProperty("CLIENTI", "NOTE", {"AllowZeroLength", FieldType::Boolean, false});
    reopen();
    EXPECT_EQ(m_db.property("CLIENTI", "", "description")->value.toString(), "Anagrafica");
    EXPECT_EQ(m_db.property("CLIENTI", "RAGSOC", "Caption")->value.toString(), "Nome");
    // A property never set on a field comes back as an empty optional, whereas deleting one that
    // is not there raises an error, as the end of this test shows.
    EXPECT_FALSE(m_db.property("CLIENTI", "RAGSOC", "Format").has_value());
    EXPECT_FALSE(m_db.tableDef("CLIENTI").field("NOTE")->allowZeroLength);
    Recordset rs = m_db.openRecordset("CLIENTI");
    rs.addNew();
    rs.setValue("CODICE", "Z");
    rs.setValue("NOTE", "");
    EXPECT_EQ(errorOf([&] { rs.update(); }), err::ZeroLengthNotAllowed);
    m_db.deleteProperty("CLIENTI", "RAGSOC", "CAPTION");
    EXPECT_FALSE(m_db.property("CLIENTI", "RAGSOC", "Caption").has_value());
    EXPECT_EQ(errorOf([&] { m_db.deleteProperty("CLIENTI", "RAGSOC", "Caption"); }),
              err::ItemNotFound);
}

// The database's own properties (a transfer file's notes, the backup's path) live apart from
// any table's, and one that was never set is an error, as the old engine raised.
TEST_P(TableDefBackendTest, DatabasePropertiesLiveApartFromTables) {
    makeClients();
    EXPECT_EQ(errorOf([&] { m_db.property("", "", "Annotazioni"); }), err::PropertyNotFound);
    m_db.setProperty("", "", {"Annotazioni", FieldType::Text, "Nessuna"});
    m_db.setProperty("", "", {"annotazioni", FieldType::Text, "Consegna a marzo"});
    // The same name is used on the table to prove that the two owners do not share an entry.
    // Deleting the database's property must leave this one readable.
    m_db.setProperty("CLIENTI", "", {"Annotazioni", FieldType::Text, "della tabella"});
    reopen();
    EXPECT_EQ(m_db.property("", "", "ANNOTAZIONI")->value.toString(), "Consegna a marzo");
    EXPECT_EQ(m_db.property("CLIENTI", "", "Annotazioni")->value.toString(), "della tabella");
    m_db.deleteProperty("", "", "Annotazioni");
    EXPECT_EQ(errorOf([&] { m_db.property("", "", "Annotazioni"); }), err::PropertyNotFound);
    EXPECT_EQ(errorOf([&] { m_db.deleteProperty("", "", "Annotazioni"); }),
              err::PropertyNotFound);
    EXPECT_EQ(m_db.property("CLIENTI", "", "Annotazioni")->value.toString(), "della tabella");
}

TEST_P(TableDefBackendTest, CreationMomentAndOrderAreKept) {
    // Dates come back as wall-clock fields, as the layer's date values do.
    const QDateTime made = m_db.property("", "", Database::kCreatedProperty)->value.toDateTime();
    // The moment is rebuilt from its date and time alone, which makes it local time and comparable
    // with the current clock whatever zone the stored value carried. Two minutes of slack allow
    // for a slow setup.
    EXPECT_LE(std::abs(QDateTime(made.date(), made.time()).secsTo(QDateTime::currentDateTime())),
              120);
    // The names are deliberately out of alphabetical order, so creation order and sorted order
    // give different lists.
    for (const char* name : {"ZETA", "ALFA", "MEDIO"})
        m_db.createTable({name, {textField("CODICE", 8)}, {}, {}});
    // ZETA is touched last but must stay first: the order follows when a table was made, not when
    // its entry was last written.
    m_db.setProperty("ZETA", "", {"Description", FieldType::Text, "changed after"});
    reopen();
    EXPECT_EQ(m_db.tableNamesInCreationOrder(), QStringList({"ZETA", "ALFA", "MEDIO"}));
    EXPECT_EQ(m_db.tableNames(), QStringList({"ALFA", "MEDIO", "ZETA"}));
}

class RelationTest : public DatabaseTest {
protected:
    // Leaves one promotion, P1, and one rule, r1, that points at it, but no relation yet. Each
    // test calls relate with the behaviour it needs, and the rows already there satisfy it. REGOLE
    // has no index, so several rules may share a promotion.
    void SetUp() override {
        DatabaseTest::SetUp();
        m_db.createTable({"PROMO", {textField("CODICE", 10)},
                          {Index{"PrimaryKey", {{"CODICE", false}}, true, true, false, true}},
                          {}});
        m_db.createTable({"REGOLE", {textField("CODICE_PROMO", 10), textField("NOTE", 10)},
                          {}, {}});
        add("PROMO", {{"CODICE", "P1"}});
        add("REGOLE", {{"CODICE_PROMO", "P1"}, {"NOTE", "r1"}});
    }
    // Writes one row and lets an engine error reach the caller, which is why the tests expecting a
    // refusal wrap the call in errorOf.
    void add(const QString& table, const QList<QPair<QString, QString>>& values) {
        Recordset rs = m_db.openRecordset(table);
        rs.addNew();
        for (const auto& [f, v] : values) rs.setValue(f, v);
        rs.update();
    }
    // The one flag sets cascading for both updates and deletes. The field pair reads from the
    // primary table to the dependent one: PROMO.CODICE is matched by REGOLE.CODICE_PROMO.
    void relate(bool cascade) {
        Relation r{"PROMOREGOLE", "PROMO", "REGOLE", {{"CODICE", "CODICE_PROMO"}}, cascade,
                   cascade};
        m_db.createRelation(r);
    }
};

// The same cases on a server archive.
class RelationBackendTest : public OnBackends<RelationTest> {};

TEST_P(RelationBackendTest, EnforcedWithoutCascade) {
    relate(false);
    EXPECT_EQ(errorOf([&] { add("REGOLE", {{"CODICE_PROMO", "P9"}}); }),
              err::RelatedRecordRequired);
    Recordset promo = m_db.openRecordset("PROMO");
    // The recordset stands on P1, which r1 still needs. Without cascading the delete is refused,
    // and the rule must survive as well.
    EXPECT_EQ(errorOf([&] { promo.deleteRecord(); }), err::RelatedRecordsExist);
    EXPECT_EQ(m_db.openRecordset("REGOLE").recordCount(), 1);
}

// Without fail-on-error a DELETE leaves the rows related rows need and does the others;
// with it nothing goes.
// A lenient INSERT passes over a row too long for its field, but a row whose related record is
// missing fails it, and then none of its rows stays.
TEST_P(RelationBackendTest, LenientInsertMeetingAMissingRelatedRecordLeavesNothing) {
    relate(false);
    // NOTE is wider here than in REGOLE, 30 against 10, so the twelve characters of 'troppo lunga'
    // can be stored and become too long only when copied.
    m_db.execute("CREATE TABLE NUOVE (CODICE_PROMO TEXT(10), NOTE TEXT(30))");
    for (const char* row : {"('P1', 'r2')", "('P1', 'troppo lunga')", "('PX', 'r3')"})
        m_db.execute(QString("INSERT INTO NUOVE VALUES ") + row, ExecuteMode::FailOnError);
    EXPECT_EQ(errorOf([&] { m_db.execute("INSERT INTO REGOLE SELECT * FROM NUOVE"); }),
              err::RelatedRecordRequired);
    Recordset rs = m_db.openRecordset("SELECT Count(*) FROM REGOLE");
    // The count stays at 1, which is r1 from the setup. Even the row ('P1', 'r2'), faultless by
    // itself, must be gone once 'PX' fails the statement.
    EXPECT_EQ(rs.value(0).toInt(), 1);
}

TEST_P(RelationBackendTest, LenientDeleteSkipsRowsOthersNeed) {
    relate(false);
    add("PROMO", {{"CODICE", "P2"}});
    add("PROMO", {{"CODICE", "P3"}});
    EXPECT_EQ(errorOf([&] { m_db.execute("DELETE FROM PROMO", ExecuteMode::FailOnError); }),
              err::RelatedRecordsExist);
    EXPECT_EQ(m_db.openRecordset("PROMO").recordCount(), 3);
    // P1 and P2 match the condition, but r1 needs P1, so only P2 goes. Both the returned count and
    // recordsAffected tell rows removed, not rows matched.
    EXPECT_EQ(m_db.execute("DELETE FROM PROMO WHERE CODICE <> ?", ExecuteMode::Lenient, {"P3"}),
              1);
    EXPECT_EQ(m_db.recordsAffected(), 1);
    Recordset left = m_db.openRecordset("SELECT CODICE FROM PROMO ORDER BY CODICE");
    EXPECT_EQ(left.value(0).toString(), "P1");
    left.moveNext();
    EXPECT_EQ(left.value(0).toString(), "P3");
    // P1 and P3 are left and both match; P3 goes, P1 stays for r1, and the rule itself is
    // untouched.
    EXPECT_EQ(m_db.execute("DELETE FROM PROMO", ExecuteMode::Lenient), 1);
    EXPECT_EQ(m_db.openRecordset("PROMO").recordCount(), 1);
    EXPECT_EQ(m_db.openRecordset("REGOLE").recordCount(), 1);
}

TEST_P(RelationBackendTest, LenientUpdateSkipsRowsARelationKeeps) {
    relate(false);
    add("REGOLE", {{"CODICE_PROMO", "P1"}, {"NOTE", "r2"}});
    add("PROMO", {{"CODICE", "P2"}});
    // Pointing the rules at a promotion that does not exist: none may move.
    const char* move = "UPDATE REGOLE SET CODICE_PROMO = IIf(NOTE = 'r1', 'P2', 'P9')";
    // r1 would move to P2, which exists, and r2 to P9, which does not. Under FailOnError the valid
    // move is undone with the other, so both rules are still on P1.
    EXPECT_EQ(errorOf([&] { m_db.execute(move, ExecuteMode::FailOnError); }),
              err::RelatedRecordRequired);
    EXPECT_EQ(m_db.openRecordset("SELECT * FROM REGOLE WHERE CODICE_PROMO = 'P1'").recordCount(),
              2);
    // The lenient run of the same statement moves r1 to P2 and passes over r2, so one row is
    // reported as changed.
    EXPECT_EQ(m_db.execute(move, ExecuteMode::Lenient), 1);
    Recordset rules = m_db.openRecordset("SELECT NOTE, CODICE_PROMO FROM REGOLE ORDER BY NOTE");
    EXPECT_EQ(rules.value(1).toString(), "P2");
    rules.moveNext();
    EXPECT_EQ(rules.value(1).toString(), "P1");
}

TEST_P(RelationBackendTest, CascadeDeleteAndUpdate) {
    relate(true);
    Recordset promo = m_db.openRecordset("PROMO");
    promo.edit();
    promo.setValue("CODICE", "P2");
    promo.update();
    // Renaming the promotion from P1 to P2 must carry the rule along, or r1 would be left pointing
    // at a code that no longer exists.
    EXPECT_EQ(m_db.openRecordset("REGOLE").value("CODICE_PROMO").toString(), "P2");
    // promo still stands on the renamed row after update, so this removes P2 and, by cascade, its
    // rule.
    promo.deleteRecord();
    EXPECT_EQ(m_db.openRecordset("REGOLE").recordCount(), 0);
    ASSERT_EQ(m_db.relations().size(), 1u);
    m_db.dropRelation("PromoRegole");
    EXPECT_TRUE(m_db.relations().empty());
}

// Changing the primary table rebuilds it: its dependants must neither vanish by cascade nor
// lose the relation.
TEST_P(RelationBackendTest, RebuildingThePrimaryTableKeepsDependants) {
    relate(true);
    Field wider = m_db.tableDef("PROMO").fields[0];
    wider.size = 20;
    m_db.alterField("PROMO", "CODICE", wider);
    // A second change of another kind, adding a counter, puts the table and its relation through
    // the work again before the dependants are counted.
    m_db.addField("PROMO", counterField("ID"));
    EXPECT_EQ(m_db.openRecordset("REGOLE").recordCount(), 1);
    // Survival of the row is not enough: the relation must still refuse an unknown promotion, and
    // the delete below must still cascade.
    EXPECT_EQ(errorOf([&] { add("REGOLE", {{"CODICE_PROMO", "P9"}}); }),
              err::RelatedRecordRequired);
    m_db.openRecordset("PROMO").deleteRecord();
    EXPECT_EQ(m_db.openRecordset("REGOLE").recordCount(), 0);
    // A table that takes part in a relation cannot be dropped. Once the relation is gone, the same
    // call succeeds.
    EXPECT_EQ(errorOf([&] { m_db.dropTable("REGOLE"); }), 3303);
    m_db.dropRelation("PROMOREGOLE");
    m_db.dropTable("REGOLE");
    add("PROMO", {{"CODICE", "P5"}});
    m_db.openRecordset("PROMO").deleteRecord();  // no trigger left behind
}

// Changes a file archive makes without copying the rows, beside those it rebuilds for: every
// row keeps its values, every rule of the other fields still holds, and the new rule is the
// one kept, also by a connection opened before the change.
struct FieldChangeCase {
    const char* id;
    // A plain function pointer is enough, since the cases capture nothing and get the connection
    // to change as their argument.
    void (*change)(Database& db);
    const char* probeField;  // empty: no field to probe
    QVariant acceptedNow;
    // When this is 0, refusedNow is never written.
    int refusedError;        // of refusedNow; 0 when none
    QVariant refusedNow;
    bool probeIsSingle = false;  // a statement's write to it is kept as a float
};

// Returns a copy, because the definition it is read from is a temporary that ends with this
// statement. The name must exist in CLIENTI: the pointer is followed without a check.
Field fieldOf(Database& db, const char* name) { return *db.tableDef("CLIENTI").field(name); }

// The probes sit on either side of the limit that should now hold. RAGSOC starts 40 wide, so after
// widening 60 letters pass and 61 fail, while after a mere rename it is still 40 and 41. The code
// widened to 12 takes twelve characters and refuses thirteen.
const FieldChangeCase kFieldChanges[] = {
    {"widen_text",
     [](Database& db) {
         Field f = fieldOf(db, "RAGSOC");
         f.size = 60;
         db.alterField("CLIENTI", "RAGSOC", f);
     },
     "RAGSOC", QString(60, 'r'), err::FieldTooSmall, QString(61, 'r')},
    {"let_in_empty_text",
     [](Database& db) {
         Field f = fieldOf(db, "RAGSOC");
         f.allowZeroLength = false;
         // The field is first tightened and then loosened, so the probe sees the second change
         // undoing a rule that was really in force. The refused 41 letters check that the width
         // came through both changes.
         db.alterField("CLIENTI", "RAGSOC", f);
         f.allowZeroLength = true;
         db.alterField("CLIENTI", "RAGSOC", f);
     },
     "RAGSOC", QString(""), err::FieldTooSmall, QString(41, 'r')},
    {"rename_text",
     [](Database& db) {
         Field f = fieldOf(db, "RAGSOC");
         f.name = "NOME";
         db.alterField("CLIENTI", "RAGSOC", f);
     },
     "NOME", QString(40, 'r'), err::FieldTooSmall, QString(41, 'r')},
    {"drop_text", [](Database& db) { db.dropField("CLIENTI", "RAGSOC"); }, "", {}, 0, {}},
    {"widen_indexed_text",
     [](Database& db) {
         Field f = fieldOf(db, "CODICE");
         f.size = 12;
         db.alterField("CLIENTI", "CODICE", f);
     },
     "CODICE", QString("C23456789012"), err::FieldTooSmall, QString("C234567890123")},
    {"tighten_empty_text",
     [](Database& db) {
         Field f = fieldOf(db, "NOTE");
         f.allowZeroLength = false;
         db.alterField("CLIENTI", "NOTE", f);
     },
     "NOTE", QString("n"), err::ZeroLengthNotAllowed, QString("")},
    {"rename_kept_number",
     [](Database& db) {
         Field f = fieldOf(db, "SCONTO");
         f.name = "SCONTO1";
         db.alterField("CLIENTI", "SCONTO", f);
     },
     "SCONTO1", 2.5, 0, {}, true},
    {"drop_kept_number", [](Database& db) { db.dropField("CLIENTI", "SCONTO"); }, "", {}, 0, {}},
};

class FieldChangeTest : public CasesOnBackends<TableDefTest, FieldChangeCase> {
protected:
    // The rules of the fields no case changes: counter, unique code, Currency, Yes/No.
    void expectOtherRulesHold(Database& db) {
        // Adds a row B2 and leaves it behind, so calling this twice on one archive would fail on
        // the unique code.
        Recordset rs = db.openRecordset("CLIENTI");
        rs.addNew();
        rs.setValue("CODICE", "B2");
        rs.setValue("FIDO", 1.23456);
        rs.setValue("ATTIVO", QVariant());
        rs.update();
        Recordset added = db.openRecordset("SELECT ID, FIDO, ATTIVO FROM CLIENTI WHERE "
                                           "CODICE = 'B2'");
        // A1 and B1 took 1 and 2, so a counter that came through the change gives 3. FIDO keeps
        // four decimals, 1.23456 becoming 1.2346, and a Null Yes/No reads as false.
        EXPECT_EQ(added.value("ID").toInt(), 3);
        EXPECT_DOUBLE_EQ(added.value("FIDO").toDouble(), 1.2346);
        EXPECT_FALSE(added.value("ATTIVO").toBool());
        // a statement's writes meet the same rules as the recordset's
        db.execute("UPDATE CLIENTI SET FIDO = 7.654321, ATTIVO = 5 WHERE CODICE = 'B2'",
                   ExecuteMode::FailOnError);
        EXPECT_EQ(rowsOf(db.openRecordset("SELECT FIDO, ATTIVO FROM CLIENTI WHERE "
                                          "CODICE = 'B2'")),
                  QStringList{"7.6543|-1"});
        Recordset twin = db.openRecordset("CLIENTI");
        twin.addNew();
        // 'a1' equals the stored 'A1' without case, so the unique key must still stand after the
        // change.
        twin.setValue("CODICE", "a1");
        EXPECT_EQ(errorOf([&] { twin.update(); }), err::DuplicateKey);
    }

    void expectProbe(Database& db, const FieldChangeCase& c) {
        // The cases that drop a field have nothing left to write to.
        if (!*c.probeField) return;
        // Each call opens its own recordset and edits the row it starts on, so a refused write
        // leaves no pending edit for the next one.
        auto write = [&](const QVariant& value) {
            return errorOf([&] {
                Recordset rs = db.openRecordset("CLIENTI");
                rs.edit();
                rs.setValue(c.probeField, value);
                rs.update();
            });
        };
        EXPECT_EQ(write(c.acceptedNow), 0);
        // A statement writes the value without passing through a recordset's conversion. If the
        // rule that keeps the number a float was lost with the rename, the double 0.1 stays and
        // differs from CSng(0.1), and the count is no longer 0.
        if (c.probeIsSingle) {
            db.execute(QString("UPDATE CLIENTI SET %1 = 0.1").arg(c.probeField),
                       ExecuteMode::FailOnError);
            // compared in the engine: a read through the field would round it anyway
            Recordset rs = db.openRecordset(
                QString("SELECT COUNT(*) FROM CLIENTI WHERE %1 <> CSng(0.1) OR %1 IS NULL")
                    .arg(c.probeField));
            EXPECT_EQ(rs.value(0).toInt(), 0);
        }
        if (c.refusedError) {
            EXPECT_EQ(write(c.refusedNow), c.refusedError);
        }
    }
};

TEST_P(FieldChangeTest, KeepsTheRowsAndEveryOtherRule) {
    makeClients();
    addClient("A1", "Alfa");
    addClient("B1", "Beta");
    Recordset note = m_db.openRecordset("CLIENTI");
    note.edit();
    note.setValue("NOTE", "nota");
    note.setValue("FIDO", 12.5);
    note.update();
    Database before = Database::open(location());
    // Running a query makes this connection learn the table's shape before the change, so that it
    // has something outdated to replace.
    before.openRecordset("SELECT * FROM CLIENTI").fieldCount();
    const FieldChangeCase& c = GetParam();

    c.change(m_db);

    // Both connections must give the same rows, including the Nulls of B1. The fields listed here
    // are ones that no case renames or drops.
    for (Database* db : {&m_db, &before}) {
        SCOPED_TRACE(db == &m_db ? "changing connection" : "connection opened before");
        EXPECT_EQ(rowsOf(db->openRecordset("SELECT ID, CODICE, FIDO, NOTE FROM CLIENTI "
                                           "ORDER BY ID")),
                  QStringList({"1|A1|12.5|nota", "2|B1|Null|Null"}));
    }
    // The connection opened earlier does the writing, as it is the likelier one to apply old
    // rules. The one opened afterwards then has to find the new rule in the archive itself.
    expectOtherRulesHold(before);
    expectProbe(before, c);
    Database reopened = Database::open(location());
    expectProbe(reopened, c);
    if (backend() == Backend::Sqlite) {
        reopened.close();
        before.close();
        m_db.close();
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open(path().toUtf8().constData(), &raw), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(raw, "PRAGMA integrity_check", -1, &st, nullptr);
        ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
        EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "ok");
        sqlite3_finalize(st);
        sqlite3_close(raw);
    }
}

INSTANTIATE_TEST_SUITE_P(Changes, FieldChangeTest,
                         ::testing::Combine(::testing::ValuesIn(kFieldChanges), kBothBackends),
                         caseOnBackend<FieldChangeCase>);

// A table's definition as the catalogue gives it back: a line per field with its rules and
// properties, per index, and the table's own properties.
QStringList described(const TableDef& def) {
    // Properties keep the order in which the list holds them, so two definitions that differ only
    // in that order would not compare equal.
    const auto properties = [](const std::vector<Property>& list) {
        QStringList out;
        for (const Property& p : list)
            out << QString("%1=%2:%3").arg(p.name).arg(int(p.type)).arg(p.value.toString());
        return out.join(',');
    };
    QStringList lines{def.name + ' ' + properties(def.properties)};
    for (const Field& f : def.fields)
        lines << QString("%1 %2 %3 req=%4 zl=%5 def=%6 auto=%7 %8")
                     .arg(f.name).arg(int(f.type)).arg(f.size).arg(f.required)
                     .arg(f.allowZeroLength).arg(f.defaultValue).arg(f.autoIncrement)
                     .arg(properties(f.properties));
    for (const Index& ix : def.indexes) {
        QStringList fields;
        // A leading minus marks a descending field, so that a change of direction shows in the
        // compared text.
        for (const IndexField& f : ix.fields) fields << (f.descending ? "-" : "") + f.name;
        lines << QString("index %1 %2 %3%4%5%6").arg(ix.name, fields.join(';')).arg(ix.primary)
                     .arg(ix.unique).arg(ix.ignoreNulls).arg(ix.required);
    }
    return lines;
}

// A change of one field through alterField: those made where the rows stand write only the
// field's own catalogue row, the others the table's every row.
struct FieldEditCase {
    const char* id;
    const char* field;
    // Works on the field in place. The test applies it to its copy of the definition, and the
    // result serves both as the argument of alterField and as the expected answer.
    void (*edit)(Field& f);
};

// Letting zero-length text into NOTE is a real change only because the test first sets
// AllowZeroLength to false there. Renaming RAGSOC or widening it must keep its Caption and Format,
// except where the case clears them.
const FieldEditCase kFieldEdits[] = {
    {"widen_text_with_properties", "RAGSOC", [](Field& f) { f.size = 60; }},
    {"let_in_empty_text", "NOTE", [](Field& f) { f.allowZeroLength = true; }},
    {"widen_indexed_text", "CODICE", [](Field& f) { f.size = 12; }},
    // the table changed in place, its catalogue rows written whole without those properties
    {"widen_dropping_properties", "RAGSOC", [](Field& f) { f.size = 60; f.properties.clear(); }},
    {"rename_with_properties", "RAGSOC", [](Field& f) { f.name = "NOME"; }},
};

class FieldEditTest : public CasesOnBackends<TableDefTest, FieldEditCase> {};

TEST_P(FieldEditTest, EveryConnectionReadsTheDefinitionAsChanged) {
    makeClients();
    m_db.setProperty("CLIENTI", "", {"Description", FieldType::Text, "Anagrafica"});
    m_db.setProperty("CLIENTI", "RAGSOC", {"Caption", FieldType::Text, "Ragione sociale"});
    m_db.setProperty("CLIENTI", "RAGSOC", {"Format", FieldType::Text, ">"});
    m_db.setProperty("CLIENTI", "NOTE", {"AllowZeroLength", FieldType::Boolean, false});
    m_db.setProperty("CLIENTI", "NOTE", {"Caption", FieldType::Text, "Note"});
    Database before = Database::open(location());
    // Makes this connection read the definition now, so that it must notice the change later
    // rather than load it for the first time.
    before.tableDef("CLIENTI");
    const FieldEditCase& c = GetParam();
    TableDef expected = m_db.tableDef("CLIENTI");
    // Points into expected, so the edit changes the definition that the connections are compared
    // with. It stays valid because no field is added to or removed from that list.
    Field* edited = expected.field(c.field);
    c.edit(*edited);
    // After a rename the indexes are expected to name the field anew, so the expected definition
    // is adjusted by hand before alterField runs.
    if (edited->name != c.field)
        for (Index& ix : expected.indexes)
            for (IndexField& f : ix.fields)
                if (f.name == c.field) f.name = edited->name;

    m_db.alterField("CLIENTI", c.field, *edited);

    Database reopened = Database::open(location());
    // The three differ in what they know: one made the change, one holds the older definition and
    // one starts from the archive alone.
    for (Database* db : {&m_db, &before, &reopened}) {
        SCOPED_TRACE(db == &m_db ? "changing" : db == &before ? "opened before" : "reopened");
        EXPECT_EQ(described(db->tableDef("CLIENTI")), described(expected));
    }
}

INSTANTIATE_TEST_SUITE_P(Edits, FieldEditTest,
                         ::testing::Combine(::testing::ValuesIn(kFieldEdits), kBothBackends),
                         caseOnBackend<FieldEditCase>);

// A widening undone with its transaction gives back the old width, to this connection and to
// the next.
TEST_P(TableDefBackendTest, AWideningRolledBackLeavesTheOldWidth) {
    makeClients();
    addClient("A1", "Alfa");
    {
        Transaction tx(m_db);
        Field f = *m_db.tableDef("CLIENTI").field("RAGSOC");
        f.size = 60;
        m_db.alterField("CLIENTI", "RAGSOC", f);
        // Fifty letters fit the new 60 but not the old 40, so this write succeeds only if the
        // widening is already in force inside the transaction.
        m_db.execute("UPDATE CLIENTI SET RAGSOC = '" + QString(50, 'r') + "'",
                     ExecuteMode::FailOnError);
        tx.rollback();
    }
    Database other = Database::open(location());
    // Both the definition and the rule must be back at 40, and the text must be 'Alfa' again, for
    // the connection that rolled back and for one that never saw the widening.
    for (Database* db : {&m_db, &other}) {
        EXPECT_EQ(db->tableDef("CLIENTI").field("RAGSOC")->size, 40);
        EXPECT_EQ(errorOf([&] {
                      db->execute("UPDATE CLIENTI SET RAGSOC = '" + QString(50, 'r') + "'",
                                  ExecuteMode::FailOnError);
                  }),
                  err::FieldTooSmall);
        EXPECT_EQ(rowsOf(db->openRecordset("SELECT RAGSOC FROM CLIENTI")),
                  QStringList{"Alfa"});
    }
}

TEST_P(TableDefBackendTest, TransactionRollbackUndoesTableCreation) {
    {
        // The block ends without a commit, so leaving it has to undo the table and its row.
        Transaction tx(m_db);
        makeClients();
        addClient("A", "a");
    }
    EXPECT_FALSE(m_db.hasTable("CLIENTI"));
    // Creating the table again would fail if the rollback had left the table or its catalogue
    // entry behind.
    makeClients();
    EXPECT_TRUE(m_db.hasTable("CLIENTI"));
}

// A table filled before the indexes that refuse no row and its keep triggers ends as one made
// whole; while the rows come in, a unique key and the field rules refuse theirs, and a failure
// takes the table away with its transaction.
TEST_P(TableDefBackendTest, ATableFilledFirstEndsAsOneMadeWhole) {
    makeClients();
    TableDef def = m_db.tableDef("CLIENTI");
    // A non-unique index over two fields, the first descending, refuses no row. It is therefore
    // one of those that createTableToFill may leave for later.
    def.indexes.push_back(Index{"NOME", {{"RAGSOC", true}, {"DATAINS"}}, false, false, true,
                                false});
    m_db.dropTable("CLIENTI");
    m_db.createTable(def);
    const bool onServer = backend() == Backend::Postgres;
    // The physical form of a table made in one step is the yardstick for the one filled first.
    const QStringList whole = ordivo::test::physicalForm(location(), onServer, "CLIENTI");
    // Guards the comparison at the end: two nearly empty lists would be equal and prove nothing.
    ASSERT_GE(whole.size(), 4) << whole.join('\n').toStdString();
    m_db.dropTable("CLIENTI");
    {
        // This first filling is abandoned without a commit, and the table must vanish with the row
        // it already held.
        Transaction tx(m_db);
        m_db.createTableToFill(def);
        addClient("A0", "Alfa");
    }
    EXPECT_FALSE(m_db.hasTable("CLIENTI"));
    {
        Transaction tx(m_db);
        m_db.createTableToFill(def);
        addClient("A1", "Alfa");
        addClient("B1", "Beta");
        // Both refusals happen while the transaction is open, and the work after them must still
        // go through. On PostgreSQL a failed statement otherwise blocks a transaction until it is
        // rolled back, so the layer has to confine the failure to the one insert.
        EXPECT_EQ(errorOf([&] { addClient("a1", "Doppio"); }), err::DuplicateKey);
        EXPECT_EQ(errorOf([&] { addClient("C1", QString(41, 'r')); }), err::FieldTooSmall);
        // Completion runs after the rows are in and before the commit, so other connections never
        // see the table without its remaining indexes and triggers.
        m_db.completeTable("CLIENTI");
        tx.commit();
    }
    EXPECT_EQ(ordivo::test::physicalForm(location(), onServer, "CLIENTI"), whole);
    // the keep triggers stand: a statement's values are kept to their types
    m_db.execute("UPDATE CLIENTI SET FIDO = 7.654321, ATTIVO = 5 WHERE CODICE = 'B1'",
                 ExecuteMode::FailOnError);
    addClient("D1", "Delta");
    // A1 was stored during the filling and D1 after completion, and both show the same defaults,
    // Null for FIDO and 0 for ATTIVO. B1 shows the converted values, 7.6543 and -1.
    EXPECT_EQ(rowsOf(m_db.openRecordset("SELECT CODICE, FIDO, ATTIVO FROM CLIENTI ORDER BY "
                                        "CODICE")),
              QStringList({"A1|Null|0", "B1|7.6543|-1", "D1|Null|0"}));
}

// TEST_P bodies run only for the parameters given here, so a new backend has to be added to this
// list and to the one for the relation tests below.
INSTANTIATE_TEST_SUITE_P(Backends, TableDefBackendTest,
                         ::testing::Values(Backend::Sqlite, Backend::Postgres), backendName);

INSTANTIATE_TEST_SUITE_P(Backends, RelationBackendTest,
                         ::testing::Values(Backend::Sqlite, Backend::Postgres), backendName);

}  // namespace
}  // namespace ordivo::db::test

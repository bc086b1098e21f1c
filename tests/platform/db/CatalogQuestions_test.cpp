// Asking the catalogue of one table, field or index: the answers tableDef gives, on each engine,
// whatever case the names are asked in, and kept up to date when the schema changes.
#include "DatabaseTest.h"

#include "platform/db/CatalogRead.h"

#include <sqlite3.h>

#include <cstring>

namespace ordivo::db::test {
namespace {

// What a question asks and what the archive of makeClients() (CLIENTI, unique index CLICOD)
// answers.
struct QuestionCase {
    const char* id;
    const char* table;
    const char* name;  // field or index
    bool table_;       // hasTable(table)
    bool field;        // hasField(table, name)
    bool index;        // findIndex(table, name) found
};

const QuestionCase kQuestions[] = {
    {"field_and_index_as_declared", "CLIENTI", "CLICOD", true, false, true},
    {"field_in_other_case", "clienti", "ragsoc", true, true, false},
    {"index_in_other_case", "Clienti", "cliCod", true, false, true},
    {"field_missing", "CLIENTI", "ZONA", true, false, false},
    {"table_missing", "AGENTI", "CODICE", false, false, false},
    {"catalogue_table", "_ordivo_fields", "name", false, false, false},
    // every statement opened as a recordset is asked as a table name first
    {"statement", "SELECT CODICE FROM CLIENTI", "CODICE", false, false, false},
};

class CatalogQuestionTest : public CasesOnBackends<DatabaseTest, QuestionCase> {};

TEST_P(CatalogQuestionTest, AnswersAsTheDefinitionDoes) {
    makeClients();
    reopen();  // nothing of the table kept from its creation
    const QuestionCase& c = GetParam();
    EXPECT_EQ(m_db.hasTable(c.table), c.table_);
    EXPECT_EQ(m_db.hasField(c.table, c.name), c.field);
    const std::optional<Index> index = m_db.findIndex(c.table, c.name);
    ASSERT_EQ(index.has_value(), c.index);
    if (index) {
        const Index* defined = m_db.tableDef(c.table).index(c.name);
        ASSERT_NE(defined, nullptr);
        EXPECT_EQ(index->name, "CLICOD");
        EXPECT_EQ(index->unique, defined->unique);
        EXPECT_EQ(index->primary, defined->primary);
        ASSERT_EQ(index->fields.size(), defined->fields.size());
        EXPECT_EQ(index->fields[0].name, "CODICE");
    }
    // Asked again with the whole definition kept: the same answers.
    if (c.table_) m_db.tableDef(c.table);
    EXPECT_EQ(m_db.hasField(c.table, c.name), c.field);
    EXPECT_EQ(m_db.findIndex(c.table, c.name).has_value(), c.index);
}

INSTANTIATE_TEST_SUITE_P(Questions, CatalogQuestionTest,
                         ::testing::Combine(::testing::ValuesIn(kQuestions), kBothBackends),
                         caseOnBackend<QuestionCase>);

class CatalogQuestionBackendTest : public OnBackends<DatabaseTest> {};

// A table, field or index made or dropped, here or by another connection (an upgrade step's),
// changes the next answer: nothing asked before is taken as still true.
TEST_P(CatalogQuestionBackendTest, AnswersFollowTheSchema) {
    makeClients();
    makeProducts();
    reopen();
    EXPECT_FALSE(m_db.hasTable("AGENTI"));
    EXPECT_TRUE(m_db.hasTable("PROD"));
    EXPECT_FALSE(m_db.hasField("CLIENTI", "ZONA"));
    EXPECT_TRUE(m_db.findIndex("CLIENTI", "CLICOD").has_value());

    Database step = Database::open(location());
    step.dropTable("PROD");
    step.createTable({"AGENTI", {textField("CODAGE", 4)}, {}, {}});
    step.addField("CLIENTI", textField("ZONA", 20));
    step.dropIndex("CLIENTI", "CLICOD");
    step.close();
    EXPECT_TRUE(m_db.hasTable("agenti"));
    EXPECT_FALSE(m_db.hasTable("PROD"));
    EXPECT_FALSE(m_db.hasField("PROD", "DESCR"));
    EXPECT_TRUE(m_db.hasField("CLIENTI", "zona"));
    EXPECT_TRUE(m_db.hasField("AGENTI", "CODAGE"));
    EXPECT_FALSE(m_db.findIndex("CLIENTI", "CLICOD").has_value());

    m_db.createIndex("CLIENTI", Index{"ZONA", {{"ZONA", true}}});
    m_db.dropTable("AGENTI");
    EXPECT_FALSE(m_db.hasTable("AGENTI"));
    EXPECT_FALSE(m_db.hasField("AGENTI", "CODAGE"));
    const std::optional<Index> zona = m_db.findIndex("clienti", "zona");
    ASSERT_TRUE(zona.has_value());
    ASSERT_EQ(zona->fields.size(), 1u);
    EXPECT_TRUE(zona->fields[0].descending);
    EXPECT_FALSE(zona->unique);
}

// The shape of a table: tableDef's fields (names, types, sizes, in their order) and indexes,
// whether the definition is kept or not; a field another connection adds is in the next one.
TEST_P(CatalogQuestionBackendTest, ShapeIsTheDefinitionsFieldsAndIndexes) {
    makeClients();
    makeProducts();
    reopen();
    const auto expectShapeOf = [&](const QString& table) {
        SCOPED_TRACE(table.toStdString());
        const TableDef shape = m_db.tableShape(table);
        const TableDef def = m_db.tableDef(table);
        EXPECT_EQ(shape.name, def.name);
        ASSERT_EQ(shape.fields.size(), def.fields.size());
        for (std::size_t i = 0; i < def.fields.size(); ++i) {
            EXPECT_EQ(shape.fields[i].name, def.fields[i].name);
            EXPECT_EQ(shape.fields[i].type, def.fields[i].type);
            EXPECT_EQ(shape.fields[i].size, def.fields[i].size);
            EXPECT_EQ(shape.fields[i].ordinal, int(i));
        }
        ASSERT_EQ(shape.indexes.size(), def.indexes.size());
        for (std::size_t i = 0; i < def.indexes.size(); ++i) {
            EXPECT_EQ(shape.indexes[i].name, def.indexes[i].name);
            EXPECT_EQ(shape.indexes[i].primary, def.indexes[i].primary);
            EXPECT_EQ(shape.indexes[i].unique, def.indexes[i].unique);
            EXPECT_EQ(shape.indexes[i].fields.size(), def.indexes[i].fields.size());
        }
    };
    const TableDef first = m_db.tableShape("clienti");  // nothing kept yet
    ASSERT_EQ(first.fields.size(), 8u);
    EXPECT_EQ(first.fields[2].name, "RAGSOC");
    EXPECT_EQ(first.fields[2].size, 40);
    expectShapeOf("CLIENTI");  // kept now
    EXPECT_EQ(errorOf([&] { m_db.tableShape("AGENTI"); }), err::ItemNotFound);

    Database step = Database::open(location());
    step.addField("PROD", textField("ZONA", 20));
    step.close();
    EXPECT_EQ(m_db.tableShape("PROD").fields.back().name, "ZONA");
    expectShapeOf("PROD");
}

// Questions asked in one held reading, one guard inside another, answer as asked alone; the
// reading ends with the outer guard, so another connection then changes the schema and the
// next answer follows it (a reading left held would keep that writer waiting).
TEST_P(CatalogQuestionBackendTest, HeldReadingAnswersAsAloneAndEndsWithItsGuard) {
    makeClients();
    reopen();
    {
        const CatalogRead reading(m_db);
        {
            const CatalogRead inner(m_db);
            EXPECT_TRUE(m_db.hasTable("clienti"));
            EXPECT_TRUE(m_db.hasField("CLIENTI", "RAGSOC"));
        }
        EXPECT_TRUE(m_db.findIndex("CLIENTI", "CLICOD").has_value());
        EXPECT_FALSE(m_db.hasField("CLIENTI", "ZONA"));
        EXPECT_EQ(m_db.tableShape("CLIENTI").fields.size(), 8u);
    }
    Database step = Database::open(location());
    step.addField("CLIENTI", textField("ZONA", 20));
    step.close();
    const CatalogRead reading(m_db);
    EXPECT_TRUE(m_db.hasField("CLIENTI", "ZONA"));
    EXPECT_EQ(m_db.tableDef("CLIENTI").fields.size(), 9u);
}

// One field of a table's first row, as the table's recordset gives it there: in the table's own
// order (the first row written again since, so that a server keeps it last), typed as the field
// (a date, a Yes/No), Null as Null; none for an empty table, and the recordset's refusals.
TEST_P(CatalogQuestionBackendTest, FirstRowValueIsTheTableRecordsetsFirstRow) {
    makeClients();
    reopen();
    EXPECT_FALSE(m_db.firstRowValue("CLIENTI", "RAGSOC").has_value());
    m_db.execute("INSERT INTO CLIENTI (CODICE, RAGSOC, ATTIVO, DATAINS) "
                 "VALUES ('B', 'Primo', True, #03/15/2024#)");
    m_db.execute("INSERT INTO CLIENTI (CODICE, RAGSOC) VALUES ('A', 'Secondo')");
    m_db.execute("UPDATE CLIENTI SET NOTE = 'scritta di nuovo' WHERE CODICE = 'B'");
    reopen();
    Recordset table = m_db.openRecordset("CLIENTI", RecordsetType::Table);
    for (const char* field : {"CODICE", "ragsoc", "ATTIVO", "DATAINS", "FIDO", "NOTE"}) {
        SCOPED_TRACE(field);
        const std::optional<QVariant> value = m_db.firstRowValue("clienti", field);
        ASSERT_TRUE(value.has_value());
        EXPECT_EQ(*value, table.value(field));
        EXPECT_EQ(value->isNull(), table.value(field).isNull());
    }
    EXPECT_EQ(m_db.firstRowValue("CLIENTI", "CODICE")->toString(), "B");
    EXPECT_EQ(errorOf([&] { m_db.firstRowValue("CLIENTI", "ZONA"); }), err::ItemNotFound);
    EXPECT_EQ(errorOf([&] { m_db.firstRowValue("AGENTI", "CODICE"); }), err::NoSuchTable);
}

INSTANTIATE_TEST_SUITE_P(Backends, CatalogQuestionBackendTest, kBothBackends, backendName);

// A new database with the schema another program then wrote into it, opened again.
Database fileWrittenByAnother(ordivo::test::TempFolder& dir, const char* sql) {
    const QString path = dir.file("plain.db");
    Database::create(path).close();
    sqlite3* raw = nullptr;
    EXPECT_EQ(sqlite3_open(path.toUtf8().constData(), &raw), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(raw, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(raw);
    return Database::open(path);
}

// A table the catalogue does not describe (written by another program) is described from the
// file's own schema, as tableDef describes it: its columns are fields, it has no indexes.
TEST(CatalogQuestionFileTest, TableWithoutCatalogueRowsIsDescribedFromTheFile) {
    ordivo::test::TempFolder dir;
    Database db = fileWrittenByAnother(dir, "CREATE TABLE Esterna (Codice TEXT); "
                                          "CREATE INDEX Esterna_Codice ON Esterna (Codice)");
    EXPECT_TRUE(db.hasTable("ESTERNA"));
    EXPECT_TRUE(db.hasField("ESTERNA", "CODICE"));
    EXPECT_FALSE(db.hasField("ESTERNA", "DESCR"));
    EXPECT_FALSE(db.findIndex("ESTERNA", "Esterna_Codice").has_value());
    EXPECT_EQ(db.tableDef("ESTERNA").indexes.size(), 0u);
    EXPECT_EQ(db.tableShape("ESTERNA").fields.size(), 1u);
}

// A view another program wrote is a name the catalogue finds, whatever case it is asked in.
TEST(CatalogQuestionFileTest, ViewOfTheFileIsFoundByName) {
    ordivo::test::TempFolder dir;
    Database db = fileWrittenByAnother(dir, "CREATE TABLE Esterna (Codice TEXT); "
                                          "CREATE VIEW Vista AS SELECT Codice FROM Esterna");
    EXPECT_TRUE(db.hasTable("VISTA"));
    EXPECT_TRUE(db.hasTable("vista"));
    EXPECT_FALSE(db.hasTable("VISTE"));
}

// How many times the engine's connections have begun the statement that lists a file's tables
// and views, as every connection opened from now on tells it.
int g_tableListReads = 0;

int countTableListRead(unsigned, void*, void* statement, void*) {
    const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(statement));
    if (sql && std::strstr(sql, "sqlite_schema WHERE type IN ('table','view')"))
        ++g_tableListReads;
    return 0;
}

int traceTableListReads(sqlite3* db, const char**, const sqlite3_api_routines*) {
    return sqlite3_trace_v2(db, SQLITE_TRACE_STMT, countTableListRead, nullptr);
}

void (*const kTraceTableListReads)() = reinterpret_cast<void (*)()>(traceTableListReads);

// Opening an archive looks for its catalogue in the engine's list of tables, and a question
// about a table after it is answered from that list: a start reads it once, not again after
// the file's schema version is first read.
TEST(CatalogQuestionFileTest, OpeningReadsTheListOfTablesOnce) {
    ordivo::test::TempFolder dir;
    const QString path = dir.file("ordivo.db");
    Database::create(path).close();
    ASSERT_EQ(sqlite3_auto_extension(kTraceTableListReads), SQLITE_OK);
    g_tableListReads = 0;
    Database db = Database::open(path);
    EXPECT_FALSE(db.hasTable("CLIENTI"));
    EXPECT_FALSE(db.hasField("CLIENTI", "CODICE"));
    sqlite3_cancel_auto_extension(kTraceTableListReads);
    EXPECT_EQ(g_tableListReads, 1);
}

}  // namespace
}  // namespace ordivo::db::test

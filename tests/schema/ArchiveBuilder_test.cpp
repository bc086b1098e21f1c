// Archives made from the definition: every table with its fields and keys, the rows a current
// archive holds, the scratch database's staged copies.
#include "schema/ArchiveBuilder.h"
#include "schema/SchemaDefinition.h"

#include "support/ArchiveFixture.h"

#include "platform/db/Error.h"
#include "platform/db/Recordset.h"

#include <gtest/gtest.h>

namespace ordivo::schema {
namespace {

using test::ArchiveTest;

// Holds freshly built archives against the schema definition and checks the rules their keys
// enforce. expectMatchesDefinition does the structural comparison for the main, scratch and query
// files; the other tests read seeded rows or run inserts and look at what the database accepts.
// Definition names are string views, so they go through qs before meeting the database's QString
// interface. The fixture supplies m_db, already open, while the scratch file is opened by path
// where a test needs it.
QString qs(std::string_view text)
{
    // The length is passed explicitly because a string_view need not end in a null character.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Compares each table of a file with its definition: fields in order with type, width and
// rules, indexes with their fields and flags.
void expectMatchesDefinition(const db::Database& file, DatabaseFile which)
{
    // A failed ASSERT leaves only this helper, so the calling test still runs its remaining
    // checks.
    for (const TableSpec* spec : tablesOf(which)) {
        // A transient table must be absent from a newly created file; its fields and indexes are
        // therefore not looked at.
        if (spec->transient) {
            EXPECT_FALSE(file.hasTable(qs(spec->name))) << spec->name;
            continue;
        }
        ASSERT_TRUE(file.hasTable(qs(spec->name))) << spec->name;
        const db::TableDef def = file.tableDef(qs(spec->name));
        // Equal counts are asserted first because the loop below indexes def.fields by the
        // definition's position.
        ASSERT_EQ(def.fields.size(), spec->fields.size()) << spec->name;
        for (size_t i = 0; i < spec->fields.size(); ++i) {
            const FieldSpec& f = spec->fields[i];
            const db::Field& got = def.fields[i];
            SCOPED_TRACE(std::string(spec->name) + "." + std::string(f.name));
            EXPECT_EQ(got.name, qs(f.name));
            EXPECT_EQ(got.type, f.type);
            // Width is compared for Text alone; for other types the definition's size is ignored.
            if (f.type == db::FieldType::Text) {
                EXPECT_EQ(got.size, f.size);
            }
            EXPECT_EQ(got.autoIncrement, f.autoIncrement);
            if (f.isText()) {
                EXPECT_EQ(got.allowZeroLength, f.allowZeroLength);
            }
        }
        // Goes from definition to file: each defined index must exist, while an additional index
        // in the file passes unnoticed.
        for (const IndexSpec& i : spec->indexes) {
            const db::Index* got = def.index(qs(i.name));
            ASSERT_NE(got, nullptr) << spec->name << " index " << i.name;
            EXPECT_EQ(got->primary, i.primary) << spec->name << "." << i.name;
            // A primary index must also report itself unique, even where the definition sets only
            // the primary flag: primary true with unique false still expects unique true.
            EXPECT_EQ(got->unique, i.unique || i.primary) << spec->name << "." << i.name;
            ASSERT_EQ(got->fields.size(), i.fields.size()) << spec->name << "." << i.name;
            for (size_t k = 0; k < i.fields.size(); ++k)
                EXPECT_EQ(got->fields[k].name.toUpper(), qs(i.fields[k].name).toUpper());
        }
        // The logical key is listed apart from the indexes, so its names are checked against the
        // file's fields too.
        for (std::string_view key : spec->key)
            EXPECT_NE(def.field(qs(key)), nullptr) << spec->name << " key " << key;
    }
}

class ArchiveBuilderTest : public ArchiveTest {};

TEST_F(ArchiveBuilderTest, MainArchiveHoldsEveryTableAsDefined)
{
    expectMatchesDefinition(m_db, DatabaseFile::Main);
    // Relations are compared by number only, not by name or fields.
    EXPECT_EQ(m_db.relations().size(), relations().size());
}

TEST_F(ArchiveBuilderTest, ScratchDatabaseHoldsItsTablesAndCopies)
{
    const db::Database scratch = db::Database::open(scratchFile());
    expectMatchesDefinition(scratch, DatabaseFile::Scratch);
    for (std::string_view name : scratchCopiedTables()) {
        ASSERT_TRUE(scratch.hasTable(qs(name))) << name;
        const db::TableDef copy = scratch.tableDef(qs(name));
        const db::TableDef main = m_db.tableDef(qs(name));
        // The copy has the main table's field count, except FATTURE, which carries one more: 20
        // fields in the main archive would mean 21 here.
        EXPECT_EQ(copy.fields.size(), main.fields.size() + (name == "FATTURE" ? 1 : 0)) << name;
        // Counters must be off in the copies, since staged rows bring the identifiers they already
        // have.
        for (const db::Field& f : copy.fields)
            EXPECT_FALSE(f.autoIncrement) << name << "." << f.name.toStdString();
    }
    // The due-date print stores each due date's collected share there.
    EXPECT_GE(scratch.tableDef(QStringLiteral("FATTURE")).fieldPosition(QStringLiteral("QTA")), 0);
}

TEST_F(ArchiveBuilderTest, QueryDatabaseHoldsItsTables)
{
    const QString path = m_dir.file("Query.db");
    createQueryDatabase(path);
    expectMatchesDefinition(db::Database::open(path), DatabaseFile::Query);
}

TEST_F(ArchiveBuilderTest, CurrentArchiveRows)
{
    db::Recordset agency = m_db.openRecordset("SELECT VERSDB FROM AGENZIA");
    // Asserted rather than expected, because the value read next needs a current row.
    ASSERT_EQ(agency.recordCount(), 1);
    EXPECT_EQ(agency.value(0).toString(), qs(VersioneSchema));
    db::Recordset types = m_db.openRecordset("SELECT COD, DESCR FROM TIPOINT");
    ASSERT_EQ(types.recordCount(), 1);
    EXPECT_EQ(types.value(0).toString(), QStringLiteral("000"));
    EXPECT_EQ(types.value(1).toString(), QStringLiteral("Attività sconosciuta"));
    db::Recordset config
        = db::Database::open(scratchFile()).openRecordset("SELECT TITOLO, MODO FROM CONFIG");
    ASSERT_EQ(config.recordCount(), 1);
    // The seeded title is a single space, not an empty string, and MODO is left null; the two
    // checks keep those cases apart.
    EXPECT_EQ(config.value(0).toString(), QStringLiteral(" "));
    EXPECT_TRUE(config.value(1).isNull());
}

TEST_F(ArchiveBuilderTest, CreatingOverAnExistingFileFails)
{
    EXPECT_THROW(createMainArchive(mainPath()), db::Error);
    // A refused creation must also leave the present archive's content in place, so the agency row
    // is counted again.
    EXPECT_EQ(m_db.openRecordset("AGENZIA").recordCount(), 1);
}

// Unique keys compare without regard to letter case, as the legacy engine did.
struct KeyCase {
    // Becomes the suffix of the test's name, so it must be unique and hold only letters, digits
    // and underscores.
    const char* id;
    const char* first;
    // Repeats the first row's key with only the letter case changed; the other text differs, so a
    // collision can come only from the key.
    const char* second;
};

// The last case has a key of two parts: the number 1 is the same in both rows, and c1 against C1
// must still count as equal.
const KeyCase kKeys[] = {
    {"client_code", "INSERT INTO CLIENTI (CODICE, RAGSOC) VALUES ('abc01', 'Uno')",
     "INSERT INTO CLIENTI (CODICE, RAGSOC) VALUES ('ABC01', 'Due')"},
    {"firm_code", "INSERT INTO FORNIT (COD, RAGSOC) VALUES ('dit9', 'Uno')",
     "INSERT INTO FORNIT (COD, RAGSOC) VALUES ('DIT9', 'Due')"},
    {"activity_type", "INSERT INTO TIPOINT (COD, DESCR) VALUES ('x01', 'Uno')",
     "INSERT INTO TIPOINT (COD, DESCR) VALUES ('X01', 'Due')"},
    {"destination_number", "INSERT INTO DESTINAZ (CODCLI, NUM, RAG) VALUES ('c1', 1, 'a')",
     "INSERT INTO DESTINAZ (CODCLI, NUM, RAG) VALUES ('C1', 1, 'b')"},
};

class UniqueKeyTest : public ArchiveTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(UniqueKeyTest, CodesDifferingInCaseCollide)
{
    // Stands outside the try block, so an error on the first row fails the test instead of passing
    // for the expected refusal.
    m_db.execute(GetParam().first, db::ExecuteMode::FailOnError);
    try {
        m_db.execute(GetParam().second, db::ExecuteMode::FailOnError);
        FAIL() << "the second row must be refused";
    } catch (const db::Error& e) {
        // The number is checked because another failure, such as an unknown field, would also
        // arrive as db::Error.
        EXPECT_EQ(e.number(), db::err::DuplicateKey);
    }
}

// Names each case after its id, giving for example
// Keys/UniqueKeyTest.CodesDifferingInCaseCollide/client_code.
INSTANTIATE_TEST_SUITE_P(Keys, UniqueKeyTest, ::testing::ValuesIn(kKeys),
    [](const auto& info) { return std::string(info.param.id); });

TEST_F(ArchiveBuilderTest, StagedCopyKeepsGivenIdentifiersAndItsKey)
{
    db::Database scratch = db::Database::open(scratchFile());
    scratch.execute("INSERT INTO VENDITE (ID_KEY, NUMORD) VALUES (41, '7')",
        db::ExecuteMode::FailOnError);
    db::Recordset rs = scratch.openRecordset("SELECT ID_KEY FROM VENDITE");
    // The identifier 41 must come back as given, not replaced by a generated one.
    EXPECT_EQ(rs.value(0).toInt(), 41);
    // Same ID_KEY with another NUMORD: the refusal shows that the copy kept its key on ID_KEY.
    EXPECT_THROW(scratch.execute("INSERT INTO VENDITE (ID_KEY, NUMORD) VALUES (41, '8')",
                     db::ExecuteMode::FailOnError),
        db::Error);
}

// Tests of later subsystems may start from a bare copy of the template archive.
TEST(ArchiveFixtureCopy, CopiesAreIndependent)
{
    const QString templ = test::buildTemplateArchive();
    test::TempFolder a;
    test::TempFolder b;
    db::Database first = test::openCopy(templ, a.path());
    first.execute("INSERT INTO CLIENTI (CODICE) VALUES ('C1')", db::ExecuteMode::FailOnError);
    // Made after the insert on purpose: had the first copy written through to the template, this
    // one would contain C1 as well.
    db::Database second = test::openCopy(templ, b.path());
    EXPECT_EQ(second.openRecordset("CLIENTI").recordCount(), 0);
    EXPECT_EQ(db::Database::open(templ, {.readOnly = true}).openRecordset("CLIENTI").recordCount(), 0);
}

}  // namespace
}  // namespace ordivo::schema

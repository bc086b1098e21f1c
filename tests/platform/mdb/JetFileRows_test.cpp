// A Jet file's structure and rows as the reader gives them: on the two sample files, and through
// the stand-in tools for what no sample holds (a time alone, the zero date, output cut short).
#include "platform/mdb/JetFile.h"

#include "support/FakeJetTools.h"
#include "support/TempFolder.h"

#include "platform/db/Error.h"
#include "platform/vb/Dates.h"

#include <gtest/gtest.h>

#include <functional>

#include <QFile>

namespace ordivo::mdb {
namespace {

// Reads Jet files through JetFile and checks fields, indexes, counters, rows and error texts. One
// group of tests opens real sample files and is skipped where they are not installed. The other
// sets up FakeJetTools with the exact output that the mdbtools programs should give, so that cut
// data, damaged catalogues and a hanging program can be produced at will. Both collect rows
// through rowsOf, while errorText turns an expected error into its text.
QString sample(const char* name) {
    return QStringLiteral(ORDIVO_LEGACY_MDB "/") + QLatin1String(name);
}

// Runs fn and returns the text of the db::Error it throws, after checking its number. If nothing
// is thrown the result is empty, so the caller's search for a fragment fails. An exception of
// another type passes through and fails the test.
QString errorText(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const db::Error& e) {
        EXPECT_EQ(e.number(), db::err::UnrecognizedFormat);
        return QString::fromUtf8(e.what());
    }
    return {};
}

// The result refers into t, so the caller must keep the table in a variable and not pass a
// temporary. An unknown name is reported as a failure, and the static empty field keeps the
// reference valid so the test can go on.
const db::Field& fieldOf(const JetTable& t, const char* name) {
    for (const db::Field& f : t.fields)
        if (f.name == QLatin1String(name)) return f;
    ADD_FAILURE() << name;
    static const db::Field none;
    return none;
}

// Points into t and is valid only as long as the table is; null when there is no such index, so
// callers assert before using it.
const db::Index* indexOf(const JetTable& t, const char* name) {
    for (const db::Index& ix : t.indexes)
        if (ix.name == QLatin1String(name)) return &ix;
    return nullptr;
}

// The rows of a table, with the fields whose dates mdbtools could not render.
struct ReadRow {
    QVariantList values;
    // Positions in values, counted from 0.
    std::vector<int> unrendered;
};
// The reader reports the unrendered fields of a row before it hands over the row itself. They are
// gathered in lost, stored with the row that follows and then cleared, so that the next row starts
// with none.
std::vector<ReadRow> rowsOf(const JetFile& jet, const QString& table) {
    std::vector<ReadRow> rows;
    std::vector<int> lost;
    jet.readRows(jet.table(table), [&](const QVariantList& values) {
        rows.push_back({values, lost});
        // Without this, each row would also carry the fields of the rows before it.
        lost.clear();
        return true;
    }, [&](int field) { lost.push_back(field); });
    return rows;
}

class JetSampleTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Only nwind.mdb is looked for, also on behalf of the tests that open the other sample.
        if (!QFile::exists(sample("nwind.mdb"))) GTEST_SKIP() << "no sample Jet files";
    }
};

struct FieldCase {
    const char* table;
    const char* field;
    db::FieldType type;
    int size;  // Text only
};
const FieldCase kFields[] = {
    {"Customers", "CustomerID", db::FieldType::Text, 5},
    {"Customers", "CompanyName", db::FieldType::Text, 40},
    {"Order Details", "UnitPrice", db::FieldType::Currency, 0},
    {"Order Details", "Quantity", db::FieldType::Integer, 0},
    {"Order Details", "Discount", db::FieldType::Single, 0},
    {"Employees", "Photo", db::FieldType::LongBinary, 0},
    {"Employees", "Notes", db::FieldType::Memo, 0},
    {"Products", "Discontinued", db::FieldType::Boolean, 0},
};

TEST_F(JetSampleTest, FieldsKeysAndCountersAsTheFileDeclaresThem) {
    const JetFile jet(sample("nwind.mdb"));
    for (const FieldCase& c : kFields) {
        // Kept in a variable because f refers into it.
        const JetTable table = jet.table(QString::fromUtf8(c.table));
        const db::Field& f = fieldOf(table, c.field);
        EXPECT_EQ(f.type, c.type) << c.table << '.' << c.field;
        if (c.type == db::FieldType::Text) {
            EXPECT_EQ(f.size, c.size) << c.field;
        }
        EXPECT_FALSE(f.autoIncrement) << c.field;
    }
    const JetTable orders = jet.table("Orders");
    EXPECT_TRUE(fieldOf(orders, "OrderID").autoIncrement);
    const db::Index* key = indexOf(orders, "PrimaryKey");
    ASSERT_NE(key, nullptr);
    // A primary key must be reported as unique too.
    EXPECT_TRUE(key->primary && key->unique);
    ASSERT_EQ(key->fields.size(), 1u);
    EXPECT_EQ(key->fields[0].name, "OrderID");
    const db::Index* byCustomer = indexOf(orders, "CustomerID");
    ASSERT_NE(byCustomer, nullptr);
    EXPECT_FALSE(byCustomer->unique || byCustomer->primary);
    const JetTable details = jet.table("Order Details");
    ASSERT_NE(indexOf(details, "PrimaryKey"), nullptr);
    // A key over two fields has to come back as one index with both, not as two indexes.
    EXPECT_EQ(indexOf(details, "PrimaryKey")->fields.size(), 2u);
    const JetTable categories = jet.table("Categories");
    const db::Index* name = indexOf(categories, "CategoryName");
    ASSERT_NE(name, nullptr);
    // Uniqueness and being the primary key are told apart: this index has the first without the
    // second.
    EXPECT_TRUE(name->unique && !name->primary);
    EXPECT_EQ(orders.lastCounter, 11077);
    // A table without a counter gives no value at all, which differs from a counter that stands at
    // 0.
    EXPECT_EQ(jet.table("Customers").lastCounter, std::nullopt);
    EXPECT_EQ(jet.rowCount("Orders"), 830);
    // A name beyond ASCII must reach the tools unchanged for its rows to be counted.
    EXPECT_EQ(jet.rowCount(QString::fromUtf8("Umsätze")), 830);
}

TEST_F(JetSampleTest, RowsKeepTextsAmountsAndPictures) {
    const JetFile jet(sample("nwind.mdb"));
    const std::vector<ReadRow> customers = rowsOf(jet, "Customers");
    ASSERT_EQ(customers.size(), 91u);
    // Shows that the row was met; otherwise the loop could end without having checked anything.
    bool anton = false;
    for (const ReadRow& r : customers) {
        if (r.values[0].toString() != "ANTON") continue;
        anton = true;
        EXPECT_EQ(r.values[1].toString(), QString::fromUtf8("Antonio Moreno Taquería"));
        EXPECT_TRUE(r.values[6].isNull());  // no region
    }
    EXPECT_TRUE(anton);
    const std::vector<ReadRow> employees = rowsOf(jet, "Employees");
    ASSERT_EQ(employees.size(), 9u);
    // A line break inside a value belongs to the text and must not be taken for the end of the
    // row.
    EXPECT_EQ(employees[0].values[7].toString(), "507 - 20th Ave. E.\r\nApt. 2A");
    // A date without a time is read as midnight in UTC, so the result does not depend on the zone
    // of the machine.
    EXPECT_EQ(employees[0].values[5].toDateTime(), QDateTime(QDate(1948, 12, 8), QTime(0, 0), Qt::UTC));
    const QByteArray photo = employees[0].values[14].toByteArray();
    // The size is checked first, so that an empty or cut picture stops the test here.
    ASSERT_GT(photo.size(), 1000);
    EXPECT_EQ(photo.left(2), QByteArray::fromHex("151C"));
    std::vector<ReadRow> orders = rowsOf(jet, "Orders");
    ASSERT_EQ(orders.size(), 830u);
    for (const ReadRow& r : orders) {
        if (r.values[0].toInt() != 10331) continue;
        EXPECT_DOUBLE_EQ(r.values[7].toDouble(), 10.19);  // Currency, printed with four decimals
        EXPECT_EQ(r.values[8].toString(), "Bon app'");
        EXPECT_TRUE(r.values[11].isNull());
        EXPECT_EQ(r.values[3].toDateTime().date(), QDate(1994, 11, 16));
    }
    const std::vector<ReadRow> details = rowsOf(jet, "Order Details");
    ASSERT_EQ(details.size(), 2155u);
    EXPECT_DOUBLE_EQ(details[0].values[2].toDouble(), 14.0);
}

TEST_F(JetSampleTest, DatesMdbtoolsCannotRenderAreToldNotGuessed) {
    const JetFile jet(sample("DateTestDatabase.mdb"));
    EXPECT_EQ(jet.version(), "JET4");
    const std::vector<ReadRow> rows = rowsOf(jet, "DateTest");
    ASSERT_EQ(rows.size(), 6u);
    const QDateTime day(QDate(2021, 12, 2), QTime(0, 0), Qt::UTC);
    // Year 9999 and the years before 1900 come out as day 0 of January 1900.
    const std::vector<std::vector<int>> lost = {{}, {1, 2, 3}, {1, 2}, {1, 2, 3}, {}, {}};
    for (size_t r = 0; r < rows.size(); ++r) {
        EXPECT_EQ(rows[r].unrendered, lost[r]) << "row " << r + 1;
        for (int c = 1; c <= 3; ++c) {
            // A field reported as unrendered must also be null, so that no made-up date gets into
            // the row.
            const bool gone = std::find(lost[r].begin(), lost[r].end(), c) != lost[r].end();
            if (gone) {
                EXPECT_TRUE(rows[r].values[c].isNull()) << r << ',' << c;
            }
        }
    }
    EXPECT_EQ(rows[0].values[1].toDateTime(), day);
    // A true 1 January 1900, in a row whose two other dates are lost: it must not be mistaken for
    // the day 0 that marks those.
    EXPECT_EQ(rows[2].values[3].toDateTime(), QDateTime(QDate(1900, 1, 1), QTime(0, 0), Qt::UTC));
    EXPECT_EQ(rows[5].values[4].toString(), "New line\r\nin field");  // a memo
    // Here the file holds backslashes and letters, not a line break. They stay as they are, unlike
    // the real line break in the row above.
    EXPECT_EQ(rows[4].values[4].toString(), "Escaped new line \\r\\n in field");
    // Without anyone to tell, such a date stops the reading at its row and field.
    const QString text = errorText([&] {
        jet.readRows(jet.table("DateTest"), [](const QVariantList&) { return true; });
    });
    // Rows are counted from 1 in the message: the first loss is at index 1 of the list above,
    // which is row 2.
    EXPECT_TRUE(text.contains("riga 2") && text.contains("DateTimeCol")) << text.toStdString();
}

db::Field fakeField(const char* name, db::FieldType type, int size = 0) {
    db::Field f;
    f.name = QString::fromUtf8(name);
    f.type = type;
    f.size = size;
    return f;
}

class JetFakeTest : public ::testing::Test {
protected:
    void SetUp() override { test::FakeJetTools::writeJetFile(m_dir.file("finto.mdb")); }
    // Makes a new JetFile on each call, so a test can change the tools' output between two calls
    // without an older object answering from what it read before.
    JetFile jet() const { return JetFile(m_dir.file("finto.mdb")); }
    // Both schema texts are made from the same definition, so they cannot contradict each other
    // about the table.
    void setCsv(const QString& table, const db::TableDef& def, const QString& csv) {
        m_tools.setTable(table, test::FakeJetTools::accessSchema(def),
                         test::FakeJetTools::mysqlSchema(def), csv);
    }

    test::TempFolder m_dir;
    test::FakeJetTools m_tools;
};

TEST_F(JetFakeTest, TimeAloneAndZeroDateMapExactly) {
    db::TableDef def{QString::fromUtf8("Orari del mese"),
                     {fakeField("N", db::FieldType::Long), fakeField("Quando", db::FieldType::Date)},
                     {}, {}};
    // Serial dates count days from 30 December 1899. Midnight of that day is 0, 14:30 on it is
    // 14.5/24, and 06:00 on the next day is 1.25. The fourth row has a day 0, which is no date,
    // and the last has no value.
    setCsv(def.name, def, "N,Quando\n1,\"1899-12-30 00:00:00\"\n2,\"1899-12-30 14:30:00\"\n"
                          "3,\"1899-12-31 06:00:00\"\n4,\"1900-01-00 00:00:00\"\n5,\n");
    const std::vector<ReadRow> rows = rowsOf(jet(), def.name);
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(vb::toSerial(rows[0].values[1].toDateTime()), 0.0);
    EXPECT_EQ(vb::toSerial(rows[1].values[1].toDateTime()), 14.5 / 24);
    EXPECT_EQ(vb::toSerial(rows[2].values[1].toDateTime()), 1.25);
    EXPECT_EQ(rows[3].unrendered, std::vector<int>{1});
    EXPECT_TRUE(rows[3].values[1].isNull());
    // An empty date is simply null. Unlike the row before, nothing is reported as lost.
    EXPECT_TRUE(rows[4].values[1].isNull() && rows[4].unrendered.empty());
    // The table's name passed whole, as one argument.
    bool named = false;
    // Arguments are recorded with tabs between them. The name contains blanks, so finding it whole
    // after the last tab shows that it was not split.
    for (const QString& call : m_tools.calls())
        named = named || (call.startsWith("mdb-export\t") && call.endsWith("\t" + def.name));
    EXPECT_TRUE(named);
}

TEST_F(JetSampleTest, Jet4CounterReadFromItsTablesPage) {
    const JetFile jet(sample("DateTestDatabase.mdb"));
    // The same rule as for the older sample, here on a JET4 file: the counter comes from the
    // table's page, and a table without an AutoNumber has none.
    EXPECT_EQ(jet.table("MSysNavPaneGroups").lastCounter, 10);
    EXPECT_EQ(jet.table("DateTest").lastCounter, std::nullopt);  // no AutoNumber
}

// A page that is not the table's definition, or whose row count is not the table's, tells no
// counter: the import then goes by the rows alone.
TEST_F(JetFakeTest, CounterOnlyFromTheTablesOwnPage) {
    db::Field id = fakeField("ID", db::FieldType::Long);
    id.autoIncrement = true;
    const db::TableDef def{"Visite", {id}, {}, {}};
    setCsv("Visite", def, "ID\n1\n2\n");
    // The rows only go up to 2, so a 9 can come from nowhere but the page.
    m_tools.setCounter(m_dir.file("finto.mdb"), "Visite", 9);
    EXPECT_EQ(jet().table("Visite").lastCounter, 9);
    m_tools.setRowCount("Visite", 3);
    EXPECT_EQ(jet().table("Visite").lastCounter, std::nullopt);
    // The matching row count is put back, so that the check below depends on the changed page
    // alone.
    m_tools.setRowCount("Visite", 2);
    QFile file(m_dir.file("finto.mdb"));
    // Overwrites the first byte of page 2, counting pages of 4096 bytes from 0, so that it no
    // longer passes for a table definition. The file is closed before it is read again, or the
    // byte might still sit in the buffer.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite) && file.seek(2 * 4096) && file.putChar(0x01));
    file.close();
    EXPECT_EQ(jet().table("Visite").lastCounter, std::nullopt);
}

struct CutCase {
    const char* id;
    const char* csv;
    const char* says;
};
// In no_final_break all values look complete, yet without the last line break nobody can tell
// whether more was to come, so it counts as cut. Rows are numbered from 1 without the header: 2
// alone is the short row 2, and 1x is the bad number in row 1.
const CutCase kCut[] = {
    {"open_quote", "N,T\n1,\"abc\n2,\"de", "dati interrotti"},
    {"no_final_break", "N,T\n1,\"abc\"\n2,\"de\"", "dati interrotti"},
    {"short_row", "N,T\n1,\"abc\"\n2\n", "riga 2"},
    {"no_header", "", "intestazione"},
    {"bad_number", "N,T\n1x,\"a\"\n", "riga 1, campo 'N'"},
};

class JetCutTest : public JetFakeTest, public ::testing::WithParamInterface<CutCase> {};

TEST_P(JetCutTest, OutputCutShortNamesFileTableAndWhere) {
    db::TableDef def{"T1", {fakeField("N", db::FieldType::Long),
                            fakeField("T", db::FieldType::Text, 10)}, {}, {}};
    setCsv("T1", def, QString::fromUtf8(GetParam().csv));
    // The callback always asks for more, so the reading can end early only through the error.
    const QString text = errorText([&] {
        jet().readRows(jet().table("T1"), [](const QVariantList&) { return true; });
    });
    // The message must name the file, the table and the place, so that a user with several files
    // knows which one is damaged.
    EXPECT_TRUE(text.contains(m_dir.file("finto.mdb"))) << text.toStdString();
    EXPECT_TRUE(text.contains("T1")) << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromUtf8(GetParam().says))) << text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(, JetCutTest, ::testing::ValuesIn(kCut),
                         [](const auto& info) { return std::string(info.param.id); });

TEST_F(JetFakeTest, FailingToolNamesTheFile) {
    m_tools.fail("mdb-tables", {}, "Couldn't open database.");
    // The tool's own words have to be passed on next to the file's name.
    const QString text = errorText([&] { jet().tableNames(); });
    EXPECT_TRUE(text.contains(m_dir.file("finto.mdb"))) << text.toStdString();
    EXPECT_TRUE(text.contains("Couldn't open database.")) << text.toStdString();
}

// On a damaged file mdbtools often exits 0 with what it could read: its error text, a listing
// without the catalogue, or a catalogue that cannot be read or holds nothing is damage.
struct DamageCase {
    const char* id;
    // Applied to tools that worked until then.
    std::function<void(test::FakeJetTools&)> damage;
    const char* says;
};
const DamageCase kDamage[] = {
    {"error_text_exit_0",
     [](test::FakeJetTools& t) { t.complain("mdb-tables", "error: reading page 17 failed."); },
     "error: reading page 17 failed."},
    {"catalogue_export_fails",
     [](test::FakeJetTools& t) {
         t.fail("mdb-export", "MSysObjects", "Error: Table MSysObjects does not exist.");
     },
     "MSysObjects does not exist"},
    {"empty_catalogue",
     [](test::FakeJetTools& t) {
         // A header without rows is well-formed output, so only the lack of entries gives the
         // damage away.
         t.setTable("MSysObjects", {}, {},
                    "Id,ParentId,Name,Type,DateCreate,DateUpdate,Owner,Flags\n");
     },
     "catalogo vuoto"},
};

class JetDamageTest : public JetFakeTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(JetDamageTest, DamagedCatalogueRaisesNamingTheFile) {
    db::TableDef def{"Clienti", {fakeField("N", db::FieldType::Long)}, {}, {}};
    setCsv("Clienti", def, "N\n1\n");
    // Reads the names once while all is well, which proves that the error further down comes from
    // the damage and not from the setup.
    ASSERT_EQ(jet().tableNames(), QStringList{"Clienti"});
    GetParam().damage(m_tools);
    const QString text = errorText([&] { jet().tableNames(); });
    EXPECT_TRUE(text.contains(m_dir.file("finto.mdb"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromUtf8(GetParam().says))) << text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(, JetDamageTest, ::testing::ValuesIn(kDamage),
                         [](const auto& info) { return std::string(info.param.id); });

// A program that never answers is stopped as soon as the caller says so, long before the limit.
TEST_F(JetFakeTest, AWaitTheCallerStopsEndsTheProgramWithCancelled) {
    m_tools.hang("mdb-tables");
    JetFile file(m_dir.file("finto.mdb"));
    int asked = 0;
    // Says yes twice and no the third time.
    file.setKeepGoing([&] { return ++asked < 3; });
    // errorText cannot be used here, as it expects the number of a damaged file and not Cancelled.
    try {
        file.tableNames();
        FAIL() << "the names came";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.number(), db::err::Cancelled);
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(m_dir.file("finto.mdb"))) << e.what();
    }
    // Exactly three: the reader kept asking while it waited and did not ask again after the no.
    EXPECT_EQ(asked, 3);
}

}  // namespace
}  // namespace ordivo::mdb

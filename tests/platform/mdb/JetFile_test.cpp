// Old Jet files read through mdbtools, and the opener of transfer files over both formats.
#include "platform/mdb/JetFile.h"

#include "platform/mdb/internal/Csv.h"

#include "support/TempFolder.h"

#include "platform/db/Error.h"
#include "platform/db/Recordset.h"

#include <gtest/gtest.h>

#include <QFile>

namespace ordivo::mdb {
namespace {

// Tests the path of an old Jet file into the program at three depths: exported CSV text parsed
// into rows, the catalogue read through JetFile, and a whole file opened as a database through
// TransferFile. Samples come from the folder compiled in as ORDIVO_LEGACY_MDB, and the Jet tests
// are skipped when nwind.mdb is not there, while the CSV cases need no file. Broken inputs are
// written to a temporary folder, and failures are compared by the error number that errorOf brings
// back.
QString sample(const char* name) {
    return QStringLiteral(ORDIVO_LEGACY_MDB "/") + QLatin1String(name);
}

// Returns 0 when fn ends without a db::Error, so comparing with an expected code also fails if
// nothing was thrown. Other exception types pass through to the test. On a throw the old content
// of text is replaced; without one it is left as it was.
int errorOf(const std::function<void()>& fn, QString* text = nullptr) {
    try {
        fn();
    } catch (const db::Error& e) {
        if (text) *text = QString::fromUtf8(e.what());
        return e.number();
    }
    return 0;
}

// One inner vector per record. Since "~" stands for Null, a case cannot expect a literal "~" as
// its value.
struct CsvCase {
    const char* id;
    const char* text;
    std::vector<std::vector<const char*>> values;  // "~" marks a Null
};
// In null_and_empty the second field has nothing between its commas and is Null, while the third
// is a quoted empty string. A closing line break adds no row: one record results from "5,6"
// without a break just as from the cases that end with one.
const CsvCase kCsv[] = {
    {"null_and_empty", "1,,\"\"\n", {{"1", "~", ""}}},
    {"doubled_quote", "\"a\"\"b\",2\n", {{"a\"b", "2"}}},
    {"line_break_kept", "\"riga1\nriga2\",3\n4,\"x\"\n", {{"riga1\nriga2", "3"}, {"4", "x"}}},
    {"no_final_break", "5,6", {{"5", "6"}}},
    {"comma_inside", "\"a,b\",7\n", {{"a,b", "7"}}},
};

class CsvTest : public ::testing::TestWithParam<CsvCase> {};

TEST_P(CsvTest, ValuesAsMdbExportWritesThem) {
    const auto rows = internal::parseCsv(QString::fromUtf8(GetParam().text));
    // The size checks are ASSERTs because the loops index the expected values by the positions of
    // the parsed ones.
    ASSERT_EQ(rows.size(), GetParam().values.size());
    for (size_t r = 0; r < rows.size(); ++r) {
        ASSERT_EQ(rows[r].size(), GetParam().values[r].size()) << r;
        for (size_t c = 0; c < rows[r].size(); ++c) {
            const QString want = QString::fromUtf8(GetParam().values[r][c]);
            if (want == "~") {
                // Null means both unquoted and empty; the text alone would not tell it from a
                // quoted empty string.
                EXPECT_FALSE(rows[r][c].quoted);
                EXPECT_TRUE(rows[r][c].text.isEmpty());
            } else {
                EXPECT_EQ(rows[r][c].text, want);
            }
        }
    }
}

// The ids become part of the test names, so they must be unique and use letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(, CsvTest, ::testing::ValuesIn(kCsv),
                         [](const auto& info) { return std::string(info.param.id); });

class JetFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipping in SetUp also keeps the test body from running. The last test reads
        // DateTestDatabase.mdb from the same folder as well.
        if (!QFile::exists(sample("nwind.mdb"))) GTEST_SKIP() << "no sample Jet files";
    }
    test::TempFolder m_dir;
};

TEST_F(JetFileTest, SampleCatalogueReadsAsTheEngineListsIt) {
    const JetFile jet(sample("nwind.mdb"));
    EXPECT_TRUE(isJetFile(jet.path()));
    EXPECT_EQ(jet.version(), "JET3");
    // The comparison includes the order of the tables, not just their names.
    EXPECT_EQ(jet.tableNames(),
              QStringList({"Order Details", "Orders", "Products", "Shippers", "Categories",
                           "Customers", "Employees", "Suppliers", QString::fromUtf8("Umsätze")}));
    ASSERT_TRUE(jet.created().has_value());
    EXPECT_EQ(jet.created()->toString("yyyy-MM-dd HH:mm:ss"), "1995-09-13 10:25:04");
    const JetTable orders = jet.table("Orders");
    // Stops here on a wrong count, since the checks below index up to field 7.
    ASSERT_EQ(orders.fields.size(), 14u);
    EXPECT_TRUE(orders.fields[0].autoIncrement);
    EXPECT_EQ(orders.fields[1].type, db::FieldType::Text);
    EXPECT_EQ(orders.fields[1].size, 5);
    EXPECT_EQ(orders.fields[3].type, db::FieldType::Date);
    EXPECT_EQ(orders.fields[7].type, db::FieldType::Currency);
}

TEST_F(JetFileTest, OldFileOpensAsReadOnlyCopyWithEveryRow) {
    TransferFile file = TransferFile::open(sample("nwind.mdb"));
    EXPECT_TRUE(file.converted());
    db::Database& db = file.database();
    // The order of these entries matters: it is also the creation order expected of the converted
    // database.
    const std::pair<const char*, int> counts[] = {
        {"Order Details", 2155}, {"Orders", 830}, {"Products", 77}, {"Shippers", 3},
        {"Categories", 8}, {"Customers", 91}, {"Employees", 9}, {"Suppliers", 29},
        {"Umsätze", 830}};
    QStringList order;
    for (const auto& [name, count] : counts) {
        order << QString::fromUtf8(name);
        // The brackets are needed for names with a space, such as Order Details.
        EXPECT_EQ(db.openRecordset("SELECT * FROM [" + QString::fromUtf8(name) + "]").recordCount(), count)
            << name;
    }
    EXPECT_EQ(db.tableNamesInCreationOrder(), order);
    // The copy carries the creation time of the Jet file, the same one JetFile reports, not the
    // moment of conversion.
    EXPECT_EQ(db.property("", "", db::Database::kCreatedProperty)->value.toDateTime()
                  .toString("yyyy-MM-dd HH:mm:ss"),
              "1995-09-13 10:25:04");
    db::Recordset nancy =
        db.openRecordset("SELECT * FROM Employees WHERE EmployeeID=1", db::RecordsetType::Snapshot);
    // A line break inside a text must come through the conversion as CR LF.
    EXPECT_EQ(nancy.value("Address").toString(), "507 - 20th Ave. E.\r\nApt. 2A");
    EXPECT_EQ(nancy.value("BirthDate").toDateTime().date(), QDate(1948, 12, 8));
    EXPECT_FALSE(nancy.value("Photo").toByteArray().isEmpty());
    db::Recordset ship = db.openRecordset("SELECT * FROM Orders WHERE OrderID=10248");
    EXPECT_TRUE(ship.value("ShipRegion").isNull());
    // Any error will do here; the test does not fix which number a write to the copy gives.
    EXPECT_NE(errorOf([&] { db.execute("DELETE FROM Orders", db::ExecuteMode::FailOnError); }), 0);
}

TEST_F(JetFileTest, UnreadableFilesSayWhichFileAndWhere) {
    QString text;
    EXPECT_EQ(errorOf([&] { TransferFile::open(m_dir.file("nessuno.ovy")); }),
              db::err::FileNotFound);
    QFile junk(m_dir.file("testo.ovy"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("non sono un database");
    // Closing flushes the buffered text, so that the opener finds it on disk.
    junk.close();
    EXPECT_EQ(errorOf([&] { TransferFile::open(junk.fileName()); }),
              db::err::UnrecognizedFormat);
    // A Jet file cut short: its header says Jet, its pages are gone.
    QFile whole(sample("nwind.mdb"));
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    QFile cut(m_dir.file("rotto.mdb"));
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    cut.write(whole.read(4096));
    cut.close();
    // The same text is passed to both calls below; each throw overwrites it, so the checks after a
    // call read that call's message.
    EXPECT_EQ(errorOf([&] { TransferFile::open(cut.fileName()); }, &text),
              db::err::UnrecognizedFormat);
    EXPECT_TRUE(text.contains(cut.fileName())) << text.toStdString();
    // mdbtools writes dates it cannot place as day 0: the row and field are named, not guessed.
    EXPECT_EQ(errorOf([&] { TransferFile::open(sample("DateTestDatabase.mdb")); }, &text),
              db::err::UnrecognizedFormat);
    EXPECT_TRUE(text.contains("DateTest")) << text.toStdString();
    EXPECT_TRUE(text.contains("riga 2")) << text.toStdString();
}

}  // namespace
}  // namespace ordivo::mdb

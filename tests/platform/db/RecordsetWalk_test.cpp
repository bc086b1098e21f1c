// Walking a recordset by field name: names in any order, case and form find their field, and a
// query read again gives all of its rows however many it gave before.
#include "DatabaseTest.h"

#include <vector>

namespace ordivo::db::test {
namespace {

// MISURE: CODICE Text(8), QTA Long, IVA Long (a name as long as QTA), QTAMAX Long (QTA's name
// as its start); two rows.
class WalkTest : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        m_db.createTable({"MISURE",
                          {textField("CODICE", 8), typedField("QTA", FieldType::Long),
                           typedField("IVA", FieldType::Long), typedField("QTAMAX", FieldType::Long)},
                          {},
                          {}});
        m_db.execute("INSERT INTO MISURE VALUES ('A', 1, 22, 100)");
        m_db.execute("INSERT INTO MISURE VALUES ('B', 2, 10, 200)");
    }
};

struct NameCase {
    const char* id;
    const char* source;
    std::vector<const char*> names;  // read in this order on every row
    std::vector<int> fields;         // the field each name finds; -1: none (3265)
};

const NameCase kNames[] = {
    {"in_order", "MISURE", {"CODICE", "QTA", "IVA", "QTAMAX"}, {0, 1, 2, 3}},
    {"reversed", "MISURE", {"QTAMAX", "IVA", "QTA", "CODICE"}, {3, 2, 1, 0}},
    // The field after the last one read is tried first: a name of the same length is not it.
    {"same_length_alternating", "MISURE", {"IVA", "QTA", "IVA", "QTA"}, {2, 1, 2, 1}},
    {"repeated", "MISURE", {"QTA", "QTA", "QTA"}, {1, 1, 1}},
    {"case_folded", "MISURE", {"codice", "Qta", "iVA", "qtamax"}, {0, 1, 2, 3}},
    {"qualified", "MISURE", {"MISURE.QTA", "misure.iva", "Misure.Codice"}, {1, 2, 0}},
    {"bracketed", "MISURE", {"[IVA]", "[qta]"}, {2, 1}},
    {"prefix_is_not_a_name", "MISURE", {"QTA", "QTAM", "QT"}, {1, -1, -1}},
    {"missing_after_found", "MISURE", {"CODICE", "QTX"}, {0, -1}},
    {"query_in_order", "SELECT CODICE, QTA, IVA, QTAMAX FROM MISURE", {"CODICE", "QTA", "IVA"},
     {0, 1, 2}},
    {"query_alias", "SELECT IVA AS ALIQUOTA, QTA FROM MISURE", {"QTA", "aliquota", "IVA"},
     {1, 0, -1}},
    {"query_qualified", "SELECT M.QTA, M.IVA FROM MISURE AS M", {"misure.iva", "QTA"}, {1, 0}},
};

class NameTest : public CasesOnBackends<WalkTest, NameCase> {};

TEST_P(NameTest, EachNameFindsItsField) {
    const NameCase& c = GetParam();
    Recordset rs = m_db.openRecordset(c.source);
    int rows = 0;
    for (; !rs.eof(); rs.moveNext(), ++rows) {
        for (size_t k = 0; k < c.names.size(); ++k) {
            const QString name = QString::fromUtf8(c.names[k]);
            SCOPED_TRACE(name.toStdString());
            if (c.fields[k] < 0) {
                EXPECT_EQ(errorOf([&] { rs.value(name); }), err::ItemNotFound);
                EXPECT_EQ(rs.fieldIndex(name), -1);
                continue;
            }
            EXPECT_EQ(rs.fieldIndex(name), c.fields[k]);
            EXPECT_EQ(rs.value(name), rs.value(c.fields[k]));
        }
    }
    EXPECT_EQ(rows, 2);
}

INSTANTIATE_TEST_SUITE_P(Walk, NameTest,
                         ::testing::Combine(::testing::ValuesIn(kNames), kBothBackends),
                         caseOnBackend<NameCase>);

// The same cases on a server archive.
class WalkBackendTest : public OnBackends<WalkTest> {};

// A caller may change its name's text in place between reads: the new text is what counts.
TEST_P(WalkBackendTest, NameChangedInPlaceFindsTheNewField) {
    Recordset rs = m_db.openRecordset("MISURE");
    QString name("QTA");
    EXPECT_EQ(rs.value(name).toInt(), 1);
    const QChar* before = name.constData();
    name.replace(0, 3, QStringLiteral("IVA"));
    ASSERT_EQ(name.constData(), before);  // the same buffer, other text
    EXPECT_EQ(rs.value(name).toInt(), 22);
}

// Every read of the same query gives what the table holds then, more or fewer rows than the
// last read.
TEST_P(WalkBackendTest, QueryReadAgainGivesAllItsRows) {
    const QString sql = "SELECT CODICE, QTA FROM MISURE WHERE QTA > ?";
    auto sum = [&](int above, int* count) {
        int total = 0;
        *count = 0;
        for (Recordset rs = m_db.openRecordset(sql, RecordsetType::Dynaset, {above}); !rs.eof();
             rs.moveNext(), ++*count)
            total += rs.value("QTA").toInt();
        return total;
    };
    auto tableRows = [&] {
        int n = 0;
        for (Recordset rs = m_db.openRecordset("MISURE", RecordsetType::Table); !rs.eof();
             rs.moveNext())
            n += rs.value("CODICE").isNull() ? 0 : 1;
        return n;
    };
    int count = 0;
    EXPECT_EQ(sum(0, &count), 3);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(tableRows(), 2);
    for (int i = 0; i < 300; ++i)
        m_db.execute("INSERT INTO MISURE (CODICE, QTA) VALUES (?, ?)", ExecuteMode::FailOnError,
                     {QString("N%1").arg(i), 3 + i});
    EXPECT_EQ(sum(0, &count), 3 + 300 * 3 + 300 * 299 / 2);
    EXPECT_EQ(count, 302);
    EXPECT_EQ(tableRows(), 302);
    EXPECT_EQ(sum(300, &count), 301 + 302);
    EXPECT_EQ(count, 2);
    m_db.execute("DELETE FROM MISURE WHERE QTA > 2");
    EXPECT_EQ(tableRows(), 2);
    EXPECT_EQ(sum(0, &count), 3);
    EXPECT_EQ(count, 2);
}

INSTANTIATE_TEST_SUITE_P(Backends, WalkBackendTest,
                         ::testing::Values(Backend::Sqlite, Backend::Postgres), backendName);

}  // namespace
}  // namespace ordivo::db::test

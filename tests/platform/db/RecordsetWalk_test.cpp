// Walking a recordset by field name: names in any order, case and form find their field, and a
// query read again gives all of its rows however many it gave before.
#include "DatabaseTest.h"

#include "platform/db/Transaction.h"

#include <functional>
#include <tuple>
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

// A forward-only walk over more rows than one read holds: kWalkRows rows in MISURE (the two
// and N000.., QTA 3..), walked by table and by a query on the index of QTA.
constexpr int kWalkRows = 700;

// The codes as the table holds them, in the walk's order.
QStringList walkCodes() {
    QStringList codes{"A", "B"};
    for (int i = 0; i < kWalkRows - 2; ++i) codes << QString("N%1").arg(i, 3, 10, QChar('0'));
    return codes;
}

class ForwardWalkTest : public WalkTest {
protected:
    void SetUp() override {
        WalkTest::SetUp();
        m_db.execute("CREATE INDEX QTA ON MISURE (QTA)");
        Transaction tx(m_db);
        const QStringList codes = walkCodes();
        for (int i = 2; i < kWalkRows; ++i)
            m_db.execute("INSERT INTO MISURE (CODICE, QTA) VALUES (?, ?)",
                         ExecuteMode::FailOnError, {codes[i], i + 1});
        tx.commit();
    }
};

struct WalkSource {
    const char* id;
    const char* source;
    QVariantList parameters;
};

const WalkSource kWalkSources[] = {
    {"table", "MISURE", {}},
    {"query", "SELECT CODICE, QTA FROM MISURE WHERE QTA >= ?", {1}},
};

class ForwardWalk : public CasesOnBackends<ForwardWalkTest, WalkSource> {};

TEST_P(ForwardWalk, GivesEveryRowOnceWithItsPositionAndCount) {
    // Opened again, a query reads through the statement its first opening left prepared.
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        Recordset rs = m_db.openRecordset(GetParam().source, RecordsetType::ForwardOnly,
                                          GetParam().parameters);
        EXPECT_EQ(rs.recordCount(), kWalkRows);
        QStringList codes;
        for (; !rs.eof(); rs.moveNext()) {
            ASSERT_EQ(rs.absolutePosition(), codes.size());
            codes << rs.value("CODICE").toString();
            if (codes.size() == 400) { EXPECT_EQ(rs.recordCount(), kWalkRows); }  // asked past a page
        }
        EXPECT_EQ(codes, walkCodes());
        EXPECT_EQ(rs.recordCount(), kWalkRows);
        EXPECT_EQ(errorOf([&] { rs.moveNext(); }), err::NoCurrentRecord);
        rs.moveFirst();  // from the start again, past the rows let go
        EXPECT_EQ(rs.value("CODICE").toString(), "A");
        rs.move(599);
        EXPECT_EQ(rs.value("CODICE").toString(), walkCodes()[599]);
    }
}

INSTANTIATE_TEST_SUITE_P(Walk, ForwardWalk,
                         ::testing::Combine(::testing::ValuesIn(kWalkSources), kBothBackends),
                         caseOnBackend<WalkSource>);

// What the caller writes to the same archive while it walks: the walk still gives the rows as
// they stood when it began, once each, its writes neither seen nor walked again.
struct WalkWrite {
    const char* id;
    std::function<void(Database&, int row)> write;
};

const WalkWrite kWalkWrites[] = {
    {"insert_each_row",
     [](Database& db, int row) {
         db.execute("INSERT INTO MISURE (CODICE, QTA) VALUES (?, ?)", ExecuteMode::FailOnError,
                    {QString("X%1").arg(row), 2000 + row});
     }},
    // Each row walked moves to the end of the query's order.
    {"update_walked_row",
     [](Database& db, int row) {
         db.execute("UPDATE MISURE SET QTA = QTA + 5000 WHERE CODICE = ?",
                    ExecuteMode::FailOnError, {walkCodes()[row]});
     }},
    {"rolled_back_transaction",
     [](Database& db, int row) {
         if (row != 300) return;
         Transaction tx(db);
         db.execute("DELETE FROM MISURE");
     }},
};

using WriteCase = std::tuple<WalkSource, WalkWrite>;

std::string writeCaseName(const ::testing::TestParamInfo<std::tuple<WriteCase, Backend>>& info) {
    const auto& [c, backend] = info.param;
    return std::string(std::get<0>(c).id) + "_" + std::get<1>(c).id +
           (backend == Backend::Sqlite ? "_sqlite" : "_postgres");
}

class ForwardWalkWrites : public CasesOnBackends<ForwardWalkTest, WriteCase> {};

TEST_P(ForwardWalkWrites, WalkGivesTheRowsAsTheyStoodWhenItBegan) {
    const auto& [source, write] = GetParam();
    Transaction tx(m_db);  // one commit for all the writes, not one each
    Recordset rs = m_db.openRecordset(source.source, RecordsetType::ForwardOnly,
                                      source.parameters);
    QStringList codes;
    QList<int> quantities;
    // A walk that met its own writes would not end: bounded.
    for (int row = 0; !rs.eof() && row < 3 * kWalkRows; rs.moveNext(), ++row) {
        codes << rs.value("CODICE").toString();
        quantities << rs.value("QTA").toInt();
        if (row >= 200) write.write(m_db, row);
    }
    EXPECT_EQ(codes, walkCodes());
    EXPECT_EQ(quantities.value(500), 501);
}

INSTANTIATE_TEST_SUITE_P(
    Walk, ForwardWalkWrites,
    ::testing::Combine(::testing::Combine(::testing::ValuesIn(kWalkSources),
                                          ::testing::ValuesIn(kWalkWrites)),
                       kBothBackends),
    writeCaseName);

}  // namespace
}  // namespace ordivo::db::test

// A paged list read a page at a time while another workstation adds and deletes rows: each page
// starts after the last row shown, so the rows shown end to end are the table's rows in order as
// they stood when each page was read, none twice, none missing that stood throughout.
#include "DatabaseTest.h"

#include "platform/db/PagedDynaset.h"

#include <QRegularExpression>

namespace ordivo::db::test {
namespace {

// LISTA: ID AutoNumber, NOME Text(20) (case-blind ties, Null on every 37th row), VALORE Long
// (Null on every 11th), STESSO Long (5 on every row: one long tie), SCELTA Long (1 on 300 rows).
class KeyedTest : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        m_db.createTable({"LISTA",
                          {counterField("ID"), textField("NOME", 20),
                           typedField("VALORE", FieldType::Long),
                           typedField("STESSO", FieldType::Long),
                           typedField("SCELTA", FieldType::Long)},
                          {},
                          {}});
        const QStringList names{"alfa", "Beta", "GAMMA", "delta", "Alfa", "BETA"};
        m_db.beginTrans();
        for (int i = 0; i < 1000; ++i) {
            const QVariant nome = i % 37 == 0 ? QVariant()
                                              : QVariant(names[i % 6] + QString::number(i % 7));
            const QVariant valore = i % 11 == 0 ? QVariant() : QVariant((i * 13) % 29);
            m_db.execute("INSERT INTO LISTA (NOME, VALORE, STESSO, SCELTA) VALUES (?, ?, 5, ?)",
                         ExecuteMode::FailOnError, {nome, valore, i % 3 == 0 && i < 900 ? 1 : 0});
        }
        m_db.commitTrans();
    }
};

enum class Change { DeleteAbove, AddAbove, AddInside, DeleteLastShown };

struct KeyedCase {
    const char* id;
    const char* sql;
    const char* reference;  // the same rows whole, ties by ID (in the rowid's order)
    Change change;
};

const char kNames[] = "SELECT ID, NOME, VALORE FROM LISTA ORDER BY NOME, VALORE DESC";
const char kNamesWhole[] = "SELECT ID, NOME, VALORE FROM LISTA ORDER BY NOME, VALORE DESC, ID";
const char kValues[] = "SELECT ID, NOME, VALORE FROM LISTA ORDER BY VALORE DESC";
const char kValuesWhole[] = "SELECT ID, NOME, VALORE FROM LISTA ORDER BY VALORE DESC, ID";
const char kTies[] = "SELECT ID, NOME, VALORE FROM LISTA WHERE SCELTA = 1 ORDER BY STESSO";
const char kTiesWhole[] =
    "SELECT ID, NOME, VALORE FROM LISTA WHERE SCELTA = 1 ORDER BY STESSO, ID";

const KeyedCase kKeyed[] = {
    {"names_delete_above", kNames, kNamesWhole, Change::DeleteAbove},
    {"names_add_above", kNames, kNamesWhole, Change::AddAbove},
    {"names_add_inside", kNames, kNamesWhole, Change::AddInside},
    {"names_delete_last_shown", kNames, kNamesWhole, Change::DeleteLastShown},
    {"values_desc_delete_above", kValues, kValuesWhole, Change::DeleteAbove},
    {"values_desc_add_above", kValues, kValuesWhole, Change::AddAbove},
    {"values_desc_add_inside", kValues, kValuesWhole, Change::AddInside},
    {"values_desc_delete_last_shown", kValues, kValuesWhole, Change::DeleteLastShown},
    // 300 rows of one sort value: the rowid alone tells them apart.
    {"ties_delete_above", kTies, kTiesWhole, Change::DeleteAbove},
    {"ties_add_above", kTies, kTiesWhole, Change::AddAbove},
    {"ties_add_inside", kTies, kTiesWhole, Change::AddInside},
    {"ties_delete_last_shown", kTies, kTiesWhole, Change::DeleteLastShown},
};

struct ListRow {
    int id;
    QVariant nome, valore;
};

class KeyedPagesTest : public CasesOnBackends<KeyedTest, KeyedCase> {
protected:
    std::vector<ListRow> table(const char* reference) {
        std::vector<ListRow> rows;
        Recordset rs = m_db.openRecordset(reference, RecordsetType::Snapshot);
        for (; !rs.eof(); rs.moveNext())
            rows.push_back({rs.value("ID").toInt(), rs.value("NOME"), rs.value("VALORE")});
        return rows;
    }
};

// The list opens on its first 100 rows; the pages after them end at 256, 512 and 768.
constexpr int kEdges[] = {100, 256, 512, 768};

TEST_P(KeyedPagesTest, RowsChangedElsewhereAreNeitherSkippedNorRepeated) {
    const KeyedCase& c = GetParam();
    Database other = Database::open(location());
    Recordset rs = openPagedDynaset(m_db, c.sql, {}, std::nullopt, 99);
    std::vector<ListRow> now = table(c.reference);
    QList<int> shown, expected;
    for (const ListRow& r : now) expected << r.id;
    std::size_t edge = 0;
    for (; !rs.eof(); rs.moveNext()) {
        shown << rs.value("ID").toInt();
        if (edge == std::size(kEdges) || shown.size() != kEdges[edge]) continue;
        ++edge;
        // The next page is not read yet: the other workstation changes the table now.
        switch (c.change) {
        case Change::DeleteAbove:
            other.execute("DELETE FROM LISTA WHERE ID = ?", ExecuteMode::FailOnError,
                          {shown[shown.size() / 2]});
            break;
        case Change::DeleteLastShown:
            other.execute("DELETE FROM LISTA WHERE ID = ?", ExecuteMode::FailOnError,
                          {shown.last()});
            break;
        case Change::AddAbove:  // a Null name and the highest value come first; 4 before 5
            other.execute("INSERT INTO LISTA (NOME, VALORE, STESSO, SCELTA) "
                          "VALUES (Null, 1000, 4, 1)");
            break;
        case Change::AddInside: {  // the keys of a row a few into the next page
            const ListRow& r = now[std::size_t(shown.size() + 3)];
            other.execute("INSERT INTO LISTA (NOME, VALORE, STESSO, SCELTA) "
                          "VALUES (?, ?, 5, 1)",
                          ExecuteMode::FailOnError, {r.nome, r.valore});
            break;
        }
        }
        // From here on the rows after the last row shown that still stands, as they stand now.
        now = table(c.reference);
        int last = -1;
        for (qsizetype s = shown.size() - 1; s >= 0 && last < 0; --s)
            for (std::size_t i = 0; i < now.size() && last < 0; ++i)
                if (now[i].id == shown[s]) last = int(i);
        ASSERT_GE(last, 0);
        expected = shown;
        for (std::size_t i = std::size_t(last) + 1; i < now.size(); ++i) expected << now[i].id;
    }
    EXPECT_GE(edge, 2u);
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(QSet<int>(shown.begin(), shown.end()).size(), shown.size()) << "a row twice";
}

INSTANTIATE_TEST_SUITE_P(Paged, KeyedPagesTest,
                         ::testing::Combine(::testing::ValuesIn(kKeyed), kBothBackends),
                         caseOnBackend<KeyedCase>);

// The last page is read first; the walk from the top then meets those rows. A row deleted
// elsewhere meanwhile leaves its place empty: the rows already read keep theirs, none comes twice.
class WalkMeetingTest : public KeyedPagesTest {};

const KeyedCase kMeeting[] = {
    {"names", kNames, kNamesWhole, Change::DeleteAbove},
    {"values_desc", kValues, kValuesWhole, Change::DeleteAbove},
    {"ties", kTies, kTiesWhole, Change::DeleteAbove},
};

TEST_P(WalkMeetingTest, AWalkMeetingTheLastPageShowsEachRowOnce) {
    const KeyedCase& c = GetParam();
    Database other = Database::open(location());
    Recordset rs = openPagedDynaset(m_db, c.sql, {}, std::nullopt, 99);
    const std::vector<ListRow> before = table(c.reference);
    rs.moveLast();
    rs.moveFirst();
    const int gone = before[before.size() * 7 / 10].id;  // between the walk and the last page
    other.execute("DELETE FROM LISTA WHERE ID = ?", ExecuteMode::FailOnError, {gone});
    QList<int> shown, all, standing;
    for (const ListRow& r : before) {
        all << r.id;
        if (r.id != gone) standing << r.id;
    }
    for (; !rs.eof(); rs.moveNext()) {
        const int error = errorOf([&] { shown << rs.value("ID").toInt(); });
        ASSERT_TRUE(error == 0 || error == 3167) << error;  // 3167: the empty place
    }
    // A row read before the deletion may still show; every other row shows once, in order.
    EXPECT_TRUE(shown == standing || shown == all) << shown.size() << " rows shown";
    EXPECT_EQ(QSet<int>(shown.begin(), shown.end()).size(), shown.size()) << "a row twice";
}

INSTANTIATE_TEST_SUITE_P(Paged, WalkMeetingTest,
                         ::testing::Combine(::testing::ValuesIn(kMeeting), kBothBackends),
                         caseOnBackend<KeyedCase>);

// A later page seeks the order's index from the last key read: no sort, no rows walked by an
// offset, after a key with a Null and on a descending key as well. The plan texts are the file's.
struct PlanCase {
    const char* id;
    const char* sql;
    const char* index;
};

const PlanCase kPlans[] = {
    {"names_after_a_null_name", kNames, "(NOME, VALORE DESC)"},
    {"values_desc", kValues, "(VALORE DESC)"},
    {"ties", kTies, "(SCELTA, STESSO)"},
};

class KeyedPlanTest : public KeyedTest, public ::testing::WithParamInterface<PlanCase> {};

TEST_P(KeyedPlanTest, PageAfterAKeySeeksTheIndex) {
    const PlanCase& c = GetParam();
    m_db.execute(QString("CREATE INDEX BYKEY ON LISTA ") + c.index);
    const QString text = pagedQueryPlan(m_db, c.sql, {}, PagePlan::AfterKey).join(" / ");
    EXPECT_TRUE(text.contains(QRegularExpression("SEARCH \\w+ USING INDEX LISTA__BYKEY")))
        << text.toStdString();
    EXPECT_FALSE(text.contains("TEMP B-TREE")) << text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Paged, KeyedPlanTest, ::testing::ValuesIn(kPlans),
                         [](const auto& info) { return std::string(info.param.id); });

}  // namespace
}  // namespace ordivo::db::test

// The data source and the table model that bound controls and grids read.
#include "DatabaseTest.h"

#include "platform/db/DataSource.h"

namespace ordivo::db::test {
namespace {

// Each test starts from three clients, A, B and C, so rows and positions can be checked as 0, 1
// and 2. The model is tested both on its own and behind a DataSource, whose signals report moves
// and new recordsets.
class DataSourceTest : public DatabaseTest {
protected:
    void SetUp() override {
        // The base creates the database first, since makeClients and addClient write into m_db.
        DatabaseTest::SetUp();
        makeClients();
        for (const auto& [code, name] : {std::pair{"A", "Alfa"}, {"B", "Beta"}, {"C", "Gamma"}})
            addClient(code, name);
    }
};

// The same cases on a server archive.
class DataSourceBackendTest : public OnBackends<DataSourceTest> {};

TEST_P(DataSourceBackendTest, ModelShowsAndWritesRows) {
    RecordsetModel model;
    Recordset rs = m_db.openRecordset("SELECT CODICE, RAGSOC, Len(RAGSOC) AS L FROM CLIENTI");
    model.setRecordset(rs);
    ASSERT_EQ(model.rowCount(), 3);
    ASSERT_EQ(model.columnCount(), 3);
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "RAGSOC");
    model.setFieldCaption(1, "Ragione sociale");
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "Ragione sociale");
    EXPECT_EQ(model.data(model.index(2, 1)).toString(), "Gamma");
    EXPECT_EQ(rs.value("CODICE").toString(), "A");  // the caller's cursor did not move
    EXPECT_TRUE(model.flags(model.index(0, 1)) & Qt::ItemIsEditable);
    EXPECT_FALSE(model.flags(model.index(0, 2)) & Qt::ItemIsEditable);  // computed column

    EXPECT_TRUE(model.setData(model.index(1, 1), "Beta srl"));
    // A fresh query shows that the edit reached the table and not just the model.
    EXPECT_EQ(m_db.openRecordset("SELECT RAGSOC FROM CLIENTI WHERE CODICE='B'")
                  .value(0).toString(), "Beta srl");
    int failed = 0;
    QObject::connect(&model, &RecordsetModel::writeFailed,
                     [&](int number, const QString&) { failed = number; });
    // The unique index CLICOD ignores case, so changing B to "a" collides with A. The model must
    // report the error through its signal and go on showing B.
    EXPECT_FALSE(model.setData(model.index(1, 0), "a"));
    EXPECT_EQ(failed, err::DuplicateKey);
    EXPECT_EQ(model.data(model.index(1, 0)).toString(), "B");
}

TEST_P(DataSourceBackendTest, LargeResultsReachTheViewInChunks) {
    m_db.createTable({"N", {typedField("V", FieldType::Long)}, {}, {}});
    // One transaction holds all 600 inserts.
    m_db.beginTrans();
    Recordset rs = m_db.openRecordset("N");
    for (int i = 0; i < 600; ++i) {
        rs.addNew();
        rs.setValue("V", i);
        rs.update();
    }
    m_db.commitTrans();
    RecordsetModel model;
    model.setRecordset(m_db.openRecordset("SELECT V FROM N ORDER BY V"));
    // The first chunk must fall short of the full result, otherwise the fetch loop below would
    // prove nothing.
    EXPECT_LT(model.rowCount(), 600);
    while (model.canFetchMore({})) model.fetchMore({});
    ASSERT_EQ(model.rowCount(), 600);
    EXPECT_EQ(model.data(model.index(599, 0)).toInt(), 599);
}

TEST_P(DataSourceBackendTest, MovesAndRefreshTellListeners) {
    DataSource source;
    QList<int> positions;
    int sets = 0;
    // Listeners are connected before the recordset is set, so its opening position is caught too:
    // 0 on setting, 2 after moveLast, 1 after movePrevious.
    QObject::connect(&source, &DataSource::positionChanged, [&](int p) { positions << p; });
    QObject::connect(&source, &DataSource::recordsetChanged, [&] { ++sets; });
    source.setRecordset(m_db.openRecordset("SELECT * FROM CLIENTI ORDER BY CODICE"));
    source.moveLast();
    source.movePrevious();
    EXPECT_EQ(positions, QList<int>({0, 2, 1}));
    // The row is added through another recordset, so the source counts it only after refresh,
    // which must also stay on position 1.
    addClient("D", "Delta");
    source.refresh();
    EXPECT_EQ(source.position(), 1);
    EXPECT_EQ(source.recordset().recordCount(), 4);
    EXPECT_EQ(source.model()->rowCount(), 4);
    // One signal came from setRecordset and one from refresh; the moves sent none.
    EXPECT_EQ(sets, 2);
    source.moveLast();
    source.moveNext();
    EXPECT_EQ(source.position(), -1);  // EOF
    // The move onto EOF is allowed, but a further one from there raises an error.
    EXPECT_EQ(errorOf([&] { source.moveNext(); }), err::NoCurrentRecord);
}

INSTANTIATE_TEST_SUITE_P(Backends, DataSourceBackendTest,
                         ::testing::Values(Backend::Sqlite, Backend::Postgres), backendName);

}  // namespace
}  // namespace ordivo::db::test

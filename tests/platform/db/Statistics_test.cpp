// The planner's statistics: gathered on request, at close for tables used meanwhile, and in a
// compacted copy; and the plan a SELECT gets, read back in the planner's own words.
#include "DatabaseTest.h"

#include "platform/db/Transaction.h"

#include "support/RawSqlite.h"

#include <QStringList>

namespace ordivo::db::test {
namespace {

// One value of A in every row, B different in each: only statistics tell the planner that
// the index on B narrows "A='x' AND B>5 AND B<7" down and the one on A does not.
const QString kQuery = "SELECT * FROM T WHERE A='x' AND B>5 AND B<7";

class StatisticsTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        TableDef def;
        def.name = "T";
        def.fields = {textField("A", 10), typedField("B", FieldType::Long)};
        m_db.createTable(def);
        m_db.createIndex("T", Index{"A", {{"A", false}}, false, false, false, false});
        m_db.createIndex("T", Index{"B", {{"B", false}}, false, false, false, false});
        Transaction tx(m_db);
        for (int i = 0; i < 2000; ++i)
            m_db.execute("INSERT INTO T (A, B) VALUES ('x', ?)", ExecuteMode::FailOnError, {i});
        tx.commit();
        ASSERT_EQ(indexOfPlan(m_db), "T__A");  // the guess without statistics
    }

    static QString indexOfPlan(Database& db)
    {
        const QString step = db.queryPlan(kQuery).join(' ');
        const int at = step.indexOf("USING INDEX ");
        return at < 0 ? step : step.mid(at + 12).section(' ', 0, 0);
    }
};

TEST_F(StatisticsTest, GatheredOnRequestTheyChangeThePlan)
{
    m_db.refreshStatistics();
    EXPECT_EQ(indexOfPlan(m_db), "T__B");
}

TEST_F(StatisticsTest, ClosingGathersThoseOfTablesTheQueriesUsed)
{
    m_db.openRecordset(kQuery, RecordsetType::Snapshot);
    reopen();
    EXPECT_EQ(indexOfPlan(m_db), "T__B");
}

// An index leaving Nulls out, on a field no row fills, holds no row and ANALYZE gives it no
// statistics: its table, measured already, is not analysed again at each close, while one
// grown past 25 times its measure still is.
TEST_F(StatisticsTest, ClosingMeasuresAgainOnlyATableGrownPastItsStatistics)
{
    if (m_server) GTEST_SKIP() << "the server gathers its statistics itself";
    TableDef def;
    def.name = "U";
    def.fields = {typedField("B", FieldType::Long), typedField("C", FieldType::Long)};
    m_db.createTable(def);
    m_db.createIndex("U", Index{"B", {{"B", false}}, false, false, false, false});
    m_db.createIndex("U", Index{"C", {{"C", false}}, false, false, true, false});
    {
        Transaction tx(m_db);
        for (int i = 0; i < 100; ++i)
            m_db.execute("INSERT INTO U (B) VALUES (?)", ExecuteMode::FailOnError, {i});
        tx.commit();
    }
    m_db.refreshStatistics();
    m_db.close();
    const auto statOfB = [&] {
        sqlite3* f = nullptr;
        sqlite3_open(path().toUtf8().constData(), &f);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(f, "SELECT stat FROM sqlite_stat1 WHERE idx = 'U__B'", -1, &st,
                           nullptr);
        QString stat;
        if (sqlite3_step(st) == SQLITE_ROW)
            stat = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
        sqlite3_close(f);
        return stat;
    };
    const auto usedAndClosed = [&] {
        Database db = Database::open(path());
        db.openRecordset("SELECT * FROM U WHERE B = 5 AND C IS NULL", RecordsetType::Snapshot);
    };
    ASSERT_EQ(statOfB(), "100 1");
    // A mark only an analysis would wipe.
    ordivo::test::runRawSqlite(path(),
                               "UPDATE sqlite_stat1 SET stat = '100 7' WHERE idx = 'U__B'");
    usedAndClosed();
    EXPECT_EQ(statOfB(), "100 7");
    ordivo::test::runRawSqlite(path(), "WITH RECURSIVE N(X) AS (SELECT 1 UNION ALL SELECT X + 1 "
                                       "FROM N WHERE X < 2600) INSERT INTO U (B) SELECT X + 100 "
                                       "FROM N");
    usedAndClosed();
    EXPECT_GT(statOfB().section(' ', 0, 0).toInt(), 2500) << statOfB().toStdString();  // sampled
}

TEST_F(StatisticsTest, ACompactedCopyHasThemGathered)
{
    m_db.close();
    const QString copy = m_dir.file("compattato.db");
    Database::compact(path(), copy);
    Database compacted = Database::open(copy);
    EXPECT_EQ(indexOfPlan(compacted), "T__B");
}

TEST_F(StatisticsTest, PlanTakesParametersAndRefusesActionQueries)
{
    const QStringList plan = m_db.queryPlan("SELECT * FROM T WHERE B = ?", {5});
    EXPECT_TRUE(plan.join(' ').contains("T__B (B=?)")) << plan.join('\n').toStdString();
    EXPECT_EQ(errorOf([&] { m_db.queryPlan("DELETE FROM T"); }), err::NotSelectQuery);
}

}  // namespace
}  // namespace ordivo::db::test

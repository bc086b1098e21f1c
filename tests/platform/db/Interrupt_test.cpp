// A long statement stopped from outside it (the progress window's cancel), on either engine:
// it fails with 3059, so does every later statement while the stop stands, and the
// transaction around it rolls back whole.
#include "DatabaseTest.h"

#include "platform/db/Interrupt.h"
#include "platform/db/Transaction.h"

namespace ordivo::db::test {
namespace {

class InterruptTest : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        TableDef n;
        n.name = "N";
        n.fields = {typedField("V", FieldType::Long)};
        m_db.createTable(n);
        m_db.execute("INSERT INTO N (V) VALUES (1)");
        for (int i = 0; i < 10; ++i)  // 1,024 rows: three of them joined make a billion
            m_db.execute(QString("INSERT INTO N (V) SELECT V + %1 FROM N").arg(1 << i),
                         ExecuteMode::FailOnError);
    }
    int negatives() {
        return m_db.openRecordset("SELECT COUNT(*) FROM N WHERE V < 0", RecordsetType::Snapshot)
            .value(0)
            .toInt();
    }
};

// The statements that run long: a query, and a write reading as much.
const char* const kLong[] = {
    "SELECT COUNT(*) FROM N AS A, N AS B, N AS C WHERE A.V + B.V + C.V > 0",
    "INSERT INTO N (V) SELECT A.V FROM N AS A, N AS B, N AS C WHERE A.V + B.V + C.V < 0",
};

TEST_F(InterruptTest, ALongStatementStopsAndItsTransactionRollsBack) {
    for (const char* sql : kLong) {
        Interrupt stop;
        int calls = 0;
        // The cancel comes while the statement runs: from the window's own polling.
        stop.whileRunning = [&] {
            if (++calls == 3) stop.request();
        };
        {
            InterruptScope scope(m_db, &stop);
            Transaction tx(m_db);
            m_db.execute("INSERT INTO N (V) VALUES (-1)");
            EXPECT_EQ(errorOf([&] {
                          if (QString(sql).startsWith("SELECT"))
                              m_db.openRecordset(sql, RecordsetType::Snapshot);
                          else
                              m_db.execute(sql, ExecuteMode::FailOnError);
                      }),
                      err::Cancelled)
                << sql;
            EXPECT_GE(calls, 3);
            // Nothing more is written while the stop stands.
            EXPECT_EQ(errorOf([&] { m_db.execute("INSERT INTO N (V) VALUES (-2)"); }),
                      err::Cancelled);
        }
        EXPECT_EQ(negatives(), 0) << sql;
        EXPECT_EQ(m_db.execute("INSERT INTO N (V) VALUES (-3)"), 1);  // the scope is over
        m_db.execute("DELETE * FROM N WHERE V < 0");
    }
}

// Asked before a statement starts, the stop refuses it at once; a scope given back leaves the
// database as it was.
TEST_F(InterruptTest, AStopAskedBeforeRefusesTheNextStatement) {
    Interrupt stop;
    stop.request();
    {
        InterruptScope scope(m_db, &stop);
        EXPECT_EQ(m_db.interrupt(), &stop);
        EXPECT_EQ(errorOf([&] { m_db.execute("INSERT INTO N (V) VALUES (-1)"); }),
                  err::Cancelled);
        EXPECT_EQ(errorOf([&] { stop.check(); }), err::Cancelled);
    }
    EXPECT_EQ(m_db.interrupt(), nullptr);
    EXPECT_EQ(negatives(), 0);
}

}  // namespace
}  // namespace ordivo::db::test

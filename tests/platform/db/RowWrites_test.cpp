// Writes of rows as several workstations make them: AutoNumber counters under workstations
// adding at once, rollbacks and long transactions (numbers never given twice, the next number
// what a new row sees), and rows of a join found again by their values, Nulls included.
#include "DatabaseTest.h"

#include "platform/db/Transaction.h"
#include "platform/db/internal/DatabaseState.h"
#include "platform/db/internal/Statement.h"

#include <QSet>

#include <bit>
#include <functional>
#include <thread>

namespace ordivo::db::test {
namespace {

class CountersTest : public OnBackends<DatabaseTest> {
protected:
    qint64 nextNumber(Database& d) {
        Recordset rs = d.openRecordset("CLIENTI");
        rs.addNew();
        const qint64 next = rs.value("ID").toLongLong();
        rs.cancelUpdate();
        return next;
    }
    // ID of every row by its code, in the order of the numbers.
    std::vector<std::pair<qint64, QString>> numbered() {
        std::vector<std::pair<qint64, QString>> rows;
        Recordset rs = m_db.openRecordset("SELECT ID, CODICE FROM CLIENTI ORDER BY ID");
        for (; !rs.eof(); rs.moveNext())
            rows.emplace_back(rs.value(0).toLongLong(), rs.value(1).toString());
        return rows;
    }
};

// One workstation adds rows in transactions through a recordset while another adds rows one
// statement at a time: every number is given once, one after the other with no gap, and each
// transaction's rows take numbers in the order they were added.
TEST_P(CountersTest, TwoWorkstationsAddingAtOnceNeverShareANumber) {
    makeClients();
    Database other = Database::open(location());
    constexpr int kBatches = 8, kPerBatch = 25, kSingles = 120;
    std::thread singles([&] {
        for (int i = 0; i < kSingles; ++i)
            other.execute("INSERT INTO CLIENTI (CODICE) VALUES (?)", ExecuteMode::FailOnError,
                          {QString("S%1").arg(i)});
    });
    for (int b = 0; b < kBatches; ++b) {
        Transaction tx(m_db);
        Recordset rs = m_db.openRecordset("CLIENTI");
        for (int i = 0; i < kPerBatch; ++i) {
            rs.addNew();
            rs.setValue("CODICE", QString("B%1_%2").arg(b).arg(i));
            rs.update();
        }
        tx.commit();
    }
    singles.join();
    const auto rows = numbered();
    ASSERT_EQ(rows.size(), size_t(kBatches * kPerBatch + kSingles));
    QHash<QString, qint64> byCode;
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].first, qint64(i) + 1) << "numbers one after the other";
        byCode.insert(rows[i].second, rows[i].first);
    }
    for (int b = 0; b < kBatches; ++b)
        for (int i = 1; i < kPerBatch; ++i)
            EXPECT_EQ(byCode.value(QString("B%1_%2").arg(b).arg(i)),
                      byCode.value(QString("B%1_%2").arg(b).arg(i - 1)) + 1);
    for (int i = 1; i < kSingles; ++i)
        EXPECT_GT(byCode.value(QString("S%1").arg(i)), byCode.value(QString("S%1").arg(i - 1)));
    EXPECT_EQ(nextNumber(other), qint64(rows.size()) + 1);
}

// Within a transaction a new row sees the number it will take; a rolled-back transaction, or a
// rolled-back level inside one, leaves no number behind that a kept row also holds.
TEST_P(CountersTest, ARollbackGivesNoNumberTwice) {
    makeClients();
    addClient("A", "Alfa");
    {
        Transaction tx(m_db);
        addClient("B", "Beta");
        addClient("C", "Gamma");
        EXPECT_EQ(nextNumber(m_db), 4);
    }  // rolled back
    EXPECT_EQ(nextNumber(m_db), 2);
    m_db.beginTrans();
    addClient("D", "Delta");      // 2
    m_db.beginTrans();
    addClient("E", "Epsilon");    // 3, undone
    m_db.rollback();
    addClient("F", "Zeta");       // 3 again: no kept row holds it
    m_db.execute("INSERT INTO CLIENTI (ID, CODICE) VALUES (10, 'G')", ExecuteMode::FailOnError);
    addClient("H", "Eta");        // above the number written
    m_db.commitTrans();
    Database other = Database::open(location());
    EXPECT_EQ(nextNumber(other), 12);
    std::vector<std::pair<qint64, QString>> expected{
        {1, "A"}, {2, "D"}, {3, "F"}, {10, "G"}, {11, "H"}};
    EXPECT_EQ(numbered(), expected);
}

// Many rows in one transaction, the counter set outright in the middle of it (as a move does)
// and a table made again within the same transaction: the counter stays one above the highest
// number given, and what was set outright holds.
TEST_P(CountersTest, ALongTransactionKeepsTheCounterRight) {
    makeClients();
    {
        Transaction tx(m_db);
        for (int i = 0; i < 500; ++i)
            m_db.execute("INSERT INTO CLIENTI (CODICE) VALUES (?)", ExecuteMode::FailOnError,
                         {QString("N%1").arg(i)});
        EXPECT_EQ(nextNumber(m_db), 501);
        m_db.execute("UPDATE _ordivo_counters SET next = 900 WHERE tbl = 'CLIENTI' AND "
                     "fld = 'ID'", ExecuteMode::FailOnError);
        EXPECT_EQ(nextNumber(m_db), 900);
        addClient("X", "Dopo");
        tx.commit();
    }
    EXPECT_EQ(numbered().back(), std::make_pair(qint64(900), QString("X")));
    reopen();
    EXPECT_EQ(nextNumber(m_db), 901);
    {
        Transaction tx(m_db);
        addClient("Y", "Prima");
        m_db.execute("DROP TABLE CLIENTI", ExecuteMode::FailOnError);
        makeClients();
        addClient("Z", "Nuovo");
        tx.commit();
    }
    EXPECT_EQ(numbered(), (std::vector<std::pair<qint64, QString>>{{1, "Z"}}));
    EXPECT_EQ(nextNumber(m_db), 2);
}

// A counter raised outright takes the number asked for only where it is above both the
// highest row and the counter itself; it is never lowered, and a field that is not an
// AutoNumber is not found.
TEST_P(CountersTest, ARaisedCounterIsNeverLowered) {
    makeClients();
    addClient("A", "Alfa");
    m_db.execute("INSERT INTO CLIENTI (ID, CODICE) VALUES (20, 'B')", ExecuteMode::FailOnError);
    m_db.execute("DELETE FROM CLIENTI WHERE ID = 20", ExecuteMode::FailOnError);
    const struct { qint64 asked, next; } passi[] = {{5, 21}, {40, 40}, {30, 40}, {41, 41}};
    for (const auto& p : passi) {
        m_db.raiseCounter("clienti", "id", p.asked);
        EXPECT_EQ(nextNumber(m_db), p.next) << p.asked;
    }
    try {
        m_db.raiseCounter("CLIENTI", "CODICE", 100);
        ADD_FAILURE() << "a text field has no counter";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), 3265);
    }
    addClient("C", "Gamma");
    EXPECT_EQ(numbered().back(), std::make_pair(qint64(41), QString("C")));
}

INSTANTIATE_TEST_SUITE_P(Backends, CountersTest, kBothBackends, backendName);

class JoinEditTest : public OnBackends<DatabaseTest> {};

// Without a key the rows of a base table are found by every value they hold: a Null among
// them finds the row holding Null, a value the row holding it, never a neighbour.
TEST_P(JoinEditTest, ARowWithoutAKeyIsFoundByItsValuesNullsIncluded) {
    m_db.execute("CREATE TABLE RIGHE (CODICE TEXT(10), NOTA TEXT(10), QTA LONG)",
                 ExecuteMode::FailOnError);
    m_db.execute("CREATE TABLE ARTICOLI (CODICE TEXT(10), DESCR TEXT(20))",
                 ExecuteMode::FailOnError);
    m_db.execute("INSERT INTO ARTICOLI (CODICE, DESCR) VALUES ('A', 'Alfa')",
                 ExecuteMode::FailOnError);
    for (const char* nota : {"NULL", "'x'", "'X '"})
        m_db.execute(QString("INSERT INTO RIGHE (CODICE, NOTA, QTA) VALUES ('A', %1, 1)")
                         .arg(nota), ExecuteMode::FailOnError);
    Recordset rs = m_db.openRecordset(
        "SELECT RIGHE.NOTA, RIGHE.QTA, ARTICOLI.DESCR FROM RIGHE INNER JOIN ARTICOLI ON "
        "RIGHE.CODICE = ARTICOLI.CODICE ORDER BY RIGHE.NOTA");
    for (int qta = 10; !rs.eof(); rs.moveNext(), qta += 10) {
        rs.edit();
        rs.setValue("QTA", qta);
        rs.update();
    }
    EXPECT_EQ(rowsOf(m_db.openRecordset("SELECT NOTA, QTA FROM RIGHE ORDER BY QTA")),
              QStringList({"Null|10", "x|20", "X |30"}));
}

INSTANTIATE_TEST_SUITE_P(Backends, JoinEditTest, kBothBackends, backendName);

// A Double written through a recordset, added or changed, alone or in a transaction (a table
// with a unique key takes its rows one statement each), is read back bit for bit.
struct DoubleCase {
    const char* id;
    double value;
};

const DoubleCase kDoubles[] = {
    {"binary_noise", 0.1 + 0.2},
    {"third", 1.0 / 3.0},
    {"past_exact_integers", 9007199254740993.0},
    {"largest", 1.7976931348623157e308},
    {"smallest_normal", -2.2250738585072014e-308},
    {"subnormal", 4.9406564584124654e-324},
    {"many_digits", 123456789.12345679},
};

class DoubleWriteTest : public CasesOnBackends<DatabaseTest, DoubleCase> {};

TEST_P(DoubleWriteTest, StoredBitForBit) {
    m_db.createTable({"MISURE", {textField("CODICE", 8), typedField("VALORE", FieldType::Double)},
                      {Index{"PrimaryKey", {{"CODICE", false}}, true, true, false, true}}, {}});
    const double v = GetParam().value;
    {
        Transaction tx(m_db);
        Recordset rs = m_db.openRecordset("MISURE");
        for (const char* code : {"A", "B"}) {
            rs.addNew();
            rs.setValue("CODICE", code);
            rs.setValue("VALORE", v);
            rs.update();
        }
        tx.commit();
    }
    Recordset rs = m_db.openRecordset("SELECT * FROM MISURE WHERE CODICE = 'B'");
    rs.edit();
    rs.setValue("VALORE", -v);
    rs.update();
    Database other = Database::open(location());
    std::vector<quint64> stored;
    for (Recordset read = other.openRecordset("SELECT VALORE FROM MISURE ORDER BY CODICE");
         !read.eof(); read.moveNext())
        stored.push_back(std::bit_cast<quint64>(read.value(0).toDouble()));
    EXPECT_EQ(stored, std::vector<quint64>({std::bit_cast<quint64>(v), std::bit_cast<quint64>(-v)}));
}

INSTANTIATE_TEST_SUITE_P(Values, DoubleWriteTest,
                         ::testing::Combine(::testing::ValuesIn(kDoubles), kBothBackends),
                         caseOnBackend<DoubleCase>);

// Rows of the same fields, one after another, are written by the statement the last one used;
// it must be that table's as it stands, and still in the cache. Each case writes rows A and B,
// with its step in between, then the rows are read back.
struct RepeatedInsertCase {
    const char* id;
    std::function<void(Database&)> between;
    QStringList expected;  // CODICE|RAGSOC|FIDO, then the row of the added field when any
};

const RepeatedInsertCase kRepeatedInserts[] = {
    {"nothing_between", [](Database&) {}, {"A|Alfa|10", "B|Null|20"}},
    // More texts than the connection keeps: the statement of row A is gone.
    {"cache_emptied",
     [](Database& d) {
         for (int i = 0; i < 250; ++i)
             d.state()->connection().cached("SELECT " + std::to_string(i)).reset();
     },
     {"A|Alfa|10", "B|Null|20"}},
    // The table changed: row B is written to the table as it is now.
    {"table_changed",
     [](Database& d) {
         d.execute("ALTER TABLE CLIENTI ADD COLUMN ZONA TEXT(4)", ExecuteMode::FailOnError);
     },
     {"A|Alfa|10", "B|Null|20", "B|Null"}},
};

class RepeatedInsertTest : public CasesOnBackends<DatabaseTest, RepeatedInsertCase> {};

TEST_P(RepeatedInsertTest, EachRowIsStoredAsSet) {
    makeClients();
    const RepeatedInsertCase& c = GetParam();
    const auto add = [&](const QString& code, const QVariant& name, int fido) {
        Recordset rs = m_db.openRecordset("CLIENTI");
        rs.addNew();
        rs.setValue("CODICE", code);
        if (!name.isNull()) rs.setValue("RAGSOC", name);
        rs.setValue("FIDO", fido);
        rs.update();
    };
    add("A", "Alfa", 10);
    c.between(m_db);
    // Row B leaves RAGSOC unset: the Null reaches the parameter that held row A's text.
    add("B", QVariant(), 20);
    QStringList rows = rowsOf(m_db.openRecordset("SELECT CODICE, RAGSOC, FIDO FROM CLIENTI "
                                                 "ORDER BY CODICE"));
    if (c.expected.size() > 2)
        rows += rowsOf(m_db.openRecordset("SELECT CODICE, ZONA FROM CLIENTI WHERE CODICE = 'B'"));
    EXPECT_EQ(rows, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, RepeatedInsertTest,
                         ::testing::Combine(::testing::ValuesIn(kRepeatedInserts), kBothBackends),
                         caseOnBackend<RepeatedInsertCase>);

// A load written row by row in one transaction, into a table whose Single field has triggers:
// a statement refused halfway, after the transaction has changed the same pages, is undone
// alone, and the rows written before and after it stand; on the file the temporary storage is
// the default again once the transaction has ended, committed or not.
class ManyRowWritesTest : public OnBackends<DatabaseTest> {
protected:
    static constexpr int kRows = 1500;
    void SetUp() override {
        OnBackends<DatabaseTest>::SetUp();
        makeClients();
        Transaction tx(m_db);
        Recordset rs = m_db.openRecordset("CLIENTI", RecordsetType::Table);
        for (int i = 0; i < kRows; ++i) {
            rs.addNew();
            rs.setValue("CODICE", QString("C%1").arg(i, 4, 10, QChar('0')));
            rs.setValue("NOTE", QString(300, QChar('a' + i % 26)));
            rs.update();
        }
        // Where the refused statement meets it, past the middle of the table.
        rs.addNew();
        rs.setValue("CODICE", QString("X1200"));
        rs.update();
        tx.commit();
    }
    int count(const QString& where) {
        return m_db.openRecordset("SELECT Count(*) FROM CLIENTI WHERE " + where).value(0).toInt();
    }
    // The engine's temporary storage setting, on the file.
    int tempStore() {
        return m_db.state()->connection().scalar("PRAGMA temp_store").toInt();
    }
    void editSconto(Recordset& rs, int from, int to, float sconto) {
        rs.setIndex("CLICOD");
        for (int i = from; i < to; ++i) {
            ASSERT_TRUE(rs.seek("=", {QString("C%1").arg(i, 4, 10, QChar('0'))}));
            rs.edit();
            rs.setValue("SCONTO", sconto);
            rs.update();
        }
    }
};

TEST_P(ManyRowWritesTest, ARefusedStatementIsUndoneAloneAndTheRestStands) {
    {
        Transaction tx(m_db, TransactionUse::ManyRowWrites);
        m_db.execute("UPDATE CLIENTI SET RAGSOC = 'tutti'");
        Recordset rs = m_db.openRecordset("CLIENTI", RecordsetType::Table);
        editSconto(rs, 0, 100, 2.5f);
        try {
            m_db.execute("UPDATE CLIENTI SET CODICE = 'X' & Mid(CODICE, 2), "
                         "RAGSOC = 'rifiutata' WHERE CODICE LIKE 'C*'",
                         ExecuteMode::FailOnError);
            ADD_FAILURE() << "C1200 becomes X1200, which is taken";
        } catch (const Error& e) {
            EXPECT_EQ(e.number(), 3022) << e.what();
        }
        editSconto(rs, 100, 200, 5.0f);
        tx.commit();
    }
    EXPECT_EQ(count("CODICE LIKE 'X*'"), 1);
    EXPECT_EQ(count("RAGSOC = 'tutti'"), kRows + 1);
    EXPECT_EQ(count("SCONTO = 2.5"), 100);
    EXPECT_EQ(count("SCONTO = 5"), 100);
    if (GetParam() == Backend::Sqlite) EXPECT_EQ(tempStore(), 0);
}

TEST_P(ManyRowWritesTest, ARolledBackLoadLeavesNothing) {
    {
        Transaction tx(m_db, TransactionUse::ManyRowWrites);
        Recordset rs = m_db.openRecordset("CLIENTI", RecordsetType::Table);
        editSconto(rs, 0, 300, 7.0f);
        if (GetParam() == Backend::Sqlite) EXPECT_EQ(tempStore(), 2) << "in memory meanwhile";
    }
    EXPECT_EQ(count("SCONTO = 7"), 0);
    if (GetParam() == Backend::Sqlite) EXPECT_EQ(tempStore(), 0);
    // A transaction of any other use, after it, keeps the default.
    Transaction tx(m_db);
    m_db.execute("UPDATE CLIENTI SET SCONTO = 1 WHERE CODICE = 'X1200'");
    if (GetParam() == Backend::Sqlite) EXPECT_EQ(tempStore(), 0);
    tx.commit();
}

// Another workstation's write holds the file past the wait: the load never begins, and what
// runs next has the default storage again.
TEST_P(ManyRowWritesTest, ALoadThatCannotBeginLeavesTheDefault) {
    if (GetParam() != Backend::Sqlite) GTEST_SKIP() << "the setting is the file's";
    Database other = Database::open(location());
    other.beginTrans();
    other.execute("UPDATE CLIENTI SET SCONTO = 1 WHERE CODICE = 'X1200'");
    EXPECT_THROW(Transaction(m_db, TransactionUse::ManyRowWrites), Error);
    EXPECT_EQ(tempStore(), 0);
    other.rollback();
}

INSTANTIATE_TEST_SUITE_P(Backends, ManyRowWritesTest, kBothBackends, backendName);

// A cached statement keeps its last values only to be bound over: a run that leaves a
// parameter unbound reads Null there, as a freshly prepared statement would.
TEST_F(DatabaseTest, AStatementRunAgainReadsNullWhereAParameterWasLeftUnbound) {
    internal::Statement& st = m_db.state()->connection().cached("SELECT ?1, ?2");
    st.bind(1, QString("primo"));
    st.bind(2, 42);
    ASSERT_TRUE(st.step());
    EXPECT_EQ(st.column(1).toInt(), 42);
    st.reset();
    st.bind(1, QString("secondo"));
    ASSERT_TRUE(st.step());
    EXPECT_EQ(st.column(0).toString(), "secondo");
    EXPECT_TRUE(st.column(1).isNull());
    st.reset();
}

}  // namespace
}  // namespace ordivo::db::test

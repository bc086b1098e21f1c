// Many new rows in one transaction, as a long import or a generated schedule adds them: the
// rows, their AutoNumbers and the counter come out as one row at a time gives them, a read in
// the middle meets every row added before it, writes of other kinds keep their order, and a
// row the archive refuses, or a cancel on the rows' way, leaves nothing of the transaction half
// written.
#include "DatabaseTest.h"

#include "platform/db/Interrupt.h"
#include "platform/db/Transaction.h"
#include "platform/vb/Dates.h"

#include <QRegularExpression>

#include <algorithm>
#include <string_view>

#include <libpq-fe.h>

namespace ordivo::db::test {
namespace {

class RowBatchesTest : public OnBackends<DatabaseTest> {
protected:
    // SCADENZE: ID AutoNumber (primary key), CODCLI Text(8) with an index that is not unique,
    // IMPORTO Currency, PAGATO Yes/No, DATA Date/Time, NOTE Memo: nothing refuses a new row.
    void makeDueDates() {
        TableDef def;
        def.name = "SCADENZE";
        def.fields = {counterField("ID"), textField("CODCLI", 8),
                      typedField("IMPORTO", FieldType::Currency),
                      typedField("PAGATO", FieldType::Boolean),
                      typedField("DATA", FieldType::Date), typedField("NOTE", FieldType::Memo)};
        def.indexes = {Index{"PrimaryKey", {{"ID", false}}, true, true, false, true},
                       Index{"CODCLI", {{"CODCLI", false}}, false, false, false, false}};
        m_db.createTable(def);
    }
    static void addDueDate(Recordset& rs, int i) {
        rs.addNew();
        rs.setValue("CODCLI", QString("C%1").arg(i % 37));
        rs.setValue("IMPORTO", 100.123456 + i);
        rs.setValue("PAGATO", i % 3 == 0);
        rs.setValue("DATA", 45000.0 + i % 365);
        if (i % 5 == 0) rs.setValue("NOTE", QString("nota %1").arg(i));
        rs.update();
    }
    static QString expectedRow(int i) {
        return QString("%1|C%2|%3|%4|%5").arg(i + 1).arg(i % 37)
            .arg(QString::number(std::round((100.123456 + i) * 10000) / 10000, 'g', 10))
            .arg(i % 3 == 0 ? -1 : 0)
            .arg(i % 5 == 0 ? QString("nota %1").arg(i) : QString("Null"));
    }
    QStringList dueDates(Database& d) {
        return rowsOf(d.openRecordset(
            "SELECT ID, CODCLI, IMPORTO, PAGATO, NOTE FROM SCADENZE ORDER BY ID"));
    }
    qint64 nextNumber(Database& d) {
        Recordset rs = d.openRecordset("SCADENZE");
        rs.addNew();
        const qint64 next = rs.value("ID").toLongLong();
        rs.cancelUpdate();
        return next;
    }
    int count(Database& d) {
        return d.openRecordset("SELECT COUNT(*) FROM SCADENZE").value(0).toInt();
    }
    // Runs sql on the archive past the layer, as another program would: the layer learns
    // nothing of it.
    void behindTheLayer(const QString& sql) {
        if (!m_server) {
            m_db.execute(sql, ExecuteMode::FailOnError);
            return;
        }
        PGconn* conn = PQconnectdb(m_server->location().toUtf8().constData());
        ASSERT_EQ(PQstatus(conn), CONNECTION_OK) << PQerrorMessage(conn);
        PGresult* r = PQexec(conn, ("SET search_path = main; " + sql).toUtf8().constData());
        const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
        const QString error = QString::fromUtf8(PQresultErrorMessage(r));
        PQclear(r);
        PQfinish(conn);
        ASSERT_TRUE(ok) << error.toStdString();
    }
};

// Past a statement's worth of rows, with the AutoNumber read back after some Updates, and a
// count and a lookup read in the middle of the transaction.
TEST_P(RowBatchesTest, ManyRowsComeOutAsOneAtATimeGivesThem) {
    makeDueDates();
    constexpr int kRows = 2345;
    {
        Transaction tx(m_db);
        Recordset rs = m_db.openRecordset("SCADENZE");
        for (int i = 0; i < kRows; ++i) {
            addDueDate(rs, i);
            if (i % 400 == 7) {
                rs.setBookmark(rs.lastModified());
                EXPECT_EQ(rs.value("ID").toInt(), i + 1) << "number read back after Update";
            }
            if (i == 1500) {
                EXPECT_EQ(count(m_db), i + 1) << "a read meets every row added before it";
                EXPECT_EQ(m_db.openRecordset("SELECT ID FROM SCADENZE WHERE NOTE = 'nota 1500'")
                              .value(0).toInt(), 1501);
            }
        }
        EXPECT_EQ(nextNumber(m_db), kRows + 1);
        tx.commit();
    }
    QStringList expected;
    for (int i = 0; i < kRows; ++i) expected << expectedRow(i);
    Database other = Database::open(location());
    EXPECT_EQ(dueDates(other), expected);
    EXPECT_EQ(nextNumber(other), kRows + 1);
    // The next transaction numbers on from there, and a row added alone after it too.
    {
        Transaction tx(other);
        Recordset rs = other.openRecordset("SCADENZE");
        addDueDate(rs, kRows);
        tx.commit();
    }
    Recordset rs = m_db.openRecordset("SCADENZE");
    addDueDate(rs, kRows + 1);
    EXPECT_EQ(dueDates(m_db).mid(kRows), QStringList({expectedRow(kRows), expectedRow(kRows + 1)}));
}

// New rows, changes, deletions and a statement's own insert, interleaved in one transaction and
// in a level inside it that is undone: every write meets the rows added before it, in order.
TEST_P(RowBatchesTest, WritesOfEveryKindKeepTheirOrder) {
    makeDueDates();
    {
        Transaction tx(m_db);
        Recordset rs = m_db.openRecordset("SCADENZE");
        for (int i = 0; i < 3; ++i) addDueDate(rs, i);                    // 1, 2, 3
        m_db.execute("UPDATE SCADENZE SET NOTE = 'cambiata' WHERE ID = 2",
                     ExecuteMode::FailOnError);
        EXPECT_EQ(m_db.recordsAffected(), 1);
        m_db.execute("INSERT INTO SCADENZE (CODCLI) VALUES ('X')", ExecuteMode::FailOnError);  // 4
        addDueDate(rs, 4);                                                // 5
        rs.setBookmark(rs.lastModified());
        rs.deleteRecord();                                                // 5 gone
        addDueDate(rs, 5);                                                // 6
        rs.setBookmark(rs.lastModified());
        rs.edit();
        rs.setValue("NOTE", "dopo");
        rs.update();
        {
            Transaction inner(m_db);
            addDueDate(rs, 6);                                            // 7, undone
            addDueDate(rs, 7);                                            // 8, undone
            inner.rollback();
        }
        addDueDate(rs, 8);                                                // 7 again
        m_db.execute("DELETE FROM SCADENZE WHERE ID = 1", ExecuteMode::FailOnError);
        tx.commit();
    }
    EXPECT_EQ(rowsOf(m_db.openRecordset("SELECT ID, CODCLI, NOTE FROM SCADENZE ORDER BY ID")),
              QStringList({"2|C1|cambiata", "3|C2|Null", "4|X|Null", "6|C5|dopo", "7|C8|Null"}));
    EXPECT_EQ(nextNumber(m_db), 8);
}

// A unique index another program added, which the layer does not know of: the refused row is
// reported, at its Update on a file, at the latest at the commit on a server, where the
// transaction is then undone whole; either way no row is half written and no number comes
// twice afterwards. The refused row in the first statement's worth of rows or in the last.
TEST_P(RowBatchesTest, ARefusedRowLeavesNothingHalfWritten) {
    makeDueDates();
    {
        // The table's rules are read here, before the index comes.
        Transaction tx(m_db);
        Recordset rs = m_db.openRecordset("SCADENZE");
        addDueDate(rs, 0);
        tx.commit();
    }
    behindTheLayer("CREATE UNIQUE INDEX scadenze_note ON SCADENZE (NOTE)");
    struct Case {
        int rows, refusedAt, firstNote;
    };
    int keptOnFile = 1;
    for (const Case& c : {Case{30, 20, 0}, Case{1500, 500, 10000}, Case{1500, 1200, 20000}}) {
        SCOPED_TRACE(c.refusedAt);
        int atUpdate = 0, atCommit = 0, rowsAdded = 0;
        {
            Transaction tx(m_db);
            Recordset rs = m_db.openRecordset("SCADENZE");
            atUpdate = errorOf([&] {
                for (int i = 1; i < c.rows; ++i, ++rowsAdded)  // the refused row repeats a note
                    addDueDate(rs, i == c.refusedAt ? 0 : c.firstNote + i);
            });
            atCommit = errorOf([&] { tx.commit(); });
        }
        if (backend() == Backend::Sqlite) {
            EXPECT_EQ(atUpdate, err::DuplicateKey);
            EXPECT_EQ(rowsAdded, c.refusedAt - 1);
            EXPECT_EQ(atCommit, 0) << "the caller was told at the row and chose to commit";
            keptOnFile += c.refusedAt - 1;
            EXPECT_EQ(count(m_db), keptOnFile);
        } else {
            EXPECT_EQ(atUpdate + atCommit, err::DuplicateKey) << "reported once, here or there";
            EXPECT_EQ(count(m_db), 1) << "the transaction undone whole";
        }
    }
    // The archive goes on: the next row takes the next number nobody holds.
    const int before = count(m_db);
    Recordset rs = m_db.openRecordset("SCADENZE");
    addDueDate(rs, 100);
    EXPECT_EQ(count(m_db), before + 1);
    EXPECT_EQ(nextNumber(m_db),
              m_db.openRecordset("SELECT MAX(ID) FROM SCADENZE").value(0).toInt() + 1);
}

// A refusal found by a read in the middle of the transaction is reported by the read; the
// transaction that lost the rows never commits without them, and an undone inner level takes
// a refusal inside it away with it.
TEST_P(RowBatchesTest, ALevelThatLostRowsNeverCommits) {
    makeDueDates();
    {
        // The table's rules are read here, before the index comes.
        Transaction tx(m_db);
        Recordset rs = m_db.openRecordset("SCADENZE");
        addDueDate(rs, 0);
        tx.commit();
    }
    behindTheLayer("CREATE UNIQUE INDEX scadenze_note ON SCADENZE (NOTE)");
    {
        Transaction tx(m_db);
        Recordset rs = m_db.openRecordset("SCADENZE");
        addDueDate(rs, 1);
        {
            Transaction inner(m_db);
            int refused = errorOf([&] { addDueDate(rs, 0); });
            if (refused == 0) refused = errorOf([&] { count(m_db); });
            EXPECT_EQ(refused, err::DuplicateKey);
            inner.rollback();
        }
        addDueDate(rs, 2);
        tx.commit();
    }
    EXPECT_EQ(count(m_db), 3) << "the level undone took the refusal with it";
    {
        Transaction tx(m_db);
        Recordset rs = m_db.openRecordset("SCADENZE");
        addDueDate(rs, 3);
        int refused = errorOf([&] { addDueDate(rs, 0); });
        if (refused == 0) refused = errorOf([&] { count(m_db); });
        EXPECT_EQ(refused, err::DuplicateKey);
        addDueDate(rs, 4);
        const int atCommit = errorOf([&] { tx.commit(); });
        if (backend() == Backend::Postgres) { EXPECT_EQ(atCommit, err::DuplicateKey); }
    }
    EXPECT_EQ(count(m_db), backend() == Backend::Sqlite ? 5 : 3);
}

// A cancel asked while rows wait to go to a server stops them on their way, and the caller is
// told at the row it gave last; a caller that commits all the same gets the transaction
// refused and undone whole, never the rows before that one quietly left out. A file wrote each
// row as it came, so there the commit keeps what came before the cancel. New rows, and changes
// of rows found by identity.
TEST_P(RowBatchesTest, RowsStoppedOnTheirWayNeverCommitWithoutThem) {
    makeDueDates();
    // Past the first rows that went ahead, so that the next send is the first statement the
    // cancel meets; a server keeps the rows up to it.
    constexpr int kRows = 700;
    constexpr int kCancelAt = 300;
    {
        Transaction tx(m_db);
        Recordset rs = m_db.openRecordset("SCADENZE");
        for (int i = 0; i < kRows; ++i) addDueDate(rs, i);
        tx.commit();
    }
    const auto changed = [this] {
        return m_db.openRecordset("SELECT COUNT(*) FROM SCADENZE WHERE NOTE LIKE 'dopo*'")
            .value(0).toInt();
    };
    for (const bool changes : {false, true}) {
        SCOPED_TRACE(changes ? "changes" : "new rows");
        Interrupt stop;
        int given = 0, atUpdate = 0, atCommit = 0;
        {
            Transaction tx(m_db);
            m_db.execute("UPDATE SCADENZE SET NOTE = 'dopo' WHERE ID = 1",
                         ExecuteMode::FailOnError);  // written at once
            Recordset rs = m_db.openRecordset(changes ? "SELECT * FROM SCADENZE ORDER BY ID"
                                                      : "SCADENZE");
            rs.moveLast();  // every row read before the cancel
            rs.moveFirst();
            rs.moveNext();
            const InterruptScope scope(m_db, &stop);
            atUpdate = errorOf([&] {
                for (int i = 1; i < kRows - 1; ++i, ++given) {
                    if (i == kCancelAt) stop.request();
                    if (!changes) {
                        addDueDate(rs, kRows + i);
                        continue;
                    }
                    rs.edit();
                    rs.setValue("NOTE", QString("dopo %1").arg(i));
                    rs.update();
                    rs.moveNext();
                }
            });
            atCommit = errorOf([&] { tx.commit(); });  // commits still run after a cancel
        }
        EXPECT_EQ(atUpdate, err::Cancelled);
        const int written = changes ? changed() : count(m_db) - kRows;
        if (backend() == Backend::Sqlite) {
            EXPECT_EQ(given, kCancelAt - 1);
            EXPECT_EQ(atCommit, 0);
            EXPECT_EQ(written, changes ? kCancelAt : kCancelAt - 1);
            m_db.execute("DELETE FROM SCADENZE WHERE ID > 700", ExecuteMode::FailOnError);
            m_db.execute("UPDATE SCADENZE SET NOTE = Null", ExecuteMode::FailOnError);
        } else {
            EXPECT_GT(given, kCancelAt) << "the rows after the cancel were kept, not sent";
            EXPECT_EQ(atCommit, err::Cancelled) << "the commit would have lost them";
            EXPECT_EQ(written, 0) << "the transaction undone whole";
            EXPECT_EQ(changed(), 0);
        }
    }
}

// A server archive whose number triggers were made before they had their condition: opened
// for writing, they get it; rows an earlier program adds behind the layer, before and after,
// and the batched rows between them are numbered as one counter gives them.
TEST_P(RowBatchesTest, EarlierNumberTriggersAreUpgradedAndNumberOnWithEarlierPrograms) {
    if (!m_server) GTEST_SKIP() << "the number triggers are the server's";
    makeDueDates();
    const auto firstValue = [this](const char* sql) {
        PGconn* conn = PQconnectdb(m_server->location().toUtf8().constData());
        PGresult* r = PQexec(conn, (std::string("SET search_path = main; ") + sql).c_str());
        const QString v = PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) > 0
                              ? QString::fromUtf8(PQgetvalue(r, 0, 0))
                              : QString::fromUtf8(PQresultErrorMessage(r));
        PQclear(r);
        PQfinish(conn);
        return v.toStdString();
    };
    const char* conditioned = "SELECT count(*) FROM pg_catalog.pg_trigger WHERE "
                              "tgname = 'scadenze__id__number' AND tgqual IS NOT NULL";
    const char* numbers = "SELECT string_agg(id::text, ',' ORDER BY id) FROM scadenze "
                          "WHERE left(codcli, 1) = 'V'";
    EXPECT_EQ(firstValue(conditioned), "1");
    behindTheLayer("CREATE OR REPLACE TRIGGER scadenze__id__number BEFORE INSERT ON scadenze "
                   "FOR EACH ROW EXECUTE FUNCTION scadenze__id__number()");
    ASSERT_EQ(firstValue(conditioned), "0");
    const QString earlierProgram =
        "BEGIN; INSERT INTO scadenze (codcli) VALUES ('V%1'), ('V%2'); "
        "INSERT INTO scadenze (id, codcli) VALUES (%3, 'V%4'); "
        "INSERT INTO scadenze (codcli) VALUES ('V%5'); COMMIT";
    behindTheLayer(earlierProgram.arg(1).arg(2).arg(10).arg(3).arg(4));
    EXPECT_EQ(firstValue(numbers), "1,2,10,11");

    reopen();
    EXPECT_EQ(firstValue(conditioned), "1");
    {
        Transaction tx(m_db);
        Recordset rs = m_db.openRecordset("SCADENZE");
        for (int i = 0; i < 1500; ++i) addDueDate(rs, i);
        tx.commit();
    }
    EXPECT_EQ(firstValue("SELECT count(DISTINCT id) || '/' || min(id) || '/' || max(id) FROM "
                         "scadenze WHERE left(codcli, 1) = 'C'"),
              "1500/12/1511");
    behindTheLayer(earlierProgram.arg(5).arg(6).arg(2000).arg(7).arg(8));
    EXPECT_EQ(firstValue(numbers), "1,2,10,11,1512,1513,2000,2001");
    EXPECT_EQ(nextNumber(m_db), 2002);
}

// A list's rows joined with their products, as the price-list manager edits them. Keyed:
// LISTE's primary key is ID_INTERNO, FORNITORE, CODICE and NOTA is unique where it holds a
// value, so a row of the join is found by its key; else, as the archive's price lists, nothing
// is unique and a row is found by every field the join holds.
class RowChangesTest : public OnBackends<DatabaseTest> {
protected:
    static constexpr int kRows = 1500;
    static constexpr const char* kSelection =
        "SELECT LISTE.*, PROD.DESCR FROM LISTE INNER JOIN PROD ON LISTE.CODICE = PROD.CODICE "
        "AND LISTE.FORNITORE = PROD.FORNITORE WHERE LISTE.ID_INTERNO = 'L1' ORDER BY "
        "LISTE.CODICE";
    void makeLists(bool keyed) {
        if (m_db.hasTable("LISTE")) {
            m_db.execute("DROP TABLE LISTE", ExecuteMode::FailOnError);
            m_db.execute("DROP TABLE PROD", ExecuteMode::FailOnError);
        }
        TableDef liste;
        liste.name = "LISTE";
        liste.fields = {textField("ID_INTERNO", 15), textField("FORNITORE", 8),
                        textField("CODICE", 30), typedField("PREZZO", FieldType::Double),
                        typedField("SCONTO", FieldType::Single), textField("NOTA", 6)};
        const std::vector<IndexField> key = {{"ID_INTERNO"}, {"FORNITORE"}, {"CODICE"}};
        if (keyed)
            liste.indexes = {Index{"PrimaryKey", key, true, true, false, true},
                             Index{"NOTA", {{"NOTA"}}, false, true, true, false}};
        else
            liste.indexes = {Index{"ID_KEY", key, false, false, false, false}};
        m_db.createTable(liste);
        makeProducts();
        Transaction tx(m_db);
        for (int i = 0; i < kRows; ++i) {
            m_db.execute("INSERT INTO PROD (FORNITORE, CODICE, DESCR) VALUES ('F1', ?, ?)",
                         ExecuteMode::FailOnError, {code(i), "Articolo " + code(i)});
            m_db.execute("INSERT INTO LISTE (ID_INTERNO, FORNITORE, CODICE, PREZZO, NOTA) "
                         "VALUES ('L1', 'F1', ?, ?, ?)",
                         ExecuteMode::FailOnError,
                         {code(i), price(i), i % 100 == 0 ? QVariant(QString("N%1").arg(i))
                                                          : QVariant()});
        }
        tx.commit();
    }
    // One code holds a letter a comparison without regard to case folds beyond ASCII.
    static QString code(int i) {
        return i == 37 ? QStringLiteral("P00037é") : QString("P%1").arg(i, 5, 10, QChar('0'));
    }
    static double price(int i) { return 10 + i % 90 + 0.25; }
    // Rows of the list in code order: CODICE|PREZZO|SCONTO|NOTA.
    static QStringList rowsIn(Database& d) {
        return rowsOf(d.openRecordset("SELECT CODICE, PREZZO, SCONTO, NOTA FROM LISTE WHERE "
                                      "ID_INTERNO = 'L1' ORDER BY CODICE"));
    }
    static QString row(int i, double prezzo, const QVariant& sconto, const QString& nota) {
        return QString("%1|%2|%3|%4").arg(code(i), QString::number(prezzo, 'g', 10),
                                         sconto.isNull() ? QString("Null")
                                                         : QString::number(sconto.toDouble(), 'g', 10),
                                         nota.isEmpty() ? QString("Null") : nota);
    }
    static QStringList unchanged() {
        QStringList rows;
        for (int i = 0; i < kRows; ++i)
            rows << row(i, price(i), {}, i % 100 == 0 ? QString("N%1").arg(i) : QString());
        std::sort(rows.begin(), rows.end());
        return rows;
    }
    // A new row of list L2 through rs, for the code of row i.
    static void addToSecondList(Recordset& rs, int i, double prezzo) {
        rs.addNew();
        rs.setValue("ID_INTERNO", "L2");
        rs.setValue("FORNITORE", "F1");
        rs.setValue("CODICE", code(i));
        rs.setValue("PREZZO", prezzo);
        rs.update();
    }
    // Every row of rs, in its order, price up by one per cent, through Edit and Update.
    static void raisePrices(Recordset& rs) {
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            rs.edit();
            rs.setValue("PREZZO", rs.value("PREZZO").toDouble() * 1.01);
            rs.update();
        }
    }
};

// Every row of the join changed in one transaction, with a read in the middle, a row changed
// twice, new rows of the same table between the changes and a Single brought to its type: the
// rows come out as one change at a time gives them, to another workstation too.
TEST_P(RowChangesTest, ManyChangesComeOutAsOneAtATimeGivesThem) {
    for (const bool keyed : {true, false}) {
    SCOPED_TRACE(keyed ? "keyed" : "found by every field");
    makeLists(keyed);
    const double third = double(float(1.0 / 3));
    QStringList expected;
    {
        Transaction tx(m_db);
        Recordset rs = m_db.openRecordset(kSelection);
        Recordset added = m_db.openRecordset("LISTE");
        int i = 0;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext(), ++i) {
            const QString codice = rs.value("LISTE.CODICE").toString();
            const int n = codice == code(37) ? 37 : codice.mid(1).toInt();
            rs.edit();
            rs.setValue("PREZZO", price(n) * 1.01);
            if (n % 7 == 0) rs.setValue("SCONTO", 1.0 / 3);
            rs.update();
            if (n == 10) {  // again, within the same statement's worth of rows
                rs.edit();
                rs.setValue("PREZZO", 99.5);
                rs.update();
            }
            if (i == 800) {
                EXPECT_EQ(m_db.openRecordset("SELECT PREZZO FROM LISTE WHERE CODICE = ?",
                                             RecordsetType::Snapshot, {code(n)})
                              .value(0).toDouble(), price(n) * 1.01)
                    << "a read meets every change before it";
                EXPECT_EQ(m_db.openRecordset("SELECT PREZZO FROM LISTE WHERE CODICE = 'P00010'")
                              .value(0).toDouble(), 99.5);
            }
            if (i % 500 == 3) addToSecondList(added, i, 1.0);
        }
        tx.commit();
    }
    for (int n = 0; n < kRows; ++n)
        expected << row(n, n == 10 ? 99.5 : price(n) * 1.01,
                        n % 7 == 0 ? QVariant(third) : QVariant(),
                        n % 100 == 0 ? QString("N%1").arg(n) : QString());
    std::sort(expected.begin(), expected.end());
    Database other = Database::open(location());
    EXPECT_EQ(rowsIn(other), expected);
    EXPECT_EQ(other.openRecordset("SELECT COUNT(*) FROM LISTE WHERE ID_INTERNO = 'L2'")
                  .value(0).toInt(), 3);
    }
}

// A change a rule refuses (a unique field given a value another row holds, a text too long) is
// refused at its own Update on either engine: the caller that goes on commits every other row.
TEST_P(RowChangesTest, AChangeBreakingARuleIsRefusedAtItsOwnUpdate) {
    struct Case {
        bool keyed;
        QVariant value;
        int error;
    };
    for (const Case& c : {Case{true, QString("N100"), err::DuplicateKey},
                          Case{true, QString("TROPPO LUNGA"), err::FieldTooSmall},
                          Case{false, QString("TROPPO LUNGA"), err::FieldTooSmall}}) {
        SCOPED_TRACE(c.value.toString().toStdString());
        makeLists(c.keyed);
        int refusedAt = -1, refused = 0;
        {
            Transaction tx(m_db);
            Recordset rs = m_db.openRecordset(kSelection);
            int i = 0;
            for (rs.moveFirst(); !rs.eof(); rs.moveNext(), ++i) {
                const int e = errorOf([&] {
                    rs.edit();
                    rs.setValue("PREZZO", 1.0 + i);
                    if (i == 700) rs.setValue("NOTA", c.value);
                    rs.update();
                });
                if (e != 0) {
                    refusedAt = i;
                    refused = e;
                    if (rs.editMode() != EditMode::None) rs.cancelUpdate();
                }
            }
            tx.commit();
        }
        EXPECT_EQ(refusedAt, 700);
        EXPECT_EQ(refused, c.error);
        const QStringList rows = rowsIn(m_db);
        ASSERT_EQ(rows.size(), kRows);
        for (int i = 0; i < kRows; ++i) {
            const QString price = rows[i].section('|', 1, 1);
            if (i == 700) EXPECT_NE(price, "701") << "the refused row is left as it was";
            else ASSERT_EQ(price, QString::number(1 + i)) << rows[i].toStdString();
        }
    }
}

// A row another workstation deleted after the rows were read: the change of it fails with 3167,
// at its own Update on a file, at the latest at the commit on a server, and the transaction
// rolled back leaves every row as it was. Rows found by their key (a join) and by their
// identity (a table).
TEST_P(RowChangesTest, ARowDeletedMeanwhileStopsTheChangeWithNothingWritten) {
    for (const bool keyed : {true, false})
    for (const char* source : {kSelection, "LISTE"}) {
        SCOPED_TRACE(source);
        SCOPED_TRACE(keyed ? "keyed" : "found by every field");
        makeLists(keyed);
        Recordset rs = m_db.openRecordset(source);
        int read = 0;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext(), ++read) rs.value("PREZZO");
        ASSERT_EQ(read, kRows);
        {
            Database other = Database::open(location());
            other.execute("DELETE FROM LISTE WHERE CODICE = 'P00700'", ExecuteMode::FailOnError);
        }
        int error = 0;
        {
            Transaction tx(m_db);
            error = errorOf([&] {
                raisePrices(rs);
                tx.commit();
            });
        }
        EXPECT_EQ(error, 3167);
        QStringList expected = unchanged();
        expected.removeOne(row(700, price(700), {}, "N700"));
        EXPECT_EQ(rowsIn(m_db).join('\n').toStdString(), expected.join('\n').toStdString());
    }
}

// A row of the join found by every field it holds, with a copy another workstation added
// meanwhile: the change cannot tell the two apart and fails with 3073, writing neither.
TEST_P(RowChangesTest, ARowNotToldApartIsNeverWritten) {
    makeLists(false);
    Recordset rs = m_db.openRecordset(kSelection);
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) rs.value("PREZZO");
    m_db.execute("INSERT INTO LISTE (ID_INTERNO, FORNITORE, CODICE, PREZZO, NOTA) "
                 "VALUES ('L1', 'F1', 'P00700', ?, 'N700')", ExecuteMode::FailOnError,
                 {price(700)});
    int error = 0;
    {
        Transaction tx(m_db);
        error = errorOf([&] {
            raisePrices(rs);
            tx.commit();
        });
    }
    EXPECT_EQ(error, 3073);
    QStringList expected = unchanged();
    expected << row(700, price(700), {}, "N700");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(rowsIn(m_db).join('\n').toStdString(), expected.join('\n').toStdString())
        << "no row changed";
}

// Changes in an inner level that is undone go with it, the outer ones stay; a transaction
// rolled back after many changes leaves nothing.
TEST_P(RowChangesTest, ChangesOfAnUndoneLevelAreUndone) {
    makeLists(false);
    {
        Transaction tx(m_db);
        Recordset rs = m_db.openRecordset(kSelection);
        int i = 0;
        for (rs.moveFirst(); i < 1200; rs.moveNext(), ++i) {
            if (i == 100) {
                Transaction inner(m_db);
                for (; i < 1100; rs.moveNext(), ++i) {
                    rs.edit();
                    rs.setValue("PREZZO", 0.5);
                    rs.update();
                }
                inner.rollback();
            }
            rs.edit();
            rs.setValue("PREZZO", 2.0);
            rs.update();
        }
        tx.commit();
    }
    const QStringList rows = rowsIn(m_db);
    ASSERT_EQ(rows.size(), kRows);
    for (int i = 0; i < kRows; ++i) {
        const bool changed = i < 100 || (i >= 1100 && i < 1200);
        ASSERT_EQ(rows[i].section('|', 1, 1),
                  changed ? QString("2") : QString::number(price(i), 'g', 10)) << i;
    }
    {
        Transaction tx(m_db);
        Recordset rs = m_db.openRecordset(kSelection);
        raisePrices(rs);
        tx.rollback();
    }
    EXPECT_EQ(rowsIn(m_db), rows);
}

// New rows and changes in turn, kept and sent as several statements, one of which changes a
// row another workstation deleted (in the last statement of the rows kept, or in one sent while
// more rows were made): the commit, a read or a new level, whichever comes first, meets the
// row's own error, and nothing of the transaction is written.
TEST_P(RowChangesTest, AChangeOfARowGoneFailsItsBatchBeforeAnythingCommits) {
    struct Case {
        const char* id;
        int pairs, gone;  // new rows and changes in turn; the changed row deleted meanwhile
        const char* then;
    };
    const Case kCases[] = {
        {"last_statement_then_commit", 100, 99, "commit"},
        {"last_statement_then_read", 100, 99, "read"},
        {"last_statement_then_level", 100, 99, "level"},
        // rows made after it go in batches of their own before the commit
        {"early_batch_then_commit", 400, 50, "commit"},
        {"early_batch_then_read", 400, 50, "read"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.id);
        makeLists(false);
        Recordset rs = m_db.openRecordset("LISTE");
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) rs.value("PREZZO");
        {
            Database other = Database::open(location());
            other.execute("DELETE FROM LISTE WHERE CODICE = ?", ExecuteMode::FailOnError,
                          {code(c.gone)});
        }
        int number = 0;
        QString message;
        {
            Transaction tx(m_db);
            try {
                Recordset nuove = m_db.openRecordset("LISTE");
                rs.moveFirst();
                for (int i = 0; i < c.pairs; ++i, rs.moveNext()) {
                    addToSecondList(nuove, i, 1.5);
                    rs.edit();
                    rs.setValue("PREZZO", 2.5);
                    rs.update();
                }
                if (std::string_view(c.then) == "read") {
                    m_db.openRecordset("SELECT COUNT(*) FROM LISTE").value(0);
                } else if (std::string_view(c.then) == "level") {
                    Transaction inner(m_db);
                    inner.commit();
                }
                tx.commit();
            } catch (const Error& e) {
                number = e.number();
                message = QString::fromUtf8(e.what());
            }
        }
        EXPECT_EQ(number, err::RecordDeleted);
        EXPECT_EQ(message.toStdString(), "Il record è stato eliminato.");
        QStringList expected = unchanged();
        expected.removeOne(row(c.gone, price(c.gone), {}, QString()));  // no note: not a hundred
        EXPECT_EQ(rowsIn(m_db).join('\n').toStdString(), expected.join('\n').toStdString());
        EXPECT_EQ(m_db.openRecordset("SELECT COUNT(*) FROM LISTE WHERE ID_INTERNO = 'L2'")
                      .value(0).toInt(), 0) << "no new row written";
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, RowChangesTest, kBothBackends, backendName);

// New rows each changed right after it is added, by its identity, in one transaction: the
// change meets its row, numbers run on as one row at a time gives them.
TEST_P(RowBatchesTest, NewRowsChangedRightAfterKeepTheirNumbers) {
    makeDueDates();
    constexpr int kRows = 1200;
    {
        Transaction tx(m_db);
        Recordset rs = m_db.openRecordset("SCADENZE");
        for (int i = 0; i < kRows; ++i) {
            addDueDate(rs, i);
            rs.setBookmark(rs.lastModified());
            rs.edit();
            rs.setValue("CODCLI", QString("E%1").arg(i % 37));
            rs.update();
        }
        m_db.execute("INSERT INTO SCADENZE (CODCLI) VALUES ('X')", ExecuteMode::FailOnError);
        tx.commit();
    }
    QStringList expected;
    for (int i = 0; i < kRows; ++i) expected << expectedRow(i).replace("|C", "|E");
    const QStringList rows = dueDates(m_db);
    ASSERT_EQ(rows.size(), kRows + 1);
    EXPECT_EQ(rows.mid(0, kRows), expected);
    EXPECT_TRUE(rows.last().startsWith(QString("%1|X|").arg(kRows + 1))) << rows.last().toStdString();
    EXPECT_EQ(nextNumber(m_db), kRows + 2);
}

// Changes of rows by identity between new rows, as a load that updates and adds in turn, and
// now and then a new row changed right after it is added: the rows as one at a time gives them.
TEST_P(RowBatchesTest, ChangesAndNewRowsInTurnComeOutAsOneAtATimeGivesThem) {
    makeDueDates();
    constexpr int kRows = 700;
    {
        Transaction tx(m_db);
        Recordset rs = m_db.openRecordset("SCADENZE");
        for (int i = 0; i < kRows; ++i) addDueDate(rs, i);
        tx.commit();
    }
    {
        Transaction tx(m_db);
        Recordset old = m_db.openRecordset("SCADENZE");
        Recordset rs = m_db.openRecordset("SCADENZE");
        int i = 0;
        for (old.moveFirst(); i < kRows; old.moveNext(), ++i) {
            old.edit();
            old.setValue("CODCLI", QString("E%1").arg(i % 37));
            old.update();
            addDueDate(rs, kRows + i);
            if (i % 7 == 0) {
                rs.setBookmark(rs.lastModified());
                rs.edit();
                rs.setValue("CODCLI", "N");
                rs.update();
            }
        }
        tx.commit();
    }
    QStringList expected;
    for (int i = 0; i < kRows; ++i) expected << expectedRow(i).replace("|C", "|E");
    for (int i = 0; i < kRows; ++i) {
        QString row = expectedRow(kRows + i);
        if (i % 7 == 0) row.replace(QRegularExpression("\\|C\\d+\\|"), "|N|");
        expected << row;
    }
    EXPECT_EQ(dueDates(m_db), expected);
    EXPECT_EQ(nextNumber(m_db), 2 * kRows + 1);
}

// Numbers and dates added many to a statement come back to the last bit, from the shortest
// text and the longest, the smallest and the largest a double holds.
TEST_P(RowBatchesTest, NumbersComeBackToTheLastBit) {
    TableDef def;
    def.name = "MISURE";
    def.fields = {counterField("ID"), typedField("VALORE", FieldType::Double),
                  typedField("DATA", FieldType::Date)};
    m_db.createTable(def);
    const double values[] = {0.1,  1.0 / 3,  -2.5e-10, 5e-324, 1.7976931348623157e308,
                             -0.0, 123456789.123456789, 45000.5, 1e21, 0.30000000000000004};
    constexpr int kRows = 1500;
    const auto valueOf = [&](int i) { return values[i % std::size(values)]; };
    const auto dateOf = [&](int i) { return 45000 + i / 8.0; };  // whole milliseconds
    {
        Transaction tx(m_db);
        Recordset rs = m_db.openRecordset("MISURE");
        for (int i = 0; i < kRows; ++i) {
            rs.addNew();
            rs.setValue("VALORE", valueOf(i));
            rs.setValue("DATA", dateOf(i));
            rs.update();
        }
        tx.commit();
    }
    Database other = Database::open(location());
    Recordset rs = other.openRecordset("SELECT VALORE, DATA FROM MISURE ORDER BY ID");
    int i = 0;
    for (; !rs.eof(); rs.moveNext(), ++i) {
        ASSERT_EQ(rs.value(0).toDouble(), valueOf(i)) << "row " << i;
        ASSERT_EQ(vb::toSerial(rs.value(1).toDateTime()), dateOf(i)) << "row " << i;
    }
    EXPECT_EQ(i, kRows);
}

INSTANTIATE_TEST_SUITE_P(Backends, RowBatchesTest, kBothBackends, backendName);


// Keys of one list sought many at a time, as a load finds the rows it is about to write: what
// each key finds, after the writes for the keys before it, is what seek finds one at a time.
class SeekAheadTest : public OnBackends<DatabaseTest> {
protected:
    // RIGHE: K1, K2, K3 texts under an index that is not unique, V a number.
    void SetUp() override {
        OnBackends::SetUp();
        TableDef def;
        def.name = "RIGHE";
        def.fields = {textField("K1", 15), textField("K2", 8), textField("K3", 30),
                      typedField("V", FieldType::Long)};
        def.indexes = {Index{"ID_KEY", {{"K1"}, {"K2"}, {"K3"}}, false, false, false, false}};
        m_db.createTable(def);
    }
    void add(const QString& k3, int v) {
        m_db.execute("INSERT INTO RIGHE (K1, K2, K3, V) VALUES ('L', 'F', ?, ?)",
                     ExecuteMode::FailOnError, {k3, v});
    }
    struct Load {
        QStringList rows;  // K3|V of every row afterwards, sorted
        int asks = 0;      // statements asking for keys together
    };
    // For each key in turn, as a load writes: the row it finds takes the key's spelling and
    // V + 1000, a key finding none adds its row with V its position. Undone afterwards.
    Load load(const QStringList& codes, bool together) {
        Load out;
        Transaction tx(m_db);
        Recordset rs = m_db.openRecordset("RIGHE", RecordsetType::Table);
        rs.setIndex("ID_KEY");
        std::vector<QVariantList> keys;
        for (const QString& c : codes) keys.push_back({QString("L"), QString("F"), c});
        int taken = 0, given = 0;
        for (size_t i = 0; i < keys.size(); ++i) {
            bool found = false;
            if (!together) {
                found = rs.seek("=", keys[i]);
            } else {
                if (given == taken) {
                    taken = rs.seekAhead({keys.begin() + qsizetype(i), keys.end()});
                    given = 0;
                    out.asks += taken > 1;
                }
                found = rs.seekFound(given++);
            }
            if (found) {
                rs.edit();
                rs.setValue("V", rs.value("V").toInt() + 1000);
            } else {
                rs.addNew();
                rs.setValue("K1", "L");
                rs.setValue("K2", "F");
                rs.setValue("V", int(i));
            }
            rs.setValue("K3", codes[qsizetype(i)]);
            rs.update();
        }
        out.rows = rowsOf(m_db.openRecordset("SELECT K3, V FROM RIGHE"));
        std::sort(out.rows.begin(), out.rows.end());
        return out;
    }
};

// Keys found, new, repeated in one ask and across asks (the same row twice, a row added by an
// earlier key), rows of one key in two spellings (the first in the index's order is found),
// and texts whose comparison only the archive knows (marks, ligatures, full-width letters,
// ß): the rows come out as one seek at a time leaves them, and a server asks for far fewer
// statements than keys.
TEST_P(SeekAheadTest, KeysSoughtTogetherFindWhatSeekFinds) {
    constexpr int kCodes = 700;
    for (int i = 0; i < kCodes; i += 2) add(QString("C%1").arg(i, 4, 10, QChar('0')), i);
    const std::pair<const char*, int> seeded[] = {
        {"DUP", 1}, {"dup", 2}, {"Straße", 3}, {"CAFÉ", 4}, {"nai\u0308f", 5}, {"", 6}};
    for (const auto& [k3, v] : seeded) add(QString::fromUtf8(k3), v);
    QStringList codes;
    for (int i = 0; i < kCodes; ++i) codes << QString("C%1").arg(i, 4, 10, QChar('0'));
    const std::pair<int, const char*> probes[] = {
        {5, "new1"}, {6, "NEW1"}, {50, "Dup"}, {51, "DUP"}, {250, "x-edge"}, {257, "X-EDGE"},
        {260, "x-Edge"}, {300, "café"}, {301, "CAFE"}, {302, "Café"}, {400, "naïf"},
        {401, "NAÏF"}, {410, "strasse"}, {411, "STRASSE"}, {500, "\uFB01le"}, {501, "file"},
        {600, "\uFF21\uFF11"}, {601, "a1"}, {650, ""}, {651, ""}, {680, "new1"}, {699, "àÀ"}};
    for (const auto& [at, k3] : probes) codes.insert(at, QString::fromUtf8(k3));
    // Every letter this side folds, as itself and in the other case, among the keys.
    const QString letters = QString::fromUtf8(
        "abcxyzABCXYZ09 -_.~ÀÁÂÃÄÅÇÈÉÊËÌÍÎÏÑÒÓÔÕÖÙÚÛÜÝàáâãäåçèéêëìíîïñòóôõöùúûüýÿ");
    for (const QChar c : letters) codes << QString("L") + c << QString("L") + c.toUpper();

    const Load single = load(codes, false);
    const Load together = load(codes, true);
    EXPECT_EQ(together.rows, single.rows);
    EXPECT_EQ(single.rows.size(), load(codes, false).rows.size());  // each load undone
    if (m_server) EXPECT_LT(together.asks, codes.size() / 8) << together.asks;
    else EXPECT_EQ(together.asks, 0);
}

// What seekAhead relies on: a server archive takes printable ASCII and the accented Latin
// letters as equal exactly where they differ by case alone, a file only where ASCII letters do.
TEST_P(SeekAheadTest, TheArchiveComparesFoldedLettersOnlyByCase) {
    const QString letters = QString::fromUtf8(
        " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz"
        "{|}~ÀÁÂÃÄÅÇÈÉÊËÌÍÎÏÑÒÓÔÕÖÙÚÛÜÝàáâãäåçèéêëìíîïñòóôõöùúûüýÿ");
    for (int i = 0; i < letters.size(); ++i) add(letters[i], i);
    const auto sameOnHere = [&](QChar a, QChar b) {
        if (m_server) return a.toLower() == b.toLower();
        const auto ascii = [](QChar c) { return c.unicode() < 0x80 ? c.toLower() : c; };
        return ascii(a) == ascii(b);
    };
    QStringList expected;
    for (int i = 0; i < letters.size(); ++i)
        for (int j = i + 1; j < letters.size(); ++j)
            if (sameOnHere(letters[i], letters[j])) expected << QString("%1|%2").arg(i).arg(j);
    QStringList pairs = rowsOf(m_db.openRecordset(
        "SELECT A.V, B.V FROM RIGHE AS A, RIGHE AS B WHERE A.K3 = B.K3 AND A.V < B.V"));
    std::sort(pairs.begin(), pairs.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(pairs, expected);
}

INSTANTIATE_TEST_SUITE_P(Backends, SeekAheadTest, kBothBackends, backendName);

}  // namespace
}  // namespace ordivo::db::test

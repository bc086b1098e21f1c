// A paged dynaset gives what the whole read gives: the same rows in the same order, walked from
// either end, positions, count and bookmarks after moves, edits and deletes written through,
// requery and derived recordsets.
#include "DatabaseTest.h"

#include "platform/db/JetLiteral.h"
#include "platform/db/PagedDynaset.h"
#include "platform/db/RecordsetModel.h"

#include <QSet>

#include <functional>

namespace ordivo::db::test {
namespace {

constexpr int kOrders = 700;  // a little under three pages

// ORDINI: ID AutoNumber (primary key), NUMERO Long, GRUPPO Long (three values: many ties),
// DATA Date (Null on every 50th row), CLIENTE Text(8) (a code without client on some rows),
// IMPORTO Currency; CLIENTI: CODICE Text(8) (primary key), RAGSOC Text(40).
class PagedTest : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        Index pk;
        pk.name = "PrimaryKey";
        pk.primary = pk.unique = true;
        pk.fields = {{"ID", false}};
        m_db.createTable({"ORDINI",
                          {counterField("ID"), typedField("NUMERO", FieldType::Long),
                           typedField("GRUPPO", FieldType::Long), typedField("DATA", FieldType::Date),
                           textField("CLIENTE", 8), typedField("IMPORTO", FieldType::Currency)},
                          {pk},
                          {}});
        Index cpk = pk;
        cpk.fields = {{"CODICE", false}};
        m_db.createTable({"CLIENTI", {textField("CODICE", 8), textField("RAGSOC", 40)}, {cpk}, {}});
        m_db.beginTrans();
        for (int c = 0; c < 9; ++c)
            m_db.execute("INSERT INTO CLIENTI (CODICE, RAGSOC) VALUES (?, ?)",
                         ExecuteMode::FailOnError,
                         {QString("C%1").arg(c), QString("Cliente %1").arg(c)});
        for (int i = 0; i < kOrders; ++i) {
            // Numbers not in insertion order, dates repeating, so the order is not the rowid's.
            const int numero = (i * 37) % kOrders + 1;
            const QVariant data = i % 50 == 0 ? QVariant()
                                              : QVariant(QDate(2024, 1, 1).addDays(i % 90));
            m_db.execute("INSERT INTO ORDINI (NUMERO, GRUPPO, DATA, CLIENTE, IMPORTO) "
                         "VALUES (?, ?, ?, ?, ?)",
                         ExecuteMode::FailOnError,
                         {numero, i % 3, data, QString("C%1").arg(i % 10), 10.0 + i % 113});
        }
        m_db.commitTrans();
    }

    // Every row's fields joined, walked forward from the first row.
    static QStringList walk(Recordset& rs) {
        QStringList rows;
        if (rs.recordCount() == 0) return rows;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) rows << line(rs);
        return rows;
    }
    static QString line(const Recordset& rs) {
        QStringList cells;
        for (int f = 0; f < rs.fieldCount(); ++f) cells << rs.value(f).toString();
        return cells.join('|');
    }
};

class PagedBackendTest : public OnBackends<PagedTest> {};

struct QueryCase {
    const char* id;
    const char* sql;
    QVariantList parameters;
};

const QueryCase kQueries[] = {
    {"join_date_desc",
     "SELECT O.NUMERO, O.DATA, O.IMPORTO, C.RAGSOC FROM ORDINI AS O LEFT JOIN CLIENTI AS C "
     "ON O.CLIENTE = C.CODICE ORDER BY O.DATA DESC, O.NUMERO DESC",
     {}},
    {"one_table_with_parameter",
     "SELECT NUMERO, DATA, IMPORTO FROM ORDINI WHERE IMPORTO >= ? ORDER BY DATA, NUMERO",
     {12.0}},
    {"expression_key", "SELECT NUMERO, IMPORTO * 2 AS DOPPIO FROM ORDINI ORDER BY IMPORTO * 2, NUMERO",
     {}},
    // Not paged (TOP, no order): read at once, as any dynaset.
    {"top_is_read_whole", "SELECT TOP 600 NUMERO, DATA FROM ORDINI ORDER BY NUMERO", {}},
    {"no_order_is_read_whole", "SELECT NUMERO FROM ORDINI WHERE NUMERO > 5", {}},
    {"few_rows", "SELECT NUMERO, DATA FROM ORDINI WHERE NUMERO <= 100 ORDER BY DATA, NUMERO", {}},
};

class PagedQueryTest : public CasesOnBackends<PagedTest, QueryCase> {};

TEST_P(PagedQueryTest, SameRowsInTheSameOrderFromEitherEnd) {
    const QueryCase& c = GetParam();
    Recordset whole = m_db.openRecordset(c.sql, RecordsetType::Dynaset, c.parameters);
    const QStringList expected = walk(whole);
    ASSERT_GT(expected.size(), 0);

    Recordset paged = openPagedDynaset(m_db, c.sql, c.parameters);
    EXPECT_EQ(paged.recordCount(), expected.size());
    // From the end first: the last pages come through the reversed order.
    QStringList backward;
    for (paged.moveLast(); !paged.bof(); paged.movePrevious()) backward.prepend(line(paged));
    EXPECT_EQ(backward, expected);
    Recordset fresh = openPagedDynaset(m_db, c.sql, c.parameters);
    EXPECT_EQ(walk(fresh), expected);
}

INSTANTIATE_TEST_SUITE_P(Paged, PagedQueryTest,
                         ::testing::Combine(::testing::ValuesIn(kQueries), kBothBackends),
                         caseOnBackend<QueryCase>);

TEST_P(PagedBackendTest, CountGivenByTheCallerIsNotAskedAgain) {
    const QString sql = "SELECT NUMERO, DATA FROM ORDINI WHERE IMPORTO > ? ORDER BY DATA, NUMERO";
    Recordset total = m_db.openRecordset("SELECT COUNT(*) FROM ORDINI WHERE IMPORTO > ?",
                                         RecordsetType::Snapshot, {20.0});
    const int count = total.value(0).toInt();
    Recordset whole = m_db.openRecordset(sql, RecordsetType::Dynaset, {20.0});
    Recordset paged = openPagedDynaset(m_db, sql, {20.0}, count);
    EXPECT_EQ(paged.recordCount(), count);
    paged.moveLast();
    whole.moveLast();
    EXPECT_EQ(line(paged), line(whole));
    EXPECT_EQ(walk(paged), walk(whole));
    // A requery counts again: the rows may have changed.
    m_db.execute("DELETE FROM ORDINI WHERE NUMERO <= 10");
    paged.requery();
    whole.requery();
    EXPECT_EQ(paged.recordCount(), whole.recordCount());
    EXPECT_EQ(walk(paged), walk(whole));
}

// A long list the caller counted reads no row at its opening: its first rows are read where
// first reached, so a change made before that shows there, and the rows come as a walk gives.
TEST_P(PagedBackendTest, CountedListReadsItsFirstRowsWhereReached) {
    const QString sql = "SELECT NUMERO, IMPORTO FROM ORDINI ORDER BY NUMERO";
    Recordset rs = openPagedDynaset(m_db, sql, {}, kOrders);
    Database other = Database::open(location());
    other.execute("UPDATE ORDINI SET IMPORTO = -1 WHERE NUMERO = 1", ExecuteMode::FailOnError);
    other.close();
    EXPECT_EQ(rs.value(1).toDouble(), -1);
    Recordset whole = m_db.openRecordset(sql);
    EXPECT_EQ(walk(rs), walk(whole));
    QStringList backward;
    for (rs.moveLast(); !rs.bof(); rs.movePrevious()) backward.prepend(line(rs));
    EXPECT_EQ(backward, walk(whole));
}

TEST_P(PagedBackendTest, TiedRowsComeOnceEachWherePagesMeet) {
    Recordset rs = openPagedDynaset(m_db, "SELECT NUMERO, GRUPPO FROM ORDINI ORDER BY GRUPPO");
    ASSERT_EQ(rs.recordCount(), kOrders);
    // The last page first, then the middle one reached from the start: they meet mid-list.
    rs.moveLast();
    rs.setAbsolutePosition(300);
    rs.moveFirst();
    QSet<int> seen;
    int group = -1;
    for (; !rs.eof(); rs.moveNext()) {
        EXPECT_GE(rs.value("GRUPPO").toInt(), group);
        group = rs.value("GRUPPO").toInt();
        seen.insert(rs.value("NUMERO").toInt());
    }
    EXPECT_EQ(seen.size(), kOrders);
}

TEST_P(PagedBackendTest, PositionCountAndBookmarksAfterMoves) {
    const QString sql = "SELECT NUMERO, DATA FROM ORDINI ORDER BY DATA DESC, NUMERO";
    Recordset whole = m_db.openRecordset(sql);
    const QStringList expected = walk(whole);
    Recordset rs = openPagedDynaset(m_db, sql);

    rs.moveLast();
    EXPECT_EQ(rs.absolutePosition(), kOrders - 1);
    EXPECT_EQ(line(rs), expected.last());
    EXPECT_EQ(rs.recordCount(), kOrders);
    rs.move(-5);
    EXPECT_EQ(rs.absolutePosition(), kOrders - 6);
    EXPECT_EQ(line(rs), expected[kOrders - 6]);
    rs.setAbsolutePosition(350);  // a middle page
    EXPECT_EQ(line(rs), expected[350]);
    const Bookmark mark = rs.bookmark();
    rs.moveFirst();
    EXPECT_EQ(rs.absolutePosition(), 0);
    EXPECT_EQ(line(rs), expected.first());
    rs.setBookmark(mark);
    EXPECT_EQ(rs.absolutePosition(), 350);
    EXPECT_EQ(line(rs), expected[350]);
    rs.moveLast();
    rs.moveNext();
    EXPECT_TRUE(rs.eof());
    EXPECT_EQ(rs.absolutePosition(), -1);
    // A clone walks the same rows, pages read by either shown to both.
    Recordset other = rs.clone();
    other.setAbsolutePosition(500);
    EXPECT_EQ(line(other), expected[500]);
    // Finds walk the pages not read yet.
    rs.moveFirst();
    ASSERT_TRUE(rs.findFirst("NUMERO = 1"));
    EXPECT_TRUE(line(rs).startsWith("1|"));
    EXPECT_EQ(line(rs), expected[rs.absolutePosition()]);
}

TEST_P(PagedBackendTest, EditAndDeleteWriteThroughAndKeepTheOrder) {
    const QString sql = "SELECT ID, NUMERO, IMPORTO FROM ORDINI ORDER BY NUMERO";
    Recordset rs = openPagedDynaset(m_db, sql);
    rs.moveLast();
    EXPECT_EQ(rs.value("NUMERO").toInt(), kOrders);
    rs.edit();
    rs.setValue("IMPORTO", 999.5);
    rs.update();
    EXPECT_DOUBLE_EQ(rs.value("IMPORTO").toDouble(), 999.5);
    EXPECT_EQ(rs.absolutePosition(), kOrders - 1);

    rs.setAbsolutePosition(10);
    EXPECT_EQ(rs.value("NUMERO").toInt(), 11);
    rs.deleteRecord();
    EXPECT_EQ(rs.recordCount(), kOrders - 1);
    rs.moveNext();
    EXPECT_EQ(rs.value("NUMERO").toInt(), 12);
    EXPECT_EQ(rs.absolutePosition(), 10);

    Recordset check = m_db.openRecordset(
        "SELECT IMPORTO FROM ORDINI WHERE NUMERO = " + QString::number(kOrders));
    EXPECT_DOUBLE_EQ(check.value(0).toDouble(), 999.5);
    Recordset count = m_db.openRecordset("SELECT COUNT(*) FROM ORDINI WHERE NUMERO = 11");
    EXPECT_EQ(count.value(0).toInt(), 0);

    // AddNew through the paged set, then requery: still paged, the new row in its place.
    rs.addNew();
    rs.setValue("NUMERO", 0);
    rs.setValue("IMPORTO", 1.0);
    rs.update();
    EXPECT_EQ(rs.recordCount(), kOrders);
    rs.requery();
    EXPECT_EQ(rs.recordCount(), kOrders);
    EXPECT_EQ(rs.value("NUMERO").toInt(), 0);
    Recordset whole = m_db.openRecordset(sql);
    EXPECT_EQ(walk(rs), walk(whole));
}

TEST_P(PagedBackendTest, FilterAndSortDeriveFromAllTheRows) {
    const QString sql = "SELECT NUMERO, IMPORTO FROM ORDINI ORDER BY NUMERO";
    Recordset paged = openPagedDynaset(m_db, sql);
    Recordset whole = m_db.openRecordset(sql);
    paged.setFilter("IMPORTO > 100");
    paged.setSort("NUMERO DESC");
    whole.setFilter("IMPORTO > 100");
    whole.setSort("NUMERO DESC");
    Recordset a = paged.openRecordset();
    Recordset b = whole.openRecordset();
    EXPECT_EQ(walk(a), walk(b));
}

TEST_P(PagedBackendTest, ModelShowsTheLastRowsAtOnce) {
    const QString sql = "SELECT NUMERO FROM ORDINI ORDER BY NUMERO";
    RecordsetModel model;
    model.setRecordset(openPagedDynaset(m_db, sql));
    EXPECT_EQ(model.rowCount(), 256);
    model.fetchTo(kOrders - 1);
    EXPECT_EQ(model.rowCount(), kOrders);
    EXPECT_FALSE(model.canFetchMore({}));
    EXPECT_EQ(model.data(model.index(kOrders - 1, 0)).toInt(), kOrders);
    EXPECT_EQ(model.data(model.index(0, 0)).toInt(), 1);
}

// A grid standing on the last row reads its last screen only: the rows above it are read when
// reached, so a change made elsewhere meanwhile shows there, while the screen keeps what it read.
TEST_P(PagedBackendTest, LastScreenIsReadAloneTheRowsAboveWhenReached) {
    constexpr int kShown = 30;
    const QString sql = "SELECT NUMERO, IMPORTO FROM ORDINI ORDER BY NUMERO";
    RecordsetModel model;
    model.setRecordset(openPagedDynaset(m_db, sql, {}, kOrders, kShown));
    model.fetchTo(kOrders - 1);
    ASSERT_EQ(model.rowCount(), kOrders);
    for (int r = kOrders - 1; r >= kOrders - kShown; --r) model.data(model.index(r, 0));

    const int onScreen = kOrders - 10, above = kOrders - kShown - 10;  // NUMERO is place + 1
    Database other = Database::open(location());
    other.execute("UPDATE ORDINI SET IMPORTO = -1 WHERE NUMERO IN (?, ?)",
                  ExecuteMode::FailOnError, {onScreen + 1, above + 1});
    other.close();
    EXPECT_NE(model.data(model.index(onScreen, 1)).toDouble(), -1);
    EXPECT_EQ(model.data(model.index(above, 1)).toDouble(), -1);

    Recordset whole = m_db.openRecordset(sql);
    QStringList expected = walk(whole);
    QStringList shown;
    for (int r = 0; r < kOrders; ++r)
        shown << model.data(model.index(r, 0)).toString() + '|' +
                     model.data(model.index(r, 1)).toString();
    expected[onScreen] = shown[onScreen];  // read before the change
    EXPECT_EQ(shown.join(' ').toStdString(), expected.join(' ').toStdString());
}

// A long list opens on its first rows; its count is asked only when a caller needs it or moves
// past them. Rows added after the opening show that: each way of asking sees them at once.
struct AskCase {
    const char* id;
    std::function<void(Recordset&)> ask;
};

const AskCase kAsks[] = {
    {"record_count", [](Recordset& rs) { rs.recordCount(); }},
    {"move_last", [](Recordset& rs) { rs.moveLast(); }},
    {"position_past_the_first_rows", [](Recordset& rs) { rs.setAbsolutePosition(600); }},
    {"walk_past_the_first_rows", [](Recordset& rs) { rs.move(520); }},
    {"find_last", [](Recordset& rs) { rs.findLast("NUMERO > 0"); }},
    {"count_up_to_more_than_known", [](Recordset& rs) { rs.recordCountUpTo(10000); }},
};

class PagedAskTest : public CasesOnBackends<PagedTest, AskCase> {};

TEST_P(PagedAskTest, CountIsAskedWhenNeededAndExactAtOnce) {
    const QString sql = "SELECT NUMERO, DATA FROM ORDINI ORDER BY NUMERO";
    Recordset rs = openPagedDynaset(m_db, sql);
    // The first screen needs no count: these ask none.
    QStringList screen;
    for (int i = 0; i < 30; ++i, rs.moveNext()) screen << line(rs);
    EXPECT_EQ(rs.recordCountUpTo(100), 100);
    rs.setAbsolutePosition(300);
    rs.moveFirst();
    // Added after the opening, at the end of the order.
    for (int n = 1; n <= 3; ++n)
        m_db.execute("INSERT INTO ORDINI (NUMERO, GRUPPO) VALUES (?, 0)", ExecuteMode::FailOnError,
                     {kOrders + n});
    GetParam().ask(rs);
    EXPECT_EQ(rs.recordCount(), kOrders + 3);
    rs.moveLast();
    EXPECT_EQ(rs.value("NUMERO").toInt(), kOrders + 3);
    EXPECT_EQ(rs.absolutePosition(), kOrders + 2);
    Recordset whole = m_db.openRecordset(sql);
    const QStringList expected = walk(whole);
    EXPECT_EQ(screen, expected.mid(0, 30));
    EXPECT_EQ(walk(rs), expected);
}

INSTANTIATE_TEST_SUITE_P(Paged, PagedAskTest,
                         ::testing::Combine(::testing::ValuesIn(kAsks), kBothBackends),
                         caseOnBackend<AskCase>);

TEST_P(PagedBackendTest, WritesWhileTheCountIsPendingCountFirst) {
    const QString sql = "SELECT ID, NUMERO, IMPORTO FROM ORDINI ORDER BY NUMERO";
    Recordset rs = openPagedDynaset(m_db, sql);
    rs.setAbsolutePosition(5);
    rs.edit();
    rs.setValue("IMPORTO", 4321.25);
    rs.update();
    EXPECT_EQ(rs.absolutePosition(), 5);
    EXPECT_EQ(rs.value("NUMERO").toInt(), 6);
    EXPECT_EQ(rs.recordCount(), kOrders);
    Recordset check = m_db.openRecordset("SELECT IMPORTO FROM ORDINI WHERE NUMERO = 6");
    EXPECT_DOUBLE_EQ(check.value(0).toDouble(), 4321.25);
    Recordset whole = m_db.openRecordset(sql);
    EXPECT_EQ(walk(rs), walk(whole));

    // A new row and a deletion on a list opened afresh, its count pending again.
    rs.requery();
    rs.addNew();
    rs.setValue("NUMERO", kOrders + 1);
    rs.update();
    EXPECT_EQ(rs.recordCount(), kOrders + 1);
    rs.moveFirst();
    rs.deleteRecord();
    EXPECT_EQ(rs.recordCount(), kOrders);
    rs.moveLast();
    EXPECT_EQ(rs.value("NUMERO").toInt(), kOrders + 1);
    rs.requery();
    Recordset after = m_db.openRecordset(sql);
    EXPECT_EQ(walk(rs), walk(after));
}

TEST_P(PagedBackendTest, ModelCountsOnlyWhenScrolledPastTheFirstRows) {
    RecordsetModel model;
    model.setRecordset(openPagedDynaset(m_db, "SELECT NUMERO FROM ORDINI ORDER BY NUMERO"));
    EXPECT_EQ(model.rowCount(), 256);
    ASSERT_TRUE(model.canFetchMore({}));
    model.fetchMore({});
    EXPECT_EQ(model.rowCount(), 512);
    m_db.execute("INSERT INTO ORDINI (NUMERO, GRUPPO) VALUES (?, 0)", ExecuteMode::FailOnError,
                 {kOrders + 1});
    // Past the rows read first: counted now, the row added since included.
    while (model.canFetchMore({})) model.fetchMore({});
    EXPECT_EQ(model.rowCount(), kOrders + 1);
    EXPECT_EQ(model.data(model.index(kOrders, 0)).toInt(), kOrders + 1);
    EXPECT_EQ(model.data(model.index(300, 0)).toInt(), 301);
}

// A row shown in a grid and deleted at another workstation drops out of the list when its rows
// are read again after a rollback here. The grid's reads then give the rows that stand, pages
// read later included (from the start or from the end), and Null for a place past the end:
// never an error, each of which would be a box on every repaint.
struct GoneCase {
    const char* id;
    const char* sql;
    bool paged;
    int deleted;    // NUMERO of the row deleted elsewhere
    bool endFirst;  // the last rows were shown before the deletion
    // Places a grid reads after the rollback before the rows are checked: the row deleted
    // found gone there, then a place whose page is read from the end, past the gone one.
    std::vector<int> readFirst;
};

const GoneCase kGone[] = {
    {"paged_first_screen", "SELECT NUMERO FROM ORDINI ORDER BY NUMERO", true, 2, false, {}},
    {"paged_end_shown_first", "SELECT NUMERO FROM ORDINI ORDER BY NUMERO", true, kOrders - 2, true,
     {kOrders - 3, kOrders - 257}},
    {"whole", "SELECT NUMERO FROM ORDINI WHERE NUMERO <= 10 ORDER BY NUMERO", false, 2, false, {}},
};

class PagedGoneTest : public CasesOnBackends<PagedTest, GoneCase> {};

TEST_P(PagedGoneTest, ModelReadsTheRowsThatStandAfterOneIsDeletedElsewhere) {
    const GoneCase& c = GetParam();
    RecordsetModel model;
    model.setRecordset(c.paged ? openPagedDynaset(m_db, c.sql)
                               : m_db.openRecordset(c.sql, RecordsetType::Dynaset));
    if (c.endFirst) {
        model.fetchTo(kOrders - 1);
        model.data(model.index(kOrders - 1, 0));
    }
    QStringList standing;  // NUMERO runs 1, 2, 3...
    for (int n = 1; n <= (c.paged ? kOrders : 10); ++n)
        if (n != c.deleted) standing << QString::number(n);

    Database other = Database::open(location());
    other.execute("DELETE FROM ORDINI WHERE NUMERO = ?", ExecuteMode::FailOnError, {c.deleted});
    other.close();
    m_db.beginTrans();
    m_db.execute("UPDATE ORDINI SET GRUPPO = GRUPPO + 1");
    m_db.rollback();

    for (const int r : c.readFirst) model.data(model.index(r, 0));
    const auto readPlaces = [&](bool fromTheEnd) {
        QStringList read;
        for (int i = 0; i < model.rowCount(); ++i) {
            const int r = fromTheEnd ? model.rowCount() - 1 - i : i;
            QVariant v;
            EXPECT_NO_THROW(v = model.data(model.index(r, 0))) << r;
            read.insert(fromTheEnd ? 0 : read.size(), v.toString());
        }
        QStringList expected = standing.mid(0, model.rowCount());
        while (expected.size() < model.rowCount()) expected << QString();
        EXPECT_EQ(read.join(' ').toStdString(), expected.join(' ').toStdString())
            << (fromTheEnd ? "from the end" : "from the start");
    };
    // A row is found gone when read: the places read before it keep what they showed until read
    // again, so the first read goes the way a grid paints, from the top.
    for (const bool fromTheEnd : {false, true}) readPlaces(fromTheEnd);
    while (model.canFetchMore({})) model.fetchMore({});
    for (const bool fromTheEnd : {true, false}) readPlaces(fromTheEnd);
}

INSTANTIATE_TEST_SUITE_P(Paged, PagedGoneTest,
                         ::testing::Combine(::testing::ValuesIn(kGone), kBothBackends),
                         caseOnBackend<GoneCase>);

// Rows of another file's table, joined to a table here: paged through the file attached (a
// server archive, which no file attaches, is read whole), even when another statement puts
// another file under the same alias between two pages.
TEST_P(PagedBackendTest, RowsOfAnotherFileArePagedAsTheWholeReadGivesThem) {
    Database here = Database::create(m_dir.file("qui.db"));
    Index pk;
    pk.name = "PrimaryKey";
    pk.primary = pk.unique = true;
    pk.fields = {{"CODICE", false}};
    here.createTable({"CLIENTI", {textField("CODICE", 8), textField("RAGSOC", 40)}, {pk}, {}});
    for (int c = 0; c < 5; ++c)
        here.execute("INSERT INTO CLIENTI (CODICE, RAGSOC) VALUES (?, ?)",
                     ExecuteMode::FailOnError, {QString("C%1").arg(c), QString("Qui %1").arg(c)});
    Database third = Database::create(m_dir.file("terzo.db"));
    third.createTable({"ALTRO", {textField("X", 8)}, {}, {}});
    third.close();
    const QString sql = "SELECT O.NUMERO, O.DATA, C.RAGSOC FROM ORDINI IN " + jetText(m_db.name()) +
                        " AS O LEFT JOIN CLIENTI AS C ON O.CLIENTE = C.CODICE WHERE O.IMPORTO > ? "
                        "ORDER BY O.DATA DESC, O.NUMERO";
    Recordset whole = here.openRecordset(sql, RecordsetType::Snapshot, {11.0});
    const QStringList expected = walk(whole);
    ASSERT_GT(expected.size(), 600);
    Recordset paged = openPagedDynaset(here, sql, {11.0});
    EXPECT_EQ(paged.recordCount(), expected.size());
    paged.moveFirst();
    EXPECT_EQ(line(paged), expected.first());
    here.openRecordset("SELECT COUNT(*) FROM ALTRO IN " + jetText(m_dir.file("terzo.db")));
    QStringList backward;
    for (paged.moveLast(); !paged.bof(); paged.movePrevious()) backward.prepend(line(paged));
    EXPECT_EQ(backward, expected);
    paged.requery();
    EXPECT_EQ(walk(paged), expected);
}

// A list opened again after its table changed reads the table as it is now, not as the kept
// translation of the first opening saw it; so does a list read again after another workstation
// changed the table, which this connection's kept definitions know nothing of.
TEST_P(PagedBackendTest, AListOpenedAgainAfterATableChangeReadsItsNewFields) {
    const char* sql = "SELECT * FROM ORDINI ORDER BY NUMERO";
    EXPECT_EQ(openPagedDynaset(m_db, sql).fieldCount(), 6);
    m_db.execute("ALTER TABLE ORDINI ADD COLUMN NOTA TEXT(10)", ExecuteMode::FailOnError);
    m_db.execute("UPDATE ORDINI SET NOTA = 'n' & NUMERO", ExecuteMode::FailOnError);
    Recordset rs = openPagedDynaset(m_db, sql);
    ASSERT_EQ(rs.fieldCount(), 7);
    rs.setAbsolutePosition(kOrders - 1);
    EXPECT_EQ(rs.value("NOTA").toString(), QString("n%1").arg(kOrders));

    Database other = Database::open(location());
    other.execute("ALTER TABLE ORDINI ADD COLUMN SIGLA TEXT(4)", ExecuteMode::FailOnError);
    other.execute("UPDATE ORDINI SET SIGLA = 's' & NUMERO", ExecuteMode::FailOnError);
    other.close();
    rs.requery();
    ASSERT_EQ(rs.fieldCount(), 8);
    rs.setAbsolutePosition(kOrders - 1);
    EXPECT_EQ(rs.value("SIGLA").toString(), QString("s%1").arg(kOrders));
}

TEST_P(PagedBackendTest, QueryErrorsAsOpenRecordsetGivesThem) {
    EXPECT_EQ(errorOf([&] { openPagedDynaset(m_db, "SELECT NUMERO FROM ORDINI ORDER BY NONC"); }),
              errorOf([&] { m_db.openRecordset("SELECT NUMERO FROM ORDINI ORDER BY NONC"); }));
    EXPECT_EQ(errorOf([&] { openPagedDynaset(m_db, "SELECT X FROM NESSUNA ORDER BY X"); }),
              errorOf([&] { m_db.openRecordset("SELECT X FROM NESSUNA ORDER BY X"); }));
}

// Lists around the bounds the count grows by (the first read as the caller sizes it, a screen,
// twice that, a page or two): walked to the end, scrolled through a grid and asked for counts on
// the way, each reaches its last row and gives the exact count.
class PagedSizeTest : public CasesOnBackends<PagedTest, int> {};

TEST_P(PagedSizeTest, CountGrowsWithWhatIsReachedUpToTheLastRow) {
    const int n = GetParam();
    const QString sql = "SELECT NUMERO, DATA FROM ORDINI WHERE NUMERO <= ? ORDER BY NUMERO";
    const QVariantList upTo{n};
    Recordset whole = m_db.openRecordset(sql, RecordsetType::Dynaset, upTo);
    const QStringList expected = walk(whole);
    ASSERT_EQ(expected.size(), n);

    for (const int first : {0, 40, 256}) {
        SCOPED_TRACE(first);
        Recordset walked = openPagedDynaset(m_db, sql, upTo, std::nullopt, first);
        QStringList rows;
        for (walked.moveFirst(); !walked.eof(); walked.moveNext()) rows << line(walked);
        EXPECT_EQ(rows, expected);
        EXPECT_EQ(walked.recordCount(), n);

        Recordset asked = openPagedDynaset(m_db, sql, upTo, std::nullopt, first);
        EXPECT_EQ(asked.recordCountUpTo(10), 10);
        EXPECT_EQ(asked.recordCountUpTo(100), std::min(n, 100));
        EXPECT_EQ(asked.recordCountUpTo(n), n);
        EXPECT_EQ(asked.recordCountUpTo(n + 1), n);
        asked.setAbsolutePosition(n - 1);
        EXPECT_EQ(line(asked), expected.last());
        EXPECT_THROW(asked.setAbsolutePosition(n), Error);
        EXPECT_EQ(asked.recordCount(), n);

        RecordsetModel model;
        model.setRecordset(openPagedDynaset(m_db, sql, upTo, std::nullopt, first));
        while (model.canFetchMore({})) model.fetchMore({});
        EXPECT_EQ(model.rowCount(), n);
        EXPECT_EQ(model.data(model.index(n - 1, 0)).toInt(), n);
    }
}

INSTANTIATE_TEST_SUITE_P(Paged, PagedSizeTest,
                         ::testing::Combine(::testing::Values(40, 41, 42, 64, 65, 129, 130, 131,
                                                              255, 256, 257, 258, 300, 513, 700),
                                            kBothBackends),
                         [](const auto& info) {
                             return "rows_" + std::to_string(std::get<0>(info.param)) +
                                    (std::get<1>(info.param) == Backend::Sqlite ? "_sqlite"
                                                                                : "_postgres");
                         });

// Tied rows come in one order whatever the list's length, first read or known count: a short
// list read whole at its opening, a long one page by page. An index on the key and another
// field would give the plain whole read its ties in that field's order, not the pages'.
class PagedTiesTest : public CasesOnBackends<PagedTest, int> {};

TEST_P(PagedTiesTest, ShortAndLongListsGiveTiesInThePagesOrder) {
    const int n = GetParam();
    m_db.execute("CREATE INDEX GRUPPO_NUMERO ON ORDINI (GRUPPO, NUMERO)");
    const QString sql = "SELECT NUMERO, GRUPPO FROM ORDINI WHERE NUMERO <= ? ORDER BY GRUPPO";
    const QVariantList upTo{n};
    Recordset byId = m_db.openRecordset(
        "SELECT NUMERO, GRUPPO FROM ORDINI WHERE NUMERO <= ? ORDER BY GRUPPO, ID",
        RecordsetType::Snapshot, upTo);
    const QStringList expected = walk(byId);
    ASSERT_EQ(expected.size(), n);

    for (const int first : {0, 40, 256}) {
        for (const std::optional<int> count : {std::optional<int>(), std::optional<int>(n)}) {
            SCOPED_TRACE(testing::Message() << first << (count ? " counted" : ""));
            Recordset rs = openPagedDynaset(m_db, sql, upTo, count, first);
            EXPECT_EQ(walk(rs), expected);
            QStringList backward;
            for (rs.moveLast(); !rs.bof(); rs.movePrevious()) backward.prepend(line(rs));
            EXPECT_EQ(backward, expected);
            rs.requery();
            EXPECT_EQ(walk(rs), expected);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Paged, PagedTiesTest,
                         ::testing::Combine(::testing::Values(12, 41, 65, 300, 700), kBothBackends),
                         [](const auto& info) {
                             return "rows_" + std::to_string(std::get<0>(info.param)) +
                                    (std::get<1>(info.param) == Backend::Sqlite ? "_sqlite"
                                                                                : "_postgres");
                         });

// A row found by its key deep in the list: its page read through the rows from that key on
// stands where the page read by position would, also amid ties and among pages read either way.
TEST_P(PagedBackendTest, PageReadFromAKeyMatchesThePositionsPages) {
    const QString sql = "SELECT NUMERO, GRUPPO, DATA FROM ORDINI ORDER BY GRUPPO, NUMERO";
    Recordset reference = openPagedDynaset(m_db, sql);
    const QStringList expected = walk(reference);
    Recordset before = m_db.openRecordset(
        "SELECT COUNT(*) FROM ORDINI WHERE GRUPPO < 1 OR (GRUPPO = 1 AND NUMERO < 350)");
    const int position = before.value(0).toInt();
    Recordset rs = openPagedDynaset(m_db, sql);
    rs.setAbsolutePosition(position,
                           "SELECT NUMERO, GRUPPO, DATA FROM ORDINI WHERE GRUPPO = ? AND "
                           "NUMERO >= ? ORDER BY GRUPPO, NUMERO",
                           {1, 350});
    EXPECT_EQ(rs.absolutePosition(), position);
    EXPECT_EQ(line(rs), expected[position]);
    // Rows of the same group only: the page ends where the group ends, the rest read by offset.
    rs.setAbsolutePosition(position - 3);
    QStringList around;
    for (int i = 0; i < 300 && !rs.eof(); ++i, rs.moveNext()) around << line(rs);
    EXPECT_EQ(around, expected.mid(position - 3, 300));
    EXPECT_EQ(walk(rs), expected);

    // Rows of another shape are not taken for the list's: the position's own page is read.
    Recordset other = openPagedDynaset(m_db, sql);
    other.setAbsolutePosition(position, "SELECT NUMERO FROM ORDINI WHERE GRUPPO = ? AND "
                                        "NUMERO >= ? ORDER BY GRUPPO, NUMERO",
                              {1, 350});
    EXPECT_EQ(line(other), expected[position]);
    EXPECT_EQ(walk(other), expected);
}

INSTANTIATE_TEST_SUITE_P(Backends, PagedBackendTest, kBothBackends, backendName);

}  // namespace
}  // namespace ordivo::db::test

// Moving the sample archive, with a table holding every kind of value the move must carry
// (counter beyond the last row, relation, properties, Null beside empty text, dates, Yes/No),
// into an empty database, and the row-for-row check finding a planted difference.
#include "maintenance/ArchiveMove.h"

#include "support/PgServer.h"
#include "support/QStringPrinter.h"
#include "support/TempFolder.h"
#include "support/TestBackend.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"

#include <QDateTime>
#include <QFile>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace ordivo::maintenance {
namespace {

using db::FieldType;

// Size matters here only for Text fields; the other types leave it at 0.
db::Field field(const char* name, FieldType type, int size = 0)
{
    db::Field f;
    f.name = QString::fromLatin1(name);
    f.type = type;
    f.size = size;
    return f;
}

// A primary key is also unique and required, so the three flags are set together.
db::Index primaryOn(const char* field)
{
    db::Index ix;
    ix.name = QStringLiteral("PrimaryKey");
    ix.fields = {{QString::fromLatin1(field)}};
    ix.primary = ix.unique = ix.required = true;
    return ix;
}

// A parent with an AutoNumber key whose counter went past the last row, a child related to
// it, and values of every kind.
void addMovingTables(db::Database& db)
{
    db::TableDef parent;
    parent.name = QStringLiteral("SPOSTA_PADRE");
    // The inserts below leave ID out, so the counter numbers the rows 1 to 4 in the order they are
    // listed.
    db::Field id = field("ID", FieldType::Long);
    id.autoIncrement = true;
    db::Field nome = field("NOME", FieldType::Text, 40);
    // Needed for the rows that hold an empty text; the move has to keep it apart from Null, and
    // NOTE gets the same permission.
    nome.allowZeroLength = true;
    // One property on a field here and one on the table below, as the two are looked up separately
    // after the move.
    nome.properties = {{QStringLiteral("Caption"), FieldType::Text, QStringLiteral("Nome")}};
    db::Field note = field("NOTE", FieldType::Memo);
    note.allowZeroLength = true;
    parent.fields = {id, nome, field("DATA", FieldType::Date), field("ATTIVO", FieldType::Boolean),
                     field("IMPORTO", FieldType::Currency), note};
    parent.indexes = {primaryOn("ID")};
    parent.properties = {{QStringLiteral("Description"), FieldType::Text,
                          QStringLiteral("Tabella di prova")}};
    db.createTable(parent);

    db::TableDef child;
    child.name = QStringLiteral("SPOSTA_FIGLIO");
    child.fields = {field("RIGA", FieldType::Long), field("ID_PADRE", FieldType::Long),
                    field("QTA", FieldType::Double)};
    child.indexes = {primaryOn("RIGA")};
    db.createTable(child);
    // Created after both tables, since it names them. It joins ID to ID_PADRE and deletes the
    // children with their parent, which is checked again on the moved copy.
    db.createRelation({QStringLiteral("PadreFigli"), parent.name, child.name,
                       {{QStringLiteral("ID"), QStringLiteral("ID_PADRE")}}, false, true});

    const QString insert = QStringLiteral(
        "INSERT INTO SPOSTA_PADRE (NOME, DATA, ATTIVO, IMPORTO, NOTE) VALUES (?, ?, ?, ?, ?)");
    // Row 1 has a leap day with a time, four decimals and a line break inside the memo. Row 2 has
    // an empty name, a Null note and 30 December 1899, the day Access dates count from. Row 3
    // turns it round, with a Null name and an empty note. Row 4 exists only to push the counter
    // on. QString("") stands for empty text and QVariant() for Null.
    const QVariantList rows[] = {
        {QStringLiteral("Rossi"), QDateTime(QDate(2024, 2, 29), QTime(13, 45)), true, 12.3456,
         QStringLiteral("riga\r\nsu due")},
        {QString(""), QDate(1899, 12, 30), false, 0.0, QVariant()},
        {QVariant(), QVariant(), true, QVariant(), QString("")},
        {QStringLiteral("Ultima"), QDate(2030, 1, 1), false, -5.5, QStringLiteral("x")},
    };
    for (const QVariantList& row : rows)
        db.execute(insert, db::ExecuteMode::FailOnError, row);
    // The counter stays at 5 with the last row gone.
    db.execute(QStringLiteral("DELETE FROM SPOSTA_PADRE WHERE ID = 4"));
    // Children 1 and 2 belong to parent 1 and child 3 to parent 2, with quantities 1.5, 3 and 4.5.
    // Deleting parent 1 must therefore leave one child.
    for (int riga = 1; riga <= 3; ++riga)
        db.execute(
            QStringLiteral("INSERT INTO SPOSTA_FIGLIO (RIGA, ID_PADRE, QTA) VALUES (?, ?, ?)"),
            db::ExecuteMode::FailOnError, {riga, riga == 3 ? 2 : 1, riga * 1.5});
}

// Each test gets a fresh source, the sample plus the two tables above, and an empty target; the
// move itself is left to the test, since some need the target before it is filled.
class MoveTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString source = m_dir.file(QStringLiteral("ordivo.db"));
        // The tests add tables to the source, so they work on a copy and leave the shipped sample
        // as it is.
        ASSERT_TRUE(QFile::copy(QStringLiteral(ORDIVO_SHIPPED_FOLDER "/esempio.db"), source));
        // QFile::copy carries the permissions over, and a sample installed read-only would give a
        // copy that cannot be written.
        QFile(source).setPermissions(QFile(source).permissions() | QFileDevice::WriteOwner);
        m_source = db::Database::open(source);
        addMovingTables(m_source);
        // The run on the server moves onto one, as an office does.
        if (test::archivesOnServer()) m_server = std::make_unique<test::PgDatabase>();
        // The target is a new database, on the server when there is one and otherwise a second
        // file beside the source.
        m_target = db::Database::create(m_server ? m_server->location()
                                                 : m_dir.file(QStringLiteral("server.db")));
    }
    // Runs the move and checks its progress on the way: equal lists mean that each source table
    // was announced once, in the source's own order.
    void moved()
    {
        QStringList started;
        MoveProgress progress;
        progress.table = [&](const QString& table, int, int) { started << table; };
        moveArchive(m_source, m_target, progress);
        EXPECT_EQ(started, m_source.tableNames());
    }
    // The first value of the first row; a query without rows gives an invalid QVariant, not an
    // error.
    QVariant scalar(db::Database& db, const QString& sql)
    {
        db::Recordset rs = db.openRecordset(sql, db::RecordsetType::Snapshot);
        return rs.eof() ? QVariant() : rs.value(0);
    }

    // The order of these members matters. They are destroyed from the last to the first, so both
    // databases are closed before the server's database and the folder are removed.
    test::TempFolder m_dir;
    std::unique_ptr<test::PgDatabase> m_server;
    db::Database m_source;
    db::Database m_target;
};

TEST_F(MoveTest, TheSampleMovesWholeAndTheCheckAgrees)
{
    moved();
    // An empty text is the check's way of saying that it found no difference.
    EXPECT_EQ(compareMovedArchive(m_source, m_target), QString());
    // A server orders names by its own collation ("_" before letters).
    QStringList movedTables = m_target.tableNames(), sourceTables = m_source.tableNames();
    movedTables.sort();
    sourceTables.sort();
    EXPECT_EQ(movedTables, sourceTables);
    EXPECT_EQ(scalar(m_target, QStringLiteral("SELECT Count(*) FROM CLIENTI")),
              scalar(m_source, QStringLiteral("SELECT Count(*) FROM CLIENTI")));
    // Two empty tables would also have equal counts, so the sample must really contain clients.
    EXPECT_GT(scalar(m_target, QStringLiteral("SELECT Count(*) FROM CLIENTI")).toInt(), 0);
}

// The server's planner knows what the moved tables hold before its own housekeeping comes by.
TEST_F(MoveTest, TheMovedArchiveHasItsStatistics)
{
    // Local files have no such planner figures, so the test runs only with a server.
    if (!m_server)
        GTEST_SKIP() << "the planner's figures are the server's";
    moved();
    const QString clients = scalar(m_target, QStringLiteral("SELECT Count(*) FROM CLIENTI")).toString();
    const QString plan = m_target.queryPlan(QStringLiteral("SELECT * FROM CLIENTI")).join(u'\n');
    // The row estimate equals the real count only if statistics were gathered during the move. The
    // blank after the number keeps a count of 12 from matching rows=120.
    EXPECT_TRUE(plan.contains(QStringLiteral(" rows=") + clients + u' ')) << plan.toStdString();
}

TEST_F(MoveTest, ValuesCatalogueAndCounterSurviveTheMove)
{
    moved();
    // Null and empty text stay apart.
    const auto count = [this](const char* where) {
        return scalar(m_target, QStringLiteral("SELECT Count(*) FROM SPOSTA_PADRE WHERE ")
                                    + QLatin1String(where)).toInt();
    };
    // Row 3 has the Null name and row 2 the empty one. If the move mixed the two, one count would
    // be 0 and the other 2.
    EXPECT_EQ(count("NOME Is Null"), 1);
    EXPECT_EQ(count("NOME = ''"), 1);
    // Only row 1 fits. The time must have survived with the date, and ATTIVO must still work as a
    // condition by itself.
    EXPECT_EQ(count("DATA = #02/29/2024 13:45:00# AND ATTIVO"), 1);
    // Compared with the source's value, not with a constant, so that a No reads the same from
    // either database.
    EXPECT_EQ(scalar(m_target, QStringLiteral("SELECT ATTIVO FROM SPOSTA_PADRE WHERE ID = 2")),
              scalar(m_source, QStringLiteral("SELECT ATTIVO FROM SPOSTA_PADRE WHERE ID = 2")));
    EXPECT_EQ(m_target.property(QStringLiteral("SPOSTA_PADRE"), QStringLiteral("NOME"),
                                QStringLiteral("Caption"))->value.toString(),
              QStringLiteral("Nome"));
    // An empty field name asks for the table's own property.
    EXPECT_EQ(m_target.property(QStringLiteral("SPOSTA_PADRE"), QString(),
                                QStringLiteral("Description"))->value.toString(),
              QStringLiteral("Tabella di prova"));

    // The next number is the one the source would have given, not one above the last row.
    m_target.execute(QStringLiteral("INSERT INTO SPOSTA_PADRE (NOME) VALUES ('Nuovo')"),
                     db::ExecuteMode::FailOnError);
    // The rows left are 1 to 3 and number 4 was deleted, so counting from the last row would give
    // 4; the source's counter gives 5.
    EXPECT_EQ(scalar(m_target, QStringLiteral("SELECT ID FROM SPOSTA_PADRE WHERE NOME = 'Nuovo'"))
                  .toInt(), 5);
    // Counters whose table's rows reach them move as they stood too, another workstation
    // seeing the same.
    const auto nextOf = [](db::Database& db, const QString& table, const QString& field) {
        // A new record shows its number before it is saved, so the next one can be read and the
        // record then cancelled, leaving no row behind.
        db::Recordset rs = db.openRecordset(table, db::RecordsetType::Table);
        rs.addNew();
        const qint64 next = rs.value(field).toLongLong();
        rs.cancelUpdate();
        return next;
    };
    // Opened again by name, so the counter is read through a connection that took no part in the
    // move.
    db::Database other = db::Database::open(m_target.name());
    // Number 5 went to the row just inserted.
    EXPECT_EQ(nextOf(other, QStringLiteral("SPOSTA_PADRE"), QStringLiteral("ID")), 6);
    for (const QString& table : m_source.tableNames()) {
        for (const db::Field& f : m_source.tableDef(table).fields) {
            // Left out because the insert above moved this counter on in the target alone; the
            // source would still give 5.
            if (f.autoIncrement && table != QLatin1String("SPOSTA_PADRE")) {
                EXPECT_EQ(nextOf(other, table, f.name), nextOf(m_source, table, f.name))
                    << table.toStdString() << '.' << f.name.toStdString();
            }
        }
    }

    // The relation is enforced with its cascade.
    m_target.execute(QStringLiteral("DELETE FROM SPOSTA_PADRE WHERE ID = 1"),
                     db::ExecuteMode::FailOnError);
    // Parent 1 took children 1 and 2 with it, and child 3 of parent 2 remains.
    EXPECT_EQ(scalar(m_target, QStringLiteral("SELECT Count(*) FROM SPOSTA_FIGLIO")).toInt(), 1);
    // There is no parent 77, so the moved relation must refuse the row.
    EXPECT_THROW(m_target.execute(QStringLiteral("INSERT INTO SPOSTA_FIGLIO (RIGA, ID_PADRE) "
                                                 "VALUES (9, 77)"),
                                  db::ExecuteMode::FailOnError),
                 db::Error);
}

// One way to make the moved copy differ from its source, with the words the check must use for it.
struct DifferenceCase {
    const char* id;
    const char* statement;  // run on the moved copy
    const char* reported;   // part of the first difference
};

// Each statement changes something that really was different before: row 3 starts with Yes, row 2
// with an empty name. The case of the empty name quotes the report to its end, because showing ""
// and Null differently is the point. The last one also adds a row, yet the counter is what must be
// named.
const DifferenceCase kDifferences[] = {
    {"changed_text", "UPDATE SPOSTA_PADRE SET NOME = 'Bianchi' WHERE ID = 1",
     "SPOSTA_PADRE, riga 1, campo NOME"},
    {"empty_became_null", "UPDATE SPOSTA_PADRE SET NOME = Null WHERE ID = 2",
     "SPOSTA_PADRE, riga 2, campo NOME: \"\" nell'origine, Null nella destinazione"},
    {"changed_date", "UPDATE SPOSTA_PADRE SET DATA = DATA + 1 WHERE ID = 1",
     "SPOSTA_PADRE, riga 1, campo DATA"},
    {"changed_yes_no", "UPDATE SPOSTA_PADRE SET ATTIVO = False WHERE ID = 3",
     "SPOSTA_PADRE, riga 3, campo ATTIVO"},
    {"row_missing", "DELETE FROM SPOSTA_FIGLIO WHERE RIGA = 3",
     "SPOSTA_FIGLIO: numero di righe diverso (riga 3 presente solo nell'origine)"},
    {"counter_moved_on", "INSERT INTO SPOSTA_PADRE (ID, NOME) VALUES (9, 'x')",
     "SPOSTA_PADRE: contatore del campo ID diverso"},
};

// MoveTest is a plain fixture, so the parameter comes in through the second base.
class DifferenceTest : public MoveTest, public ::testing::WithParamInterface<DifferenceCase> {};

TEST_P(DifferenceTest, TheFirstDifferenceIsReported)
{
    moved();
    // Applied to the target only and after the move, so the source remains the reference.
    // FailOnError keeps a refused statement from passing for a change.
    m_target.execute(QString::fromUtf8(GetParam().statement), db::ExecuteMode::FailOnError);
    EXPECT_TRUE(compareMovedArchive(m_source, m_target)
                    .contains(QString::fromUtf8(GetParam().reported)))
        << compareMovedArchive(m_source, m_target).toStdString();
}

// The empty prefix leaves the test names starting with DifferenceTest, and the ids close them.
INSTANTIATE_TEST_SUITE_P(, DifferenceTest, ::testing::ValuesIn(kDifferences),
                         [](const auto& info) { return std::string(info.param.id); });

TEST_F(MoveTest, ATargetHoldingTablesIsRefusedAndLeftAlone)
{
    // One empty table is enough: the refusal depends on the target having tables, not on their
    // rows or on a name shared with the source.
    db::TableDef t;
    t.name = QStringLiteral("GIA_QUI");
    t.fields = {field("A", FieldType::Long)};
    m_target.createTable(t);
    try {
        moveArchive(m_source, m_target);
        // Reached only when the move did not throw; without it a move that went through would skip
        // the check on the error number.
        FAIL() << "moved into a database that held a table";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.number(), db::err::TableExists);
    }
    // The table list is unchanged, so the refusal came before the move created anything in the
    // target.
    EXPECT_EQ(m_target.tableNames(), QStringList{QStringLiteral("GIA_QUI")});
}

}  // namespace
}  // namespace ordivo::maintenance

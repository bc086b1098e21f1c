// Whole tables copied into an outside file: rows, Nulls and counters arrive as they are, and a
// file whose rules are stricter than the archive's still refuses what breaks them. Rows copied
// to and from another handle's file match what the statement naming the file leaves.
#include "DatabaseTest.h"

#include "platform/db/JetLiteral.h"
#include "platform/db/Transaction.h"

#include <algorithm>

namespace ordivo::db::test {
namespace {

struct CopyCase {
    const char* id;
    std::function<void(TableDef&)> shape;  // the file's copy, from the archive's definition
    bool related;                          // the copy is the many side of a relation there
    int error;
    const char* where = "";                // with "C2" for its one parameter
};

const CopyCase kCopies[] = {
    {"same_rules", [](TableDef&) {}, false, 0},
    // Looser: a wider text, the empty text allowed.
    {"looser_rules", [](TableDef& d) { d.field("RAGSOC")->size = 80; }, false, 0},
    {"narrower_text", [](TableDef& d) { d.field("RAGSOC")->size = 3; }, false,
     err::FieldTooSmall},
    {"no_empty_text", [](TableDef& d) { d.field("RAGSOC")->allowZeroLength = false; }, false,
     err::ZeroLengthNotAllowed},
    {"without_its_parent", [](TableDef&) {}, true, err::RelatedRecordRequired},
    {"some_rows", [](TableDef&) {}, false, 0, "CODICE<>?"},
};

class RowCopyTest : public CasesOnBackends<DatabaseTest, CopyCase> {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        makeClients();
        m_db.execute("INSERT INTO CLIENTI (CODICE, RAGSOC, FIDO, SCONTO, ATTIVO, NOTE) VALUES "
                     "('C1', 'Rossi', 12.3456, 0.1, True, 'prima riga')",
                     ExecuteMode::FailOnError);
        m_db.execute("INSERT INTO CLIENTI (CODICE, RAGSOC) VALUES ('C2', '')",
                     ExecuteMode::FailOnError);
        m_db.execute("INSERT INTO CLIENTI (ID, CODICE, RAGSOC) VALUES (40, 'C3', 'Verdi')",
                     ExecuteMode::FailOnError);
    }
    QString m_file = m_dir.file("copia.db");
};

TEST_P(RowCopyTest, CopiesWholeRowsOrRefusesAsTheFileRules) {
    const CopyCase& c = GetParam();
    {
        Database file = Database::create(m_file);
        TableDef def = m_db.tableDef("CLIENTI");
        def.indexes.clear();
        c.shape(def);
        file.createTable(def);
        if (c.related) {
            file.createTable({"PADRI", {textField("CODICE", 8)}, {}, {}});
            file.createRelation({"PADRICLIENTI", "PADRI", "CLIENTI", {{"CODICE", "CODICE"}}});
        }
    }
    const QVariantList parametri = *c.where ? QVariantList{"C2"} : QVariantList{};
    EXPECT_EQ(errorOf([&] { m_db.copyRowsTo("CLIENTI", m_file, c.where, parametri); }), c.error);
    Database file = Database::open(m_file);
    const QString rows = "SELECT ID, CODICE, RAGSOC, FIDO, SCONTO, ATTIVO, NOTE FROM CLIENTI";
    const QString order = " ORDER BY ID";
    if (c.error != 0) {
        EXPECT_EQ(rowsOf(file.openRecordset(rows + order)), QStringList());  // nothing half-copied
        return;
    }
    const QString chosen = *c.where ? rows + " WHERE " + c.where + order : rows + order;
    EXPECT_EQ(rowsOf(file.openRecordset(rows + order)),
              rowsOf(m_db.openRecordset(chosen, RecordsetType::Snapshot, parametri)));
    EXPECT_EQ(file.openRecordset("SELECT Count(*) FROM CLIENTI WHERE NOTE IS NULL").value(0),
              *c.where ? 1 : 2);
    // The file's counter goes on above the highest number copied.
    file.execute("INSERT INTO CLIENTI (CODICE) VALUES ('C4')", ExecuteMode::FailOnError);
    EXPECT_EQ(file.openRecordset("SELECT ID FROM CLIENTI WHERE CODICE='C4'").value(0), 41);
}

struct TransactionCase {
    const char* id;
    bool commit;
    int rows;       // in the file afterwards
    int nextNumber; // the number the file's counter gives next
};

const TransactionCase kTransactions[] = {
    {"committed", true, 3, 41},
    {"rolled_back", false, 0, 1},
};

class RowCopyTransactionTest : public CasesOnBackends<DatabaseTest, TransactionCase> {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        makeClients();
        for (const char* v : {"(1, 'C1')", "(2, 'C2')", "(40, 'C3')"})
            m_db.execute(QString("INSERT INTO CLIENTI (ID, CODICE) VALUES %1").arg(v),
                         ExecuteMode::FailOnError);
        Database file = Database::create(m_file);
        TableDef def = m_db.tableDef("CLIENTI");
        def.indexes.clear();
        file.createTable(def);
    }
    QString m_file = m_dir.file("copia.db");
};

// Copies inside the caller's transaction, rows and counters alike, stand or fall with it.
TEST_P(RowCopyTransactionTest, CopiesStandOrFallWithTheCallersTransaction) {
    const TransactionCase& c = GetParam();
    {
        Transaction tx(m_db);
        EXPECT_EQ(m_db.copyRowsTo("CLIENTI", m_file, "ID<40"), 2);
        EXPECT_EQ(m_db.copyRowsTo("CLIENTI", m_file, "ID=40"), 1);
        if (c.commit) tx.commit();
    }
    Database file = Database::open(m_file);
    EXPECT_EQ(file.openRecordset("SELECT Count(*) FROM CLIENTI").value(0), c.rows);
    file.execute("INSERT INTO CLIENTI (CODICE) VALUES ('C4')", ExecuteMode::FailOnError);
    EXPECT_EQ(file.openRecordset("SELECT ID FROM CLIENTI WHERE CODICE='C4'").value(0),
              c.nextNumber);
}

INSTANTIATE_TEST_SUITE_P(Transactions, RowCopyTransactionTest,
                         ::testing::Combine(::testing::ValuesIn(kTransactions), kBothBackends),
                         caseOnBackend<TransactionCase>);

INSTANTIATE_TEST_SUITE_P(Copies, RowCopyTest, ::testing::Combine(::testing::ValuesIn(kCopies),
                                                                 kBothBackends),
                         caseOnBackend<CopyCase>);

struct EmptyTextCase {
    const char* id;
    bool noteAcceptsEmpty;  // the file's NOTE accepts the empty text a Null becomes
    int error;
};

const EmptyTextCase kEmptyTexts[] = {
    {"file_accepts_empty", true, 0},
    {"file_refuses_empty", false, err::ZeroLengthNotAllowed},
};

class RowCopyEmptyTextTest : public CasesOnBackends<DatabaseTest, EmptyTextCase> {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        makeClients();
        for (const char* v : {"('C1', 'Bianchi', 'nota')", "('C2', 'Verdi', NULL)",
                              "('C3', 'Alberti', NULL)"})
            m_db.execute(QString("INSERT INTO CLIENTI (CODICE, RAGSOC, NOTE) VALUES %1").arg(v),
                         ExecuteMode::FailOnError);
    }
    QString m_file = m_dir.file("copia.db");
};

TEST_P(RowCopyEmptyTextTest, WritesNullTextsEmptyInTheOrderAsked) {
    const EmptyTextCase& c = GetParam();
    {
        Database file = Database::create(m_file);
        TableDef def = m_db.tableDef("CLIENTI");
        def.indexes.clear();
        for (Field& f : def.fields)
            if (f.type == FieldType::Text || f.type == FieldType::Memo) f.allowZeroLength = true;
        def.field("NOTE")->allowZeroLength = c.noteAcceptsEmpty;
        file.createTable(def);
    }
    EXPECT_EQ(errorOf([&] { m_db.copyRowsTo("CLIENTI", m_file, "ID>0", {}, true, "RAGSOC"); }),
              c.error);
    Database file = Database::open(m_file);
    QStringList rows;
    // A table without index gives its rows in the order they were written.
    for (Recordset rs = file.openRecordset("CLIENTI", RecordsetType::Table); !rs.eof();
         rs.moveNext())
        rows << rs.value("CODICE").toString() + "=" +
                    (rs.value("NOTE").isNull() ? "Null" : "'" + rs.value("NOTE").toString() + "'");
    EXPECT_EQ(rows, c.error ? QStringList() : QStringList({"C3=''", "C1='nota'", "C2=''"}));
}

INSTANTIATE_TEST_SUITE_P(EmptyTexts, RowCopyEmptyTextTest,
                         ::testing::Combine(::testing::ValuesIn(kEmptyTexts), kBothBackends),
                         caseOnBackend<EmptyTextCase>);

}  // namespace
}  // namespace ordivo::db::test

namespace ordivo::db::test {
namespace {

// Every row with its values exact and as typed, ordered by ID: two copies that should match
// match to the last digit.
QStringList exactRows(Database& db, const QString& table) {
    QStringList rows;
    for (Recordset rs = db.openRecordset("SELECT * FROM " + table + " ORDER BY ID",
                                         RecordsetType::Snapshot);
         !rs.eof(); rs.moveNext()) {
        QStringList values;
        for (int i = 0; i < rs.fieldCount(); ++i) {
            const QVariant v = rs.value(i);
            values << rs.field(i).name + "=" +
                          (v.isNull() ? QString("Null")
                           : v.typeId() == QMetaType::Double
                               ? "d" + QString::number(v.toDouble(), 'g', 17)
                               : QString(v.typeName()) + ":" + v.toString());
        }
        rows << values.join('|');
    }
    return rows;
}

struct HandleCopyCase {
    const char* id;
    std::function<void(TableDef&)> shape;  // the file's table, from the archive's definition
    // Done to the file by a handle of its own once the file's handle has described it.
    std::function<void(Database&)> meanwhile;
    const char* where;  // with "C2" for a parameter when it has one
    int error;
    bool copiedBefore = false;  // the same copy made once before the change
};

const HandleCopyCase kHandleCopies[] = {
    {"every_row", [](TableDef&) {}, {}, "", 0},
    {"rows_of_a_parameter", [](TableDef&) {}, {}, "CODICE<>?", 0},
    {"no_row", [](TableDef&) {}, {}, "ID<0", 0},
    {"a_field_only_the_file_has",
     [](TableDef& d) {
         Field f = textField("EXTRA", 10);
         f.defaultValue = "'nuovo'";
         d.fields.push_back(f);
     },
     {}, "", 0},
    {"fields_in_another_order",
     [](TableDef& d) { std::rotate(d.fields.begin(), d.fields.begin() + 3, d.fields.end()); },
     {}, "", 0},
    {"a_field_the_file_lacks",
     [](TableDef& d) { std::erase_if(d.fields, [](const Field& f) { return f.name == "NOTE"; }); },
     {}, "", 3127},
    {"a_rule_the_file_adds", [](TableDef& d) { d.field("RAGSOC")->size = 3; }, {}, "",
     err::FieldTooSmall},
    {"a_field_added_under_its_handle", [](TableDef&) {},
     [](Database& other) { other.addField("CLIENTI", textField("AGGIUNTO", 10)); }, "", 0},
    {"a_field_dropped_under_its_handle", [](TableDef&) {},
     [](Database& other) { other.dropField("CLIENTI", "NOTE"); }, "", 3127},
    {"a_key_taken_under_its_handle",
     [](TableDef& d) {
         d.indexes = {Index{"CLICOD", {{"CODICE", false}}, false, true, false, false}};
     },
     [](Database& other) {
         other.execute("INSERT INTO CLIENTI (ID, CODICE) VALUES (99, 'C3')",
                       ExecuteMode::FailOnError);
     },
     "", err::DuplicateKey},
    // What a handle keeps of a copy made already is made again for the table as it now stands.
    {"a_field_added_after_a_copy", [](TableDef&) {},
     [](Database& other) { other.addField("CLIENTI", textField("AGGIUNTO", 10)); }, "", 0, true},
    {"a_field_dropped_after_a_copy", [](TableDef&) {},
     [](Database& other) { other.dropField("CLIENTI", "NOTE"); }, "", 3127, true},
};

// Rows copied to and from another handle's file give what the statement naming the file gives,
// to the last digit, counters and errors included, however the file changed meanwhile.
class HandleCopyTest : public CasesOnBackends<DatabaseTest, HandleCopyCase> {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        makeClients();
        m_db.execute("INSERT INTO CLIENTI (CODICE, RAGSOC, FIDO, SCONTO, ATTIVO, DATAINS, NOTE) "
                     "VALUES ('C1', 'Rossi', 12.3456, 0.1, True, #03/15/2024 10:30:00#, "
                     "'perché €')",
                     ExecuteMode::FailOnError);
        m_db.execute("INSERT INTO CLIENTI (CODICE, RAGSOC, SCONTO) VALUES ('C2', '', 0.0000001)",
                     ExecuteMode::FailOnError);
        m_db.execute("INSERT INTO CLIENTI (ID, CODICE, RAGSOC, FIDO) VALUES (40, 'C3', 'Verdi', "
                     "-0.5)",
                     ExecuteMode::FailOnError);
    }

    // Both files made alike and opened, each changed alike under its handle.
    void makeFiles(const HandleCopyCase& c) {
        for (const QString& file : {m_file, m_twin}) {
            Database made = Database::create(file);
            TableDef def = m_db.tableDef("CLIENTI");
            def.indexes.clear();
            c.shape(def);
            made.createTable(def);
        }
        m_scratch = Database::open(m_file);
        m_twinScratch = Database::open(m_twin);
        if (c.copiedBefore) {
            // The twin's first copy through a handle of its own: what the statement gives is
            // then that of a statement translated afresh.
            Database archive = Database::open(location());
            archive.execute(statement(c), ExecuteMode::FailOnError, parameters(c));
            m_db.copyRowsTo("CLIENTI", m_scratch, c.where, parameters(c));
        }
        for (Database* held : {&m_scratch, &m_twinScratch}) {
            held->tableDef("CLIENTI");  // described before the change
            if (!c.meanwhile) continue;
            Database other = Database::open(held->name());
            c.meanwhile(other);
        }
    }
    // The statement naming the twin file.
    QString statement(const HandleCopyCase& c) const {
        QString text = "INSERT INTO CLIENTI IN " + jetText(m_twin) + " SELECT * FROM CLIENTI";
        if (*c.where) text += QString(" WHERE ") + c.where;
        return text;
    }
    QVariantList parameters(const HandleCopyCase& c) const {
        return QString(c.where).contains('?') ? QVariantList{"C2"} : QVariantList{};
    }
    // The number the file's counter gives next.
    int nextNumber(Database& file) {
        file.execute("INSERT INTO CLIENTI (CODICE) VALUES ('C9')", ExecuteMode::FailOnError);
        return file.openRecordset("SELECT ID FROM CLIENTI WHERE CODICE='C9'").value(0).toInt();
    }

    QString m_file = m_dir.file("stampe.db");
    QString m_twin = m_dir.file("gemello.db");
    Database m_scratch;
    Database m_twinScratch;
};

TEST_P(HandleCopyTest, CopiesToTheFileAsTheStatementNamingIt) {
    const HandleCopyCase& c = GetParam();
    makeFiles(c);
    int viaStatement = -1;
    EXPECT_EQ(errorOf([&] {
                  viaStatement =
                      m_db.execute(statement(c), ExecuteMode::FailOnError, parameters(c));
              }),
              c.error);
    int copied = -1;
    EXPECT_EQ(errorOf([&] {
                  copied = m_db.copyRowsTo("CLIENTI", m_scratch, c.where, parameters(c));
              }),
              c.error);
    EXPECT_EQ(copied, viaStatement);
    EXPECT_EQ(exactRows(m_scratch, "CLIENTI"), exactRows(m_twinScratch, "CLIENTI"));
    EXPECT_EQ(nextNumber(m_scratch), nextNumber(m_twinScratch));
}

INSTANTIATE_TEST_SUITE_P(HandleCopies, HandleCopyTest,
                         ::testing::Combine(::testing::ValuesIn(kHandleCopies), kBothBackends),
                         caseOnBackend<HandleCopyCase>);

struct BackCopyCase {
    const char* id;
    const char* kept;   // the archive's rows left before the copy back
    const char* where;  // with "C2" for a parameter when it has one
    int error;
};

const BackCopyCase kBackCopies[] = {
    {"every_row", "ID<0", "", 0},
    {"rows_of_a_parameter", "ID<0", "CODICE<>?", 0},
    {"a_key_taken_here", "CODICE='C2'", "", err::DuplicateKey},  // the last row copied
};

// Rows copied back from a file's handle into the archive, inside the caller's transaction, as
// the statement naming the file copies them: with it they stand or fall, and a refused row
// leaves none of the copy in it.
class BackCopyTest : public CasesOnBackends<DatabaseTest, BackCopyCase> {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        makeClients();
        m_db.execute("INSERT INTO CLIENTI (CODICE, RAGSOC, FIDO, DATAINS, NOTE) VALUES ('C1', "
                     "'Rossi', 12.3456, #03/15/2024 10:30:00#, 'perché €')",
                     ExecuteMode::FailOnError);
        m_db.execute("INSERT INTO CLIENTI (ID, CODICE, RAGSOC) VALUES (40, 'C2', '')",
                     ExecuteMode::FailOnError);
        Database made = Database::create(m_file);
        TableDef def = m_db.tableDef("CLIENTI");
        def.indexes.clear();
        made.createTable(def);
        made.close();
        m_db.copyRowsTo("CLIENTI", m_file);
    }
    QString m_file = m_dir.file("stampe.db");
};

TEST_P(BackCopyTest, CopiesBackInsideTheCallersTransaction) {
    const BackCopyCase& c = GetParam();
    m_db.execute(QString("DELETE * FROM CLIENTI WHERE NOT (%1)").arg(c.kept),
                 ExecuteMode::FailOnError);
    Database scratch = Database::open(m_file);
    const QString where = c.where;
    const QVariantList values = where.contains('?') ? QVariantList{"C2"} : QVariantList{};
    QString statement = "INSERT INTO CLIENTI SELECT * FROM CLIENTI IN " + jetText(m_file);
    if (!where.isEmpty()) statement += " WHERE " + where;
    const QStringList before = exactRows(m_db, "CLIENTI");
    QStringList viaStatement;
    {
        Transaction tx(m_db);
        EXPECT_EQ(errorOf([&] { m_db.execute(statement, ExecuteMode::FailOnError, values); }),
                  c.error);
        viaStatement = exactRows(m_db, "CLIENTI");
    }  // rolled back
    ASSERT_EQ(exactRows(m_db, "CLIENTI"), before);
    {
        Transaction tx(m_db);
        EXPECT_EQ(errorOf([&] { m_db.copyRowsFrom("CLIENTI", scratch, where, values); }),
                  c.error);
        EXPECT_EQ(exactRows(m_db, "CLIENTI"), viaStatement);
        tx.commit();
    }
    EXPECT_EQ(exactRows(m_db, "CLIENTI"), viaStatement);
    if (c.error) {
        EXPECT_EQ(viaStatement, before);
    }
}

INSTANTIATE_TEST_SUITE_P(BackCopies, BackCopyTest,
                         ::testing::Combine(::testing::ValuesIn(kBackCopies), kBothBackends),
                         caseOnBackend<BackCopyCase>);

}  // namespace
}  // namespace ordivo::db::test

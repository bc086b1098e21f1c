// Whole tables copied into an outside file: rows, Nulls and counters arrive as they are, and a
// file whose rules are stricter than the archive's still refuses what breaks them.
#include "DatabaseTest.h"

#include "platform/db/JetLiteral.h"
#include "platform/db/Transaction.h"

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

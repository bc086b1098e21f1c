// A server archive's rows in the user's scratch file: a document staged and written back as the
// document windows do it, and the product picker's working copies made on the scratch file.
#include "documents/linetools/FSELPRODLogic.h"
#include "documents/linetools/StagedHeader.h"
#include "documents/linetools/StagedWriteBack.h"

#include "support/ArchiveFixture.h"
#include "support/PgServer.h"
#include "support/QStringPrinter.h"
#include "support/RecordsetRows.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Prompter.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace ordivo::documents {
namespace {

// Checks that rows pass correctly between an archive on a database server and the user's local
// scratch file. The fixture recreates the archive's document tables on the server and fills them
// with documents 3 and 4. Tests stage document 3, edit it in the scratch and write it back, or
// have the product picker make its working copies. Results are compared through rowsOf, which
// gives each row as text with its fields joined by a bar.
QStringList rowsOf(db::Database& d, const QString& sql) {
    return ordivo::test::rowsOf(d.openRecordset(sql, db::RecordsetType::Snapshot));
}

// The archive's document tables, as the program defines them, on a server database.
class StagedOnServerTest : public ordivo::test::ArchiveTest {
protected:
    // The base goes first because m_db supplies the table definitions, which keeps the server's
    // columns the same as the archive's. The date literal is month first, so 03/15 is read back as
    // 15/03. Document 4 is there to show that work on document 3 leaves its neighbour alone.
    void SetUp() override {
        ArchiveTest::SetUp();
        m_scratch = db::Database::open(scratchFile());
        m_server = db::Database::create(m_pg.location());
        for (const char* t : {"VENDITE", "DETT_ORD"}) m_server.createTable(m_db.tableDef(t));
        for (const char* sql :
             {"INSERT INTO VENDITE (ID_KEY, NUMORD, TIPODEP, DATA) VALUES "
              "(3, '1', 'Ordine', #03/15/2025#)",
              "INSERT INTO VENDITE (ID_KEY, NUMORD, TIPODEP) VALUES (4, '2', 'Ordine')",
              "INSERT INTO DETT_ORD (ID_KEY, RIGA, CODPRO, QTA) VALUES (3, 1, 'P1', 2)",
              "INSERT INTO DETT_ORD (ID_KEY, RIGA, CODPRO, QTA) VALUES (3, 2, 'p2', 1.5)",
              "INSERT INTO DETT_ORD (ID_KEY, RIGA, CODPRO, QTA) VALUES (4, 1, 'P9', 9)"})
            m_server.execute(sql, db::ExecuteMode::FailOnError);
    }
    // Both connections are closed before the base cleans up.
    void TearDown() override {
        m_scratch.close();
        m_server.close();
        ArchiveTest::TearDown();
    }

    // Declared before m_server, so it is destroyed after it and the server database outlives the
    // connection to it.
    ordivo::test::PgDatabase m_pg;
    db::Database m_server;
    db::Database m_scratch;
};

// The fixed order lets whole results be compared as lists.
const char* const kRows = "SELECT ID_KEY, RIGA, CODPRO, QTA FROM DETT_ORD ORDER BY ID_KEY, RIGA";

TEST_F(StagedOnServerTest, StagedRowsGoBackWithTheirChanges) {
    stageDocument(m_server, m_scratch, "VENDITE", "DETT_ORD", 3);
    EXPECT_EQ(rowsOf(m_scratch, "SELECT NUMORD, DATA FROM VENDITE"),
              QStringList({"1|15/03/2025 00:00:00"}));
    EXPECT_EQ(rowsOf(m_scratch, kRows), QStringList({"3|1|P1|2", "3|2|p2|1.5"}));
    // The scratch ignores case when comparing, so P2 finds the row stored as p2 and its quantity
    // goes from 1.5 to 3. The code itself must return to the server still in lower case.
    m_scratch.execute("UPDATE DETT_ORD SET QTA = QTA * 2 WHERE CODPRO = 'P2'");
    // A row added in the window has key 0; the write-back gives it the document's key, 3.
    m_scratch.execute("INSERT INTO DETT_ORD (ID_KEY, RIGA, CODPRO, QTA) VALUES (0, 3, 'P3', 1)");
    writeBackStaged(m_server, m_scratch, {"VENDITE", "DETT_ORD"}, 3, {});
    EXPECT_EQ(rowsOf(m_server, kRows),
              QStringList({"3|1|P1|2", "3|2|p2|3", "3|3|P3|1", "4|1|P9|9"}));
}

// A write-back that fails before its commit leaves the archive's rows as they were.
TEST_F(StagedOnServerTest, FailedWriteBackLeavesTheArchive) {
    stageDocument(m_server, m_scratch, "VENDITE", "DETT_ORD", 3);
    // A real change in the scratch, so a write-back that went through would show in the archive's
    // rows.
    m_scratch.execute("DELETE FROM DETT_ORD WHERE RIGA = 1");
    const QStringList before = rowsOf(m_server, kRows);
    WriteBackSteps steps;
    // The probe receives the number of the write. Failing at 3 and not at the first one interrupts
    // a write-back that is already under way.
    steps.probe = [](int write) {
        if (write == 3) throw ordivo::Error(0, "interrotto");
    };
    EXPECT_THROW(writeBackStaged(m_server, m_scratch, {"VENDITE", "DETT_ORD"}, 3, steps),
                 ordivo::Error);
    EXPECT_EQ(rowsOf(m_server, kRows), before);
    // The failed write-back must also end its transaction, or later work on this connection would
    // run inside it.
    EXPECT_EQ(m_server.transactionLevel(), 0);
}

// The picker's working copies: the scratch file's statements read the server archive.
TEST_F(StagedOnServerTest, WorkingCopiesComeFromTheServerArchive) {
    for (const char* t : {"PRODOTTI", "LISTINI_DETT", "STORCLI"})
        m_server.createTable(m_db.tableDef(t));
    // P2 names the firm as f1 and must still be copied for F1, although text comparison on the
    // server normally respects case. P3 belongs to another firm and stays out.
    for (const char* sql : {"INSERT INTO PRODOTTI (CODICE, FORNITORE, DESCR) VALUES "
                            "('P1', 'F1', 'vite')",
                            "INSERT INTO PRODOTTI (CODICE, FORNITORE, DESCR) VALUES "
                            "('P2', 'f1', 'dado')",
                            "INSERT INTO PRODOTTI (CODICE, FORNITORE, DESCR) VALUES "
                            "('P3', 'F2', 'rondella')"})
        m_server.execute(sql, db::ExecuteMode::FailOnError);
    // A leftover of the same firm: filtering by firm would not hide it, so it disappears only if
    // the old copy is cleared.
    m_scratch.execute("INSERT INTO PRODOTTI (CODICE, FORNITORE) VALUES ('VECCHIO', 'F1')");
    picker::PickerContext context;
    context.ditta = "F1";
    context.codCli = "C1";
    // An empty string means the copies were made. The call is given the server's location, not the
    // open m_server.
    EXPECT_EQ(picker::PreparaCopieLocali(m_scratch, m_pg.location(), context), QString());
    EXPECT_EQ(rowsOf(m_scratch, "SELECT CODICE, DESCR, TIPOCONF FROM PRODOTTI ORDER BY CODICE"),
              QStringList({"P1|vite|Confezioni", "P2|dado|Confezioni"}));
    // C1 has no history on the server, so the copy is empty and that is not an error.
    EXPECT_EQ(rowsOf(m_scratch, "SELECT Count(*) FROM STORCLI"), QStringList({"0"}));
}

}  // namespace
}  // namespace ordivo::documents

// A document staged in the scratch file and written back, several in a row on the same pair of
// handles, as a document window does one document after another.
#include "documents/linetools/StagedHeader.h"
#include "documents/linetools/StagedWriteBack.h"

#include "support/ArchiveFixture.h"
#include "support/QStringPrinter.h"
#include "support/RecordsetRows.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <algorithm>

namespace ordivo::documents {
namespace {

QStringList rowsOf(db::Database& d, const QString& sql) {
    return ordivo::test::rowsOf(d.openRecordset(sql, db::RecordsetType::Snapshot));
}

const char* const kRows = "SELECT ID_KEY, RIGA, CODPRO, QTA FROM DETT_ORD ORDER BY ID_KEY, RIGA";
const char* const kHeaders = "SELECT ID_KEY, NUMORD FROM VENDITE ORDER BY ID_KEY";
const StagedTables kTables{"VENDITE", "DETT_ORD"};

class StagedWriteBackTest : public ordivo::test::ArchiveTest {
protected:
    void SetUp() override {
        ArchiveTest::SetUp();
        m_scratch = db::Database::open(scratchFile());
        for (const char* sql :
             {"INSERT INTO VENDITE (ID_KEY, NUMORD, TIPODEP) VALUES (3, '1', 'Ordine')",
              "INSERT INTO VENDITE (ID_KEY, NUMORD, TIPODEP) VALUES (4, '2', 'Ordine')",
              "INSERT INTO DETT_ORD (ID_KEY, RIGA, CODPRO, QTA) VALUES (3, 1, 'P1', 2)",
              "INSERT INTO DETT_ORD (ID_KEY, RIGA, CODPRO, QTA) VALUES (3, 2, 'P2', 1)",
              "INSERT INTO DETT_ORD (ID_KEY, RIGA, CODPRO, QTA) VALUES (4, 1, 'P9', 9)"})
            m_db.execute(sql, db::ExecuteMode::FailOnError);
    }
    void TearDown() override {
        m_scratch.close();
        ArchiveTest::TearDown();
    }

    db::Database m_scratch;
};

// The second document's copy holds nothing of the first, and each goes back to its own rows.
TEST_F(StagedWriteBackTest, DocumentsStagedOneAfterAnotherKeepApart) {
    stageDocument(m_db, m_scratch, "VENDITE", "DETT_ORD", 3);
    m_scratch.execute("UPDATE DETT_ORD SET QTA = 5 WHERE RIGA = 2");
    writeBackStaged(m_db, m_scratch, kTables, 3, {});
    stageDocument(m_db, m_scratch, "VENDITE", "DETT_ORD", 4);
    EXPECT_EQ(rowsOf(m_scratch, kHeaders), QStringList({"4|2"}));
    EXPECT_EQ(rowsOf(m_scratch, kRows), QStringList({"4|1|P9|9"}));
    m_scratch.execute("INSERT INTO DETT_ORD (ID_KEY, RIGA, CODPRO, QTA) VALUES (0, 2, 'P8', 1)");
    writeBackStaged(m_db, m_scratch, kTables, 4, {});
    EXPECT_EQ(rowsOf(m_db, kRows),
              QStringList({"3|1|P1|2", "3|2|P2|5", "4|1|P9|9", "4|2|P8|1"}));
    EXPECT_EQ(rowsOf(m_db, kHeaders), QStringList({"3|1", "4|2"}));
}

// The scratch file's rows table made again by a connection of its own while the scratch handle
// stays open, as the scratch copies are aligned with the archive: the next document is staged
// into the table as it now stands and goes back whole.
TEST_F(StagedWriteBackTest, TheRowsTableMadeAgainUnderTheScratchHandle) {
    stageDocument(m_db, m_scratch, "VENDITE", "DETT_ORD", 3);
    writeBackStaged(m_db, m_scratch, kTables, 3, {});
    {
        db::Database other = db::Database::open(scratchFile());
        db::TableDef rows = other.tableDef("DETT_ORD");
        other.dropTable("DETT_ORD");
        const auto qta = rows.fields.begin() + rows.fieldPosition("QTA");
        std::rotate(rows.fields.begin(), qta, qta + 1);  // the same fields in another order
        other.createTable(rows);
    }
    stageDocument(m_db, m_scratch, "VENDITE", "DETT_ORD", 4);
    EXPECT_EQ(rowsOf(m_scratch, kRows), QStringList({"4|1|P9|9"}));
    m_scratch.execute("UPDATE DETT_ORD SET QTA = 8", db::ExecuteMode::FailOnError);
    writeBackStaged(m_db, m_scratch, kTables, 4, {});
    EXPECT_EQ(rowsOf(m_db, kRows), QStringList({"3|1|P1|2", "3|2|P2|1", "4|1|P9|8"}));
}

// A write-back stopped after any of its writes leaves the archive as it was and the staged copy
// whole; the next one, on the same handles, goes through.
TEST_F(StagedWriteBackTest, WriteBackStoppedMidwayChangesNothingAndCanBeRepeated) {
    for (int stopAt : {1, 2, 3}) {
        SCOPED_TRACE(stopAt);
        stageDocument(m_db, m_scratch, "VENDITE", "DETT_ORD", 3);
        m_scratch.execute("UPDATE VENDITE SET NUMORD = '7'");
        m_scratch.execute("DELETE FROM DETT_ORD WHERE RIGA = 1");
        const QStringList archived = rowsOf(m_db, kRows) + rowsOf(m_db, kHeaders);
        const QStringList staged = rowsOf(m_scratch, kRows) + rowsOf(m_scratch, kHeaders);
        WriteBackSteps steps;
        steps.probe = [stopAt](int write) {
            if (write == stopAt) throw ordivo::Error(0, "interrotto");
        };
        EXPECT_THROW(writeBackStaged(m_db, m_scratch, kTables, 3, steps), ordivo::Error);
        EXPECT_EQ(m_db.transactionLevel(), 0);
        EXPECT_EQ(rowsOf(m_db, kRows) + rowsOf(m_db, kHeaders), archived);
        EXPECT_EQ(rowsOf(m_scratch, kRows) + rowsOf(m_scratch, kHeaders), staged);
        // The scratch file is not held locked by the attempt.
        m_scratch.execute("UPDATE DETT_ORD SET QTA = 4", db::ExecuteMode::FailOnError);
    }
    writeBackStaged(m_db, m_scratch, kTables, 3, {});
    EXPECT_EQ(rowsOf(m_db, kRows), QStringList({"3|2|P2|4", "4|1|P9|9"}));
    EXPECT_EQ(rowsOf(m_db, kHeaders), QStringList({"3|7", "4|2"}));
}

// The archive's header takes every staged value that differs from its own, whatever the two
// hold: a value for a Null, a Null for a value, the empty text for a text, a day for another,
// a near number of a Single field; one left alone stays.
struct HeaderCase {
    const char* id;
    const char* field;
    const char* stored;  // set in the archive before staging
    const char* staged;  // set in the staged copy after; nullptr: left alone
};

void PrintTo(const HeaderCase& c, std::ostream* os) { *os << c.id; }

const HeaderCase kHeaderCases[] = {
    {"text_to_null", "NRIFCLI", "'A'", "Null"},
    {"null_to_text", "NRIFCLI", "Null", "'B'"},
    {"text_to_empty", "NRIFCLI", "'A'", "''"},
    {"null_to_empty", "NRIFCLI", "Null", "''"},
    {"day_moved", "DATA", "#1/2/2025#", "#1/3/2025#"},
    {"single_nudged", "SC1", "10.5", "10.25"},
    {"whole_to_fraction", "FATTCONV", "1", "1.5"},
    {"left_alone", "NRIFCLI", "'A'", nullptr},
};

class StagedHeaderWriteBack : public StagedWriteBackTest,
                              public ::testing::WithParamInterface<HeaderCase> {};

TEST_P(StagedHeaderWriteBack, TheArchiveHoldsWhatWasStaged) {
    const HeaderCase& c = GetParam();
    const QString field = QString::fromLatin1(c.field);
    m_db.execute("UPDATE VENDITE SET " + field + " = " + c.stored + " WHERE ID_KEY = 3",
                 db::ExecuteMode::FailOnError);
    stageDocument(m_db, m_scratch, "VENDITE", "DETT_ORD", 3);
    if (c.staged)
        m_scratch.execute("UPDATE VENDITE SET " + field + " = " + c.staged,
                          db::ExecuteMode::FailOnError);
    const QStringList staged = rowsOf(m_scratch, "SELECT " + field + " FROM VENDITE");
    writeBackStaged(m_db, m_scratch, kTables, 3, {});
    EXPECT_EQ(rowsOf(m_db, "SELECT " + field + " FROM VENDITE WHERE ID_KEY = 3"), staged);
}

INSTANTIATE_TEST_SUITE_P(Cases, StagedHeaderWriteBack, ::testing::ValuesIn(kHeaderCases),
                         [](const auto& info) { return std::string(info.param.id); });

}  // namespace
}  // namespace ordivo::documents

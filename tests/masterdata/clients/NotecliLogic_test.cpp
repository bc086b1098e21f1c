/*
 * Checks how a client's note is read from a caller's recordset and written back only when it
 * changed. CampoNotaCliente gives the field name, LeggiNotaCliente the text for the box, and
 * SalvaNotaCliente compares the text first read with the present one before it writes and stamps
 * the row. The fixture gives the client and its terms a note and a date each, so a write to the
 * wrong table shows.
 */
#include "masterdata/clients/NotecliLogic.h"

#include "support/ArchiveFixture.h"
#include "support/QStringPrinter.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <gtest/gtest.h>

namespace ordivo::masterdata {
namespace {

// Two fixed moments far apart: a LASTUPDATE equal to kPrima means the row was not stamped, one
// equal to kAdesso that it was. Both are in UTC, so the comparison does not depend on the
// machine's time zone.
const QDateTime kAdesso(QDate(2024, 6, 3), QTime(10, 0), Qt::UTC);
const QDateTime kPrima(QDate(2020, 1, 1), QTime(8, 0), Qt::UTC);

class NotecliLogicTest : public test::ArchiveTest {
protected:
    void SetUp() override {
        test::ArchiveTest::SetUp();
        m_db.execute("INSERT INTO CLIENTI (CODICE, RAGSOC, NOTE, LASTUPDATE) VALUES ('C1', 'Alfa', 'del cliente', ?)",
                     db::ExecuteMode::FailOnError, {kPrima});
        m_db.execute("INSERT INTO CLIENTI (CODICE, RAGSOC) VALUES ('C2', 'Beta')");
        m_db.execute("INSERT INTO CLIDITT (CODCLI, CODDIT, CODAGE, NOTE, LASTUPDATE) "
                     "VALUES ('C1', 'D1', 'A1', 'della relazione', ?)",
                     db::ExecuteMode::FailOnError, {kPrima});
    }
    // Opens a fresh snapshot, so it sees what is stored and not what the tested recordset holds.
    // No row gives an invalid QVariant, whose isNull() is true just like that of a stored Null.
    QVariant stored(const char* sql) {
        db::Recordset rs = m_db.openRecordset(sql, db::RecordsetType::Snapshot);
        return rs.eof() ? QVariant() : rs.value(0);
    }
};

TEST(NotecliCampo, QualifiedOnlyForARestrictedAgentUser) {
    // Both flags must be true for the qualified name; either one alone leaves the plain field.
    EXPECT_EQ(CampoNotaCliente(true, true), "clienti.NOTE");
    EXPECT_EQ(CampoNotaCliente(true, false), "NOTE");
    EXPECT_EQ(CampoNotaCliente(false, true), "NOTE");
    EXPECT_EQ(CampoNotaCliente(false, false), "NOTE");
}

TEST_F(NotecliLogicTest, UntouchedNoteIsNotWritten) {
    db::Recordset rs = m_db.openRecordset("SELECT * FROM CLIENTI ORDER BY CODICE");
    const QString letta = LeggiNotaCliente(rs, "NOTE");
    EXPECT_EQ(letta, "del cliente");
    // Another workstation saves meanwhile: closing untouched here keeps its text.
    m_db.execute("UPDATE CLIENTI SET NOTE = 'loro' WHERE CODICE = 'C1'");
    // The text read and the text closed with are the same, so nothing is written. Writing it
    // anyway would put del cliente back over loro.
    EXPECT_FALSE(SalvaNotaCliente(rs, "NOTE", letta, letta, kAdesso));
    EXPECT_EQ(stored("SELECT NOTE FROM CLIENTI WHERE CODICE = 'C1'").toString(), "loro");
    rs.moveNext();  // no note: an empty box, and an empty box closed untouched stays Null
    EXPECT_EQ(LeggiNotaCliente(rs, "NOTE"), "");
    // The Null was read as an empty text, so the comparison is between two empty texts and the
    // stored Null survives.
    EXPECT_FALSE(SalvaNotaCliente(rs, "NOTE", "", "", kAdesso));
    EXPECT_TRUE(stored("SELECT NOTE FROM CLIENTI WHERE CODICE = 'C2'").isNull());
}

TEST_F(NotecliLogicTest, ChangedNoteIsWrittenAndStamped) {
    db::Recordset rs = m_db.openRecordset("SELECT * FROM CLIENTI WHERE CODICE = 'C1'");
    EXPECT_TRUE(SalvaNotaCliente(rs, "NOTE", "del cliente", "nuova\nseconda riga", kAdesso));
    // The recordset belongs to the caller, so the save must not leave it in the middle of an edit.
    EXPECT_EQ(rs.editMode(), db::EditMode::None);
    EXPECT_EQ(stored("SELECT NOTE FROM CLIENTI WHERE CODICE = 'C1'").toString(), "nuova\nseconda riga");
    EXPECT_EQ(stored("SELECT LASTUPDATE FROM CLIENTI WHERE CODICE = 'C1'").toDateTime(), kAdesso);
    // Emptying a note is a change like any other: it returns true and is written.
    EXPECT_TRUE(SalvaNotaCliente(rs, "NOTE", "nuova\nseconda riga", "", kAdesso));
    EXPECT_EQ(stored("SELECT NOTE FROM CLIENTI WHERE CODICE = 'C1'").toString(), "");
}

// The agent user's list joins the terms, which have a note of their own.
TEST_F(NotecliLogicTest, JoinedListReadsAndWritesTheClientsNoteOnly) {
    // Both tables have NOTE and LASTUPDATE, so in this join the plain names would not say whose
    // they are.
    db::Recordset rs = m_db.openRecordset(
        "SELECT CLIENTI.*, CLIDITT.* FROM CLIENTI INNER JOIN CLIDITT ON CLIENTI.CODICE = CLIDITT.CODCLI "
        "WHERE CLIDITT.CODAGE = 'A1'");
    const QString campo = CampoNotaCliente(true, true);
    EXPECT_EQ(LeggiNotaCliente(rs, campo), "del cliente");
    EXPECT_TRUE(SalvaNotaCliente(rs, campo, "del cliente", "dall'agente", kAdesso));
    EXPECT_EQ(stored("SELECT NOTE FROM CLIENTI WHERE CODICE = 'C1'").toString(), "dall'agente");
    EXPECT_EQ(stored("SELECT LASTUPDATE FROM CLIENTI WHERE CODICE = 'C1'").toDateTime(), kAdesso);
    EXPECT_EQ(stored("SELECT NOTE FROM CLIDITT").toString(), "della relazione");
    // The terms keep both their text and their old date: the stamp goes to the client's LASTUPDATE
    // alone.
    EXPECT_EQ(stored("SELECT LASTUPDATE FROM CLIDITT").toDateTime(), kPrima);
}

}  // namespace
}  // namespace ordivo::masterdata

/*
 * Checks how a note is read and saved for an owner given as a pair of codes: a client alone, a
 * firm alone, or the relation between the two. LeggiNota picks the table from the codes that are
 * filled in, and SalvaNota writes to the same owner only when the new text differs from the text
 * first read. The fixture gives each of the three tables one row, so a result shows which table
 * was used.
 */
#include "masterdata/clients/PostitLogic.h"

#include "support/ArchiveFixture.h"
#include "support/QStringPrinter.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <gtest/gtest.h>

namespace ordivo::masterdata {
namespace {

const QDateTime kAdesso(QDate(2024, 6, 3), QTime(10, 0), Qt::UTC);

class PostitLogicTest : public test::ArchiveTest {
protected:
    void SetUp() override {
        test::ArchiveTest::SetUp();
        // C1 has no POSTIT, so its note is Null, while the firm and the relation hold different
        // texts.
        m_db.execute("INSERT INTO CLIENTI (CODICE, RAGSOC) VALUES ('C1', 'Alfa')");
        m_db.execute("INSERT INTO FORNIT (COD, RAGSOC, POSTIT) VALUES ('D1', 'Ditta', 'firm')");
        m_db.execute("INSERT INTO CLIDITT (CODCLI, CODDIT, POSTIT) VALUES ('C1', 'D1', 'rel')");
    }
    QVariant stored(const QString& sql) {
        db::Recordset rs = m_db.openRecordset(sql, db::RecordsetType::Snapshot);
        return rs.eof() ? QVariant() : rs.value(0);
    }
};

TEST_F(PostitLogicTest, OwnerFollowsTheCodesGiven) {
    EXPECT_TRUE(LeggiNota(m_db, {"C1", ""})->isNull());
    EXPECT_EQ(LeggiNota(m_db, {"C1", "D1"})->toString(), "rel");
    EXPECT_EQ(LeggiNota(m_db, {"", "D1"})->toString(), "firm");
    // An owner that is not found gives nullopt; one found without a note gives a value holding a
    // Null, as in the first check.
    EXPECT_FALSE(LeggiNota(m_db, {"C9", ""}));
    EXPECT_TRUE(LeggiNota(m_db, {"", ""}) == std::nullopt);  // no client has an empty code
}

TEST_F(PostitLogicTest, OnlyAChangedTextIsWritten) {
    // A Null note opened and closed untouched stays Null.
    EXPECT_FALSE(SalvaNota(m_db, {"C1", ""}, QVariant(), "", kAdesso));
    EXPECT_TRUE(stored("SELECT POSTIT FROM CLIENTI").isNull());
    // Another workstation's later note survives a note closed untouched here.
    m_db.execute("UPDATE FORNIT SET POSTIT = 'theirs'");
    // The comparison is between the two texts passed in, "firm" and "firm", not with the stored
    // "theirs", so nothing is written.
    EXPECT_FALSE(SalvaNota(m_db, {"", "D1"}, "firm", "firm", kAdesso));
    EXPECT_EQ(stored("SELECT POSTIT FROM FORNIT").toString(), "theirs");
    EXPECT_TRUE(SalvaNota(m_db, {"C1", "D1"}, "rel", "rel nuova", kAdesso));
    EXPECT_EQ(stored("SELECT POSTIT FROM CLIDITT").toString(), "rel nuova");
    // A real change also stamps LASTUPDATE with the time passed in.
    EXPECT_EQ(stored("SELECT LASTUPDATE FROM CLIDITT").toDateTime(), kAdesso);
    EXPECT_TRUE(SalvaNota(m_db, {"C1", ""}, QVariant(), "nota", kAdesso));
    EXPECT_EQ(stored("SELECT LASTUPDATE FROM CLIENTI").toDateTime(), kAdesso);
}

TEST_F(PostitLogicTest, AGoneOwnerGetsNothing) {
    m_db.execute("DELETE FROM CLIENTI");
    // The text did change, but there is no row to update: the result is false and no client is
    // created.
    EXPECT_FALSE(SalvaNota(m_db, {"C1", ""}, QVariant(), "nota", kAdesso));
    EXPECT_EQ(stored("SELECT COUNT(*) FROM CLIENTI").toInt(), 0);
}

}  // namespace
}  // namespace ordivo::masterdata

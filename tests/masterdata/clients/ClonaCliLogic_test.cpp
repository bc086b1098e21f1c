/*
 * Checks how a client is copied under a new code: which target codes are refused, which columns
 * and dependent rows follow the copy, and which stay behind. Before each test the fixture stores
 * client ab1 with rows in every table the tests look at, so a count for the new code shows exactly
 * what was carried over. The outcome is read back with SQL as well as from the returned value. A
 * fixed instant passed as the current time makes the LASTUPDATE stamps comparable.
 */
#include "masterdata/clients/ClonaCliLogic.h"

#include "support/ArchiveFixture.h"
#include "support/QStringPrinter.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <gtest/gtest.h>

namespace ordivo::masterdata {
namespace {

const QDateTime kAdesso(QDate(2024, 6, 3), QTime(10, 0), Qt::UTC);

class ClonaCliTest : public test::ArchiveTest {
protected:
    void SetUp() override {
        test::ArchiveTest::SetUp();
        // The two NOTECLI rows differ in TIPOATT and text, so a copy that ignored the type would
        // show. CPG is True and the stamp is from 2020, so a value the copy resets can be told
        // from one it carries over.
        for (const char* sql : {
                 "INSERT INTO CLIENTI (CODICE, RAGSOC, INDIR, [C/C], CPG, INSEGNA, LASTUPDATE) "
                 "VALUES ('ab1', 'Alfa', 'Via Roma 1', '123', True, 'G', #2020-01-01#)",
                 "INSERT INTO NOTECLI (CODCLI, TIPOATT, TESTO) VALUES ('ab1', 'C', 'visita')",
                 "INSERT INTO NOTECLI (CODCLI, TIPOATT, TESTO) VALUES ('ab1', 'F', 'altro')",
                 "INSERT INTO PRODINT (CODCLI, CODPRO, COD_DITTA) VALUES ('ab1', 'P1', 'D1')",
                 "INSERT INTO DESTINAZ (CODCLI) VALUES ('ab1')",
                 "INSERT INTO CONTATTI_DITTE (COD_DITTA, TIPO) VALUES ('ab1', 'C')",
                 "INSERT INTO CLIDITT (CODCLI, CODDIT) VALUES ('ab1', 'D1')"})
            m_db.execute(QString::fromUtf8(sql), db::ExecuteMode::FailOnError);
    }
    // Returns the first column of the first row. A missing row gives an invalid QVariant, which
    // converts to an empty string, 0 or false.
    QVariant stored(const QString& sql) {
        db::Recordset rs = m_db.openRecordset(sql, db::RecordsetType::Snapshot);
        return rs.eof() ? QVariant() : rs.value(0);
    }
    int conta(const QString& sql) { return stored(sql).toInt(); }
};

TEST_F(ClonaCliTest, RefusedCodesWriteNothing) {
    struct Caso {
        const char* codice;
        EsitoClona esito;
    };
    // The code is trimmed before it is judged, so three spaces count as empty. The lookup ignores
    // case: both AB1 and the padded ab1 meet the stored ab1.
    for (const Caso& c : {Caso{"", EsitoClona::CodiceVuoto}, Caso{"   ", EsitoClona::CodiceVuoto},
                          Caso{"AB1", EsitoClona::CodiceEsistente}, Caso{" ab1 ", EsitoClona::CodiceEsistente}}) {
        EXPECT_EQ(ClonaCliente(m_db, "ab1", c.codice, kAdesso), c.esito) << c.codice;
    }
    EXPECT_EQ(conta("SELECT COUNT(*) FROM CLIENTI"), 1);
    EXPECT_EQ(MessaggioClona(EsitoClona::CodiceEsistente), "Il codice specificato esiste già");
}

TEST_F(ClonaCliTest, CopiesTheRowItsActivitiesAndInterestsOnly) {
    ASSERT_EQ(ClonaCliente(m_db, "ab1", " N2 ", kAdesso), EsitoClona::Fatto);
    EXPECT_EQ(stored("SELECT RAGSOC FROM CLIENTI WHERE CODICE = 'N2'").toString(), "Alfa");
    EXPECT_EQ(stored("SELECT [C/C] FROM CLIENTI WHERE CODICE = 'N2'").toString(), "123");
    EXPECT_EQ(stored("SELECT INSEGNA FROM CLIENTI WHERE CODICE = 'N2'").toString(), "G");
    // The RAGSOC check above has already shown that N2 exists, so this false is a stored value and
    // not a missing row.
    EXPECT_FALSE(stored("SELECT CPG FROM CLIENTI WHERE CODICE = 'N2'").toBool());
    EXPECT_TRUE(stored("SELECT CPG FROM CLIENTI WHERE CODICE = 'ab1'").toBool());
    EXPECT_EQ(stored("SELECT LASTUPDATE FROM CLIENTI WHERE CODICE = 'N2'").toDateTime(), kAdesso);
    EXPECT_EQ(stored("SELECT TESTO FROM NOTECLI WHERE CODCLI = 'N2'").toString(), "visita");
    // The text check reads one row only; the count shows that the note of type F was not copied
    // too.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM NOTECLI WHERE CODCLI = 'N2'"), 1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM PRODINT WHERE CODCLI = 'N2' AND CODPRO = 'P1'"), 1);
    EXPECT_EQ(stored("SELECT LASTUPDATE FROM PRODINT WHERE CODCLI = 'N2'").toDateTime(), kAdesso);
    for (const char* sql : {"SELECT COUNT(*) FROM DESTINAZ WHERE CODCLI = 'N2'",
                            "SELECT COUNT(*) FROM CONTATTI_DITTE WHERE COD_DITTA = 'N2'",
                            "SELECT COUNT(*) FROM CLIDITT WHERE CODCLI = 'N2'"})
        EXPECT_EQ(conta(sql), 0) << sql;
}

TEST_F(ClonaCliTest, ASourceWithNothingElseGivesTheRowAlone) {
    // S has no notes or interests, so the copy has to succeed with nothing to carry beside the
    // client row.
    m_db.execute("INSERT INTO CLIENTI (CODICE, RAGSOC) VALUES ('S', 'Solo')");
    EXPECT_EQ(ClonaCliente(m_db, "S", "S2", kAdesso), EsitoClona::Fatto);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM CLIENTI WHERE CODICE = 'S2'"), 1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM NOTECLI WHERE CODCLI = 'S2'"), 0);
}

}  // namespace
}  // namespace ordivo::masterdata

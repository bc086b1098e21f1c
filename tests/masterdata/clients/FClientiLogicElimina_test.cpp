/*
 * Checks that deleting a client empties its rows across many tables, spares other owners' rows and
 * certain tables, and undoes everything when a step fails. Two lists of table and condition drive
 * the checks, one for rows that must go and one for rows that must stay. The success test expects
 * zero for the first list, and the failure test expects those same rows to be still there. One
 * collection of C1 also pays a due date of C2, so the deletion has to correct a row of another
 * client as well.
 */
#include "masterdata/clients/FClientiLogicElimina.h"

#include "support/ArchiveFixture.h"
#include "support/QStringPrinter.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"

#include <gtest/gtest.h>

namespace ordivo::masterdata {
namespace {

// Client C1 with a document of every kind; client C2 and firm "C1" own rows that must stay.
class EliminaClienteTest : public test::ArchiveTest {
protected:
    void SetUp() override {
        test::ArchiveTest::SetUp();
        // Due date 2 is unpaid and collection 11 has no link to a due date, so rows outside the
        // payment links are covered too. OFFERTE and CONTATTI_DITTE hold the code C1 twice, under
        // different types, because a client and a firm may share a code.
        for (const char* sql : {
                 "INSERT INTO CLIENTI (CODICE, RAGSOC) VALUES ('C1', 'Alfa')",
                 "INSERT INTO CLIENTI (CODICE, RAGSOC) VALUES ('C2', 'Beta')",
                 "INSERT INTO PAGAM (IDPAG, CODCLI, IMPORTO_VAL, PAGATO_VAL, FATTCONV) VALUES (1, 'C1', 100, 100, 1)",
                 "INSERT INTO PAGAM (IDPAG, CODCLI, IMPORTO_VAL, PAGATO_VAL, FATTCONV) VALUES (2, 'C1', 50, 0, 1)",
                 "INSERT INTO PAGAM (IDPAG, CODCLI, IMPORTO_VAL, PAGATO_VAL, FATTCONV) VALUES (3, 'C2', 80, 80, 1)",
                 // Collection 10 pays C1's due date 1 and C2's due date 3.
                 "INSERT INTO RISOLTI (IDRIS, CODCLI, IMPORTO_VAL) VALUES (10, 'C1', 180)",
                 "INSERT INTO PAGAM_RISOLTI (IDPAG, IDRIS, IMPORTO_VAL, FATTCONV) VALUES (1, 10, 100, 1)",
                 "INSERT INTO PAGAM_RISOLTI (IDPAG, IDRIS, IMPORTO_VAL, FATTCONV) VALUES (3, 10, 80, 1)",
                 "INSERT INTO RISOLTI (IDRIS, CODCLI, IMPORTO_VAL) VALUES (11, 'C1', 5)",
                 "INSERT INTO CLIDITT (CODCLI, CODDIT) VALUES ('C1', 'D1')",
                 "INSERT INTO DESTINAZ (CODCLI) VALUES ('C1')",
                 "INSERT INTO NOTECLI (CODCLI, TIPOATT) VALUES ('C1', 'C')",
                 "INSERT INTO RILPREZZI (CODCLI) VALUES ('C1')",
                 "INSERT INTO SCADENZE (CODCLI) VALUES ('C1')",
                 "INSERT INTO VENDITE (ID_KEY, CODCLI) VALUES (1, 'C1')",
                 "INSERT INTO VENDITE (ID_KEY, CODCLI) VALUES (2, 'C2')",
                 "INSERT INTO DETT_ORD (ID_KEY, RIGA, CODCLI) VALUES (1, 1, 'C1')",
                 "INSERT INTO FATTURE (ID_KEY, CODCLI) VALUES (1, 'C1')",
                 "INSERT INTO DETT_FAT (ID_KEY, RIGA, CODCLI) VALUES (1, 1, 'C1')",
                 "INSERT INTO ORDIVO (CLIENTE) VALUES ('C1')",
                 "INSERT INTO OFFERTE (CODICE, TIPODEST) VALUES ('C1', 'C')",
                 "INSERT INTO OFFERTE (CODICE, TIPODEST) VALUES ('C1', 'F')",
                 "INSERT INTO CONTATTI_DITTE (COD_DITTA, TIPO) VALUES ('C1', 'C')",
                 "INSERT INTO CONTATTI_DITTE (COD_DITTA, TIPO) VALUES ('C1', 'D')",
                 "INSERT INTO STORCLI (CODCLI) VALUES ('C1')",
                 "INSERT INTO PRODINT (CODCLI) VALUES ('C1')",
                 "INSERT INTO REGOLE (COD_CLIENTE) VALUES ('C1')",
                 "INSERT INTO INSEGNE (DESCR, CODCAPO) VALUES ('G', 'C1')"})
            m_db.execute(QString::fromUtf8(sql), db::ExecuteMode::FailOnError);
    }
    // Table and condition are placed into the SQL text, so pass only constants written in this
    // test. COUNT(*) yields a row even when nothing matches, so the value can be read without
    // testing for the end.
    int conta(const QString& tabella, const QString& condizione) {
        db::Recordset rs = m_db.openRecordset(
            QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(tabella, condizione),
            db::RecordsetType::Snapshot);
        return rs.value(0).toInt();
    }
    // Rows of C1 in each table the deletion empties, then rows that must survive.
    struct Conteggio {
        const char* tabella;
        const char* condizione;
    };
    // The condition on PAGAM_RISOLTI looks at both sides of the link. The link from collection 10
    // to due date 3 belongs to C1 only through the collection, so a deletion that went by C1's due
    // dates alone would leave it behind. A table added here is covered by the failure test too,
    // provided the fixture gives it a matching row.
    static constexpr Conteggio kTolte[] = {
        {"CLIENTI", "CODICE = 'C1'"},   {"PAGAM", "CODCLI = 'C1'"},
        {"RISOLTI", "CODCLI = 'C1'"},   {"PAGAM_RISOLTI", "IDRIS IN (10, 11) OR IDPAG IN (1, 2)"},
        {"CLIDITT", "CODCLI = 'C1'"},   {"DESTINAZ", "CODCLI = 'C1'"},
        {"NOTECLI", "CODCLI = 'C1'"},   {"RILPREZZI", "CODCLI = 'C1'"},
        {"SCADENZE", "CODCLI = 'C1'"},  {"VENDITE", "CODCLI = 'C1'"},
        {"DETT_ORD", "CODCLI = 'C1'"},  {"FATTURE", "CODCLI = 'C1'"},
        {"DETT_FAT", "CODCLI = 'C1'"},  {"ORDIVO", "CLIENTE = 'C1'"},
        {"OFFERTE", "TIPODEST = 'C'"},  {"CONTATTI_DITTE", "TIPO = 'C'"},
    };
    // Each condition matches exactly one fixture row, which is why the test can expect a count of
    // 1. STORCLI, PRODINT, REGOLE and INSEGNE keep their rows although they carry the deleted
    // code.
    static constexpr Conteggio kRimaste[] = {
        {"CLIENTI", "CODICE = 'C2'"},  {"PAGAM", "IDPAG = 3"},
        {"VENDITE", "CODCLI = 'C2'"},  {"OFFERTE", "TIPODEST = 'F'"},
        {"CONTATTI_DITTE", "TIPO = 'D'"}, {"STORCLI", "CODCLI = 'C1'"},
        {"PRODINT", "CODCLI = 'C1'"},  {"REGOLE", "COD_CLIENTE = 'C1'"},
        {"INSEGNE", "CODCAPO = 'C1'"},
    };
};

TEST_F(EliminaClienteTest, EveryRowOfTheClientGoesAndOthersStay) {
    EliminaCliente(m_db, "C1");
    for (const auto& c : kTolte)
        EXPECT_EQ(conta(c.tabella, c.condizione), 0) << c.tabella;
    for (const auto& c : kRimaste)
        EXPECT_EQ(conta(c.tabella, c.condizione), 1) << c.tabella;
    // C2's due date no longer counts the gone collection as paid.
    EXPECT_EQ(conta("PAGAM", "IDPAG = 3 AND PAGATO_VAL = 0"), 1);
}

TEST_F(EliminaClienteTest, AMissingPromotionsTableIsSkipped) {
    // Only this table is shown to be optional: the next test drops DETT_FAT and the deletion
    // throws.
    m_db.execute("DROP TABLE PROMOCLIENTI");
    EliminaCliente(m_db, "C1");
    EXPECT_EQ(conta("CLIENTI", "CODICE = 'C1'"), 0);
}

TEST_F(EliminaClienteTest, AFailureMidWayLeavesEveryRow) {
    // Invoice rows are among the last: everything before them must come back.
    m_db.execute("DROP TABLE DETT_FAT");
    // The error has to reach the caller and the earlier deletions have to be rolled back;
    // swallowing it would leave a client half deleted.
    EXPECT_THROW(EliminaCliente(m_db, "C1"), db::Error);
    for (const auto& c : kTolte) {
        // The table was dropped above, so counting its rows would itself fail.
        if (QLatin1String(c.tabella) == QLatin1String("DETT_FAT")) continue;
        // More than zero, not exactly one, because some conditions match several rows: PAGAM,
        // RISOLTI and PAGAM_RISOLTI each have two.
        EXPECT_GT(conta(c.tabella, c.condizione), 0) << c.tabella;
    }
    // The correction of C2's paid amount is an update, not a deletion, and has to be undone as
    // well: 80 again, not 0.
    EXPECT_EQ(conta("PAGAM", "IDPAG = 3 AND PAGATO_VAL = 80"), 1);
}

}  // namespace
}  // namespace ordivo::masterdata

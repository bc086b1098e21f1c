/*
 * Checks the deletion of a firm together with the rows that hang from it. SetUp gives firm F'1
 * data in many tables and adds neighbours that must survive; kTolte and kRimaste then say, table
 * by table, what must be gone and what must be left. One test runs the deletion to its end and
 * compares both lists. The other two make it fail part way and check that the earlier steps were
 * undone too. The recount hook has to be set before the deletion, because documents shared with
 * another firm are totalled again.
 */
#include "masterdata/firms/insfornLogicElimina.h"

#include "common/RecountHooks.h"
#include "documents/engine/RicalcolaDocumento.h"
#include "support/ArchiveFixture.h"
#include "support/QStringPrinter.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"

#include <gtest/gtest.h>

namespace ordivo::masterdata {
namespace {

// Firm F'1 (an apostrophe in its code) with data of every kind; firm F2 shares an order and an
// invoice of several firms ("VARIE") with it; client F'1 has a contact with the firm's code.
class EliminaDittaTest : public test::ArchiveTest {
protected:
    void SetUp() override {
        test::ArchiveTest::SetUp();
        // The program links the firm's deletion to the documents' recount this way.
        common::RicalcolaDocumentoMemorizzato = [](db::Database& db, const QString& kind,
                                                   db::Recordset& header) {
            // The hook's caller gets none of these three back. The tests look at the totals stored
            // in the document headers instead.
            double sconti = 0, spese = 0, pezzi = 0;
            documents::RicalcolaDocumento(db, kind, &header, nullptr, sconti, spese, pezzi);
        };
        // A leftover row of that name would clash with the insert. With rate 1 and two decimals an
        // amount is simply quantity times price.
        m_db.execute("DELETE FROM VALUTE WHERE VALUTA = 'EuroT'");
        m_db.execute("INSERT INTO VALUTE (VALUTA, NDEC, CONV) VALUES ('EuroT', 2, 1)");
        // In SQL text the apostrophe is doubled, so 'F''1' stores F'1. Rows with TIPO, CF or
        // TIPODEST 'C' carry the same code but belong to a client and must stay. A failing insert
        // stops the test: otherwise the table would just be empty, and the later check for zero
        // rows would pass for the wrong reason.
        for (
            const char* sql :
            {"INSERT INTO FORNIT (COD, RAGSOC) VALUES ('F''1', 'Prima')",
             "INSERT INTO FORNIT (COD, RAGSOC) VALUES ('F2', 'Seconda')",
             "INSERT INTO VENDITE (ID_KEY, DITTA, IMPORTO_VAL) VALUES (1, 'F''1', 100)",
             "INSERT INTO DETT_ORD (ID_KEY, RIGA, DITTA) VALUES (1, 1, 'F''1')",
             "INSERT INTO FATTURE (ID_KEY, CODDITTA) VALUES (1, 'F''1')",
             "INSERT INTO DETT_FAT (ID_KEY, RIGA, DITTA) VALUES (1, 1, 'F''1')",
             "INSERT INTO CLASSIPROV (DITTA) VALUES ('F''1')",
             "INSERT INTO CLIDITT (CODCLI, CODDIT) VALUES ('C1', 'F''1')",
             "INSERT INTO CONTATTI_DITTE (COD_DITTA, TIPO) VALUES ('F''1', 'D')",
             "INSERT INTO CONTATTI_DITTE (COD_DITTA, TIPO) VALUES ('F''1', 'C')",
             "INSERT INTO MOVMAG (COD, CF) VALUES ('F''1', 'F')",
             "INSERT INTO MOVMAG (COD, CF) VALUES ('F''1', 'C')",
             "INSERT INTO DETT_MAG (DITTA) VALUES ('F''1')",
             "INSERT INTO DISTINTE (DITTA) VALUES ('F''1')",
             "INSERT INTO FATTPROV (DITTA) VALUES ('F''1')",
             "INSERT INTO PRODOTTI (CODICE, FORNITORE) VALUES ('P1', 'F''1')",
             "INSERT INTO PRODOTTI (CODICE, FORNITORE) VALUES ('P2', 'F2')",
             "INSERT INTO LISTINI_DETT (CODICE, FORNITORE) VALUES ('P1', 'F''1')",
             "INSERT INTO LISTINI (ID_INTERNO, CD_DITTA) VALUES ('LF1', 'F''1')",
             "INSERT INTO OFFERTE (CODICE, TIPODEST) VALUES ('F''1', 'F')",
             "INSERT INTO OFFERTE (CODICE, TIPODEST) VALUES ('F''1', 'C')",
             "INSERT INTO PAGAM (IDPAG, DITTA, CODCLI) VALUES (1, 'F''1', 'C1')",
             "INSERT INTO PAGAM (IDPAG, DITTA, CODCLI) VALUES (2, 'F2', 'C1')",
             // Collection 10 of F'1 also pays F2's due date 2; collection 11 of F2 pays due date 1.
             "INSERT INTO RISOLTI (IDRIS, DITTA) VALUES (10, 'F''1')",
             "INSERT INTO RISOLTI (IDRIS, DITTA) VALUES (11, 'F2')",
             "INSERT INTO PAGAM_RISOLTI (IDPAG, IDRIS) VALUES (1, 10)",
             "INSERT INTO PAGAM_RISOLTI (IDPAG, IDRIS) VALUES (2, 10)",
             "INSERT INTO PAGAM_RISOLTI (IDPAG, IDRIS) VALUES (1, 11)",
             "INSERT INTO PAGAM_RISOLTI (IDPAG, IDRIS) VALUES (2, 11)",
             "INSERT INTO RILPREZZI (CODDITTA) VALUES ('F''1')",
             "INSERT INTO STORCLI (DITTA) VALUES ('F''1')",
             "INSERT INTO LINK_DOCUMENTI (CODDIT) VALUES ('F''1')"})
            m_db.execute(QString::fromUtf8(sql), db::ExecuteMode::FailOnError);
        // Orders and invoices name the firm's field and the 22 percent field of their rows
        // differently, so the names are passed in.
        documentoVarie("VENDITE", "DITTA", "DETT_ORD", "LIB1");
        documentoVarie("FATTURE", "CODDITTA", "DETT_FAT", "IVA");
    }
    // Document 2 of several firms: 10 x 10.00 of F'1 and 4 x 5.00 of F2.
    void documentoVarie(const char* testate, const char* campoDitta, const char* righe,
                        const char* iva) {
        // The header's firm is VARIE, so deleting F'1 must not take it. It is inserted without a
        // total: both rows would give 10 x 10 + 4 x 5 = 120, and the 20 expected later can only
        // come from a recount without F'1's row. Table and field names are put into the text
        // because a parameter can only stand for a value.
        m_db.execute(QStringLiteral(
                         "INSERT INTO %1 (ID_KEY, %2, VALUTA, FATTCONV, SCFIN, PROVPERC, PROVSUBP, "
                         "IVABASE) VALUES (2, 'VARIE', 'EuroT', 1, 0, 0, 0, 22)")
                         .arg(QLatin1String(testate), QLatin1String(campoDitta)),
                     db::ExecuteMode::FailOnError);
        // These values are bound as parameters, so the apostrophe is not doubled here.
        for (const auto& [riga, ditta, qta, prezzo] :
             {std::tuple{1, "F'1", 10.0, 10.0}, std::tuple{2, "F2", 4.0, 5.0}})
            m_db.execute(
                QStringLiteral(
                    "INSERT INTO %1 (ID_KEY, RIGA, DITTA, CODPRO, QTA, CONFEZIONE, TIPOCONF, "
                    "PREZZO_VAL, NOSCONTO, MODMANUALE, PROVV, PROVSUBP, NOPROVTOT, %2) "
                    "VALUES (2, ?, ?, 'X', ?, 1, 'Confezioni', ?, 0, 0, 0, 0, 0, 22)")
                    .arg(QLatin1String(righe), QLatin1String(iva)),
                db::ExecuteMode::FailOnError, {riga, QString::fromUtf8(ditta), qta, prezzo});
    }
    // COUNT(*) yields a row even when nothing matches, so the value is read without testing for
    // the end.
    int conta(const QString& tabella, const QString& condizione) {
        db::Recordset rs = m_db.openRecordset(
            QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(tabella, condizione),
            db::RecordsetType::Snapshot);
        return rs.value(0).toInt();
    }
    // Gives an invalid QVariant when there is no row, which reads as 0 and so fails the comparison
    // with 20.
    QVariant valore(const QString& sql) {
        db::Recordset rs = m_db.openRecordset(sql, db::RecordsetType::Snapshot);
        return rs.eof() ? QVariant() : rs.value(0);
    }
    // A table with a condition in SQL text, which is why the firm's code appears there with its
    // apostrophe doubled.
    struct Conteggio {
        const char* tabella;
        const char* condizione;
    };
    // Conditions that must match no row after the deletion. Each has to match something
    // beforehand, or its zero would prove nothing; the test of the failure part way confirms that.
    // Some name only the type, such as TIPO = 'D', since F'1 alone has rows of it.
    static constexpr Conteggio kTolte[] = {
        {"FORNIT", "COD = 'F''1'"},
        {"VENDITE", "DITTA = 'F''1'"},
        {"DETT_ORD", "DITTA = 'F''1'"},
        {"FATTURE", "CODDITTA = 'F''1'"},
        {"DETT_FAT", "DITTA = 'F''1'"},
        {"CLASSIPROV", "DITTA = 'F''1'"},
        {"CLIDITT", "CODDIT = 'F''1'"},
        {"CONTATTI_DITTE", "TIPO = 'D'"},
        {"MOVMAG", "CF = 'F'"},
        {"DETT_MAG", "DITTA = 'F''1'"},
        {"DISTINTE", "DITTA = 'F''1'"},
        {"FATTPROV", "DITTA = 'F''1'"},
        {"PRODOTTI", "FORNITORE = 'F''1'"},
        {"LISTINI_DETT", "FORNITORE = 'F''1'"},
        {"OFFERTE", "TIPODEST = 'F'"},
        {"RISOLTI", "DITTA = 'F''1'"},
        {"PAGAM", "DITTA = 'F''1'"},
        {"RILPREZZI", "CODDITTA = 'F''1'"},
        {"STORCLI", "DITTA = 'F''1'"},
        {"LINK_DOCUMENTI", "CODDIT = 'F''1'"},
        {"LISTINI", "CD_DITTA = 'F''1'"},
        // Every link touching collection 10 or due date 1 goes.
        {"PAGAM_RISOLTI", "IDRIS = 10 OR IDPAG = 1"},
    };
    // Conditions that must match exactly one row afterwards. LISTINI is in both lists because row
    // LF1 is kept and only its firm is cleared. Of the four links in PAGAM_RISOLTI, 1-10, 2-10 and
    // 1-11 go, which leaves 2-11.
    static constexpr Conteggio kRimaste[] = {
        {"FORNIT", "COD = 'F2'"},
        {"PRODOTTI", "FORNITORE = 'F2'"},
        {"PAGAM", "DITTA = 'F2'"},
        {"RISOLTI", "DITTA = 'F2'"},
        {"PAGAM_RISOLTI", "IDPAG = 2 AND IDRIS = 11"},
        {"CONTATTI_DITTE", "COD_DITTA = 'F''1' AND TIPO = 'C'"},
        {"MOVMAG", "COD = 'F''1' AND CF = 'C'"},
        {"OFFERTE", "TIPODEST = 'C'"},
        {"LISTINI", "ID_INTERNO = 'LF1' AND CD_DITTA = ''"},
        {"VENDITE", "ID_KEY = 2"},
        {"DETT_ORD", "DITTA = 'F2'"},
        {"FATTURE", "ID_KEY = 2"},
        {"DETT_FAT", "DITTA = 'F2'"},
    };
};

TEST_F(EliminaDittaTest, EveryRowOfTheFirmGoesAndSharedDocumentsAreRecalculated) {
    std::vector<int> passi;
    // The callback is told the step and the number of steps. A step added to the deletion changes
    // both the total and the count of calls checked here.
    EliminaTuttoilResto(m_db, "F'1", [&](int passo, int totale) {
        passi.push_back(passo);
        EXPECT_EQ(totale, 24);
    });
    EXPECT_EQ(passi.size(), 24u);
    for (const auto& c : kTolte)
        EXPECT_EQ(conta(c.tabella, c.condizione), 0) << c.tabella << " " << c.condizione;
    for (const auto& c : kRimaste)
        EXPECT_EQ(conta(c.tabella, c.condizione), 1) << c.tabella << " " << c.condizione;
    // The documents of several firms now total only F2's row.
    EXPECT_DOUBLE_EQ(valore("SELECT IMPORTO_VAL FROM VENDITE WHERE ID_KEY = 2").toDouble(), 20.0);
    // IMP1_VAL is checked for the invoice as IMPORTO_VAL is for the order: 4 x 5.00 = 20.
    EXPECT_DOUBLE_EQ(valore("SELECT IMP1_VAL FROM FATTURE WHERE ID_KEY = 2").toDouble(), 20.0);
}

TEST_F(EliminaDittaTest, AFailurePartWayLeavesEverything) {
    // Stopped before the firm's own row: nothing of the earlier steps may stay deleted.
    EXPECT_THROW(EliminaTuttoilResto(m_db, "F'1",
                                     [](int passo, int) {
                                         // Thrown out of the progress callback at step 20 of 24,
                                         // when deletions have already been made, so the error has
                                         // to pass through the code that undoes them.
                                         if (passo == 20) throw db::Error(3045, "Tabella bloccata");
                                     }),
                 db::Error);
    for (const auto& c : kTolte)
        if (QLatin1String(c.tabella) != QLatin1String("LISTINI")) {
            // Greater than zero, not one, because some conditions match several rows: two in
            // DETT_ORD and three in PAGAM_RISOLTI.
            EXPECT_GT(conta(c.tabella, c.condizione), 0) << c.tabella;
        }
    // This row is changed and not deleted, so undoing means that the firm's code is back in it.
    EXPECT_EQ(conta("LISTINI", "CD_DITTA = 'F''1'"), 1);
    // The shared order has both its rows again, that of F'1 and that of F2.
    EXPECT_EQ(conta("DETT_ORD", "ID_KEY = 2"), 2);
}

TEST_F(EliminaDittaTest, ARefusedStatementRollsBackWithTheEngineError) {
    // Without this table the deletion's own statement on it is refused, so here the error comes
    // from the engine and not from the callback, which is left out.
    m_db.execute("DROP TABLE STORCLI");
    EXPECT_THROW(EliminaTuttoilResto(m_db, "F'1"), db::Error);
    EXPECT_EQ(conta("FORNIT", "COD = 'F''1'"), 1);
    EXPECT_EQ(conta("VENDITE", "DITTA = 'F''1'"), 1);
    // Collection 10 has its links to due dates 1 and 2 again.
    EXPECT_EQ(conta("PAGAM_RISOLTI", "IDRIS = 10"), 2);
}

}  // namespace
}  // namespace ordivo::masterdata

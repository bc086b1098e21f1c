/*
 * Checks the rules for a client's interests without a window: adding them to PRODINT without
 * duplicates, labelling and listing them, removing them, and building sort fields and report
 * selections. Rows go in through AggiungiInteresse and are read back with the same query that
 * SqlInteressi supplies, so writing and listing are tested against each other.
 */
#include "masterdata/clients/CliInterLogic.h"

#include "support/ArchiveFixture.h"
#include "support/QStringPrinter.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <gtest/gtest.h>

namespace ordivo::masterdata {
namespace {

// A fixed UTC time, so that LASTUPDATE can be compared exactly with what was passed in.
const QDateTime kAdesso(QDate(2026, 4, 1), QTime(8, 0), Qt::UTC);

class CliInterLogicTest : public test::ArchiveTest {
protected:
    // Returns false when the interest is already there. The description is derived from the code,
    // as in "descr F", so a stored row can be traced to its call.
    bool add(CategoriaInteresse c, const char* ditta, const char* cmp1) {
        return AggiungiInteresse(m_db, "C1", c, ditta, cmp1, QStringLiteral("descr ") + cmp1, kAdesso);
    }
    // The labels in the order given by the query itself, with no sorting here, so a comparison
    // also checks the order.
    QStringList shown() {
        QStringList righe;
        db::Recordset rs = m_db.openRecordset(SqlInteressi(), db::RecordsetType::Snapshot, {"C1"});
        for (; !rs.eof(); rs.moveNext()) righe << rs.value("CMP_COD").toString();
        return righe;
    }
};

TEST_F(CliInterLogicTest, AnInterestIsNeverAddedTwice) {
    EXPECT_TRUE(add(CategoriaInteresse::Prodotto, "F", "X"));
    EXPECT_FALSE(add(CategoriaInteresse::Prodotto, "F", "X"));
    // For a product the firm is part of what makes it unique: F/X and G/X are two interests.
    EXPECT_TRUE(add(CategoriaInteresse::Prodotto, "G", "X"));   // same code, other firm
    EXPECT_TRUE(add(CategoriaInteresse::Ditta, "", "F"));       // the firm beside its product
    EXPECT_FALSE(add(CategoriaInteresse::Ditta, "", "F"));
    EXPECT_TRUE(add(CategoriaInteresse::Tipo, "", "T1"));
    EXPECT_TRUE(add(CategoriaInteresse::Linea, "", "L1"));
    // The same line for another client is accepted, and must not appear in C1's list below.
    EXPECT_TRUE(AggiungiInteresse(m_db, "C2", CategoriaInteresse::Linea, "", "L1", "", kAdesso));
    EXPECT_EQ(shown(), QStringList({"Ditta", "Linea", "Prod. [F/X]", "Prod. [G/X]", "Tipo"}));
    db::Recordset rs = m_db.openRecordset(
        "SELECT COD_DITTA, CODPRO, COD_LINEA, DESCR, LASTUPDATE FROM PRODINT WHERE TIPO_REGOLA = 'D'",
        db::RecordsetType::Snapshot);
    // For a firm the code travels in the cmp1 argument and lands in COD_DITTA, while the product
    // and line columns stay NULL.
    EXPECT_EQ(rs.value(0).toString(), "F");
    EXPECT_TRUE(rs.value(1).isNull());
    EXPECT_TRUE(rs.value(2).isNull());
    EXPECT_EQ(rs.value(3).toString(), "descr F");
    EXPECT_EQ(rs.value(4).toDateTime(), kAdesso);
    // Returns how many rows were removed: the five accepted for C1, with neither the refused
    // duplicates nor C2's row.
    EXPECT_EQ(EliminaInteressi(m_db, "C1"), 5);
    EXPECT_TRUE(shown().isEmpty());
}

TEST_F(CliInterLogicTest, AnUnknownKindShowsAQuestionMark) {
    m_db.execute("INSERT INTO PRODINT (CODCLI, TIPO_REGOLA) VALUES ('C1', 'Z')");
    EXPECT_EQ(shown(), QStringList({"?"}));
}

TEST(CliInterRulesTest, SortsNotesAndSelections) {
    // Each row gives the field of the initial sort, then those of a click on heading 0 (code) and
    // heading 1 (description). Products start by code, the other kinds by description or name.
    struct { CategoriaInteresse c; const char* iniziale; const char* codice; const char* descr; } casi[] = {
        {CategoriaInteresse::Prodotto, "CODICE", "CODICE", "DESCR"},
        {CategoriaInteresse::Ditta, "RAGSOC", "COD", "RAGSOC"},
        {CategoriaInteresse::Linea, "DESCR", "LINEA", "DESCR"},
        {CategoriaInteresse::Tipo, "DESCR", "COD", "DESCR"},
    };
    for (const auto& c : casi) {
        EXPECT_EQ(CampoOrdineIniziale(c.c), c.iniziale);
        EXPECT_EQ(CampoOrdineIntestazione(c.c, 0), c.codice);
        EXPECT_EQ(CampoOrdineIntestazione(c.c, 1), c.descr);
    }
    // Each CR LF pair becomes one space, so two in a row leave two spaces; the quote is left
    // alone.
    EXPECT_EQ(TogliACapo("a\r\nb"), "a b");
    EXPECT_EQ(TogliACapo("l'a\r\n\r\nb"), "l'a  b");
    // The quote in the code is doubled inside the formula, so D'A becomes 'D''A'.
    EXPECT_EQ(SelezioneInteressi("D'A"), "{PRODINT.CODCLI} = 'D''A';");
    EXPECT_EQ(SelezioneAttivitaDitte("C1"), "{PRODINT.CODCLI} = 'C1' and {PRODINT.TIPO_REGOLA}='D'");
}

}  // namespace
}  // namespace ordivo::masterdata

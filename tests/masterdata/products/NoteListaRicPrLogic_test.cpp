/*
 * Checks three helpers around the product card on a small archive: saving a product's note,
 * listing one firm's products, and the texts, appearance codes and scroll steps of the search
 * prompt. The fixture seeds three products for two firms. The note test saves through an open row
 * and re-reads the table with a separate snapshot, so it sees what was written and not what the
 * caller's recordset holds. The prompt checks use no rows.
 */
#include "masterdata/products/ListaProdLogic.h"
#include "masterdata/products/NoteproLogic.h"
#include "masterdata/products/RicPrLogic.h"

#include "support/ArchiveFixture.h"
#include "support/QStringPrinter.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <gtest/gtest.h>

namespace ordivo::masterdata {
namespace {

const QDateTime kAdesso(QDate(2024, 6, 3), QTime(10, 0), Qt::UTC);

class ProductSidesTest : public test::ArchiveTest {
protected:
    void SetUp() override {
        test::ArchiveTest::SetUp();
        // B2 goes in before A1 and holds a Null note, so neither the sort nor the first note save
        // can pass by insertion order or by an empty text already in place.
        for (const char* row : {"'B2', 'D1', 'Zeta', NULL", "'A1', 'D1', 'Alfa', 'vecchia'",
                                "'C3', 'D2', 'Beta', NULL"})
            m_db.execute(QString("INSERT INTO PRODOTTI (CODICE, FORNITORE, DESCR, NOTE) VALUES "
                                 "(%1)").arg(row));
    }
    // An invalid QVariant, returned for no row, is also null, so an isNull check alone cannot tell
    // a missing row from a Null field.
    QVariant stored(const QString& sql) {
        db::Recordset rs = m_db.openRecordset(sql, db::RecordsetType::Snapshot);
        return rs.eof() ? QVariant() : rs.value(0);
    }
};

TEST_F(ProductSidesTest, NotesWriteOnEveryCloseAndStampOnlyAChange) {
    db::Recordset rs = m_db.openRecordset("SELECT * FROM PRODOTTI WHERE CODICE = 'B2'");
    EXPECT_EQ(LeggiNote(rs), "");
    SalvaNote(rs, "", "", kAdesso);  // untouched Null note: an empty text, no stamp
    EXPECT_EQ(stored("SELECT NOTE FROM PRODOTTI WHERE CODICE='B2'").toString(), "");
    EXPECT_FALSE(stored("SELECT NOTE FROM PRODOTTI WHERE CODICE='B2'").isNull());
    EXPECT_TRUE(stored("SELECT LASTUPDATE FROM PRODOTTI WHERE CODICE='B2'").isNull());
    SalvaNote(rs, "", "consegna al mattino", kAdesso);
    EXPECT_EQ(stored("SELECT NOTE FROM PRODOTTI WHERE CODICE='B2'").toString(),
              "consegna al mattino");
    EXPECT_EQ(stored("SELECT LASTUPDATE FROM PRODOTTI WHERE CODICE='B2'").toDateTime(), kAdesso);
    EXPECT_EQ(rs.value("CODICE").toString(), "B2");  // the caller's row stays current
}

TEST_F(ProductSidesTest, FirmListOpensPositionsAndSorts) {
    struct Case { const char* id; QString cdPro, cdDitta; int rows; QString current; };
    const Case cases[] = {
        {"named_product", "A1", "D1", 2, "A1"},
        {"code_the_firm_lacks", "C3", "D1", 2, ""},  // first row, whichever it is
        {"no_products", "", "D9", 0, ""},
        {"empty_firm", "", "", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        db::Recordset rs = ApriProdottiDitta(m_db, c.cdDitta);
        EXPECT_EQ(rs.recordCount(), c.rows);
        PosizionaListaProd(rs, c.cdPro, c.cdDitta);
        if (!c.current.isEmpty()) {
            EXPECT_EQ(rs.value("CODICE").toString(), c.current);
        } else if (c.rows > 0) {
            EXPECT_EQ(rs.absolutePosition(), 0);
        }
    }
    db::Recordset rs = ApriProdottiDitta(m_db, "D1");
    rs.moveLast();
    // The source stands on its last row, yet the sorted set opens on its first: the position is
    // not carried over.
    db::Recordset sorted = OrdinaProdottiDitta(rs, "DESCR");
    EXPECT_EQ(sorted.absolutePosition(), 0);
    EXPECT_EQ(sorted.value("DESCR").toString(), "Alfa");
    sorted.moveNext();
    EXPECT_EQ(sorted.value("DESCR").toString(), "Zeta");
    EXPECT_EQ(TitoloListaProd("D1"), "Prodotti della ditta codice  << D1 >>");
}

TEST_F(ProductSidesTest, PromptTextsAndAppearance) {
    EXPECT_EQ(TestoRichiesta(""), "Inserire ...");
    EXPECT_EQ(TestoRichiesta("Scegliere la linea"), "Scegliere la linea");
    EXPECT_EQ(QueryCodici("LINEE", "DESCR", "LINEA"), "SELECT DESCR,LINEA FROM LINEE ORDER BY DESCR");
    EXPECT_EQ(ComparsaDa(0), Comparsa::ScorriRidisegnando);
    EXPECT_EQ(ComparsaDa(1), Comparsa::Scorri);
    EXPECT_EQ(ComparsaDa(2), Comparsa::Centrata);
    // The 800 from -500 to 300 split into 100 steps is 8 a step, so step 1 gives -492. For 301,
    // whole steps of 8 would end at 300, hence the check on the last step.
    EXPECT_EQ(PosizioneScorrimento(-500, 300, 1), -492);
    EXPECT_EQ(PosizioneScorrimento(-500, 301, 100), 301);  // the last step lands exactly
}

}  // namespace
}  // namespace ordivo::masterdata

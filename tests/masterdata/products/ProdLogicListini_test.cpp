/*
 * Tests how a product's values in a price list are shown, edited and written back, and what a
 * product deletion takes with it. RigheListino picks the row source: for the main list the
 * product's own row in PRODOTTI, for another list a row of LISTINI_DETT. A test chooses the list,
 * positions on a product, reads the row into display texts, changes some, and saves by comparing
 * shown with typed texts. Results are read back with fresh SQL, and once through the product set
 * that the card shares.
 */
#include "masterdata/products/ProdLogicListini.h"

#include "masterdata/products/ProdLogic.h"
#include "support/ArchiveFixture.h"
#include "support/QStringPrinter.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <gtest/gtest.h>

namespace ordivo::masterdata {
namespace {

const QDateTime kAdesso(QDate(2024, 6, 3), QTime(10, 0), Qt::UTC);
// Far from kAdesso, so a LASTUPDATE still equal to it proves that a save left the stamp alone.
const QDateTime kPrima(QDate(2020, 1, 1), QTime(8, 0), Qt::UTC);

class ProdLogicListiniTest : public test::ArchiveTest {
protected:
    void SetUp() override {
        test::ArchiveTest::SetUp();
        m_db.execute("INSERT INTO PRODOTTI (CODICE, FORNITORE, DESCR, LINEA, PREZZO, SCONTO, "
                     "LASTUPDATE) VALUES ('P1', 'D1', 'Vite', 'L1', 12.5, 7.5, ?)",
                     db::ExecuteMode::FailOnError, {kPrima});
        m_db.execute("INSERT INTO PRODOTTI (CODICE, FORNITORE, DESCR) VALUES ('P2', 'D1', 'Dado')");
        m_db.execute("INSERT INTO LISTINI (ID_INTERNO, DESCR, NUMDEC) VALUES ('PRINCIPALE', "
                     "'Principale', 2)");
        m_db.execute("INSERT INTO LISTINI (ID_INTERNO, DESCR, NUMDEC) VALUES ('L2', 'Due', 0)");
        // Price and discount carry more decimals than the list's NUMDEC of 0, so saving the
        // displayed text back would visibly lose digits.
        m_db.execute("INSERT INTO LISTINI_DETT (ID_INTERNO, CODICE, FORNITORE, PREZZO, SCONTO, "
                     "LASTUPDATE) VALUES ('L2', 'P1', 'D1', 1234567.89, 7.5, ?)",
                     db::ExecuteMode::FailOnError, {kPrima});
    }
    QVariant stored(const QString& sql) {
        db::Recordset rs = m_db.openRecordset(sql, db::RecordsetType::Snapshot);
        return rs.eof() ? QVariant() : rs.value(0);
    }
    int count(const QString& sql) { return stored(sql).toInt(); }
};

TEST_F(ProdLogicListiniTest, ValuesAreFormattedByBoxAndList) {
    struct Case { const char* id; QVariant value; int decimals; const char* shown; };
    const Case cases[] = {
        {"zero_decimals_rounds", 1234.4, 0, "1.234"},
        {"list_decimals", 1234.56, 2, "1.234,56"},
        {"weight_five", 0.25, 5, "0,25000"},
        {"null_discount", QVariant(), 2, "0,00"},
        {"text_not_number", QString("abc"), 1, "0,0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Shown text is Italian style, with a dot for thousands and a comma for decimals; Null and
        // non-numeric values come out as zero with the requested decimals.
        EXPECT_EQ(FormattaValoreListino(c.value, c.decimals), c.shown);
    }
    // Weight has its own 5 decimals even when the list asks for 0, while the price follows the
    // list's count.
    EXPECT_EQ(DecimaliValoreListino(13, 0), 5);  // PESO
    EXPECT_EQ(DecimaliValoreListino(0, 3), 3);   // PREZZO
    EXPECT_EQ(CampoValoreListino(kValoreTrasp), "TRASP");
}

// What the user did not change keeps its stored value and precision; a change is stamped.
TEST_F(ProdLogicListiniTest, WriteBackTouchesOnlyChangedBoxes) {
    RigheListino righe(m_db);
    righe.ImpostaListino("L2", nullptr);
    ASSERT_TRUE(righe.Posiziona("P1", "D1", std::nullopt));
    const TestiListino shown = LeggiValoriListino(*righe.riga(), 0);
    EXPECT_EQ(shown[4], "8");  // 7,5 shown with the list's 0 decimals
    // Equal texts mean nothing changed: the result is 0 and the stored 7.5 is not overwritten by
    // the rounded 8 on screen.
    EXPECT_EQ(SalvaValoriListino(*righe.riga(), shown, shown, kAdesso), 0);
    EXPECT_EQ(stored("SELECT LASTUPDATE FROM LISTINI_DETT").toDateTime(), kPrima);

    TestiListino typed = shown;
    typed[kValoreIva] = "22";
    typed[kValoreCodProListino] = "00123";
    // The result counts changed boxes, here the VAT and the list's product code; discount and
    // price keep their stored values although the row is written.
    EXPECT_EQ(SalvaValoriListino(*righe.riga(), shown, typed, kAdesso), 2);
    EXPECT_DOUBLE_EQ(stored("SELECT SCONTO FROM LISTINI_DETT").toDouble(), 7.5);
    EXPECT_DOUBLE_EQ(stored("SELECT PREZZO FROM LISTINI_DETT").toDouble(), 1234567.89);
    EXPECT_EQ(stored("SELECT CODPRO_LISTINO FROM LISTINI_DETT").toString(), "00123");
    EXPECT_DOUBLE_EQ(stored("SELECT IVA FROM LISTINI_DETT").toDouble(), 22);
    EXPECT_EQ(stored("SELECT LASTUPDATE FROM LISTINI_DETT").toDateTime(), kAdesso);

    // A Double typed with its digits keeps them.
    TestiListino price = typed;
    price[0] = "2.345.678,91";
    // The previous typed texts serve as the shown ones, so the price is the single difference to
    // be written.
    SalvaValoriListino(*righe.riga(), typed, price, kAdesso);
    EXPECT_DOUBLE_EQ(stored("SELECT PREZZO FROM LISTINI_DETT").toDouble(), 2345678.91);
}

TEST_F(ProdLogicListiniTest, MainListReadsAndWritesTheProductRow) {
    db::Recordset prodotti = m_db.openRecordset(QueryProdotti(0));
    RigheListino righe(m_db);
    // The main list works on the product set itself, so the set must be given here and the
    // bookmark below must come from it.
    righe.ImpostaListino("PRINCIPALE", &prodotti);
    EXPECT_TRUE(righe.principale());
    ASSERT_TRUE(righe.Posiziona("P1", "D1", prodotti.bookmark()));
    const TestiListino shown = LeggiValoriListino(*righe.riga(), 2);
    EXPECT_EQ(shown[0], "12,50");
    TestiListino typed = shown;
    typed[0] = "13,25";
    SalvaValoriListino(*righe.riga(), shown, typed, kAdesso);
    EXPECT_DOUBLE_EQ(stored("SELECT PREZZO FROM PRODOTTI WHERE CODICE='P1'").toDouble(), 13.25);
    EXPECT_EQ(stored("SELECT LASTUPDATE FROM PRODOTTI WHERE CODICE='P1'").toDateTime(), kAdesso);
    EXPECT_DOUBLE_EQ(prodotti.value("PREZZO").toDouble(), 13.25);  // the card's set sees it

    // A new sort replaces the product set; the row source follows it.
    db::Recordset perDescrizione = m_db.openRecordset(QueryProdotti(4));
    righe.Riclona(perDescrizione);
    // Posiziona tests the row at the bookmark instead of searching: the new set stands on P2, so
    // P1 is refused although the set contains it.
    EXPECT_TRUE(righe.Posiziona("P2", "D1", perDescrizione.bookmark()));  // "Dado" first
    EXPECT_FALSE(righe.Posiziona("P1", "D1", perDescrizione.bookmark()));
}

TEST_F(ProdLogicListiniTest, SecondaryListRowsAddedAndDeleted) {
    RigheListino righe(m_db);
    righe.ImpostaListino("L2", nullptr);
    EXPECT_FALSE(righe.Posiziona("P2", "D1", std::nullopt));
    EXPECT_EQ(righe.riga(), nullptr);
    righe.AggiungiRiga("P2", "D1");
    ASSERT_NE(righe.riga(), nullptr);
    EXPECT_EQ(count("SELECT COUNT(*) FROM LISTINI_DETT WHERE CODICE='P2' AND ID_INTERNO='L2'"), 1);
    // Deletes the row that AggiungiRiga left current, and riga is null again afterwards; the P1
    // row of the same list must survive.
    righe.EliminaRiga();
    EXPECT_EQ(righe.riga(), nullptr);
    EXPECT_EQ(count("SELECT COUNT(*) FROM LISTINI_DETT WHERE CODICE='P2'"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM LISTINI_DETT WHERE CODICE='P1'"), 1);
}

TEST_F(ProdLogicListiniTest, TransportAndAssociationRules) {
    struct Trasp { const char* perc; const char* unit; bool conflict; };
    for (const Trasp& t : {Trasp{"5", "0,50", true}, Trasp{"0", "0,50", false},
                           Trasp{"5", "", false}, Trasp{"abc", "1", false}}) {
        SCOPED_TRACE(std::string(t.perc) + "/" + t.unit);
        // A conflict needs both values to be non-zero numbers: 5 with 0,50 clashes, while 0, an
        // empty text or abc counts as no value.
        EXPECT_EQ(ConflittoTrasporto(t.perc, t.unit), t.conflict);
    }
    EXPECT_EQ(TestoNumericoOZero("12a"), "0");
    EXPECT_EQ(TestoNumericoOZero("1,5"), "1,5");

    struct Assoc { const char* id; TestataListino head; bool accepted; };
    const Assoc cases[] = {
        {"open_head", {"L", "", "", ""}, true},
        {"same_firm", {"L", "d1", "", ""}, true},
        {"other_firm", {"L", "D2", "", ""}, false},
        {"firm_ok_line_differs", {"L", "D1", "L9", ""}, false},
        {"firm_and_line", {"L", "D1", "L1", ""}, true},
    };
    for (const Assoc& c : cases) {
        SCOPED_TRACE(c.id);
        // An empty firm or line in the head accepts anything; a filled one must match, ignoring
        // case for the firm (d1 accepts D1). Firm D1 with line L9 is refused because both must
        // agree.
        EXPECT_EQ(ListinoAccettaProdotto(c.head, "D1", "L1"), c.accepted);
    }
}

TEST_F(ProdLogicListiniTest, DeletingAProductTakesItsRowsColoursAndVariants) {
    m_db.execute("INSERT INTO PRODOTTI (CODICE, FORNITORE, DESCR) VALUES ('P1', 'D2', 'Altra')");
    m_db.execute("INSERT INTO PRODOTTI (CODICE, FORNITORE, DESCR) VALUES ('P3', 'D1', 'Solo')");
    for (const char* code : {"P1", "P3"}) {
        m_db.execute("INSERT INTO PRODCOL (IDPROD, IDCOLORE) VALUES (?, 'R')",
                     db::ExecuteMode::FailOnError, {code});
        m_db.execute("INSERT INTO VARIANTI (CODPRO, CODVAR) VALUES (?, 'V1')",
                     db::ExecuteMode::FailOnError, {code});
        m_db.execute("INSERT INTO LISTINI_DETT (ID_INTERNO, CODICE, FORNITORE) VALUES ('L3', ?, "
                     "'D1')", db::ExecuteMode::FailOnError, {code});
    }
    // Another firm still has P1: its colours and variants stay.
    EliminaProdotto(m_db, "P1", "D1");
    EXPECT_EQ(count("SELECT COUNT(*) FROM PRODOTTI WHERE CODICE='P1'"), 1);
    // Both the L2 row from SetUp and the L3 row added here belong to D1, so none remain for P1.
    EXPECT_EQ(count("SELECT COUNT(*) FROM LISTINI_DETT WHERE CODICE='P1'"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM PRODCOL WHERE IDPROD='P1'"), 1);

    db::Recordset prodotti = m_db.openRecordset(QueryProdotti(0));
    ASSERT_TRUE(PosizionaApertura(prodotti, "P3", "D1"));
    // The callback deletes the product row through the open set, which must stand on P3 first; the
    // call for P1, made without one, leaves that delete to the function.
    EliminaProdotto(m_db, "P3", "D1", [&] { prodotti.deleteRecord(); });
    EXPECT_EQ(count("SELECT COUNT(*) FROM PRODOTTI WHERE CODICE='P3'"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM PRODCOL WHERE IDPROD='P3'"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM VARIANTI WHERE CODPRO='P3'"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM LISTINI_DETT WHERE CODICE='P3'"), 0);

    // A failure halfway leaves everything as it was.
    EXPECT_ANY_THROW(EliminaProdotto(m_db, "P2", "D1", [] { throw std::runtime_error("x"); }));
    EXPECT_EQ(count("SELECT COUNT(*) FROM PRODOTTI WHERE CODICE='P2'"), 1);
}

}  // namespace
}  // namespace ordivo::masterdata

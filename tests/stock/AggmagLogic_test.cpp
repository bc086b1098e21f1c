// The posting as a table of cases: each starts from the fixture's products (P1 of F1 at 12,
// P2 of F2 at 5) and rows of its own, and reads back levels, cost and marks.
#include "stock/AggmagLogic.h"

#include "StockFixture.h"

#include "platform/vb/Error.h"

#include <gtest/gtest.h>

namespace ordivo::stock {
namespace {

class AggmagTest : public test::StockTest {
protected:
    void carico(const QVariant& data, const QString& codpro, const QVariant& ditta,
                const QVariant& qta, double prezzo, const QString& segno = "+",
                const QString& stato = "N") {
        exec("INSERT INTO DETT_MAG (CAUS, DATA, COD, NDOC, CODPRO, DITTA, QTA, STATO, PREZZO, SEGNO) "
             "VALUES ('CAR', ?, 'F1', '1', ?, ?, ?, ?, ?, ?)",
             {data, codpro, ditta, qta, stato, prezzo, segno});
    }
    QString giacenza(const QString& cod, const QString& ditta) {
        return valore("SELECT GIACENZA FROM PRODOTTI WHERE CODICE=? AND FORNITORE=?", {cod, ditta});
    }
    QString costo(const QString& cod, const QString& ditta) {
        return valore("SELECT COSTO FROM PRODOTTI WHERE CODICE=? AND FORNITORE=?", {cod, ditta});
    }
    int nonRegistrate() { return conta("SELECT COUNT(*) FROM DETT_MAG WHERE STATO='N'"); }
    const QDate dal{2024, 1, 1};
    const QDate al{2024, 3, 31};
};

TEST_F(AggmagTest, PostsThePeriodOnceWithTheLatestIncomingPrice) {
    carico(test::giorno(2024, 2, 1), "P1", "F1", 10, 4);
    carico(test::giorno(2024, 3, 31), "P1", "F1", 3, 0, "-");  // the end date counts
    carico(test::giorno(2024, 1, 5), "P1", "F1", 1, 9);         // older price
    carico(test::giorno(2024, 4, 1), "P1", "F1", 100, 7);       // after the period
    AggiornaGiacenze(m_db, dal, al, false);
    EXPECT_EQ(giacenza("P1", "F1"), "20");  // 12 + 10 - 3 + 1
    EXPECT_EQ(costo("P1", "F1"), "4");
    EXPECT_EQ(nonRegistrate(), 1);
    AggiornaGiacenze(m_db, dal, al, false);  // twice changes nothing
    EXPECT_EQ(giacenza("P1", "F1"), "20");
    EXPECT_EQ(nonRegistrate(), 1);
}

// Rows of one day: the one entered last gives the cost, whatever its price, and an edit of an
// earlier row afterwards does not make it later.
struct StessoGiornoCase {
    const char* id;
    double primo, secondo;
    bool primoModificato;
    const char* costo;
    double giornoDopo = 0;  // the price of a row of the next day, 0 for none
};
void PrintTo(const StessoGiornoCase& c, std::ostream* os) { *os << c.id; }

const StessoGiornoCase kStessoGiorno[] = {
    {"lower_entered_last", 6, 4, false, "4"},
    {"higher_entered_last", 4, 6, false, "6"},
    {"first_edited_afterwards", 6, 4, true, "4"},
    {"a_later_day_wins", 6, 4, false, "5", 5},
};
class AggmagStessoGiorno : public AggmagTest,
                           public ::testing::WithParamInterface<StessoGiornoCase> {};
TEST_P(AggmagStessoGiorno, TheRowEnteredLastGivesTheCost) {
    const StessoGiornoCase& c = GetParam();
    carico(test::giorno(2024, 3, 5), "P1", "F1", 1, c.primo);
    carico(test::giorno(2024, 3, 5), "P1", "F1", 2, c.secondo);
    if (c.primoModificato)
        exec("UPDATE DETT_MAG SET QTA=3 WHERE PREZZO=?", {c.primo});
    if (c.giornoDopo > 0)
        carico(test::giorno(2024, 3, 6), "P1", "F1", 1, c.giornoDopo);
    AggiornaGiacenze(m_db, dal, al, false);
    EXPECT_EQ(costo("P1", "F1"), c.costo);
}
INSTANTIATE_TEST_SUITE_P(Aggmag, AggmagStessoGiorno, ::testing::ValuesIn(kStessoGiorno),
                         [](const auto& i) { return std::string(i.param.id); });

TEST_F(AggmagTest, RowsReachTheirProducts) {
    struct Caso {
        const char* nome;
        QVariant ditta;
        QVariant qta;
        const char* segno;
        const char* attesaF1;
        const char* attesaF2;
    };
    exec("INSERT INTO PRODOTTI (CODICE, FORNITORE, DESCR, GIACENZA) VALUES ('P1', 'F2', 'Vite bis', 0)");
    for (const Caso& c : {Caso{"firm F1 only", "F1", 2, "+", "14", "0"},
                          Caso{"no firm: both", QVariant(), 2, "+", "14", "2"},
                          Caso{"blank firm: both", "", 2, "+", "14", "2"},
                          Caso{"sign X subtracts", "F1", 2, "X", "10", "0"},
                          Caso{"Null quantity counts 0", "F1", QVariant(), "+", "12", "0"}}) {
        SCOPED_TRACE(c.nome);
        exec("DELETE FROM DETT_MAG");
        exec("UPDATE PRODOTTI SET GIACENZA=12 WHERE FORNITORE='F1'");
        exec("UPDATE PRODOTTI SET GIACENZA=0 WHERE CODICE='P1' AND FORNITORE='F2'");
        carico(test::giorno(2024, 2, 1), "P1", c.ditta, c.qta, 0, c.segno);
        AggiornaGiacenze(m_db, dal, al, false);
        EXPECT_EQ(giacenza("P1", "F1"), c.attesaF1);
        EXPECT_EQ(giacenza("P1", "F2"), c.attesaF2);
        EXPECT_EQ(nonRegistrate(), 0);
    }
}

TEST_F(AggmagTest, UnknownCodeIsMarkedAndNullLevelsStartAtZero) {
    exec("UPDATE PRODOTTI SET GIACENZA=NULL WHERE CODICE='P2'");
    carico(test::giorno(2024, 2, 1), "NOPE", "F1", 5, 3);
    AggiornaGiacenze(m_db, dal, al, false);
    EXPECT_EQ(nonRegistrate(), 0);
    EXPECT_EQ(giacenza("P2", "F2"), "0");
    EXPECT_EQ(giacenza("P1", "F1"), "12");
}

TEST_F(AggmagTest, FullRecalculationCountsEveryRowAgain) {
    carico(test::giorno(2023, 6, 1), "P1", "F1", 8, 2, "+", "S");   // posted, outside
    carico(test::giorno(2023, 7, 1), "P1", "F1", 1, 5, "-", "N");   // not posted, outside
    carico(test::giorno(2024, 2, 1), "P1", "F1", 3, 6, "+", "N");
    AggiornaGiacenze(m_db, dal, al, true);
    EXPECT_EQ(giacenza("P1", "F1"), "10");  // 8 - 1 + 3, the stored 12 dropped
    EXPECT_EQ(giacenza("P2", "F2"), "0");   // no rows at all
    EXPECT_EQ(costo("P1", "F1"), "6");      // the cost looks at the period only
    EXPECT_EQ(nonRegistrate(), 0);
}

TEST_F(AggmagTest, AFailureAtAnyStepLeavesLevelsAndMarksAsTheyWere) {
    carico(test::giorno(2024, 2, 1), "P1", "F1", 10, 9);
    for (int passo = 1; passo <= 4; ++passo) {
        SCOPED_TRACE(passo);
        EXPECT_THROW(AggiornaGiacenze(m_db, dal, al, false,
                                      [&](int n) {
                                          if (n == passo) throw vb::Error(3045);
                                      }),
                     vb::Error);
        EXPECT_EQ(giacenza("P1", "F1"), "12");
        EXPECT_EQ(costo("P1", "F1"), "4");
        EXPECT_EQ(nonRegistrate(), 1);
    }
}

}  // namespace
}  // namespace ordivo::stock

// The causals' cells accept only their values, exactly, and a causal in use keeps its code.
#include "stock/CausmagLogic.h"

#include "StockFixture.h"

#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

namespace ordivo::stock {
namespace {

// Cell checks are table-driven: each case hands ControllaCellaCausale a column and a value, then
// compares acceptance, message and the value to store. They need no database and run on a plain
// parameterised fixture. The other two tests build on StockTest: one adds a document and then a
// bare row to see when CausaleUsata turns true, the other reads the position caption from
// recordsets.
struct CellaCase {
    const char* id;
    int colonna;
    QVariant valore;
    bool ok;
    const char* messaggio;
    QVariant memorizzato;
};
const CellaCase kCelle[] = {
    {"sign_plus", ColSegno, "+", true, "", "+"},
    {"sign_x", ColSegno, "x", false, kSegnoErrato, {}},
    {"ddt_lower_s", ColBolla, "s", false, kBollaErrata, {}},  // exact: lower case refused
    {"ddt_S", ColBolla, "S", true, "", "S"},
    {"clifor_cleared", ColCliFor, QVariant(), true, "", QVariant()},
    {"clifor_empty_text", ColCliFor, "", true, "", ""},
    {"clifor_x", ColCliFor, "X", false, kCliForErrato, {}},
    {"description_cut", ColDescrizione, "abcdefghijkl", true, "", "abcdefghij"},
    {"blanks_not_counted", ColDescrizione, " abcdefghij ", true, "", " abcdefghij "},
};

class CellaCausaleTest : public ::testing::TestWithParam<CellaCase> {};

TEST_P(CellaCausaleTest, AcceptsOnlyItsValues) {
    const CellaCase& c = GetParam();
    // The 10 is the text limit. Twelve letters come back as the first ten, while " abcdefghij ",
    // also twelve characters, passes whole because its outer blanks do not count.
    const EsitoCellaCausale e = ControllaCellaCausale(c.colonna, c.valore, 10);
    EXPECT_EQ(e.ok, c.ok);
    EXPECT_EQ(e.messaggio, QString::fromUtf8(c.messaggio));
    if (c.ok) { EXPECT_EQ(e.valore, c.memorizzato); }
}

// The id becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, CellaCausaleTest, ::testing::ValuesIn(kCelle),
                         [](const auto& info) { return std::string(info.param.id); });

class CausaleUsataTest : public test::StockTest {};

TEST_F(CausaleUsataTest, ACausalOfAStoredDocumentIsInUse) {
    // Asked before any document exists, so the later true can only come from documento.
    EXPECT_FALSE(CausaleUsata(m_db, "VEN"));
    documento("VEN", test::giorno(2024, 3, 5), "C1", "1");
    EXPECT_TRUE(CausaleUsata(m_db, "VEN"));
    EXPECT_TRUE(CausaleUsata(m_db, "ven"));  // codes compare without case, as keys do
    riga("CAR", test::giorno(2024, 3, 5), "F1", "9", "P1", "F1", 1);  // rows alone count too
    EXPECT_TRUE(CausaleUsata(m_db, "CAR"));
}

TEST_F(CausaleUsataTest, PositionCaption) {
    db::Recordset vuoto = m_db.openRecordset("SELECT * FROM CAUSMAG WHERE COD='none'",
                                             db::RecordsetType::Dynaset);
    EXPECT_EQ(PosizioneCausale(vuoto), "0/0");
    db::Recordset rs = m_db.openRecordset("SELECT * FROM CAUSMAG", db::RecordsetType::Dynaset);
    rs.moveLast();
    EXPECT_EQ(PosizioneCausale(rs), "2/2");
}

}  // namespace
}  // namespace ordivo::stock

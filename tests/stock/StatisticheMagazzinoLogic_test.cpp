// The stock reports' file names and selection formulas as text, and the period row of CONFIG.
#include "stock/StatisticheMagazzinoLogic.h"

#include "StockFixture.h"

#include <gtest/gtest.h>

namespace ordivo::stock {
namespace {

// Compares the stock reports' file names and selection formulas as whole strings, so every space
// counts, including the one that ends this constant and separates it from the next clause. Choices
// are filled in by hand and passed to the name and formula functions without opening a window. The
// moved products' formula holds no dates: it refers to DATA1 and DATA2 of CONFIG, and the last
// test therefore runs ScriviPeriodo on a scratch database to check the row those fields come from.
constexpr const char* kPeriodo =
    "{DETT_MAG.DATADOC} >= {CONFIG.DATA1} and {DETT_MAG.DATADOC} <= {CONFIG.DATA2} ";

TEST(StatisticheMagazzino, MovedProductsNameAndFormula) {
    struct Caso {
        const char* nome;
        SceltaMovimentati s;
        const char* file;
        QString formula;
    };
    SceltaMovimentati base;
    SceltaMovimentati entrambi = base;
    // With both signs wanted the SEGNO clause is left out altogether, as the expected formula
    // below shows.
    entrambi.carichi = true;
    SceltaMovimentati carichi = base;
    carichi.scarichi = false;
    carichi.carichi = true;
    SceltaMovimentati prodotto = base;
    // The firm clause comes before the product clause, and the apostrophe in P'1 is doubled.
    prodotto.perDitta = prodotto.unaDitta = prodotto.unProdotto = true;
    prodotto.ditta = "F1";
    prodotto.prodotto = "P'1";
    SceltaMovimentati fornitori = base;
    fornitori.giornaliero = false;
    fornitori.perInteressato = true;
    // 1 selects suppliers and 2 clients, which changes both the end of the file name (IF or IC)
    // and the letter compared with CF. Either case of the letter is accepted, and the pair is in
    // parentheses because "or" binds more loosely than "and".
    fornitori.interessato = 1;
    SceltaMovimentati cliente = base;
    cliente.perInteressato = true;
    cliente.interessato = 2;
    cliente.codInteressato = "C1";
    for (const Caso& c : {
             Caso{"daily, outgoing", base, "MovMSN.rpt",
                  QString(kPeriodo) + "and {DETT_MAG.SEGNO}='-' "},
             Caso{"both signs", entrambi, "MovMSN.rpt", kPeriodo},
             Caso{"incoming", carichi, "MovMSN.rpt", QString(kPeriodo) + "and {DETT_MAG.SEGNO}='+' "},
             Caso{"firm then product", prodotto, "MovMSF.rpt",
                  QString(kPeriodo) + "and {DETT_MAG.SEGNO}='-' and {FORNIT.COD}='F1' "
                                      "and {PRODOTTI.CODICE}='P''1' "},
             Caso{"all suppliers", fornitori, "MovMNIF.rpt",
                  QString(kPeriodo) + "and {DETT_MAG.SEGNO}='-' and ({MOVMAG.CF}='F' or "
                                      "{MOVMAG.CF}='f') "},
             Caso{"one client", cliente, "MovMSIC.rpt",
                  QString(kPeriodo) + "and {DETT_MAG.SEGNO}='-' and {DETT_MAG.COD}='C1' and "
                                      "({MOVMAG.CF}='C' or {MOVMAG.CF}='c') "}}) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(NomeReportMovimentati(c.s), c.file);
        EXPECT_EQ(FormulaMovimentati(c.s), c.formula);
    }
}

TEST(StatisticheMagazzino, StockLevelNameFormulaAndNumbers) {
    struct Caso {
        const char* perc;
        const char* fattore;
    };
    // The factor is the percentage divided by 100, written as Visual Basic's Str does: a space in
    // the sign's place and no zero before the point, so 50 gives " .5" and 150 gives " 1.5". An
    // empty box counts as 0.
    for (const Caso& c : {Caso{"50", " .5"}, Caso{"150", " 1.5"}, Caso{"100", " 1"},
                          Caso{"0", " 0"}, Caso{"", " 0"}}) {
        SCOPED_TRACE(c.perc);
        SceltaGiacenze s;
        s.percentuale = true;
        s.testoPercentuale = c.perc;
        EXPECT_EQ(FormulaGiacenze(s),
                  QString("{PRODOTTI.GIACENZA}<=({PRODOTTI.SCMIN}*") + c.fattore + ")");
    }
    SceltaGiacenze minimo;
    EXPECT_EQ(NomeReportGiacenze(minimo), "giapron.rpt");
    // Without the second condition a product with no minimum and no stock would be listed, since
    // 0<=0 holds.
    EXPECT_EQ(FormulaGiacenze(minimo), "{PRODOTTI.GIACENZA}<={PRODOTTI.SCMIN} AND {PRODOTTI.SCMIN}<>0");
    SceltaGiacenze ultimo;
    ultimo.percentuale = true;
    ultimo.testoPercentuale = "50";
    // The last movement changes the report file and adds the link between DETT_MAG and FORNIT; the
    // single firm then adds its own clause after it.
    ultimo.ultimoMovimento = ultimo.unaDitta = true;
    ultimo.ditta = "D'A";
    EXPECT_EQ(NomeReportGiacenze(ultimo), "giapros.rpt");
    EXPECT_EQ(FormulaGiacenze(ultimo), "{PRODOTTI.GIACENZA}<=({PRODOTTI.SCMIN}* .5) and "
                                       "{DETT_MAG.COD}={FORNIT.COD} and {PRODOTTI.FORNITORE}='D''A'");
    // The Italian article depends on how the number is read aloud: "lo" before zero, "l'" before
    // uno and ottantacinque. A number such as 50 gets only a space.
    EXPECT_EQ(ControllaApostrofo(0), "lo 0");
    EXPECT_EQ(ControllaApostrofo(1), "l' 1");
    EXPECT_EQ(ControllaApostrofo(85), "l' 85");
    EXPECT_EQ(ControllaApostrofo(50), " 50");
}

TEST(StatisticheMagazzino, StockSituationFormula) {
    struct Caso {
        const char* nome;
        SceltaSituazione s;
        const char* formula;
    };
    // The line clause starts with its own space, which is why two spaces follow AND when a firm
    // precedes it, and why it begins with one when it stands alone.
    for (const Caso& c :
         {Caso{"nothing", {}, ""},
          Caso{"stock only", {false, false, true, "", ""}, " {PRODOTTI.GIACENZA}>0"},
          Caso{"firm and line", {true, true, false, "X1", "L2"},
               "{PRODOTTI.FORNITORE}='X1' AND  {PRODOTTI.LINEA}='L2'"},
          Caso{"line only", {false, true, false, "", "L'2"}, " {PRODOTTI.LINEA}='L''2'"}}) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(FormulaSituazione(c.s), c.formula);
    }
}

class PeriodoTest : public test::StockTest {};

TEST_F(PeriodoTest, ConfigHoldsOnlyThePeriodRow) {
    db::Database scratch = db::Database::open(scratchFile());
    // Two rows left by other prints show that ScriviPeriodo replaces whatever CONFIG holds; adding
    // its row to them would give a count of 3.
    scratch.execute("INSERT INTO CONFIG (TITOLO) VALUES ('altra stampa')");
    scratch.execute("INSERT INTO CONFIG (TITOLO) VALUES ('altra ancora')");
    ScriviPeriodo(scratch, QDate(2024, 1, 1), QDate(2024, 3, 31));
    db::Recordset rs = scratch.openRecordset("SELECT * FROM CONFIG", db::RecordsetType::Snapshot);
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.value("DATA1").toDateTime().date(), QDate(2024, 1, 1));
    EXPECT_EQ(rs.value("DATA2").toDateTime().date(), QDate(2024, 3, 31));
}

}  // namespace
}  // namespace ordivo::stock

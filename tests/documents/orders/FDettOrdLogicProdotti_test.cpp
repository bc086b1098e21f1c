// Rows completed from the price list: look-ups by code, bar code and firm, prices in both
// currencies, discounts, commissions and the client's terms.
#include "documents/linetools/ListProducts.h"

#include "common/ProgramState.h"

#include "OrderTestArchive.h"

#include "support/QStringPrinter.h"
#include "support/ScriptedPrompter.h"

#include <gtest/gtest.h>

namespace ordivo::documents {
namespace {

// Each test completes one staged row against a small price archive: P1 is sold by two firms, one
// code contains an apostrophe, and L2 is a list besides the main one. A test first adjusts m_ctx,
// the rule or relation tables or the staged row, then calls completa, which hands the opened list
// and the shared context to CompletaInsProdotto. The results are read with row(), which opens the
// table anew, so a test sees what was stored and not what m_row holds.
class CompletaTest : public test::OrderArchiveTest {
protected:
    void SetUp() override
    {
        OrderArchiveTest::SetUp();
        // Products, list rows and rules are emptied, so a look-up can meet only the rows inserted
        // below. FORNIT is not cleared here, F2 is just added to it.
        for (const char* t : {"PRODOTTI", "LISTINI_DETT", "REGOLE"})
            m_db.execute(QString("DELETE * FROM %1").arg(t));
        insert("FORNIT", {{"COD", "F2"}, {"RAGSOC", "Ditta Due"}, {"INATTIVO", 0}});
        // The zeros matter: SC2 and SC4 must drop out of the discount text, and PALLET and
        // CONFEZIONE must come out as 1. QTAMIN 6 is above the staged quantity of 1.
        insert("PRODOTTI", {{"CODICE", "P1"}, {"FORNITORE", "F1"}, {"CODBAR", "8001"},
                            {"DESCR", "Pasta"}, {"PREZZO", 10}, {"SCONTO", 10}, {"SC2", 0},
                            {"SC3", 5}, {"SC4", 0}, {"SC5", 3}, {"QTAMIN", 6}, {"COMP", 0},
                            {"PALLET", 0}, {"CONFEZIONE", 0}, {"QPREZ", 0}, {"IVA", 22},
                            {"PROVV", 7.3}, {"PROVSUB", 2}, {"SCONTOLIRE", 1}});
        // An apostrophe would end a quoted SQL literal, so this code is found only if the look-up
        // handles it.
        insert("PRODOTTI", {{"CODICE", "O'NEIL"}, {"FORNITORE", "F1"}, {"DESCR", "Irish"},
                            {"PREZZO", 4}});
        // The same code under a second firm makes P1 ambiguous when no firm is given.
        insert("PRODOTTI", {{"CODICE", "P1"}, {"FORNITORE", "F2"}, {"DESCR", "Pasta due"},
                            {"PREZZO", 11}});
        // L2 differs from the product in discounts and package, and has no description, so the
        // source of each value can be told apart.
        insert("LISTINI_DETT", {{"ID_INTERNO", "L2"}, {"CODICE", "P1"}, {"FORNITORE", "F1"},
                                {"PREZZO", 10}, {"SCONTO", 15}, {"SC2", 5}, {"CONFEZIONE", 6}});
        insertInto(m_scratch, "DETT_ORD",
                   {{"ID_KEY", 5}, {"RIGA", 1}, {"QTA", 1}, {"CODCLI", "C1"}});
        m_row = m_scratch.openRecordset("SELECT * FROM DETT_ORD");
        m_ctx.descrListino = "Listino base";
    }
    bool completa(const QString& code, const QString& list = "PRINCIPALE",
                  const QString& firm = "F1")
    {
        // The list is opened for F1 even when another firm or none is looked up. multiDitta is
        // read here, so a test must set it before the call.
        return CompletaInsProdotto(m_db, apriRsListino(list, "F1", m_ctx.multiDitta), m_row,
                                   code, firm, m_ctx, m_prompter);
    }
    QVariant row(const char* field)
    {
        db::Recordset rs = m_scratch.openRecordset("SELECT * FROM DETT_ORD");
        return rs.value(field);
    }

    db::Recordset m_row;
    ContestoCompletamento m_ctx;
    ordivo::test::ScriptedPrompter m_prompter;
};

TEST_F(CompletaTest, TheProductFillsTheRow)
{
    ASSERT_TRUE(completa("P1"));
    EXPECT_EQ(row("QTA").toDouble(), 6);        // 1 becomes the minimum
    EXPECT_EQ(row("STRATI").toDouble(), 1);     // 0 is no layer count
    EXPECT_EQ(row("PALLET").toDouble(), 1);
    EXPECT_EQ(row("CONFEZIONE").toDouble(), 1);
    EXPECT_EQ(row("PRERIF").toDouble(), 1);
    // The chain is built from 10, 0, 5, 0 and 3, and the zero steps are left out.
    EXPECT_EQ(row("SCONTOTESTO").toString(), "10+5+3");
    // 7.3 has no exact binary form, so both sides are compared in single precision.
    EXPECT_EQ(row("PROVV").toFloat(), 7.3f);
    EXPECT_EQ(row("PROVSUBP").toDouble(), 2);
    EXPECT_EQ(row("LIB1").toDouble(), 22);
    EXPECT_EQ(row("TIPOCONF").toString(), "Confezioni");
    EXPECT_EQ(row("MODMANUALE").toBool(), false);
    EXPECT_EQ(row("DITTA").toString(), "F1");
}

TEST_F(CompletaTest, ListPriceIsConvertedOnceIntoEachCurrency)
{
    // A list at factor 2 in a document at 1: 10 is 20 in both the base and the document's.
    m_ctx.fattori = {1, 2, 2};
    ASSERT_TRUE(completa("P1"));
    // 10 * 2 = 20; converting a second time would give 40.
    EXPECT_EQ(row("PREZZO").toDouble(), 20);
    EXPECT_EQ(row("PREZZO_VAL").toDouble(), 20);
    // The fixed discount SCONTOLIRE follows the same factor: 1 * 2 = 2.
    EXPECT_EQ(row("SCLIRE_VAL").toDouble(), 2);
}

TEST_F(CompletaTest, APriceInTheRowStaysUnlessTheCodeWasTyped)
{
    m_scratch.execute("UPDATE DETT_ORD SET PREZZO = 7");
    // The update went past m_row, which has to be read again before the completion looks at its
    // price.
    m_row.requery();
    ASSERT_TRUE(completa("P1"));
    EXPECT_EQ(row("PREZZO").toDouble(), 7);
    EXPECT_EQ(row("PREZZO_VAL").toDouble(), 7);
    // This global flag says the code was typed in the grid. It lets the list price 10 replace the
    // 7, and the completion clears it, so a later call does not overwrite a price again.
    common::ProdottoDaGriglia = true;
    ASSERT_TRUE(completa("P1"));
    EXPECT_EQ(row("PREZZO").toDouble(), 10);
    EXPECT_FALSE(common::ProdottoDaGriglia);
}

TEST_F(CompletaTest, TermsOfClientAndRelation)
{
    m_ctx.eseIva = true;
    m_ctx.scontoFisso = true;
    m_ctx.testoScontoFisso = "15+5";
    insert("CLIDITT", {{"CODCLI", "C1"}, {"CODDIT", "F1"}, {"CLIDIREZ", -1}});
    db::Recordset cliDitt = m_db.openRecordset("SELECT * FROM CLIDITT");
    // The context keeps only a pointer, so the recordset must live until the completion has run.
    m_ctx.cliDitt = &cliDitt;
    ASSERT_TRUE(completa("P1"));
    EXPECT_EQ(row("LIB1").toDouble(), 0);
    EXPECT_EQ(row("SCONTOTESTO").toString(), "15+5");
    EXPECT_EQ(row("PROVSUBP").toDouble(), 0);  // a direct client pays no sub-agent
}

TEST_F(CompletaTest, AClientRuleGivesItsPriceAndDiscount)
{
    // The rule matches on firm, client and product together; the staged row carries the client C1.
    m_db.execute("INSERT INTO REGOLE (COD_DITTA, COD_CLIENTE, COD_PRODOTTO, SCONTOTESTO, PREZZO) "
                 "VALUES ('F1', 'C1', 'P1', '3', 8)");
    m_ctx.condDaRelazione = true;
    ASSERT_TRUE(completa("P1"));
    EXPECT_EQ(row("PREZZO").toDouble(), 8);
    EXPECT_EQ(row("PREZZO_VAL").toDouble(), 8);
    EXPECT_EQ(row("SCONTOTESTO").toString(), "3");  // the product's 10+5+3 is not applied
}

TEST_F(CompletaTest, AListOtherThanTheMainOneGivesItsOwnConditions)
{
    ASSERT_TRUE(completa("P1", "L2"));
    EXPECT_EQ(row("SCONTOTESTO").toString(), "15+5");
    EXPECT_EQ(row("CONFEZIONE").toDouble(), 6);
    // The list row has no description, so this one comes from the product.
    EXPECT_EQ(row("DESCR").toString(), "Pasta");
}

TEST_F(CompletaTest, CodesAreFoundByCodeThenBarCode)
{
    ASSERT_TRUE(completa("O'NEIL"));
    EXPECT_EQ(row("DESCR").toString(), "Irish");
    // No product has the code 8001, so the bar code decides, and the row receives the product's
    // own code.
    ASSERT_TRUE(completa("8001"));
    EXPECT_EQ(row("CODPRO").toString(), "P1");
    m_prompter.expectMsgBox(ui::vbOK, "Prodotto inesistente nel listino <<Listino base>>");
    EXPECT_FALSE(completa("NOPE"));
    // A failed look-up leaves the row as the previous completion filled it.
    EXPECT_EQ(row("CODPRO").toString(), "P1");
}

TEST_F(CompletaTest, SeveralFirmsShareACode)
{
    m_ctx.multiDitta = true;
    m_prompter.expectMsgBox(ui::vbOK, "esiste più di un prodotto");
    // The message only warns: the completion still succeeds with P1 present under both F1 and F2.
    ASSERT_TRUE(completa("P1", "PRINCIPALE", ""));
    EXPECT_EQ(m_prompter.pending(), 0);
    // Without a firm a bar code is not looked up.
    m_prompter.expectMsgBox(ui::vbOK, "Prodotto inesistente");
    EXPECT_FALSE(completa("8001", "PRINCIPALE", ""));
}

// The format takes the higher count of decimals, so 3 and 2 give three places, 0 and 2 give two,
// and with 0 and 0 the decimal point goes too.
TEST(FormatoPrezziTest, TheLargerOfListAndCurrencyDecimals)
{
    EXPECT_EQ(formatoPrezzi(3, 2), "###,###,###,##0.000");
    EXPECT_EQ(formatoPrezzi(0, 2), "###,###,###,##0.00");
    EXPECT_EQ(formatoPrezzi(0, 0), "###,###,###,##0");
}

struct DateCase {
    const char* id;
    const char* typed;
    bool refused;
};
// Blanks count as empty and mean no limit. 31/02/2026 has the shape of a date but must still be
// refused.
const DateCase kDates[] = {{"empty_any_date", "", false}, {"blanks_any_date", "   ", false},
                           {"date", "15/03/2026", false}, {"word", "ieri", true},
                           {"no_such_day", "31/02/2026", true}};

class UltimoPrezzoTest : public ::testing::TestWithParam<DateCase> {};

TEST_P(UltimoPrezzoTest, TheLastPriceDateIsEmptyOrADate)
{
    // The check returns a message, and an empty one means the text was accepted.
    EXPECT_EQ(!controllaDataUltimoPrezzo(GetParam().typed).isEmpty(), GetParam().refused);
}
// The id becomes part of the test's name, so it has to be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Dates, UltimoPrezzoTest, ::testing::ValuesIn(kDates),
                         [](const auto& i) { return std::string(i.param.id); });

}  // namespace
}  // namespace ordivo::documents

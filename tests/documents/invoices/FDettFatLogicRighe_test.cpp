// The invoice row grid's cell checks, row numbers, order and deletion on real staged rows.
#include "documents/invoices/FDettFatLogicRighe.h"
#include "documents/linetools/RowAdding.h"

#include "documents/linetools/InvoiceTestArchive.h"

#include "support/QStringPrinter.h"
#include "support/ScriptedPrompter.h"

#include <gtest/gtest.h>

namespace ordivo::documents {
namespace {

// Runs the row grid's functions against DETT_FAT rows that each test inserts in the scratch
// archive. addRow writes them under one fixed ID_KEY and rows() opens them through righeOrdinate
// with the same key. A CellaRiga carries the column, the typed text and the value held before, and
// ControllaCellaFattura may rewrite that text and also change other fields of the recordset's row.
// Tests therefore read side effects back with SQL or a newly opened recordset. Message boxes are
// answered by m_prompter, and the answers have to be queued before the call that asks.
class RigheFatturaTest : public test::InvoiceArchiveTest {
protected:
    // The entries of more go in after the defaults and replace those with the same key, so a test
    // can override CODCLI as well as add columns.
    void addRow(int riga, const QVariantMap& more = {})
    {
        QVariantMap f{{"ID_KEY", 5}, {"RIGA", riga}, {"CODCLI", "C1"}};
        for (auto it = more.begin(); it != more.end(); ++it) f.insert(it.key(), it.value());
        insertInto(m_scratch, "DETT_FAT", f);
    }
    // The 5 has to match the ID_KEY written by addRow, otherwise the recordset comes back empty.
    db::Recordset rows(const QString& campo = "RIGA", const QString& verso = {})
    {
        return righeOrdinate(m_scratch, 5, campo, verso);
    }
    // Lists one field in the recordset's own order, so a sort or a swap can be checked with a
    // single comparison. An empty recordset gives an empty list.
    QStringList column(db::Recordset rs, const char* field)
    {
        QStringList v;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) v << rs.value(field).toString();
        return v;
    }
    ordivo::test::ScriptedPrompter m_prompter;
};

// One typed cell and its expected outcome. The field messaggi is used twice: as the number of
// answers queued beforehand and as the number of messages counted afterwards.
struct CellCase {
    const char* id;
    int colonna;
    const char* testo;
    bool notaCredito;
    const char* iva;         // the row's IVA, "" for Null
    bool manuale;            // the row's MODMANUALE
    bool accettata;
    const char* memorizza;   // what the cell stores when accepted
    int messaggi;
};
// On a credit note both 5 and -5 end as -5, while an invoice keeps the sign it was given. Letters
// are refused in the quantity but accepted in the discount, which is text. A malformed nature is
// accepted and emptied with a message, whereas a valid one on a row taxed at 22 is emptied without
// a message. In column 25 "si" in any case stores 0 and other text stores -1.
const CellCase kCells[] = {
    {"cleared_cell", 8, "  ", false, "22", false, false, "", 0},
    {"letters_in_quantity", 8, "abc", false, "22", false, false, "", 1},
    {"letters_in_discount", 14, "abc", false, "22", false, true, "abc", 0},
    {"credit_note_positive", 8, "5", true, "22", false, true, "-5", 0},
    {"credit_note_negative", 9, "-5", true, "22", false, true, "-5", 0},
    {"invoice_keeps_sign", 8, "-5", false, "22", false, true, "-5", 0},
    {"nature_upper_cased", 17, "n3.1", false, "0", false, true, "N3.1", 0},
    {"nature_6_8", 17, "N6.8", false, "0", false, true, "N6.8", 0},
    {"nature_with_junk", 17, "NABC3", false, "0", false, true, "", 1},
    {"nature_not_n", 17, "X9", false, "0", false, true, "", 1},
    {"nature_on_taxed_row", 17, "N1", false, "22", false, true, "", 0},
    {"manual_locks_price", 11, "5", false, "22", true, false, "", 1},
    {"manual_locks_discount", 14, "10", false, "22", true, false, "", 1},
    {"si_any_case", 25, "si", false, "22", false, true, "0", 0},
    {"other_is_no", 25, "x", false, "22", false, true, "-1", 0},
};

class CellaTest : public RigheFatturaTest, public ::testing::WithParamInterface<CellCase> {};

TEST_P(CellaTest, TypedCellRules)
{
    const CellCase& c = GetParam();
    addRow(1, {{"IVA", QString(c.iva).isEmpty() ? QVariant() : QVariant(QString(c.iva).toInt())},
               {"MODMANUALE", c.manuale}});
    db::Recordset rs = rows();
    CellaRiga cella{c.colonna, c.testo, QVariant()};
    ContestoCellaFattura x;
    x.notaCredito = c.notaCredito;
    // Queues exactly the boxes this case should raise, so a case with 0 runs with no answer ready.
    for (int i = 0; i < c.messaggi; ++i) m_prompter.expectMsgBox(ui::vbOK);
    EXPECT_EQ(ControllaCellaFattura(cella, rs, x, m_prompter), c.accettata);
    // The stored text is compared for accepted cells only; for a refused one memorizza is just a
    // filler.
    if (c.accettata) { EXPECT_EQ(cella.testo, c.memorizza); }
    EXPECT_EQ(m_prompter.messages().size(), c.messaggi);
}
// Test names are built from id, so each id must be unique in the table and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Celle, CellaTest, ::testing::ValuesIn(kCells),
                         [](const auto& i) { return std::string(i.param.id); });

// Typing 2 on row 1 gives A the number 2 and hands the old number 1 to B, so reading by RIGA
// yields B, then A. No two rows end up sharing a number.
TEST_F(RigheFatturaTest, RowNumberSwapsWithItsHolder)
{
    addRow(1, {{"CODPRO", "A"}});
    addRow(2, {{"CODPRO", "B"}});
    db::Recordset rs = rows();
    CellaRiga cella{0, "2", 1};
    ASSERT_TRUE(ControllaCellaFattura(cella, rs, {}, m_prompter));
    EXPECT_EQ(column(rows(), "CODPRO"), QStringList({"B", "A"}));
    CellaRiga lettere{0, "x", 1};
    EXPECT_FALSE(ControllaCellaFattura(lettere, rs, {}, m_prompter));  // silently
    EXPECT_TRUE(m_prompter.messages().isEmpty());
}

TEST_F(RigheFatturaTest, TypedAmountClearsDiscountsAndMarksTheRow)
{
    addRow(1, {{"SCONTOTESTO", "10+5"}, {"SCLIRE_VAL", 3}, {"IMPORTO_VAL", 100}});
    db::Recordset rs = rows();
    // The text equals the previous value of 100, so the cell is accepted without counting as a
    // manual change and the discount "10+5" survives.
    CellaRiga same{12, "100", 100};
    ASSERT_TRUE(ControllaCellaFattura(same, rs, {}, m_prompter));
    EXPECT_EQ(scalar(m_scratch, "SELECT SCONTOTESTO FROM DETT_FAT").toString(), "10+5");
    // 90 differs from 100: the discounts no longer explain the amount, so both are cleared and
    // MODMANUALE is set.
    CellaRiga typed{12, "90", 100};
    ASSERT_TRUE(ControllaCellaFattura(typed, rs, {}, m_prompter));
    EXPECT_EQ(scalar(m_scratch, "SELECT SCONTOTESTO FROM DETT_FAT").toString(), "");
    EXPECT_EQ(scalar(m_scratch, "SELECT SCLIRE_VAL FROM DETT_FAT").toDouble(), 0);
    EXPECT_TRUE(scalar(m_scratch, "SELECT MODMANUALE FROM DETT_FAT").toBool());
}

TEST_F(RigheFatturaTest, PositiveRateEmptiesTheNature)
{
    addRow(1, {{"IVA", 0}, {"NATURAESIVA", "N4"}});
    db::Recordset rs = rows();
    // A rate of 0 still needs its exemption nature, so N4 stays; only the 22 typed below empties
    // it.
    CellaRiga zero{16, "0", 0};
    ASSERT_TRUE(ControllaCellaFattura(zero, rs, {}, m_prompter));
    EXPECT_EQ(scalar(m_scratch, "SELECT NATURAESIVA FROM DETT_FAT").toString(), "N4");
    CellaRiga rate{16, "22", 0};
    ASSERT_TRUE(ControllaCellaFattura(rate, rs, {}, m_prompter));
    EXPECT_EQ(scalar(m_scratch, "SELECT NATURAESIVA FROM DETT_FAT").toString(), "");
}

TEST_F(RigheFatturaTest, ProductCodeCompletesOrIsRefused)
{
    addRow(1, {{"MODMANUALE", true}});
    db::Recordset rs = rows();
    QStringList completed;
    int storico = 0;
    ContestoCellaFattura x;
    // Stands in for the product lookup: it records the code it receives and knows only P1. Its
    // return value decides whether the cell is accepted, and the recorded codes show that
    // upper-casing happens before the call.
    x.completa = [&](const QString& code) {
        completed << code;
        return code == "P1";
    };
    x.aggiornaStorico = [&] { ++storico; };
    CellaRiga ok{1, "p1", QVariant()};
    EXPECT_TRUE(ControllaCellaFattura(ok, rs, x, m_prompter));  // a manual row takes a code
    EXPECT_EQ(ok.testo, "P1");
    CellaRiga missing{1, "zz", QVariant()};
    EXPECT_FALSE(ControllaCellaFattura(missing, rs, x, m_prompter));
    EXPECT_EQ(completed, QStringList({"P1", "ZZ"}));
    EXPECT_EQ(storico, 2);  // the history runs on a refused code too
}

struct ProgressivoCase {
    const char* id;
    std::vector<int> righe;
    int prossima;
};
// The next number is the highest RIGA plus one: rows 1, 5 and 2 give 6, so the gap at 3 and 4 is
// not filled and the row count plays no part.
const ProgressivoCase kProgressivi[] = {
    {"no_rows", {}, 1},
    {"gap_kept", {1, 5, 2}, 6},
    {"only_zero", {0}, 1},
};

class ProgressivoTest : public RigheFatturaTest,
                        public ::testing::WithParamInterface<ProgressivoCase> {};

TEST_P(ProgressivoTest, NextRowNumberLeavesTheCursor)
{
    for (int r : GetParam().righe) addRow(r);
    db::Recordset rs = rows();
    // Moves off the first row, because a function that left the cursor at the start would
    // otherwise pass unnoticed.
    if (rs.recordCount() > 1) rs.moveNext();
    // With no rows there is no position to compare, and -1 skips the check at the end.
    const int prima = rs.recordCount() > 0 ? rs.absolutePosition() : -1;
    EXPECT_EQ(RicavaProgressivoRiga(rs), GetParam().prossima);
    if (prima >= 0) { EXPECT_EQ(rs.absolutePosition(), prima); }
}
INSTANTIATE_TEST_SUITE_P(Progressivi, ProgressivoTest, ::testing::ValuesIn(kProgressivi),
                         [](const auto& i) { return std::string(i.param.id); });

TEST_F(RigheFatturaTest, HeaderClicksSortTheRows)
{
    addRow(1, {{"DESCR", "Beta"}});
    addRow(2, {{"DESCR", "Alfa"}});
    addRow(3, {{"DESCR", "Gamma"}});
    Ordinamento o;
    o = ordinamentoDopoClick(o, 0);  // the sort column at start: ASC, nothing moves
    EXPECT_EQ(o.VersoOrdinamento, "ASC");
    o = ordinamentoDopoClick(o, 0);
    EXPECT_EQ(o.VersoOrdinamento, "DESC");
    o = ordinamentoDopoClick(o, 5);  // another column keeps the direction
    EXPECT_EQ(o.ColonnaOrdinamento, 5);
    EXPECT_EQ(o.VersoOrdinamento, "DESC");
    // Feeds the direction left by the clicks into the real query, so the text DESC is proven to
    // work as the sort argument.
    EXPECT_EQ(column(rows("DESCR", o.VersoOrdinamento), "DESCR"),
              QStringList({"Gamma", "Beta", "Alfa"}));
    // An empty direction sorts ascending.
    EXPECT_EQ(column(rows("RIGA", ""), "RIGA"), QStringList({"1", "2", "3"}));
}

TEST_F(RigheFatturaTest, DeletingTheCurrentRow)
{
    addRow(1);
    addRow(2);
    db::Recordset rs = rows();
    // Deletes from the end first: once row 2 is gone the cursor must rest on row 1, or the next
    // read and the second deletion would have no current row.
    rs.moveLast();
    cancellaRigaCorrente(rs);
    EXPECT_EQ(rs.value("RIGA").toInt(), 1);
    cancellaRigaCorrente(rs);
    EXPECT_EQ(scalar(m_scratch, "SELECT COUNT(*) FROM DETT_FAT").toInt(), 0);
    cancellaRigaCorrente(rs);  // nothing left: nothing happens
}

}  // namespace
}  // namespace ordivo::documents

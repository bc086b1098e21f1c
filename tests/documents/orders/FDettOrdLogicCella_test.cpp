// The check of an edited row cell, stage by stage, on staged rows of a real scratch database.
#include "documents/linetools/ControllaCella.h"

#include "documents/linetools/DocumentWindowState.h"

#include "OrderTestArchive.h"

#include "support/QStringPrinter.h"
#include "support/ScriptedPrompter.h"

#include "platform/vb/Clock.h"

#include <gtest/gtest.h>

namespace ordivo::documents {
namespace {

// Checks what happens when an edited cell of an order row is left. riga() stages a row and makes
// it current, check() passes the typed text with the previous value to ControllaCella, and campo()
// reads the outcome back from the database. The call answers whether the text is accepted, may
// rewrite it to the form to be stored, and may change other fields of the same row. Questions go
// to a scripted prompter that is told beforehand which answers to give, so a test can also tell
// that a box was or was not shown.
class CellaTest : public test::OrderArchiveTest {
protected:
    void SetUp() override
    {
        OrderArchiveTest::SetUp();
        // The starting context has every check in play: an order, with the minimum quantity notice
        // on and the main database at hand. Tests that set main to null leave out the allocation
        // check.
        m_ctx.TipoDocumento = kOrdine;
        m_ctx.NotificaQtaOrdine = true;
        m_ctx.main = &m_db;
    }
    // Adds a staged row numbered riga (fields over the defaults) and stands on it.
    void riga(int numero, const QVariantMap& campi = {})
    {
        QVariantMap f{{"ID_KEY", 5}, {"RIGA", numero}, {"CODPRO", "P1"}, {"DITTA", "F1"},
                      {"QTA", 10}, {"CONFEZIONE", 1}, {"DATA", QDate(2026, 3, 1)}};
        // Given fields replace the defaults, also with a null: passing an empty QVariant for DATA
        // stages a row without a date.
        for (auto it = campi.begin(); it != campi.end(); ++it) f[it.key()] = it.value();
        insertInto(m_scratch, "DETT_ORD", f);
        // Reopened after each insert so that the new row is in the set. The cell check works on
        // the current row, so the test stops if the row cannot be found.
        m_rows = m_scratch.openRecordset("SELECT * FROM DETT_ORD ORDER BY RIGA");
        ASSERT_TRUE(m_rows.findFirst(QString("RIGA = %1").arg(numero)));
    }
    bool check(int colonna, const QString& testo, const QVariant& precedente = {})
    {
        // Kept in a member because the call can rewrite testo, which the tests read afterwards.
        m_cella = CellaRiga{colonna, testo, precedente};
        return ControllaCella(m_cella, m_rows, m_ctx, m_prompter);
    }
    QVariant campo(const char* nome, int numero = 1)
    {
        // A separate snapshot shows what was really stored, whatever state m_rows is in.
        db::Recordset rs = m_scratch.openRecordset("SELECT * FROM DETT_ORD WHERE RIGA = ?",
                                                   db::RecordsetType::Snapshot, {numero});
        return rs.value(nome);
    }

    ContestoCella m_ctx;
    db::Recordset m_rows;
    CellaRiga m_cella;
    ordivo::test::ScriptedPrompter m_prompter;
};

TEST_F(CellaTest, RowNumbersSwapAndLettersComeBackSilently)
{
    riga(3, {{"CODPRO", "A"}});
    riga(7, {{"CODPRO", "B"}});
    // The current row is 7, the last one staged. Typing the number of an existing row exchanges
    // the two instead of creating a duplicate.
    EXPECT_TRUE(check(0, "3", 7));
    EXPECT_EQ(campo("CODPRO", 3).toString(), "B");
    EXPECT_EQ(campo("CODPRO", 7).toString(), "A");
    EXPECT_FALSE(check(0, "tre", 3));
    EXPECT_TRUE(m_prompter.shown().isEmpty());
}

struct TextCase {
    const char* id;
    int column;
    const char* typed;
    bool accepted;
    const char* stored;  // what the cell stores when accepted
};
// Column 31 stores 0 for yes and -1 for no or empty, the reverse of the common -1 for true. Its
// yes is recognised in either case, with or without the accent. Unreadable and cleared dates are
// refused without a message.
const TextCase kText[] = {
    {"si", 31, "si", true, "0"},           {"si_accented", 31, "Sì", true, "0"},
    {"s", 31, "S", true, "0"},             {"zero", 31, "0", true, "-1"},
    {"no", 31, "no", true, "-1"},          {"empty", 31, "", true, "-1"},
    {"free_discount_text", 18, "abc", true, "abc"},
    {"offer_reference", 32, "AB-12", true, "AB-12"},
    {"word_date", 30, "domani", false, ""},  {"cleared_date", 30, "", false, ""},
    {"unit_cut", 8, "CHILOGRAMMI_E_OLTRE", true, "CHILOGRAMM"},  // UNM holds 10
};

class CellaTextTest : public CellaTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(CellaTextTest, StoredText)
{
    const TextCase& c = GetParam();
    riga(1);
    EXPECT_EQ(check(c.column, QString::fromUtf8(c.typed)), c.accepted);
    if (c.accepted) { EXPECT_EQ(m_cella.testo, QString::fromUtf8(c.stored)); }
    EXPECT_TRUE(m_prompter.shown().isEmpty());
}
INSTANTIATE_TEST_SUITE_P(Columns, CellaTextTest, ::testing::ValuesIn(kText),
                         [](const auto& i) { return std::string(i.param.id); });

TEST_F(CellaTest, ALongDescriptionIsCutToItsField)
{
    riga(1);
    EXPECT_TRUE(check(6, QString(300, 'x')));
    EXPECT_EQ(m_cella.testo, QString(255, 'x'));
}

TEST_F(CellaTest, ShortDateIsTheDayOfTheClocksMonth)
{
    // Holds the clock at 20 May 2026 while the test runs. A lone "15" takes its month and year
    // from the clock, so the expected text would otherwise change every month.
    vb::PinnedClock clock(QDateTime(QDate(2026, 5, 20), QTime(9, 0)));
    riga(1);
    EXPECT_TRUE(check(30, "15"));
    EXPECT_EQ(m_cella.testo, "15/05/2026");
}

TEST_F(CellaTest, NumbersOnlyInNumericColumns)
{
    riga(1);
    m_prompter.expectMsgBox(ui::vbOK, "Il dato deve essere numerico");
    EXPECT_FALSE(check(10, "dieci", 10));
    // The refusal leaves the stored quantity as it was.
    EXPECT_EQ(campo("QTA").toDouble(), 10);
    EXPECT_EQ(m_prompter.pending(), 0);
}

TEST_F(CellaTest, MinimumQuantityAsksBelowItsPieces)
{
    riga(1, {{"QTAMIN", 24}, {"CONFEZIONE", 6}, {"QTA", 5}});
    m_ctx.main = nullptr;  // no allocation here
    // The minimum is compared in pieces, quantity times pack size: 4 × 6 = 24 just reaches it and
    // raises no question, while 3 × 6 = 18 does.
    EXPECT_TRUE(check(10, "4", 5));
    m_prompter.expectMsgBox(ui::vbNo, "[18 pezzi] è inferiore alla minima ordinabile [24 pezzi]");
    EXPECT_FALSE(check(10, "3", 5));
    m_prompter.expectMsgBox(ui::vbNo, "[15 pezzi]");
    // Column 14 is the pack size. The row still holds its quantity of 5, because the earlier
    // checks only judged the typed text, so the pieces are 5 × 3 = 15.
    EXPECT_FALSE(check(14, "3", 6));  // 5 packs of 3
    m_ctx.NotificaQtaOrdine = false;
    // The same 18 pieces that were questioned above now pass without a box.
    EXPECT_TRUE(check(10, "3", 5));
    EXPECT_EQ(m_prompter.pending(), 0);
}

TEST_F(CellaTest, DeliveredCannotPassOrderedPlusFree)
{
    // At most 10 + 2 = 12 can be delivered.
    riga(1, {{"QTA", 10}, {"QOMAG", 2}});
    m_prompter.expectMsgBox(ui::vbOK, "'Genera Fattura'");
    EXPECT_TRUE(check(13, "12"));
    EXPECT_EQ(m_cella.testo, "12");
    m_prompter.expectMsgBox(ui::vbOK, "'Genera Fattura'")
        .expectMsgBox(ui::vbOK, "Il consegnato non puo' superare l'ordinato .");
    // Too large a figure is not refused but lowered: 13 is accepted and becomes 12, after a second
    // message.
    EXPECT_TRUE(check(13, "13"));
    EXPECT_EQ(m_cella.testo, "12");
    // The notice names the command that fits the document type, so an offer gets a different text.
    m_ctx.TipoDocumento = kOfferta;
    m_prompter.expectMsgBox(ui::vbOK, "'Genera Ordine'");
    EXPECT_TRUE(check(13, "1"));
    EXPECT_EQ(m_prompter.pending(), 0);
}

TEST_F(CellaTest, AllocationAsksOnTheGrowthSinceOpening)
{
    m_db.execute("DELETE * FROM PRODOTTI");
    insert("PRODOTTI", {{"CODICE", "P1"}, {"FORNITORE", "F1"}, {"DESCR", "Pasta"},
                        {"DATA_ASSEGNAZIONE", QDate(2026, 1, 1)}, {"QTA_DISPONIBILE", 5}});
    riga(1);
    // 10 pieces were already allocated at opening, so only the growth is compared with the 5
    // available: 15 needs 5 and passes silently, 20 needs 10 and asks. The answer then decides.
    m_ctx.quantitaIniziale = [](const QString& c, const QString& d) {
        return c == "P1" && d == "F1" ? 10.0f : 0.0f;
    };
    EXPECT_TRUE(check(10, "15", 10));
    m_prompter.expectMsgBox(ui::vbYes);
    EXPECT_TRUE(check(10, "20", 10));
    m_prompter.expectMsgBox(ui::vbNo);
    EXPECT_FALSE(check(10, "20", 10));
    m_ctx.TipoDocumento = kOfferta;
    // An offer allocates nothing, so even 200 raises no question.
    EXPECT_TRUE(check(10, "200", 10));
    EXPECT_EQ(m_prompter.pending(), 0);
    // The check only reads the availability, and accepting 20 pieces has not lowered it.
    EXPECT_EQ(scalar(m_db, "SELECT QTA_DISPONIBILE FROM PRODOTTI").toDouble(), 5);
}

TEST_F(CellaTest, ARowWithoutDateCountsFromTheHeadersDate)
{
    m_db.execute("DELETE * FROM PRODOTTI");
    insert("PRODOTTI", {{"CODICE", "P1"}, {"FORNITORE", "F1"}, {"DESCR", "Pasta"},
                        {"DATA_ASSEGNAZIONE", QDate(2026, 1, 1)}, {"QTA_DISPONIBILE", 5}});
    riga(1, {{"DATA", QVariant()}});
    // The question below shows that this date stands in for the row's missing one and puts the row
    // after the product's allocation date.
    m_ctx.dataTestata = QDateTime(QDate(2026, 3, 1), {});
    m_prompter.expectMsgBox(ui::vbNo);
    EXPECT_FALSE(check(10, "20", 10));
}

struct FreeCase {
    const char* id;
    const char* typed;
    double free;
};
// Free goods are the whole groups of 10 in the quantity, one per group. 25 gives 2 and 9 gives 0;
// -15 gives -1.5 groups, rounded down to -2 and not towards zero.
const FreeCase kFree[] = {{"two_groups", "25", 2}, {"below_base", "9", 0},
                          {"negative_floors_down", "-15", -2}};

class CellaFreeTest : public CellaTest, public ::testing::WithParamInterface<FreeCase> {};

TEST_P(CellaFreeTest, FreeGoodsFollowTheQuantity)
{
    // The value 2 in PROMO_FLAG_STATO switches on the free goods, here 1 for each 10 ordered.
    riga(1, {{"PROMO_FLAG_STATO", 2}, {"PROMO_SM_BASE", 10}, {"PROMO_SM_OMAGGI", 1}});
    m_ctx.main = nullptr;
    EXPECT_TRUE(check(10, GetParam().typed, 10));
    EXPECT_EQ(campo("QOMAG").toDouble(), GetParam().free);
}
INSTANTIATE_TEST_SUITE_P(Promotions, CellaFreeTest, ::testing::ValuesIn(kFree),
                         [](const auto& i) { return std::string(i.param.id); });

TEST_F(CellaTest, FreeGoodsCannotBeTypedUnderThePromotion)
{
    riga(1, {{"PROMO_FLAG_STATO", 2}});
    m_prompter.expectMsgBox(ui::vbOK, "Impossibile modificare le quantità omaggio");
    EXPECT_FALSE(check(11, "3", 0));
}

struct ThresholdCase {
    const char* id;
    const char* before;     // previous quantity
    const char* typed;
    int answer;             // 0: only the notice
    bool accepted;
    const char* chain;
};
// The minimum is 20. Going from 12 to 20 reaches it: yes adds the 5 % to the chain, no puts it in
// place of the chain, and cancel refuses the quantity. Going back to 12 leaves it: yes appends -5,
// no refuses. From 20 to 30 both sides are above the minimum, so nothing changes.
const ThresholdCase kThreshold[] = {
    {"reach_yes_cumulates", "12", "20", ui::vbYes, true, "10+5"},
    {"reach_no_replaces", "12", "20", ui::vbNo, true, "5"},
    {"reach_cancel_refuses", "12", "20", ui::vbCancel, false, "10"},
    {"leave_yes_takes_off", "20", "12", ui::vbYes, true, "10+-5"},
    {"leave_no_refuses", "20", "12", ui::vbNo, false, "10"},
    {"above_notice_only", "20", "30", 0, true, "10"},
};

class CellaThresholdTest : public CellaTest,
                           public ::testing::WithParamInterface<ThresholdCase> {};

TEST_P(CellaThresholdTest, PercentFromAMinimumQuantity)
{
    const ThresholdCase& c = GetParam();
    // Free goods too: a refusal must put back the free packs already recounted.
    riga(1, {{"PROMO_FLAG_STATO", 8 + 2}, {"PROMO_SM_PERC", 5}, {"PROMO_SM_PERC_MIN", 20},
             {"SCONTOTESTO", "10"}, {"QTA", c.before}, {"PROMO_SM_BASE", 10},
             {"PROMO_SM_OMAGGI", 1}, {"QOMAG", 7}});
    m_ctx.main = nullptr;
    // With no answer to give, the box is still expected, as a plain notice closed with OK.
    m_prompter.expectMsgBox(c.answer ? c.answer : ui::vbOK,
                            "sconto del 5 % per almeno 20 quantità ordinate.");
    EXPECT_EQ(check(10, c.typed, QString(c.before)), c.accepted);
    EXPECT_EQ(campo("SCONTOTESTO").toString(), c.chain);
    // The integer division gives the groups of 10: 2 for 20, 1 for 12, 3 for 30. The 7 fits none
    // of these, so finding it after a refusal shows that the old value was put back.
    EXPECT_EQ(campo("QOMAG").toDouble(), c.accepted ? QString(c.typed).toInt() / 10 : 7);
}
INSTANTIATE_TEST_SUITE_P(Promotions, CellaThresholdTest, ::testing::ValuesIn(kThreshold),
                         [](const auto& i) { return std::string(i.param.id); });

TEST_F(CellaTest, MoneyFromAMinimumQuantity)
{
    riga(1, {{"PROMO_FLAG_STATO", 16}, {"PROMO_SM_VAL", 3}, {"PROMO_SM_VAL_MIN", 20},
             {"SCLIRE_VAL", 1}});
    m_ctx.main = nullptr;
    m_prompter.expectMsgBox(ui::vbYes, "uno sconto di 3 per almeno 20");
    // Whether the minimum is crossed is judged from the previous value passed in, not from the
    // stored quantity. The row's own 1 plus the promotion's 3 gives 4.
    EXPECT_TRUE(check(10, "20", "12"));
    EXPECT_EQ(campo("SCLIRE_VAL").toDouble(), 4);
    m_prompter.expectMsgBox(ui::vbYes, "eliminazione dello sconto");
    // Dropping below the minimum takes the 3 off again, 4 - 3 = 1, and keeps the discount that was
    // there before.
    EXPECT_TRUE(check(10, "12", "20"));
    EXPECT_EQ(campo("SCLIRE_VAL").toDouble(), 1);
    m_prompter.expectMsgBox(ui::vbNo, "ulteriore sconto");
    // Answering no replaces the existing discount, leaving 3 and not 4.
    EXPECT_TRUE(check(10, "20", "12"));
    EXPECT_EQ(campo("SCLIRE_VAL").toDouble(), 3);
    m_prompter.expectMsgBox(ui::vbOK, "sconto in valuta");
    EXPECT_FALSE(check(18, "10"));
}

TEST_F(CellaTest, PercentAndNetPriceBothAskOnTheChain)
{
    riga(1, {{"PROMO_FLAG_STATO", 1 + 4}});
    m_prompter.expectMsgBox(ui::vbYes, "imposta gli sconti % a dettaglio")
        .expectMsgBox(ui::vbYes, "Modificare lo sconto ?");
    // Both conditions ask in turn, and each needs a yes. A no to the first ends the check, so the
    // second question is not put in the last of the three attempts.
    EXPECT_TRUE(check(18, "20"));
    m_prompter.expectMsgBox(ui::vbYes, "a dettaglio").expectMsgBox(ui::vbNo, "prezzo netto");
    EXPECT_FALSE(check(18, "20"));
    m_prompter.expectMsgBox(ui::vbNo, "a dettaglio");
    EXPECT_FALSE(check(18, "20"));
    m_prompter.expectMsgBox(ui::vbOK, "Impossibile modificare.");
    // Column 15 offers no choice: the change is refused with a notice.
    EXPECT_FALSE(check(15, "3"));
    EXPECT_EQ(m_prompter.pending(), 0);
}

TEST_F(CellaTest, ATypedAmountMakesTheRowManual)
{
    riga(1, {{"SCONTOTESTO", "10+5"}, {"SCLIRE_VAL", 2}, {"SCLIRE", 2}, {"IMPORTO_VAL", 100}});
    m_ctx.main = nullptr;
    // The text equals the previous amount, so leaving the cell unchanged does not turn the row
    // manual.
    EXPECT_TRUE(check(16, "100", 100.0));
    EXPECT_FALSE(campo("MODMANUALE").toBool());
    // A different amount sets MODMANUALE and empties both the discount chain and the currency
    // discount in the same row.
    EXPECT_TRUE(check(16, "80", 100.0));
    EXPECT_TRUE(campo("MODMANUALE").toBool());
    EXPECT_EQ(campo("SCONTOTESTO").toString(), "");
    EXPECT_EQ(campo("SCLIRE_VAL").toDouble(), 0);
    m_prompter.expectMsgBox(ui::vbOK, "immissione manuale dell'imponibile");
    // From here on the typed amount rules, and discounts in columns 15 and 18 are refused with a
    // message. Quantity and column 19 can still be edited, without a box.
    EXPECT_FALSE(check(15, "3"));
    EXPECT_EQ(m_prompter.shown().last().title, "Errore di immisssione");
    m_prompter.expectMsgBox(ui::vbOK, "immissione manuale");
    EXPECT_FALSE(check(18, "5"));
    EXPECT_TRUE(check(10, "4", 10));
    EXPECT_TRUE(check(19, "1"));
}

}  // namespace
}  // namespace ordivo::documents

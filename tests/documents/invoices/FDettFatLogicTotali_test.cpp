// The invoice's totals panel, the manual rounding and the expense boxes.
#include "documents/invoices/FDettFatLogicTotali.h"
#include "documents/linetools/HeaderBoxes.h"

#include "documents/linetools/InvoiceTestArchive.h"

#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

namespace ordivo::documents {
namespace {

// Checks the formatted totals computed from a FATTURE header, the rounding derived from a total
// typed by hand, and the clean-up of the expense boxes. The totals tests store a header in the
// scratch archive and pass its recordset on; the other functions work on plain text and numbers
// and need no archive.
class TotaliTest : public test::InvoiceArchiveTest {
protected:
    // Columns not given stay out of the insert, and a given one replaces the default with the same
    // name.
    db::Recordset header(const QVariantMap& f)
    {
        QVariantMap all{{"ID_KEY", 1}, {"NUMFAT", "1"}};
        for (auto it = f.begin(); it != f.end(); ++it) all.insert(it.key(), it.value());
        insertInto(m_scratch, "FATTURE", all);
        return m_scratch.openRecordset("SELECT * FROM FATTURE");
    }
};

TEST_F(TotaliTest, TheEngineWithholdingIsShownAndTakenOffTheTotal)
{
    // Taxable 1000, packing 50, other 30 at 20%: the engine's base leaves the other out.
    const TotaliFattura t = totaliFattura(
        header({{"IMP1_VAL", 1000}, {"IVA1_VAL", 220}, {"RITPERC", 20}, {"RITIMP", 210},
                {"PROVLIRE_VAL", 125}, {"PESO", 3.333}, {"ARROTONDAMENTO", 0.5}}),
        10, 80);
    // The base is 1000 + 50 = 1050, and 20% of it is 210. The other 30 counts in the 80 of
    // expenses but not in the base.
    EXPECT_EQ(t.TxtRitAcc, "210,00");
    EXPECT_DOUBLE_EQ(t.ImportoRitenuta, 210);
    EXPECT_EQ(t.TxtTotLordo, "1.090,50");  // 220 + 80 + 1000 + 0,5 - 210
    // The commission of 125 on a taxable 1000 is 12.5%. A zero average prints as ",00%", with no
    // digit before the comma.
    EXPECT_EQ(t.LMediaA, "12,50%");
    EXPECT_EQ(t.LMediaS, ",00%");
    EXPECT_EQ(t.TxtPeso, "3,33");
    EXPECT_EQ(t.TxtSconti, "10,00");
}

TEST_F(TotaliTest, WithoutARateTheStoredWithholdingIsShownOnly)
{
    const TotaliFattura t = totaliFattura(header({{"RITIMP", 15}}), 0, 0);
    EXPECT_EQ(t.TxtRitAcc, "15,00");
    // With no RITPERC the 15 is displayed but not subtracted, so the total stays at 0 instead of
    // -15.
    EXPECT_EQ(t.TxtTotLordo, "0,00");
    EXPECT_EQ(t.LMediaA, ",00%");  // no taxable: no average
}

// mostrato is the total on screen, which already contains the rounding in attuale. An empty nuovo
// means that the rounding must not change.
struct RoundingCase {
    const char* id;
    const char* risposta;
    const char* mostrato;
    double attuale;
    std::optional<double> nuovo;
    const char* errore;
};
// The new rounding is the current one plus the typed total minus the shown one: 0 + 1234.56 - 1234
// = 0.56. The exact answer "0" removes the rounding, while "0,00" is taken as an amount: 3 + 0 -
// 1234 = -1231.
const RoundingCase kRounding[] = {
    {"point_is_decimal", "1234.56", "1.234,00", 0, 0.56, ""},
    {"zero_drops_it", "0", "1.234,00", 3, 0.0, ""},
    {"zero_amount_kept", "0,00", "1.234,00", 3, -1231.0, ""},
    {"same_total_unchanged", "1234", "1.234,00", 3, 3.0, ""},
    {"thousands_points_refused", "1.234,56", "1.234,00", 0, std::nullopt, "Valore non numerico"},
    {"empty_answer", "", "1.234,00", 0, std::nullopt, ""},
};

class RoundingTest : public ::testing::TestWithParam<RoundingCase> {};

TEST_P(RoundingTest, TheTypedTotalBecomesARounding)
{
    const RoundingCase& c = GetParam();
    QString errore;
    const auto r = nuovoArrotondamento(c.risposta, c.mostrato, c.attuale, errore);
    // Has to be an ASSERT: past it, both optionals are either filled or empty, so the dereference
    // below is valid.
    ASSERT_EQ(r.has_value(), c.nuovo.has_value());
    if (r) { EXPECT_NEAR(*r, *c.nuovo, 1e-9); }
    EXPECT_EQ(errore, c.errore);
}
INSTANTIATE_TEST_SUITE_P(Arrotondamenti, RoundingTest, ::testing::ValuesIn(kRounding),
                         [](const auto& i) { return std::string(i.param.id); });

TEST(SpeseTest, BoxesHoldNumbersOrZero)
{
    EXPECT_EQ(numeroOZero("abc"), "0");
    EXPECT_EQ(numeroOZero("12,5"), "12,5");
    EXPECT_EQ(importoSpesa("abc"), "0");
    EXPECT_EQ(importoSpesa("12,5"), "12,5");
    // Expenses are rounded to four decimals; text that is not a number becomes "0".
    EXPECT_EQ(importoSpesa("7,123456"), "7,1235");
}

}  // namespace
}  // namespace ordivo::documents

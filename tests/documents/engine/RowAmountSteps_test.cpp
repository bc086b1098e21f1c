// Row amounts and nets, excise with its VAT, transport, and the totals they feed.
#include "documents/engine/RowAmountSteps.h"

#include "RecalcTestRows.h"

#include <gtest/gtest.h>

namespace ordivo::documents {
namespace {

using test::rowState;

// Table-driven tests feed hand-built row states to calcolaImportiRiga and compare the fields it
// writes and the totals it leaves in the state with figures worked out by hand. Inputs arrive by
// two routes: stored fields go in through rowState, while price, piece count and discount flags
// are set directly in RowWork. Rates and switches come from RecalcContext. The last two tests go
// beyond a single call: one carries the totals from row to row, the other runs totalizzaNettoRiga
// on the state calcolaImportiRiga has left.
struct AmountCase {
    const char* id;
    bool manual;
    bool takesDiscount;
    bool usaPeso;
    int decimals;
    double pieces, unitNet, peso, importoTyped, qta;
    double importoVal, importo, impnetto, nettoxstat, prezzoVal;
};

// Header discount factor 0.9, financial 0.98, conversion 2 throughout.
const AmountCase kAmounts[] = {
    // 23.456 x 0.882 = 20.688192; x 0.9 = 21.1104
    {"net_after_both_discounts", false, true, false, 2, 10, 2.3456, 0, 0, 10,
     23.456, 46.91, 20.69, 21.11, 7},
    {"excluded_row_only_financial", false, false, false, 2, 10, 10, 0, 0, 10,
     100, 200, 98, 100, 7},
    {"weight_pricing", false, false, true, 2, 10, 3, 1.5, 0, 10, 45, 90, 44.1, 45, 7},
    // 3 x 3.5 = 10.5: with no decimals the half goes up.
    {"zero_decimal_currency", false, false, false, 0, 3, 3.5, 0, 0, 3, 10.5, 21, 10, 11, 7},
    {"manual_price_from_amount", true, false, false, 2, 4, 0, 0, 250, 4, 250, 500, 245, 250,
     62.5},
};

class RowAmounts : public ::testing::TestWithParam<AmountCase> {};

TEST_P(RowAmounts, GrossNetAndStatistics)
{
    const AmountCase& k = GetParam();
    RowState s = rowState({{"IMPORTO_VAL", k.importoTyped}, {"QTA", k.qta},
                           {"PESO", k.peso}, {"PREZZO_VAL", 7.0}});
    // RowWork is filled by position: header-discount flag, manual flag, unit net, discount,
    // pieces. Swapping the two flags would still compile.
    s.work = RowWork{k.takesDiscount, k.manual, k.unitNet, 0, k.pieces};
    RecalcContext c;
    c.usaPeso = k.usaPeso;
    c.currencyDecimals = k.decimals;
    c.headerDiscountFactor = 0.9;
    c.financialFactor = 0.98;
    // Conversion comes before rounding: 23.456 x 2 = 46.912 gives an IMPORTO of 46.91, whereas
    // 23.46 x 2 would give 46.92.
    c.conversion = 2;
    calcolaImportiRiga(s, c);
    // The currency amount keeps its full precision, 23.456 at two decimals and 10.5 at none;
    // rounding applies to the nets and to IMPORTO.
    EXPECT_NEAR(s.row.value("IMPORTO_VAL").toDouble(), k.importoVal, 1e-9);
    EXPECT_NEAR(s.row.value("IMPORTO").toDouble(), k.importo, 1e-9);
    // IMPNETTO_VAL takes the header and the financial factor, NETTOXSTAT just the header one. A
    // row excluded from the header discount drops the 0.9 from both, so 100 gives 98 and 100.
    EXPECT_NEAR(s.row.value("IMPNETTO_VAL").toDouble(), k.impnetto, 1e-9);
    EXPECT_NEAR(s.row.value("NETTOXSTAT").toDouble(), k.nettoxstat, 1e-9);
    EXPECT_NEAR(s.totals.netStat, k.nettoxstat, 1e-9);
    // A manual row gets its price from the typed amount, 250 / 4 = 62.5. The other rows keep the 7
    // they came with, whatever their unit net.
    EXPECT_NEAR(s.row.value("PREZZO_VAL").toDouble(), k.prezzoVal, 1e-9);
    EXPECT_NEAR(s.row.value("PREZZO").toDouble(), k.prezzoVal * 2, 1e-9);
}

// The id becomes part of the test name, so it must be unique within the table and hold no spaces
// or hyphens.
INSTANTIATE_TEST_SUITE_P(Cases, RowAmounts, ::testing::ValuesIn(kAmounts),
                         [](const auto& i) { return std::string(i.param.id); });

// A null quantity cannot serve as divisor, so the price stays at 9.
TEST(RowAmountsFailure, ManualRowWithoutQuantityKeepsItsPrice)
{
    RowState s = rowState({{"IMPORTO_VAL", 250.0}, {"QTA", QVariant()}, {"PREZZO_VAL", 9.0}});
    s.work.manual = true;
    calcolaImportiRiga(s, RecalcContext{});
    EXPECT_EQ(s.row.value("PREZZO_VAL").toDouble(), 9);
    EXPECT_EQ(s.row.value("IMPORTO_VAL").toDouble(), 250);  // a manual amount stays as typed
}

struct ExciseCase {
    const char* id;
    QVariant impfab;
    double qta, rate;
    bool onFreeGoods, withVat, lire;
    double excise, exciseVat;
};

const ExciseCase kExcise[] = {
    {"sold_units_only", 0.5, 2, 22, false, false, false, 6, 0},
    {"free_goods_too", 0.5, 2, 22, true, false, false, 9, 0},
    {"vat_on_excise", 0.5, 2, 22, false, true, false, 6, 1.32},
    {"vat_on_excise_with_free_goods", 0.5, 2, 22, true, true, false, 9, 1.98},
    // Lire: the VAT goes up to the whole lira from .1 on.
    {"lire_rounds_up", 2006.0 / 12, 2, 10, false, true, true, 2006, 201},
    {"lire_small_fraction_down", 2000.5 / 12, 2, 10, false, true, true, 2000.5, 200},
    {"no_excise", QVariant(), 2, 22, true, true, false, 0, 0},
};

class Excise : public ::testing::TestWithParam<ExciseCase> {};

TEST_P(Excise, UnitsRateAndVat)
{
    const ExciseCase& k = GetParam();
    // Sold units are QTA x CONFEZIONE = 2 x 6 = 12, and 0.5 on each gives 6; with free goods (2 +
    // 1) x 6 = 18 units give 9. The Strati packaging must not multiply them further.
    RowState s = rowState({{"IMPFAB_VAL", k.impfab}, {"QTA", k.qta}, {"CONFEZIONE", 6.0},
                           {"QOMAG", 1.0}, {"LIB1", k.rate}, {"TIPOCONF", "Strati"}});
    RecalcContext c;
    c.calcFabbOmaggi = k.onFreeGoods;
    // The VAT rate is read from LIB1 and applied to the excise, free goods included: 22 % of 9 =
    // 1.98. In lire 200.6 becomes 201 and 200.05 becomes 200, while the excise itself keeps its
    // 2000.5.
    c.calcIvaFabb = k.withVat;
    c.lire = k.lire;
    calcolaImportiRiga(s, c);
    EXPECT_NEAR(s.totals.excise, k.excise, 1e-9);
    EXPECT_NEAR(s.totals.exciseVat, k.exciseVat, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Cases, Excise, ::testing::ValuesIn(kExcise),
                         [](const auto& i) { return std::string(i.param.id); });

struct TransportCase {
    const char* id;
    QVariant perc, trasp;
    bool noPerc;
    double percTotal, transportTotal;
    double percAfter, traspAfter;
};

// 20 pieces at 50: statistics net 1000.
const TransportCase kTransport[] = {
    {"percent_and_per_piece", 5.0, 0.1, false, 50, 52, 5, 0.1},
    {"no_percentage_on_document", 5.0, 0.1, true, 0, 2, 5, 0.1},
    {"percent_above_100_clamped", 150.0, 0.0, false, 1000, 1000, 100, 0},
    {"negative_percent_clamped", -150.0, 0.0, false, -1000, -1000, -100, 0},
    {"nulls_become_zero", QVariant(), QVariant(), false, 0, 0, 0, 0},
};

class Transport : public ::testing::TestWithParam<TransportCase> {};

TEST_P(Transport, PercentageAndPerPiece)
{
    const TransportCase& k = GetParam();
    RowState s = rowState({{"TRASPORTO_PERC", k.perc}, {"TRASP", k.trasp}});
    s.work = RowWork{true, false, 50, 0, 20};
    RecalcContext c;
    c.headerDiscountFactor = 1;
    // The switch takes the percentage out of the totals but leaves TRASPORTO_PERC on the row at 5.
    // The charge per piece, 0.1 x 20 = 2, still counts.
    c.noPercTrasp = k.noPerc;
    calcolaImportiRiga(s, c);
    EXPECT_NEAR(s.totals.percTransport, k.percTotal, 1e-9);
    // The transport total includes the percentage part: 5 % of 1000 = 50, plus 2, makes 52.
    EXPECT_NEAR(s.totals.transport, k.transportTotal, 1e-9);
    // The clamp to the range -100 to 100 is written back, so a stored 150 reads 100 afterwards.
    EXPECT_EQ(s.row.value("TRASPORTO_PERC").toDouble(), k.percAfter);
    EXPECT_EQ(s.row.value("TRASP").toDouble(), k.traspAfter);
}

INSTANTIATE_TEST_SUITE_P(Cases, Transport, ::testing::ValuesIn(kTransport),
                         [](const auto& i) { return std::string(i.param.id); });

TEST(TransportTotal, RoundedAfterEveryRowToPriceDecimals)
{
    // 1.3333 at 1 % on each of three rows: 0.013333 rounds to 0.01 each time.
    RecalcContext c;
    c.headerDiscountFactor = 1;
    RecalcTotals t;
    for (int i = 0; i < 3; ++i) {
        RowState s = rowState({{"TRASPORTO_PERC", 1.0}});
        s.work = RowWork{true, false, 1.3333, 0, 1};
        // A new RowState does not know the earlier rows, so the running totals are handed in here
        // and taken back after the call.
        s.totals = t;
        calcolaImportiRiga(s, c);
        t = s.totals;
    }
    // Rounding once at the end would turn 0.039999 into 0.04.
    EXPECT_NEAR(t.transport, 0.03, 1e-12);
    c.financialFactor = 0.97;
    EXPECT_DOUBLE_EQ(chiudiTotaleTrasporto(100, c), 97);
}

TEST(RowNetAfterSave, DiscountsAndNetGoods)
{
    RecalcContext c;
    c.headerDiscountFactor = 0.9;
    c.financialFactor = 0.98;
    RowState s = rowState({});
    s.work = RowWork{true, false, 2.3456, 5, 10, 23.456};
    calcolaImportiRiga(s, c);
    // Must follow calcolaImportiRiga, which works out the net. Header and financial factors give
    // 0.9 x 0.98 = 0.882, so the discount share is 0.118 and the amount becomes 20.69.
    totalizzaNettoRiga(s, c);
    // The row's own discount of 5 enters as it stands, not times 10 pieces, because calcolaPezzi
    // has already multiplied it.
    EXPECT_NEAR(s.totals.discounts, 5 + 0.118 * 23.456, 1e-9);
    EXPECT_DOUBLE_EQ(s.work.amount, 20.69);
    EXPECT_DOUBLE_EQ(s.totals.netGoods, 20.69);
}

}  // namespace
}  // namespace ordivo::documents

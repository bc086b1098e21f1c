// Row commissions by mode, margin and weight, and the header amounts spread over the rows.
#include "documents/engine/RowCommissionSteps.h"

#include "RecalcTestRows.h"

#include <gtest/gtest.h>

namespace ordivo::documents {
namespace {

using test::rowState;

// Checks how a row's commissions are worked out and how header amounts are then spread over the
// rows. calcolaProvvigioniRiga chooses its rates from the mode, the margin switches and the row's
// flags, writes IMPPAGE and IMPPSUBAGE and adds both to the totals; in mode CS the applicaClassi
// callback may first change the rates on the row. ripartisciProvvigioniRiga needs those two fields
// and the net goods total, and adds the row's share to them. totaleProvvigione rounds a commission
// total and adds the fixed amount.
struct CommissionCase {
    const char* id;
    const char* mode;
    bool takes;
    bool marginAgency, marginSub;
    double headerAgency, headerSub;
    QVariant noprovtot;
    QVariant agz;
    double age, peso;
    double agency, sub, extraWeight;
};

// Row: amount 1000 over 10 pieces, PROVV 8, PROVSUBP 3, IMPNETTO_VAL 500, COSTO_VAL 30;
// header discount factor 0.9, so the base of a row that takes it is 900.
const CommissionCase kCommissions[] = {
    {"standard", "", true, false, false, 0.02, 0.01, 0, 0, 0, 0, 90, 36, 0},
    {"standard_excluded_row", "", false, false, false, 0.02, 0.01, 0, 0, 0, 0, 80, 30, 0},
    {"unknown_mode_is_standard", "X", true, false, false, 0.02, 0.01, 0, 0, 0, 0, 90, 36, 0},
    {"excluded_row_ignores_mode_c", "C", false, false, false, 0.05, 0.01, 0, 0, 0, 0, 80, 30, 0},
    {"client", "C", true, false, false, 0.05, 0.01, 0, 0, 0, 0, 45, 9, 0},
    {"firm", "D", true, false, false, 0.05, 0.01, 0, 0, 0, 0, 45, 9, 0},
    {"client_firm_header_rates", "CD", true, false, false, 0.05, 0.01, 0, 0, 0, 0, 45, 9, 0},
    {"client_firm_own_rates", "CD", true, false, false, 0.05, 0.01, -1, 0, 0, 0, 72, 27, 0},
    {"client_firm_null_flag_own_rates", "CD", true, false, false, 0.05, 0.01, QVariant(), 0, 0,
     0, 72, 27, 0},
    {"weight_mode", "P", true, false, false, 0.02, 0.01, 0, 0.2, 0.1, 1.5, 3, 1.5, 0},
    {"extra_weight_no_weight", "", true, false, false, 0.02, 0.01, 0, 0.2, 0.1, 0, 92, 37, 2},
    {"extra_weight_by_weight", "", true, false, false, 0.02, 0.01, 0, 0.2, 0.1, 1.5, 93, 37.5,
     3},
    // No weight rate: the weight step adds nothing and the rest stands.
    {"extra_weight_null_rate", "", true, false, false, 0.02, 0.01, 0, QVariant(), 0.1, 1.5, 90,
     36, 0},
    // Margin 500 - 30 x 10 = 200.
    {"margin_agency", "", true, true, false, 0.02, 0.10, 0, 0, 0, 0, 200, 117, 0},
    {"margin_both", "", true, true, true, 0.02, 0.10, 0, 0, 0, 0, 200, 20, 0},
    {"margin_replaced_by_client_mode", "C", true, true, true, 0.05, 0.10, 0, 0, 0, 0, 45, 90,
     0},
};

class Commissions : public ::testing::TestWithParam<CommissionCase> {};

// Row rates are percentages, header rates are fractions. The standard case adds them: 900 x (8 % +
// 0.02) = 90 and 900 x (3 % + 0.01) = 36. A row that does not take the header discount gets no
// header rate either: 1000 x 8 % = 80.
TEST_P(Commissions, ByModeMarginAndWeight)
{
    const CommissionCase& k = GetParam();
    // NOPROVTOT matters in mode CD: 0 selects the header rates, 900 x 0.05 = 45, while -1 or null
    // selects the row's own rates with no header addition, 900 x 8 % = 72.
    RowState s = rowState({{"PROVV", 8.0}, {"PROVSUBP", 3.0}, {"IMPNETTO_VAL", 500.0},
                           {"COSTO_VAL", 30.0}, {"NOPROVTOT", k.noprovtot},
                           {"PROVV_PESO_AGZ", k.agz}, {"PROVV_PESO_AGE", k.age},
                           {"PESO", k.peso}});
    s.work = RowWork{k.takes, false, 100, 0, 10, 1000};
    RecalcContext c;
    // In modes C and D the header rates replace the row's instead of adding to them. The exclusion
    // flag outranks mode C, so an excluded row still gets 80 and 30.
    c.mode = k.mode;
    c.headerDiscountFactor = 0.9;
    c.headerAgencyRate = k.headerAgency;
    c.headerSubRate = k.headerSub;
    // The agency receives the whole margin of 200, with no rate applied to it.
    c.marginAgency = k.marginAgency;
    // With both switches on, the sub-agent earns the header rate on the agency's margin, 0.10 x
    // 200 = 20. With the agency switch alone the sub-agent stays on the amount: 900 x (3 % + 0.10)
    // = 117.
    c.marginSub = k.marginSub;
    calcolaProvvigioniRiga(s, c);
    EXPECT_NEAR(s.row.value("IMPPAGE").toDouble(), k.agency, 1e-9);
    EXPECT_NEAR(s.row.value("IMPPSUBAGE").toDouble(), k.sub, 1e-9);
    EXPECT_NEAR(s.totals.agency, k.agency, 1e-9);
    EXPECT_NEAR(s.totals.sub, k.sub, 1e-9);
    // Holds the agency's part alone: 0.2 x 1.5 x 10 pieces = 3, without the sub-agent's 1.5. A
    // weight of 0 makes the rate count per piece, 0.2 x 10 = 2. In mode P the weight amount is the
    // whole commission, so nothing is extra.
    EXPECT_NEAR(s.totals.extraWeight, k.extraWeight, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Cases, Commissions, ::testing::ValuesIn(kCommissions),
                         [](const auto& i) { return std::string(i.param.id); });

struct ClassCase {
    const char* id;
    bool marginAgency;
    double agency, sub;
    double provvAfter;
};

const ClassCase kClasses[] = {
    {"rates_from_classes", false, 72, 27, 6},
    // With the agency margin the classes keep PROVV and the agency earns the margin.
    {"margin_keeps_agency_rate", true, 200, 27, 8},
};

class CommissionClasses : public ::testing::TestWithParam<ClassCase> {};

TEST_P(CommissionClasses, RatesSetByTheFirmsClasses)
{
    const ClassCase& k = GetParam();
    RowState s = rowState({{"PROVV", 8.0}, {"PROVSUBP", 3.0}, {"IMPNETTO_VAL", 500.0},
                           {"COSTO_VAL", 30.0}});
    s.work = RowWork{true, false, 100.1, 0, 10, 1000};
    RecalcContext c;
    c.mode = "CS";
    c.headerDiscountFactor = 0.9;
    c.headerAgencyRate = 0.02;
    c.headerSubRate = 0.01;
    c.marginAgency = k.marginAgency;
    float seenPrice = 0;
    bool seenKeep = false;
    // Records its arguments and sets rates other than the row's 8 and 3, so the results show
    // whether they were read after it ran. Respecting keep is left to the callback.
    c.applicaClassi = [&](RowRecord& row, float price, bool keep) {
        seenPrice = price;
        seenKeep = keep;
        if (!keep)
            row.set("PROVV", 6.0);
        row.set("PROVSUBP", 2.0);
    };
    // The rates set by the callback still get the header addition: 900 x (6 % + 0.02) = 72 and 900
    // x (2 % + 0.01) = 27. Reading them too early would give 90 and 36.
    calcolaProvvigioniRiga(s, c);
    // The classes see the unit net after the header discount, about 90.09. The product is taken in
    // double and then narrowed; the exact comparison depends on that order.
    EXPECT_EQ(seenPrice, float(100.1 * 0.9));
    EXPECT_EQ(seenKeep, k.marginAgency);
    EXPECT_NEAR(s.row.value("IMPPAGE").toDouble(), k.agency, 1e-9);
    EXPECT_NEAR(s.row.value("IMPPSUBAGE").toDouble(), k.sub, 1e-9);
    EXPECT_EQ(s.row.value("PROVV").toDouble(), k.provvAfter);
}

INSTANTIATE_TEST_SUITE_P(Cases, CommissionClasses, ::testing::ValuesIn(kClasses),
                         [](const auto& i) { return std::string(i.param.id); });

struct ShareCase {
    const char* id;
    QVariant codpro;
    QVariant impnetto;
    double netGoods;
    double imppage, imppsubage, premioage, premiosub;
};

// Header: fixed agency 100, fixed sub-agent 40, bonuses 20 and 8; the row had 10 and 4.
const ShareCase kShares[] = {
    {"three_quarters", "P1", 300.0, 400, 85, 34, 15, 6},
    {"one_quarter", "P2", 100.0, 400, 35, 14, 5, 2},
    {"no_net_total", "P1", 300.0, 0, 10, 4, 0, 0},
    {"null_net", "P1", QVariant(), 400, 10, 4, 0, 0},
    // A row without a product is not recomputed: its net may be stale, so it takes no share.
    {"no_product_stale_net", "", 300.0, 400, 10, 4, 0, 0},
};

class HeaderShares : public ::testing::TestWithParam<ShareCase> {};

TEST_P(HeaderShares, InProportionToTheRowNet)
{
    const ShareCase& k = GetParam();
    // The old bonuses of 99 must be overwritten even on a row that takes no share, where they
    // become 0.
    RowRecord row = rowState({{"CODPRO", k.codpro}, {"IMPNETTO_VAL", k.impnetto},
                              {"IMPPAGE", 10.0}, {"IMPPSUBAGE", 4.0},
                              {"PREMIOAGE", 99.0}, {"PREMIOSUBAGE", 99.0}})
                        .row;
    // Fixed amounts are added and bonuses replaced: 300 / 400 gives 10 + 75 = 85 and a bonus of
    // 15. A second call would add another 75, so the row's commissions must be recomputed first. A
    // net total of 0 gives no share rather than a division by zero.
    ripartisciProvvigioniRiga(row, HeaderCommissions{100, 40, 20, 8}, k.netGoods);
    EXPECT_NEAR(row.value("IMPPAGE").toDouble(), k.imppage, 1e-9);
    EXPECT_NEAR(row.value("IMPPSUBAGE").toDouble(), k.imppsubage, 1e-9);
    EXPECT_NEAR(row.value("PREMIOAGE").toDouble(), k.premioage, 1e-9);
    EXPECT_NEAR(row.value("PREMIOSUBAGE").toDouble(), k.premiosub, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Cases, HeaderShares, ::testing::ValuesIn(kShares),
                         [](const auto& i) { return std::string(i.param.id); });

TEST(CommissionTotal, FourDecimalsHalvesToEvenThenFixedAmount)
{
    EXPECT_DOUBLE_EQ(totaleProvvigione(123.456789, 100), 223.4568);
    // Ties go to the even fourth decimal, down to 1.0000 here and up to 1.0002 below. Neither
    // input is exact in binary, so a change in how the value is scaled before rounding can flip a
    // result.
    EXPECT_DOUBLE_EQ(totaleProvvigione(1.00005, 0), 1.0);
    EXPECT_DOUBLE_EQ(totaleProvvigione(1.00015, 0), 1.0002);
}

}  // namespace
}  // namespace ordivo::documents

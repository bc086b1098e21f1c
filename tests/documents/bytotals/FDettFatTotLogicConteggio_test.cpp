// The recount of an invoice by totals, as plain values.
#include "documents/bytotals/FDettFatTotLogicConteggio.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace ordivo::documents::bytotals {
namespace {

struct ContoCase {
    const char* id;
    std::function<void(ContoTotale&)> setup;
    std::function<void(const EsitoConto&)> check;
};

ContoTotale base() {
    ContoTotale c;
    c.imponibile = 1000;
    c.esenteIva = false;
    return c;
}

#define NEAR(a, b) EXPECT_NEAR((a), (b), 1e-6)

const ContoCase kCases[] = {
    // The VAT box holds the whole VAT: 22 % of taxable and packing, nothing added to it.
    {"vat_settled", [](ContoTotale& c) { c.imballo = 100; c.iva = 242; },
     [](const EsitoConto& e) {
         NEAR(e.IMP1_VAL, 1100);
         NEAR(e.IVA1_VAL, 242);
         NEAR(e.IMP2_VAL, 1342);
         NEAR(e.PREZZO_VAL, 1000);
         NEAR(e.IMPORTO_VAL, 1000);
     }},
    {"discounts_mode_c",
     [](ContoTotale& c) { c.scontoTesto = "10+5"; c.scFin = 2; c.modo = "C"; c.provPerc = 5; },
     [](const EsitoConto& e) {
         NEAR(e.NETTOXSTAT, 855);
         NEAR(e.IMPNETTO_VAL, 837.9);
         NEAR(e.IMPPAGE, 42.75);  // the financial discount leaves the base alone
         NEAR(e.PROVLIRE_VAL, 42.75);
     }},
    {"fixed_agency_share", [](ContoTotale& c) { c.trasporto = 250; c.provAgeL = 50; },
     [](const EsitoConto& e) {
         NEAR(e.IMPPAGE, 40);        // w = 1000 / 1250
         NEAR(e.PROVLIRE_VAL, 50);   // the header carries the whole amount
     }},
    {"mode_p", [](ContoTotale& c) { c.modo = "P"; c.provPerc = 5; c.rigaProvv = 3; c.provSubL = 7; },
     [](const EsitoConto& e) {
         NEAR(e.IMPPAGE, 0);
         NEAR(e.PROVLIRE_VAL, 0);
         NEAR(e.TOTPROVSUBL_VAL, 7);
     }},
    {"mode_cs_row_and_header_rates",
     [](ContoTotale& c) { c.modo = "CS"; c.rigaProvv = 3; c.provPerc = 2; c.rigaProvSub = 1; },
     [](const EsitoConto& e) { NEAR(e.IMPPAGE, 50); NEAR(e.IMPPSUBAGE, 10); }},
    // NoProvTot empty behaves as yes: the row's own rates.
    {"mode_cd_noprovtot_empty", [](ContoTotale& c) { c.modo = "CD"; c.rigaProvv = 4; c.provPerc = 9; },
     [](const EsitoConto& e) { NEAR(e.IMPPAGE, 40); }},
    {"mode_cd_noprovtot_no",
     [](ContoTotale& c) { c.modo = "CD"; c.rigaProvv = 4; c.provPerc = 9; c.noProvTot = false; },
     [](const EsitoConto& e) { NEAR(e.IMPPAGE, 90); }},
    {"exempt", [](ContoTotale& c) { c.esenteIva = true; c.iva = 220; c.trasporto = 10; c.varie = 5; },
     [](const EsitoConto& e) { NEAR(e.IVA1_VAL, 0); NEAR(e.IVA1, 0); NEAR(e.IMP2_VAL, 1015); }},
    // VAT to the list's 3 decimals, then to 2; the taxable to whole units.
    {"zero_decimal_currency",
     [](ContoTotale& c) { c.decValuta = 0; c.decListino = 3; c.imponibile = 1000.4; c.iva = 10.0049; },
     [](const EsitoConto& e) { NEAR(e.IMP1_VAL, 1000); NEAR(e.IVA1_VAL, 10.01); }},
    {"conversion_factor", [](ContoTotale& c) { c.imponibile = 150; c.fattConv = 2; c.iva = 33; },
     [](const EsitoConto& e) {
         NEAR(e.IMP1, 300);
         NEAR(e.IMPORTO, 300);
         NEAR(e.IVA1, 66);
         NEAR(e.IMP2, 366);
     }},
    {"all_zero",
     [](ContoTotale& c) { c.imponibile = 0; c.provAgeL = 50; c.premioAge = 20; },
     [](const EsitoConto& e) {
         NEAR(e.IMPPAGE, 0);
         NEAR(e.PREMIOAGE, 0);
         NEAR(e.IMP2_VAL, 0);
         NEAR(e.PROVLIRE_VAL, 50);
     }},
    {"varie_outside_vat", [](ContoTotale& c) { c.iva = 220; c.varie = 15; },
     [](const EsitoConto& e) { NEAR(e.IMP1_VAL, 1000); NEAR(e.IVA1_VAL, 220); NEAR(e.IMP2_VAL, 1235); }},
};

class ContoTest : public ::testing::TestWithParam<ContoCase> {};

TEST_P(ContoTest, Recount)
{
    ContoTotale c = base();
    GetParam().setup(c);
    GetParam().check(AggiornaConteggio(c));
}

INSTANTIATE_TEST_SUITE_P(Cases, ContoTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.id); });

// Running again on what the first run wrote gives the same figures: the entered taxable is
// kept apart from the header's taxable, which includes packing and transport.
TEST(Conto, TwoRunsAlike)
{
    ContoTotale c = base();
    c.imballo = 100;
    c.trasporto = 50;
    c.iva = 253;
    const EsitoConto first = AggiornaConteggio(c);
    c.imponibile = first.PREZZO_VAL;
    c.iva = first.IVA1_VAL;
    const EsitoConto second = AggiornaConteggio(c);
    EXPECT_DOUBLE_EQ(second.IMP1_VAL, first.IMP1_VAL);
    EXPECT_DOUBLE_EQ(second.IMP2_VAL, first.IMP2_VAL);
    EXPECT_DOUBLE_EQ(second.IVA1_VAL, first.IVA1_VAL);
    EXPECT_DOUBLE_EQ(first.IMP1_VAL, 1150);
}

}  // namespace
}  // namespace ordivo::documents::bytotals

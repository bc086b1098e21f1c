// Unit net price of a row and its piece count by packaging.
#include "documents/engine/RowPriceSteps.h"

#include "RecalcTestRows.h"

#include <gtest/gtest.h>

namespace ordivo::documents {
namespace {

using test::rowState;

// Checks two steps that hand data on through RowWork. calcolaPrezzoUnitario turns the stored price
// and discounts into a unit net, a discount per unit and the header-discount flag. calcolaPezzi
// counts the pieces, by packaging or, in the textile sector, by request type; it also multiplies
// the discount by the pieces and adds pieces and weight to the totals. Each test runs one of the
// steps alone and sets by hand what it needs from elsewhere. Both steps also write defaults to the
// row for some empty fields.
struct PriceCase {
    const char* id;
    double prezzo;
    QVariant prerif;
    QVariant sclire;
    QVariant sconto;
    bool scProd;
    bool scontiLp;
    bool manual;
    double unitNet;
    double unitDiscount;  // per unit, before the piece count
};

const PriceCase kPrice[] = {
    {"prerif_100", 12, 100.0, {}, {}, false, false, false, 0.12, 0},
    {"prerif_zero_keeps_price", 12, 0.0, {}, {}, false, false, false, 12, 0},
    {"prerif_null", 12, {}, {}, {}, false, false, false, 12, 0},
    {"value_discount_first", 100, {}, 10.0, "10", true, true, false, 81, 19},
    {"chain_first", 100, {}, 10.0, "10", true, false, false, 80, 20},
    {"chain_ignored_without_scprod", 100, {}, 10.0, "10", false, false, false, 90, 10},
    {"chain_10_plus_5", 100, {}, {}, "10+5", true, false, false, 85.5, 14.5},
    {"prerif_then_chain", 250, 10.0, {}, "20", true, false, false, 20, 5},
    // No clamp: a value discount above the price gives a negative price.
    {"discount_above_price", 5, {}, 8.0, {}, false, false, false, -3, 8},
    {"manual_keeps_price", 100, 10.0, 10.0, "10", true, true, true, 100, 0},
};

class UnitPrice : public ::testing::TestWithParam<PriceCase> {};

TEST_P(UnitPrice, FollowsDivisorValueDiscountAndChain)
{
    const PriceCase& k = GetParam();
    // A manual row skips the divisor and both discounts: 100 with a PRERIF of 10 stays 100 with a
    // discount of 0. Flags on the row are stored as -1 for true.
    RowState s = rowState({{"PREZZO_VAL", k.prezzo},
                           {"PRERIF", k.prerif},
                           {"SCLIRE_VAL", k.sclire},
                           {"SCONTOTESTO", k.sconto},
                           {"MODMANUALE", k.manual ? -1 : 0}});
    RecalcContext c;
    // Without this switch the discount chain is ignored and the value discount still applies: 100
    // - 10 = 90.
    c.scProd = k.scProd;
    // Decides which discount comes first, which changes the price: (100 - 10) x 0.9 = 81 with the
    // value first, 100 x 0.9 - 10 = 80 with the chain first.
    c.scontiLp = k.scontiLp;
    calcolaPrezzoUnitario(s, c);
    // PRERIF divides before any discount: 250 / 10 = 25, then 20 % off gives 20. A null or zero
    // divisor is skipped. Chain terms apply one after the other, so 10+5 leaves 100 x 0.9 x 0.95 =
    // 85.5, not 85.
    EXPECT_NEAR(s.work.unitNet, k.unitNet, 1e-9);
    // Measured from the divided price, 25 - 20 = 5, not from the stored 250.
    EXPECT_NEAR(s.work.unitDiscount, k.unitDiscount, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Cases, UnitPrice, ::testing::ValuesIn(kPrice),
                         [](const auto& i) { return std::string(i.param.id); });

TEST(UnitPriceFields, NullPriceAndChainAreWrittenOnlyWhereUsed)
{
    RecalcContext c;
    RowState off = rowState({{"PREZZO_VAL", QVariant()}});
    calcolaPrezzoUnitario(off, c);
    EXPECT_EQ(off.row.value("PREZZO_VAL").toDouble(), 0);
    EXPECT_TRUE(off.row.isNull("SCONTOTESTO"));  // untouched without product discounts

    c.scProd = true;
    RowState on = rowState({{"PREZZO_VAL", 10.0}});
    calcolaPrezzoUnitario(on, c);
    // With product discounts on, a missing chain is written back to the row as the text 0.
    EXPECT_EQ(on.row.value("SCONTOTESTO").toString(), "0");
}

TEST(UnitPriceFields, HeaderDiscountFlagFollowsNosconto)
{
    RecalcContext c;
    RowState takes = rowState({{"NOSCONTO", 0}});
    RowState excluded = rowState({{"NOSCONTO", -1}});
    calcolaPrezzoUnitario(takes, c);
    calcolaPrezzoUnitario(excluded, c);
    // NOSCONTO has the opposite sense of the work flag: 0 means the row takes the header discount,
    // -1 means it does not. The amount and commission steps read the work flag.
    EXPECT_TRUE(takes.work.takesHeaderDiscount);
    EXPECT_FALSE(excluded.work.takesHeaderDiscount);
}

struct PiecesCase {
    const char* id;
    QVariant tipoconf;
    double qta, confezione, strati, pallet, qomag;
    double pieces;
    double pieceTotal;
    const char* tipoconfAfter;
};

const PiecesCase kPieces[] = {
    {"confezioni", "Confezioni", 3, 12, 4, 5, 0, 36, 36, "Confezioni"},
    {"strati", "Strati", 3, 12, 4, 5, 0, 144, 144, "Strati"},
    {"strati_with_free_goods", "Strati", 3, 12, 4, 5, 1, 144, 156, "Strati"},
    {"pallet", "Pallet", 2, 6, 4, 5, 0, 60, 60, "Pallet"},
    {"forme_uses_pallet", "Forme", 2, 6, 4, 5, 0, 60, 60, "Forme"},
    {"empty_becomes_confezioni", "", 3, 12, 4, 5, 0, 36, 36, "Confezioni"},
    {"null_becomes_confezioni", QVariant(), 3, 12, 4, 5, 0, 36, 36, "Confezioni"},
    // Kinds the windows never offer count as packages, not as the previous row's pieces.
    {"unknown_counts_packages", "Scatole", 3, 12, 4, 5, 0, 36, 36, "Scatole"},
    {"case_sensitive_kind", "strati", 3, 12, 4, 5, 0, 36, 36, "strati"},
    {"confezione_zero_becomes_one", "Confezioni", 3, 0, 4, 5, 2, 3, 5, "Confezioni"},
};

class Pieces : public ::testing::TestWithParam<PiecesCase> {};

// Confezioni gives 3 x 12 = 36, Strati multiplies by the layers, 36 x 4 = 144, and Pallet and
// Forme use PALLET, 2 x 6 x 5 = 60. The match is exact, so lower-case strati counts as packages.
TEST_P(Pieces, CountByPackaging)
{
    const PiecesCase& k = GetParam();
    RowState s = rowState({{"TIPOCONF", k.tipoconf},
                           {"QTA", k.qta},
                           {"CONFEZIONE", k.confezione},
                           {"STRATI", k.strati},
                           {"PALLET", k.pallet},
                           {"QOMAG", k.qomag},
                           {"PESO", 0.5}});
    s.work.pieces = 999;  // left over from an earlier row
    calcolaPezzi(s, RecalcContext{});
    // Free goods stay out of this count, which the row amount is priced on. A CONFEZIONE of 0
    // counts as 1, otherwise three packages would give no pieces.
    EXPECT_DOUBLE_EQ(s.work.pieces, k.pieces);
    // Free goods join the total by the package, even on a layered row: 144 + 1 x 12 = 156, not
    // 192.
    EXPECT_DOUBLE_EQ(s.totals.pieces, k.pieceTotal);
    // The weight includes the free goods, so 156 pieces at 0.5 weigh 78.
    EXPECT_DOUBLE_EQ(s.totals.weight, 0.5 * k.pieceTotal);
    EXPECT_EQ(s.row.value("TIPOCONF").toString(), k.tipoconfAfter);
}

INSTANTIATE_TEST_SUITE_P(Cases, Pieces, ::testing::ValuesIn(kPieces),
                         [](const auto& i) { return std::string(i.param.id); });

TEST(PiecesNeutralValues, ManualRowGetsOneOnlyForZeroQuantity)
{
    RowState manual = rowState({{"MODMANUALE", -1}, {"QTA", 0.0}, {"PESO", QVariant()}});
    manual.work.manual = true;
    calcolaPezzi(manual, RecalcContext{});
    // Quantity 1 gives calcolaImportiRiga a divisor when it derives a manual row's price from its
    // amount.
    EXPECT_EQ(manual.row.value("QTA").toDouble(), 1);
    EXPECT_EQ(manual.row.value("PESO").toDouble(), 0);
    EXPECT_FALSE(manual.row.isNull("PESO"));

    RowState plain = rowState({{"QTA", 0.0}, {"CONFEZIONE", 6.0}});
    calcolaPezzi(plain, RecalcContext{});
    // An ordinary row keeps its zero; turning it into 1 would charge 6 pieces.
    EXPECT_EQ(plain.row.value("QTA").toDouble(), 0);
    EXPECT_EQ(plain.work.pieces, 0);
}

TEST(PiecesNeutralValues, ValueDiscountCoversThePieces)
{
    RowState s = rowState({{"QTA", 4.0}, {"CONFEZIONE", 5.0}});
    s.work.unitDiscount = 1.5;
    calcolaPezzi(s, RecalcContext{});
    // 4 x 5 = 20 pieces at 1.5 make 30. The field now holds the discount of the whole row, so
    // another count on the same state would start from 30 instead of the value per unit.
    EXPECT_DOUBLE_EQ(s.work.unitDiscount, 30);
}

struct TextileCase {
    const char* id;
    QVariant richiesta;
    double pieces;
    double pieceTotal;
    const char* richiestaAfter;
};

const TextileCase kTextile[] = {
    {"empty_takes_current", "", 7, 13, "Ordine"},
    {"null_takes_current", QVariant(), 7, 13, "Ordine"},
    {"tipo_cc_no_pieces_free_goods_count", "Tipo/c.c.", 0, 6, "Tipo/c.c."},
    {"other_request_counts_quantity", "Campione", 7, 13, "Campione"},
};

class TextilePieces : public ::testing::TestWithParam<TextileCase> {};

TEST_P(TextilePieces, CountByRequestType)
{
    const TextileCase& k = GetParam();
    RowState s = rowState({{"RICHIESTA", k.richiesta},
                           {"QTA", 7.0},
                           {"CONFEZIONE", 3.0},
                           {"QOMAG", 2.0},
                           {"TIPOCONF", "Strati"},
                           {"STRATI", 10.0}});
    RecalcContext c;
    c.settoreTessile = true;
    // Fills in RICHIESTA where it is empty or null and is stored on the row; a request already
    // there, such as Campione, is kept.
    c.tipoRichiestaCorrente = "Ordine";
    calcolaPezzi(s, c);
    // Textile pieces are the plain quantity, 7: neither the CONFEZIONE of 3 nor the 10 layers
    // multiply it.
    EXPECT_DOUBLE_EQ(s.work.pieces, k.pieces);
    // Free goods are still counted by the package, 2 x 3 = 6, which gives 7 + 6 = 13. A Tipo/c.c.
    // row has no pieces of its own and totals just those 6.
    EXPECT_DOUBLE_EQ(s.totals.pieces, k.pieceTotal);
    EXPECT_EQ(s.row.value("RICHIESTA").toString(), k.richiestaAfter);
}

INSTANTIATE_TEST_SUITE_P(Cases, TextilePieces, ::testing::ValuesIn(kTextile),
                         [](const auto& i) { return std::string(i.param.id); });

}  // namespace
}  // namespace ordivo::documents

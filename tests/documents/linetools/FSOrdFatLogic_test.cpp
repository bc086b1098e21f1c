// The print options' stored layout, answer and decimals.
#include "documents/linetools/FSOrdFatLogic.h"

#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

namespace ordivo::documents {
namespace {

struct LayoutCase {
    const char* id;
    const char* stored;
    // What is written back after reading `stored`: always ten characters, filled up with zeros or
    // cut.
    const char* padded;
    int result;
};
// A tick at position i adds 2 to the power i. In "long_cut" the first ten characters have ones at
// 1, 6, 8 and 9, giving 2 + 64 + 256 + 512 = 834.
const LayoutCase kLayouts[] = {
    {"default_box_0", "100000", "1000000000", 1},
    {"short_padded", "1", "1000000000", 1},
    {"long_cut", "01000010110000", "0100001011", 2 + 64 + 256 + 512},
    {"not_one_is_unticked", "x1y", "0100000000", 2},
};

class LayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(LayoutTest, StoredTicksAndTheirSum)
{
    const OpzioniStampa o = opzioniDaLayout(GetParam().stored);
    EXPECT_EQ(layoutDaOpzioni(o), GetParam().padded);
    EXPECT_EQ(sommaOpzioni(o), GetParam().result);
}
INSTANTIATE_TEST_SUITE_P(Layouts, LayoutTest, ::testing::ValuesIn(kLayouts),
                         [](const auto& i) { return std::string(i.param.id); });

TEST(FSOrdFatLogicTest, WordsHiddenBoxesAndDecimals)
{
    EXPECT_EQ(paroleDocumento("P").finestra, "Offerta");
    EXPECT_EQ(paroleDocumento("O").articolo, "l'ordine");
    // A letter that is neither P nor O gets the invoice's words.
    EXPECT_EQ(paroleDocumento("X").articolo, "la fattura");
    // Collects the indexes of the visible boxes, so one comparison covers all ten.
    QString shown;
    for (int i = 0; i < 10; ++i)
        if (visibilePerFattura(i)) shown += QString::number(i);
    EXPECT_EQ(shown, "1689");  // an invoice offers four options
    // Text that is no number falls back to 2.
    EXPECT_EQ(committaDecimali("tre").testo, "2");
    EXPECT_EQ(committaDecimali("3").valore, 3);
}

}  // namespace
}  // namespace ordivo::documents

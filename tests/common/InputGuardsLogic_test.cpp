#include "common/InputGuardsLogic.h"

#include "platform/vb/Format.h"

#include <gtest/gtest.h>

using namespace ordivo;
using namespace ordivo::common;

namespace {

TEST(InputGuardsLogic, KeyPairsAndQuotes)
{
    const QList<CoppiaTasto> pairs = LeggiCoppieTasti("110|111", "44|47|99");
    ASSERT_EQ(pairs.size(), 2);
    EXPECT_EQ(pairs[0].virtualKey, 110);
    EXPECT_EQ(pairs[0].substitute, u',');
    EXPECT_EQ(pairs[1].substitute, u'/');
    EXPECT_EQ(SostituisciVirgolette(QStringLiteral("O'Brien \"Srl\"")),
              QStringLiteral("O\u00B4Brien \u00B4Srl\u00B4"));
}

struct ColonneCase {
    const char* id;
    const char* list;
    QList<int> columns;
};

const ColonneCase kColonne[] = {
    {"barred", "|9|24|", {9, 24}},
    // no bar at either end: the first and last pieces are not columns
    {"unbarred", "8|9|10|11|12|13|14", {9, 10, 11, 12, 13}},
    {"single", "|9|", {9}},
};

class ColonneTest : public ::testing::TestWithParam<ColonneCase> {};

TEST_P(ColonneTest, TakesThePiecesBetweenTheEnds)
{
    EXPECT_EQ(LeggiColonneNDec(QString::fromUtf8(GetParam().list)), GetParam().columns);
}

INSTANTIATE_TEST_SUITE_P(Cases, ColonneTest, ::testing::ValuesIn(kColonne),
                         [](const auto& info) { return std::string(info.param.id); });

struct RispostaCase {
    const char* id;
    std::optional<QString> answer;
    std::optional<int> decimals;
};

const RispostaCase kRisposte[] = {
    {"cancel", std::nullopt, std::nullopt},
    {"empty", QString(), std::nullopt},
    {"ten", QStringLiteral("10"), kDecimaliRifiutati},
    {"minus_one", QStringLiteral("-1"), kDecimaliRifiutati},
    {"letters", QStringLiteral("abc"), kDecimaliRifiutati},
    {"zero", QStringLiteral("0"), 0},
    {"nine", QStringLiteral("9"), 9},
    {"three", QStringLiteral("3"), 3},
};

class RispostaTest : public ::testing::TestWithParam<RispostaCase> {};

TEST_P(RispostaTest, RefusesWhatIsNotZeroToNine)
{
    EXPECT_EQ(DecimaliRisposta(GetParam().answer), GetParam().decimals);
}

INSTANTIATE_TEST_SUITE_P(Cases, RispostaTest, ::testing::ValuesIn(kRisposte),
                         [](const auto& info) { return std::string(info.param.id); });

TEST(InputGuardsLogic, DecimalsFormatShowsThousandsAndTrailingSeparator)
{
    EXPECT_EQ(vb::Format(vb::Variant(1234567.891), FormatoDecimali(3)), "1.234.567,891");
    EXPECT_EQ(vb::Format(vb::Variant(1234.4), FormatoDecimali(0)), "1.234,");
}

}  // namespace

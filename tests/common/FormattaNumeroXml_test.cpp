// Numbers, dates and texts as the e-invoice elements carry them.
#include "common/FormattaNumeroXml.h"

#include <gtest/gtest.h>

namespace ordivo::common {
namespace {

struct NumberCase {
    const char* id;
    double value;
    int decimals;
    const char* expected;
};

const NumberCase kNumbers[] = {
    {"two_decimals", 1234.5, 2, "1234.50"},
    {"half_away_up", 0.125, 2, "0.13"},
    {"negative_half_away", -0.5, 0, "-1"},
    {"whole", 7, 0, "7"},
    {"five_decimals_refused", 1.5, 5, ""},
    {"negative_decimals_refused", 1.5, -1, ""},
    {"leading_zero", 0.5, 1, "0.5"},
    {"no_thousands", 1234567.891, 3, "1234567.891"},
    {"four_decimals", 22, 4, "22.0000"},
    {"negative_money", -10.005, 2, "-10.01"},
    {"zero", 0, 2, "0.00"},
};

class FormattaNumeroXmlTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(FormattaNumeroXmlTest, PointAndFixedDecimals)
{
    const NumberCase& c = GetParam();
    EXPECT_EQ(FormattaNumeroXml(c.value, c.decimals), QString::fromLatin1(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, FormattaNumeroXmlTest, ::testing::ValuesIn(kNumbers),
                         [](const auto& info) { return std::string(info.param.id); });

TEST(FormattaDataXml, YearMonthDayWithoutTime)
{
    EXPECT_EQ(FormattaDataXml(QDateTime(QDate(2024, 3, 5), QTime(15, 30))),
              QStringLiteral("2024-03-05"));
    EXPECT_EQ(FormattaDataXml(QDate(987, 12, 31)), QStringLiteral("0987-12-31"));
}

struct TextCase {
    const char* id;
    const char* text;
    const char* expected;
};

const TextCase kTexts[] = {
    {"city_and_co", "città & co", "CITTA' &amp; CO"},
    {"acute_accent", "l´uomo", "L'UOMO"},
    {"right_quote", "dell’arte", "DELL'ARTE"},
    {"grave_accent_char", "po`", "PO'"},
    {"degree", "20°C", "20&#176;C"},
    {"plain_apostrophe", "l'ora", "L'ORA"},
    {"quotes_and_angles", "\"a\" <b>", "&quot;A&quot; &lt;B&gt;"},
    {"all_accented_vowels", "àèìòù", "A'E'I'O'U'"},
    {"capital_accents", "PERCHÈ È", "PERCHE' E'"},
    {"acute_e_kept", "perché", "PERCHÉ"},
    {"empty", "", ""},
};

class CodificaTestoXmlTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(CodificaTestoXmlTest, UpperCaseWithReplacements)
{
    const TextCase& c = GetParam();
    EXPECT_EQ(CodificaTestoXml(QString::fromUtf8(c.text)), QString::fromUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, CodificaTestoXmlTest, ::testing::ValuesIn(kTexts),
                         [](const auto& info) { return std::string(info.param.id); });

TEST(CodificaTestoXml, NullIsEmptyText)
{
    EXPECT_EQ(CodificaTestoXml(vb::Variant::null()), QString());
    EXPECT_EQ(CodificaTestoXml(vb::Variant(QStringLiteral("a&b"))), QStringLiteral("A&amp;B"));
}

}  // namespace
}  // namespace ordivo::common

// IBAN building, the long-string remainder and the tidying of a typed IBAN.
#include "common/CalcolaIban.h"

#include "support/ScriptedPrompter.h"

#include <gtest/gtest.h>

namespace ordivo::common {
namespace {

struct IbanCase {
    const char* id;
    const char* abi;
    const char* cab;
    const char* cin;
    const char* conto;
    const char* stato;
    const char* iban;     // "" when refused; "SM" checks the country and the parts only
    const char* message;  // fragment of the message shown, "" for none
};

const char kStato[] = "lo stato è diverso da Italia o San Marino";

const IbanCase kIban[] = {
    {"iso_example", "05428", "11101", "X", "000000123456", "", "IT60X0542811101000000123456", ""},
    {"italia_lower_case", "05428", "11101", "X", "000000123456", "italia",
     "IT60X0542811101000000123456", ""},
    {"san_marino", "05428", "11101", "X", "000000123456", "San Marino", "SM", ""},
    {"s_dot_marino", "05428", "11101", "X", "000000123456", "S.MARINO", "SM", ""},
    {"blank_before_italia", "05428", "11101", "X", "000000123456", " ITALIA", "", kStato},
    {"francia", "05428", "11101", "X", "000000123456", "Francia", "", kStato},
    {"empty_cin", "05428", "11101", "", "000000123456", "", "", "Il CIN deve essere"},
    {"short_abi", "0542", "11101", "X", "000000123456", "", "", "L'ABI deve essere"},
    {"long_cab", "05428", "111011", "X", "000000123456", "", "", "Il CAB deve essere"},
    {"short_account", "05428", "11101", "X", "12345", "", "", "numero di conto corrente"},
    {"cin_checked_before_abi", "", "", "", "", "", "", "Il CIN deve essere"},
};

class CalcolaIbanTest : public ::testing::TestWithParam<IbanCase> {};

TEST_P(CalcolaIbanTest, BuildsOrRefusesWithItsMessage)
{
    const IbanCase& c = GetParam();
    test::ScriptedPrompter prompter;
    if (*c.message)
        prompter.expectMsgBox(ui::vbOK, QString::fromUtf8(c.message));
    const QString iban =
        CalcolaIban(QString::fromUtf8(c.abi), QString::fromUtf8(c.cab), QString::fromUtf8(c.cin),
                    QString::fromUtf8(c.conto), QString::fromUtf8(c.stato), prompter);
    const QString expected = QString::fromUtf8(c.iban);
    if (expected == QLatin1String("SM")) {
        ASSERT_EQ(iban.size(), 27);
        EXPECT_TRUE(iban.startsWith(QLatin1String("SM")));
        EXPECT_TRUE(iban.endsWith(QLatin1String("X0542811101000000123456")));
    } else {
        EXPECT_EQ(iban, expected);
    }
    if (*c.message) {
        ASSERT_EQ(prompter.shown().size(), 1);
        EXPECT_EQ(prompter.shown()[0].buttons(), ui::vbOKOnly);
        EXPECT_TRUE(prompter.shown()[0].title.isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, CalcolaIbanTest, ::testing::ValuesIn(kIban),
                         [](const auto& info) { return std::string(info.param.id); });

// Every IBAN built must pass the standard check: moved first four characters, remainder 1.
TEST(CalcolaIban, ResultsPassTheStandardCheck)
{
    const char* const accounts[] = {"000000123456", "CC0012345678", "000000000000",
                                    "999999999999"};
    const char* const countries[] = {"", "SANMARINO"};
    for (const char* account : accounts) {
        for (const char* country : countries) {
            test::ScriptedPrompter prompter;
            const QString iban = CalcolaIban(QStringLiteral("03069"), QStringLiteral("09606"),
                                             QStringLiteral("Q"), QString::fromLatin1(account),
                                             QString::fromLatin1(country), prompter);
            ASSERT_EQ(iban.size(), 27) << account;
            QString digits;
            for (const QChar ch : iban.mid(4) + iban.left(4))
                digits += ch.isDigit() ? QString(ch) : QString::number(ch.unicode() - 55);
            EXPECT_EQ(CalcolaModuloStringa(digits, 97), 1) << iban.toStdString();
            const int check = iban.mid(2, 2).toInt();
            EXPECT_GE(check, 2);
            EXPECT_LE(check, 98);
        }
    }
}

TEST(CalcolaModuloStringa, LongStringsWithoutBigNumbers)
{
    struct Case {
        const char* id;
        const char* digits;
        int divisor;
        int expected;
    };
    const Case cases[] = {
        {"iso_example", "330542811101000000123456182900", 97, 38},
        {"empty", "", 97, 0},
        {"small", "96", 97, 96},
        {"exact_multiple", "194", 97, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CalcolaModuloStringa(QString::fromLatin1(c.digits), c.divisor), c.expected)
            << c.id;
    }
    // Far beyond 64 bits: 10^30 = (10^2)^15 and 100 = 3 (mod 97).
    int expected = 1;
    for (int i = 0; i < 15; ++i)
        expected = expected * 3 % 97;
    EXPECT_EQ(CalcolaModuloStringa(QStringLiteral("1") + QString(30, QLatin1Char('0')), 97),
              expected);
}

TEST(NormalizzaIban, BlanksGoOnlyFromLongTexts)
{
    struct Case {
        const char* id;
        const char* text;
        const char* expected;
        bool warns;
    };
    const Case cases[] = {
        {"grouped_33", "IT60 X054 2811 1010 0000 0123 456", "IT60X0542811101000000123456", false},
        {"short_keeps_blanks", "IT60 X054 2811", "IT60 X054 2811", false},
        {"long_without_blanks", "IT60X05428111010000001234567890ABCD",
         "IT60X0542811101000000123456789", true},
        {"exactly_27", "IT60X0542811101000000123456", "IT60X0542811101000000123456", false},
        {"short_trimmed", "  IT60X0542811101000000123456", "IT60X0542811101000000123456", false},
    };
    for (const Case& c : cases) {
        test::ScriptedPrompter prompter;
        if (c.warns)
            prompter.expectMsgBox(ui::vbOK, QStringLiteral("supera i 27 caratteri"));
        EXPECT_EQ(NormalizzaIban(QString::fromLatin1(c.text), prompter),
                  QString::fromLatin1(c.expected))
            << c.id;
        EXPECT_EQ(prompter.shown().size(), c.warns ? 1 : 0) << c.id;
    }
}

}  // namespace
}  // namespace ordivo::common

// Access keys taken from the captions: which letter is marked, and the text shown unchanged.
#include "platform/ui/Mnemonics.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace ordivo::ui {
namespace {

struct MnemonicCase {
    const char* id;
    const char* shown;
    const char* taken;  // letters other entries of the menu hold
    const char* marked;
};

void PrintTo(const MnemonicCase& c, std::ostream* os) { *os << c.id; }

class WithMnemonic : public ::testing::TestWithParam<MnemonicCase> {};

TEST_P(WithMnemonic, MarksAFreeLetterAndKeepsTheShownText) {
    QSet<QChar> taken;
    for (const QChar c : QString::fromUtf8(GetParam().taken)) taken.insert(c);
    const QSet<QChar> before = taken;
    const QString marked = withMnemonic(QString::fromUtf8(GetParam().shown), taken);
    EXPECT_EQ(marked, QString::fromUtf8(GetParam().marked));
    const int at = marked.indexOf(QRegularExpression(QStringLiteral("&[^&]")));
    if (at >= 0)
        EXPECT_EQ(taken, before + QSet<QChar>{marked[at + 1].toUpper()});
    else
        EXPECT_EQ(taken, before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WithMnemonic,
    ::testing::Values(
        MnemonicCase{"first_letter", "File", "", "&File"},
        MnemonicCase{"taken_either_case", "file", "F", "f&ile"},
        MnemonicCase{"next_word_before_inner_letters", "Movimentazioni di magazzino", "M",
                     "Movimentazioni &di magazzino"},
        MnemonicCase{"word_starts_taken", "Agenti", "A", "A&genti"},
        MnemonicCase{"ampersand_shown_doubled", "Sconti & Provvigioni", "",
                     "&Sconti && Provvigioni"},
        // Alt with an accented letter is not typed on every keyboard.
        MnemonicCase{"accented_letters_passed_over", "Utilità", "UTIL", "Utilità"},
        MnemonicCase{"no_letter", "?", "", "?"}),
    [](const auto& info) { return std::string(info.param.id); });

}  // namespace
}  // namespace ordivo::ui

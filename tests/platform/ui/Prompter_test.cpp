/*
 * Checks the rules that turn legacy message box arguments into what is shown, and the switching of
 * the current prompter. Two tables feed the parameterised tests: one row of styles or texts gives
 * one named test, so a new rule is usually a new row. The last two tests work on state shared by
 * the whole program, the program title and the current prompter, and both leave it as the next
 * test expects it.
 */
#include "platform/ui/Prompter.h"

#include "platform/ui/ScopedPrompter.h"
#include "support/ScriptedPrompter.h"

#include <gtest/gtest.h>

namespace ordivo::ui {
namespace {

struct StyleCase {
    const char* id;
    int style;
    int buttons;
    int icon;
    // Counted from 1 along answers: 2 with {vbAbort, vbRetry, vbIgnore} means Retry.
    int defaultButton;
    QList<int> answers;
    // The answer when no button is chosen: Cancel where the set has one, else No, Abort or the
    // lone OK.
    int dismiss;
};

const StyleCase kStyles[] = {
    {"plain_ok", vbOKOnly, vbOKOnly, 0, 1, {vbOK}, vbOK},
    {"ok_cancel_exclamation", vbOKCancel + vbExclamation, vbOKCancel, vbExclamation, 1,
     {vbOK, vbCancel}, vbCancel},
    {"abort_retry_ignore_retry_default", vbAbortRetryIgnore + vbInformation + vbDefaultButton2,
     vbAbortRetryIgnore, vbInformation, 2, {vbAbort, vbRetry, vbIgnore}, vbAbort},
    {"yes_no_cancel_third_default", vbYesNoCancel + vbQuestion + vbDefaultButton3, vbYesNoCancel,
     vbQuestion, 3, {vbYes, vbNo, vbCancel}, vbCancel},
    {"yes_no_critical_no_default", vbYesNo + vbCritical + vbDefaultButton2, vbYesNo, vbCritical, 2,
     {vbYes, vbNo}, vbNo},
    {"retry_cancel", vbRetryCancel, vbRetryCancel, 0, 1, {vbRetry, vbCancel}, vbCancel},
    // a default beyond the buttons the set has falls back to the first
    {"third_default_of_two", vbYesNo + vbDefaultButton3, vbYesNo, 0, 1, {vbYes, vbNo}, vbNo},
    {"second_default_of_one", vbOKOnly + vbDefaultButton2, vbOKOnly, 0, 1, {vbOK}, vbOK},
    // modality and other high flags do not disturb the parts
    {"system_modal_flag", vbYesNo + vbQuestion + 4096, vbYesNo, vbQuestion, 1, {vbYes, vbNo},
     vbNo},
    {"unknown_set_shows_ok", 7, vbOKOnly, 0, 1, {vbOK}, vbOK},
};

class BoxStyleTest : public ::testing::TestWithParam<StyleCase> {};

// Every function gets the whole style, never a part already split off. For vbYesNo +
// vbDefaultButton3 the third button is asked for, but answersOf gives two, so defaultButton must
// say 1.
TEST_P(BoxStyleTest, StyleSplitsIntoButtonsIconDefault) {
    const StyleCase& c = GetParam();
    EXPECT_EQ(buttonSet(c.style), c.buttons);
    EXPECT_EQ(boxIcon(c.style), c.icon);
    EXPECT_EQ(defaultButton(c.style), c.defaultButton);
    EXPECT_EQ(answersOf(c.style), c.answers);
    EXPECT_EQ(dismissAnswer(c.style), c.dismiss);
}

INSTANTIATE_TEST_SUITE_P(Cases, BoxStyleTest, ::testing::ValuesIn(kStyles),
                         [](const auto& info) { return std::string(info.param.id); });

struct TextCase {
    const char* id;
    const char* legacy;
    const char* shown;
};

// Only "\r\n" in that order is one break; "a\n\rb" keeps two, so a conversion has to take the pair
// before the single "\r".
const TextCase kTexts[] = {
    {"cr", "Errore!\rManca il codice", "Errore!\nManca il codice"},
    {"crlf_is_one_break", "riga 1\r\nriga 2", "riga 1\nriga 2"},
    {"lf", "riga 1\nriga 2", "riga 1\nriga 2"},
    {"two_crs_two_breaks", "Attenzione !!!\r\rDescrizione", "Attenzione !!!\n\nDescrizione"},
    {"lfcr_is_two_breaks", "a\n\rb", "a\n\nb"},
    {"no_breaks", "Proseguire ?", "Proseguire ?"},
};

class DisplayTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(DisplayTextTest, LegacyLineBreaksBecomeOne) {
    EXPECT_EQ(displayText(QString::fromUtf8(GetParam().legacy)),
              QString::fromUtf8(GetParam().shown));
}

INSTANTIATE_TEST_SUITE_P(Cases, DisplayTextTest, ::testing::ValuesIn(kTexts),
                         [](const auto& info) { return std::string(info.param.id); });

TEST(DisplayTitleTest, EmptyTitleShowsProgramTitle) {
    EXPECT_EQ(displayTitle(QString()), "Ordivo");
    EXPECT_EQ(displayTitle("Attenzione"), "Attenzione");
    setProgramTitle("Mendalo");
    EXPECT_EQ(displayTitle(QString()), "Mendalo");
    // The title is global, so it goes back to the one that the message box tests expect for an
    // empty title.
    setProgramTitle("Ordivo");
}

// Compares addresses, since which object is current is the point. The scripted prompters are
// declared before the scopes and so outlive them.
TEST(CurrentPrompterTest, ScopesNestAndRestore) {
    Prompter& outer = prompter();
    test::ScriptedPrompter first;
    test::ScriptedPrompter second;
    {
        ScopedPrompter useFirst(first);
        EXPECT_EQ(&prompter(), &first);
        {
            ScopedPrompter useSecond(second);
            EXPECT_EQ(&prompter(), &second);
        }
        EXPECT_EQ(&prompter(), &first);
    }
    EXPECT_EQ(&prompter(), &outer);
}

}  // namespace
}  // namespace ordivo::ui

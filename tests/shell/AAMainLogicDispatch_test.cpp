/*
 * Tests the decisions behind toolbar and menu actions: which keys a user is refused, who gets the
 * agent filter notice, which command starts the calculator and where the guides page is. The
 * larger groups are table driven: a row holds the input and the expected result, and its id
 * becomes the test name. Users come from loginDi as login states, message boxes go to a
 * ScriptedPrompter, and the installed programs are simulated by a predicate handed to
 * comandoCalcolatrice.
 */
#include "shell/AAMainLogicDispatch.h"

#include "support/ScriptedPrompter.h"
#include "support/TempFolder.h"

#include "MenuUsers.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

using namespace ordivo;
using namespace ordivo::shell;

namespace {

using test::Utente;

common::LoginState login(Utente who)
{
    return test::loginDi(who);
}

// One toolbar key tried as one user. The id ends up in the test name, so GoogleTest needs it
// unique and made of letters, digits and underscores only.
struct KeyCase {
    const char* id;
    const char* key;
    Utente who;
    bool refused;
};

// A key is repeated with different users to mark where refusal begins: Agenti passes for Limitato
// and is refused for LimitatoRistretto, while Ridotto is refused Password but not Param.
const KeyCase kKeys[] = {
    {"firms_plain", "Ditte Mandanti", Utente::Limitato, true},
    {"firms_admin", "Ditte Mandanti", Utente::Admin, false},
    {"agents_plain", "Agenti", Utente::Limitato, false},
    {"agents_restricted", "Agenti", Utente::LimitatoRistretto, true},
    {"update_plain", "Internet", Utente::Limitato, false},
    {"update_restricted", "Internet", Utente::LimitatoRistretto, true},
    {"password_reduced_admin", "Password", Utente::Ridotto, true},
    {"password_plain", "Password", Utente::Limitato, true},
    {"password_admin", "Password", Utente::Admin, false},
    {"settings_plain", "Param", Utente::Limitato, true},
    {"settings_reduced_admin", "Param", Utente::Ridotto, false},
    {"folder_plain", "Area lavoro", Utente::Limitato, true},
    {"copies_plain", "Copie", Utente::Limitato, true},
    // The menus lock these for a plain user; the toolbar does not.
    {"reset_restricted", "Reset", Utente::LimitatoRistretto, false},
    {"calculator_restricted", "Calcolatrice", Utente::LimitatoRistretto, false},
    {"exit_restricted", "Esci", Utente::LimitatoRistretto, false},
};

class KeyTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyTest, RefusalFollowsTheUser)
{
    const KeyCase& c = GetParam();
    const ToolbarButton* button = pulsanteToolbar(QString::fromUtf8(c.key));
    // An unknown key gives a null pointer, and the next line dereferences the button.
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(tastoRifiutato(*button, login(c.who)), c.refused);
}

// With the first argument left empty there is no prefix, and a case is named
// KeyTest.RefusalFollowsTheUser/firms_plain.
INSTANTIATE_TEST_SUITE_P(, KeyTest, ::testing::ValuesIn(kKeys),
                         [](const auto& info) { return std::string(info.param.id); });

TEST(ToolbarKeys, KeysMatchExactlyAndCaptionsAreNotKeys)
{
    // The action is a separate name from the key: Esci leads to the action Exit, yet looking up
    // Exit finds nothing.
    ASSERT_NE(pulsanteToolbar(QStringLiteral("Esci")), nullptr);
    EXPECT_STREQ(pulsanteToolbar(QStringLiteral("Esci"))->azione, "Exit");
    EXPECT_EQ(pulsanteToolbar(QStringLiteral("esci")), nullptr);
    EXPECT_EQ(pulsanteToolbar(QStringLiteral("Ditte")), nullptr);  // the caption, not the key
    EXPECT_EQ(pulsanteToolbar(QStringLiteral("Exit")), nullptr);
    EXPECT_STREQ(pulsanteToolbar(QStringLiteral("Copie"))->azione, "MnCopieArchivi(0)");
}

TEST(FilterNotice, OnlyARestrictedUserIsTold)
{
    for (const Utente who : {Utente::Admin, Utente::Ridotto, Utente::Limitato,
                             Utente::LimitatoRistretto}) {
        // The expectation is read from the login's own UtenteLimitato flag, so the test follows
        // whatever loginDi sets for each user.
        const bool told = login(who).UtenteLimitato;
        test::ScriptedPrompter boxes;
        if (told) {
            // Has to be registered before AvvisoFiltroAgente runs, because the box is answered
            // during that call. For the other users nothing is registered and the count below must
            // be 0.
            boxes.expectMsgBox(ui::vbOK,
                               QStringLiteral("tramite un filtro implicitamente definito."));
        }
        AvvisoFiltroAgente(login(who), boxes);
        ASSERT_EQ(boxes.shown().size(), told ? 1 : 0);
        if (told) {
            EXPECT_EQ(boxes.shown()[0].style, ui::vbInformation);
        }
    }
}

// A calculator setting as the user would write it, with the program and the ordered argument list
// it must be split into.
struct CalcCase {
    const char* id;
    const char* setting;
    const char* program;
    QStringList arguments;
};

// In the quoted row the quotes keep "/opt/my calc/calc" together as the program and are then
// dropped, and the rest splits at the blanks into --mode and basic. A setting of blanks alone
// counts as no setting.
const CalcCase kCalc[] = {
    {"empty_default", "", "gnome-calculator", {}},
    {"blank_default", "   ", "gnome-calculator", {}},
    {"plain_name", "kcalc", "kcalc", {}},
    {"quoted_path_and_arguments", "\"/opt/my calc/calc\" --mode basic", "/opt/my calc/calc",
     {QStringLiteral("--mode"), QStringLiteral("basic")}},
    // xcalc titles its window "Calculator" unless given a title; a line of its own is kept.
    {"xcalc_in_italian", "xcalc", "xcalc", {QStringLiteral("-title"), QStringLiteral("Calcolatrice")}},
    {"xcalc_path_in_italian", "/usr/bin/xcalc", "/usr/bin/xcalc",
     {QStringLiteral("-title"), QStringLiteral("Calcolatrice")}},
    {"xcalc_own_arguments_kept", "xcalc -rpn", "xcalc", {QStringLiteral("-rpn")}},
    // No shell reads the line: separators are plain words handed to the program.
    {"no_shell", "xcalc; rm -rf ~", "xcalc;",
     {QStringLiteral("rm"), QStringLiteral("-rf"), QStringLiteral("~")}},
};

class CalcTest : public ::testing::TestWithParam<CalcCase> {};

TEST_P(CalcTest, SettingBecomesProgramAndArguments)
{
    const CalcCase& c = GetParam();
    // Only gnome-calculator is reported as present, so kcalc or xcalc in a result can only come
    // from the setting.
    const auto gnome = [](const QString& program) { return program == u"gnome-calculator"; };
    const ComandoProgramma comando = comandoCalcolatrice(QString::fromUtf8(c.setting), gnome);
    EXPECT_EQ(comando.programma, QString::fromUtf8(c.program));
    EXPECT_EQ(comando.argomenti, c.arguments);
}

INSTANTIATE_TEST_SUITE_P(, CalcTest, ::testing::ValuesIn(kCalc),
                         [](const auto& info) { return std::string(info.param.id); });

struct InstalledCase {
    const char* id;
    QStringList installed;
    const char* setting;
    const char* program;
};

// The order of preference belongs to comandoCalcolatrice, not to the installed list: xcalc comes
// first in its row, yet galculator is chosen. With nothing present the caller still gets a program
// name.
const InstalledCase kInstalled[] = {
    {"kde_only", {"kcalc"}, "", "kcalc"},
    {"first_of_the_list", {"xcalc", "galculator"}, "", "galculator"},
    {"none_gives_the_default", {}, "", "gnome-calculator"},
    {"setting_wins_even_if_absent", {"kcalc"}, "speedcrunch", "speedcrunch"},
};

class CalcInstalledTest : public ::testing::TestWithParam<InstalledCase> {};

// Without a setting, the first common calculator present is started before giving up.
TEST_P(CalcInstalledTest, BlankSettingTakesTheFirstCalculatorPresent)
{
    const InstalledCase& c = GetParam();
    const auto present = [&c](const QString& program) { return c.installed.contains(program); };
    EXPECT_EQ(comandoCalcolatrice(QString::fromUtf8(c.setting), present).programma,
              QString::fromUtf8(c.program));
}

INSTANTIATE_TEST_SUITE_P(, CalcInstalledTest, ::testing::ValuesIn(kInstalled),
                         [](const auto& info) { return std::string(info.param.id); });

TEST(Calculator, MessageNamesTheProgramAndTheSetting)
{
    // The quotes around kcalc are part of the expected text. The second check needs the word
    // Calcolatrice on its own account, since kcalc does not contain it.
    const QString text = messaggioCalcolatrice({QStringLiteral("kcalc"), {}});
    EXPECT_TRUE(text.contains(QStringLiteral("\"kcalc\""))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Calcolatrice"))) << text.toStdString();
}

TEST(Guides, PageBelowTheSite)
{
    // A null site falls back to the default one. Otherwise blanks around the site and its closing
    // slash are dropped before the page is appended, so the last two cases give the same address
    // with a single slash in between.
    EXPECT_EQ(indirizzoGuide(QString()), QStringLiteral("https://www.ordivo.it/guide-tecniche/"));
    EXPECT_EQ(indirizzoGuide(QStringLiteral("https://esempio.it")),
              QStringLiteral("https://esempio.it/guide-tecniche/"));
    EXPECT_EQ(indirizzoGuide(QStringLiteral(" https://esempio.it/ ")),
              QStringLiteral("https://esempio.it/guide-tecniche/"));
}

}  // namespace

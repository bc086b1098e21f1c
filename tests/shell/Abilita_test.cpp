/*
 * Runs the real login window, first by keys sent to its box and then through the modal call
 * Ingresso. That call returns only when the window closes, so each test schedules its typing on a
 * timer beforehand and the dialog's own event loop runs it. The outcome comes back in two places,
 * the returned text and the global common::Login.
 */
#include "shell/Abilita.h"

#include "common/PasswordHash.h"
#include "common/ProgramState.h"

#include "support/ScopedScriptedPrompter.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace ordivo;
using namespace ordivo::shell;
using ordivo::common::hashPassword;

namespace {

const LoginData& data()
{
    static const LoginData d = [] {
        LoginData l;
        l.pwdA = hashPassword(QStringLiteral("QORVE"));
        l.pwdAL = hashPassword(QStringLiteral("BUSKA"));
        return l;
    }();
    return d;
}

// The first keys leave ABC1, as the comma and the dot are refused. Of the next ten digits six fit,
// 234567, and the last four are dropped at ten characters.
TEST(AbilitaWindow, BoxTakesCapitalsAndDigitsTenAtMost)
{
    Abilita window(data());
    window.show();
    auto* box = window.findChild<QLineEdit*>(QStringLiteral("Text1"));
    box->setFocus();
    QTest::keyClicks(box, QStringLiteral("ab,c.1"));
    // Built by hand with an unknown key code, so the text "è" is all the filter has to judge by.
    QKeyEvent accented(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("è"));
    QApplication::sendEvent(box, &accented);
    QTest::keyClicks(box, QStringLiteral("2345678999"));
    EXPECT_EQ(box->text(), QStringLiteral("ABC1234567"));
    QTest::keyClick(box, Qt::Key_Backspace);
    EXPECT_EQ(box->text(), QStringLiteral("ABC123456"));
    EXPECT_EQ(box->echoMode(), QLineEdit::Password);
}

// Types into the login window once it is shown, then presses Ok.
void typeWhenShown(const QString& text)
{
    // The text is captured by value, since the caller's string may be gone when the timer fires.
    // If the login window is not the active modal one yet, a new 10 ms wait starts.
    QTimer::singleShot(10, [text] {
        auto* modal = qobject_cast<Abilita*>(QApplication::activeModalWidget());
        if (!modal) {
            typeWhenShown(text);
            return;
        }
        // setText sends no key events, so the key filter is not involved here.
        modal->findChild<QLineEdit*>(QStringLiteral("Text1"))->setText(text);
        modal->findChild<QPushButton*>(QStringLiteral("cmdClose"))->click();
    });
}

class IngressoTest : public ::testing::Test {
protected:
    QString marker()
    {
        const QString path = m_dir.file(QStringLiteral("aqel.ovd"));
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write("\"ORD-QE\",\"XXXXX\"\r\n");
        return path;
    }
    test::TempFolder m_dir;
};

TEST_F(IngressoTest, LightAdministratorLogsInReduced)
{
    test::ScopedScriptedPrompter boxes;
    // Login is global: without the reset, a flag left true by an earlier test would pass for this
    // one's result.
    common::Login = {};
    typeWhenShown(QStringLiteral("BUSKA"));
    EXPECT_EQ(Abilita::Ingresso(data(), true, marker()), QStringLiteral("/"));
    EXPECT_TRUE(common::Login.AmministratoreRidotto);
}

TEST_F(IngressoTest, ThreeWrongPasswordsCloseWithAnEmptyResult)
{
    test::ScopedScriptedPrompter boxes;
    // All three entries are scheduled before Ingresso, because it does not return until the third
    // refusal.
    for (int i = 0; i < 3; ++i) {
        boxes.expectMsgBox(ui::vbOK, QStringLiteral("Password di accesso non riconosciuta !"));
        typeWhenShown(QStringLiteral("SBAGLIATA"));
    }
    EXPECT_EQ(Abilita::Ingresso(data(), false, marker()), QString());
    EXPECT_FALSE(common::Login.AmministratoreRidotto);
}

}  // namespace

// Enter in the password box presses Ok, as the default button of any dialog.
TEST_F(IngressoTest, EnterInThePasswordBoxPressesOk)
{
    test::ScopedScriptedPrompter boxes;
    common::Login = {};
    QTimer::singleShot(10, [] {
        auto* modal = qobject_cast<Abilita*>(QApplication::activeModalWidget());
        ASSERT_NE(modal, nullptr);
        auto* box = modal->findChild<QLineEdit*>(QStringLiteral("Text1"));
        QTest::keyClicks(box, QStringLiteral("QORVE"));
        QTest::keyClick(box, Qt::Key_Return);
    });
    EXPECT_EQ(Abilita::Ingresso(data(), true, marker()), QStringLiteral("/"));
    EXPECT_FALSE(common::Login.AmministratoreRidotto);
}

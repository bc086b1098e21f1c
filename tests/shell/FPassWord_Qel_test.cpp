/*
 * Opens the password window on a real store, works its widgets by object name and then reads the
 * store back. Switches, passwords and users are checked after ui::unload, since closing the window
 * is what saves them. The window comes from FPassWord_Qel::Apri as a reference, so the tests do
 * not own it. Boxes that open along the way have to be queued before the step that causes them.
 */
#include "shell/FPassWord_Qel.h"

#include "common/PasswordHash.h"
#include "shell/PasswordStore.h"

#include "support/ScopedScriptedPrompter.h"
#include "ShellFolders.h"

#include "platform/ui/WindowRegistry.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <QToolBar>

using namespace ordivo;
using namespace ordivo::shell;
using ordivo::common::passwordMatches;

namespace {

const QString kReminder = QStringLiteral("l'uso della password di accesso è obbligatorio.");

class FPassWordTest : public ::testing::Test {
protected:
    // Runs VerificaPassword_Qel before anything opens the store. The switches start off, which is
    // why the first two tests expect the reminder.
    void SetUp() override
    {
        test::ScriptedPrompter quiet;
        VerificaPassword_Qel(m_folders.programma(), quiet);
    }
    // Closes windows a test left open, as the first one does. gtest calls this before the fixture
    // is destroyed, so m_folders still exists while they close.
    void TearDown() override { ui::unloadAll(); }
    template <class T> T* child(FPassWord_Qel& w, const char* name)
    {
        return w.findChild<T*>(QString::fromLatin1(name));
    }
    // Finds a toolbar action by its exact text and gives null when none has it.
    QAction* action(FPassWord_Qel& w, const char* text)
    {
        for (QAction* a : w.findChild<QToolBar*>()->actions())
            if (a->text() == QLatin1String(text))
                return a;
        return nullptr;
    }
    // Opens the store afresh, so the answer is what was written and not what the window holds.
    StoreSwitches stored()
    {
        db::Database store = openStore(m_folders.programma());
        return readSwitches(store);
    }
    test::ShellFolders m_folders;
};

TEST_F(FPassWordTest, SystemOffRemindsAtOpeningAndLocksTheUserPart)
{
    test::ScopedScriptedPrompter boxes;
    boxes.expectMsgBox(ui::vbOK, kReminder);
    FPassWord_Qel& w = FPassWord_Qel::Apri();
    EXPECT_FALSE(child<QCheckBox>(w, "ChkPwdUt")->isEnabled());
    EXPECT_FALSE(child<QTableWidget>(w, "Grid")->isEnabled());
    EXPECT_FALSE(action(w, "Aggiungi")->isVisible());
    // The administrator passwords are never shown back.
    EXPECT_TRUE(child<QLineEdit>(w, "TxtPwdAdmin")->text().isEmpty());
}

TEST_F(FPassWordTest, TickingTheSystemOpensUsersAndClosingStoresSwitchesAndNewPassword)
{
    test::ScopedScriptedPrompter boxes;
    boxes.expectMsgBox(ui::vbOK, kReminder);
    FPassWord_Qel& w = FPassWord_Qel::Apri();
    // One click ticks the user passwords as well and enables the grid, both locked while the
    // system is off.
    child<QCheckBox>(w, "ChkPwd")->click();
    EXPECT_TRUE(child<QCheckBox>(w, "ChkPwdUt")->isChecked());
    EXPECT_TRUE(child<QTableWidget>(w, "Grid")->isEnabled());
    auto* admin = child<QLineEdit>(w, "TxtPwdAdmin");
    EXPECT_EQ(admin->echoMode(), QLineEdit::Password);
    admin->setFocus();
    QTest::keyClicks(admin, QStringLiteral("nuova9"));
    EXPECT_EQ(admin->text(), QStringLiteral("NUOVA9"));
    action(w, "Aggiungi")->trigger();
    action(w, "Aggiungi")->trigger();
    EXPECT_EQ(child<QTableWidget>(w, "Grid")->rowCount(), 2);

    ASSERT_TRUE(ui::unload(&w));
    const StoreSwitches s = stored();
    EXPECT_TRUE(s.MSysAbilitato);
    EXPECT_TRUE(s.MSysPwdUt);
    EXPECT_TRUE(passwordMatches(s.MSysPwdAdmin, QStringLiteral("NUOVA9")));
    // The box for this password was never touched. An empty box means no change, so the earlier
    // password still matches.
    EXPECT_TRUE(passwordMatches(s.MSysPwdAdminLight, QStringLiteral("BUSKA")));
    db::Database store = openStore(m_folders.programma());
    const auto users = readUsers(store);
    ASSERT_EQ(users.size(), 2u);
    EXPECT_EQ(users[0].NmUtente, QStringLiteral("Nome"));
    // A row added and left alone is saved with the name "Nome" and the placeholder password, which
    // is checked through its hash.
    EXPECT_TRUE(passwordMatches(users[0].PwdUtente, QString::fromLatin1(kPasswordSegnaposto)));
}

TEST_F(FPassWordTest, EmptiedUserNameIsRefusedAndTheRowKept)
{
    {
        db::Database store = openStore(m_folders.programma());
        StoreSwitches s = readSwitches(store);
        s.MSysAbilitato = true;
        s.MSysPwdUt = true;
        writeSwitches(store, s, QString(), QString());
        salvaUtenti(store, {{QStringLiteral("ANNA"), QString(), QStringLiteral("P1"), QStringLiteral("A1")}});
    }
    test::ScopedScriptedPrompter boxes;
    boxes.expectMsgBox(ui::vbOK, QStringLiteral("Bisogna immettere un nome."));
    FPassWord_Qel& w = FPassWord_Qel::Apri();
    auto* grid = child<QTableWidget>(w, "Grid");
    ASSERT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(grid->item(0, 1)->text(), QStringLiteral("********"));
    // Setting the text signals the change at once, so the box has been shown and ANNA put back by
    // the time this returns.
    grid->item(0, 0)->setText(QString());
    EXPECT_EQ(grid->item(0, 0)->text(), QStringLiteral("ANNA"));
    ASSERT_TRUE(ui::unload(&w));
    db::Database store = openStore(m_folders.programma());
    ASSERT_EQ(readUsers(store).size(), 1u);
    EXPECT_EQ(readUsers(store)[0].CODAGE, QStringLiteral("A1"));
}

}  // namespace

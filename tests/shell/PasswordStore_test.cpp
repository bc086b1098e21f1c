/*
 * Runs the start-up check VerificaPassword_Qel on a program folder whose password store and marker
 * file are present, missing, outdated or waiting to be replaced, then reopens the store to see
 * what the check left. The two files vouch for each other: with both missing the folder counts as
 * a new installation, while one missing alone is rebuilt with a warning. Each test prepares its
 * files first, runs the check, and then reads the switches and users with readSwitches and
 * readUsers. Passwords are compared through passwordMatches, because the store holds hashes.
 */
#include "shell/PasswordStore.h"

#include "common/PasswordHash.h"

#include "support/ScriptedPrompter.h"
#include "ShellFolders.h"

#include "platform/db/Recordset.h"
#include "platform/settings/ProfileFile.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <iterator>

using namespace ordivo;
using namespace ordivo::shell;
using ordivo::common::hashPassword;
using ordivo::common::passwordMatches;
using ordivo::common::isPasswordHash;

namespace {

// The same text serves for a missing store and for a missing marker, so the user is not told which
// of the two is gone.
const char* const kWarning = "Il sistema password e' stato violato.";

// Each test works in a program folder of its own that starts without store and marker; a test that
// needs them creates them before the check.
class PasswordStoreTest : public ::testing::Test {
protected:
    QString store() const { return storePath(m_folders.programma()); }
    QString marker() const { return markerPath(m_folders.programma()); }
    // The name is appended directly, so programma() has to end with a separator.
    QString file(const char* name) const { return m_folders.programma() + QLatin1String(name); }

    // Stores the password exactly as given, so the caller decides whether the row holds a hash or
    // readable text. The database closes on return, before the check opens the same file.
    void addUser(const QString& name, const QString& password, const QString& agent)
    {
        db::Database db = db::Database::open(store());
        db.execute(QStringLiteral("INSERT INTO PwdUt (NmUtente, PwdUtente, CODAGE) VALUES (?,?,?)"),
                   db::ExecuteMode::FailOnError, {name, password, agent});
    }

    test::ShellFolders m_folders;
};

// Which files exist before the check, and what it must do.
struct CheckCase {
    const char* id;
    bool store;
    bool marker;
    bool violated;
    // The login switch MSysAbilitato as it must stand after the check.
    bool systemOnAfter;
};

class StoreCheckTest : public PasswordStoreTest, public ::testing::WithParamInterface<CheckCase> {};

// Whatever was missing, both files must exist afterwards, and the administrator passwords must
// match the built-in ones.
TEST_P(StoreCheckTest, RebuildsWhatIsMissingAndWarnsOnlyForOne)
{
    const CheckCase& c = GetParam();
    test::ScriptedPrompter boxes;
    if (c.store) {
        // The store starts with its login switch off, so a switch found on afterwards was set by
        // the check.
        createStore(store(), false);
        // A user as a trace: if the check wrongly made a new store over this one, the count at the
        // end would be 0 and not 1.
        addUser(QStringLiteral("MARIO"), hashPassword(QStringLiteral("M1")), QStringLiteral("A1"));
    }
    if (c.marker)
        writeMarker(marker());
    // The warning is announced to the prompter in the cases that expect it; the others run with an
    // empty script.
    if (c.violated)
        boxes.expectMsgBox(ui::vbOK, QString::fromLatin1(kWarning));

    const StoreCheck check = VerificaPassword_Qel(m_folders.programma(), boxes);

    EXPECT_EQ(check.violated(), c.violated);
    ASSERT_TRUE(QFileInfo::exists(store()));
    ASSERT_TRUE(QFileInfo::exists(marker()));
    db::Database db = openStore(m_folders.programma());
    const StoreSwitches s = readSwitches(db);
    EXPECT_EQ(s.MSysAbilitato, c.systemOnAfter);
    EXPECT_TRUE(passwordMatches(s.MSysPwdAdmin, QStringLiteral("QORVE")));
    EXPECT_TRUE(passwordMatches(s.MSysPwdAdminLight, QStringLiteral("BUSKA")));
    // A store that was present keeps its users.
    EXPECT_EQ(readUsers(db).size(), c.store ? 1u : 0u);
    if (boxes.shown().size() == 1) {
        EXPECT_EQ(boxes.shown()[0].shownTitle(), QStringLiteral("Attenzione!"));
        EXPECT_EQ(boxes.shown()[0].icon(), ui::vbCritical);
    }
}

// The four combinations of two files. With the marker alone missing, the store is kept with its
// own switch, which is off here, so the login stays off.
const CheckCase kChecks[] = {
    {"new_installation", false, false, false, false},
    {"both_present", true, true, false, false},
    // A rebuilt store keeps the login on, so it does not open the program to everybody.
    {"store_deleted", false, true, true, true},
    {"marker_deleted", true, false, true, false},
};
INSTANTIATE_TEST_SUITE_P(, StoreCheckTest, ::testing::ValuesIn(kChecks),
                         [](const auto& info) { return std::string(info.param.id); });

// Files named qel.dll and aqel.sys in the program folder are a delivered store and marker. The
// check puts them in place of the current pair before it judges whether anything is missing, so no
// warning appears.
TEST_F(PasswordStoreTest, ReplacementFilesTakeThePlaceOfStoreAndMarkerAndAreConsumed)
{
    createStore(store(), false);
    writeMarker(marker());
    createStore(file("qel.dll"), false);
    {
        // The inner block closes the replacement before the check has to move it.
        db::Database replacement = db::Database::open(file("qel.dll"));
        // This name exists in the replacement alone, so finding it later proves which store is in
        // use.
        replacement.execute(QStringLiteral("INSERT INTO PwdUt (NmUtente) VALUES ('NUOVO')"));
    }
    QFile::copy(marker(), file("aqel.sys"));
    test::ScriptedPrompter boxes;  // no warning

    VerificaPassword_Qel(m_folders.programma(), boxes);

    // Were they left behind, the next start would put them in place again and undo every change
    // made since.
    EXPECT_FALSE(QFileInfo::exists(file("qel.dll")));
    EXPECT_FALSE(QFileInfo::exists(file("aqel.sys")));
    db::Database db = openStore(m_folders.programma());
    ASSERT_EQ(readUsers(db).size(), 1u);
    EXPECT_EQ(readUsers(db)[0].NmUtente, QStringLiteral("NUOVO"));
}

// A store without the light administrator's password gets the built-in one, and nothing else is
// reset: the login switch it was created with is still on.
TEST_F(PasswordStoreTest, OlderStoreGainsLightAdministratorAndKeepsItsValues)
{
    createStore(store(), true);
    writeMarker(marker());
    {
        db::Database db = db::Database::open(store());
        // Makes a store of the older kind by taking the property away from a current one.
        db.deleteProperty(QStringLiteral("PwdUt"), QString(), QStringLiteral("MSysPwdAdminLight"));
    }
    test::ScriptedPrompter boxes;
    VerificaPassword_Qel(m_folders.programma(), boxes);

    db::Database db = openStore(m_folders.programma());
    const StoreSwitches s = readSwitches(db);
    EXPECT_TRUE(s.MSysAbilitato);
    EXPECT_TRUE(passwordMatches(s.MSysPwdAdminLight, QStringLiteral("BUSKA")));
}

// The conversion covers both places that hold passwords, the administrator property of the table
// and the rows of the users. Afterwards each value must be a hash and still match the old
// password, so people log in as before.
TEST_F(PasswordStoreTest, ReadablePasswordsOfAnOlderStoreBecomeHashes)
{
    createStore(store(), true);
    writeMarker(marker());
    {
        db::Database db = db::Database::open(store());
        // Overwrites the hash from createStore with readable text, as an older store has it.
        db.setProperty(QStringLiteral("PwdUt"), QString(),
                       {QStringLiteral("MSysPwdAdmin"), db::FieldType::Text, QStringLiteral("VECCHIA")});
    }
    addUser(QStringLiteral("LUCA"), QStringLiteral("L1"), QStringLiteral("A2"));
    test::ScriptedPrompter boxes;
    VerificaPassword_Qel(m_folders.programma(), boxes);

    db::Database db = openStore(m_folders.programma());
    const StoreSwitches s = readSwitches(db);
    EXPECT_TRUE(isPasswordHash(s.MSysPwdAdmin));
    EXPECT_TRUE(passwordMatches(s.MSysPwdAdmin, QStringLiteral("VECCHIA")));
    const auto users = readUsers(db);
    ASSERT_EQ(users.size(), 1u);
    EXPECT_TRUE(isPasswordHash(users[0].PwdUtente));
    EXPECT_TRUE(passwordMatches(users[0].PwdUtente, QStringLiteral("L1")));
}

// Every readable password of the users is found, wherever it stands among hashed ones; those
// already hashed are left as they were.
TEST_F(PasswordStoreTest, EveryReadableUserPasswordBecomesAHashAndNoOtherChanges)
{
    createStore(store(), false);
    writeMarker(marker());
    // Kept in a variable so that the stored text can be compared exactly: a hash that was hashed
    // again would no longer be equal to it.
    const QString kept = hashPassword(QStringLiteral("G1"));
    // The hashed row stands between two readable ones, so a conversion that stopped at the first
    // hash, or looked at the first row alone, would leave the last password readable.
    const struct {
        const char* name;
        QString stored;
        const char* readable;  // null: stored as it is
    } kUsers[] = {
        {"PRIMO", QStringLiteral("P1"), "P1"},
        {"GINO", kept, nullptr},
        {"ULTIMO", QStringLiteral("U9"), "U9"},
    };
    for (const auto& u : kUsers)
        addUser(QString::fromLatin1(u.name), u.stored, QStringLiteral("A1"));
    test::ScriptedPrompter boxes;
    VerificaPassword_Qel(m_folders.programma(), boxes);

    db::Database db = openStore(m_folders.programma());
    const auto users = readUsers(db);
    ASSERT_EQ(users.size(), std::size(kUsers));
    for (const auto& u : kUsers) {
        SCOPED_TRACE(u.name);
        // Searched by name, because the order in which readUsers returns the rows is not taken for
        // granted.
        const auto it = std::find_if(users.begin(), users.end(), [&](const StoreUser& su) {
            return su.NmUtente == QLatin1String(u.name);
        });
        // Ends the test before the iterator is used when the user is missing.
        ASSERT_NE(it, users.end());
        if (u.readable)
            EXPECT_TRUE(passwordMatches(it->PwdUtente, QString::fromLatin1(u.readable)));
        else
            EXPECT_EQ(it->PwdUtente, u.stored);
    }
}

// A current store is only read at the start: its file stays as it was, byte for byte.
TEST_F(PasswordStoreTest, CheckOfACurrentStoreWritesNothing)
{
    // With both files present, all properties in place and the one user already hashed, the check
    // has nothing to rebuild, add or convert.
    createStore(store(), true);
    writeMarker(marker());
    addUser(QStringLiteral("MARIO"), hashPassword(QStringLiteral("M1")), QStringLiteral("A1"));
    // Gives an empty array when the file cannot be opened. The assertion on "before" keeps two
    // failed reads from passing as equal contents.
    const auto contents = [&] {
        QFile f(store());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray before = contents();
    ASSERT_FALSE(before.isEmpty());
    test::ScriptedPrompter boxes;
    StoreCheck check = VerificaPassword_Qel(m_folders.programma(), boxes);
    // The check returns the store still open. Closing it first means that anything written as late
    // as the closing would show in the comparison.
    check.store.close();
    EXPECT_EQ(contents(), before);
}

// With neither file present the check creates the store, and an administrator password in the
// settings file then takes precedence over the built-in one. The setting has to be written before
// the check, as it is read while the store is made.
TEST_F(PasswordStoreTest, NewStoreTakesAdministratorPasswordsFromTheSettings)
{
    settings::ProfileFile(settings::FileIni)
        .writeString(QStringLiteral("Password"), QStringLiteral("PwdAdmin"), QStringLiteral("ALTRA1"));
    test::ScriptedPrompter boxes;
    VerificaPassword_Qel(m_folders.programma(), boxes);

    db::Database db = openStore(m_folders.programma());
    const StoreSwitches s = readSwitches(db);
    EXPECT_TRUE(passwordMatches(s.MSysPwdAdmin, QStringLiteral("ALTRA1")));
    EXPECT_FALSE(passwordMatches(s.MSysPwdAdmin, QStringLiteral("QORVE")));
    // Nothing readable is stored.
    EXPECT_FALSE(s.MSysPwdAdmin.contains(QStringLiteral("ALTRA1")));
}

// The check alone does not create MSysWeb, so its absence is a normal state that readers must
// expect. CreaFlagAccessoRistretto adds it, switched off.
TEST_F(PasswordStoreTest, RestrictedModeFlagComesOnlyWithTheAdministration)
{
    test::ScriptedPrompter boxes;
    VerificaPassword_Qel(m_folders.programma(), boxes);
    db::Database db = openStore(m_folders.programma());
    EXPECT_FALSE(db.property(QStringLiteral("PwdUt"), QString(), QStringLiteral("MSysWeb")));
    CreaFlagAccessoRistretto(db);
    const auto web = db.property(QStringLiteral("PwdUt"), QString(), QStringLiteral("MSysWeb"));
    // Ends the test if the property is missing, since the next line reads its value.
    ASSERT_TRUE(web);
    EXPECT_FALSE(web->value.toBool());
}

}  // namespace

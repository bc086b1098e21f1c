/*
 * Drives the login rules without a window: the key filter, the password check, the count of
 * attempts, the reading of the result and the marker check. The middle parts form a chain:
 * verificaAccesso turns a typed password into a result text, LoginAttempts repeats that until the
 * third refusal, and applicaRisultatoLogin splits the text into the login state. Cases that differ
 * only in data are table rows. Message boxes go to a ScriptedPrompter, so a test queues the box it
 * expects before the call that shows it.
 */
#include "shell/AbilitaLogic.h"

#include "common/PasswordHash.h"
#include "common/ProgramState.h"

#include "support/ScriptedPrompter.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>

using namespace ordivo;
using namespace ordivo::shell;
using ordivo::common::hashPassword;

namespace {

struct KeyCase {
    const char* id;
    char16_t typed;
    int lengthBefore;
    char16_t expected;  // 0: discarded
};

// The refused signs sit just outside the accepted ranges: ':' follows '9', '@' precedes 'A' and
// '[' follows 'Z'. The length is the one before the key, so an 'A' typed at 10 would be the
// eleventh and gives 0. Backspace has to pass at 10, or a full box could not be corrected, while
// Enter passes at 9 and gives 0 at 10.
const KeyCase kKeys[] = {
    {"digit", u'7', 0, u'7'},
    {"lower_becomes_upper", u'a', 3, u'A'},
    {"capital", u'Z', 0, u'Z'},
    {"colon_refused", u':', 0, 0},
    {"at_refused", u'@', 0, 0},
    {"bracket_refused", u'[', 0, 0},
    {"blank_refused", u' ', 0, 0},
    {"accented_refused", u'è', 0, 0},
    {"eleventh_refused", u'A', 10, 0},
    {"backspace_always", u'\b', 10, u'\b'},
    {"enter_moves_focus", u'\r', 9, u'\r'},
    {"enter_at_ten_discarded", u'\r', 10, 0},
};

class KeyFilterTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyFilterTest, AcceptsDigitsAndCapitalsTenAtMost)
{
    const KeyCase& c = GetParam();
    const QChar got = filtraTastoPassword(QChar(c.typed), c.lengthBefore);
    EXPECT_EQ(got.unicode(), c.expected);
}
// gtest takes only letters, digits and underscores in these names and wants them unique, so the id
// of a new row has to keep to that.
INSTANTIATE_TEST_SUITE_P(, KeyFilterTest, ::testing::ValuesIn(kKeys),
                         [](const auto& info) { return std::string(info.param.id); });

// Hashing is slow on purpose: the login data is made once for the binary.
const LoginData& loginData(bool pwdUt)
{
    static const LoginData base = [] {
        LoginData d;
        d.pwdA = hashPassword(QStringLiteral("QORVE"));
        d.pwdAL = hashPassword(QStringLiteral("BUSKA"));
        d.users = {{QStringLiteral("ANNA"), hashPassword(QStringLiteral("UNO1")), QStringLiteral("A01")},
                   {QStringLiteral("BRUNO"), hashPassword(QStringLiteral("UNO1")), QStringLiteral("A02")},
                   {QStringLiteral("CARLA"), hashPassword(QStringLiteral("DUE2")), QString()}};
        return d;
    }();
    // Both copies start from base and reuse its hashes; the pwdUt switch is set on one of them.
    // Being static, they outlive a LoginAttempts built from the returned reference.
    static LoginData on = [] { LoginData d = base; d.pwdUt = true; return d; }();
    static LoginData off = base;
    return pwdUt ? on : off;
}

struct AccessCase {
    const char* id;
    bool pwdUt;
    const char* typed;
    const char* result;  // "" refused
    bool ridotto;
};

// The administrator passwords work whatever pwdUt says, the user rows only when it is true: DUE2
// gives "CARLA/" with it on and a refusal with it off. The slash stays even when the agent is
// empty. Blanks around the entry and small letters do not matter, so " qorve " matches QORVE.
const AccessCase kAccess[] = {
    {"administrator", true, "QORVE", "/", false},
    {"administrator_trimmed_lower", false, " qorve ", "/", false},
    {"light_administrator", true, "BUSKA", "/", true},
    {"plain_user_with_agent", true, "DUE2", "CARLA/", false},
    // Two users with one password: the first row wins.
    {"shared_password_first_row", true, "UNO1", "ANNA/A01", false},
    {"user_passwords_off", false, "DUE2", "", false},
    {"wrong", true, "NONE", "", false},
    {"empty_box", true, "", "", false},
};

class AccessTest : public ::testing::TestWithParam<AccessCase> {};

TEST_P(AccessTest, TellsWhoLoggedIn)
{
    const AccessCase& c = GetParam();
    const AttemptOutcome got = verificaAccesso(loginData(c.pwdUt), QString::fromUtf8(c.typed));
    EXPECT_EQ(got.result, QString::fromUtf8(c.result));
    // The first character is the terminator only for "", so ok is expected exactly when there is a
    // result text.
    EXPECT_EQ(got.ok, *c.result != 0);
    EXPECT_EQ(got.amministratoreRidotto, c.ridotto);
}
INSTANTIATE_TEST_SUITE_P(, AccessTest, ::testing::ValuesIn(kAccess),
                         [](const auto& info) { return std::string(info.param.id); });

// An unset hash must not equal an empty entry. Both administrator hashes, the hash of user X and
// the typed text are all empty here, so a plain comparison would log someone in.
TEST(LoginData, EmptyAdministratorPasswordsNeverMatch)
{
    LoginData d;
    d.pwdUt = true;
    d.users = {{QStringLiteral("X"), QString(), QStringLiteral("A")}};
    EXPECT_FALSE(verificaAccesso(d, QString()).ok);
}

// The third wrong password still shows its box before giving Refused, so three calls need three
// queued boxes. The titles count from 1.
TEST(LoginAttempts, ThreeWrongPasswordsRefuseWithNumberedTitles)
{
    test::ScriptedPrompter boxes;
    for (int i = 0; i < 3; ++i)
        boxes.expectMsgBox(ui::vbOK, QStringLiteral("Password di accesso non riconosciuta !"));
    LoginAttempts attempts(loginData(true));
    EXPECT_EQ(attempts.submit(QStringLiteral("X1"), boxes), LoginAttempts::Next::TryAgain);
    EXPECT_EQ(attempts.submit(QStringLiteral("X2"), boxes), LoginAttempts::Next::TryAgain);
    EXPECT_EQ(attempts.submit(QStringLiteral("X3"), boxes), LoginAttempts::Next::Refused);
    EXPECT_TRUE(attempts.result().isEmpty());
    ASSERT_EQ(boxes.shown().size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(boxes.shown()[i].title,
                  QStringLiteral("Accesso Non Consentito al Tentativo < %1 >").arg(i + 1));
        EXPECT_EQ(boxes.shown()[i].icon(), ui::vbCritical);
        EXPECT_FALSE(boxes.shown()[i].text().contains(QStringLiteral("disabilitate")));
    }
}

TEST(LoginAttempts, UserPasswordsOffGiveTheLongerMessageThenASecondTrySucceeds)
{
    test::ScriptedPrompter boxes;
    boxes.expectMsgBox(ui::vbOK, QStringLiteral("Le password utenti sono disabilitate."));
    LoginAttempts attempts(loginData(false));
    EXPECT_EQ(attempts.submit(QStringLiteral("DUE2"), boxes), LoginAttempts::Next::TryAgain);
    // BUSKA gives the same "/" as the full administrator, so amministratoreRidotto is what tells
    // the two apart. No second box is queued, because a success shows none.
    EXPECT_EQ(attempts.submit(QStringLiteral("BUSKA"), boxes), LoginAttempts::Next::Success);
    EXPECT_EQ(attempts.result(), QStringLiteral("/"));
    EXPECT_TRUE(attempts.amministratoreRidotto());
    EXPECT_TRUE(boxes.messages()[0].contains(QStringLiteral("Contattare l'amministratore.")));
}

struct ResultCase {
    const char* id;
    const char* result;
    bool accepted;
    bool limitato;
    const char* nome;
    const char* agente;
};

// A lone "/" is the administrator: it is kept as the name, not split, and sets no limit. Other
// texts that are not empty give a limited user, with the agent code possibly empty.
const ResultCase kResults[] = {
    {"refused", "", false, false, "", ""},
    {"administrator", "/", true, false, "/", ""},
    {"plain_user", "UTENTE1/A01", true, true, "UTENTE1", "A01"},
    {"user_without_agent", "UTENTE2/", true, true, "UTENTE2", ""},
    // The split is at the first "/": an agent name with "/" keeps the rest in the code.
    {"name_with_slash", "A/B/C", true, true, "A", "B/C"},
};

class ResultTest : public ::testing::TestWithParam<ResultCase> {};

TEST_P(ResultTest, FillsTheLoginState)
{
    const ResultCase& c = GetParam();
    common::LoginState state;
    EXPECT_EQ(applicaRisultatoLogin(QString::fromUtf8(c.result), state), c.accepted);
    EXPECT_EQ(state.UtenteLimitato, c.limitato);
    EXPECT_EQ(state.NomeUtente, QString::fromUtf8(c.nome));
    EXPECT_EQ(state.CodAgenteUtente, QString::fromUtf8(c.agente));
}
INSTANTIATE_TEST_SUITE_P(, ResultTest, ::testing::ValuesIn(kResults),
                         [](const auto& info) { return std::string(info.param.id); });

class MarkerTest : public ::testing::Test {
protected:
    QString write(const QByteArray& content)
    {
        const QString path = m_dir.file(QStringLiteral("aqel.ovd"));
        // The QFile closes when it goes out of scope, so the text is on disk before the caller
        // uses the path.
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(content);
        return path;
    }
    // A marker naming a watched file whose time is `offset` seconds off the stored one.
    QString watched(qint64 offset)
    {
        const QString file = m_dir.file(QStringLiteral("fonte.db"));
        QFile f(file);
        f.open(QIODevice::WriteOnly);
        f.write("x");
        // Closed before the time is read: buffered text written out later could move the
        // modification time away from the stored one.
        f.close();
        const QDateTime mtime = QFileInfo(file).lastModified();
        // The stored text stops at whole seconds, so the fraction of a second in mtime is lost and
        // an exact comparison with the file would fail.
        const QString stored = mtime.addSecs(offset).toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        return write(("\"" + file + "\",\"#" + stored + "#\"\r\n").toUtf8());
    }
    test::TempFolder m_dir;
};

TEST_F(MarkerTest, IntegrityMarkerIsNeverCompared)
{
    test::ScriptedPrompter boxes;
    controllaMarcatore(write("\"ORD-QE\",\"XXXXX\"\r\n"), true, boxes);
    EXPECT_TRUE(boxes.shown().isEmpty());
}

// The flag does not excuse a broken marker: the one with a single field is reported even with the
// flag false.
TEST_F(MarkerTest, SingleTextOrMissingFileIsAViolation)
{
    test::ScriptedPrompter boxes;
    boxes.expectMsgBox(ui::vbOK, QStringLiteral("Rilevato un tentativo di violazione"));
    boxes.expectMsgBox(ui::vbOK, QStringLiteral("Rilevato un tentativo di violazione"));
    controllaMarcatore(write("\"ORD-QE\"\r\n"), false, boxes);
    controllaMarcatore(m_dir.file(QStringLiteral("manca.ovd")), true, boxes);
}

// Adding 3600 seconds turns 10:15:30 into 11:15:30, so a comparison of the seconds alone would
// miss the change. Each call to watched writes both files again, which keeps the three checks
// independent.
TEST_F(MarkerTest, WatchedFileComparedOnItsWholeTime)
{
    test::ScriptedPrompter boxes;
    controllaMarcatore(watched(0), true, boxes);
    EXPECT_TRUE(boxes.shown().isEmpty());
    controllaMarcatore(watched(3600), false, boxes);  // check switched off
    EXPECT_TRUE(boxes.shown().isEmpty());
    // An hour apart with equal seconds is a change all the same.
    boxes.expectMsgBox(ui::vbOK, QStringLiteral("Rilevata modifica esterna"));
    controllaMarcatore(watched(3600), true, boxes);
}

}  // namespace

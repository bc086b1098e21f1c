// The login's rules: which characters a password box takes, who a typed password belongs to,
// three attempts, the marker integrity check, and what the result means for the program.
#pragma once

#include "shell/PasswordStore.h"

#include <QChar>
#include <QString>

#include <vector>

namespace ordivo::ui { class Prompter; }
namespace ordivo::common { struct LoginState; }

namespace ordivo::shell {

inline constexpr int kPasswordMaxLength = 10;
// Seconds a watched file's time may differ from the one the marker names.
inline constexpr int kMarkerToleranceSeconds = 2;

// The key filter of every password box: digits and capital letters, ten at most. Returns the
// character to insert (upper-cased), '\b' for Backspace, '\r' for an Enter that moves the focus
// to the button, or a null QChar when the key is discarded.
QChar filtraTastoPassword(QChar typed, int lengthBefore);

// What the login compares with: the store's passwords (hashes) and user rows.
struct LoginData {
    std::vector<StoreUser> users;
    QString pwdA;
    QString pwdAL;
    bool pwdUt = false;
};

struct AttemptOutcome {
    bool ok = false;
    QString result;  // "/" an administrator, "NAME/AGENT" a plain user, "" refused
    bool amministratoreRidotto = false;
};

// One comparison: administrators first, then (when user passwords are on) the first user row.
AttemptOutcome verificaAccesso(const LoginData& data, const QString& typed);

// Up to three attempts, each failure told through the prompter.
class LoginAttempts {
public:
    enum class Next { Success, TryAgain, Refused };

    explicit LoginAttempts(const LoginData& data) : m_data(data) {}

    Next submit(const QString& typed, ui::Prompter& prompter);
    const QString& result() const { return m_outcome.result; }
    bool amministratoreRidotto() const { return m_outcome.amministratoreRidotto; }
    int failed() const { return m_failed; }

private:
    const LoginData& m_data;
    AttemptOutcome m_outcome;
    int m_failed = 0;
};

// Reads the marker file before the login window opens. A foreign marker naming a watched file
// is compared, when ctrlMod, with that file's modification time; problems are only told.
void controllaMarcatore(const QString& markerFile, bool ctrlMod, ui::Prompter& prompter);

// Fills the login state from a login result; false for the empty (refused) result.
bool applicaRisultatoLogin(const QString& result, common::LoginState& state);

}  // namespace ordivo::shell

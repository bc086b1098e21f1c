// The rules of the user and password administration: cell checks, saving users and switches.
#pragma once

#include "shell/PasswordStore.h"

#include <QString>

#include <utility>
#include <vector>

namespace ordivo::shell {

// The placeholder password of an added user.
inline constexpr const char* kPasswordSegnaposto = "CAMBIAMI";

// A user row as the window edits it: the stored hash, or a new password typed in clear.
struct UserEdit {
    QString NmUtente;
    QString hash;         // as stored; empty for a new row
    QString newPassword;  // typed in this session; hashed when saved
    QString CODAGE;
    bool hasPassword() const { return !hash.isEmpty() || !newPassword.isEmpty(); }
};

std::vector<UserEdit> caricaUtenti(db::Database& store);

// The message for an empty name (column 0) or password (column 1); empty when accepted.
QString validaCella(int column, const QString& text);

// The name column refuses "/", which separates name and agent in the login result.
bool carattereNomeAccettato(QChar typed);

// Rewrites the user rows in one transaction, leaving out rows without name or password.
void salvaUtenti(db::Database& store, const std::vector<UserEdit>& rows);

// The refusal text when closing with the system on and no administrator password at all.
QString chiusuraRifiutata(bool sistemaAttivo, bool passwordAdminPresente);

inline const char* const kPromemoriaPassword =
    "Attenzione: per l'uso professionale della procedura, a norma del Regolamento Ue 2016/679, "
    "l'uso della password di accesso è obbligatorio.";

// Agents of the main archive by name: (RAGSOC, CODAGE).
std::vector<std::pair<QString, QString>> elencoAgenti(db::Database& dbPrincipale);

}  // namespace ordivo::shell

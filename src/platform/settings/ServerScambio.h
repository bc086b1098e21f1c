// The exchange server of the agent and device exchanges: section [ServerScambio] of ordivo.ini.
#pragma once

#include <QString>

namespace ordivo::settings {

// Keys Host (bare host name), Utente and Password (the FTP account, the password kept
// protected), Cartella (the exchange folder, relative to the account's login folder) and
// RichiediTLS (yes: never log in without encryption, whatever the server did before; read as
// the other yes/no settings are, and a value that is neither yes nor no counts as yes).
struct ServerScambio {
    QString Host;
    QString Utente;
    QString Password;
    QString Cartella;

    // The stored keys, in any case; absent ones are empty. A password found in clear is
    // written back protected; one sealed elsewhere throws ordivo::Error (err::SecretUnreadable).
    static ServerScambio fromSettings();
    // RichiediTLS alone, read without the password.
    static bool tlsRichiesto();
};

}  // namespace ordivo::settings

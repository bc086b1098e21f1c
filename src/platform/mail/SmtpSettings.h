// Where and how mail leaves the program: server, port, security, account and sender.
#pragma once

#include <QString>

namespace ordivo::mail {

enum class SmtpSecurity {
    None,             // plain connection; only for a server on this machine or in tests
    StartTlsIfOffered,
    StartTls,         // upgrade required; the send fails when the server cannot
    Tls,              // TLS from the first byte (port 465)
};

struct SmtpSettings {
    QString host;
    int port = 25;
    SmtpSecurity security = SmtpSecurity::StartTlsIfOffered;
    bool authenticate = false;
    QString user;
    QString password;  // never logged, never shown
    QString from;      // sender address
    QString fromName;  // sender display name
    int timeoutSeconds = 60;
    QString caFile;    // extra trusted certificates (tests); empty: the system's
};

// [Parametri] of ordivo.ini: EMAIL, USER, SMTP, PORTASMTP, AUTENTICAZIONE ("S" exactly), UT and
// PW (through LeggiParametro, so the protected password comes back in plain). Port 465 means
// TLS from the start; with authentication the connection must be upgraded to TLS, so the
// password never travels in clear; without it the upgrade is used when offered.
SmtpSettings smtpSettingsFromParametri();

}  // namespace ordivo::mail

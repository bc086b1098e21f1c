// The SMTP keys of [Parametri] as the settings dialog writes them.
#include "SmtpSettings.h"

#include "platform/settings/InstallationSettings.h"

namespace ordivo::mail {

// Reads the settings afresh at each call and derives the encryption from port and authentication.
SmtpSettings smtpSettingsFromParametri()
{
    auto read = [](const char* key) {
        return settings::LeggiParametro("Parametri", key, "").trimmed();
    };
    SmtpSettings s;
    s.from = read("EMAIL");
    s.fromName = read("USER");
    s.host = read("SMTP");
    bool isNumber = false;
    const int port = read("PORTASMTP").toInt(&isNumber);
    // An empty, non-numeric or out-of-range port, such as 70000, falls back to 25.
    s.port = isNumber && port > 0 && port < 65536 ? port : 25;
    s.authenticate = read("AUTENTICAZIONE") == "S";
    if (s.authenticate) {
        s.user = read("UT");
        // Not trimmed, as blanks may belong to it.
        s.password = settings::LeggiParametro("Parametri", "PW", "");
    }
    if (s.port == 465)
        s.security = SmtpSecurity::Tls;
    else
        s.security = s.authenticate ? SmtpSecurity::StartTls : SmtpSecurity::StartTlsIfOffered;
    return s;
}

}  // namespace ordivo::mail

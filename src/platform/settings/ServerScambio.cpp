// One reader of the exchange server's keys, shared by every exchange window.
#include "platform/settings/ServerScambio.h"

#include "platform/settings/InstallationSettings.h"

#include <QLoggingCategory>

namespace ordivo::settings {

namespace {

const QString kSection = QStringLiteral("ServerScambio");

Q_LOGGING_CATEGORY(lcSettings, "ordivo.settings")

QString leggi(const char* key)
{
    return LeggiParametro(kSection, QLatin1String(key), QString());
}

}  // namespace

ServerScambio ServerScambio::fromSettings()
{
    ServerScambio s;
    s.Host = leggi("Host");
    s.Utente = leggi("Utente");
    s.Password = readPassword(kSection, QStringLiteral("Password"));
    s.Cartella = leggi("Cartella");
    return s;
}

// The setting protects the password, so a value it cannot read asks for the protection.
bool ServerScambio::tlsRichiesto()
{
    const QString value = leggi("RichiediTLS");
    if (value.isEmpty())
        return false;
    if (const std::optional<bool> required = yesNo(value))
        return *required;
    qCWarning(lcSettings).noquote()
        << QStringLiteral("[ServerScambio] RichiediTLS=%1 is neither yes (S) nor no (N): TLS "
                          "is required")
               .arg(value);
    return true;
}

}  // namespace ordivo::settings

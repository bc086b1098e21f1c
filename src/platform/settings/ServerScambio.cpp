// One reader of the exchange server's keys, shared by every exchange window.
#include "platform/settings/ServerScambio.h"

#include "platform/settings/InstallationSettings.h"

namespace ordivo::settings {

namespace {

const QString kSection = QStringLiteral("ServerScambio");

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

bool ServerScambio::tlsRichiesto()
{
    const QString value = leggi("RichiediTLS").trimmed();
    return value.compare(QLatin1String("S"), Qt::CaseInsensitive) == 0
           || value == QLatin1String("1");
}

}  // namespace ordivo::settings

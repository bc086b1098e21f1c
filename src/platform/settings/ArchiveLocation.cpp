// Server connection keys and the URI built from them: every value is percent-encoded, so a name
// holding "@", "/", "?" or "&" stays that name and never becomes another connection option.
#include "platform/settings/ArchiveLocation.h"

#include "platform/settings/InstallationSettings.h"
#include "platform/settings/ProgramFolders.h"

#include <QUrl>

namespace ordivo::settings {

namespace {

// Moves the server connection between section "Path" and ServerConnection by way of LeggiParametro
// and ScriviParametro, and builds the archive URI from it. configuredServerArchive chains the
// reading and the building. The password has its own pair of functions and does not pass through
// ServerConnection.
const QString kPath = QStringLiteral("Path");

QString leggi(const char* key)
{
    return LeggiParametro(kPath, QLatin1String(key), QString());
}

QString encoded(const QString& value, const QByteArray& keep = {})
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value, keep));
}

// An empty text fails the conversion too, so a missing key and "70000" both give 5432.
int porta(const QString& text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok && value > 0 && value <= 65535 ? value : kDefaultServerPort;
}

}  // namespace

bool isServerLocation(const QString& location)
{
    return location.startsWith(u"postgresql://", Qt::CaseInsensitive)
           || location.startsWith(u"postgres://", Qt::CaseInsensitive);
}

QString serverLocation(const ServerConnection& c)
{
    if (c.server.isEmpty())
        return {};
    QString uri = QStringLiteral("postgresql://");
    if (!c.utente.isEmpty())
        uri += encoded(c.utente) + u'@';
    const bool socket = c.server.startsWith(u'/');
    if (!socket)
        uri += encoded(c.server);
    if (!socket || c.porta != kDefaultServerPort)
        uri += u':' + QString::number(c.porta);
    uri += u'/' + encoded(c.database);
    if (socket)
        uri += QStringLiteral("?host=") + encoded(c.server, "/");
    return uri;
}

ServerConnection readServerConnection()
{
    ServerConnection c;
    c.server = leggi("Server");
    c.porta = porta(leggi("Porta"));
    c.database = leggi("Database");
    c.utente = leggi("Utente");
    return c;
}

void writeServerConnection(const ServerConnection& c)
{
    // The keys go out one call at a time, so an exception leaves the later ones unwritten.
    ScriviParametro(kPath, QStringLiteral("Server"), c.server);
    ScriviParametro(kPath, QStringLiteral("Porta"), QString::number(c.porta));
    ScriviParametro(kPath, QStringLiteral("Database"), c.database);
    ScriviParametro(kPath, QStringLiteral("Utente"), c.utente);
}

QString configuredServerArchive()
{
    return serverLocation(readServerConnection());
}

QString ArchivioServerPassword()
{
    return readPassword(kPath, QStringLiteral("Password"));
}

void setArchivioServerPassword(const QString& password)
{
    // isPassword knows this section and key, which makes ScriviParametro seal the value.
    ScriviParametro(kPath, QStringLiteral("Password"), password);
}

}  // namespace ordivo::settings

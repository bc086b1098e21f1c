// Server connection keys and the URI built from them: every value is percent-encoded, so a name
// holding "@", "/", "?" or "&" stays that name and never becomes another connection option.
#include "platform/settings/ArchiveLocation.h"

#include "platform/settings/ErrorNumbers.h"
#include "platform/settings/InstallationSettings.h"
#include "platform/settings/ProfileFile.h"
#include "platform/settings/ProgramFolders.h"
#include "platform/settings/SecretCodec.h"

#include "platform/vb/Error.h"

#include <QUrl>

namespace ordivo::settings {

namespace {

const QString kPath = QStringLiteral("Path");

QString leggi(const char* key)
{
    return LeggiParametro(kPath, QLatin1String(key), QString());
}

QString encoded(const QString& value, const QByteArray& keep = {})
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value, keep));
}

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
    const QString plain = leggi("Password");
    const QString stored =
        ProfileFile(FileIni).readString(kPath, QStringLiteral("Password"), QString()).trimmed();
    // A password the administrator typed into the file is sealed the first time it is read.
    if (!plain.isEmpty() && !SecretCodec::isProtected(stored)) {
        try {
            setArchivioServerPassword(plain);
        } catch (const ordivo::Error& e) {
            if (e.number() != err::FileAccess && e.number() != err::FileLocked)
                throw;  // a read-only settings file keeps it as it is; the password still serves
        }
    }
    return plain;
}

void setArchivioServerPassword(const QString& password)
{
    ScriviParametro(kPath, QStringLiteral("Password"), password);
}

}  // namespace ordivo::settings

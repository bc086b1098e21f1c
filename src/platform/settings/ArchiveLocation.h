// The main archive on a database server: its connection keys in ordivo.ini (section "Path",
// beside "Archivi") and the location the database layer opens.
#pragma once

#include <QString>

namespace ordivo::settings {

inline constexpr int kDefaultServerPort = 5432;

// The main archive's server location for this run; empty when the archive is the file in the
// data folder. Set from the settings by CaricaParametri and by a PATHDB naming a server.
inline QString ServerArchive;

// The keys "Server" (host name, or a socket folder starting with "/"), "Porta", "Database",
// "Utente" of section "Path".
struct ServerConnection {
    QString server;
    int porta = kDefaultServerPort;
    QString database;
    QString utente;
};

// A location naming a server rather than a file: it starts with postgresql:// or postgres://.
bool isServerLocation(const QString& location);

// The connection URI without password: postgresql://utente@host:porta/database, a socket
// folder as ?host=/folder. User, host, database and folder are percent-encoded, so no value
// can add a connection option. Empty when no server is named.
QString serverLocation(const ServerConnection& connection);

// The keys as stored; a missing, non-numeric or out-of-range "Porta" reads as 5432.
ServerConnection readServerConnection();
// Writes the four keys.
void writeServerConnection(const ServerConnection& connection);

// serverLocation of the stored keys.
QString configuredServerArchive();

// The server password, kept protected as "Password" of section "Path": plain here, never in
// the location, never logged. Empty when none is stored. One written into the file in clear is
// stored protected at its first reading.
QString ArchivioServerPassword();
void setArchivioServerPassword(const QString& password);

}  // namespace ordivo::settings

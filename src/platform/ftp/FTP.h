// The FTP client of the exchange windows: one instance per exchange, blocking calls that keep
// the event loop running while libcurl transfers, and an error report for the user.
#pragma once

#include <QString>

#include <cstdint>
#include <memory>

namespace ordivo::ftp {

// Numbers of the run-time errors a report can carry, as the legacy run time numbered them.
namespace err {
inline constexpr int BadFileName = 52;
inline constexpr int FileNotFound = 53;
inline constexpr int FileAccess = 75;
inline constexpr int PathNotFound = 76;
inline constexpr int InvalidPropertyValue = 380;
}  // namespace err

// Every call but FTPClose answers true, or false with the report in sError; sError is left as
// it was on success. A transfer blocks its caller while the event loop goes on (windows repaint,
// clicks and timers run), so the caller disables its run's buttons meanwhile and never calls
// from inside a write transaction. One operation at a time per instance.
class FTP {
public:
    // The error report's source line and nothing else.
    static const QString kErrorSource;

    FTP();
    ~FTP();  // ends the connection, as FTPClose does
    FTP(const FTP&) = delete;
    FTP& operator=(const FTP&) = delete;

    // Uploads every file of the folder whose upper-cased name contains the upper-cased text,
    // under its upper-cased name; stops at the first failure. "No files found." alone when
    // nothing matched.
    bool FTPPutAll(const QString& sLocalFolder, const QString& sFileNameString,
                   const QString& sFTPFolder, QString& sError);
    // Uploads sLocalFolder/sFileName to sFTPFolder/sFileName, replacing a remote file.
    bool FTPPut(const QString& sLocalFolder, const QString& sFileName,
                const QString& sFTPFolder, QString& sError);
    // Downloads sFTPFolder/sFileName (the login folder's when !bSpecifyFolder) to
    // sLocalFolder/sFileName. An old local file is deleted first, and the new one appears only
    // whole: a failed download leaves no file under that name.
    bool FTPGet(const QString& sLocalFolder, const QString& sFileName, const QString& sFTPFolder,
                QString& sError, bool bSpecifyFolder);
    // Deletes sFTPFolder/sFileName on the server.
    bool FTPDelete(const QString& sFileName, const QString& sFTPFolder, QString& sError);
    // Ends the connection; errors are ignored.
    void FTPClose();
    // Sets the connection up without contacting the server: sURL a bare host name, time-out 0
    // for 60 seconds, port 0 for the FTP port, an empty proxy for the system's settings. The
    // port is any TCP port, wider than the legacy 16-bit signed value, which stopped at 32767.
    bool FTPInit(const QString& sURL, const QString& sUserName, const QString& sPassword,
                 std::int16_t iTimeOut, int iRemotePort, const QString& sProxy,
                 QString& sError);

    // The certificates to trust instead of the system's (empty: the system's).
    void setCaFile(const QString& file);

    // Once a host has accepted TLS it is required of that host from then on: the hosts are
    // kept one a line in this file of the instance folder. A call fails naming the file, before
    // any login, when the file cannot be read or a new host could not be added to it. With
    // [ServerScambio] RichiediTLS (read by FTPInit) TLS is required of every host. A password
    // sent in plain, accepted or refused, is told once per instance in the program's log (a
    // warning of category ordivo.ftp).
    static constexpr const char* kTlsHostsFile = "server_tls.txt";

    // As FTPInit set them.
    int requestTimeout() const;
    int remotePort() const;
    QString proxy() const;

private:
    struct Session;

    bool putFile(const QString& localPath, const QString& remoteName, const QString& sFTPFolder,
                 QString& sError);

    std::unique_ptr<Session> m_session;
};

}  // namespace ordivo::ftp

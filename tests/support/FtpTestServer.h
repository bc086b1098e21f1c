// A real FTP server for a test: pyftpdlib on 127.0.0.1 at a free port, one account whose login
// folder is root(); stopped with the object, or at once by stop() to end a transfer midway.
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

namespace ordivo::test {

class FtpTestServer {
public:
    // Offered: explicit TLS when the client asks for it; Required: nothing in plain. Both use a
    // certificate for 127.0.0.1 made for the server (certificate() is the file to trust).
    enum class Tls { None, Offered, Required };
    struct Options {
        Tls tls = Tls::None;
        int bytesPerSecond = 0;  // data transfers no faster than this; 0: no limit
    };

    static constexpr const char* kUser = "agenzia";
    static constexpr const char* kPassword = "s3gr#to pw";

    // folder holds the login folder and the certificate.
    explicit FtpTestServer(const QString& folder, Options options);
    explicit FtpTestServer(const QString& folder) : FtpTestServer(folder, Options{}) {}
    ~FtpTestServer();
    FtpTestServer(const FtpTestServer&) = delete;
    FtpTestServer& operator=(const FtpTestServer&) = delete;

    int port() const { return m_port; }
    QString root() const { return m_folder + "/root"; }
    QString certificate() const { return m_folder + "/cert.pem"; }
    // Each password the server received so far, in order: "tls" or "plain".
    QStringList logins() const;

    // The server goes away at once, its connections dropped.
    void stop();

private:
    QString m_folder;
    QProcess m_process;
    int m_port = 0;
};

}  // namespace ordivo::test

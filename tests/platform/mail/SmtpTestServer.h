// A real SMTP server for a test: python3-aiosmtpd on 127.0.0.1 at a free port, stopped with
// the object. What it accepted is read back message by message.
#pragma once

#include <QJsonObject>
#include <QProcess>
#include <QString>

#include <vector>

namespace ordivo::test {

class SmtpTestServer {
public:
    enum class Tls { None, StartTls, Implicit };

    // With a user, the server demands authentication with that user and password. With TLS it
    // uses a certificate for 127.0.0.1 made for it (certificate() is the file to trust).
    SmtpTestServer(const QString& folder, const QString& user = {}, const QString& password = {},
                   Tls tls = Tls::None);
    ~SmtpTestServer();

    int port() const { return m_port; }
    QString certificate() const { return m_folder + "/cert.pem"; }
    // Every message accepted so far, oldest first.
    std::vector<QJsonObject> messages() const;

private:
    QString m_folder;
    QProcess m_process;
    int m_port = 0;
};

}  // namespace ordivo::test

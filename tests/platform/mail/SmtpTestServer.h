// A real SMTP server for a test: python3-aiosmtpd on 127.0.0.1 at a free port, stopped with
// the object. What it accepted is read back message by message.
#pragma once

#include "platform/mail/SmtpSettings.h"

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
    // How the program reaches this server without TLS or a login, as agenzia@esempio.it.
    mail::SmtpSettings plainSettings() const
    {
        mail::SmtpSettings s;
        s.host = QStringLiteral("127.0.0.1");
        s.port = m_port;
        s.security = mail::SmtpSecurity::None;
        s.from = QStringLiteral("agenzia@esempio.it");
        return s;
    }
    QString certificate() const { return m_folder + "/cert.pem"; }
    // Every message accepted so far, oldest first.
    std::vector<QJsonObject> messages() const;

private:
    QString m_folder;
    QProcess m_process;
    int m_port = 0;
};

}  // namespace ordivo::test

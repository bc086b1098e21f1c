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
    // With a user, the server demands authentication with that user and password.
    SmtpTestServer(const QString& folder, const QString& user = {}, const QString& password = {});
    ~SmtpTestServer();

    int port() const { return m_port; }
    // Every message accepted so far, oldest first.
    std::vector<QJsonObject> messages() const;

private:
    QString m_folder;
    QProcess m_process;
    int m_port = 0;
};

}  // namespace ordivo::test

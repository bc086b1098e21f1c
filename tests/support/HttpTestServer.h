// A real HTTP server for a test: python3's http.server on 127.0.0.1 at a free port, answering
// as the test scripts it and recording every request; stopped with the object.
#pragma once

#include <QJsonObject>
#include <QProcess>
#include <QString>

#include <vector>

namespace ordivo::test {

class HttpTestServer {
public:
    enum class Tls { None, SelfSigned };

    // With TLS it uses a certificate for 127.0.0.1 made for it (certificate() is the file to
    // trust). folder holds the script, the record and the certificate.
    explicit HttpTestServer(const QString& folder, Tls tls = Tls::None);
    ~HttpTestServer();
    HttpTestServer(const HttpTestServer&) = delete;
    HttpTestServer& operator=(const HttpTestServer&) = delete;

    int port() const { return m_port; }
    // "http://127.0.0.1:<port>" or "https://…".
    QString url() const;
    QString certificate() const { return m_folder + "/cert.pem"; }

    // The answers from now on (see http_test_server.py for the form).
    void script(const QJsonObject& answers);
    // Every request received so far, oldest first: method, path, headers (lower-case names),
    // body, and form (each field's decoded values).
    std::vector<QJsonObject> requests() const;

private:
    QString m_folder;
    QProcess m_process;
    int m_port = 0;
    bool m_tls = false;
};

}  // namespace ordivo::test

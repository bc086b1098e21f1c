// Starts the HTTP test server script and reads its port from the first line it prints.
#include "HttpTestServer.h"

#include "TestCertificate.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QSaveFile>

#include <gtest/gtest.h>

namespace ordivo::test {

// Test and server share one folder: script() replaces script.json there, and requests() parses
// requests.jsonl, one JSON object a line. The port alone comes through the process's output, so
// the constructor blocks until some arrives or the wait runs out. A failed start adds a test
// failure without throwing and leaves port() at 0.
HttpTestServer::HttpTestServer(const QString& folder, Tls tls)
    : m_folder(folder), m_tls(tls == Tls::SelfSigned)
{
    QDir().mkpath(folder);
    QStringList args{ORDIVO_HTTP_TEST_SERVER, "--dir", folder};
    if (m_tls) {
        if (!makeCertificate(folder)) {
            ADD_FAILURE() << "no test certificate";
            return;
        }
        args << "--cert" << certificate() << "--key" << folder + "/key.pem";
    }
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start("/usr/bin/python3", args);
    if (!m_process.waitForStarted(10000) || !m_process.waitForReadyRead(20000)) {
        ADD_FAILURE() << "HTTP test server did not start";
        return;
    }
    m_port = m_process.readLine().trimmed().toInt();
}

HttpTestServer::~HttpTestServer()
{
    m_process.closeWriteChannel();
    // For a process that never started this returns false at once and kill() does nothing, so a
    // failed start adds no delay.
    if (!m_process.waitForFinished(10000)) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

QString HttpTestServer::url() const
{
    return QStringLiteral("%1://127.0.0.1:%2").arg(m_tls ? "https" : "http").arg(m_port);
}

void HttpTestServer::script(const QJsonObject& answers)
{
    // Written whole and renamed, so the server never reads half a script.
    QSaveFile file(m_folder + "/script.json");
    // commit() is reached only after a good open and write; otherwise the earlier script.json
    // stays in place.
    if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(answers).toJson()) < 0
        || !file.commit())
        ADD_FAILURE() << "cannot write the HTTP test server's script";
}

std::vector<QJsonObject> HttpTestServer::requests() const
{
    std::vector<QJsonObject> out;
    QFile file(m_folder + "/requests.jsonl");
    // A record that cannot be opened counts as no requests, with no test failure.
    if (!file.open(QIODevice::ReadOnly))
        return out;
    for (const QByteArray& line : file.readAll().split('\n'))
        if (!line.trimmed().isEmpty())
            out.push_back(QJsonDocument::fromJson(line).object());
    return out;
}

}  // namespace ordivo::test

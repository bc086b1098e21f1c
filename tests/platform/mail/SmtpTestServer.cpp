// Starts the SMTP test server script and reads its port from the first line it prints.
#include "SmtpTestServer.h"

#include "support/TestCertificate.h"

#include <QDir>
#include <QJsonDocument>

#include <gtest/gtest.h>

namespace ordivo::test {

// Runs a Python SMTP server as a child process for as long as the object lives. The constructor
// builds the arguments, starts the script and waits for the port on its output; the script stores
// messages as JSON files in the folder, which messages() reads afresh on each call.
SmtpTestServer::SmtpTestServer(const QString& folder, const QString& user,
                               const QString& password, Tls tls)
    : m_folder(folder)
{
    QDir().mkpath(folder);
    QStringList args{ORDIVO_SMTP_TEST_SERVER, "--dir", folder};
    if (!user.isEmpty())
        args << "--user" << user << "--password" << password;
    if (tls != Tls::None) {
        if (!makeCertificate(folder)) {
            ADD_FAILURE() << "no test certificate";
            return;
        }
        args << "--cert" << certificate() << "--key" << folder + "/key.pem" << "--tls"
             << (tls == Tls::StartTls ? "starttls" : "implicit");
    }
    // Errors go to the test's own output, which leaves standard output to the port number.
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start("/usr/bin/python3", args);
    // A failure is recorded but the constructor returns normally, so the test goes on with port 0.
    if (!m_process.waitForStarted(10000) || !m_process.waitForReadyRead(20000)) {
        ADD_FAILURE() << "SMTP test server did not start";
        return;
    }
    m_port = m_process.readLine().trimmed().toInt();
}

SmtpTestServer::~SmtpTestServer()
{
    // The end of its input tells the script to finish; one that is still running after ten seconds
    // is killed.
    m_process.closeWriteChannel();
    if (!m_process.waitForFinished(10000)) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

std::vector<QJsonObject> SmtpTestServer::messages() const
{
    std::vector<QJsonObject> out;
    const QDir dir(m_folder);
    QStringList names = dir.entryList({"msg*.json"}, QDir::Files);
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return a.mid(3).toInt() < b.mid(3).toInt();
    });
    for (const QString& name : names) {
        QFile f(dir.filePath(name));
        // A file that cannot be opened is left out of the result.
        if (f.open(QIODevice::ReadOnly))
            out.push_back(QJsonDocument::fromJson(f.readAll()).object());
    }
    return out;
}

}  // namespace ordivo::test

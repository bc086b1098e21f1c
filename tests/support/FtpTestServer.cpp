// Starts the FTP test server script and reads its port from the first line it prints.
#include "FtpTestServer.h"

#include "TestCertificate.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace ordivo::test {

// The constructor prepares the folder, builds the script's arguments and blocks until its first
// output; logins() later reads the file named in those arguments. A failed start adds a test
// failure instead of throwing and leaves port() at 0, so the destructor still runs.
FtpTestServer::FtpTestServer(const QString& folder, Options options) : m_folder(folder)
{
    QDir().mkpath(root());
    QStringList args{ORDIVO_FTP_TEST_SERVER, "--dir", root(), "--user", kUser,
                     "--password", kPassword, "--logins", m_folder + "/logins.txt"};
    if (options.tls != Tls::None) {
        if (!makeCertificate(folder)) {
            ADD_FAILURE() << "no test certificate";
            return;
        }
        args << "--cert" << certificate() << "--key" << folder + "/key.pem";
        if (options.tls == Tls::Required)
            args << "--tls-required";
    }
    if (options.bytesPerSecond > 0)
        args << "--limit" << QString::number(options.bytesPerSecond);
    // Errors go to the test's own standard error, apart from the output readLine() takes the port
    // from.
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start("/usr/bin/python3", args);
    if (!m_process.waitForStarted(10000) || !m_process.waitForReadyRead(20000)) {
        ADD_FAILURE() << "FTP test server did not start (is python3-pyftpdlib installed?)";
        return;
    }
    m_port = m_process.readLine().trimmed().toInt();
}

FtpTestServer::~FtpTestServer()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    // Closing its input lets the script end by itself; one still running after ten seconds is
    // killed.
    m_process.closeWriteChannel();
    if (!m_process.waitForFinished(10000))
        stop();
}

QStringList FtpTestServer::logins() const
{
    QFile file(m_folder + "/logins.txt");
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // The newline ending the last entry adds no empty one: "tls\nplain\n" gives two.
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

void FtpTestServer::stop()
{
    m_process.kill();
    m_process.waitForFinished(5000);
}

}  // namespace ordivo::test

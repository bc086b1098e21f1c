// A server on 127.0.0.1 speaking just enough of PostgreSQL's start-up to ask for the password,
// in clear or as md5 with a fixed salt: it writes whatever answer comes back into a file, one
// line per connection, and refuses it. Needs python3.
#pragma once

#include <QCryptographicHash>
#include <QFile>
#include <QProcess>
#include <QString>

namespace ordivo::test {

class FakePasswordServer {
public:
    enum class Asks { Clear, Md5 };

    FakePasswordServer(Asks asks, const QString& capture) : m_capture(capture)
    {
        m_process.start("python3", {"-c", kScript, capture, asks == Asks::Md5 ? "md5" : "clear"});
        if (m_process.waitForReadyRead(10000))
            m_port = QString::fromLatin1(m_process.readLine()).trimmed();
    }
    ~FakePasswordServer()
    {
        m_process.kill();
        m_process.waitForFinished();
    }
    FakePasswordServer(const FakePasswordServer&) = delete;
    FakePasswordServer& operator=(const FakePasswordServer&) = delete;

    bool started() const { return !m_port.isEmpty(); }
    QString port() const { return m_port; }
    // The answers received, as the client sent them ("p" and the password message's body).
    QString received() const
    {
        QFile f(m_capture);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    // The answer a client gives to the md5 request for user's password.
    static QString md5Answer(const QString& user, const QString& password)
    {
        const auto md5 = [](const QByteArray& b) {
            return QCryptographicHash::hash(b, QCryptographicHash::Md5).toHex();
        };
        return "pmd5" + QString::fromLatin1(md5(md5((password + user).toUtf8()) + kSalt));
    }

    static constexpr char kSalt[] = "\x01\x02\x03\x04";

private:
    static constexpr const char* kScript = R"(
import socket, struct, sys
capture, asks = sys.argv[1], sys.argv[2]
s = socket.socket()
s.bind(('127.0.0.1', 0))
s.listen(16)
print(s.getsockname()[1], flush=True)
def read(c, n):
    b = b''
    while len(b) < n:
        d = c.recv(n - len(b))
        if not d: raise EOFError
        b += d
    return b
while True:
    c, _ = s.accept()
    c.settimeout(5)
    try:
        n, code = struct.unpack('!ii', read(c, 8))
        while code in (80877103, 80877104):  # encryption asked for: none here
            c.sendall(b'N')
            n, code = struct.unpack('!ii', read(c, 8))
        read(c, n - 8)
        if asks == 'md5':
            c.sendall(b'R' + struct.pack('!ii', 12, 5) + b'\x01\x02\x03\x04')
        else:
            c.sendall(b'R' + struct.pack('!ii', 8, 3))
        kind = read(c, 1)
        n, = struct.unpack('!i', read(c, 4))
        with open(capture, 'ab') as f:
            f.write(kind + read(c, n - 4).rstrip(b'\0') + b'\n')
        m = b'SFATAL\0C28P01\0Mpassword authentication failed\0\0'
        c.sendall(b'E' + struct.pack('!i', len(m) + 4) + m)
    except Exception:
        pass
    c.close()
)";

    QString m_capture;
    QProcess m_process;
    QString m_port;
};

}  // namespace ordivo::test

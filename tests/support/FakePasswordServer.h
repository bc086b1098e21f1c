// A server on 127.0.0.1 speaking just enough of PostgreSQL's start-up to ask for the password,
// in clear or as md5 with a fixed salt, each connection as scripted: it writes whatever answer
// comes back into a file, one line per answer. Needs python3.
#pragma once

#include <QCryptographicHash>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace ordivo::test {

class FakePasswordServer {
public:
    enum class Asks { Clear, Md5 };

    // How each connection is asked, by its order, the last repeating: "clear", "md5" (the
    // answer refused), "md5_then_clear" (after the md5 answer, the password in clear on the
    // same connection), "md5_clear_at_once" (both requests sent together, unasked) and
    // "clear_after_session" (md5 accepted and a session served, then every new connection
    // asked in clear). A session answers every statement with one row holding "t".
    FakePasswordServer(const QStringList& connections, const QString& capture)
        : m_capture(capture)
    {
        m_process.start("python3", {"-c", kScript, capture, connections.join(',')});
        if (m_process.waitForReadyRead(10000))
            m_port = QString::fromLatin1(m_process.readLine()).trimmed();
    }
    FakePasswordServer(Asks asks, const QString& capture)
        : FakePasswordServer(QStringList{asks == Asks::Md5 ? "md5" : "clear"}, capture)
    {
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
    // Closes the sessions open, as a server going away does; true once they are closed.
    bool cutSessions()
    {
        m_process.write("cut\n");
        while (m_process.waitForReadyRead(10000))
            if (m_process.readLine().trimmed() == "cut")
                return true;
        return false;
    }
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
import re, socket, struct, sys, threading
capture, modes = sys.argv[1], sys.argv[2].split(',')
lock = threading.Lock()
sessions, served = [], [0]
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
def message(kind, body=b''):
    return kind + struct.pack('!i', len(body) + 4) + body
MD5 = message(b'R', struct.pack('!i', 5) + b'\x01\x02\x03\x04')
CLEAR = message(b'R', struct.pack('!i', 3))
def answer(c):
    kind = read(c, 1)
    n, = struct.unpack('!i', read(c, 4))
    with lock, open(capture, 'ab') as f:
        f.write(kind + read(c, n - 4).rstrip(b'\0') + b'\n')
def refuse(c):
    c.sendall(message(b'E', b'SFATAL\0C28P01\0Mpassword authentication failed\0\0'))
def serve(c):
    # One text column holding 't' for every statement, in both protocols.
    one = message(b'T', struct.pack('!h', 1) + b'x\0' + struct.pack('!ihihih', 0, 0, 25, -1, -1, 0))
    row = message(b'D', struct.pack('!hi', 1, 1) + b't')
    done = message(b'C', b'SELECT 1\0')
    ready = message(b'Z', b'I')
    params = {}
    while True:
        kind = read(c, 1)
        n, = struct.unpack('!i', read(c, 4))
        body = read(c, n - 4)
        if kind == b'Q': c.sendall(one + row + done + ready)
        elif kind == b'P':
            name, rest = body.split(b'\0', 1)
            marks = [int(m) for m in re.findall(rb'\$(\d+)', rest)]
            params[name] = max(marks) if marks else 0
            c.sendall(message(b'1'))
        elif kind == b'B': c.sendall(message(b'2'))
        elif kind == b'D':
            if body[:1] == b'S':
                k = params.get(body[1:].rstrip(b'\0'), 0)
                c.sendall(message(b't', struct.pack('!h', k) + struct.pack('!i', 25) * k) + one)
            else: c.sendall(one)
        elif kind == b'E': c.sendall(row + done)
        elif kind == b'S': c.sendall(ready)
        elif kind == b'C': c.sendall(message(b'3'))
        elif kind == b'X': return
def handle(c, mode):
    try:
        n, code = struct.unpack('!ii', read(c, 8))
        while code in (80877103, 80877104):  # encryption asked for: none here
            c.sendall(b'N')
            n, code = struct.unpack('!ii', read(c, 8))
        read(c, n - 8)
        if mode == 'clear_after_session':
            mode = 'clear' if served[0] else 'session'
        if mode == 'md5_clear_at_once':
            c.sendall(MD5 + CLEAR)
            answer(c)
            answer(c)
        elif mode in ('md5', 'md5_then_clear', 'session'):
            c.sendall(MD5)
            answer(c)
            if mode == 'md5_then_clear':
                c.sendall(CLEAR)
                answer(c)
        else:
            c.sendall(CLEAR)
            answer(c)
        if mode != 'session':
            refuse(c)
            c.close()
            return
        c.sendall(message(b'R', struct.pack('!i', 0)) +
                  message(b'S', b'client_encoding\0UTF8\0') +
                  message(b'S', b'server_version\x0015.0\0') +
                  message(b'S', b'standard_conforming_strings\0on\0') +
                  message(b'S', b'integer_datetimes\0on\0') +
                  message(b'K', struct.pack('!ii', 1, 2)) + message(b'Z', b'I'))
        with lock:
            sessions.append(c)
        served[0] += 1
        serve(c)
    except Exception:
        pass
    c.close()
def cuts():
    for line in sys.stdin:
        with lock:
            for c in sessions:
                c.shutdown(socket.SHUT_RDWR)
            sessions.clear()
        print('cut', flush=True)
threading.Thread(target=cuts, daemon=True).start()
k = 0
while True:
    c, _ = s.accept()
    c.settimeout(20)
    mode = modes[min(k, len(modes) - 1)]
    k += 1
    threading.Thread(target=handle, args=(c, mode), daemon=True).start()
)";

    QString m_capture;
    QProcess m_process;
    QString m_port;
};

}  // namespace ordivo::test

// libpq answers a request for the password in clear the moment it reads it, and libpq 15 has no
// setting to refuse one (require_auth came with 16). So libpq's own asynchronous start-up is
// driven here, and while the server is not yet known to have authenticated the session, libpq's
// socket is one end of a socket pair: the server's bytes are read here one message at a time,
// exactly (never beyond the message), looked at, and only then passed on. A probe on a second
// connection could not do this: the server may answer that one differently.
#include "platform/db/internal/pg/PgGuardedConnect.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QtGlobal>

#include <libpq-fe.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace ordivo::db::internal {

namespace {

constexpr quint32 kSslRequest = 80877103;
constexpr quint32 kGssRequest = 80877104;
constexpr quint32 kAuthenticationCleartext = 3;
constexpr quint32 kLongestMessage = 1u << 20;  // far above any start-up message

quint32 be32(const char* p) {
    return quint32(uchar(p[0])) << 24 | quint32(uchar(p[1])) << 16 | quint32(uchar(p[2])) << 8 |
           quint32(uchar(p[3]));
}

ino_t inodeOf(int fd) {
    struct stat st {};
    return fd >= 0 && fstat(fd, &st) == 0 ? st.st_ino : 0;
}

bool overNetwork(int fd) {
    sockaddr_storage address{};
    socklen_t size = sizeof address;
    return getpeername(fd, reinterpret_cast<sockaddr*>(&address), &size) == 0 &&
           (address.ss_family == AF_INET || address.ss_family == AF_INET6);
}

void keepFromChildren(int fd) { fcntl(fd, F_SETFD, fcntl(fd, F_GETFD) | FD_CLOEXEC); }

bool sendAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
        if (n > 0) {
            data += n;
            size -= size_t(n);
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
            pollfd p{fd, POLLOUT, 0};
            poll(&p, 1, 1000);
        } else {
            return false;
        }
    }
    return true;
}

// Bytes sent to fd and not read yet.
int unread(int fd) {
    int n = 0;
    return ioctl(fd, FIONREAD, &n) == 0 ? n : 1;
}

// Stands between libpq and the server while the session is being authenticated.
class StartupRelay {
public:
    enum class Install { NotYet, Never, Watching };
    enum class Step { Going, RefusedClear };

    StartupRelay() = default;
    StartupRelay(const StartupRelay&) = delete;
    StartupRelay& operator=(const StartupRelay&) = delete;
    ~StartupRelay() { drop(); }

    bool active() const { return m_server >= 0; }

    // The moment after libpq has sent its first request on a new connection, before it has
    // read anything: libpq's socket becomes one end of a pair, the server's is kept here.
    Install install(pg_conn* conn) {
        const int fd = PQsocket(conn);
        const ConnStatusType status = PQstatus(conn);
        if (fd < 0) return Install::NotYet;
        if (!overNetwork(fd) || PQsslInUse(conn) || PQgssEncInUse(conn)) return Install::Never;
        if (status != CONNECTION_SSL_STARTUP && status != CONNECTION_GSS_STARTUP &&
            status != CONNECTION_AWAITING_RESPONSE)
            return Install::NotYet;
        int pair[2];
        if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, pair) != 0)
            return Install::NotYet;
        const int server = fcntl(fd, F_DUPFD_CLOEXEC, 0);
        if (server < 0 || dup2(pair[0], fd) < 0) {
            if (server >= 0) ::close(server);
            ::close(pair[0]);
            ::close(pair[1]);
            return Install::NotYet;
        }
        keepFromChildren(fd);
        ::close(pair[0]);
        m_libpq = fd;
        m_libpqEnd = inodeOf(fd);
        m_server = server;
        m_side = pair[1];
        m_pending = status == CONNECTION_AWAITING_RESPONSE ? 0 : 1;
        m_startupSent = status == CONNECTION_AWAITING_RESPONSE;
        m_unit.clear();
        m_fromLibpq.clear();
        m_encrypted = m_authenticated = m_serverGone = false;
        return Install::Watching;
    }

    // Waits up to waitMs for either side, then moves what is ready: libpq's bytes to the
    // server, the server's whole messages to libpq once looked at.
    Step pump(int waitMs) {
        const bool reading = !m_encrypted && !m_authenticated && !m_serverGone;
        pollfd p[2] = {{m_side, POLLIN, 0}, {m_server, short(reading ? POLLIN : 0), 0}};
        if (poll(p, 2, waitMs) <= 0) return Step::Going;
        if (p[0].revents) fromLibpq();
        if (reading && p[1].revents) return fromServer();
        return Step::Going;
    }

    // After each PQconnectPoll: libpq's bytes go on; once libpq has read the server's consent to
    // encryption, or the end of authentication, its socket is given back to it.
    void afterPoll(pg_conn* conn) {
        if (!active()) return;
        if (PQsocket(conn) != m_libpq || inodeOf(m_libpq) != m_libpqEnd) {
            drop();  // libpq gave that connection up (another host, another mode)
            return;
        }
        fromLibpq();
        if ((m_encrypted || m_authenticated) && unread(m_libpq) == 0 && m_unit.isEmpty() &&
            dup2(m_server, m_libpq) >= 0) {
            keepFromChildren(m_libpq);
            drop();
        }
    }

    void drop() {
        if (m_server >= 0) ::close(m_server);
        if (m_side >= 0) ::close(m_side);
        m_server = m_side = -1;
    }

private:
    void fromLibpq() {
        char buffer[8192];
        for (;;) {
            const ssize_t n = ::recv(m_side, buffer, sizeof buffer, 0);
            if (n <= 0) return;
            if (!sendAll(m_server, buffer, size_t(n))) return;
            if (!m_startupSent) noteRequests(buffer, size_t(n));
        }
    }

    // Before its start-up packet libpq may ask for encryption again (GSS refused, then TLS):
    // each such request gets a one-byte answer.
    void noteRequests(const char* data, size_t size) {
        m_fromLibpq.append(data, qsizetype(size));
        while (!m_startupSent && m_fromLibpq.size() >= 8) {
            const quint32 length = be32(m_fromLibpq.constData());
            if (length < 8 || qsizetype(length) > m_fromLibpq.size()) return;
            const quint32 code = be32(m_fromLibpq.constData() + 4);
            if (code == kSslRequest || code == kGssRequest) ++m_pending;
            else m_startupSent = true;
            m_fromLibpq.remove(0, qsizetype(length));
        }
    }

    // Reads only what the message under way still lacks, so nothing after the message that
    // ends the watch is taken from the socket libpq gets back.
    Step fromServer() {
        while (!m_encrypted && !m_authenticated) {
            const qsizetype need = missing();
            if (need < 0) return serverGone();
            const qsizetype had = m_unit.size();
            m_unit.resize(had + need);
            const ssize_t n = ::recv(m_server, m_unit.data() + had, size_t(need), 0);
            m_unit.resize(had + qMax<qsizetype>(n, 0));
            if (n == 0) return serverGone();
            if (n < 0) {
                if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) return Step::Going;
                return serverGone();
            }
            if (missing() == 0 && whole() == Step::RefusedClear) return Step::RefusedClear;
        }
        return Step::Going;
    }

    // Bytes still wanted for the unit under way; -1 for a length no server sends.
    qsizetype missing() const {
        if (m_unit.isEmpty()) return 1;
        if (m_pending > 0 && m_unit.size() == 1) {
            const char c = m_unit[0];
            if (c == 'S' || c == 'G' || c == 'N') return 0;
        }
        if (m_unit.size() < 5) return 5 - m_unit.size();
        const quint32 length = be32(m_unit.constData() + 1);
        if (length < 4 || length > kLongestMessage) return -1;
        return qsizetype(length) + 1 - m_unit.size();
    }

    // A whole unit: the answer to an encryption request, or a message.
    Step whole() {
        const char type = m_unit[0];
        if (m_pending > 0 && m_unit.size() == 1) {
            --m_pending;
            m_encrypted = type != 'N';
        } else {
            m_pending = 0;  // an error in place of the answer
            if (type == 'R' && m_unit.size() >= 9 &&
                be32(m_unit.constData() + 5) == kAuthenticationCleartext)
                return Step::RefusedClear;
            // After ReadyForQuery the session is open: libpq reads on by itself.
            m_authenticated = type == 'Z';
        }
        sendAll(m_side, m_unit.constData(), size_t(m_unit.size()));
        m_unit.clear();
        return Step::Going;
    }

    // The server closed or broke the protocol: libpq is told by the end of its input and
    // reports it in its own words.
    Step serverGone() {
        m_serverGone = true;
        m_unit.clear();
        shutdown(m_side, SHUT_WR);
        return Step::Going;
    }

    int m_libpq = -1;
    ino_t m_libpqEnd = 0;
    int m_server = -1;
    int m_side = -1;
    int m_pending = 0;  // encryption requests sent and not answered yet
    bool m_startupSent = false;
    bool m_encrypted = false;
    bool m_authenticated = false;
    bool m_serverGone = false;
    QByteArray m_unit;
    QByteArray m_fromLibpq;
};

// The connect_timeout of the connection's keys, in milliseconds; -1 when none is set.
int connectTimeoutMs(pg_conn* conn) {
    int seconds = 0;
    if (PQconninfoOption* options = PQconninfo(conn)) {
        for (PQconninfoOption* o = options; o->keyword; ++o)
            if (std::strcmp(o->keyword, "connect_timeout") == 0 && o->val)
                seconds = std::atoi(o->val);
        PQconninfoFree(options);
    }
    // libpq takes anything from 1 to 2 as 2 seconds.
    return seconds <= 0 ? -1 : qMax(seconds, 2) * 1000;
}

}  // namespace

GuardedConnect connectGuarded(const char* const* keys, const char* const* values) {
    GuardedConnect out;
    pg_conn* conn = PQconnectStartParams(keys, values, 1);
    if (!conn || PQstatus(conn) == CONNECTION_BAD) {
        out.conn = conn;
        return out;
    }
    StartupRelay relay;
    ino_t settled = 0;  // the connection whose watch was decided
    const int limitMs = connectTimeoutMs(conn);
    QElapsedTimer clock;
    clock.start();
    PostgresPollingStatusType state = PGRES_POLLING_WRITING;
    for (;;) {
        const int waitMs = limitMs < 0 ? -1 : int(qMax<qint64>(0, limitMs - clock.elapsed()));
        if (limitMs >= 0 && waitMs == 0) {
            out.timedOut = true;
            break;
        }
        if (relay.active()) {
            if (relay.pump(state == PGRES_POLLING_WRITING ? 0 : waitMs) ==
                StartupRelay::Step::RefusedClear) {
                out.refusedClear = true;
                break;
            }
        } else if (const int fd = PQsocket(conn); fd >= 0) {
            pollfd p{fd, short(state == PGRES_POLLING_READING ? POLLIN : POLLOUT), 0};
            poll(&p, 1, waitMs);
        }
        state = PQconnectPoll(conn);
        relay.afterPoll(conn);
        if (state == PGRES_POLLING_OK || state == PGRES_POLLING_FAILED) {
            relay.drop();
            out.conn = conn;
            return out;
        }
        if (!relay.active()) {
            const ino_t current = inodeOf(PQsocket(conn));
            if (current != 0 && current != settled &&
                relay.install(conn) != StartupRelay::Install::NotYet)
                settled = current;
        }
    }
    relay.drop();
    PQfinish(conn);
    return out;
}

}  // namespace ordivo::db::internal

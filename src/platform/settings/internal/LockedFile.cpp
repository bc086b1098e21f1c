// Open-file-description locks: held per open file, so threads and other descriptors of the same
// file in this process cannot drop them by accident, and they reach NFS servers as POSIX locks.
#include "platform/settings/internal/LockedFile.h"

#include "platform/settings/ErrorNumbers.h"
#include "platform/vb/Error.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace ordivo::settings::internal {

namespace {

// Guards a file with a write lock from construction to destruction. The constructor polls
// tryOpenAndLock() until it holds the lock on the file the path leads to now, contents() reads
// through the locked descriptor, and replace() renames a new file over the path. The rename leaves
// m_fd on the old file, so contents() belongs before replace(). m_created and m_replaced tell the
// destructor whether an unused new file has to go.
constexpr auto kLockWait = std::chrono::seconds(10);
constexpr auto kLockPoll = std::chrono::milliseconds(20);

[[noreturn]] void throwAccess(const QString& path, int error) {
    // Both texts go into one arg() call, so a "%2" inside the path is not taken for a placeholder.
    throw Error(err::FileAccess, QStringLiteral("Impossibile scrivere il file %1 (%2)")
                                     .arg(path, QString::fromLocal8Bit(std::strerror(error)))
                                     .toStdString());
}

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

QByteArray readWholeFile(const QString& path) {
    // No lock is taken: replace() swaps the file by rename, so an open finds either the old
    // content or the new.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

LockedFile::LockedFile(const QString& path) : m_path(path) {
    // A linked settings file is shared through its link: rewrite the target, keep the link.
    if (const QFileInfo info(path); info.isSymLink() && !info.canonicalFilePath().isEmpty())
        m_path = info.canonicalFilePath();
    const auto deadline = std::chrono::steady_clock::now() + kLockWait;
    while (!tryOpenAndLock()) {
        if (std::chrono::steady_clock::now() > deadline)
            throw Error(err::FileLocked,
                        QStringLiteral("Il file %1 è bloccato da un altro utente.").arg(path)
                            .toStdString());
        std::this_thread::sleep_for(kLockPoll);
    }
}

LockedFile::~LockedFile() {
    // Unlinked while the lock is still held; a waiter that locks the old file afterwards sees that
    // the path no longer leads to it and tries again.
    if (m_created && !m_replaced)
        ::unlink(QFile::encodeName(m_path).constData());
    ::close(m_fd);  // releases the lock
}

// False while another holder has the lock, or when the file was replaced under us.
bool LockedFile::tryOpenAndLock() {
    const QByteArray name = QFile::encodeName(m_path);
    m_created = false;
    m_fd = ::open(name.constData(), O_RDWR | O_CLOEXEC);
    if (m_fd < 0 && errno == ENOENT) {
        // O_EXCL lets m_created be set only for a file this call made. EEXIST means someone else
        // created it between the two opens, so the caller tries again.
        m_fd = ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        m_created = m_fd >= 0;
        if (m_fd < 0 && errno == EEXIST)
            return false;
    }
    if (m_fd < 0)
        throwAccess(m_path, errno);
    // The zeroed start and length cover the whole file, and open-file-description locks need l_pid
    // to be 0.
    struct flock lock = {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    struct stat held = {}, current = {};
    const bool locked = ::fcntl(m_fd, F_OFD_SETLK, &lock) == 0;
    if (!locked && errno != EAGAIN && errno != EACCES) {
        const int error = errno;
        ::close(m_fd);
        throwAccess(m_path, error);
    }
    // The previous holder may have renamed a new file over the path while this descriptor still
    // names the old one. A lock on the old file would guard nothing, so the path must still lead
    // to the locked inode.
    if (locked && ::fstat(m_fd, &held) == 0 && ::stat(name.constData(), &current) == 0
        && sameFile(held, current))
        return true;
    ::close(m_fd);
    m_fd = -1;
    return false;
}

QByteArray LockedFile::contents() const {
    QByteArray data;
    char chunk[8192];
    for (off_t at = 0;;) {
        const ssize_t n = ::pread(m_fd, chunk, sizeof chunk, at);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return data;
        data.append(chunk, n);
        at += n;
    }
}

void LockedFile::replace(const QByteArray& data) {
    const QFileInfo info(m_path);
    // The temporary file sits in the same folder because rename() cannot cross file systems.
    QByteArray temp = QFile::encodeName(info.absolutePath() + QStringLiteral("/.")
                                        + info.fileName() + QStringLiteral(".XXXXXX"));
    const int out = ::mkstemp(temp.data());
    if (out < 0)
        throwAccess(m_path, errno);
    struct stat original = {};
    // mkstemp() gives access to the owner alone, so the mode is copied before the rename.
    bool ok = ::fstat(m_fd, &original) == 0 && ::fchmod(out, original.st_mode & 07777) == 0;
    for (qsizetype done = 0; ok && done < data.size();) {
        const ssize_t n = ::write(out, data.constData() + done, data.size() - done);
        ok = n >= 0 || errno == EINTR;
        done += n > 0 ? n : 0;
    }
    ok = ok && ::fsync(out) == 0;
    // Kept before close(), which may change errno.
    const int error = errno;
    ::close(out);
    if (!ok || ::rename(temp.constData(), QFile::encodeName(m_path).constData()) != 0) {
        const int renameError = ok ? errno : error;
        ::unlink(temp.constData());
        throwAccess(m_path, renameError);
    }
    m_replaced = true;
}

}  // namespace ordivo::settings::internal

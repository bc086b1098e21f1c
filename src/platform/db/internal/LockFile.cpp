// Open-file-description locks are per connection, not per process, so two connections of one
// program see each other; they vanish with the process, so a crashed holder leaves no live lock.
#include "platform/db/internal/LockFile.h"

#include "platform/db/Error.h"

#include <QDir>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace ordivo::db::internal {

namespace {

constexpr off_t kSlots = 255;          // bytes 0..254: one per connection
constexpr off_t kModeByte = 1000;      // shared holders read-lock it, an exclusive one write-locks
constexpr off_t kGuardByte = 1001;     // serialises joining and the last one leaving

bool lock(int fd, short type, off_t start, off_t length, bool wait) {
    struct flock fl {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = start;
    fl.l_len = length;
    int rc;
    do {
        rc = fcntl(fd, wait ? F_OFD_SETLKW : F_OFD_SETLK, &fl);
    } while (rc < 0 && errno == EINTR);
    return rc == 0;
}

bool lockedByOther(int fd, off_t start, off_t length) {
    struct flock fl {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = start;
    fl.l_len = length;
    if (fcntl(fd, F_OFD_GETLK, &fl) < 0) return false;
    return fl.l_type != F_UNLCK;
}

// Opens the lock file and holds its guard byte, making sure the file is still the one on disk:
// a leaver may have deleted it between our open and our guard.
int openGuarded(const QString& path, bool create) {
    const QByteArray file = path.toLocal8Bit();
    for (;;) {
        const int fd = ::open(file.constData(), O_RDWR | O_CLOEXEC | (create ? O_CREAT : 0), 0666);
        if (fd < 0) return -1;
        lock(fd, F_WRLCK, kGuardByte, 1, true);
        struct stat opened {}, onDisk {};
        if (fstat(fd, &opened) == 0 && ::stat(file.constData(), &onDisk) == 0 &&
            opened.st_ino == onDisk.st_ino && opened.st_dev == onDisk.st_dev)
            return fd;
        ::close(fd);
        if (!create) return -1;
    }
}

}  // namespace

QString LockFile::pathFor(const QString& databasePath) {
    const QFileInfo info(databasePath);
    return info.dir().filePath(info.completeBaseName() + ".ldb");
}

LockFile::LockFile(const QString& databasePath, bool exclusive)
    : m_path(pathFor(databasePath)) {
    m_fd = openGuarded(m_path, true);
    if (m_fd < 0) return;  // a read-only folder: work without a lock file, as the old engine did
    try {
        acquire(exclusive);
    } catch (...) {
        ::close(m_fd);
        m_fd = -1;
        throw;
    }
    lock(m_fd, F_UNLCK, kGuardByte, 1, false);
}

void LockFile::acquire(bool exclusive) {
    if (!lock(m_fd, exclusive ? F_WRLCK : F_RDLCK, kModeByte, 1, false))
        throw Error(err::FileInUse,
                    "Impossibile utilizzare il file: è già in uso da parte di un altro utente.");
    for (off_t slot = 0; slot < kSlots; ++slot) {
        if (lock(m_fd, F_WRLCK, slot, 1, false)) {
            m_slot = int(slot);
            return;
        }
    }
    throw Error(err::FileInUse, "Troppi utenti collegati al database.");
}

LockFile::~LockFile() {
    if (m_fd < 0) return;
    lock(m_fd, F_WRLCK, kGuardByte, 1, true);
    lock(m_fd, F_UNLCK, 0, kSlots, false);
    lock(m_fd, F_UNLCK, kModeByte, 1, false);
    // The last one out deletes the file, as the old engine did.
    if (!lockedByOther(m_fd, 0, kSlots)) ::unlink(m_path.toLocal8Bit().constData());
    ::close(m_fd);
}

bool LockFile::inUse(const QString& databasePath) {
    const QString path = pathFor(databasePath);
    const int fd = ::open(path.toLocal8Bit().constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return false;
    const bool used = lockedByOther(fd, 0, kSlots);
    ::close(fd);
    return used;
}

// Locks of one open file description never conflict with each other, so asking through our
// own descriptor leaves our slot out.
bool LockFile::heldByOthers() const {
    return m_fd >= 0 && lockedByOther(m_fd, 0, kSlots);
}

bool LockFile::remove(const QString& databasePath) {
    const QString path = pathFor(databasePath);
    const int fd = openGuarded(path, false);
    if (fd < 0) return !QFileInfo::exists(path);
    const bool used = lockedByOther(fd, 0, kSlots);
    if (!used) ::unlink(path.toLocal8Bit().constData());
    ::close(fd);
    return !used;
}

}  // namespace ordivo::db::internal

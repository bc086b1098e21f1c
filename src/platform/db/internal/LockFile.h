// The lock file beside an open database: one live byte-range lock per connection, so another
// program can tell whether anyone holds the database and a stale file can be deleted.
#pragma once

#include <QString>

namespace ordivo::db::internal {

class LockFile {
public:
    // Takes a slot in "<base>.ldb" beside databasePath. Throws 3045 when an exclusive holder is
    // there, or when exclusive is asked while others hold the database.
    LockFile(const QString& databasePath, bool exclusive);
    ~LockFile();
    LockFile(const LockFile&) = delete;
    LockFile& operator=(const LockFile&) = delete;

    static QString pathFor(const QString& databasePath);
    // True when a live lock of some connection (this process's included) is in the file.
    static bool inUse(const QString& databasePath);
    // Deletes the lock file unless a connection holds it; true when no file remains.
    static bool remove(const QString& databasePath);
    // True when a live lock of a connection other than this one is in the file (another
    // connection of this process counts).
    bool heldByOthers() const;

private:
    void acquire(bool exclusive);

    QString m_path;
    int m_fd = -1;
    int m_slot = -1;
};

}  // namespace ordivo::db::internal

// Read-modify-write of a shared file under an advisory lock, replaced whole: no half files.
#pragma once

#include <QByteArray>
#include <QString>

namespace ordivo::settings::internal {

// The file's own content; empty when it is missing or cannot be read.
QByteArray readWholeFile(const QString& path);

// Opens (creating when missing) and locks `path` against every other LockedFile of any process
// or workstation, waiting up to ten seconds. Throws ordivo::Error (err::FileLocked,
// err::FileAccess). A file created here and never replaced is removed again.
class LockedFile {
public:
    explicit LockedFile(const QString& path);
    ~LockedFile();
    LockedFile(const LockedFile&) = delete;
    LockedFile& operator=(const LockedFile&) = delete;

    QByteArray contents() const;
    // Writes `data` to a temporary file beside it and renames it over the original,
    // keeping the original's permissions.
    void replace(const QByteArray& data);

private:
    bool tryOpenAndLock();

    QString m_path;
    int m_fd = -1;
    bool m_created = false;
    bool m_replaced = false;
};

}  // namespace ordivo::settings::internal

// Writing a zip archive from files on disk, each under a name relative to the archive, never
// the path of the machine that wrote it.
#pragma once

#include <QString>

#include <functional>
#include <vector>

namespace ordivo::zip {

class ZipWriter {
public:
    explicit ZipWriter(const QString& archivePath);

    // Adds a file as entryName ("Documenti_Collegati/contratto.txt"); empty: its file name.
    void addFile(const QString& filePath, const QString& entryName = {});

    // Writes the archive (deflate), replacing one of that name, and cuts it into pieces of
    // pieceSize bytes when pieceSize > 0. progress receives the percentage done.
    // Empty text on success, else what went wrong; nothing half-written is left behind.
    QString write(qint64 pieceSize = 0, const std::function<void(int)>& progress = {});

private:
    struct Source {
        QString path;
        QString entryName;
    };

    QString m_archive;
    std::vector<Source> m_files;
};

}  // namespace ordivo::zip

// Writing a zip archive from files on disk, each kept under the folder it was read from.
#pragma once

#include <QString>

#include <functional>
#include <vector>

namespace ordivo::zip {

class ZipWriter {
public:
    explicit ZipWriter(const QString& archivePath);

    // Adds a file; withFolder keeps its whole folder path in the entry, else only its name.
    void addFile(const QString& filePath, bool withFolder = true);
    // The entry name a file gets with its folder: the absolute path without the leading "/".
    static QString entryNameFor(const QString& filePath);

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

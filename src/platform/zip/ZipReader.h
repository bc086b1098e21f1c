// Reading a zip archive (also one cut into pieces): its entries and their extraction.
#pragma once

#include <QString>
#include <QStringList>

#include <memory>

namespace ordivo::zip {

class ZipReader {
public:
    ZipReader();
    ~ZipReader();
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;

    // False when the archive (or one of its pieces) is missing or is not a zip archive.
    bool open(const QString& archivePath);
    void close();
    QString errorString() const;

    int count() const;
    // The folder an entry was read from, "/" separated, with a leading and a trailing "/"
    // ("/" for an entry without folder); the file name, "" for a folder entry.
    QString folder(int index) const;
    QString fileName(int index) const;
    // The entry's name as stored ("\" read as "/"), and whether it is a symbolic link.
    QString entryName(int index) const;
    bool isLink(int index) const;

    // Writes the entry's content to target, whole or not at all; an existing target is replaced
    // only when overwrite is true (otherwise it stays and the call succeeds).
    bool extract(int index, const QString& target, bool overwrite = true);

private:
    struct State;
    std::unique_ptr<State> m_state;
};

}  // namespace ordivo::zip

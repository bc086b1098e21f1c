// Reading a zip archive (also one cut into pieces): its entries, their extraction, and their
// content as a stream or, for small entries, whole in memory.
#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace ordivo::zip {

// One entry read as it inflates (from ZipReader::openEntry).
class ZipEntryStream : public QIODevice {
public:
    // True once a read has failed: damaged data, or more than the bound.
    virtual bool failed() const = 0;

protected:
    ZipEntryStream() = default;
};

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

    // The entry of that stored name ("\" read as "/", letters matched without regard to case),
    // -1 when there is none.
    int indexOf(const QString& name) const;
    // The uncompressed size the archive records for the entry.
    qint64 size(int index) const;

    // The entry's content as a sequential stream, inflated as it is read. An entry recorded
    // larger than maxSize is refused at once, and one that inflates past maxSize fails its
    // read there; a failed read returns -1 and names the entry in the device's errorString().
    // Null (errorString() here says why) when the entry cannot be opened. The device must not
    // outlive this reader.
    std::unique_ptr<ZipEntryStream> openEntry(int index, qint64 maxSize);
    // The entry whole in memory, for small parts; nothing when it cannot be read whole within
    // maxSize (errorString() says why).
    std::optional<QByteArray> readEntry(int index, qint64 maxSize);

private:
    struct State;
    std::unique_ptr<State> m_state;
};

}  // namespace ordivo::zip

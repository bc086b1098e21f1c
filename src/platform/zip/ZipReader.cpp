// Archive reading through libzip; a cut archive is joined into a temporary file first.
#include "platform/zip/ZipReader.h"

#include "platform/zip/ZipPieces.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

#include <zip.h>

namespace ordivo::zip {
namespace {

// One entry read as libzip inflates it; the count of bytes handed out enforces the bound even
// when the archive's recorded size lies.
class EntryDevice : public ZipEntryStream {
public:
    // Takes over the open libzip entry, which the destructor closes. Unbuffered mode keeps
    // QIODevice from reading ahead into a buffer of its own.
    EntryDevice(zip_file_t* entry, QString name, qint64 maxSize)
        : m_entry(entry), m_name(std::move(name)), m_maxSize(maxSize)
    {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    ~EntryDevice() override { zip_fclose(m_entry); }

    bool isSequential() const override { return true; }
    bool atEnd() const override { return m_finished || m_failed; }
    bool failed() const override { return m_failed; }

protected:
    qint64 readData(char* data, qint64 maxlen) override
    {
        // A failure is final: later reads return -1 without asking libzip again, while a normal
        // end keeps returning 0.
        if (m_failed)
            return -1;
        if (m_finished || maxlen <= 0)
            return 0;
        const zip_int64_t read = zip_fread(m_entry, data, zip_uint64_t(maxlen));
        if (read < 0)
            return fail(QString::fromUtf8(zip_file_strerror(m_entry)));
        if (read == 0)
            m_finished = true;
        // The total is checked after each read. With a bound of 1000 and 900 bytes delivered, a
        // read of 100 passes, and a read of 200 makes 1100 and fails, so the caller gets -1
        // instead of those bytes.
        m_delivered += read;
        if (m_delivered > m_maxSize)
            return fail(QStringLiteral("dimensione oltre il limite"));
        return read;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    qint64 fail(const QString& why)
    {
        m_failed = true;
        setErrorString(m_name + QStringLiteral(": ") + why);
        return -1;
    }

    zip_file_t* m_entry;
    QString m_name;
    qint64 m_maxSize;
    qint64 m_delivered = 0;
    bool m_finished = false;
    bool m_failed = false;
};

}  // namespace

struct ZipReader::State {
    zip_t* archive = nullptr;
    std::unique_ptr<QTemporaryFile> joined;
    QStringList names;  // entry names, "\" taken as a separator too
    QString error;
};

ZipReader::ZipReader() : m_state(std::make_unique<State>()) {}

ZipReader::~ZipReader()
{
    close();
}

void ZipReader::close()
{
    // The archive is let go before the temporary file it may be reading from is deleted. The error
    // text is left alone, so it can still be asked for after closing.
    if (m_state->archive)
        zip_discard(m_state->archive);
    m_state->archive = nullptr;
    m_state->joined.reset();
    m_state->names.clear();
}

QString ZipReader::errorString() const
{
    return m_state->error;
}

bool ZipReader::open(const QString& archivePath)
{
    close();
    m_state->error.clear();
    QString file = archivePath;
    if (!QFileInfo(archivePath).isFile()) {
        m_state->error = QStringLiteral("File non trovato: ") + archivePath;
        return false;
    }
    // pieceFiles() lists at least the archive itself, so more than one name means that numbered
    // pieces stand beside it.
    if (pieceFiles(archivePath).size() > 1) {
        m_state->joined = std::make_unique<QTemporaryFile>();
        if (!m_state->joined->open()) {
            m_state->error = m_state->joined->errorString();
            return false;
        }
        // Opening the temporary file gives it a name on disk. It is closed again because
        // joinPieces() and libzip open it by that name, and the object stays in the state because
        // destroying it deletes the file.
        m_state->joined->close();
        file = m_state->joined->fileName();
        m_state->error = joinPieces(archivePath, file);
        if (!m_state->error.isEmpty())
            return false;
    }
    int code = 0;
    m_state->archive = zip_open(QFile::encodeName(file).constData(), ZIP_RDONLY, &code);
    if (!m_state->archive) {
        // zip_open() leaves no archive to ask for a message when it fails, so the text is built
        // from the returned code.
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        m_state->error = QString::fromUtf8(zip_error_strerror(&error));
        zip_error_fini(&error);
        return false;
    }
    const zip_int64_t entries = zip_get_num_entries(m_state->archive, 0);
    for (zip_int64_t i = 0; i < entries; ++i) {
        const char* name = zip_get_name(m_state->archive, zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        // An entry without a name is kept as empty text, so that positions in names stay equal to
        // libzip's entry indexes, which the other methods pass straight on.
        m_state->names << QString::fromUtf8(name ? name : "").replace(QLatin1Char('\\'),
                                                                        QLatin1Char('/'));
    }
    return true;
}

int ZipReader::count() const
{
    return int(m_state->names.size());
}

QString ZipReader::folder(int index) const
{
    const QString& name = m_state->names.at(index);
    const qsizetype slash = name.lastIndexOf(QLatin1Char('/'));
    // "a/b/c.txt" gives "/a/b/", "c.txt" gives "/", and the folder entry "a/" gives "/a/".
    QString folder = slash < 0 ? QString() : name.left(slash + 1);
    if (!folder.startsWith(QLatin1Char('/')))
        folder.prepend(QLatin1Char('/'));
    return folder;
}

QString ZipReader::fileName(int index) const
{
    const QString& name = m_state->names.at(index);
    // Without a slash lastIndexOf() is -1, so mid(0) returns the whole name. A name ending in a
    // slash gives empty text, which extract() refuses.
    return name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
}

QString ZipReader::entryName(int index) const
{
    return m_state->names.at(index);
}

bool ZipReader::isLink(int index) const
{
    zip_uint8_t opsys = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(m_state->archive, zip_uint64_t(index), 0, &opsys,
                                         &attributes) != 0)
        return false;
    constexpr zip_uint32_t kTipo = 0170000;
    constexpr zip_uint32_t kLink = 0120000;
    // On Unix entries the upper 16 bits hold the file mode, and the mask keeps its type bits: mode
    // 0120777 gives 0120000, a link, while 0100644 gives 0100000, a regular file. Entries made on
    // other systems are never reported as links.
    return opsys == ZIP_OPSYS_UNIX && ((attributes >> 16) & kTipo) == kLink;
}

bool ZipReader::extract(int index, const QString& target, bool overwrite)
{
    const QString name = fileName(index);
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) {
        m_state->error = QStringLiteral("Voce non estraibile: ") + m_state->names.at(index);
        return false;
    }
    if (!overwrite && QFileInfo::exists(target))
        return true;
    zip_file_t* entry = zip_fopen_index(m_state->archive, zip_uint64_t(index), 0);
    if (!entry) {
        m_state->error = QString::fromUtf8(zip_strerror(m_state->archive));
        return false;
    }
    // QSaveFile writes to a temporary file and puts it in place of target only on commit(), so a
    // failure halfway leaves an existing target as it was.
    QSaveFile out(target);
    bool ok = out.open(QIODevice::WriteOnly);
    char buffer[1 << 16];
    // A read of 0 ends the loop with ok still true. A negative read or a short write clears ok,
    // and the output is then cancelled.
    for (zip_int64_t read = 0; ok && (read = zip_fread(entry, buffer, sizeof buffer)) != 0;)
        ok = read > 0 && out.write(buffer, read) == read;
    if (!ok)
        m_state->error = QStringLiteral("Errore durante l'estrazione di ") + name;
    zip_fclose(entry);
    if (!ok) {
        out.cancelWriting();
        return false;
    }
    if (!out.commit()) {
        m_state->error = out.errorString();
        return false;
    }
    return true;
}

int ZipReader::indexOf(const QString& name) const
{
    QString wanted = name;
    // The stored names already use "/", so only the wanted name needs converting. When several
    // entries match, the first one wins.
    wanted.replace(QLatin1Char('\\'), QLatin1Char('/'));
    for (qsizetype i = 0; i < m_state->names.size(); ++i)
        if (m_state->names.at(i).compare(wanted, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

qint64 ZipReader::size(int index) const
{
    zip_stat_t stat;
    zip_stat_init(&stat);
    // libzip flags which fields it filled in; without the size flag the size is unknown and -1 is
    // returned, which openEntry() treats as a refusal.
    if (zip_stat_index(m_state->archive, zip_uint64_t(index), 0, &stat) != 0
        || !(stat.valid & ZIP_STAT_SIZE))
        return -1;
    return qint64(stat.size);
}

std::unique_ptr<ZipEntryStream> ZipReader::openEntry(int index, qint64 maxSize)
{
    if (!m_state->archive || index < 0 || index >= count()) {
        m_state->error = QStringLiteral("Voce non trovata nell'archivio");
        return nullptr;
    }
    const QString& name = m_state->names.at(index);
    const qint64 recorded = size(index);
    if (recorded < 0 || recorded > maxSize) {
        m_state->error = name + QStringLiteral(": dimensione oltre il limite");
        return nullptr;
    }
    zip_file_t* entry = zip_fopen_index(m_state->archive, zip_uint64_t(index), 0);
    if (!entry) {
        m_state->error = name + QStringLiteral(": ")
                         + QString::fromUtf8(zip_strerror(m_state->archive));
        return nullptr;
    }
    // From here the device owns the entry and closes it. It still reads through this reader's
    // archive, so close() or another open() must wait until the device is gone.
    return std::make_unique<EntryDevice>(entry, name, maxSize);
}

std::optional<QByteArray> ZipReader::readEntry(int index, qint64 maxSize)
{
    const auto device = openEntry(index, maxSize);
    if (!device)
        return std::nullopt;
    QByteArray content;
    // openEntry() has already held the recorded size between 0 and maxSize, so the reservation
    // stays within the bound. The size is only a hint here: the loop reads until the stream ends.
    content.reserve(qsizetype(size(index)));
    char buffer[1 << 16];
    for (qint64 read = 0; (read = device->read(buffer, sizeof buffer)) != 0;) {
        if (read < 0) {
            m_state->error = device->errorString();
            return std::nullopt;
        }
        content.append(buffer, qsizetype(read));
    }
    return content;
}

}  // namespace ordivo::zip

// Archive reading through libzip; a cut archive is joined into a temporary file first.
#include "platform/zip/ZipReader.h"

#include "platform/zip/ZipPieces.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

#include <zip.h>

namespace ordivo::zip {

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
    if (pieceFiles(archivePath).size() > 1) {
        m_state->joined = std::make_unique<QTemporaryFile>();
        if (!m_state->joined->open()) {
            m_state->error = m_state->joined->errorString();
            return false;
        }
        m_state->joined->close();
        file = m_state->joined->fileName();
        m_state->error = joinPieces(archivePath, file);
        if (!m_state->error.isEmpty())
            return false;
    }
    int code = 0;
    m_state->archive = zip_open(QFile::encodeName(file).constData(), ZIP_RDONLY, &code);
    if (!m_state->archive) {
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        m_state->error = QString::fromUtf8(zip_error_strerror(&error));
        zip_error_fini(&error);
        return false;
    }
    const zip_int64_t entries = zip_get_num_entries(m_state->archive, 0);
    for (zip_int64_t i = 0; i < entries; ++i) {
        const char* name = zip_get_name(m_state->archive, zip_uint64_t(i), ZIP_FL_ENC_GUESS);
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
    QString folder = slash < 0 ? QString() : name.left(slash + 1);
    if (!folder.startsWith(QLatin1Char('/')))
        folder.prepend(QLatin1Char('/'));
    return folder;
}

QString ZipReader::fileName(int index) const
{
    const QString& name = m_state->names.at(index);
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
    QSaveFile out(target);
    bool ok = out.open(QIODevice::WriteOnly);
    char buffer[1 << 16];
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

}  // namespace ordivo::zip

// Archive writing through libzip: files are read when the archive is closed, into a temporary
// name first, so a failed run leaves no truncated archive under the real name.
#include "platform/zip/ZipWriter.h"

#include "platform/zip/ZipPieces.h"

#include <QFile>
#include <QFileInfo>

#include <zip.h>

namespace ordivo::zip {

namespace {

// Collects file paths with their entry names, then builds the whole archive in one call to
// write(). Nothing is read while files are being added; zip_close() does the reading and
// compressing, and reports progress through onProgress(). The result is written under a ".part"
// name, takes the place of the old archive once complete, and is then cut into pieces if a size
// was given.
struct ProgressState {
    const std::function<void(int)>* report;
};

void onProgress(zip_t*, double done, void* state)
{
    const auto* s = static_cast<ProgressState*>(state);
    // libzip reports a fraction from 0 to 1, rounded here to the nearest percent: 0.376 becomes
    // 38. An empty function means that nobody is listening.
    if (*s->report)
        (*s->report)(int(done * 100 + 0.5));
}

QString libzipError(zip_t* archive)
{
    return QString::fromUtf8(zip_strerror(archive));
}

}  // namespace

ZipWriter::ZipWriter(const QString& archivePath) : m_archive(archivePath) {}

void ZipWriter::addFile(const QString& filePath, const QString& entryName)
{
    const QString name = entryName.isEmpty() ? QFileInfo(filePath).fileName() : entryName;
    m_files.push_back({filePath, name});
}

QString ZipWriter::write(qint64 pieceSize, const std::function<void(int)>& progress)
{
    if (m_files.empty())  // libzip writes no file for an archive without entries
        return QStringLiteral("Nessun file da comprimere.");
    const QString temporary = m_archive + QStringLiteral(".part");
    QFile::remove(temporary);
    int code = 0;
    zip_t* archive = zip_open(QFile::encodeName(temporary).constData(), ZIP_CREATE | ZIP_TRUNCATE,
                              &code);
    if (!archive)
        return QStringLiteral("Impossibile creare il file ") + m_archive;
    for (const Source& file : m_files) {
        // Checked here because the source is not read until zip_close(), where a missing file
        // would be reported without its path.
        if (!QFileInfo(file.path).isFile()) {
            zip_discard(archive);
            return QStringLiteral("File non trovato: ") + file.path;
        }
        zip_source_t* source =
            zip_source_file(archive, QFile::encodeName(file.path).constData(), 0, -1);
        // A second file under the same entry name replaces the first. The archive takes over the
        // source only when the add succeeds, so after a failure it is freed here.
        if (!source || zip_file_add(archive, file.entryName.toUtf8().constData(), source,
                                    ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) < 0) {
            const QString error = libzipError(archive);
            if (source)
                zip_source_free(source);
            zip_discard(archive);
            return error;
        }
    }
    ProgressState state{&progress};
    zip_register_progress_callback_with_state(archive, 0.01, onProgress, nullptr, &state);
    // A failed zip_close() leaves the archive open: its message is read first, then it is
    // discarded.
    if (zip_close(archive) < 0) {
        const QString error = libzipError(archive);
        zip_discard(archive);
        QFile::remove(temporary);
        return error;
    }
    // Old numbered pieces must go first, or pieceFiles() would count them as part of the new
    // archive. QFile::rename() does not overwrite, hence the removal of the old archive too.
    removePieces(m_archive);
    if ((QFileInfo::exists(m_archive) && !QFile::remove(m_archive))
        || !QFile::rename(temporary, m_archive)) {
        QFile::remove(temporary);
        return QStringLiteral("Impossibile scrivere il file ") + m_archive;
    }
    return cutIntoPieces(m_archive, pieceSize);
}

}  // namespace ordivo::zip

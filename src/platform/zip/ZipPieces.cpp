// Pieces are plain byte ranges of the archive: joined in order they are the archive again.
#include "platform/zip/ZipPieces.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace ordivo::zip {

namespace {

// Cuts a finished archive into numbered files beside it, finds those files again and joins them.
// The piece names come from piecePath() alone, so cutting, listing and removing agree on them, and
// pieceFiles() fixes the order in which joinPieces() writes. The bytes go through pump() in both
// directions.
constexpr int kMaxPieces = 99;
constexpr qint64 kBuffer = 1 << 16;

QString piecePath(const QString& archivePath, int number)
{
    const QFileInfo info(archivePath);
    // completeBaseName() drops only the last suffix: piece 3 of "a.b.zip" is "a.b.z03".
    return info.dir().filePath(info.completeBaseName()
                               + QStringLiteral(".z%1").arg(number, 2, 10, QLatin1Char('0')));
}

// Copies up to length bytes (all when negative) from in to out; false on a read or write error.
bool pump(QFile& in, QFile& out, qint64 length)
{
    while (length != 0 && !in.atEnd()) {
        const QByteArray buffer = in.read(length < 0 ? kBuffer : std::min(length, kBuffer));
        if (buffer.isEmpty() || out.write(buffer) != buffer.size())
            return false;
        if (length > 0)
            length -= buffer.size();
    }
    return true;
}

}  // namespace

QStringList pieceFiles(const QString& archivePath)
{
    QStringList files;
    // The count stops at the first number with no file, so a piece beyond a gap is not listed, and
    // removePieces() does not reach it either.
    for (int n = 1; n <= kMaxPieces && QFileInfo::exists(piecePath(archivePath, n)); ++n)
        files << piecePath(archivePath, n);
    files << archivePath;
    return files;
}

bool removePieces(const QString& archivePath)
{
    bool ok = true;
    const QStringList files = pieceFiles(archivePath);
    // The last entry is the archive itself, so the loop ends one short of it. A failed removal
    // does not stop the others.
    for (qsizetype i = 0; i + 1 < files.size(); ++i)
        ok = QFile::remove(files[i]) && ok;
    return ok;
}

QString cutIntoPieces(const QString& archivePath, qint64 pieceSize)
{
    const qint64 size = QFileInfo(archivePath).size();
    if (pieceSize <= 0 || size <= pieceSize)
        return {};
    // Rounded up: 250 bytes in pieces of 100 give (250 + 99) / 100 = 3, two numbered files and 50
    // bytes under the archive's name.
    const int count = int((size + pieceSize - 1) / pieceSize);
    if (count > kMaxPieces + 1)
        return QStringLiteral("Troppi file: scegliere una dimensione maggiore.");
    // The last piece takes the archive's own name, so the whole file has to step aside before the
    // pieces are written.
    const QString whole = archivePath + QStringLiteral(".tmp");
    QFile::remove(whole);
    if (!QFile::rename(archivePath, whole))
        return QStringLiteral("Impossibile dividere il file ") + archivePath;
    QFile in(whole);
    QString error;
    if (!in.open(QIODevice::ReadOnly))
        error = in.errorString();
    for (int n = 1; n <= count && error.isEmpty(); ++n) {
        QFile out(n == count ? archivePath : piecePath(archivePath, n));
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || !pump(in, out, pieceSize))
            error = QStringLiteral("Errore di scrittura: ") + out.fileName();
    }
    in.close();
    if (!error.isEmpty()) {
        // Half a set of pieces is of no use: the archive goes back whole.
        removePieces(archivePath);
        QFile::remove(archivePath);
        QFile::rename(whole, archivePath);
        return error;
    }
    QFile::remove(whole);
    return {};
}

QString joinPieces(const QString& archivePath, const QString& target)
{
    QFile out(target);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return out.errorString();
    for (const QString& piece : pieceFiles(archivePath)) {
        QFile in(piece);
        if (!in.open(QIODevice::ReadOnly) || !pump(in, out, -1))
            return piece + QStringLiteral(": ") + in.errorString();
    }
    return {};
}

}  // namespace ordivo::zip

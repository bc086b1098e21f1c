// Copies through QSaveFile: the target's name points at the new content only once it is whole.
#include "maintenance/FileCopy.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace ordivo::maintenance {

QString copyFileReplacing(const QString& source, const QString& target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return source + QStringLiteral(": ") + in.errorString();
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return target + QStringLiteral(": ") + out.errorString();
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(1 << 20);
        if (chunk.isEmpty() || out.write(chunk) != chunk.size()) {
            out.cancelWriting();
            return target + QStringLiteral(": errore di scrittura");
        }
    }
    if (!out.commit())
        return target + QStringLiteral(": ") + out.errorString();
    return {};
}

QString copyTree(const QString& source, const QString& target, Existing existing)
{
    const QDir from(source);
    if (!from.exists())
        return QStringLiteral("Cartella non trovata: ") + source;
    if (!QDir().mkpath(target))
        return QStringLiteral("Impossibile creare la cartella ") + target;
    QDirIterator it(source, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString copy = QDir(target).filePath(from.relativeFilePath(path));
        if (it.fileInfo().isDir()) {
            if (!QDir().mkpath(copy))
                return QStringLiteral("Impossibile creare la cartella ") + copy;
            continue;
        }
        if (existing == Existing::Keep && QFileInfo::exists(copy))
            continue;
        if (QString error = copyFileReplacing(path, copy); !error.isEmpty())
            return error;
    }
    return {};
}

}  // namespace ordivo::maintenance

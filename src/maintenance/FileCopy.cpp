// A tree copied file by file through the one replacing copy.
#include "maintenance/FileCopy.h"

#include "common/CopyFileReplacing.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

namespace ordivo::maintenance {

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
        if (QString error = common::copyFileReplacing(path, copy); !error.isEmpty())
            return error;
    }
    return {};
}

}  // namespace ordivo::maintenance

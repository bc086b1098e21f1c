// File names the legacy code wrote in several cases are found whatever their case on disk.
#include "schema/ArchivePaths.h"

#include "platform/settings/ProgramFolders.h"

#include <QDir>

namespace ordivo::schema {

QString fileInFolder(const QString& folder, const QString& name)
{
    const QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    if (dir.exists(name))
        return dir.filePath(name);
    const QStringList entries = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    }
    return dir.filePath(name);
}

QString mainArchivePath()
{
    return fileInFolder(settings::PathArchivi, QString::fromLatin1(kMainArchiveName));
}

QString scratchPath()
{
    return fileInFolder(settings::PathLocale, QString::fromLatin1(kScratchName));
}

QString scratchTemplatePath()
{
    return fileInFolder(settings::PathProgramma, QString::fromLatin1(kScratchName));
}

}  // namespace ordivo::schema

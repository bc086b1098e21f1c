// File names the legacy code wrote in several cases are found whatever their case on disk.
#include "schema/ArchivePaths.h"

#include "platform/settings/ProgramFolders.h"

#include <QDir>

namespace ordivo::schema {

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
    // The per-user folder may be the program folder itself: its stampe.db is then the scratch
    // database, never the template, which comes from the shipped files.
    const bool oneFolder = QDir(settings::PathLocale) == QDir(settings::PathProgramma);
    if (oneFolder && !settings::ShippedFolder.isEmpty())
        return fileInFolder(settings::ShippedFolder, QString::fromLatin1(kScratchName));
    return settings::programFile(QString::fromLatin1(kScratchName));
}

}  // namespace ordivo::schema

// File names the legacy code wrote in several cases are found whatever their case on disk.
#include "schema/ArchivePaths.h"

#include "platform/settings/ProgramFolders.h"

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
    return settings::programFile(QString::fromLatin1(kScratchName));
}

}  // namespace ordivo::schema

// File names the legacy code wrote in several cases are found whatever their case on disk; a
// server location is taken whole.
#include "schema/ArchivePaths.h"

#include "platform/db/Database.h"
#include "platform/settings/ProgramFolders.h"

#include <QDir>
#include <QFileInfo>

namespace ordivo::schema {

QString mainArchivePath()
{
    return archiveIn(settings::PathArchivi, mainArchiveName());
}

bool mainArchiveOnServer()
{
    return !settings::ServerArchive.isEmpty();
}

QString mainArchiveName()
{
    return mainArchiveOnServer() ? settings::ServerArchive
                                 : QString::fromLatin1(kMainArchiveName);
}

QString archiveIn(const QString& folder, const QString& name)
{
    return settings::isServerLocation(name) ? name : fileInFolder(folder, name);
}

bool archiveLockPresent(const QString& location)
{
    if (settings::isServerLocation(location))
        return db::Database::isInUse(location);
    return QFileInfo::exists(db::Database::lockFilePath(location));
}

bool archiveFree(const QString& location)
{
    if (!archiveLockPresent(location))
        return true;
    if (settings::isServerLocation(location))
        return false;
    return db::Database::deleteLockFile(location);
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

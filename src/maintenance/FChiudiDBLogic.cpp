// The lock file is the only proof of exclusive use: it can be deleted only when no connection
// on any workstation holds it.
#include "maintenance/FChiudiDBLogic.h"

#include "platform/db/Database.h"

#include <QFileInfo>

namespace ordivo::maintenance {

bool DatabaseChiuso(const db::Database& db)
{
    return !db.isOpen();
}

bool ChiudiEVerifica(db::Database& db, const QString& archivePath)
{
    if (!DatabaseChiuso(db))
        db.close();
    if (!QFileInfo::exists(db::Database::lockFilePath(archivePath)))
        return true;
    return db::Database::deleteLockFile(archivePath);
}

QString testoArchiviInUso()
{
    return QStringLiteral("Attenzione !!!\rImpossibile chiudere gli archivi !\r"
                          "Assicurarsi che non siano utilizzati da altri utenti e riprovare.");
}

void RiapriSeChiuso(db::Database& db, const QString& archivePath)
{
    if (DatabaseChiuso(db))
        db = db::Database::open(archivePath);
}

}  // namespace ordivo::maintenance

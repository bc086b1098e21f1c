// The lock file is the only proof of exclusive use: it can be deleted only when no connection
// on any workstation holds it. A server archive answers from its sessions.
#include "maintenance/FChiudiDBLogic.h"

#include "schema/ArchivePaths.h"

#include "platform/db/Database.h"

namespace ordivo::maintenance {

bool DatabaseChiuso(const db::Database& db)
{
    return !db.isOpen();
}

bool ChiudiEVerifica(db::Database& db, const QString& archivePath)
{
    if (!DatabaseChiuso(db))
        db.close();
    return schema::archiveFree(archivePath);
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

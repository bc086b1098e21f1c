// Renames stay on one disk, so the finished file appears whole or not at all.
#include "exchange/transfer/FileProvvisorio.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

namespace ordivo::exchange {

// Builds the hidden name under which a transfer file is written, moves the finished file to its
// place and clears away the leftovers of a failed run. The three functions share only the
// provisional path, so the caller keeps it from one call to the next.
QString NomeProvvisorio(const QString& percorso)
{
    const QFileInfo info(percorso);
    // "Ordivo.age" gives, say, ".Ordivo.age.3f9a1c07b2de.tmp".
    return info.dir().filePath("." + info.fileName() + "." +
                               QUuid::createUuid().toString(QUuid::Id128).left(12) + ".tmp");
}

void SpostaAlSuoPosto(const QString& provvisorio, const QString& percorso,
                      const QString& esistente)
{
    const auto fallito = [&] {
        return db::Error(db::err::CantOpenFile,
                         QString("Impossibile scrivere il file '%1'.").arg(percorso));
    };
    if (QFileInfo::exists(esistente) && !QFile::remove(esistente)) throw fallito();
    if (esistente != percorso && QFileInfo::exists(percorso) && !QFile::remove(percorso))
        throw fallito();
    // QFile::rename refuses to overwrite, hence the removals first.
    if (!QFile::rename(provvisorio, percorso)) throw fallito();
}

void EliminaProvvisorio(const QString& provvisorio)
{
    QFile::remove(provvisorio);
    QFile::remove(db::Database::lockFilePath(provvisorio));
}

}  // namespace ordivo::exchange

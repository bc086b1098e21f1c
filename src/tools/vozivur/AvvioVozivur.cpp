// The settings are read raw, as a program beside the main one reads them; the archive is
// opened read-only, so nothing this program does can change it.
#include "tools/vozivur/AvvioVozivur.h"

#include "platform/db/Error.h"
#include "platform/settings/ArchiveLocation.h"
#include "platform/settings/ProfileFile.h"
#include "platform/settings/ProgramFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace ordivo::vozivur {

IstanzaUnica::IstanzaUnica(const QString& lockFolder)
{
    QDir().mkpath(lockFolder);
    m_lock = std::make_unique<QLockFile>(QDir(lockFolder).filePath(
        QStringLiteral("ordivo_vozivur.lock")));
    // A lock left by a run that crashed is taken over: its process no longer exists.
    m_lock->setStaleLockTime(0);
    m_presa = m_lock->tryLock(0);
}

QString cartellaLock()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = settings::userDataFolder();
    return folder;
}

QString LeggiArchivi(const QString& fileIni)
{
    const settings::ProfileFile ini(fileIni);
    return ini.readString(QStringLiteral("Path"), QStringLiteral("Archivi"), {}, 255).trimmed();
}

namespace {

// The archive file of the data folder; "\" as the old program wrote it is a separator here.
QString archivioNellaCartella(QString cartella)
{
    cartella.replace(u'\\', u'/');
    return settings::fileInFolder(cartella, QLatin1String(kArchivioNome));
}

// Where the archive is, or the failure's text in errore.
QString posizioneArchivio(QString& errore)
{
    if (const QString server = settings::configuredServerArchive(); !server.isEmpty())
        return server;
    const QString cartella = LeggiArchivi(settings::FileIni);
    if (!cartella.isEmpty())
        return archivioNellaCartella(cartella);
    const QString proprio = archivioNellaCartella(settings::PathProgramma);
    if (!QFileInfo(proprio).isFile()) {
        errore = QStringLiteral("Impossibile individuare gli archivi.");
        return {};
    }
    return proprio;
}

}  // namespace

EsitoAvvio AvviaVozivur(const QString& cartellaEseguibile)
{
    EsitoAvvio esito;
    if (!QFileInfo(QDir(cartellaEseguibile).filePath(QLatin1String(kEseguibileOrdivo))).isFile()) {
        esito.errore = QStringLiteral("Installazione copia ordivo non rilevata.");
        return esito;
    }
    if (!QFileInfo(settings::FileIni).isFile()) {
        esito.errore = QStringLiteral("File configurazione non trovato.");
        return esito;
    }
    const QString posizione = posizioneArchivio(esito.errore);
    if (!esito.errore.isEmpty())
        return esito;
    // A folder is no archive file, whatever the engine would make of it.
    const bool file = settings::isServerLocation(posizione) || QFileInfo(posizione).isFile();
    try {
        if (file)
            esito.archivio = db::Database::open(posizione, {.readOnly = true});
    } catch (const ordivo::Error&) {
        esito.archivio = {};
    }
    if (!esito.archivio.isOpen())
        esito.errore = QStringLiteral("Path archivi non valido.");
    return esito;
}

QString MessaggioAvvio(const QString& errore)
{
    return QStringLiteral("Errore:\r\r") + errore;
}

}  // namespace ordivo::vozivur

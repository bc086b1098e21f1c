// The replacement serves a laptop's file archive: a server archive is shared by the office, and
// a file held by another workstation cannot be set aside under it.
#include "exchange/agents/InAgentiLogicSostituzione.h"

#include "archivecopy/ArchiveSwap.h"
#include "schema/ArchivePaths.h"

#include "platform/db/Database.h"
#include "platform/settings/ProgramFolders.h"
#include "platform/vb/Clock.h"
#include "platform/vb/Error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace ordivo::exchange {

namespace {

const QString kErroreSostituzione = QStringLiteral(
    "Si è verificato un errore. Probabilmente non c'è alcun file da importare, rieseguire "
    "esportazione");

// Whether the archive at path opens; the reason when it does not.
QString apribile(const QString& path)
{
    try {
        db::Database db = db::Database::open(path);
        db.close();
        return {};
    } catch (const ordivo::Error& e) {
        return QString::fromUtf8(e.what());
    }
}

}  // namespace

QString nomeCopiaSicurezza(const QString& cartella, const QDate& data)
{
    const QString base = QStringLiteral("%1_%2_%3ordivo").arg(data.year()).arg(data.month())
                             .arg(data.day());
    QString nome = base + QStringLiteral(".db");
    for (int n = 2; QFileInfo::exists(settings::fileInFolder(cartella, nome)); ++n)
        nome = base + QStringLiteral("_%1.db").arg(n);
    return QDir(cartella).filePath(nome);
}

QString motivoRifiutoSostituzione(const db::Database& principale)
{
    if (schema::mainArchiveOnServer())
        return QStringLiteral("La sostituzione completa serve per l'archivio su file di un "
                              "portatile o tablet: l'archivio in uso è sul server e non viene "
                              "sostituito.");
    if (principale.isOpen() && principale.heldByOthers())
        return QStringLiteral("L'archivio è in uso su un'altra postazione: chiudere Ordivo "
                              "sulle altre postazioni e riprovare.");
    return {};
}

EsitoSostituzione SostituisciArchivio(const QString& archivioPacchetto)
{
    const QString archivio = schema::mainArchivePath();
    EsitoSostituzione esito;
    esito.copiaSicurezza = nomeCopiaSicurezza(settings::PathArchivi, vb::today());
    const archivecopy::SwapOutcome swap =
        archivecopy::swapInArchive(archivio, archivioPacchetto, esito.copiaSicurezza);
    if (!swap.swapped()) {
        esito.messaggio = kErroreSostituzione + QStringLiteral("\r\r") + swap.message;
        esito.nuovoInUso = swap.inUse == archivecopy::ArchiveInUse::New;
        return esito;
    }
    if (const QString motivo = apribile(archivio); !motivo.isEmpty()) {
        // The received file is whole but not an archive this engine opens: the old one back.
        std::rename(QFile::encodeName(esito.copiaSicurezza).constData(),
                    QFile::encodeName(archivio).constData());
        esito.messaggio = kErroreSostituzione + QStringLiteral("\r\r") + motivo;
        return esito;
    }
    esito.ok = true;
    esito.nuovoInUso = true;
    esito.messaggio = QStringLiteral("Ripristino completo database terminato.");
    return esito;
}

}  // namespace ordivo::exchange

// The safety copy comes before the work, so OLDDATA.BAK holds the archive as the user left it;
// the swap keeps the worked-on file only until the compacted one is in place.
#include "maintenance/SostituisciConCompattato.h"

#include "maintenance/FChiudiDBLogic.h"
#include "archivecopy/ServerDump.h"

#include "common/CopyFileReplacing.h"
#include "schema/ArchivePaths.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/settings/ArchiveLocation.h"
#include "platform/settings/ProgramFolders.h"
#include "platform/vb/Error.h"

#include <QFile>

namespace ordivo::maintenance {

namespace {

// The worked-on archive kept by the swap until the compacted file is in place.
constexpr const char* kSwapBackupName = "OLDDATA.TMP";

// Lines are separated by a bare carriage return: number 70 with description X gives "Errore:70",
// then X, an empty line and the closing advice.
QString errore(int number, const QString& description)
{
    return QStringLiteral("Errore:") + QString::number(number) + u'\r' + description
           + QStringLiteral("\r\r") + testoVerificaProgrammi();
}

// The callback is optional, and calling an empty std::function throws, so it is tested here once
// for all the stages.
void tell(const PassiCompattazione& passi, FaseCompattazione fase)
{
    if (passi.fase)
        passi.fase(fase);
}

// db open again on the archive; what went wrong when it does not open.
QString riapri(db::Database& db, const QString& archive)
{
    // A failed opening becomes text instead of an exception, so it can be added to the message of
    // an earlier failure. The two leading carriage returns are there for that; an empty result
    // means db is open.
    try {
        RiapriSeChiuso(db, archive);
        return {};
    } catch (const ordivo::Error& e) {
        return QStringLiteral("\r\rL'archivio ") + archive
               + QStringLiteral(" non si apre: ") + QString::fromUtf8(e.what());
    }
}

QString inUso(const QString& archive, bool compattato)
{
    return QStringLiteral("\r\rÈ in uso l'archivio ") + archive
           + (compattato ? QStringLiteral(" già compattato.")
                         : QStringLiteral(" non compattato."));
}

// The compacted file in the archive's place; empty text when done, else the message.
QString compattaFile(db::Database& db, const QString& archive, const QString& folder,
                     const PassiCompattazione& passi)
{
    const QString newData = settings::fileInFolder(folder, QString::fromLatin1(kNewDataName));
    QFile::remove(newData);  // left by a run that was interrupted
    try {
        passi.compatta(archive, newData);
    } catch (const ordivo::Error& e) {
        QFile::remove(newData);
        // riapri is called for its effect as well as its text: it opens db again after the
        // failure. Each failing return of this function includes it, so the caller passes the
        // message on without reopening.
        return testoErrore(e) + inUso(archive, false) + riapri(db, archive);
    }
    tell(passi, FaseCompattazione::Sostituzione);
    const QString transient =
        settings::fileInFolder(folder, QString::fromLatin1(kSwapBackupName));
    // A leftover from an earlier run can go: by now the archive itself has been opened, worked on
    // and compacted.
    QFile::remove(transient);
    const archivecopy::SwapOutcome swap =
        archivecopy::swapInArchive(archive, newData, transient, passi.ops);
    // With Neither, the transient file stays on disk: the archive's name then holds no whole file,
    // and the worked-on archive may exist only under the transient name.
    if (swap.swapped() || swap.inUse != archivecopy::ArchiveInUse::Neither)
        QFile::remove(transient);  // the archive's name holds a whole file
    if (swap.swapped())
        return {};
    // No inUso sentence here, since neither the old nor the compacted file is in use under the
    // archive's name.
    if (swap.inUse == archivecopy::ArchiveInUse::Neither)
        return errore(db::err::CantOpenFile, swap.message) + riapri(db, archive);
    return errore(db::err::CantOpenFile, swap.error)
           + inUso(archive, swap.inUse == archivecopy::ArchiveInUse::New) + riapri(db, archive);
}

}  // namespace

QString copiaSicurezza(const QString& archive, const QString& oldData)
{
    if (settings::isServerLocation(archive))
        return archivecopy::dumpServerArchive(archive, oldData);
    return common::copyFileReplacing(archive, oldData);
}

QString testoVerificaProgrammi()
{
    return QStringLiteral("Verificare che il programma di gestione vozivuriche non sia in "
                          "esecuzione, chiudere tutte le finestre e quindi riprovare.");
}

QString testoErrore(const ordivo::Error& e)
{
    return errore(e.number(), QString::fromUtf8(e.what()));
}

// Fills in the compaction so that a default-constructed object is ready to run. fase stays empty,
// which tell accepts.
PassiCompattazione::PassiCompattazione()
    : compatta([](const QString& source, const QString& target) {
          db::Database::compact(source, target);
      })
{
}

EsitoCompattazione SostituisciConCompattato(db::Database& db, const QString& archive,
                                            const QString& folder,
                                            const std::function<void(db::Database&)>& lavoro,
                                            const PassiCompattazione& passi)
{
    EsitoCompattazione esito;
    // Asked while db is still open. Nothing has been closed yet, so this refusal, unlike the two
    // below, returns without riapri.
    if (db.isOpen() && db.heldByOthers()) {
        esito.rifiutato = true;
        esito.messaggio = errore(db::err::FileInUse,
                                 QStringLiteral("L'archivio è aperto da un'altra postazione o "
                                                "da un altro programma."));
        return esito;
    }
    if (!ChiudiEVerifica(db, archive)) {
        esito.rifiutato = true;
        esito.messaggio = testoArchiviInUso() + riapri(db, archive);
        return esito;
    }

    tell(passi, FaseCompattazione::CopiaSicurezza);
    const QString oldData = settings::fileInFolder(folder, QString::fromLatin1(kOldDataName));
    // Made with db closed and before lavoro. A failure ends the run here, because later stages
    // change the archive and this copy is what keeps its earlier state.
    if (const QString error = copiaSicurezza(archive, oldData); !error.isEmpty()) {
        esito.rifiutato = true;
        esito.messaggio = QStringLiteral("Impossibile fare la copia di sicurezza ") + oldData
                          + QStringLiteral(": ") + error + riapri(db, archive);
        return esito;
    }

    tell(passi, FaseCompattazione::Lavoro);
    try {
        db = db::Database::open(archive);
        lavoro(db);
    } catch (const ordivo::Error& e) {
        // From here on a failure leaves rifiutato false as well as eseguito: OLDDATA.BAK has
        // already been replaced, so the run no longer counts as stopped before any change.
        esito.messaggio = testoErrore(e) + riapri(db, archive);
        return esito;
    }

    tell(passi, FaseCompattazione::Compattazione);
    if (!ChiudiEVerifica(db, archive)) {
        // Someone opened it while the work ran: a swap now would pull the file from under them.
        esito.messaggio = testoArchiviInUso() + inUso(archive, false) + riapri(db, archive);
        return esito;
    }
    // A server archive has no file to swap: the empty target means compaction in place, and the
    // Sostituzione stage is not told on this path.
    if (settings::isServerLocation(archive)) {
        try {
            passi.compatta(archive, {});
        } catch (const ordivo::Error& e) {
            esito.messaggio = testoErrore(e) + riapri(db, archive);
            return esito;
        }
    } else if (QString message = compattaFile(db, archive, folder, passi); !message.isEmpty()) {
        esito.messaggio = message;
        return esito;
    }

    tell(passi, FaseCompattazione::Riapertura);
    if (const QString error = riapri(db, archive); !error.isEmpty()) {
        // riapri's text starts with two carriage returns meant to follow another message. Here it
        // stands alone, so mid(2) drops them. eseguito stays false although the compacted archive
        // is already in place.
        esito.messaggio = error.mid(2);
        return esito;
    }
    esito.eseguito = true;
    return esito;
}

}  // namespace ordivo::maintenance

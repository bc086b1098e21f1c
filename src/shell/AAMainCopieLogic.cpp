// Archive copy entries: the restore never starts without a safety copy, and any restore that
// fails, or leaves a file that is no archive, puts the safety copy back.
#include "shell/AAMainCopieLogic.h"

#include "shell/AAMainLogic.h"

#include "archivecopy/ServerDump.h"
#include "schema/ArchivePaths.h"
#include "schema/VersioneDB.h"

#include "platform/db/Database.h"
#include "platform/settings/ProgramFolders.h"
#include "platform/ui/Prompter.h"
#include "platform/vb/Clock.h"
#include "platform/vb/Error.h"

#include <QFile>
#include <QFileInfo>

namespace ordivo::shell {

namespace {

void mostraErrore(const ordivo::Error& e, ui::Prompter& prompter)
{
    prompter.msgBox(QStringLiteral("Si è verificato l'errore n.") + QString::number(e.number())
                        + QStringLiteral(" - ") + QString::fromUtf8(e.what()),
                    ui::vbOKOnly);
}

void busy(const CopieArchiviSteps& steps, bool on)
{
    if (steps.hourglass)
        steps.hourglass(on);
}

QString copiaSicurezza()
{
    return settings::fileInFolder(settings::PathArchivi, QLatin1String(kCopiaSicurezza));
}

// The archive as it is, into the safety copy; empty text when done.
QString creaCopiaSicurezza(const CopieArchiviSteps& steps)
{
    const QString old = copiaSicurezza();
    if (QFileInfo::exists(old) && !QFile::remove(old))
        return QStringLiteral("impossibile eliminare ") + old;
    busy(steps, true);
    const QString error = archivecopy::copyArchive(schema::mainArchivePath(), old);
    busy(steps, false);
    return error;
}

void rimettiCopiaSicurezza(ui::Prompter& prompter, const CopieArchiviSteps& steps)
{
    prompter.msgBox(QStringLiteral("Il ripristino non è andato a buon fine.\r"
                                   "Verrà pertanto ripristinata la copia precedente."),
                    ui::vbInformation);
    busy(steps, true);
    const QString error = archivecopy::copyArchive(copiaSicurezza(), schema::mainArchivePath());
    busy(steps, false);
    if (!error.isEmpty())
        prompter.msgBox(QStringLiteral("Impossibile ripristinare la copia precedente: ") + error
                            + QStringLiteral("\rLa copia è conservata nel file ")
                            + copiaSicurezza() + QLatin1Char('.'),
                        ui::vbCritical);
}

struct NoticeCloser {
    const schema::ImportaJetHooks& hooks;
    bool shown;
    ~NoticeCloser()
    {
        if (shown && hooks.mostraNotificaAgg)
            hooks.mostraNotificaAgg(false);
    }
};

// The restore proper; false when it failed and the safety copy must go back.
bool ripristina(const QString& v0, db::Database& dbPrincipale, ui::Prompter& prompter,
                const CopieArchiviSteps& steps)
{
    bool ok = false;
    try {
        ok = steps.ripristina(settings::PathArchivi, schema::mainArchiveName());
    } catch (const ordivo::Error& e) {
        mostraErrore(e, prompter);
    }
    if (!ok)
        return false;
    // An old archive restored beside the data folder's comes in now; a refused one is a
    // failed restore (the import told why).
    using Stato = schema::EsitoImportazioneJet::Stato;
    const Stato importazione =
        schema::mainArchiveOnServer()
            ? Stato::NienteDaImportare
            : schema::ImportaArchivioJetSeServe(settings::PathArchivi, prompter, steps.importaJet)
                  .stato;
    if (importazione == Stato::Rifiutato)
        return false;
    // The import leaves its notice to the upgrade; closed here too, when none runs.
    const NoticeCloser notice{steps.importaJet, importazione == Stato::Importato};
    QString v1;
    try {
        v1 = schema::LeggiVersioneDB();
    } catch (const ordivo::Error& e) {
        // What was restored is no archive this program can open.
        mostraErrore(e, prompter);
        return false;
    }
    if (v1 == v0)
        return true;
    busy(steps, true);
    if (schema::versionLess(v1, v0) && steps.aggiornaArchivi) {
        dbPrincipale = db::Database::open(schema::mainArchivePath());
        try {
            steps.aggiornaArchivi(dbPrincipale);
        } catch (const ordivo::Error& e) {
            // The restored archive stays: the upgrade runs again at the next start.
            mostraErrore(e, prompter);
        }
    }
    busy(steps, false);
    return true;
}

// True when the restored archive is the one in place.
bool ripristinaArchivi(const QString& v0, db::Database& dbPrincipale, ui::Prompter& prompter,
                       const CopieArchiviSteps& steps)
{
    if (const QString error = creaCopiaSicurezza(steps); !error.isEmpty()) {
        prompter.msgBox(QStringLiteral("Impossibile creare la copia di sicurezza degli archivi: ")
                            + error + QStringLiteral("\rIl ripristino non è stato eseguito."),
                        ui::vbCritical);
        return false;
    }
    if (ripristina(v0, dbPrincipale, prompter, steps))
        return true;
    rimettiCopiaSicurezza(prompter, steps);
    return false;
}

}  // namespace

bool MnCopieArchivi_Click(int Index, db::Database& dbPrincipale, ui::Prompter& prompter,
                          const CopieArchiviSteps& steps)
{
    const QString v0 = schema::LeggiVersioneDB();
    if (!steps.chiudiArchivi())
        return false;
    if (Index == kSalvaArchivi) {
        try {
            steps.salva(settings::PathArchivi, schema::mainArchiveName());
        } catch (const ordivo::Error& e) {
            mostraErrore(e, prompter);
        }
    }
    bool ripristinato =
        Index == kRipristinaArchivi && ripristinaArchivi(v0, dbPrincipale, prompter, steps);
    if (Index == kSostituisciArchivio && steps.sostituisci)
        ripristinato = steps.sostituisci();
    dbPrincipale = db::Database::open(schema::mainArchivePath());
    if (ripristinato) {
        // The fiscal parameters in use must be those of the archive now open.
        try {
            common::ParametriFiscali =
                CaricaParametriFiscali(dbPrincipale, vb::today().year());
        } catch (const ordivo::Error& e) {
            mostraErrore(e, prompter);
        }
    }
    if (steps.caricadati)
        steps.caricadati();
    return ripristinato;
}

}  // namespace ordivo::shell

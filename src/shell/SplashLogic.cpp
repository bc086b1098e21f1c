// Start-up sequence: every step in order, the ways it can end the program.
#include "shell/SplashLogic.h"

#include "shell/PasswordStore.h"
#include "common/ProgramState.h"

#include "common/LeggiParametroComando.h"
#include "schema/AggiornaArchivi.h"
#include "schema/ArchivePaths.h"

#include "platform/db/Error.h"
#include "platform/settings/ArchiveLocation.h"
#include "platform/settings/InstallationSettings.h"
#include "platform/settings/ProgramFolders.h"
#include "platform/ui/Prompter.h"

#include <QDateTime>
#include <QFileInfo>

namespace ordivo::shell {

namespace {

// A setting that holds just this character counts as not set, in cartellaDati and in the
// first-start test of avvioProgramma.
const QChar kNul(u'\0');

// Outcome of opening the main archive. Locked ends the start and NotFound may ask for the
// agreement, while Failed goes on to the login with DbPrincipale closed.
enum class MainOpen { Opened, NotFound, Failed, Locked };

// The old archive the start-up refused, as path, size and time: the same file unchanged.
QString s_refusedAtStartup;

// Builds path|size|modification time in milliseconds, so a file that is replaced or edited gets a
// different value. Empty when there is no such file, which importaArchivioJetCartella must not
// take for a match.
QString jetFingerprint(const QString& folder)
{
    const QFileInfo mdb(settings::fileInFolder(folder, QLatin1String(schema::kArchivioJet)));
    if (!mdb.isFile())
        return {};
    return mdb.absoluteFilePath() + u'|' + QString::number(mdb.size()) + u'|'
           + QString::number(mdb.lastModified().toMSecsSinceEpoch());
}

MainOpen apriArchivioPrincipale(ui::Prompter& prompter, const StartupHooks& hooks)
{
    const QString path = schema::mainArchivePath();
    // A server archive is never "not found": the layer tells why it did not open.
    if (!schema::mainArchiveOnServer() && !QFileInfo(path).isFile()
        && !importaArchivioJetCartella(settings::PathArchivi, prompter, hooks.importaJet,
                                       JetLook::Startup))
        return MainOpen::NotFound;
    try {
        // When open() throws, the assignment does not happen and DbPrincipale keeps the closed
        // handle avvioProgramma gave it.
        common::DbPrincipale = db::Database::open(path);
        return MainOpen::Opened;
    } catch (const db::Error& e) {
        if (e.number() == db::err::FileInUse)
            return MainOpen::Locked;
        return MainOpen::Failed;
    }
}

// Runs the login when the password system is on; false when it was refused. checked: the store
// the start-up's check left open, read without opening it again.
bool eseguiLogin(const StartupHooks& hooks, db::Database checked)
{
    db::Database store = checked.isOpen() ? std::move(checked) : openStore(settings::PathProgramma);
    const StoreSwitches switches = readSwitches(store);
    // With the password system off the start goes on without a login, and common::Login is left
    // untouched.
    if (!switches.MSysAbilitato)
        return true;
    common::Login.ModalitaRistretta = switches.MSysWeb;
    const LoginData data = leggiDatiLogin(store);
    // The switches and users are already copied into data, so the store file is not held open
    // while the login window waits for the user.
    store.close();
    const QString result = hooks.login ? hooks.login(data, switches.MSysCtrlModifiche) : QString();
    return applicaRisultatoLogin(result, common::Login);
}

}  // namespace

QString versionCaption()
{
    return QStringLiteral("Rel.%1.%2.%3 %4")
        .arg(schema::kVersioneProgrammaMajor)
        .arg(schema::kVersioneProgrammaMinor)
        .arg(schema::kVersioneProgrammaRevisione)
        .arg(QLatin1String(schema::kVersioneProgrammaCommento));
}

// Example: settings "D:\Dati\" plus a NUL and no PATHDB gives "D:\Dati/". The NUL is cut, then the
// last backslash becomes a slash; backslashes further in stay as they are.
QString cartellaDati(const QString& fromSettings, const QString& fromCommand,
                     const QString& programFolder)
{
    QString folder = fromCommand.isEmpty() ? fromSettings : fromCommand;
    if (folder.isEmpty() || folder == QString(kNul))
        folder = programFolder;
    // Must come before the separator tests: with the NUL still at the end neither separator would
    // be seen, and a slash would be added after the NUL.
    if (folder.endsWith(kNul))
        folder.chop(1);
    if (folder.endsWith(u'\\'))
        folder.back() = u'/';
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

bool importaArchivioJetCartella(const QString& folder, ui::Prompter& prompter,
                                const schema::ImportaJetHooks& hooks, JetLook look)
{
    if (schema::mainArchiveOnServer())
        return true;  // a server archive is never a Jet file
    const QString archive = settings::fileInFolder(folder, QLatin1String(schema::kMainArchiveName));
    if (QFileInfo(archive).isFile())
        return true;
    // Taken before the import runs, so it describes the file as it was when offered.
    const QString fingerprint = jetFingerprint(folder);
    if (look == JetLook::AfterStartup) {
        const bool refused = !fingerprint.isEmpty() && fingerprint == s_refusedAtStartup;
        // Cleared whether or not it matched, so the refusal is skipped at most once and a later
        // look reads the file again.
        s_refusedAtStartup.clear();
        if (refused)
            return false;
    }
    const schema::EsitoImportazioneJet esito =
        schema::ImportaArchivioJetSeServe(folder, prompter, hooks);
    using Stato = schema::EsitoImportazioneJet::Stato;
    // Just the start-up look records a refusal; any other outcome of that look clears the memory.
    if (look == JetLook::Startup)
        s_refusedAtStartup = esito.stato == Stato::Rifiutato ? fingerprint : QString();
    return esito.stato == Stato::Importato;
}

LoginData leggiDatiLogin(db::Database& store)
{
    const StoreSwitches switches = readSwitches(store);
    LoginData data;
    data.users = readUsers(store);
    data.pwdA = switches.MSysPwdAdmin;
    data.pwdAL = switches.MSysPwdAdminLight;
    data.pwdUt = switches.MSysPwdUt;
    return data;
}

StartupEnd avvioProgramma(const QString& commandLine, ui::Prompter& prompter,
                          const StartupHooks& hooks)
{
    // The check may leave the store open in check.store; it is kept here and handed to eseguiLogin
    // at the end.
    StoreCheck check = VerificaPassword_Qel(settings::PathProgramma, prompter);
    settings::CaricaParametri();
    QString fromCommand = common::LeggiParametroComando(QStringLiteral("PATHDB"), commandLine);
    // A server named on the command line is the archive; the data folder stays the settings'.
    if (settings::isServerLocation(fromCommand)) {
        settings::ServerArchive = fromCommand;
        // Emptied so that cartellaDati falls back to the settings' folder instead of taking the
        // server name as a path.
        fromCommand.clear();
    }
    // Copied before PathArchivi is overwritten, because fellBack needs the value as it was
    // configured.
    const QString fromSettings = settings::PathArchivi;
    settings::PathArchivi = cartellaDati(fromSettings, fromCommand, settings::PathProgramma);
    // True only when the program folder was used for lack of anything else: no PATHDB, no server
    // and an empty or lone-NUL setting. A configured folder without an archive therefore does not
    // bring up the agreement.
    const bool fellBack = fromCommand.isEmpty() && !schema::mainArchiveOnServer()
        && (fromSettings.isEmpty() || fromSettings == QString(kNul));

    // Starts from a closed handle, so after any failed open the rest of the program can tell by
    // isOpen() that there is no archive.
    common::DbPrincipale = db::Database();
    const MainOpen opened = apriArchivioPrincipale(prompter, hooks);
    if (opened == MainOpen::Locked) {
        prompter.msgBox(
            QStringLiteral("Attenzione !!! Il database è bloccato, impossibile proseguire."),
            ui::vbInformation);
        return StartupEnd::EndProgram;
    }
    // A very first start: nothing configured and no archive beside the program.
    if (opened == MainOpen::NotFound && fellBack) {
        if (!hooks.accettaLicenza || !hooks.accettaLicenza()) {
            common::ModoApertura = 1;
            return StartupEnd::EndProgram;
        }
    }
    // Reached also with NotFound or Failed: the login depends on the password store and not on the
    // main archive.
    if (!eseguiLogin(hooks, std::move(check.store))) {
        prompter.msgBox(QStringLiteral("Impossibile Proseguire !"), ui::vbCritical,
                        QStringLiteral("Accesso Non Consentito"));
        return StartupEnd::EndProgram;
    }
    return StartupEnd::Continue;
}

}  // namespace ordivo::shell

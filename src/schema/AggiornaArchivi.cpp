// The upgrade driver: the start of a run, the steps in version order with the version stored
// twice, and the end of a run.
#include "schema/AggiornaArchivi.h"

#include "schema/ArchivePaths.h"
#include "schema/ProgramEndRequested.h"
#include "schema/SchemaEdit.h"
#include "schema/SvuotaLogic.h"
#include "schema/UpgradeRun.h"
#include "schema/VersioneDB.h"

#include "platform/db/Database.h"
#include "platform/settings/ProfileFile.h"
#include "platform/settings/ProgramFolders.h"
#include "platform/ui/Prompter.h"
#include "platform/vb/Error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace ordivo::schema {

namespace {

constexpr int kFileNotFound = 53;
constexpr int kPathFileAccess = 75;

const QString kCr = QStringLiteral("\r");

void call(const std::function<void(bool)>& hook, bool value)
{
    if (hook)
        hook(value);
}

void call(const std::function<void()>& hook)
{
    if (hook)
        hook();
}

QString lockFileOf(const QString& archive)
{
    return db::Database::lockFilePath(archive);
}

void copyScratchTemplate()
{
    const QString source = scratchTemplatePath();
    if (!QFileInfo::exists(source))
        throw vb::Error(kFileNotFound, ("File non trovato: " + source).toStdString());
    const QString target = scratchPath();
    if (QFileInfo::exists(target) && !QFile::remove(target))
        throw vb::Error(kPathFileAccess, ("Errore di accesso: " + target).toStdString());
    if (!QFile::copy(source, target))
        throw vb::Error(kPathFileAccess, ("Errore di accesso: " + target).toStdString());
    QFile(target).setPermissions(QFile(target).permissions() | QFileDevice::WriteOwner);
}

void deleteFtpBat()
{
    const QString bat = fileInFolder(settings::PathProgramma, QStringLiteral("ftp.bat"));
    if (QFileInfo::exists(bat))
        QFile::remove(bat);
}

// Deletes a lock file left behind; while others hold the archive, asks what to do.
void lockFileTest(UpgradeRun& run)
{
    const QString archive = mainArchivePath();
    for (;;) {
        if (!QFileInfo::exists(lockFileOf(archive)))
            return;
        run.setIgnoreErrors(true);
        if (db::Database::deleteLockFile(archive))
            return;
        const int answer = run.prompter().msgBox(
            QStringLiteral("Attenzione!!! Esiste qualche altro utente e/o applicazione che sta "
                           "utilizzando gli archivi...per un corretto aggiornamento è fortemente "
                           "consigliato che questi vengano disconnessi."),
            ui::vbAbortRetryIgnore | ui::vbInformation | ui::vbDefaultButton2);
        if (answer == ui::vbAbort)
            throw ProgramEndRequested();
        if (answer != ui::vbRetry)
            return;
    }
}

bool stepRuns(const UpgradeStep& step, const QString& running, bool secondSeriesOnly)
{
    if (secondSeriesOnly && versionLess(step.version, QStringLiteral("A.A")))
        return false;
    if (step.runsWhen)
        return step.runsWhen(running);
    return versionLess(running, step.version);
}

void runStep(const UpgradeStep& step, UpgradeRun& run, const UpgradeHooks& hooks)
{
    if (step.guarded)
        VerificaUtentiConnessi(run.prompter());
    run.beginStep();
    if (step.notice == NoticeTiming::Before)
        call(hooks.mostraNotificaAgg, true);
    if (step.changes) {
        // What escapes the step's own statements ends the step; in the ignore-errors mode the
        // run goes on after it.
        run.statement([&] { step.changes(run); });
    }
    if (step.notice == NoticeTiming::After)
        call(hooks.mostraNotificaAgg, true);
    if (step.closesNotice)
        call(hooks.mostraNotificaAgg, false);
    run.endStep(step.version, !step.raisesVersion || step.raisesVersion());
}

void storeRunningVersion(UpgradeRun& run)
{
    run.tolerated([&] { ScriviVersioneDB(run.runningVersion()); });
}

void runSteps(std::span<const UpgradeStep> steps, UpgradeRun& run, const UpgradeHooks& hooks)
{
    const bool secondSeriesOnly = !versionLess(run.runningVersion(), QStringLiteral("A.A"));
    const QString midway = QString::fromLatin1(kVersioneScrittaIntermedia);
    bool midwayDone = false;
    const auto writeMidway = [&] {
        call(hooks.enableMainWindow, true);
        storeRunningVersion(run);
        midwayDone = true;
    };
    for (const UpgradeStep& step : steps) {
        if (!midwayDone && versionLess(midway, step.version))
            writeMidway();
        if (stepRuns(step, run.runningVersion(), secondSeriesOnly))
            runStep(step, run, hooks);
    }
    if (!midwayDone)
        writeMidway();
}

void tellFailedSteps(UpgradeRun& run)
{
    if (run.failedSteps().isEmpty())
        return;
    run.prompter().msgBox(
        QStringLiteral("L'aggiornamento degli archivi non è stato completato: non sono riuscite "
                       "le fasi %1.")
                .arg(run.failedSteps().join(QStringLiteral(", ")))
            + kCr + QStringLiteral("L'archivio resta alla versione [%1] e l'aggiornamento sarà "
                                   "ripetuto al prossimo avvio.")
                        .arg(run.runningVersion()),
        ui::vbInformation);
}

void createWorkFolders()
{
    const QString program = settings::PathProgramma;
    const struct {
        const char* name;
        QString base;
    } folders[] = {
        {"Faxing", settings::PathLocale},
        {"ZotSell", settings::PathLocale},
        {"Export", program},
        {"Stampe_Personalizzate", program},
        {"Template", program},
        {"Scripting", program},
        {"Upgrade", program},
        {"Temp", program},
        {"SqliteDatabase", program},
        {"Documenti_Collegati", settings::PathArchivi},
    };
    for (const auto& folder : folders)
        CreaCartella(QString::fromLatin1(folder.name), folder.base);
}

// Indexes the archive lacks are made; after those or an upgrade the planner's statistics are
// gathered again, so the lists keep their plans as the archive grows.
void refreshPlans(db::Database& dbPrincipale, bool upgraded)
{
    if (addLaterIndexes(dbPrincipale) || upgraded)
        dbPrincipale.refreshStatistics();
}

void endOfRun(db::Database& dbPrincipale, UpgradeRun& run, const UpgradeHooks& hooks,
              const QString& storedVersion)
{
    call(hooks.mostraNotificaAgg, false);
    call(hooks.enableMainWindow, true);
    storeRunningVersion(run);
    createWorkFolders();
    tellFailedSteps(run);
    run.setIgnoreErrors(true);
    run.tolerated([&] { dbPrincipale = db::Database::open(mainArchivePath()); });
    run.tolerated([&] {
        refreshPlans(dbPrincipale, versionLess(storedVersion, run.runningVersion()));
    });
    run.tolerated([&] {
        if (hooks.resetScratch)
            hooks.resetScratch(dbPrincipale);
        else
            resetScratchDatabase(dbPrincipale, scratchPath());
    });
    call(hooks.closeProgress);
    call(hooks.hourglass, false);
    run.tolerated([&] { call(hooks.eseguiOperazioniAvvio); });
}

}  // namespace

QString upgradeNoticeText(const QString& runningVersion)
{
    const QString program = QString::number(kVersioneProgrammaMajor) + QLatin1Char('.')
        + QString::number(kVersioneProgrammaMinor);
    return QStringLiteral("La versione corrente di OrdivoWin [") + program + QStringLiteral("] ")
        + kCr
        + QStringLiteral("richiede un aggiornamento dell'attuale versione del database [")
        + runningVersion + QStringLiteral("] ") + kCr + QStringLiteral("alla versione [")
        + QString::fromLatin1(kVersioneSchemaDichiarata) + QLatin1Char(']') + kCr + kCr
        + QStringLiteral("DIPENDENTEMENTE DALLA DIMENSIONE DEGLI ARCHIVI, DALLE PRESTAZIONI DELLA "
                         "MACCHINA E DALLA MODALITA' DI ACCESSO AI DATI, L'OPERAZIONE POTREBBE "
                         "RICHIEDERE QUALCHE MINUTO... NON INTERROMPERE IL PROGRAMMA PRIMA CHE "
                         "LA FASE DI AGGIORNAMENTO SIA TERMINATA !!!");
}

void AggiornaArchivi(db::Database& dbPrincipale, ui::Prompter& prompter,
                     const UpgradeHooks& hooks, std::span<const UpgradeStep> steps)
{
    UpgradeRun run(dbPrincipale, prompter);
    copyScratchTemplate();
    deleteFtpBat();
    CreaCampoVersioneDB();
    dbPrincipale.close();
    const QString storedVersion = LeggiVersioneDB();
    run.start(storedVersion);

    const QString declared = QString::fromLatin1(kVersioneSchemaDichiarata);
    if (!declared.isEmpty() && versionLess(run.runningVersion(), declared)) {
        prompter.msgBox(upgradeNoticeText(run.runningVersion()), ui::vbInformation);
        lockFileTest(run);
    }
    call(hooks.enableMainWindow, false);
    runSteps(steps, run, hooks);
    endOfRun(dbPrincipale, run, hooks, storedVersion);
}

bool VerificaUtentiConnessi(ui::Prompter& prompter)
{
    if (!QFileInfo::exists(lockFileOf(mainArchivePath())))
        return true;
    prompter.msgBox(QStringLiteral("Altri utenti sono connessi all'archivio, impossibile "
                                   "aggiornare"),
        ui::vbOKOnly);
    throw ProgramEndRequested();
}

bool CreaCartella(const QString& name, const QString& base)
{
    QString folder = base.isEmpty() ? settings::PathProgramma : base;
    if (folder.endsWith(QLatin1Char('\\')) || folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    const QString path = folder + QLatin1Char('/') + name;
    if (QFileInfo::exists(path))
        return true;
    return QDir().mkdir(path);
}

void EseguiOperazioniAvvio(const StartupOperations& operations)
{
    const settings::ProfileFile opauto(
        fileInFolder(settings::PathProgramma, QStringLiteral("opauto.ini")));
    const QString value
        = opauto.readString(QStringLiteral("Attivo"), QStringLiteral("VAlore"), {}, 9).trimmed();
    if (value != QStringLiteral("1") || !operations.opDaEseguire)
        return;
    bool due = false;
    for (const char* group : {"S0", "S1", "S2"}) {
        if (operations.opDaEseguire(QString::fromLatin1(group)))
            due = true;
    }
    if (due && operations.showFOpAuto)
        operations.showFOpAuto();
}

}  // namespace ordivo::schema

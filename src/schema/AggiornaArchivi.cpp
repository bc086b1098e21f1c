// The upgrade driver: the start of a run, the version blocks in order on the program's own
// connection, each one transaction storing its version, and the end of a run.
#include "schema/AggiornaArchivi.h"

#include "schema/ArchivePaths.h"
#include "schema/ProgramEndRequested.h"
#include "schema/SchemaDefinition.h"
#include "schema/SchemaEdit.h"
#include "schema/SvuotaLogic.h"
#include "schema/UpgradeFailed.h"
#include "schema/UpgradeRun.h"
#include "schema/VersioneDB.h"

#include "platform/db/Database.h"
#include "platform/db/Interrupt.h"
#include "platform/db/Transaction.h"
#include "platform/settings/ProfileFile.h"
#include "platform/settings/ProgramFolders.h"
#include "platform/ui/Prompter.h"
#include "platform/vb/Error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <optional>

namespace ordivo::schema {

namespace {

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

void deleteFtpBat()
{
    const QString bat = fileInFolder(settings::PathProgramma, QStringLiteral("ftp.bat"));
    if (QFileInfo::exists(bat))
        QFile::remove(bat);
}

// While another connection holds the archive, asks what to do; going on turns the
// ignore-errors mode on. The run's own connection is open throughout and never counts.
void lockFileTest(UpgradeRun& run)
{
    for (;;) {
        if (!run.dbPrincipale().heldByOthers())
            return;
        run.setIgnoreErrors(true);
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

// The block's statements and its version stand or fall together. A default-mode error rolls
// the block back and ends the run naming block and step; in the ignore-errors mode a skipped
// statement rolls the block back too and the run stops after it. Returns the failed step.
QString applyBlock(const UpgradeStep& step, UpgradeRun& run, bool raise)
{
    db::Database& db = run.dbPrincipale();
    QString current;
    QString failed;
    const auto attempt = [&](const QString& name, const std::function<void()>& action) {
        current = name;
        run.statement(action);
        if (run.stepFailed() && failed.isEmpty())
            failed = name;
    };
    try {
        db::Transaction tx(db);
        if (step.changes)
            attempt({}, [&] { step.changes(run); });
        for (const StepCall& c : step.calls) {
            if (run.stepFailed())
                break;  // the block is undone whole; its later steps would build on nothing
            attempt(c.name, [&] { c.run(run); });
        }
        if (run.stepFailed())
            return failed;
        if (step.notice == NoticeTiming::After && run.hooks())
            call(run.hooks()->mostraNotificaAgg, true);
        if (raise && !run.blockSkipped())
            attempt({}, [&] { ScriviVersioneDB(db, step.version); });
        if (!run.stepFailed())
            tx.commit();
    } catch (const ordivo::Error& e) {
        throw UpgradeFailed(step.version, current, e, run.runningVersion());
    }
    return failed;
}

void runStep(const UpgradeStep& step, UpgradeRun& run, const UpgradeHooks& hooks)
{
    if (step.guarded)
        VerificaUtentiConnessi(run.dbPrincipale(), run.prompter());
    run.beginStep();
    if (step.notice == NoticeTiming::Before)
        call(hooks.mostraNotificaAgg, true);
    const bool raise = !step.raisesVersion || step.raisesVersion();
    // A block can keep the program busy for minutes on a large archive: the notice is painted
    // again meanwhile, never left blank behind another window.
    db::Interrupt painter;
    painter.whileRunning = hooks.repaintNotice;
    std::optional<db::InterruptScope> painting;
    if (hooks.repaintNotice)
        painting.emplace(run.dbPrincipale(), &painter);
    const QString failed = applyBlock(step, run, raise);
    painting.reset();
    const bool committed = !run.stepFailed() && !run.blockSkipped();
    if (step.closesNotice)
        call(hooks.mostraNotificaAgg, false);
    run.endStep(step.version, raise, failed);
    if (committed && step.afterCommit)
        step.afterCommit(run);
    if (step.notice == NoticeTiming::AfterVersion)
        call(hooks.mostraNotificaAgg, true);
}

bool noticeDue(const QString& running)
{
    const QString declared = QString::fromLatin1(kVersioneSchemaDichiarata);
    return !declared.isEmpty() && versionLess(running, declared);
}

// At this program's schema version or above, with no step due and no notice: the run then
// only refreshes the scratch database and the work folders.
bool archiveIsCurrent(const QString& stored, std::span<const UpgradeStep> steps)
{
    const QString schema = QString::fromLatin1(VersioneSchema.data(),
                                               static_cast<qsizetype>(VersioneSchema.size()));
    if (versionLess(stored, schema) || noticeDue(stored))
        return false;
    const bool secondSeriesOnly = !versionLess(stored, QStringLiteral("A.A"));
    return std::none_of(steps.begin(), steps.end(), [&](const UpgradeStep& step) {
        return stepRuns(step, stored, secondSeriesOnly);
    });
}

void runSteps(std::span<const UpgradeStep> steps, UpgradeRun& run, const UpgradeHooks& hooks)
{
    const bool secondSeriesOnly = !versionLess(run.runningVersion(), QStringLiteral("A.A"));
    // Each block stores its own version; past this point the main window is usable again.
    const QString midway = QString::fromLatin1(kVersioneScrittaIntermedia);
    bool midwayDone = false;
    for (const UpgradeStep& step : steps) {
        if (run.stopped())
            break;
        if (!midwayDone && versionLess(midway, step.version)) {
            call(hooks.enableMainWindow, true);
            midwayDone = true;
        }
        if (stepRuns(step, run.runningVersion(), secondSeriesOnly))
            runStep(step, run, hooks);
    }
    if (!midwayDone)
        call(hooks.enableMainWindow, true);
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

void tellNotes(UpgradeRun& run)
{
    if (!run.notes().isEmpty())
        run.prompter().msgBox(run.notes().join(kCr), ui::vbInformation);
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

// Fields and indexes the archive lacks are added; after new indexes or an upgrade the planner's
// statistics are gathered again, so the lists keep their plans as the archive grows. True when
// a table changed.
bool refreshPlans(db::Database& dbPrincipale, bool upgraded)
{
    const bool fields = addLaterFields(dbPrincipale);
    const bool unique = makeLaterIndexesUnique(dbPrincipale);
    const bool indexes = addLaterIndexes(dbPrincipale);
    if (indexes || unique || upgraded)
        dbPrincipale.refreshStatistics();
    return fields || unique || indexes;
}

void endOfRun(db::Database& dbPrincipale, UpgradeRun& run, const UpgradeHooks& hooks,
              const QString& storedVersion)
{
    call(hooks.mostraNotificaAgg, false);
    call(hooks.enableMainWindow, true);
    createWorkFolders();
    tellFailedSteps(run);
    tellNotes(run);
    run.setIgnoreErrors(true);
    if (!dbPrincipale.isOpen())
        run.tolerated([&] { dbPrincipale = db::Database::open(mainArchivePath()); });
    bool tablesChanged = true;  // unless the refresh says otherwise
    run.tolerated([&] {
        tablesChanged
            = refreshPlans(dbPrincipale, versionLess(storedVersion, run.runningVersion()));
    });
    run.tolerated([&] {
        if (hooks.resetScratch)
            hooks.resetScratch(dbPrincipale);
        else if (run.archiveCurrent() && !tablesChanged)  // the template copied at the start
            alignScratchCopiesAtStart(dbPrincipale, scratchPath(), storedVersion);
        else if (run.archiveCurrent())
            alignScratchCopies(dbPrincipale, scratchPath());
        else
            resetScratchDatabase(dbPrincipale, scratchPath());
    });
    call(hooks.closeProgress);
    call(hooks.hourglass, false);
    run.tolerated([&] { call(hooks.eseguiOperazioniAvvio); });
}

// The version read by the start-up's check of the archive serves: read again, it would cost a
// second look at AGENZIA.
void aggiorna(db::Database& dbPrincipale, const std::optional<QString>& versionRead,
              ui::Prompter& prompter, const UpgradeHooks& hooks,
              std::span<const UpgradeStep> steps)
{
    UpgradeRun run(dbPrincipale, prompter);
    run.setHooks(&hooks);
    copyScratchTemplate(scratchPath());
    deleteFtpBat();
    CreaCampoVersioneDB(dbPrincipale);
    const QString storedVersion = versionRead ? *versionRead : LeggiVersioneDB(dbPrincipale);
    run.start(storedVersion);
    run.setArchiveCurrent(archiveIsCurrent(storedVersion, steps));

    if (noticeDue(run.runningVersion())) {
        prompter.msgBox(upgradeNoticeText(run.runningVersion()), ui::vbInformation);
        lockFileTest(run);
    }
    // A current archive runs no block: the window is not disabled and enabled again for none.
    if (!run.archiveCurrent()) {
        call(hooks.enableMainWindow, false);
        runSteps(steps, run, hooks);
    }
    endOfRun(dbPrincipale, run, hooks, storedVersion);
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
    aggiorna(dbPrincipale, std::nullopt, prompter, hooks, steps);
}

void AggiornaArchivi(db::Database& dbPrincipale, const QString& storedVersion,
                     ui::Prompter& prompter, const UpgradeHooks& hooks,
                     std::span<const UpgradeStep> steps)
{
    aggiorna(dbPrincipale, storedVersion, prompter, hooks, steps);
}

bool VerificaUtentiConnessi(db::Database& dbPrincipale, ui::Prompter& prompter)
{
    if (!dbPrincipale.heldByOthers())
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

// The archive copy entries wired to their windows and to the upgrade driver.
#include "shell/AAMainCopie.h"

#include "shell/AAMainCopieLogic.h"
#include "shell/JetImportHooks.h"

#include "maintenance/FChiudiDB.h"
#include "maintenance/FChiudiDBLogic.h"
#include "maintenance/FCopy.h"
#include "archivecopy/ServerDump.h"
#include "schema/AggiornaArchivi.h"
#include "schema/ArchivePaths.h"

#include "platform/ui/Prompter.h"

#include "platform/ui/WaitCursor.h"

namespace ordivo::shell {

namespace {

// Builds the table of steps that MnCopieArchivi_Click runs for saving, restoring or replacing the
// main archive. Three entries take their steps from passiFinestre, which wires them to the
// maintenance windows; RipristinaBackUp fills its own table to restore a given backup without the
// copy window. A step that an entry does not need stays an empty function, and the entry's
// constant tells the driver which operation to run.
CopieArchiviSteps passiFinestre(ui::Prompter& prompter, const schema::UpgradeHooks* hooks,
                                const std::function<void()>& caricadati)
{
    CopieArchiviSteps steps;
    steps.chiudiArchivi = [] { return maintenance::FChiudiDB::ChiudiArchivi(); };
    steps.salva = [](const QString& cartella, const QString& file) {
        return maintenance::FCopy::Salva(cartella, file);
    };
    steps.ripristina = [](const QString& cartella, const QString& file) {
        return maintenance::FCopy::Ripristina(cartella, file);
    };
    // Without hooks the upgrade step stays empty; of the callers here only RipristinaArchivi
    // passes them.
    if (hooks) {
        // The hooks are copied into the step, but the prompter is held by reference and must
        // outlive the table.
        steps.aggiornaArchivi = [&prompter, upgrade = *hooks](db::Database& db) {
            schema::AggiornaArchivi(db, prompter, upgrade);
        };
    }
    steps.caricadati = caricadati;
    steps.hourglass = [](bool on) { ui::ImpostaClessidra(on); };
    steps.importaJet = jetImportHooks();
    return steps;
}

}  // namespace

void SalvaArchivi(ui::Prompter& prompter, db::Database& dbPrincipale,
                  const std::function<void()>& caricadati)
{
    MnCopieArchivi_Click(kSalvaArchivi, dbPrincipale, prompter,
                         passiFinestre(prompter, nullptr, caricadati));
}

void RipristinaArchivi(ui::Prompter& prompter, db::Database& dbPrincipale,
                       const schema::UpgradeHooks& hooks,
                       const std::function<void()>& caricadati)
{
    MnCopieArchivi_Click(kRipristinaArchivi, dbPrincipale, prompter,
                         passiFinestre(prompter, &hooks, caricadati));
}

// Returns whether the step was reached, not whether it succeeded: a step that ran and returned
// false still gives true here. The step's own result goes to the driver.
bool SostituisciArchivio(ui::Prompter& prompter, db::Database& dbPrincipale,
                         const std::function<bool()>& step)
{
    CopieArchiviSteps steps = passiFinestre(prompter, nullptr, {});
    bool eseguito = false;
    // Takes the locals by reference, so it may run only while this call is active; eseguito is
    // read right after the driver returns.
    steps.sostituisci = [&] {
        eseguito = true;
        return step();
    };
    MnCopieArchivi_Click(kSostituisciArchivio, dbPrincipale, prompter, steps);
    return eseguito;
}

bool RipristinaBackUp(ui::Prompter& prompter, db::Database& dbPrincipale, const QString& backup)
{
    // Only closing, restoring and the hourglass are set; upgrade, reload and Jet import stay
    // empty.
    CopieArchiviSteps steps;
    steps.chiudiArchivi = [&] {
        // The path is taken once, so the check and the reopening concern the same archive.
        const QString archivio = schema::mainArchivePath();
        if (maintenance::ChiudiEVerifica(dbPrincipale, archivio))
            return true;
        prompter.msgBox(maintenance::testoArchiviInUso(), ui::vbInformation);
        // The close may have gone through even though the check failed, so the archive is reopened
        // before false reports that the archives are not free.
        maintenance::RiapriSeChiuso(dbPrincipale, archivio);
        return false;
    };
    steps.ripristina = [&](const QString& cartella, const QString& file) {
        // The source is the backup given by the caller; the driver's folder and file name only the
        // destination. An empty text from copyArchive means success.
        const QString error = archivecopy::copyArchive(backup, schema::archiveIn(cartella, file));
        if (!error.isEmpty())
            prompter.msgBox(QStringLiteral("Impossibile ripristinare il backup: ") + error,
                            ui::vbCritical);
        return error.isEmpty();
    };
    steps.hourglass = [](bool on) { ui::ImpostaClessidra(on); };
    return MnCopieArchivi_Click(kRipristinaArchivi, dbPrincipale, prompter, steps);
}

}  // namespace ordivo::shell

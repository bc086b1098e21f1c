// The upgrade driver run at every start: scratch template, schema steps, version, work folders,
// main archive reopened, scratch database reset, automatic operations. An archive already at
// the program's version keeps its connection and costs no more than the scratch refresh.
#pragma once

#include "schema/UpgradeStep.h"
#include "schema/UpgradeSteps.h"

#include "platform/db/Forward.h"

#include <QString>

#include <functional>
#include <span>

namespace ordivo::ui { class Prompter; }

namespace ordivo::schema {

// The schema version this program declares: below it, the upgrade notice and the lock-file
// test come first. It is not raised with the steps.
inline constexpr const char* kVersioneSchemaDichiarata = "A.A018";
inline constexpr int kVersioneProgrammaMajor = 18;
inline constexpr int kVersioneProgrammaMinor = 8;
inline constexpr int kVersioneProgrammaRevisione = 1;
inline constexpr const char* kVersioneProgrammaCommento = "del 16/03/2021";
// Past the block of this version the main window is enabled again.
inline constexpr const char* kVersioneScrittaIntermedia = "A.A054";

// What the driver asks of the windows and of later subsystems; an empty hook does nothing.
struct UpgradeHooks {
    std::function<void(bool show)> mostraNotificaAgg;
    // Called every few hundredths of a second while a block's statement runs, so that the
    // notice stays painted; it must not use the database.
    std::function<void()> repaintNotice;
    std::function<void(bool enabled)> enableMainWindow;
    std::function<void(bool busy)> hourglass;
    std::function<void()> closeProgress;
    std::function<void()> eseguiOperazioniAvvio;
    // Adds the restricted-access switch to the password store when it lacks it; the store and
    // its routine belong to the shell.
    std::function<void()> creaFlagAccessoRistretto;
    // Rebuilds the scratch database; empty: the standard reset on the reopened archive.
    std::function<void(db::Database& dbPrincipale)> resetScratch;
};

// dbPrincipale must be open on the main archive; the blocks run on it and it stays open. A
// block's error in the default mode rolls that block back and reaches the caller as
// UpgradeFailed; ProgramEndRequested means the program must end now. A block that failed in
// the ignore-errors mode is rolled back, told to the user, and ends the walk: the stored
// version stays below it. A statement a block runs as skippable is told and ends the walk the
// same way, the block's other changes kept.
void AggiornaArchivi(db::Database& dbPrincipale, ui::Prompter& prompter,
                     const UpgradeHooks& hooks = {},
                     std::span<const UpgradeStep> steps = upgradeSteps());
// The same, on an archive whose stored version (LeggiVersioneDB) the caller has just read on
// dbPrincipale and changed nothing since: it is not read again.
void AggiornaArchivi(db::Database& dbPrincipale, const QString& storedVersion,
                     ui::Prompter& prompter, const UpgradeHooks& hooks = {},
                     std::span<const UpgradeStep> steps = upgradeSteps());

// The text of the notice shown before an upgrade from runningVersion.
QString upgradeNoticeText(const QString& runningVersion);

// True when no connection but dbPrincipale holds the main archive; otherwise tells the user
// and raises ProgramEndRequested (it never returns false).
bool VerificaUtentiConnessi(db::Database& dbPrincipale, ui::Prompter& prompter);

// Makes base/name when missing (base empty: the program folder; one trailing separator of
// base dropped). True when it exists afterwards; a failing creation gives false, no message.
bool CreaCartella(const QString& name, const QString& base);

// What the automatic operations at start need from their window.
struct StartupOperations {
    std::function<bool(const QString& group)> opDaEseguire;
    std::function<void()> showFOpAuto;
};

// Asks for the groups "S0", "S1", "S2" when opauto.ini turns them on, and shows the window when
// one is due.
void EseguiOperazioniAvvio(const StartupOperations& operations);

}  // namespace ordivo::schema

// The main window's entries for backup and restore of the archives.
#pragma once

#include "platform/db/Forward.h"

#include <QString>

#include <functional>

namespace ordivo::schema { struct UpgradeHooks; }
namespace ordivo::ui { class Prompter; }

namespace ordivo::shell {

// "Salva archivi" and the toolbar key "Copie": closes the archives (FChiudiDB), shows the copy
// window (FCopy), reopens dbPrincipale and calls caricadati. Nothing happens when the user
// cancels the closing or another workstation holds the archive.
void SalvaArchivi(ui::Prompter& prompter, db::Database& dbPrincipale,
                  const std::function<void()>& caricadati);

// "Ripristina archivi": as above with the restore window; the current archive is kept as
// ordivo.old and put back when the restore fails; an older restored archive is upgraded with
// the hooks the main window gives the start-up upgrade.
void RipristinaArchivi(ui::Prompter& prompter, db::Database& dbPrincipale,
                       const schema::UpgradeHooks& hooks,
                       const std::function<void()>& caricadati);

// The full replacement of another window: the archives closed as for a restore, step run on
// the closed archive, dbPrincipale reopened with the fiscal parameters of what is now in place.
// False when the closing was cancelled or refused, and step did not run.
bool SostituisciArchivio(ui::Prompter& prompter, db::Database& dbPrincipale,
                         const std::function<bool()>& step);

// The data transfer's restore of its backup file: as above, but the archive is closed without
// the closing window (the asking window stays open) and refused while another workstation
// holds it. True when the backup is the archive now open.
bool RipristinaBackUp(ui::Prompter& prompter, db::Database& dbPrincipale, const QString& backup);

}  // namespace ordivo::shell

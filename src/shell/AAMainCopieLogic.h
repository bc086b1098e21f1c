// The main menu's "Salva archivi" and "Ripristina archivi": archive closed, copy or restore with
// a safety copy to fall back on, upgrade of an older restored archive, archive reopened.
#pragma once

#include "schema/ImportaArchivioJet.h"

#include "platform/db/Forward.h"

#include <QString>

#include <functional>

namespace ordivo::ui { class Prompter; }

namespace ordivo::shell {

inline constexpr const char* kCopiaSicurezza = "ordivo.old";

enum MnCopieArchivi { kSalvaArchivi = 0, kRipristinaArchivi = 1, kSostituisciArchivio = 2 };

// The windows and the main window's parts the entries drive.
struct CopieArchiviSteps {
    std::function<bool()> chiudiArchivi;  // true: closed, nobody else holds the archive
    // file: the archive's name in cartella, or the server archive's location.
    std::function<bool(const QString& cartella, const QString& file)> salva;
    std::function<bool(const QString& cartella, const QString& file)> ripristina;
    // A swap of the closed archive's file by another window; true when the new file is in use.
    std::function<bool()> sostituisci;
    std::function<void(db::Database& dbPrincipale)> aggiornaArchivi;  // on the reopened archive
    std::function<void()> caricadati;
    std::function<void(bool busy)> hourglass;
    // The windows of the import of an old archive the restore put in the data folder.
    schema::ImportaJetHooks importaJet;
};

// Runs the entry Index (kSalvaArchivi, kRipristinaArchivi, kSostituisciArchivio; any other only
// reopens). Once the archive was closed, dbPrincipale is open again on the main archive when it
// returns. True when a restore put its archive in place.
bool MnCopieArchivi_Click(int Index, db::Database& dbPrincipale, ui::Prompter& prompter,
                          const CopieArchiviSteps& steps);

}  // namespace ordivo::shell

// The main window's start-up work that needs no window: locating an accepted main archive,
// the fiscal parameters, the caption and the status line.
#pragma once

#include "common/ProgramState.h"
#include "schema/ImportaArchivioJet.h"

#include <QString>

namespace ordivo::ui { class Prompter; }

namespace ordivo::shell {

inline constexpr const char* kCaptionBase = "Ordivo Win Agenti 2021";

// Returns true once common::DbPrincipale is open on an accepted archive (PathArchivi written to the
// settings file), false when the program must end. Asks through prompter, folders included.
// versione, when given, receives the stored version of the archive accepted. A folder holding
// only an old Jet archive has it imported first, under importaJet's windows.
bool ControllaPathDB(ui::Prompter& prompter, QString* versione = nullptr,
                     const schema::ImportaJetHooks& importaJet = {});

// Reads (and on an empty table creates) the PARAMETRI row; currentYear drives the one-year
// raise of values below the legal minimums.
common::FiscalParameters CaricaParametriFiscali(db::Database& db, int currentYear);

// "Ordivo Win Agenti 2021", with " - Utente: < NAME >" for a plain user.
QString captionFor(const common::LoginState& login);

// The credit line of the status bar.
QString creditLine();

}  // namespace ordivo::shell

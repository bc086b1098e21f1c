// The start-up sequence up to the main window: program paths, password-store check, settings,
// data folder, main archive, agreement on a first start, login.
#pragma once

#include "shell/AbilitaLogic.h"

#include "schema/ImportaArchivioJet.h"

#include <QString>

#include <functional>

namespace ordivo::ui { class Prompter; }

namespace ordivo::shell {

// "Rel.18.8.1 del 16/03/2021": numbers without leading zeros.
QString versionCaption();

// The data folder from the settings value and the PATHDB option (which wins when not empty):
// empty or a lone NUL gives the program folder; one trailing NUL goes; a separator is added.
// The value is kept as typed, never upper-cased.
QString cartellaDati(const QString& fromSettings, const QString& fromCommand,
                     const QString& programFolder);

// What the start-up needs from windows, so the sequence runs without them in tests.
struct StartupHooks {
    std::function<bool()> accettaLicenza;  // the agreement window; true when accepted
    std::function<QString(const LoginData&, bool ctrlMod)> login;  // Abilita.Ingresso
    schema::ImportaJetHooks importaJet;  // the windows of an old archive's import
};

// Who looks at a data folder's archive: the start-up, the main window's first look at the
// folder the start-up looked at, or any later look.
enum class JetLook { Startup, AfterStartup, Other };

// Where the program opens a data folder's file archive: the folder's old Jet archive is
// imported first when it has one and no current archive (a refusal shows its message). True
// when the folder holds its current archive now. A file the start-up refused is not read
// again by the first look after it, so its message shows once.
bool importaArchivioJetCartella(const QString& folder, ui::Prompter& prompter,
                                const schema::ImportaJetHooks& hooks, JetLook look);

enum class StartupEnd { Continue, EndProgram };

// Runs the load of the start-up window for a normal start (paths set by setProgramFolder
// before). Sets PathArchivi (a PATHDB naming a server sets settings::ServerArchive instead, the
// data folder staying the settings'), common::DbPrincipale (left closed when no archive opened) and common::Login.
StartupEnd avvioProgramma(const QString& commandLine, ui::Prompter& prompter,
                          const StartupHooks& hooks);

// The store's switches and rows as the login takes them.
LoginData leggiDatiLogin(db::Database& store);

}  // namespace ordivo::shell

// The start-up sequence up to the main window: program paths, password-store check, settings,
// data folder, main archive, agreement on a first start, login.
#pragma once

#include "shell/AbilitaLogic.h"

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
};

enum class StartupEnd { Continue, EndProgram };

// Runs the load of the start-up window for a normal start (paths set by setProgramFolder
// before). Sets PathArchivi (a PATHDB naming a server sets settings::ServerArchive instead, the
// data folder staying the settings'), common::DbPrincipale (left closed when no archive opened) and common::Login.
StartupEnd avvioProgramma(const QString& commandLine, ui::Prompter& prompter,
                          const StartupHooks& hooks);

// The store's switches and rows as the login takes them.
LoginData leggiDatiLogin(db::Database& store);

}  // namespace ordivo::shell

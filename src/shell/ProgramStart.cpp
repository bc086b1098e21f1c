// Start-up road: start-up window, agreement and login, then the main window's load.
#include "shell/ProgramStart.h"

#include "shell/AAMain.h"
#include "shell/Abilita.h"
#include "shell/JetImportHooks.h"
#include "shell/Licenza.h"
#include "shell/PasswordStore.h"
#include "common/ProgramState.h"
#include "shell/Splash.h"
#include "shell/SplashLogic.h"

#include "platform/settings/ProgramFolders.h"
#include "platform/ui/Prompter.h"

namespace ordivo::shell {

// The inner block exists for the splash window's lifetime: Splash stays on screen through the
// login and AAMain::Apri, and is destroyed before the archive is closed or the caller enters the
// event loop.
bool avviaOrdivo(const QString& commandLine)
{
    StartupEnd end = StartupEnd::EndProgram;
    {
        Splash splash;
        splash.mostraAvvio();
        StartupHooks hooks;
        hooks.accettaLicenza = [] { return Licenza::Accetta(); };
        hooks.login = [](const LoginData& data, bool ctrlMod) {
            return Abilita::Ingresso(data, ctrlMod, markerPath(settings::PathProgramma));
        };
        hooks.importaJet = jetImportHooks();
        end = avvioProgramma(commandLine, ui::prompter(), hooks);
        // A main window that does not open turns Continue into EndProgram, so this case also
        // passes through chiudiOrdivo below.
        if (end == StartupEnd::Continue && !AAMain::Apri()) {
            end = StartupEnd::EndProgram;
        }
    }
    if (end == StartupEnd::EndProgram) {
        chiudiOrdivo();
        return false;
    }
    return true;
}

void chiudiOrdivo()
{
    if (common::DbPrincipale.isOpen())
        common::DbPrincipale.close();
    // The global is replaced by an empty handle, so a second call finds isOpen() false and closes
    // nothing.
    common::DbPrincipale = db::Database();
}

}  // namespace ordivo::shell

// Menu locks by user and settings, set once while the main window loads.
#include "shell/AAMainLogicMenu.h"

namespace ordivo::shell {

namespace {

// Entries a plain user bound to an agent never reaches.
const char* const kPlainUserLocked[] = {
    "Parg", "dirchange", "mn", "ordcons", "nonevasi", "Scp", "Rf3", "MnTrasfIncas",
    "MnTrasfInc", "exip", "inip", "MnImportInc", "MnImpScad", "mnoweb", "Aggiung", "Agenz1",
    "MnTab", "MnGestBudget", "MnMerc", "MnPromo", "mmm", "rt", "Stampanti", "MnRaffProvv",
    "cpinc", "g"};

// Further entries closed in the restricted access mode.
const char* const kRestrictedModeLocked[] = {"Aggiung", "MnAgenti", "mmm", "MnTab",
                                             "MnStrumenti", "MnGestBudget", "MnPromo"};

}  // namespace

std::map<QString, MenuEntryState> statoMenu(const common::LoginState& login, bool taglieColori,
                                            bool settoreTessile)
{
    std::map<QString, MenuEntryState> state;
    state[QStringLiteral("pswd2")].enabled =
        !login.UtenteLimitato && !login.AmministratoreRidotto;
    for (const char* name : kPlainUserLocked)
        state[QString::fromLatin1(name)].enabled = !login.UtenteLimitato;
    for (const char* name : {"MnColori", "MNTaglie"})
        state[QString::fromLatin1(name)].visible = taglieColori;
    for (const char* name : {"MnTessuti", "MnLnTess"})
        state[QString::fromLatin1(name)].visible = settoreTessile;
    if (login.UtenteLimitato && login.ModalitaRistretta) {
        for (const char* name : kRestrictedModeLocked)
            state[QString::fromLatin1(name)].enabled = false;
    }
    return state;
}

}  // namespace ordivo::shell

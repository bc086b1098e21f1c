// Menu locks by user and settings, set once while the main window loads.
#include "shell/AAMainLogicMenu.h"

#include "shell/AAMainMenuTree.h"

#include <algorithm>

namespace ordivo::shell {

namespace {

// Entries a plain user bound to an agent never reaches.
const char* const kPlainUserLocked[] = {
    "Parg", "dirchange", "mn", "ordcons", "nonevasi", "Scp", "Rf3", "MnTrasfIncas",
    "MnTrasfInc", "exip", "inip", "MnImportInc", "MnImpScad", "mnoweb", "Aggiung", "Agenz1",
    "MnTab", "MnGestBudget", "MnMerc", "MnPromo", "mmm", "rt", "Stampanti", "MnRaffProvv",
    "cpinc", "g", "MnImpPPC"};

// Further entries closed in the restricted access mode.
const char* const kRestrictedModeLocked[] = {"Aggiung", "MnAgenti", "mmm", "MnTab",
                                             "MnStrumenti", "MnGestBudget", "MnPromo"};

// A submenu with nothing usable under it shows disabled, so it does not look usable. The tree
// lists each menu before its nodes: walking it backwards settles the deepest menus first.
void disabilitaMenuVuoti(std::map<QString, MenuEntryState>& stati)
{
    std::map<QString, bool> usato;  // menus with an enabled, visible node directly under them
    const std::span<const MenuNode> tree = alberoMenu();
    for (auto node = tree.rbegin(); node != tree.rend(); ++node) {
        const QString name = QString::fromUtf8(node->name);
        if (node->kind == MenuNodeKind::Separator || name.isEmpty())
            continue;
        MenuEntryState& state = stati[name];
        if (node->kind == MenuNodeKind::Menu && node->depth > 0 && !usato[name])
            state.enabled = false;
        if (node->depth > 0 && state.enabled && state.visible)
            usato[QString::fromUtf8(menuDi(*node)->name)] = true;
    }
}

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

std::map<QString, MenuEntryState> statoVoci(
    const common::LoginState& login, bool taglieColori, bool settoreTessile,
    const std::function<bool(const QString& entry)>& costruita)
{
    const std::map<QString, MenuEntryState> locks = statoMenu(login, taglieColori, settoreTessile);
    std::map<QString, MenuEntryState> stati;
    for (const MenuNode& node : alberoMenu()) {
        const QString name = QString::fromUtf8(node.name);
        if (name.isEmpty())
            continue;
        MenuEntryState state{!node.disabled, !node.hidden};
        if (const auto lock = locks.find(name); lock != locks.end()) {
            state.enabled = state.enabled && lock->second.enabled;
            state.visible = state.visible && lock->second.visible;
        }
        if (node.kind == MenuNodeKind::Entry && !costruita(name))
            state.enabled = false;
        stati[name] = state;
    }
    disabilitaMenuVuoti(stati);
    return stati;
}

bool voceRaggiungibile(const QString& name, const std::map<QString, MenuEntryState>& stati)
{
    const auto usable = [&stati](const QString& node) {
        const auto it = stati.find(node);
        return it != stati.end() && it->second.enabled && it->second.visible;
    };
    if (!usable(name))
        return false;
    const QStringList above = menuSopra(name);
    // A hidden top-level menu is a pop-up: absent from the menu bar, opened by the program.
    const auto popup = [](const QString& menu) {
        const MenuNode* node = nodoMenu(menu);
        return node && node->depth == 0 && node->hidden;
    };
    const auto reached = [&](const QString& menu) { return usable(menu) || popup(menu); };
    return std::all_of(above.begin(), above.end(), reached);
}

}  // namespace ordivo::shell

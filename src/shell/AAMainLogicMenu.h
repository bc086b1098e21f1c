// Which main-menu entries the logged user may use and which the settings show.
#pragma once

#include "common/ProgramState.h"

#include <QString>

#include <functional>
#include <map>

namespace ordivo::shell {

struct MenuEntryState {
    bool enabled = true;
    bool visible = true;
};

// The entries, by menu name, whose state depends on the user or the settings; every entry not
// listed keeps its designed state. Locks of the restricted access mode come on top.
std::map<QString, MenuEntryState> statoMenu(const common::LoginState& login, bool taglieColori,
                                            bool settoreTessile);

// The state of every named node of the menu tree: its design state, then the locks above, then
// an entry whose window is not built yet (costruita false) is disabled; a submenu with no usable
// node under it is disabled too.
std::map<QString, MenuEntryState> statoVoci(
    const common::LoginState& login, bool taglieColori, bool settoreTessile,
    const std::function<bool(const QString& entry)>& costruita);

// Whether a user can click the node: it and every menu above it are enabled and visible.
bool voceRaggiungibile(const QString& name, const std::map<QString, MenuEntryState>& stati);

}  // namespace ordivo::shell

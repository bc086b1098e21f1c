// Which main-menu entries the logged user may use and which the settings show.
#pragma once

#include "common/ProgramState.h"

#include <QString>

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

}  // namespace ordivo::shell

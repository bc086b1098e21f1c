// What a code-table entry of the main menu does: opens the code-table editor on its table.
#pragma once

#include <QString>

namespace ordivo::masterdata {

// voceMenu is the entry's control name (NomiVociTabelleCodici); the editor shows modally and
// this returns when it is closed. False, and nothing shown, for a name that is no such entry.
bool ApriTabellaCodici(const QString& voceMenu);

}  // namespace ordivo::masterdata

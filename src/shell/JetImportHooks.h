// The windows an old Jet archive's import shows: the upgrade notice, the hourglass and the
// progress window, as the upgrade run shows them.
#pragma once

#include "schema/ImportaArchivioJet.h"

namespace ordivo::shell {

schema::ImportaJetHooks jetImportHooks();

}  // namespace ordivo::shell

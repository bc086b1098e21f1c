// The former deadline agenda turned into activities.
#pragma once

#include "platform/db/Forward.h"

namespace ordivo::schema {

// Deadline types no activity type describes become activity types with new codes.
void ImportaTipiScadenzaInAttivita(db::Database& db);
// Deadlines take their type's code ("000" when none) and are copied into NOTECLI unless the
// same client, date and type are there.
void TrasferisciScadenzeInAttivita(db::Database& db);

}  // namespace ordivo::schema

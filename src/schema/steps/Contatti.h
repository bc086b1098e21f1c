// Contacts kept in fixed fields of the client and firm cards, moved into CONTATTI_DITTE.
#pragma once

#include "platform/db/Forward.h"

namespace ordivo::schema {

// The four contact slots of each client as "C" rows, unless the client has that name already;
// CLIENTI keeps them.
void CopiaContattiClientiInContatti(db::Database& db);
// The five office slots of each firm as "D" rows named after the office; the slots are
// emptied as they move.
void CopiaUfficiDitteInContatti(db::Database& db);

}  // namespace ordivo::schema

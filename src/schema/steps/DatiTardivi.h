// Data carried forward by the late versions when a field comes to hold what another kept.
#pragma once

#include "platform/db/Forward.h"

namespace ordivo::schema {

// Each client's default contact: name (35 characters), phone and e-mail into the client card.
void CopiaContattoPredefinitoClienti(db::Database& db);
// Stock rows without a document date take their movement's date.
void AllineaDataDocMagazzino(db::Database& db);
// The head-office mark of a client onto its terms with each firm.
void PropagaCliDirez(db::Database& db);
// With exactly one agency (and a code), every firm gets its code.
void AssegnaAgenziaDitte(db::Database& db);

}  // namespace ordivo::schema

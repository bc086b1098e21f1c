// The collections a hand-held device returns, paying due dates of the main archive.
#pragma once

#include "exchange/device/AvanzamentoRighe.h"

#include "platform/db/Forward.h"

namespace ordivo::exchange::device {

// Every returned collection with a state becomes a collection of the main archive, unless the
// archive holds it already (same client, firm, date, amount and number); each of its links pays
// its due date when the device's copy agrees with the archive's and the due date is not
// overpaid. Run inside the caller's transaction. True when a link named a due date the main
// archive lacks; the collection is kept without that link.
bool ImportaIncassiDispositivo(db::Database& principale, db::Database& rientro,
                               const AvanzamentoRighe& avanzamento = {});

}  // namespace ordivo::exchange::device

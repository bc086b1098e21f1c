// The agent's payments brought into the main archive: paid amounts of the due dates both
// archives hold, the collections this one lacks, and the links between the two.
#pragma once

#include "exchange/agents/InAgentiLogicIntegrazione.h"

#include "platform/db/Forward.h"

namespace ordivo::exchange {

struct PaymentMergeCount {
    int dueDatesUpdated = 0;
    int collectionsAdded = 0;
    int linksAdded = 0;
};

// Never adds a due date nor deletes anything. Run inside the receive's transaction: a value
// the main archive refuses raises the engine's error naming table, row and field.
PaymentMergeCount IntegraScadenzeIncassi(db::Database& ricevuto, db::Database& principale);

// The step of the box "Scadenze e incassi (solo agg.ta)".
PassoIntegrazione passoScadenzeIncassi();

}  // namespace ordivo::exchange

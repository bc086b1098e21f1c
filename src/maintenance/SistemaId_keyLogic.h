// Moving the document counters past the keys in use, and the inactive flags left Null.
#pragma once

#include "platform/db/Forward.h"

#include <QString>

namespace ordivo::maintenance {

// Moves the ID_KEY counter of Tabella past its highest key in one step: the number used up is
// above the highest plus one, so the next document stored gets the highest plus three or more.
// A table with no rows is left as it is. The counter never goes down.
void SistemaIdKey(db::Database& db, const QString& Tabella);

struct SceltaSistemaIdKey {
    bool Vendite = false;  // Check1
    bool Fatture = false;  // Check2
};
void EseguiSistemaIdKey(db::Database& db, const SceltaSistemaIdKey& scelta);

// INATTIVO Null becomes 0 in the clients and the firms, both or neither.
void EseguiPulisciInattivo(db::Database& db);

}  // namespace ordivo::maintenance

// Registration of the legacy engine's functions (first cut: none yet).
#include "platform/db/internal/sql/JetFunctions.h"

#include <sqlite3.h>

namespace ordivo::db::internal::sql {

int registerJetFunctions(sqlite3*) { return SQLITE_OK; }

}  // namespace ordivo::db::internal::sql

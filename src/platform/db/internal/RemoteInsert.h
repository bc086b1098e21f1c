// An INSERT whose rows all come from another database the engine cannot attach: the rows'
// SELECT runs there, and only the rows it gives are moved here.
#pragma once

#include "platform/db/internal/sql/JetTranslator.h"

#include <QVariant>

namespace ordivo::db::internal {

class DatabaseState;

// The rows written. lenient: rows that break a rule are passed over.
int insertRemoteRows(DatabaseState& state, const sql::RemoteSource& source, bool lenient,
                     const QVariantList& parameters);

}  // namespace ordivo::db::internal

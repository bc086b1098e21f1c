// Carries out the statements the catalogue must see: DDL and SELECT … INTO.
#pragma once

#include "platform/db/internal/sql/JetTranslator.h"

#include <QVariant>

namespace ordivo::db::internal {

class DatabaseState;

// Returns the rows affected (SELECT … INTO: rows written; DDL: 0).
int runPlan(DatabaseState& state, const sql::Translation& translation,
            const QVariantList& parameters);

}  // namespace ordivo::db::internal

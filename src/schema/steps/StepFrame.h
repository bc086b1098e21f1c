// What every upgrade step shares: it works on the run's connection, inside its block's
// transaction, and tests whether its object is there before making it.
#pragma once

#include "platform/db/Forward.h"

#include <QString>

namespace ordivo::schema {

// Lookups where any error counts as absence, so a damaged catalogue entry leads to the
// creation rather than to a skipped step.
bool tableFound(db::Database& db, const QString& table);
bool fieldFound(db::Database& db, const QString& table, const QString& field);
bool indexFound(db::Database& db, const QString& table, const QString& index);

}  // namespace ordivo::schema

// A DELETE or UPDATE without fail-on-error that related rows block: the rows that can change,
// change.
#pragma once

#include "platform/db/internal/sql/JetTranslator.h"

#include <QVariant>

namespace ordivo::db::internal {

class DatabaseState;

// Runs a translated DELETE or UPDATE (its lenient text) one row at a time, leaving the rows
// a relation keeps as they are; returns the rows changed. Any other error leaves everything
// as it was.
int changeRowByRow(DatabaseState& state, const std::string& sql, int parameterCount,
                   const QVariantList& parameters);

}  // namespace ordivo::db::internal

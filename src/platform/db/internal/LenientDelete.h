// A DELETE without fail-on-error that related rows block: the rows that can go, go.
#pragma once

#include "platform/db/internal/sql/JetTranslator.h"

#include <QVariant>

namespace ordivo::db::internal {

class DatabaseState;

// Deletes the rows of a translated DELETE one by one, leaving those that related rows still
// need; returns the rows deleted. Any other error leaves everything as it was.
int deleteRowByRow(DatabaseState& state, const sql::Translation& translation,
                   const QVariantList& parameters);

}  // namespace ordivo::db::internal

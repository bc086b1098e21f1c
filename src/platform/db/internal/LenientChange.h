// A DELETE, UPDATE or INSERT without fail-on-error that related rows or a rule block: the rows
// that can change, change.
#pragma once

#include "platform/db/internal/sql/JetTranslator.h"

#include <QVariant>

namespace ordivo::db::internal {

class DatabaseState;

// Whether a row refused with this error is passed over by a statement without fail-on-error:
// a relation keeps it, or the change breaks a field's or an index's rule.
bool passedOverWhenLenient(int errorNumber);
// Whether the error is about a field's or an index's rule (which SQLite's lenient form already
// passes over row by row; the server fails the whole statement).
bool breaksARule(int errorNumber);

// Runs a translated DELETE or UPDATE (its lenient text) one row at a time, leaving the rows
// a relation keeps, or that would break a rule, as they are; returns the rows changed. Any
// other error leaves everything as it was.
int changeRowByRow(DatabaseState& state, const std::string& sql, int parameterCount,
                   const QVariantList& parameters);

// Runs a translated INSERT without fail-on-error (its lenient text) one source row at a time,
// leaving out the rows that would break a field's or an index's rule; returns the rows added.
// A server fails a whole INSERT … SELECT for one such row, where SQLite's lenient form passes
// over it. Any other error leaves everything as it was.
int insertRowByRow(DatabaseState& state, const std::string& sql, int parameterCount,
                   const QVariantList& parameters);

}  // namespace ordivo::db::internal

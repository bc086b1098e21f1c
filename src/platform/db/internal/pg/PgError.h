// Turns PostgreSQL failures into engine errors with the legacy numbers callers test.
#pragma once

#include <QString>

struct pg_conn;
struct pg_result;

namespace ordivo::db::internal {

// Throws db::Error for the failed result (which it frees); context names the statement.
[[noreturn]] void throwPgError(pg_conn* connection, pg_result* result, const QString& context);

}  // namespace ordivo::db::internal

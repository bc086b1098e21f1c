// Turns SQLite failures into engine errors with the legacy numbers callers test.
#pragma once

#include <QString>

struct sqlite3;

namespace ordivo::db::internal {

// Throws db::Error for the failure code rc just reported by db; context names the statement.
[[noreturn]] void throwSqliteError(sqlite3* db, int rc, const QString& context = {});

}  // namespace ordivo::db::internal

// The legacy engine's functions (VB functions and the aggregates SQLite lacks) as SQLite functions.
#pragma once

struct sqlite3;

namespace ordivo::db::internal::sql {

// Registers every function the translated SQL may call, on one connection. Call once per
// connection, before the first statement; returns the SQLite result code.
int registerJetFunctions(sqlite3* connection);

}  // namespace ordivo::db::internal::sql

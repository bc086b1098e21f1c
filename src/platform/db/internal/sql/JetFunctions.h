// The legacy engine's functions (VB functions and the aggregates SQLite lacks) as SQLite functions.
#pragma once

#include <QString>

#include <optional>

struct sqlite3;

namespace ordivo::db::internal::sql {

// Registers every function the translated SQL may call, on one connection: jet_<name> for each
// run-time function (jet_left, jet_year, …), the operators jet_concat, jet_add, jet_intdiv,
// jet_mod, jet_pow, jet_like, and the aggregates jet_first, jet_last, jet_stdev, jet_stdevp,
// jet_var, jet_varp. Call once per connection; returns the SQLite result code.
int registerJetFunctions(sqlite3* connection);

// A statement starts running (or a text is run whole) on this thread: results the functions
// kept for the last one are not reused, as what they read besides their arguments (the clock,
// files) may have changed.
void beginStatementRun();

// The run-time error behind the statement that just failed on this connection (SQLite keeps
// only the text): given when the connection's last error is that function's, else nothing.
struct FunctionError {
    int number = 0;
    QString description;
};
std::optional<FunctionError> takeFunctionError(sqlite3* connection);

// Jet's LIKE: * ? # [list] [!list], without regard to case; a Null on either side never matches.
bool jetLike(const QString& text, const QString& pattern);

}  // namespace ordivo::db::internal::sql

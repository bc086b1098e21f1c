// The floor of the change of the reference currency: the same writes done by hand over the raw
// SQLite API, every document's rows and totals recalculated in C++ over rows read raw.
#pragma once

#include <sqlite3.h>

namespace ordivo::bench {

// Moves the reference to currency nuova, whose factor against the old one is fattore, in one
// transaction; throws std::runtime_error on failure. Documents use the paths the generated
// archive holds (no manual rows, no commission classes, no margins): another path throws.
void cambiaValutaRaw(sqlite3* db, const char* nuova, double fattore);

}  // namespace ordivo::bench

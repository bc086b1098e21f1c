// A raw SQLite statement of a floor benchmark: a failure skips the benchmark with SQLite's text.
#pragma once

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <string>

namespace ordivo::bench {

inline bool esegui(sqlite3* db, const std::string& sql, benchmark::State& state)
{
    char* errore = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &errore) == SQLITE_OK) return true;
    state.SkipWithError(errore ? errore : "sqlite");
    sqlite3_free(errore);
    return false;
}

}  // namespace ordivo::bench

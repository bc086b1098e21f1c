// The scratch database of the print benchmarks, made once per process in a temporary folder,
// and the raw connection to an archive with it attached as "s".
#pragma once

#include "schema/ArchiveBuilder.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QString>
#include <QTemporaryDir>

#include <string>

namespace ordivo::bench {

inline const QString& scratchFile()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString p = dir.filePath(QStringLiteral("stampe.db"));
        schema::createScratchDatabase(p);
        return p;
    }();
    return path;
}

inline sqlite3* openRawWithScratch(const QString& archive)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(archive.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    const std::string attach = "ATTACH DATABASE '" + scratchFile().toStdString() + "' AS s";
    sqlite3_exec(db, attach.c_str(), nullptr, nullptr, nullptr);
    return db;
}

// The rows of a table, for a benchmark's counter.
inline double rawRowCount(sqlite3* db, const char* table)
{
    sqlite3_stmt* st = nullptr;
    const std::string sql = std::string("SELECT COUNT(*) FROM ") + table;
    sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr);
    const double n = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_double(st, 0) : 0;
    sqlite3_finalize(st);
    return n;
}

// Runs the statements once per iteration; an error ends the benchmark with its message.
inline void runRawRepeated(benchmark::State& state, sqlite3* db, const std::string& sql)
{
    for (auto _ : state) {
        char* error = nullptr;
        if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
            state.SkipWithError(error ? error : "sqlite");
            sqlite3_free(error);
            break;
        }
    }
}

}  // namespace ordivo::bench

// The floors' connection, opened as the database layer opens its own: one thread uses it, and
// it has the layer's page cache and memory map, so a ratio measures the layer, not the setup.
#pragma once

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QDate>
#include <QString>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace ordivo::bench {

inline sqlite3* openRawAsTheLayer(const QString& path, int flags = SQLITE_OPEN_READWRITE)
{
    sqlite3* raw = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &raw, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    sqlite3_exec(raw, "PRAGMA cache_size = -65536; PRAGMA mmap_size = 268435456", nullptr,
                 nullptr, nullptr);
    return raw;
}

// The columns a table has both in the main database and in the one attached as "s", quoted
// and joined: a staging copy matches them by name.
inline std::string commonColumns(sqlite3* db, const char* table)
{
    auto columns = [&](const char* schema) {
        std::vector<std::string> names;
        sqlite3_stmt* st = nullptr;
        const std::string sql = std::string("PRAGMA ") + schema + ".table_info(" + table + ")";
        sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW)
            names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
        sqlite3_finalize(st);
        return names;
    };
    const std::vector<std::string> scratch = columns("s");
    std::string list;
    for (const std::string& c : columns("main"))
        if (std::find(scratch.begin(), scratch.end(), c) != scratch.end())
            list += (list.empty() ? "\"" : ", \"") + c + "\"";
    return list;
}

// The first column of every row a query gives, as texts.
inline std::vector<std::string> rawTexts(sqlite3* db, const std::string& sql)
{
    std::vector<std::string> out;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
        out.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    return out;
}

// Days since 30/12/1899, as the archive stores dates.
inline double jetDays(const QDate& d) { return double(QDate(1899, 12, 30).daysTo(d)); }

// A list window's two reads done raw: its screen's statement and its totals' statement, each
// bound by `bind`, every column of every row read. The count the totals give (their third
// column).
inline int readListAndTotals(sqlite3* db, const std::string& list, const std::string& totals,
                             const std::function<void(sqlite3_stmt*)>& bind)
{
    int rows = 0;
    for (const std::string* sql : {&list, &totals}) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, sql->c_str(), -1, &st, nullptr);
        bind(st);
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(st); ++c)
                benchmark::DoNotOptimize(sqlite3_column_value(st, c));
            if (sql == &totals) rows = sqlite3_column_int(st, 2);
        }
        sqlite3_finalize(st);
    }
    return rows;
}

}  // namespace ordivo::bench

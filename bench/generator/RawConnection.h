// The floors' connection, opened as the database layer opens its own: one thread uses it, and
// it has the layer's page cache and memory map, so a ratio measures the layer, not the setup.
#pragma once

#include <sqlite3.h>

#include <QString>

namespace ordivo::bench {

inline sqlite3* openRawAsTheLayer(const QString& path, int flags = SQLITE_OPEN_READWRITE)
{
    sqlite3* raw = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &raw, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    sqlite3_exec(raw, "PRAGMA cache_size = -65536; PRAGMA mmap_size = 268435456", nullptr,
                 nullptr, nullptr);
    return raw;
}

}  // namespace ordivo::bench

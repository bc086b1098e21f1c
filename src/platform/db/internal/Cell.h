// A value as the engine gave it, kept compact until read: most rows are walked once, and a value
// becomes what callers see (a QString, a date) only when asked for.
#pragma once

#include <QtGlobal>

#include <cstdint>

namespace ordivo::db::internal {

struct Cell {
    enum Kind : std::uint8_t { Null, Integer, Real, Text, Blob };
    Kind kind = Null;
    std::uint32_t size = 0;  // Text and Blob: bytes
    union {
        qint64 integer;
        double real;
        std::size_t offset;  // Text and Blob: where the bytes start in the store's bytes
    };
};

}  // namespace ordivo::db::internal

// Field types with the legacy engine's numbers, which stored catalogues and callers compare against.
#pragma once

namespace ordivo::db {

enum class FieldType : int {
    Boolean = 1,
    Byte = 2,
    Integer = 3,
    Long = 4,
    Currency = 5,
    Single = 6,
    Double = 7,
    Date = 8,
    Binary = 9,
    Text = 10,
    LongBinary = 11,
    Memo = 12,
    Guid = 15,
};

}  // namespace ordivo::db

// An index of a table: its fields in order and its flags.
#pragma once

#include <QString>

#include <vector>

namespace ordivo::db {

struct IndexField {
    QString name;
    bool descending = false;
};

struct Index {
    QString name;                 // per table, as declared
    std::vector<IndexField> fields;
    bool primary = false;         // implies unique and required
    bool unique = false;
    bool ignoreNulls = false;     // rows with Null keys stay out of the index
    bool required = false;        // key fields must not be Null
};

}  // namespace ordivo::db

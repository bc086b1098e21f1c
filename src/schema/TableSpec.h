// Plain, constant descriptions of tables, fields, indexes and relations: the archive's shape as
// data.
#pragma once

#include "platform/db/FieldType.h"

#include <span>
#include <string_view>

namespace ordivo::schema {

// The database file a table lives in.
enum class DatabaseFile {
    Main,    // ordivo.db, the shared archive
    Scratch, // stampe.db, the per-user work database
    Query,   // Query.db, the saved client searches in the program folder
};

struct FieldSpec {
    std::string_view name;
    db::FieldType type = db::FieldType::Text;
    int size = 0;                 // Text width; 0 for other types
    bool autoIncrement = false;   // AutoNumber: a Long assigned on insertion
    bool allowZeroLength = false; // Text and Memo accept the empty text
    bool required = false;
    std::string_view defaultValue; // as the engine's DefaultValue property holds it
    std::string_view description;
    std::string_view since; // upgrade step that adds the field when missing; empty: always there

    constexpr FieldSpec withDefault(std::string_view value) const
    {
        FieldSpec f = *this;
        f.defaultValue = value;
        return f;
    }
    constexpr FieldSpec withoutEmptyText() const
    {
        FieldSpec f = *this;
        f.allowZeroLength = false;
        return f;
    }
    constexpr bool isText() const
    {
        return type == db::FieldType::Text || type == db::FieldType::Memo;
    }
};

struct IndexFieldSpec {
    std::string_view name;
    bool descending = false;
};

struct IndexSpec {
    std::string_view name; // the index name within its table
    std::span<const IndexFieldSpec> fields;
    bool primary = false;
    bool unique = false;
    bool ignoreNulls = false;
    bool required = false; // rows with a null key are refused
};

// A user-defined property; an empty field name means a property of the table itself.
struct PropertySpec {
    std::string_view field;
    std::string_view name;
    std::string_view value;
};

struct TableSpec {
    std::string_view name;
    DatabaseFile file = DatabaseFile::Main;
    std::span<const FieldSpec> fields;
    std::span<const IndexSpec> indexes;
    std::span<const std::string_view> key; // the fields that identify a row, as documented
    std::span<const PropertySpec> properties;
    bool transient = false; // made and dropped by the routine that uses it, never with the file
    std::string_view description;
};

struct RelationFieldSpec {
    std::string_view field;        // in the referenced (one) table
    std::string_view foreignField; // in the referencing (many) table
};

struct RelationSpec {
    std::string_view name;
    std::string_view table;
    std::string_view foreignTable;
    std::span<const RelationFieldSpec> fields;
    bool cascadeUpdate = false;
    bool cascadeDelete = false;
};

} // namespace ordivo::schema

// A field of a table definition or of a recordset: name, type, size and the rules it enforces.
#pragma once

#include "platform/db/FieldType.h"
#include "platform/db/Property.h"

#include <QString>

#include <vector>

namespace ordivo::db {

struct Field {
    QString name;                 // as declared, original case
    FieldType type = FieldType::Text;
    int size = 0;                 // Text width (0 = 50 on creation); fixed size for other types
    bool required = false;
    bool allowZeroLength = false; // Text and Memo only
    QString defaultValue;         // as a Jet expression: 0, "N", 'x', True
    bool autoIncrement = false;   // AutoNumber (Long)
    int ordinal = -1;             // position, from 0; -1 appends
    std::vector<Property> properties;  // user-defined properties
    // On a recordset's field: where its value comes from (empty for expressions).
    QString sourceTable;
    QString sourceField;
};

// Bytes a value of the type takes, as the legacy engine reports Size for fixed types.
int fixedSize(FieldType type);

// The attribute bits the legacy engine reports for a table's field, as stored catalogues and a
// structure comparison read them: fixed or variable length by type, counter, updatable.
namespace fieldAttr {
inline constexpr int Fixed = 1;
inline constexpr int Variable = 2;
inline constexpr int AutoIncrement = 16;
inline constexpr int Updatable = 32;
}  // namespace fieldAttr
int fieldAttributes(const Field& field);

}  // namespace ordivo::db

// Lookups on table definitions; names compare without regard to case as in the legacy engine.
#include "platform/db/TableDef.h"

namespace ordivo::db {

// Answers questions about a table definition held in memory: the size and attribute bits of a
// field type, and fields or indexes found by a linear scan. Both field() overloads go through
// fieldPosition(), so they agree on which entry a name means, and the first match wins.
int fixedSize(FieldType type) {
    switch (type) {
    case FieldType::Boolean: case FieldType::Byte: return 1;
    case FieldType::Integer: return 2;
    case FieldType::Long: case FieldType::Single: return 4;
    case FieldType::Currency: case FieldType::Double: case FieldType::Date: return 8;
    case FieldType::Guid: return 16;
    // Text and Binary end here with 0; the catalogue keeps their declared size instead.
    default: return 0;
    }
}

int fieldAttributes(const Field& field) {
    int attributes = fieldAttr::Updatable;
    switch (field.type) {
    case FieldType::Text: case FieldType::Memo: case FieldType::Binary:
    case FieldType::LongBinary:
        attributes |= fieldAttr::Variable;
        break;
    default:
        attributes |= fieldAttr::Fixed;
        break;
    }
    if (field.autoIncrement) attributes |= fieldAttr::AutoIncrement;
    return attributes;
}

int TableDef::fieldPosition(const QString& fieldName) const {
    for (size_t i = 0; i < fields.size(); ++i)
        if (fields[i].name.compare(fieldName, Qt::CaseInsensitive) == 0) return int(i);
    return -1;
}

const Field* TableDef::field(const QString& fieldName) const {
    const int i = fieldPosition(fieldName);
    // The pointer goes into the fields vector, so adding or removing fields can leave it dangling.
    return i < 0 ? nullptr : &fields[size_t(i)];
}

Field* TableDef::field(const QString& fieldName) {
    const int i = fieldPosition(fieldName);
    return i < 0 ? nullptr : &fields[size_t(i)];
}

const Index* TableDef::index(const QString& indexName) const {
    for (const Index& ix : indexes)
        if (ix.name.compare(indexName, Qt::CaseInsensitive) == 0) return &ix;
    return nullptr;
}

const Index* TableDef::primaryIndex() const {
    // Found by its flag, not its name, since a primary index may have any name.
    for (const Index& ix : indexes)
        if (ix.primary) return &ix;
    return nullptr;
}

}  // namespace ordivo::db

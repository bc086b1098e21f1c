// The definition of a table as the catalogue keeps it: fields in order, indexes, properties.
#pragma once

#include "platform/db/Field.h"
#include "platform/db/Index.h"
#include "platform/db/Property.h"

#include <QString>

#include <vector>

namespace ordivo::db {

struct TableDef {
    QString name;
    std::vector<Field> fields;
    std::vector<Index> indexes;
    std::vector<Property> properties;

    // Lookups without regard to case; nullptr when missing.
    const Field* field(const QString& fieldName) const;
    Field* field(const QString& fieldName);
    const Index* index(const QString& indexName) const;
    const Index* primaryIndex() const;
    int fieldPosition(const QString& fieldName) const;  // -1 when missing
};

}  // namespace ordivo::db

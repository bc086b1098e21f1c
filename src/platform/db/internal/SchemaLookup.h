// What the SQL translator may ask of the catalogue while it translates one statement.
#pragma once

#include "platform/db/FieldType.h"

#include <QString>

#include <optional>
#include <vector>

namespace ordivo::db::internal {

struct ColumnInfo {
    QString name;           // as declared, original case
    FieldType type = FieldType::Text;
    int size = 0;           // Text(n) width; 0 where it does not apply
    bool autoIncrement = false;
};

struct TableInfo {
    QString name;           // as declared, original case
    std::vector<ColumnInfo> columns;  // ordinal order
};

class SchemaLookup {
public:
    virtual ~SchemaLookup() = default;
    // schema is "main" or the alias of an attached database; names match without regard to case.
    virtual std::optional<TableInfo> table(const QString& schema, const QString& name) const = 0;
    // The name every statement reaches the outside file at location by; empty where each
    // statement names its outside databases itself.
    virtual QString outsideAlias(const QString& location) const {
        (void)location;
        return {};
    }
    // Whether the outside database at location is a server archive rather than a file.
    virtual bool onServer(const QString& location) const {
        (void)location;
        return false;
    }
};

}  // namespace ordivo::db::internal

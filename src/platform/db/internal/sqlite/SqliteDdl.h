// SQLite's DDL for the layer's tables: field rules as named CHECK constraints (SQLite's message
// then names the rule that failed) and triggers for kept values, counters and relations.
#pragma once

#include "platform/db/internal/Ddl.h"

namespace ordivo::db::internal {

class SqliteDdl : public Ddl {
public:
    ORDIVO_DDL_ENGINE_MEMBERS;
    std::vector<QString> rebuildBeginSql() const override;
    std::vector<QString> rebuildEndSql() const override;

private:
    QString columnSql(const TableDef& def, const Field& field) const;
    // A table's name and columns, as the schema keeps its text.
    QString tableBodySql(const TableDef& def, const QString& physicalName) const;
};

// The declared SQLite type for a field.
QString declaredType(const Field& field);

}  // namespace ordivo::db::internal

// SQLite's DDL for the layer's tables: field rules as named CHECK constraints (SQLite's message
// then names the rule that failed) and triggers for kept values, counters and relations.
#pragma once

#include "platform/db/internal/Ddl.h"

namespace ordivo::db::internal {

class SqliteDdl : public Ddl {
public:
    std::vector<QString> catalogSql(const QString& schema) const override;
    QString createTableSql(const TableDef& def, const QString& schema,
                           const QString& physicalName) const override;
    QString addColumnSql(const TableDef& def, const Field& field,
                         const QString& schema) const override;
    std::vector<QString> indexSql(const TableDef& def, const QString& schema) const override;
    QString dropIndexSql(const QString& schema, const QString& physicalName) const override;
    std::vector<QString> keepTriggerSql(const TableDef& def,
                                        const QString& schema) const override;
    std::vector<QString> dropKeepTriggerSql(const TableDef& def,
                                            const QString& schema) const override;
    QString keepStoredSql(const TableDef& def, const Field& field,
                          const QString& schema) const override;
    std::vector<QString> counterTriggerSql(const TableDef& def, const Field& field,
                                           const QString& schema) const override;
    std::vector<QString> relationTriggerSql(const Relation& relation, const QString& schema,
                                            bool onForeign, bool onPrimary) const override;
    std::vector<QString> dropRelationTriggerSql(const Relation& relation,
                                                const QString& schema) const override;
    QString setCounterSql(const QString& schema) const override;
    std::vector<QString> rebuildBeginSql() const override;
    std::vector<QString> rebuildEndSql() const override;
    QString renameTableSql(const QString& schema, const QString& from,
                           const QString& to) const override;
    bool redefineInPlace(Connection& connection, const TableDef& old, const TableDef& def,
                         const QString& schema) const override;
    bool dropColumnInPlace(Connection& connection, const TableDef& def, const Field& dropped,
                           const QString& schema) const override;

private:
    QString columnSql(const TableDef& def, const Field& field) const;
    // A table's name and columns, as the schema keeps its text.
    QString tableBodySql(const TableDef& def, const QString& physicalName) const;
};

// The declared SQLite type for a field.
QString declaredType(const Field& field);

}  // namespace ordivo::db::internal

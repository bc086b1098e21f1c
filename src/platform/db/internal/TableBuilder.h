// Physical tables from definitions, in the DDL of the connection's engine, kept in step with
// the catalogue; and the rebuild that changes a table.
#pragma once

#include "platform/db/Relation.h"
#include "platform/db/TableDef.h"
#include "platform/db/internal/Connection.h"
#include "platform/db/internal/Ddl.h"

#include <QHash>
#include <QString>

#include <functional>
#include <string>
#include <vector>

namespace ordivo::db::internal {

class Catalog;

class TableBuilder {
public:
    TableBuilder(Connection& connection, Catalog& catalog, QString schema = "main")
        : m_conn(connection), m_ddl(connection.ddl()), m_catalog(catalog),
          m_schema(std::move(schema)) {}

    // Which of a table's indexes and triggers create makes: all, or only those that refuse or
    // number a row (unique indexes, counters) for a table filled before complete makes the rest.
    enum class Parts { All, ThoseRefusingRows };
    // Creates table, indexes, triggers and catalogue rows. Throws 3010 when the table exists.
    void create(TableDef def, Parts parts = Parts::All);
    // The indexes and triggers a create of ThoseRefusingRows left out.
    void complete(const QString& table);
    void drop(const QString& table);
    // Moves the rows of the current table into one built from def. renames maps new field
    // names to old ones where a field was renamed; fields absent from both start empty.
    void rebuild(const TableDef& def, const QHash<QString, QString>& renames = {});
    // The same change where def gives fields a type stored alike (Ddl::storedAlike) and
    // nothing else of the table changes but what rebuild changes in place: made in place,
    // then fill brings the stored values to the new types. False, having changed nothing,
    // where the table would need rebuilding.
    bool retypeInPlace(TableDef def, const std::function<void()>& fill);
    // Appends a field; existing rows take its default (an AutoNumber numbers them), or what
    // fill, when given, writes into it.
    void addField(const QString& table, const Field& field,
                  const std::function<void()>& fill = {});
    // Drops a field the caller found and no index holds: in place where the engine can.
    void dropField(const QString& table, const QString& field);
    void createIndex(const QString& table, const Index& index);
    void dropIndex(const QString& table, const QString& index);
    // The counter of an AutoNumber field: set above the highest value present and to at least
    // floor, never lowered. Returns the next number it gives.
    qint64 seedCounter(const QString& table, const QString& field, qint64 floor = 1);

    static void normalize(TableDef& def);
    // Relations are kept by triggers on both tables (a table rebuild can then never cascade
    // into the other side): created with the relation, dropped with it.
    void createRelationTriggers(const Relation& relation);
    void dropRelationTriggers(const Relation& relation);

private:
    std::vector<QString> triggerSql(const TableDef& def) const;
    std::vector<QString> counterTriggerSql(const TableDef& def) const;
    std::vector<QString> relationTriggerSql(const TableDef& def) const;
    void validate(const TableDef& def) const;
    // The engine's change in place and the catalogue after it; false, nothing changed, where
    // the engine cannot.
    bool redefineInPlace(const TableDef& old, const TableDef& def);
    bool relationNames(const QString& table, const QString& field) const;
    bool relationNamesRenamed(const TableDef& old, const TableDef& def) const;

    Connection& m_conn;
    const Ddl& m_ddl;
    Catalog& m_catalog;
    QString m_schema;
};

}  // namespace ordivo::db::internal

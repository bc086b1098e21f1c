// The catalogue tables of a database file: Jet names, types, sizes, rules, indexes, relations,
// properties and AutoNumber counters. Tables without catalogue rows are described from the
// engine's own schema, so a plain SQLite file still opens.
#pragma once

#include "platform/db/Relation.h"
#include "platform/db/TableDef.h"
#include "platform/db/internal/SchemaLookup.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace ordivo::db::internal {

class Connection;

class Catalog : public SchemaLookup {
public:
    explicit Catalog(Connection& connection) : m_conn(connection) {}

    // Creates the catalogue tables in schema when missing.
    void ensure(const QString& schema = "main");
    bool has(const QString& schema) const;

    std::optional<TableDef> find(const QString& schema, const QString& name) const;
    std::optional<TableDef> find(const QString& name) const { return find("main", name); }
    // The kept definition without a copy, or null when there is no such table; valid only
    // until the catalogue is next asked or changed.
    const TableDef* lookup(const QString& name, const QString& schema = "main") const;
    // Throws 3078 when the table does not exist.
    TableDef get(const QString& name, const QString& schema = "main") const {
        return at(name, schema);
    }
    // As get, without a copy; valid only until the catalogue is next asked or changed.
    const TableDef& at(const QString& name, const QString& schema = "main") const;
    QStringList tableNames(const QString& schema = "main") const;
    std::vector<Relation> relations(const QString& schema = "main") const;

    void save(const TableDef& def, const QString& schema = "main");
    void remove(const QString& name, const QString& schema = "main");
    void saveRelation(const Relation& relation);
    void removeRelation(const QString& name);
    // Properties of the database itself, kept under an empty table name (no table has one).
    std::vector<Property> databaseProperties() const;
    void saveDatabaseProperty(const Property& property);
    bool removeDatabaseProperty(const QString& name);
    // The data tables in the order they were made (the engine's own catalogue order).
    QStringList tableNamesByCreation(const QString& schema = "main") const;
    void invalidate() {
        m_cache.clear();
        ++m_generation;
    }
    // Changes whenever a definition may have changed: what was derived from them is stale.
    int generation() const { return m_generation; }
    // Drops cached definitions when the file's schema changed since the last call (another
    // connection may have changed it). Lookups themselves do not ask, so a walk of finds
    // costs no extra trip to the file.
    void refresh();
    void refresh(int schemaVersion);

    std::optional<TableInfo> table(const QString& schema, const QString& name) const override;

    static bool isCatalogTable(const QString& name);

private:
    // The stored tables' Jet names, the catalogue's own left out.
    QStringList dataTables(const QString& schema, const QStringList& stored) const;
    std::optional<TableDef> load(const QString& schema, const QString& name) const;
    std::optional<TableDef> inferFromStored(const QString& schema, const QString& name) const;
    void loadFields(const QString& schema, TableDef& def) const;
    void loadIndexes(const QString& schema, TableDef& def) const;
    void loadProperties(const QString& schema, TableDef& def) const;

    Connection& m_conn;
    mutable QHash<QString, TableDef> m_cache;  // key: schema + '.' + lower-case name
    int m_cacheVersion = -1;
    int m_generation = 0;
};

// The field type a declared column type stands for.
FieldType typeFromDeclared(const QString& declared, bool* autoIncrement = nullptr);

}  // namespace ordivo::db::internal

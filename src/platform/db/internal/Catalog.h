// The catalogue tables of a database file: Jet names, types, sizes, rules, indexes, relations,
// properties and AutoNumber counters. Tables without catalogue rows are described from the
// engine's own schema, so a plain SQLite file still opens.
#pragma once

#include "platform/db/Relation.h"
#include "platform/db/TableDef.h"
#include "platform/db/internal/SchemaLookup.h"
#include "platform/db/internal/Statement.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>
#include <string>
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
    // The definition already kept, loading nothing; null when none is kept.
    const TableDef* cached(const QString& name, const QString& schema = "main") const;

    // Questions that read the catalogue rows they ask about only, not the whole definition
    // (CatalogQuestions.cpp). Names compare without regard to case.
    bool exists(const QString& name, const QString& schema = "main") const;
    // False when the table is missing too.
    bool hasField(const QString& table, const QString& field,
                  const QString& schema = "main") const;
    // The field's name, type and size as declared, sourceTable the table's declared name;
    // none when the table or the field is missing.
    std::optional<Field> fieldShape(const QString& table, const QString& field,
                                    const QString& schema = "main") const;
    // None when the table or the index is missing.
    std::optional<Index> findIndex(const QString& table, const QString& index,
                                   const QString& schema = "main") const;
    // The fields (name, type and size, in their order) and indexes, nothing else; none when
    // the table is missing. The kept definition when one is kept.
    std::optional<TableDef> shape(const QString& table, const QString& schema = "main") const;
    QStringList tableNames(const QString& schema = "main") const;
    std::vector<Relation> relations(const QString& schema = "main") const;

    void save(const TableDef& def, const QString& schema = "main");
    // As save, kept being the definition the rows hold now: where only fields' own rows
    // differ (a size, a rule), those rows alone are written, not the table's every row.
    void saveChanged(const TableDef& kept, const TableDef& def, const QString& schema = "main");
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
        m_missing.clear();
        m_storedTables.clear();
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
    // False where a row is missing, the table being described from the engine's schema.
    bool updateFieldRows(const TableDef& kept, const TableDef& def, const QString& schema);
    std::optional<TableDef> inferFromStored(const QString& schema, const QString& name) const;
    void loadFields(const QString& schema, TableDef& def) const;
    void loadIndexes(const QString& schema, TableDef& def) const;
    void loadProperties(const QString& schema, TableDef& def) const;
    // The engine's tables and views of schema, names folded as its lookup of names folds them.
    const QSet<QString>& storedTables(const QString& schema) const;

    Connection& m_conn;
    mutable QHash<QString, TableDef> m_cache;  // key: schema + '.' + lower-case name
    // Names lookup found missing while m_cache stands, as asked: schema + '\x01' + name.
    mutable QSet<QString> m_missing;
    // Read once while m_cache stands, so that asking after many tables reads the engine's
    // list of tables once. Key: lower-case schema.
    mutable QHash<QString, QSet<QString>> m_storedTables;
    int m_cacheVersion = -1;
    int m_generation = 0;
};

// Resets a cached statement when its read ends, by an error too: it keeps no read open.
class ResetOnExit {
public:
    explicit ResetOnExit(Statement& st) : m_st(st) {}
    ~ResetOnExit() { m_st.reset(); }
    ResetOnExit(const ResetOnExit&) = delete;
    ResetOnExit& operator=(const ResetOnExit&) = delete;

private:
    Statement& m_st;
};

// A catalogue statement for schema in the engine's words: its row identity, its parameter marks.
std::string catalogSql(const Connection& c, const QString& text, const QString& schema);
// Index fields as the catalogue keeps them: "A;-B", a leading minus marks a descending field.
std::vector<IndexField> decodeIndexFields(const QString& text);
// The columns of an index's catalogue row, in the order indexFromRow reads them.
inline constexpr const char* kIndexColumns =
    "name, fields, is_primary, is_unique, ignore_nulls, required";
Index indexFromRow(const Statement& row);
// A field's name, type and size from a catalogue row that starts with those three columns.
Field fieldShapeFromRow(const Statement& row);

// The field type a declared column type stands for.
FieldType typeFromDeclared(const QString& declared, bool* autoIncrement = nullptr);

}  // namespace ordivo::db::internal

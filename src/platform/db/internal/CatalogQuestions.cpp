// Questions about one table, one field or one index that read only the catalogue rows they
// ask about: checks run at every start ask them of many tables whose whole definitions (every
// field, index and property) nothing else reads then.
#include "platform/db/internal/Catalog.h"

#include "platform/db/internal/Connection.h"
#include "platform/db/internal/Statement.h"
#include "platform/db/internal/sql/PgNames.h"

#include <algorithm>

namespace ordivo::db::internal {

namespace {

// What the catalogue tables say of a table: declared there or not.
bool declared(Connection& c, const QString& table, const QString& schema) {
    return !c.scalar(catalogSql(c, "SELECT name FROM %1._ordivo_tables WHERE name = ?1", schema),
                     {table})
                .isNull();
}

// A name as the engine tells table names apart, so that the list of its names answers what
// the engine's own lookup would: the file folds ASCII letters only (NOCASE); the server keeps
// each name in the form the layer made it in (every letter folded, a long name cut).
QString nameKey(const Connection& c, const QString& name) {
    if (c.dialect() == SqlDialect::Postgres) return pgIdentifier(name);
    QString folded = name;
    for (QChar& ch : folded)
        if (ch.unicode() < 128) ch = ch.toLower();
    return folded;
}

}  // namespace

const QSet<QString>& Catalog::storedTables(const QString& schema) const {
    const QString key = schema.toLower();
    if (const auto it = m_storedTables.constFind(key); it != m_storedTables.constEnd())
        return *it;
    QSet<QString> names;
    for (const QString& name : m_conn.storedTableAndViewNames(schema))
        names.insert(nameKey(m_conn, name));
    return *m_storedTables.insert(key, std::move(names));
}

// Every statement opened as a recordset is asked as a name first: the list read once answers
// it, where asking the engine would cost a lookup of its schema each time.
bool Catalog::exists(const QString& name, const QString& schema) const {
    if (isCatalogTable(name)) return false;
    return cached(name, schema) || storedTables(schema).contains(nameKey(m_conn, name));
}

bool Catalog::hasField(const QString& table, const QString& field,
                       const QString& schema) const {
    return fieldShape(table, field, schema).has_value();
}

std::optional<Field> Catalog::fieldShape(const QString& table, const QString& field,
                                         const QString& schema) const {
    const auto kept = [&](const TableDef* def) -> std::optional<Field> {
        const Field* found = def ? def->field(field) : nullptr;
        if (!found) return std::nullopt;
        Field f = *found;
        f.sourceTable = def->name;
        return f;
    };
    if (const TableDef* def = cached(table, schema)) return kept(def);
    if (!exists(table, schema)) return std::nullopt;
    if (has(schema)) {
        Statement& st = m_conn.cached(catalogSql(
            m_conn, "SELECT name, type, size, tbl FROM %1._ordivo_fields WHERE tbl = ?1 "
                    "AND name = ?2", schema));
        std::optional<Field> found;
        {
            const ResetOnExit done(st);
            st.bindAll({table, field});
            if (st.step()) {
                found = fieldShapeFromRow(st);
                found->sourceTable = st.column(3).toString();
            }
        }
        if (found) return found;
        if (declared(m_conn, table, schema)) return std::nullopt;
    }
    // A table the catalogue does not describe is described from the engine's own schema.
    return kept(lookup(table, schema));
}

std::optional<Index> Catalog::findIndex(const QString& table, const QString& index,
                                        const QString& schema) const {
    const auto kept = [&](const TableDef* def) -> std::optional<Index> {
        const Index* found = def ? def->index(index) : nullptr;
        return found ? std::optional<Index>(*found) : std::nullopt;
    };
    if (const TableDef* def = cached(table, schema)) return kept(def);
    if (!exists(table, schema)) return std::nullopt;
    if (has(schema)) {
        Statement& st = m_conn.cached(catalogSql(
            m_conn, "SELECT " + QString(kIndexColumns) +
                        " FROM %1._ordivo_indexes WHERE tbl = ?1 AND name = ?2", schema));
        std::optional<Index> found;
        {
            const ResetOnExit done(st);
            st.bindAll({table, index});
            if (st.step()) found = indexFromRow(st);
        }
        if (found) return found;
        if (declared(m_conn, table, schema)) return std::nullopt;
    }
    return kept(lookup(table, schema));
}

std::optional<TableDef> Catalog::shape(const QString& table, const QString& schema) const {
    if (const TableDef* def = cached(table, schema)) return *def;
    if (!exists(table, schema)) return std::nullopt;
    if (has(schema)) {
        const QVariant declared = m_conn.scalar(
            catalogSql(m_conn, "SELECT name FROM %1._ordivo_tables WHERE name = ?1", schema),
            {table});
        if (!declared.isNull()) {
            TableDef def;
            def.name = declared.toString();
            // Read in the key's order and put in the fields' own after: no sort in the engine.
            Statement& st = m_conn.cached(catalogSql(
                m_conn, "SELECT name, type, size, ordinal FROM %1._ordivo_fields WHERE tbl = ?1",
                schema));
            std::vector<std::pair<qint64, Field>> fields;
            {
                const ResetOnExit done(st);
                st.bind(1, def.name);
                while (st.step()) fields.emplace_back(st.columnInt64(3), fieldShapeFromRow(st));
            }
            std::sort(fields.begin(), fields.end(),
                      [](const auto& a, const auto& b) { return a.first < b.first; });
            for (auto& [ordinal, f] : fields) {
                f.ordinal = int(def.fields.size());
                def.fields.push_back(std::move(f));
            }
            loadIndexes(schema, def);
            return def;
        }
    }
    // A table the catalogue does not describe is described from the engine's own schema.
    const TableDef* def = lookup(table, schema);
    return def ? std::optional<TableDef>(*def) : std::nullopt;
}

}  // namespace ordivo::db::internal

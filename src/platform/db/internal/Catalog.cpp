// Catalogue rows are the authority for Jet names and rules; the engine's schema only stores data.
#include "platform/db/internal/Catalog.h"

#include "platform/db/Error.h"
#include "platform/db/internal/Connection.h"
#include "platform/db/internal/Ddl.h"
#include "platform/db/internal/Savepoint.h"
#include "platform/db/internal/Statement.h"

#include <algorithm>
#include <cctype>
#include <memory>

namespace ordivo::db::internal {

// Reads and writes table definitions, relations and properties in a schema's _ordivo_ tables, and
// infers a definition from the stored columns when a table has no catalogue row. Definitions are
// read through lookup(), which fills a cache and a set of names found missing; refresh() empties
// both when the schema version differs. save() and saveChanged() write inside a savepoint and call
// invalidate() once it is released. The row helpers at the top fix the column order that the
// SELECT, INSERT and UPDATE texts must follow.
std::string catalogSql(const Connection& c, const QString& text, const QString& schema) {
    QString result = text.arg(quoteId(schema));
    // The match is on this exact text, so a query that needs the engine's own row identifier must
    // spell its ordering this way.
    result.replace("ORDER BY rowid", "ORDER BY " + QString::fromStdString(c.rowid()));
    std::string out = result.toStdString();
    // The first character of the engine's parameter mark replaces each ? that stands before a
    // digit: with a mark of $1, "?2" becomes "$2". A ? without a digit after it stays.
    const std::string mark = c.parameter(1).substr(0, 1);
    for (size_t i = 0; i + 1 < out.size(); ++i)
        if (out[i] == '?' && std::isdigit(static_cast<unsigned char>(out[i + 1]))) out[i] = mark[0];
    return out;
}

std::vector<IndexField> decodeIndexFields(const QString& text) {
    std::vector<IndexField> fields;
    // "A;-B" gives A ascending and B descending. Empty parts are skipped, so an empty text gives
    // no fields.
    for (const QString& part : text.split(';', Qt::SkipEmptyParts)) {
        if (part.startsWith('-')) fields.push_back({part.mid(1), true});
        else fields.push_back({part, false});
    }
    return fields;
}

// Reads columns 0 to 5 by position, so the order of kIndexColumns, which loadIndexes() selects,
// must match it.
Index indexFromRow(const Statement& row) {
    Index ix;
    ix.name = row.column(0).toString();
    ix.fields = decodeIndexFields(row.column(1).toString());
    ix.primary = row.columnInt64(2) != 0;
    ix.unique = row.columnInt64(3) != 0;
    ix.ignoreNulls = row.columnInt64(4) != 0;
    ix.required = row.columnInt64(5) != 0;
    return ix;
}

// Expects name, type and size as columns 0 to 2; loadFields() reads its further columns from 3 on.
Field fieldShapeFromRow(const Statement& row) {
    Field f;
    f.name = row.column(0).toString();
    f.type = FieldType(row.columnInt64(1));
    // Only Text and Binary take the stored size. A Long gives 4 whatever its row says.
    f.size = f.type == FieldType::Text || f.type == FieldType::Binary ? int(row.columnInt64(2))
                                                                      : fixedSize(f.type);
    return f;
}

namespace {

// Both parts are folded, so main.Orders and MAIN.orders share one cache entry.
QString cacheKey(const QString& schema, const QString& name) {
    return schema.toLower() + '.' + name.toLower();
}

// Index fields are kept as "A;-B": a leading minus marks a descending field.
QString encodeIndexFields(const std::vector<IndexField>& fields) {
    QStringList parts;
    for (const IndexField& f : fields) parts << (f.descending ? "-" : "") + f.name;
    return parts.join(';');
}

// A field's catalogue row past its table, name and ordinal, in the columns' order.
QVariantList fieldRow(const Field& f) {
    // This order serves ?4 to ?9 of the INSERT in save() and ?3 to ?8 of the UPDATE in
    // updateFieldRows(), so all three change together. An empty default is written as Null.
    return {int(f.type), f.size, f.required ? 1 : 0, f.allowZeroLength ? 1 : 0,
            f.defaultValue.isEmpty() ? QVariant() : QVariant(f.defaultValue),
            f.autoIncrement ? 1 : 0};
}

// An index's catalogue row past its table, in the columns' order.
QVariantList indexRow(const Index& ix) {
    // Fills ?2 to ?7 of the index INSERT in save(). onlyFieldRowsDiffer() compares indexes through
    // it too, so a new index attribute must be added here to be noticed as a change.
    return {ix.name, encodeIndexFields(ix.fields), ix.primary ? 1 : 0, ix.unique ? 1 : 0,
            ix.ignoreNulls ? 1 : 0, ix.required ? 1 : 0};
}

// Order counts: the same properties in another order are unequal, as are names that differ only in
// case.
bool sameProperties(const std::vector<Property>& a, const std::vector<Property>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const Property& x, const Property& y) {
                          return x.name == y.name && x.type == y.type && x.value == y.value;
                      });
}

// Whether kept and def would differ in their fields' own rows alone: the table's name, the
// fields' names and order, their properties and the indexes as they are.
bool onlyFieldRowsDiffer(const TableDef& kept, const TableDef& def) {
    // Names are compared exactly, so changing "orders" to "Orders" counts as a difference and
    // leads to a full save.
    if (kept.name != def.name || kept.fields.size() != def.fields.size() ||
        !sameProperties(kept.properties, def.properties) ||
        !std::equal(kept.indexes.begin(), kept.indexes.end(), def.indexes.begin(),
                    def.indexes.end(), [](const Index& a, const Index& b) {
                        return indexRow(a) == indexRow(b);
                    }))
        return false;
    for (size_t i = 0; i < def.fields.size(); ++i)
        if (kept.fields[i].name != def.fields[i].name ||
            !sameProperties(kept.fields[i].properties, def.fields[i].properties))
            return false;
    return true;
}

}  // namespace

// The first match wins, so narrow names are tested before broad ones: TINYINT and SMALLINT before
// INT, VARBINARY before BINARY. A declaration that matches nothing becomes Double.
FieldType typeFromDeclared(const QString& declared, bool* autoIncrement) {
    const QString d = declared.toUpper();
    // The flag is optional and separate from the type: COUNTER sets it here and still falls
    // through to Long below.
    if (autoIncrement) *autoIncrement = d.startsWith("COUNTER") || d.contains("AUTOINCREMENT");
    if (d.startsWith("BOOLEAN") || d == "BIT" || d.startsWith("YESNO")) return FieldType::Boolean;
    if (d.startsWith("TINYINT") || d == "BYTE") return FieldType::Byte;
    if (d.startsWith("SMALLINT") || d == "SHORT") return FieldType::Integer;
    if (d.startsWith("CURRENCY") || d.startsWith("MONEY")) return FieldType::Currency;
    if (d.startsWith("FLOAT") || d.startsWith("SINGLE")) return FieldType::Single;
    if (d.startsWith("DATE") || d.startsWith("TIME")) return FieldType::Date;
    // TEXT is a Memo only when it is the whole declaration; "TEXT(50)" goes on to the CHAR and
    // TEXT test and becomes Text.
    if (d.startsWith("LONGTEXT") || d.startsWith("MEMO") || d == "TEXT" || d == "CLOB")
        return FieldType::Memo;
    if (d.startsWith("GUID")) return FieldType::Guid;
    if (d.startsWith("VARBINARY")) return FieldType::Binary;
    if (d.contains("BLOB") || d.contains("BINARY")) return FieldType::LongBinary;
    // FieldType::Integer is the two-byte type, so a plain INTEGER belongs to Long.
    if (d.contains("INT") || d.startsWith("COUNTER")) return FieldType::Long;
    if (d.contains("CHAR") || d.contains("TEXT")) return FieldType::Text;
    return FieldType::Double;
}

bool Catalog::isCatalogTable(const QString& name) {
    return name.startsWith("_ordivo_", Qt::CaseInsensitive) ||
           name.startsWith("sqlite_", Qt::CaseInsensitive);
}

void Catalog::ensure(const QString& schema) {
    // Callers may ask before each write: with a catalogue in place nothing is done.
    if (has(schema)) return;
    // One commit for the whole catalogue, not one (with its syncs) per table.
    Savepoint sp(m_conn);
    {
        WholeStatements whole(m_conn);
        for (const QString& ddl : m_conn.ddl().catalogSql(schema)) m_conn.exec(ddl.toStdString());
    }
    sp.release();
    invalidate();
}

bool Catalog::has(const QString& schema) const {
    // One table stands for the whole catalogue. That holds because ensure() creates the tables in
    // a single savepoint, all or none.
    return storedTables(schema).contains("_ordivo_counters");
}

void Catalog::refresh() { refresh(m_conn.schemaVersion()); }

void Catalog::refresh(int version) {
    // Any difference counts, not only a higher number. Emptying the cache ends the life of
    // pointers and references got from lookup(), cached() or at().
    if (version != m_cacheVersion) {
        m_cache.clear();
        m_missing.clear();
        m_storedTables.clear();
        m_cacheVersion = version;
        // save(), remove() and the relation writers raise this as well, before they write.
        ++m_generation;
    }
}

// Gives a pointer into m_cache, or nullptr when the table does not exist. Copy the definition, or
// use find(), if it must outlive a refresh or a catalogue write.
const TableDef* Catalog::lookup(const QString& name, const QString& schema) const {
    // Every statement opened as a recordset is first asked as a table name: a name found
    // missing is kept as asked, unfolded (folding a long statement costs more than the lookup).
    const QString asked = schema + '\x01' + name;
    // Misses are told apart by case, while hits share the folded key below. Asking for a missing
    // "orders" and "Orders" costs two loads and two entries.
    if (m_missing.contains(asked)) return nullptr;
    const QString key = cacheKey(schema, name);
    if (auto it = m_cache.constFind(key); it != m_cache.constEnd()) return &*it;
    std::optional<TableDef> def = load(schema, name);
    if (!def) {
        constexpr qsizetype kMaxMissing = 256;  // statements built with their values vary
        // The whole set is dropped when full; forgetting a miss costs no more than loading it
        // again.
        if (m_missing.size() >= kMaxMissing) m_missing.clear();
        m_missing.insert(asked);
        return nullptr;
    }
    return &*m_cache.insert(key, std::move(*def));
}

// Never loads: nullptr means that the definition is not in the cache, not that the table is
// missing.
const TableDef* Catalog::cached(const QString& name, const QString& schema) const {
    const auto it = m_cache.constFind(cacheKey(schema, name));
    return it == m_cache.constEnd() ? nullptr : &*it;
}

std::optional<TableDef> Catalog::find(const QString& schema, const QString& name) const {
    // Returns a copy, which stays valid when the cache is emptied.
    if (const TableDef* def = lookup(name, schema)) return *def;
    return std::nullopt;
}

// For callers that cannot go on without the table: it throws NoSuchTable where lookup() gives
// nullptr. The reference is into the cache.
const TableDef& Catalog::at(const QString& name, const QString& schema) const {
    const TableDef* def = lookup(name, schema);
    if (!def)
        throw Error(err::NoSuchTable,
                    QString("Impossibile trovare la tabella o la query di input '%1'.").arg(name));
    return *def;
}

std::optional<TableDef> Catalog::load(const QString& schema, const QString& name) const {
    if (!exists(name, schema)) return std::nullopt;
    // Without a catalogue, the engine's column declarations are all there is to describe the
    // table.
    if (!has(schema)) return inferFromStored(schema, m_conn.storedTableName(schema, name));
    // The name is read back from the row, so the definition carries the catalogue's spelling
    // rather than the caller's, and the loads below filter on that spelling.
    const QVariant declared = m_conn.scalar(
        catalogSql(m_conn, "SELECT name FROM %1._ordivo_tables WHERE name = ?1", schema), {name});
    // The schema has a catalogue, but this table is not listed in it.
    if (declared.isNull()) return inferFromStored(schema, m_conn.storedTableName(schema, name));
    TableDef def;
    def.name = declared.toString();
    // Fields come before properties, because loadProperties() attaches each field property to a
    // field already in def.
    loadFields(schema, def);
    loadIndexes(schema, def);
    loadProperties(schema, def);
    return def;
}

void Catalog::loadFields(const QString& schema, TableDef& def) const {
    Statement& st = m_conn.cached(
        catalogSql(m_conn, "SELECT name, type, size, required, allow_zero_length, default_value, "
                   "auto_increment, ordinal FROM %1._ordivo_fields WHERE tbl = ?1 "
                   "ORDER BY ordinal", schema));
    // The connection keeps this statement for later calls, so it is reset on every way out,
    // including a throw.
    const ResetOnExit done(st);
    st.bind(1, def.name);
    while (st.step()) {
        Field f = fieldShapeFromRow(st);
        f.required = st.columnInt64(3) != 0;
        f.allowZeroLength = st.columnInt64(4) != 0;
        f.defaultValue = st.column(5).toString();
        f.autoIncrement = st.columnInt64(6) != 0;
        // Counted from the rows read, not taken from the stored ordinal: stored 0, 1, 3 are read
        // as 0, 1, 2.
        f.ordinal = int(def.fields.size());
        f.sourceTable = def.name;
        f.sourceField = f.name;
        def.fields.push_back(f);
    }
}

void Catalog::loadIndexes(const QString& schema, TableDef& def) const {
    Statement& st = m_conn.cached(
        catalogSql(m_conn, "SELECT " + QString(kIndexColumns) +
                   " FROM %1._ordivo_indexes WHERE tbl = ?1 ORDER BY rowid", schema));
    const ResetOnExit done(st);
    st.bind(1, def.name);
    while (st.step()) def.indexes.push_back(indexFromRow(st));
}

void Catalog::loadProperties(const QString& schema, TableDef& def) const {
    Statement& st = m_conn.cached(
        catalogSql(m_conn, "SELECT fld, name, type, value FROM %1._ordivo_properties "
                   "WHERE tbl = ?1 ORDER BY rowid", schema));
    const ResetOnExit done(st);
    st.bind(1, def.name);
    while (st.step()) {
        Property p{st.column(1).toString(), FieldType(st.columnInt64(2)), st.column(3)};
        const QString fieldName = st.column(0).toString();
        // An empty fld marks a property of the table itself. One that names a field absent from
        // def is left out.
        if (fieldName.isEmpty()) def.properties.push_back(p);
        else if (Field* f = def.field(fieldName)) f->properties.push_back(p);
    }
}

std::optional<TableDef> Catalog::inferFromStored(const QString& schema,
                                                 const QString& name) const {
    TableDef def;
    def.name = name;
    for (const StoredColumn& column : m_conn.storedColumns(schema, name)) {
        Field f;
        f.name = column.name;
        bool autoInc = false;
        f.type = typeFromDeclared(column.declaredType, &autoInc);
        f.autoIncrement = autoInc;
        const QString& decl = column.declaredType;
        const int open = decl.indexOf('(');
        // "VARCHAR(50)" has its bracket at 7, so the text from 8 up to ")" is "50".
        // "DECIMAL(10,2)" gives "10,2", which is no number and yields 0; the fixed size of its
        // type replaces that below.
        f.size = open > 0 ? decl.mid(open + 1).section(')', 0, 0).toInt() : 0;
        // A Text declared without a length gets 255 rather than 0.
        if (f.type == FieldType::Text && f.size == 0) f.size = 255;
        if (f.type != FieldType::Text && f.type != FieldType::Binary) f.size = fixedSize(f.type);
        f.required = column.notNull;
        // Nothing read here says whether empty text is refused, so it is allowed.
        f.allowZeroLength = true;
        f.ordinal = int(def.fields.size());
        f.sourceTable = name;
        f.sourceField = f.name;
        def.fields.push_back(f);
    }
    return def;
}

QStringList Catalog::tableNames(const QString& schema) const {
    return dataTables(schema, m_conn.storedTableNames(schema));
}

QStringList Catalog::dataTables(const QString& schema, const QStringList& stored) const {
    QStringList names;
    for (const QString& name : stored) {
        if (isCatalogTable(name)) continue;
        // Each definition is loaded to get the catalogue's spelling of the name, which also fills
        // the cache. The order of stored is kept.
        const auto def = find(schema, name);
        names << (def ? def->name : name);
    }
    return names;
}

std::vector<Relation> Catalog::relations(const QString& schema) const {
    // Relations are not cached: each call reads them afresh, and a schema without a catalogue has
    // none.
    std::vector<Relation> result;
    if (!has(schema)) return result;
    const auto st = m_conn.prepare(
        catalogSql(m_conn, "SELECT name, tbl, foreign_tbl, fields, cascade_update, "
                   "cascade_delete FROM %1._ordivo_relations ORDER BY rowid", schema));
    while (st->step()) {
        Relation r;
        r.name = st->column(0).toString();
        r.table = st->column(1).toString();
        r.foreignTable = st->column(2).toString();
        // "Id=CustomerId;Year=Year" gives two pairs, primary field first. The second part takes
        // everything after the first "=".
        for (const QString& pair : st->column(3).toString().split(';', Qt::SkipEmptyParts))
            r.fields.push_back({pair.section('=', 0, 0), pair.section('=', 1)});
        r.cascadeUpdate = st->columnInt64(4) != 0;
        r.cascadeDelete = st->columnInt64(5) != 0;
        result.push_back(r);
    }
    return result;
}

// Replaces all the table's rows, so it serves new and changed definitions alike.
void Catalog::save(const TableDef& def, const QString& schema) {
    ++m_generation;
    Savepoint sp(m_conn);
    {
        // The inner block ends this guard and the prepared statements before the savepoint is
        // released.
        WholeStatements whole(m_conn);
        ensure(schema);
        // Old rows go first, in the same savepoint as the new ones, so a failure midway does not
        // leave the table without its definition.
        remove(def.name, schema);
        m_conn.exec(catalogSql(
            m_conn, "INSERT INTO %1._ordivo_tables(name) VALUES (" + quoteText(def.name) + ")",
            schema));
        const auto fields = m_conn.prepare(
            catalogSql(m_conn, "INSERT INTO %1._ordivo_fields(tbl, name, ordinal, type, size, "
                       "required, allow_zero_length, default_value, auto_increment) "
                       "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)", schema));
        const auto props = m_conn.prepare(
            catalogSql(m_conn, "INSERT INTO %1._ordivo_properties(tbl, fld, name, type, value) "
                       "VALUES (?1, ?2, ?3, ?4, ?5)", schema));
        // One prepared INSERT serves the fields and the table itself; it must be reset before each
        // new set of values.
        auto saveProps = [&](const QString& fieldName, const std::vector<Property>& list) {
            for (const Property& p : list) {
                props->reset();
                props->bindAll({def.name, fieldName, p.name, int(p.type), p.value});
                props->step();
            }
        };
        for (size_t i = 0; i < def.fields.size(); ++i) {
            const Field& f = def.fields[i];
            fields->reset();
            // The position in the vector becomes the ordinal, so reordering def.fields is what
            // reorders the stored fields.
            fields->bindAll(QVariantList{def.name, f.name, int(i)} + fieldRow(f));
            fields->step();
            saveProps(f.name, f.properties);
        }
        saveProps(QString(""), def.properties);
        const auto idx = m_conn.prepare(
            catalogSql(m_conn, "INSERT INTO %1._ordivo_indexes(tbl, name, fields, is_primary, "
                       "is_unique, ignore_nulls, required) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)",
                       schema));
        for (const Index& ix : def.indexes) {
            idx->reset();
            idx->bindAll(QVariantList{def.name} + indexRow(ix));
            idx->step();
        }
    }
    sp.release();
    // Comes after the release, so that later lookups load the rows just written.
    invalidate();
}

// The short way for an edit of field rules: only changed field rows are updated. kept must be the
// definition as now stored, since differences are measured against it.
void Catalog::saveChanged(const TableDef& kept, const TableDef& def, const QString& schema) {
    if (!has(schema) || !onlyFieldRowsDiffer(kept, def)) {
        save(def, schema);
        return;
    }
    ++m_generation;
    Savepoint sp(m_conn);
    {
        WholeStatements whole(m_conn);
        // Some rows may already be updated when this gives false. save() then rewrites the whole
        // definition inside the same savepoint.
        if (!updateFieldRows(kept, def, schema)) save(def, schema);
    }
    sp.release();
    invalidate();
}

// The ordinals stay as stored: the order is the same, and a stored gap keeps it so.
bool Catalog::updateFieldRows(const TableDef& kept, const TableDef& def, const QString& schema) {
    std::unique_ptr<Statement> st;
    for (size_t i = 0; i < def.fields.size(); ++i) {
        const QVariantList row = fieldRow(def.fields[i]);
        // Unchanged fields cost no statement: with one of ten fields made required, a single
        // UPDATE runs.
        if (row == fieldRow(kept.fields[i])) continue;
        if (!st)
            st = m_conn.prepare(catalogSql(
                m_conn, "UPDATE %1._ordivo_fields SET type = ?3, size = ?4, required = ?5, "
                "allow_zero_length = ?6, default_value = ?7, auto_increment = ?8 "
                "WHERE tbl = ?1 AND name = ?2", schema));
        st->reset();
        // The two names fill ?1 and ?2, and fieldRow() supplies ?3 to ?8.
        st->bindAll(QVariantList{kept.name, kept.fields[i].name} + row);
        st->step();
        if (m_conn.changes() != 1) return false;  // described from the engine: no rows yet
    }
    return true;
}

// Deletes the table's own description only; rows in _ordivo_relations that name it stay until
// removeRelation().
void Catalog::remove(const QString& name, const QString& schema) {
    ++m_generation;
    if (!has(schema)) return;
    const QString quoted = quoteText(name);
    for (const char* table : {"_ordivo_tables", "_ordivo_fields", "_ordivo_indexes",
                              "_ordivo_properties"}) {
        // _ordivo_tables holds the table's name in its name column; the other three refer to it
        // through tbl.
        const QString column = QString(table) == "_ordivo_tables" ? "name" : "tbl";
        m_conn.exec(catalogSql(
            m_conn, QString("DELETE FROM %1.") + table + " WHERE " + column + " = " + quoted,
            schema));
    }
    invalidate();
}

// Properties of the database share the table of the others and are marked by both tbl and fld
// being empty.
std::vector<Property> Catalog::databaseProperties() const {
    std::vector<Property> result;
    if (!has("main")) return result;
    const auto st = m_conn.prepare(
        catalogSql(m_conn, "SELECT name, type, value FROM %1._ordivo_properties "
                   "WHERE tbl = '' AND fld = '' ORDER BY rowid", "main"));
    while (st->step())
        result.push_back({st->column(0).toString(), FieldType(st->columnInt64(1)),
                          st->column(2)});
    return result;
}

void Catalog::saveDatabaseProperty(const Property& p) {
    Savepoint sp(m_conn);
    {
        WholeStatements whole(m_conn);
        ensure();
        // Deleting first keeps a single row per property name, whether it is new or changed; the
        // savepoint covers both steps.
        removeDatabaseProperty(p.name);
        const auto st = m_conn.prepare(
            catalogSql(m_conn, "INSERT INTO %1._ordivo_properties(tbl, fld, name, type, value) "
                       "VALUES ('', '', ?1, ?2, ?3)", "main"));
        st->bindAll({p.name, int(p.type), p.value});
        st->step();
    }
    sp.release();
}

bool Catalog::removeDatabaseProperty(const QString& name) {
    if (!has("main")) return false;
    const auto st = m_conn.prepare(
        catalogSql(m_conn, "DELETE FROM %1._ordivo_properties WHERE tbl = '' AND fld = '' "
                   "AND name = ?1", "main"));
    st->bind(1, name);
    st->step();
    // The count belongs to the DELETE just stepped, so no other statement may run in between.
    // False means there was no such property.
    return m_conn.changes() > 0;
}

QStringList Catalog::tableNamesByCreation(const QString& schema) const {
    return dataTables(schema, m_conn.storedTableNamesByCreation(schema));
}

void Catalog::saveRelation(const Relation& r) {
    // Relations are not part of the cached definitions, so the new row itself calls for no
    // invalidate().
    ++m_generation;
    ensure();
    QStringList pairs;
    // Written as relations() splits it: Id against CustomerId gives "Id=CustomerId", and pairs are
    // joined by ";".
    for (const RelationField& f : r.fields) pairs << f.name + '=' + f.foreignName;
    const auto st = m_conn.prepare(
        catalogSql(m_conn, "INSERT INTO %1._ordivo_relations(name, tbl, foreign_tbl, fields, "
            "cascade_update, cascade_delete) VALUES (?1, ?2, ?3, ?4, ?5, ?6)", "main"));
    st->bindAll({r.name, r.table, r.foreignTable, pairs.join(';'), r.cascadeUpdate ? 1 : 0,
                r.cascadeDelete ? 1 : 0});
    st->step();
}

void Catalog::removeRelation(const QString& name) {
    ++m_generation;
    m_conn.exec("DELETE FROM main._ordivo_relations WHERE name = " + quoteText(name).toStdString());
}

// The kept definition read in place: a statement's translation asks after each of its tables
// several times, and a copy of a whole definition is most of what each answer cost.
std::optional<TableInfo> Catalog::table(const QString& schema, const QString& name) const {
    const TableDef* def = lookup(name, schema);
    if (!def) return std::nullopt;
    TableInfo info;
    info.name = def->name;
    info.columns.reserve(def->fields.size());
    for (const Field& f : def->fields)
        info.columns.push_back({f.name, f.type, f.type == FieldType::Text ? f.size : 0,
                                f.autoIncrement});
    return info;
}

}  // namespace ordivo::db::internal

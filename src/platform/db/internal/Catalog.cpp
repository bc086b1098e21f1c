// Catalogue rows are the authority for Jet names and rules; SQLite's schema only stores data.
#include "platform/db/internal/Catalog.h"

#include "platform/db/Error.h"
#include "platform/db/internal/Connection.h"
#include "platform/db/internal/Savepoint.h"

namespace ordivo::db::internal {

namespace {

const char* const kCatalogDdl[] = {
    "CREATE TABLE IF NOT EXISTS %1._ordivo_tables(name TEXT NOT NULL COLLATE NOCASE PRIMARY KEY)",
    "CREATE TABLE IF NOT EXISTS %1._ordivo_fields(tbl TEXT NOT NULL COLLATE NOCASE, "
    "name TEXT NOT NULL COLLATE NOCASE, ordinal INTEGER NOT NULL, type INTEGER NOT NULL, "
    "size INTEGER NOT NULL DEFAULT 0, required INTEGER NOT NULL DEFAULT 0, "
    "allow_zero_length INTEGER NOT NULL DEFAULT 0, default_value TEXT, "
    "auto_increment INTEGER NOT NULL DEFAULT 0, PRIMARY KEY(tbl, name))",
    "CREATE TABLE IF NOT EXISTS %1._ordivo_indexes(tbl TEXT NOT NULL COLLATE NOCASE, "
    "name TEXT NOT NULL COLLATE NOCASE, fields TEXT NOT NULL, is_primary INTEGER NOT NULL, "
    "is_unique INTEGER NOT NULL, ignore_nulls INTEGER NOT NULL, required INTEGER NOT NULL, "
    "PRIMARY KEY(tbl, name))",
    "CREATE TABLE IF NOT EXISTS %1._ordivo_relations(name TEXT NOT NULL COLLATE NOCASE "
    "PRIMARY KEY, tbl TEXT NOT NULL, foreign_tbl TEXT NOT NULL, fields TEXT NOT NULL, "
    "cascade_update INTEGER NOT NULL, cascade_delete INTEGER NOT NULL)",
    "CREATE TABLE IF NOT EXISTS %1._ordivo_properties(tbl TEXT NOT NULL COLLATE NOCASE, "
    "fld TEXT NOT NULL COLLATE NOCASE, name TEXT NOT NULL COLLATE NOCASE, type INTEGER NOT NULL, "
    "value, PRIMARY KEY(tbl, fld, name))",
    "CREATE TABLE IF NOT EXISTS %1._ordivo_counters(tbl TEXT NOT NULL COLLATE NOCASE, "
    "fld TEXT NOT NULL COLLATE NOCASE, next INTEGER NOT NULL, PRIMARY KEY(tbl, fld))",
};

std::string sql(const QString& text, const QString& schema) {
    return text.arg(quoteId(schema)).toStdString();
}

QString cacheKey(const QString& schema, const QString& name) {
    return schema.toLower() + '.' + name.toLower();
}

// Index fields are kept as "A;-B": a leading minus marks a descending field.
QString encodeIndexFields(const std::vector<IndexField>& fields) {
    QStringList parts;
    for (const IndexField& f : fields) parts << (f.descending ? "-" : "") + f.name;
    return parts.join(';');
}

std::vector<IndexField> decodeIndexFields(const QString& text) {
    std::vector<IndexField> fields;
    for (const QString& part : text.split(';', Qt::SkipEmptyParts)) {
        if (part.startsWith('-')) fields.push_back({part.mid(1), true});
        else fields.push_back({part, false});
    }
    return fields;
}

}  // namespace

QString declaredType(const Field& field) {
    switch (field.type) {
    case FieldType::Boolean: return "BOOLEAN INTEGER";
    case FieldType::Byte: return "TINYINT";
    case FieldType::Integer: return "SMALLINT";
    case FieldType::Long: return field.autoIncrement ? "COUNTER INTEGER" : "INTEGER";
    case FieldType::Currency: return "CURRENCY REAL";
    case FieldType::Single: return "FLOAT";
    case FieldType::Double: return "DOUBLE";
    case FieldType::Date: return "DATETIME";
    case FieldType::Binary: return "VARBINARY BLOB";
    case FieldType::Text: return QString("VARCHAR(%1)").arg(field.size > 0 ? field.size : 50);
    case FieldType::LongBinary: return "LONGBINARY BLOB";
    case FieldType::Memo: return "LONGTEXT";
    case FieldType::Guid: return "GUID TEXT";
    }
    return "TEXT";
}

FieldType typeFromDeclared(const QString& declared, bool* autoIncrement) {
    const QString d = declared.toUpper();
    if (autoIncrement) *autoIncrement = d.startsWith("COUNTER") || d.contains("AUTOINCREMENT");
    if (d.startsWith("BOOLEAN") || d == "BIT" || d.startsWith("YESNO")) return FieldType::Boolean;
    if (d.startsWith("TINYINT") || d == "BYTE") return FieldType::Byte;
    if (d.startsWith("SMALLINT") || d == "SHORT") return FieldType::Integer;
    if (d.startsWith("CURRENCY") || d.startsWith("MONEY")) return FieldType::Currency;
    if (d.startsWith("FLOAT") || d.startsWith("SINGLE")) return FieldType::Single;
    if (d.startsWith("DATE") || d.startsWith("TIME")) return FieldType::Date;
    if (d.startsWith("LONGTEXT") || d.startsWith("MEMO") || d == "TEXT" || d == "CLOB")
        return FieldType::Memo;
    if (d.startsWith("GUID")) return FieldType::Guid;
    if (d.startsWith("VARBINARY")) return FieldType::Binary;
    if (d.contains("BLOB") || d.contains("BINARY")) return FieldType::LongBinary;
    if (d.contains("INT") || d.startsWith("COUNTER")) return FieldType::Long;
    if (d.contains("CHAR") || d.contains("TEXT")) return FieldType::Text;
    return FieldType::Double;
}

bool Catalog::isCatalogTable(const QString& name) {
    return name.startsWith("_ordivo_", Qt::CaseInsensitive) ||
           name.startsWith("sqlite_", Qt::CaseInsensitive);
}

void Catalog::ensure(const QString& schema) {
    if (has(schema)) return;
    for (const char* ddl : kCatalogDdl) m_conn.exec(sql(ddl, schema));
}

bool Catalog::has(const QString& schema) const {
    return m_conn
        .scalar(sql("SELECT count(*) FROM %1.sqlite_schema WHERE name = '_ordivo_counters'",
                    schema))
        .toInt() > 0;
}

void Catalog::refresh() { refresh(m_conn.schemaVersion()); }

void Catalog::refresh(int version) {
    if (version != m_cacheVersion) {
        m_cache.clear();
        m_cacheVersion = version;
        ++m_generation;
    }
}

const TableDef* Catalog::lookup(const QString& name, const QString& schema) const {
    const QString key = cacheKey(schema, name);
    if (auto it = m_cache.constFind(key); it != m_cache.constEnd()) return &*it;
    std::optional<TableDef> def = load(schema, name);
    return def ? &*m_cache.insert(key, std::move(*def)) : nullptr;
}

std::optional<TableDef> Catalog::find(const QString& schema, const QString& name) const {
    if (const TableDef* def = lookup(name, schema)) return *def;
    return std::nullopt;
}

const TableDef& Catalog::at(const QString& name, const QString& schema) const {
    const TableDef* def = lookup(name, schema);
    if (!def)
        throw Error(err::NoSuchTable,
                    QString("Impossibile trovare la tabella o la query di input '%1'.").arg(name));
    return *def;
}

std::optional<TableDef> Catalog::load(const QString& schema, const QString& name) const {
    const QVariant physical = m_conn.scalar(
        sql("SELECT name FROM %1.sqlite_schema WHERE type IN ('table','view') AND name = ?1 "
            "COLLATE NOCASE", schema), {name});
    if (physical.isNull() || isCatalogTable(name)) return std::nullopt;
    if (!has(schema)) return inferFromSqlite(schema, physical.toString());
    const QVariant declared = m_conn.scalar(
        sql("SELECT name FROM %1._ordivo_tables WHERE name = ?1", schema), {name});
    if (declared.isNull()) return inferFromSqlite(schema, physical.toString());
    TableDef def;
    def.name = declared.toString();
    loadFields(schema, def);
    loadIndexes(schema, def);
    loadProperties(schema, def);
    return def;
}

void Catalog::loadFields(const QString& schema, TableDef& def) const {
    Statement st(m_conn.handle(),
                 sql("SELECT name, type, size, required, allow_zero_length, default_value, "
                     "auto_increment, ordinal FROM %1._ordivo_fields WHERE tbl = ?1 "
                     "ORDER BY ordinal", schema));
    st.bind(1, def.name);
    while (st.step()) {
        Field f;
        f.name = st.column(0).toString();
        f.type = FieldType(st.columnInt64(1));
        f.size = f.type == FieldType::Text || f.type == FieldType::Binary
                     ? int(st.columnInt64(2)) : fixedSize(f.type);
        f.required = st.columnInt64(3) != 0;
        f.allowZeroLength = st.columnInt64(4) != 0;
        f.defaultValue = st.column(5).toString();
        f.autoIncrement = st.columnInt64(6) != 0;
        f.ordinal = int(def.fields.size());
        f.sourceTable = def.name;
        f.sourceField = f.name;
        def.fields.push_back(f);
    }
}

void Catalog::loadIndexes(const QString& schema, TableDef& def) const {
    Statement st(m_conn.handle(),
                 sql("SELECT name, fields, is_primary, is_unique, ignore_nulls, required "
                     "FROM %1._ordivo_indexes WHERE tbl = ?1 ORDER BY rowid", schema));
    st.bind(1, def.name);
    while (st.step()) {
        Index ix;
        ix.name = st.column(0).toString();
        ix.fields = decodeIndexFields(st.column(1).toString());
        ix.primary = st.columnInt64(2) != 0;
        ix.unique = st.columnInt64(3) != 0;
        ix.ignoreNulls = st.columnInt64(4) != 0;
        ix.required = st.columnInt64(5) != 0;
        def.indexes.push_back(ix);
    }
}

void Catalog::loadProperties(const QString& schema, TableDef& def) const {
    Statement st(m_conn.handle(), sql("SELECT fld, name, type, value FROM %1._ordivo_properties "
                                      "WHERE tbl = ?1 ORDER BY rowid", schema));
    st.bind(1, def.name);
    while (st.step()) {
        Property p{st.column(1).toString(), FieldType(st.columnInt64(2)), st.column(3)};
        const QString fieldName = st.column(0).toString();
        if (fieldName.isEmpty()) def.properties.push_back(p);
        else if (Field* f = def.field(fieldName)) f->properties.push_back(p);
    }
}

std::optional<TableDef> Catalog::inferFromSqlite(const QString& schema,
                                                 const QString& name) const {
    TableDef def;
    def.name = name;
    Statement st(m_conn.handle(), QString("PRAGMA %1.table_info(%2)")
                                      .arg(quoteId(schema), quoteId(name)).toStdString());
    while (st.step()) {
        Field f;
        f.name = st.column(1).toString();
        bool autoInc = false;
        f.type = typeFromDeclared(st.column(2).toString(), &autoInc);
        f.autoIncrement = autoInc;
        const QString decl = st.column(2).toString();
        const int open = decl.indexOf('(');
        f.size = open > 0 ? decl.mid(open + 1).section(')', 0, 0).toInt() : 0;
        if (f.type == FieldType::Text && f.size == 0) f.size = 255;
        if (f.type != FieldType::Text && f.type != FieldType::Binary) f.size = fixedSize(f.type);
        f.required = st.columnInt64(3) != 0;
        f.allowZeroLength = true;
        f.ordinal = int(def.fields.size());
        f.sourceTable = name;
        f.sourceField = f.name;
        def.fields.push_back(f);
    }
    return def;
}

QStringList Catalog::tableNames(const QString& schema) const {
    QStringList names;
    Statement st(m_conn.handle(),
                 sql("SELECT name FROM %1.sqlite_schema WHERE type = 'table' ORDER BY name",
                     schema));
    while (st.step()) {
        const QString name = st.column(0).toString();
        if (isCatalogTable(name)) continue;
        const auto def = find(schema, name);
        names << (def ? def->name : name);
    }
    return names;
}

std::vector<Relation> Catalog::relations(const QString& schema) const {
    std::vector<Relation> result;
    if (!has(schema)) return result;
    Statement st(m_conn.handle(),
                 sql("SELECT name, tbl, foreign_tbl, fields, cascade_update, cascade_delete "
                     "FROM %1._ordivo_relations ORDER BY rowid", schema));
    while (st.step()) {
        Relation r;
        r.name = st.column(0).toString();
        r.table = st.column(1).toString();
        r.foreignTable = st.column(2).toString();
        for (const QString& pair : st.column(3).toString().split(';', Qt::SkipEmptyParts))
            r.fields.push_back({pair.section('=', 0, 0), pair.section('=', 1)});
        r.cascadeUpdate = st.columnInt64(4) != 0;
        r.cascadeDelete = st.columnInt64(5) != 0;
        result.push_back(r);
    }
    return result;
}

void Catalog::save(const TableDef& def, const QString& schema) {
    ++m_generation;
    Savepoint sp(m_conn);
    ensure(schema);
    remove(def.name, schema);
    m_conn.exec(sql("INSERT INTO %1._ordivo_tables(name) VALUES (" + quoteText(def.name) + ")",
                    schema));
    Statement fields(m_conn.handle(),
                     sql("INSERT INTO %1._ordivo_fields(tbl, name, ordinal, type, size, required, "
                         "allow_zero_length, default_value, auto_increment) "
                         "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)", schema));
    Statement props(m_conn.handle(), sql("INSERT INTO %1._ordivo_properties(tbl, fld, name, "
                                         "type, value) VALUES (?1, ?2, ?3, ?4, ?5)", schema));
    auto saveProps = [&](const QString& fieldName, const std::vector<Property>& list) {
        for (const Property& p : list) {
            props.reset();
            props.bindAll({def.name, fieldName, p.name, int(p.type), p.value});
            props.step();
        }
    };
    for (size_t i = 0; i < def.fields.size(); ++i) {
        const Field& f = def.fields[i];
        fields.reset();
        fields.bindAll({def.name, f.name, int(i), int(f.type), f.size, f.required ? 1 : 0,
                        f.allowZeroLength ? 1 : 0,
                        f.defaultValue.isEmpty() ? QVariant() : QVariant(f.defaultValue),
                        f.autoIncrement ? 1 : 0});
        fields.step();
        saveProps(f.name, f.properties);
    }
    saveProps(QString(""), def.properties);
    Statement idx(m_conn.handle(),
                  sql("INSERT INTO %1._ordivo_indexes(tbl, name, fields, is_primary, is_unique, "
                      "ignore_nulls, required) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)", schema));
    for (const Index& ix : def.indexes) {
        idx.reset();
        idx.bindAll({def.name, ix.name, encodeIndexFields(ix.fields), ix.primary ? 1 : 0,
                     ix.unique ? 1 : 0, ix.ignoreNulls ? 1 : 0, ix.required ? 1 : 0});
        idx.step();
    }
    sp.release();
    invalidate();
}

void Catalog::remove(const QString& name, const QString& schema) {
    ++m_generation;
    if (!has(schema)) return;
    const QString quoted = quoteText(name);
    for (const char* table : {"_ordivo_tables", "_ordivo_fields", "_ordivo_indexes",
                              "_ordivo_properties"}) {
        const QString column = QString(table) == "_ordivo_tables" ? "name" : "tbl";
        m_conn.exec(sql(QString("DELETE FROM %1.") + table + " WHERE " + column + " = " + quoted,
                        schema));
    }
    invalidate();
}

void Catalog::saveRelation(const Relation& r) {
    ++m_generation;
    ensure();
    QStringList pairs;
    for (const RelationField& f : r.fields) pairs << f.name + '=' + f.foreignName;
    Statement st(m_conn.handle(),
                 "INSERT INTO main._ordivo_relations(name, tbl, foreign_tbl, fields, "
                 "cascade_update, cascade_delete) VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
    st.bindAll({r.name, r.table, r.foreignTable, pairs.join(';'), r.cascadeUpdate ? 1 : 0,
                r.cascadeDelete ? 1 : 0});
    st.step();
}

void Catalog::removeRelation(const QString& name) {
    ++m_generation;
    m_conn.exec("DELETE FROM main._ordivo_relations WHERE name = " + quoteText(name).toStdString());
}

std::optional<TableInfo> Catalog::table(const QString& schema, const QString& name) const {
    const auto def = find(schema, name);
    if (!def) return std::nullopt;
    TableInfo info;
    info.name = def->name;
    for (const Field& f : def->fields)
        info.columns.push_back({f.name, f.type, f.type == FieldType::Text ? f.size : 0,
                                f.autoIncrement});
    return info;
}

}  // namespace ordivo::db::internal

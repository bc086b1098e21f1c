// SQLite's DDL for the layer's tables, as the table builder has always written it.
#include "platform/db/internal/sqlite/SqliteDdl.h"

#include "platform/db/Error.h"
#include "platform/db/internal/Connection.h"

#include <sqlite3.h>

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

// The value a float holds nearest to v (ties to even), in plain SQL so that any program
// writing the file keeps the rule. Normal values: Veltkamp's split keeps the top 24 bits of a
// double. Below 2^-125 a float steps by 2^-149, which adding and taking away 8e-30 (an even
// multiple of that step, in the binade whose step it is) rounds to. A value past what the
// split can take (infinite, or near the top of a double) stays as written instead of turning
// into Null. Short and without subqueries, so the schema stays cheap to parse at every open.
QString floatRounded(const QString& v) {
    return QString("coalesce(CASE WHEN abs(%1) < 2e-38 THEN %1 + 8e-30 - 8e-30 "
                   "ELSE %1 * 536870913.0 - (%1 * 536870913.0 - %1) END, %1)")
        .arg(v);
}

// What a column keeps whatever a statement writes: a test that a value breaks the rule and
// the value stored instead. Currency keeps four decimals, Single what a float holds, Yes/No
// only -1 and 0 (Null as 0). Empty for the other types.
struct KeptRule {
    QString breaks;
    QString kept;
};

KeptRule keptRule(FieldType type, const QString& v) {
    switch (type) {
    case FieldType::Currency:
        return {QString("%1 <> round(%1, 4)").arg(v), QString("round(%1, 4)").arg(v)};
    case FieldType::Single:
        return {QString("%1 <> %2").arg(v, floatRounded(v)), floatRounded(v)};
    case FieldType::Boolean:
        return {QString("%1 IS NULL OR %1 NOT IN (0, -1)").arg(v),
                QString("CASE WHEN %1 THEN -1 ELSE 0 END").arg(v)};
    default: return {};
    }
}

// A trigger names tables of its own file only, unqualified.
QString unqualified(const QString&, const QString& name) { return quoteId(name); }

// One relation's triggers: ON the foreign table (a dependant needs its row) and ON the primary
// table (deleting or re-keying a row with dependants cascades or is refused). The RAISE texts
// name the relation and the rule, for the engine error numbers.

struct RelationSql {
    const Relation& r;
    QString schema;
    RelationConditions c{r, unqualified, schema, "IS NOT"};

    QString name(const char* kind) const {
        return quoteId(schema) + '.' + quoteId(r.name + "__" + kind);
    }
    QString raise(const char* rule) const {
        return QString("SELECT RAISE(ABORT, %1)").arg(quoteText("relation:" + r.name + ':' + rule));
    }
    std::vector<QString> onForeign() const {
        const QString t = quoteId(r.foreignTable);
        return {QString("CREATE TRIGGER %1 BEFORE INSERT ON %2 WHEN %3 BEGIN %4; END")
                    .arg(name("required_insert"), t, c.parentMissing(), raise("required")),
                QString("CREATE TRIGGER %1 BEFORE UPDATE ON %2 WHEN %3 BEGIN %4; END")
                    .arg(name("required_update"), t, c.parentMissing(), raise("required"))};
    }
    std::vector<QString> onPrimary() const {
        const QString t = quoteId(r.table), child = quoteId(r.foreignTable);
        std::vector<QString> result;
        if (r.cascadeDelete)
            result.push_back(QString("CREATE TRIGGER %1 AFTER DELETE ON %2 BEGIN DELETE FROM %3 "
                                     "WHERE %4; END")
                                 .arg(name("delete"), t, child, c.match("OLD")));
        else
            result.push_back(QString("CREATE TRIGGER %1 BEFORE DELETE ON %2 WHEN %3 BEGIN %4; END")
                                 .arg(name("delete"), t, c.children(), raise("exist")));
        if (r.cascadeUpdate)
            result.push_back(QString("CREATE TRIGGER %1 AFTER UPDATE ON %2 WHEN %3 BEGIN UPDATE "
                                     "%4 SET %5 WHERE %6; END")
                                 .arg(name("update"), t, c.keyChanged(), child, c.childSets(),
                                      c.match("OLD")));
        else
            result.push_back(QString("CREATE TRIGGER %1 BEFORE UPDATE ON %2 WHEN (%3) AND %4 "
                                     "BEGIN %5; END")
                                 .arg(name("update"), t, c.keyChanged(), c.children(),
                                      raise("exist")));
        return result;
    }
};

QString keepTriggerName(const TableDef& def, const QString& schema, const char* kind) {
    return quoteId(schema) + '.' + quoteId(def.name + "__" + kind);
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

QString SqliteDdl::columnSql(const TableDef& def, const Field& f) const {
    return Ddl::columnSql(def, f, declaredType(f), "NOCASE", "length");
}

QString SqliteDdl::createTableSql(const TableDef& def, const QString& schema,
                                  const QString& physicalName) const {
    return QString("CREATE TABLE %1.%2").arg(quoteId(schema), tableBodySql(def, physicalName));
}

QString SqliteDdl::tableBodySql(const TableDef& def, const QString& physicalName) const {
    QStringList columns;
    for (const Field& f : def.fields) columns << columnSql(def, f);
    return QString("%1 (%2)").arg(quoteId(physicalName), columns.join(", "));
}

namespace {

// Whether a trigger of the layer names the field: the keep triggers name the columns they
// keep, the counter's the AutoNumber.
bool triggersName(const Field& f) {
    return f.autoIncrement || !keptRule(f.type, QString()).kept.isEmpty();
}

}  // namespace

// The engine's own way for a change no stored row notices: the table's text in the schema is
// replaced and the schema's version raised, so that every connection reads it again. A wider
// Text column, a dropped rule or a renamed column then costs no pass over the rows, where a
// rebuild copies them all and builds every index again. The keep triggers name their columns
// and the rule of each, so a kept column renamed or given another type has them made again;
// an AutoNumber's counter goes by its name and takes the rebuild. A row stored before a column
// was added holds no value for it and reads the column's default from the table's text, so a
// changed default takes the rebuild too, which stores every value. It runs inside the caller's
// savepoint, so it stands or falls with the rest of the change.
bool SqliteDdl::redefineInPlace(Connection& c, const TableDef& old, const TableDef& def,
                                const QString& schema) const {
    bool keptChanged = false;
    for (size_t i = 0; i < def.fields.size(); ++i) {
        const Field& a = old.fields[i];
        if (defaultLiteral(a) != defaultLiteral(def.fields[i])) return false;
        if (a.type != def.fields[i].type)
            keptChanged = keptChanged || triggersName(a) || triggersName(def.fields[i]);
        if (a.name == def.fields[i].name) continue;
        if (a.autoIncrement) return false;
        keptChanged = keptChanged || triggersName(a);
    }
    const QString s = quoteId(schema);
    const QVariant stored = c.scalar(
        QString("SELECT name FROM %1.sqlite_schema WHERE type = 'table' AND name = ?1 "
                "COLLATE NOCASE").arg(s).toStdString(), {def.name});
    if (stored.isNull()) return false;
    if (keptChanged)
        for (const QString& t : dropKeepTriggerSql(old, schema)) c.exec(t.toStdString());
    {
        const qint64 version =
            c.scalar(QString("PRAGMA %1.schema_version").arg(s).toStdString()).toLongLong();
        c.exec("PRAGMA writable_schema = ON");
        struct SchemaClosed {
            Connection& c;
            ~SchemaClosed() { c.exec("PRAGMA writable_schema = OFF"); }
        } closed{c};
        const auto st = c.prepare(QString("UPDATE %1.sqlite_schema SET sql = ?1 WHERE type = "
                                          "'table' AND name = ?2").arg(s).toStdString());
        st->bindAll({"CREATE TABLE " + tableBodySql(def, stored.toString()), stored});
        st->step();
        c.exec(QString("PRAGMA %1.schema_version = %2").arg(s).arg(version + 1).toStdString());
    }
    if (keptChanged)
        for (const QString& t : keepTriggerSql(def, schema)) c.exec(t.toStdString());
    return true;
}

// The engine rewrites each row without the column and leaves the indexes alone. A kept column
// is named by the keep triggers, which are made again without it.
bool SqliteDdl::dropColumnInPlace(Connection& c, const TableDef& def, const Field& dropped,
                                  const QString& schema) const {
    if (dropped.autoIncrement || sqlite3_libversion_number() < 3035000) return false;
    const bool kept = triggersName(dropped);
    if (kept)
        for (const QString& t : dropKeepTriggerSql(def, schema)) c.exec(t.toStdString());
    c.exec(QString("ALTER TABLE %1.%2 DROP COLUMN %3")
               .arg(quoteId(schema), quoteId(def.name), quoteId(dropped.name))
               .toStdString());
    if (kept)
        for (const QString& t : keepTriggerSql(def, schema)) c.exec(t.toStdString());
    return true;
}

std::vector<QString> SqliteDdl::indexSql(const TableDef& def, const QString& schema) const {
    std::vector<QString> result;
    for (const Index& ix : def.indexes)
        result.push_back(Ddl::indexSql(
            ix, QString("CREATE %1INDEX %2.%3 ON %4")
                    .arg(ix.unique ? "UNIQUE " : "", quoteId(schema),
                         quoteId(physicalIndexName(def.name, ix.name)), quoteId(def.name))));
    return result;
}

// One trigger per table and event brings every Currency, Single and Yes/No column to what its
// type holds: a row that needs it is written once more, with all of them kept.
std::vector<QString> SqliteDdl::keepTriggerSql(const TableDef& def,
                                               const QString& schema) const {
    QStringList breaks, sets, columns;
    for (const Field& f : def.fields) {
        const QString c = quoteId(f.name);
        const KeptRule rule = keptRule(f.type, "NEW." + c);
        if (rule.kept.isEmpty()) continue;
        breaks << '(' + rule.breaks + ')';
        sets << c + " = " + keptRule(f.type, c).kept;
        columns << c;
    }
    if (columns.isEmpty()) return {};
    const QString t = quoteId(def.name);
    const QString body = QString("WHEN %1 BEGIN UPDATE %2 SET %3 WHERE rowid = NEW.rowid; END")
                             .arg(breaks.join(" OR "), t, sets.join(", "));
    return {QString("CREATE TRIGGER %1 AFTER INSERT ON %2 FOR EACH ROW %3")
                .arg(keepTriggerName(def, schema, "keep_insert"), t, body),
            QString("CREATE TRIGGER %1 AFTER UPDATE OF %2 ON %3 FOR EACH ROW %4")
                .arg(keepTriggerName(def, schema, "keep_update"), columns.join(", "), t, body)};
}

QString SqliteDdl::keepStoredSql(const TableDef& def, const Field& field,
                                 const QString& schema) const {
    const QString c = quoteId(field.name);
    const KeptRule rule = keptRule(field.type, c);
    if (rule.kept.isEmpty()) return {};
    return QString("UPDATE %1.%2 SET %3 = %4 WHERE %5")
        .arg(quoteId(schema), quoteId(def.name), c, rule.kept, rule.breaks);
}

// AutoNumber: a row without a value takes the counter's, an explicit value raises the counter.
std::vector<QString> SqliteDdl::counterTriggerSql(const TableDef& def, const Field& f,
                                                  const QString& schema) const {
    if (!f.autoIncrement) return {};
    const QString t = quoteId(def.name), c = quoteId(f.name);
    auto name = [&](const char* kind) {
        return quoteId(schema) + '.' + quoteId(def.name + "__" + f.name + "__" + kind);
    };
    const QString where = QString("tbl = %1 AND fld = %2")
                              .arg(quoteText(def.name), quoteText(f.name));
    return {QString("CREATE TRIGGER %1 AFTER INSERT ON %2 FOR EACH ROW WHEN NEW.%3 IS NULL "
                    "BEGIN UPDATE %2 SET %3 = (SELECT next FROM _ordivo_counters WHERE %4) "
                    "WHERE rowid = NEW.rowid; UPDATE _ordivo_counters SET next = next + 1 "
                    "WHERE %4; END")
                .arg(name("number"), t, c, where),
            QString("CREATE TRIGGER %1 AFTER INSERT ON %2 FOR EACH ROW WHEN NEW.%3 IS NOT "
                    "NULL BEGIN UPDATE _ordivo_counters SET next = NEW.%3 + 1 WHERE %4 AND "
                    "next <= NEW.%3; END")
                .arg(name("raise"), t, c, where)};
}

std::vector<QString> SqliteDdl::dropKeepTriggerSql(const TableDef& def,
                                                   const QString& schema) const {
    std::vector<QString> result;
    for (const char* kind : {"keep_insert", "keep_update"})
        result.push_back("DROP TRIGGER IF EXISTS " + keepTriggerName(def, schema, kind));
    return result;
}

std::vector<QString> SqliteDdl::catalogSql(const QString& schema) const {
    std::vector<QString> result;
    for (const char* ddl : kCatalogDdl) result.push_back(QString(ddl).arg(quoteId(schema)));
    return result;
}

QString SqliteDdl::addColumnSql(const TableDef& def, const Field& field,
                                const QString& schema) const {
    return QString("ALTER TABLE %1.%2 ADD COLUMN %3")
        .arg(quoteId(schema), quoteId(def.name), columnSql(def, field));
}

QString SqliteDdl::dropIndexSql(const QString& schema, const QString& physicalName) const {
    return QString("DROP INDEX IF EXISTS %1.%2").arg(quoteId(schema), quoteId(physicalName));
}

std::vector<QString> SqliteDdl::relationTriggerSql(const Relation& relation,
                                                   const QString& schema, bool onForeign,
                                                   bool onPrimary) const {
    return relationSides(RelationSql{relation, schema}, onForeign, onPrimary);
}

std::vector<QString> SqliteDdl::dropRelationTriggerSql(const Relation& relation,
                                                       const QString& schema) const {
    const RelationSql sql{relation, schema};
    std::vector<QString> result;
    for (const char* kind : {"required_insert", "required_update", "delete", "update"})
        result.push_back("DROP TRIGGER IF EXISTS " + sql.name(kind));
    return result;
}

QString SqliteDdl::setCounterSql(const QString& schema) const {
    return QString("INSERT OR REPLACE INTO %1._ordivo_counters(tbl, fld, next) "
                   "VALUES (?1, ?2, ?3)").arg(quoteId(schema));
}

// Renaming the old table must not rewrite what other tables and triggers say about it.
std::vector<QString> SqliteDdl::rebuildBeginSql() const {
    return {"PRAGMA legacy_alter_table = ON"};
}

std::vector<QString> SqliteDdl::rebuildEndSql() const {
    return {"PRAGMA legacy_alter_table = OFF"};
}

QString SqliteDdl::renameTableSql(const QString& schema, const QString& from,
                                  const QString& to) const {
    return QString("ALTER TABLE %1.%2 RENAME TO %3").arg(quoteId(schema), quoteId(from),
                                                          quoteId(to));
}

}  // namespace ordivo::db::internal

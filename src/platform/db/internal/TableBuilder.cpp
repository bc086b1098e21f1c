// Field rules live in the DDL as named CHECK constraints, so SQL statements and recordsets are
// held to the same rules and SQLite's message names the rule that failed.
#include "platform/db/internal/TableBuilder.h"

#include "platform/db/Error.h"
#include "platform/db/internal/Catalog.h"
#include "platform/db/internal/Connection.h"
#include "platform/db/internal/Savepoint.h"

#include <QSet>

namespace ordivo::db::internal {

namespace {

std::string utf8(const QString& s) { return s.toStdString(); }

// A literal default as SQL, or empty when the default is an expression we do not store.
QString defaultLiteral(const Field& f) {
    QString d = f.defaultValue.trimmed();
    if (d.isEmpty()) return f.type == FieldType::Boolean ? "0" : QString();
    if (d.compare("True", Qt::CaseInsensitive) == 0 || d.compare("Yes", Qt::CaseInsensitive) == 0)
        return "-1";
    if (d.compare("False", Qt::CaseInsensitive) == 0 || d.compare("No", Qt::CaseInsensitive) == 0)
        return "0";
    if (d.size() >= 2 && (d.front() == '"' || d.front() == '\'') && d.back() == d.front())
        return quoteText(d.mid(1, d.size() - 2));
    bool ok = false;
    d.toDouble(&ok);
    return ok ? d : QString();
}

[[noreturn]] void fieldDefinedTwice(const QString& name) {
    throw Error(err::FieldDefinedTwice,
                QString("Impossibile definire il campo '%1' più di una volta.").arg(name));
}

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

QString rangeCheck(FieldType type, const QString& column) {
    switch (type) {
    case FieldType::Byte: return column + " BETWEEN 0 AND 255";
    case FieldType::Integer: return column + " BETWEEN -32768 AND 32767";
    case FieldType::Long: return column + " BETWEEN -2147483648 AND 2147483647";
    default: return QString();
    }
}

}  // namespace

QString physicalIndexName(const QString& table, const QString& index) {
    return table + "__" + index;
}

void TableBuilder::normalize(TableDef& def) {
    for (size_t i = 0; i < def.fields.size(); ++i) {
        Field& f = def.fields[i];
        if (f.autoIncrement) f.type = FieldType::Long;
        if (f.type == FieldType::Text && f.size <= 0) f.size = 50;
        if (f.type != FieldType::Text && f.type != FieldType::Binary) f.size = fixedSize(f.type);
        if (f.type != FieldType::Text && f.type != FieldType::Memo) f.allowZeroLength = false;
        f.ordinal = int(i);
        f.sourceTable = def.name;
        f.sourceField = f.name;
    }
    for (Index& ix : def.indexes) {
        if (ix.primary) ix.unique = ix.required = true;
    }
}

void TableBuilder::validate(const TableDef& def) const {
    if (def.name.trimmed().isEmpty() || def.fields.empty())
        throw Error(err::InvalidOperation,
                    QString("La tabella '%1' non ha un nome o non ha campi.").arg(def.name));
    QSet<QString> seen;
    for (const Field& f : def.fields) {
        if (f.name.trimmed().isEmpty())
            throw Error(err::InvalidOperation, "Nome di campo non valido.");
        if (seen.contains(f.name.toLower()))
            fieldDefinedTwice(f.name);
        seen.insert(f.name.toLower());
        if (f.type == FieldType::Text && f.size > 255)
            throw Error(err::InvalidOperation,
                        QString("Dimensione non valida per il campo '%1'.").arg(f.name));
    }
    int primaries = 0;
    for (const Index& ix : def.indexes) {
        primaries += ix.primary ? 1 : 0;
        if (ix.fields.empty())
            throw Error(err::InvalidOperation, QString("L'indice '%1' non ha campi.").arg(ix.name));
        for (const IndexField& f : ix.fields)
            if (!def.field(f.name))
                throw Error(err::ItemNotFound,
                            QString("Elemento non trovato in questo insieme: '%1'.").arg(f.name));
    }
    if (primaries > 1)
        throw Error(err::PrimaryKeyExists, "Chiave primaria già esistente.");
}

QString TableBuilder::columnSql(const TableDef& def, const Field& f) const {
    const QString col = quoteId(f.name);
    QString sql = col + ' ' + declaredType(f);
    bool notNull = f.required;
    for (const Index& ix : def.indexes)
        for (const IndexField& k : ix.fields)
            if (ix.required && k.name.compare(f.name, Qt::CaseInsensitive) == 0) notNull = true;
    // AutoNumber values arrive from an after-insert trigger, so the column must accept Null first.
    if (f.autoIncrement) notNull = false;
    // Yes/No is never Null, but a Null written is stored as No by a trigger, not refused:
    // a lenient statement would otherwise drop the whole row.
    if (notNull && f.type != FieldType::Boolean) sql += " NOT NULL";
    if (f.type == FieldType::Text || f.type == FieldType::Memo) sql += " COLLATE NOCASE";
    if (const QString d = defaultLiteral(f); !d.isEmpty()) sql += " DEFAULT " + d;
    auto check = [&](const QString& rule, const QString& condition) {
        sql += " CONSTRAINT " + quoteId(f.name + ':' + rule) + " CHECK (" + condition + ')';
    };
    if (f.type == FieldType::Text) check("len", QString("length(%1) <= %2").arg(col).arg(f.size));
    if ((f.type == FieldType::Text || f.type == FieldType::Memo) && !f.allowZeroLength)
        check("zl", col + " <> ''");
    if (const QString range = rangeCheck(f.type, col); !range.isEmpty()) check("range", range);
    return sql;
}

namespace {

// One relation's triggers: ON the foreign table (a dependant needs its row) and ON the primary
// table (deleting or re-keying a row with dependants cascades or is refused). The RAISE texts
// name the relation and the rule, for the engine error numbers.
struct RelationSql {
    const Relation& r;
    QString schema;

    QString name(const char* kind) const {
        return quoteId(schema) + '.' + quoteId(r.name + "__" + kind);
    }
    // The dependants of a primary row (OLD or NEW).
    QString match(const char* row) const {
        QStringList tests;
        for (const RelationField& f : r.fields)
            tests << QString("%1 = %2.%3").arg(quoteId(f.foreignName), row, quoteId(f.name));
        return tests.join(" AND ");
    }
    QString parentHas(const char* row) const {
        QStringList tests, notNull;
        for (const RelationField& f : r.fields) {
            tests << QString("%1 = %2.%3").arg(quoteId(f.name), row, quoteId(f.foreignName));
            notNull << QString("%1.%2 IS NOT NULL").arg(row, quoteId(f.foreignName));
        }
        return QString("(%1) AND NOT EXISTS (SELECT 1 FROM %2 WHERE %3)")
            .arg(notNull.join(" AND "), quoteId(r.table), tests.join(" AND "));
    }
    QString raise(const char* rule) const {
        return QString("SELECT RAISE(ABORT, %1)").arg(quoteText("relation:" + r.name + ':' + rule));
    }
    QString keyChanged() const {
        QStringList tests;
        for (const RelationField& f : r.fields)
            tests << QString("NEW.%1 IS NOT OLD.%1").arg(quoteId(f.name));
        return tests.join(" OR ");
    }
    QString childSets() const {
        QStringList sets;
        for (const RelationField& f : r.fields)
            sets << QString("%1 = NEW.%2").arg(quoteId(f.foreignName), quoteId(f.name));
        return sets.join(", ");
    }
    QString childRows() const {
        return QString("EXISTS (SELECT 1 FROM %1 WHERE %2)")
            .arg(quoteId(r.foreignTable), match("OLD"));
    }
    std::vector<QString> onForeign() const {
        const QString t = quoteId(r.foreignTable);
        return {QString("CREATE TRIGGER %1 BEFORE INSERT ON %2 WHEN %3 BEGIN %4; END")
                    .arg(name("required_insert"), t, parentHas("NEW"), raise("required")),
                QString("CREATE TRIGGER %1 BEFORE UPDATE ON %2 WHEN %3 BEGIN %4; END")
                    .arg(name("required_update"), t, parentHas("NEW"), raise("required"))};
    }
    std::vector<QString> onPrimary() const {
        const QString t = quoteId(r.table), child = quoteId(r.foreignTable);
        std::vector<QString> result;
        if (r.cascadeDelete)
            result.push_back(QString("CREATE TRIGGER %1 AFTER DELETE ON %2 BEGIN DELETE FROM %3 "
                                     "WHERE %4; END")
                                 .arg(name("delete"), t, child, match("OLD")));
        else
            result.push_back(QString("CREATE TRIGGER %1 BEFORE DELETE ON %2 WHEN %3 BEGIN %4; END")
                                 .arg(name("delete"), t, childRows(), raise("exist")));
        if (r.cascadeUpdate)
            result.push_back(QString("CREATE TRIGGER %1 AFTER UPDATE ON %2 WHEN %3 BEGIN UPDATE "
                                     "%4 SET %5 WHERE %6; END")
                                 .arg(name("update"), t, keyChanged(), child, childSets(),
                                      match("OLD")));
        else
            result.push_back(QString("CREATE TRIGGER %1 BEFORE UPDATE ON %2 WHEN (%3) AND %4 "
                                     "BEGIN %5; END")
                                 .arg(name("update"), t, keyChanged(), childRows(),
                                      raise("exist")));
        return result;
    }
};

}  // namespace

std::vector<QString> TableBuilder::relationTriggerSql(const TableDef& def) const {
    std::vector<QString> result;
    for (const Relation& r : m_catalog.relations(m_schema)) {
        const RelationSql sql{r, m_schema};
        if (r.foreignTable.compare(def.name, Qt::CaseInsensitive) == 0)
            for (const QString& t : sql.onForeign()) result.push_back(t);
        if (r.table.compare(def.name, Qt::CaseInsensitive) == 0)
            for (const QString& t : sql.onPrimary()) result.push_back(t);
    }
    return result;
}

void TableBuilder::createRelationTriggers(const Relation& relation) {
    const RelationSql sql{relation, m_schema};
    for (const QString& t : sql.onForeign()) m_conn.exec(utf8(t));
    for (const QString& t : sql.onPrimary()) m_conn.exec(utf8(t));
}

void TableBuilder::dropRelationTriggers(const Relation& relation) {
    const RelationSql sql{relation, m_schema};
    for (const char* kind : {"required_insert", "required_update", "delete", "update"})
        m_conn.exec(utf8("DROP TRIGGER IF EXISTS " + sql.name(kind)));
}

QString TableBuilder::createTableSql(const TableDef& def, const QString& physicalName) const {
    QStringList columns;
    for (const Field& f : def.fields) columns << columnSql(def, f);
    return QString("CREATE TABLE %1.%2 (%3)")
        .arg(quoteId(m_schema), quoteId(physicalName), columns.join(", "));
}

std::vector<QString> TableBuilder::indexSql(const TableDef& def) const {
    std::vector<QString> result;
    for (const Index& ix : def.indexes) {
        QStringList cols, nullTests;
        for (const IndexField& f : ix.fields) {
            cols << quoteId(f.name) + (f.descending ? " DESC" : "");
            nullTests << quoteId(f.name) + " IS NOT NULL";
        }
        QString sql = QString("CREATE %1INDEX %2.%3 ON %4 (%5)")
                          .arg(ix.unique ? "UNIQUE " : "", quoteId(m_schema),
                               quoteId(physicalIndexName(def.name, ix.name)), quoteId(def.name),
                               cols.join(", "));
        if (ix.ignoreNulls) sql += " WHERE " + nullTests.join(" AND ");
        result.push_back(sql);
    }
    return result;
}

std::vector<QString> TableBuilder::triggerSql(const TableDef& def) const {
    std::vector<QString> result = keepTriggerSql(def);
    for (const Field& f : def.fields)
        for (QString& t : counterTriggerSql(def, f)) result.push_back(std::move(t));
    return result;
}

QString TableBuilder::keepTriggerName(const TableDef& def, const char* kind) const {
    return quoteId(m_schema) + '.' + quoteId(def.name + "__" + kind);
}

// One trigger per table and event brings every Currency, Single and Yes/No column to what its
// type holds: a row that needs it is written once more, with all of them kept.
std::vector<QString> TableBuilder::keepTriggerSql(const TableDef& def) const {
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
                .arg(keepTriggerName(def, "keep_insert"), t, body),
            QString("CREATE TRIGGER %1 AFTER UPDATE OF %2 ON %3 FOR EACH ROW %4")
                .arg(keepTriggerName(def, "keep_update"), columns.join(", "), t, body)};
}

// AutoNumber: a row without a value takes the counter's, an explicit value raises the counter.
std::vector<QString> TableBuilder::counterTriggerSql(const TableDef& def, const Field& f) const {
    if (!f.autoIncrement) return {};
    const QString t = quoteId(def.name), c = quoteId(f.name);
    auto name = [&](const char* kind) {
        return quoteId(m_schema) + '.' + quoteId(def.name + "__" + f.name + "__" + kind);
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

void TableBuilder::create(TableDef def) {
    normalize(def);
    validate(def);
    if (m_catalog.find(m_schema, def.name))
        throw Error(err::TableExists, QString("La tabella '%1' esiste già.").arg(def.name));
    Savepoint sp(m_conn);
    m_catalog.ensure(m_schema);
    m_conn.exec(utf8(createTableSql(def, def.name)));
    for (const QString& s : indexSql(def)) m_conn.exec(utf8(s));
    for (const QString& s : triggerSql(def)) m_conn.exec(utf8(s));
    m_catalog.save(def, m_schema);
    for (const Field& f : def.fields)
        if (f.autoIncrement) seedCounter(def.name, f.name);
    sp.release();
}

void TableBuilder::drop(const QString& table) {
    const TableDef def = m_catalog.get(table, m_schema);
    for (const Relation& r : m_catalog.relations(m_schema))
        if (r.table.compare(def.name, Qt::CaseInsensitive) == 0 ||
            r.foreignTable.compare(def.name, Qt::CaseInsensitive) == 0)
            throw Error(3303, QString("Impossibile eliminare la tabella '%1': fa parte di una o "
                                      "più relazioni.").arg(def.name));
    Savepoint sp(m_conn);
    m_conn.exec(utf8(QString("DROP TABLE %1.%2").arg(quoteId(m_schema), quoteId(def.name))));
    m_catalog.remove(def.name, m_schema);
    m_conn.exec(utf8(QString("DELETE FROM %1._ordivo_counters WHERE tbl = %2")
                         .arg(quoteId(m_schema), quoteText(def.name))));
    sp.release();
}

void TableBuilder::seedCounter(const QString& table, const QString& field) {
    const QString s = quoteId(m_schema);
    const QVariant highest = m_conn.scalar(
        utf8(QString("SELECT max(%1) FROM %2.%3").arg(quoteId(field), s, quoteId(table))));
    const QVariant current = m_conn.scalar(
        utf8(QString("SELECT next FROM %1._ordivo_counters WHERE tbl = ?1 AND fld = ?2").arg(s)),
        {table, field});
    const qint64 next = std::max(highest.isNull() ? 1 : highest.toLongLong() + 1,
                                 current.isNull() ? 1 : current.toLongLong());
    Statement st(m_conn.handle(),
                 utf8(QString("INSERT OR REPLACE INTO %1._ordivo_counters(tbl, fld, next) "
                              "VALUES (?1, ?2, ?3)").arg(s)));
    st.bindAll({table, field, next});
    st.step();
}

void TableBuilder::rebuild(const TableDef& newDef, const QHash<QString, QString>& renames) {
    TableDef def = newDef;
    normalize(def);
    validate(def);
    const TableDef old = m_catalog.get(def.name, m_schema);
    Savepoint sp(m_conn);
    const QString s = quoteId(m_schema);
    const QString parked = def.name + "__rebuild";
    // Renaming the old table must not rewrite what other tables and triggers say about it.
    m_conn.exec("PRAGMA legacy_alter_table = ON");
    struct LegacyOff {
        Connection& c;
        ~LegacyOff() { c.exec("PRAGMA legacy_alter_table = OFF"); }
    } legacyOff{m_conn};
    m_conn.exec(utf8(QString("ALTER TABLE %1.%2 RENAME TO %3")
                         .arg(s, quoteId(old.name), quoteId(parked))));
    m_conn.exec(utf8(createTableSql(def, def.name)));
    QStringList to, from, numbered;
    for (const Field& f : def.fields) {
        const QString source = renames.value(f.name.toLower(), f.name);
        if (old.field(source)) {
            to << quoteId(f.name);
            from << quoteId(source);
        } else if (f.autoIncrement) {
            numbered << f.name;
        }
    }
    if (!to.isEmpty())
        m_conn.exec(utf8(QString("INSERT INTO %1.%2 (%3) SELECT %4 FROM %1.%5 ORDER BY rowid")
                             .arg(s, quoteId(def.name), to.join(", "), from.join(", "),
                                  quoteId(parked))));
    m_conn.exec(utf8(QString("DROP TABLE %1.%2").arg(s, quoteId(parked))));
    // A new AutoNumber numbers the rows already there in their stored order.
    for (const QString& f : numbered)
        m_conn.exec(utf8(QString("UPDATE %1.%2 SET %3 = rowid").arg(s, quoteId(def.name),
                                                                    quoteId(f))));
    for (const QString& st : indexSql(def)) m_conn.exec(utf8(st));
    for (const QString& st : triggerSql(def)) m_conn.exec(utf8(st));
    for (const QString& st : relationTriggerSql(def)) m_conn.exec(utf8(st));
    m_catalog.save(def, m_schema);
    for (const Field& f : def.fields)
        if (f.autoIncrement) seedCounter(def.name, f.name);
    sp.release();
}

void TableBuilder::addField(const QString& table, const Field& field) {
    TableDef def = m_catalog.get(table, m_schema);
    if (def.field(field.name))
        fieldDefinedTwice(field.name);
    def.fields.push_back(field);
    normalize(def);
    validate(def);
    const Field& added = def.fields.back();
    // A Required field without a default cannot be added in place to a table with rows.
    if (added.autoIncrement || (added.required && defaultLiteral(added).isEmpty())) {
        rebuild(def);
        return;
    }
    Savepoint sp(m_conn);
    m_conn.exec(utf8(QString("ALTER TABLE %1.%2 ADD COLUMN %3")
                         .arg(quoteId(m_schema), quoteId(def.name), columnSql(def, added))));
    // The table's keep triggers are made again with the new column among theirs.
    for (const char* kind : {"keep_insert", "keep_update"})
        m_conn.exec(utf8("DROP TRIGGER IF EXISTS " + keepTriggerName(def, kind)));
    for (const QString& t : keepTriggerSql(def)) m_conn.exec(utf8(t));
    for (const QString& t : counterTriggerSql(def, added)) m_conn.exec(utf8(t));
    m_catalog.save(def, m_schema);
    sp.release();
}

void TableBuilder::createIndex(const QString& table, const Index& index) {
    TableDef def = m_catalog.get(table, m_schema);
    if (def.index(index.name))
        throw Error(err::IndexExists,
                    QString("La tabella '%1' ha già un indice denominato '%2'.")
                        .arg(def.name, index.name));
    def.indexes.push_back(index);
    normalize(def);
    validate(def);
    const Index& added = def.indexes.back();
    bool needsNotNull = false;
    for (const IndexField& f : added.fields)
        if (added.required && !def.field(f.name)->required) needsNotNull = true;
    if (needsNotNull) {
        rebuild(def);
        return;
    }
    Savepoint sp(m_conn);
    m_conn.exec(utf8(indexSql(TableDef{def.name, {}, {added}, {}}).front()));
    m_catalog.save(def, m_schema);
    sp.release();
}

void TableBuilder::dropIndex(const QString& table, const QString& index) {
    TableDef def = m_catalog.get(table, m_schema);
    const Index* ix = def.index(index);
    if (!ix)
        throw Error(err::ItemNotFound,
                    QString("Elemento non trovato in questo insieme: '%1'.").arg(index));
    const bool wasRequired = ix->required;
    const QString name = ix->name;
    std::erase_if(def.indexes, [&](const Index& i) { return i.name == name; });
    Savepoint sp(m_conn);
    if (wasRequired) {
        rebuild(def);
    } else {
        m_conn.exec(utf8(QString("DROP INDEX IF EXISTS %1.%2")
                             .arg(quoteId(m_schema), quoteId(physicalIndexName(def.name, name)))));
        m_catalog.save(def, m_schema);
    }
    sp.release();
}

}  // namespace ordivo::db::internal

// The DDL both engines write alike: column rules and index columns.
#include "platform/db/internal/Ddl.h"

#include "platform/db/internal/Connection.h"

namespace ordivo::db::internal {

namespace {

// Byte keeps its CHECK even with sizedIntegers, since that flag speaks only for Integer and Long.
// An empty result tells columnSql to write no range rule.
QString rangeCheck(FieldType type, const QString& column, bool sizedIntegers) {
    switch (type) {
    case FieldType::Byte: return column + " BETWEEN 0 AND 255";
    case FieldType::Integer:
        return sizedIntegers ? QString() : column + " BETWEEN -32768 AND 32767";
    case FieldType::Long:
        return sizedIntegers ? QString() : column + " BETWEEN -2147483648 AND 2147483647";
    default: return QString();
    }
}

}  // namespace

// Joins both names so that two tables can each have an index of the same name: PrimaryKey on
// Orders becomes Orders__PrimaryKey.
QString physicalIndexName(const QString& table, const QString& index) {
    return table + "__" + index;
}

// Tests the same cases in the same order as defaultValue() in FieldValue.cpp; keep the two in
// step, or a row inserted by SQL and one started by a recordset begin with different values. An
// empty result means no DEFAULT clause, and hasDefault() then answers false.
QString Ddl::defaultLiteral(const Field& f) {
    QString d = f.defaultValue.trimmed();
    // A Yes/No field without a default still gets 0, so hasDefault() is true for it.
    if (d.isEmpty()) return f.type == FieldType::Boolean ? "0" : QString();
    if (d.compare("True", Qt::CaseInsensitive) == 0 || d.compare("Yes", Qt::CaseInsensitive) == 0)
        return "-1";
    if (d.compare("False", Qt::CaseInsensitive) == 0 || d.compare("No", Qt::CaseInsensitive) == 0)
        return "0";
    // The size test keeps a lone quote character from counting as both the opening and the closing
    // one.
    if (d.size() >= 2 && (d.front() == '"' || d.front() == '\'') && d.back() == d.front())
        return quoteText(d.mid(1, d.size() - 2));
    bool ok = false;
    d.toDouble(&ok);
    return ok ? d : QString();
}

QString Ddl::columnSql(const TableDef& def, const Field& f, const QString& type,
                       const QString& collation, const QString& length,
                       bool sizedIntegers) const {
    const QString col = quoteId(f.name);
    QString sql = col + ' ' + type;
    bool notNull = f.required;
    // A required index makes its fields required even where the field's own flag is off. Names are
    // matched without regard to case.
    for (const Index& ix : def.indexes)
        for (const IndexField& k : ix.fields)
            if (ix.required && k.name.compare(f.name, Qt::CaseInsensitive) == 0) notNull = true;
    // AutoNumber values arrive from the counter's trigger, so the column must accept Null first.
    if (f.autoIncrement) notNull = false;
    // Yes/No is never Null, but a Null written is stored as No by a trigger, not refused:
    // a lenient statement would otherwise drop the whole row.
    if (notNull && f.type != FieldType::Boolean) sql += " NOT NULL";
    if (!collation.isEmpty() && (f.type == FieldType::Text || f.type == FieldType::Memo))
        sql += " COLLATE " + collation;
    if (const QString d = defaultLiteral(f); !d.isEmpty()) sql += " DEFAULT " + d;
    // The constraint is named after the field and the rule, as in Code:len; throwRuleBroken splits
    // that name to choose its error, so the rule names must agree on both sides.
    auto check = [&](const QString& rule, const QString& condition) {
        sql += " CONSTRAINT " + quoteId(f.name + ':' + rule) + " CHECK (" + condition + ')';
    };
    // A CHECK whose condition comes out Null passes, so the length, zero-length and range rules
    // leave Null alone; refusing it is left to NOT NULL.
    if (f.type == FieldType::Text)
        check("len", QString("%1(%2) <= %3").arg(length, col).arg(f.size));
    if ((f.type == FieldType::Text || f.type == FieldType::Memo) && !f.allowZeroLength)
        check("zl", col + " <> ''");
    if (const QString range = rangeCheck(f.type, col, sizedIntegers); !range.isEmpty())
        check("range", range);
    return sql;
}

bool Ddl::redefineInPlace(Connection&, const TableDef&, const TableDef&,
                          const QString&) const {
    return false;
}

// Whole-number types are never alike here, not even Long with Long; a true answer needs both types
// among the three floating ones.
bool Ddl::storedAlike(FieldType from, FieldType to) {
    const auto floating = [](FieldType t) {
        return t == FieldType::Single || t == FieldType::Double || t == FieldType::Currency;
    };
    return floating(from) && floating(to);
}

bool Ddl::dropColumnInPlace(Connection&, const TableDef&, const Field&, const QString&) const {
    return false;
}

QString Ddl::rowidFromSql(const QString&, const QString&, qint64) const { return {}; }

QString Ddl::peekCounterSql(const QString& schema) const {
    return QString("SELECT next FROM %1._ordivo_counters WHERE tbl = ?1 AND fld = ?2")
        .arg(quoteId(schema));
}

// Without nullsAsJet no NULLS clause is written and the engine's own order holds. With it, a
// descending key reads "k DESC NULLS LAST", an ascending one "k NULLS FIRST".
QString sortKey(const QString& key, bool descending, bool nullsAsJet) {
    if (!nullsAsJet) return descending ? key + " DESC" : key;
    return key + (descending ? " DESC NULLS LAST" : " NULLS FIRST");
}

// With ignoreNulls the index is partial: on fields A and B a row is left out as soon as either one
// is Null, because the tests are joined with AND.
QString Ddl::indexSql(const Index& ix, const QString& head, bool nullsAsJet) {
    QStringList cols, nullTests;
    for (const IndexField& f : ix.fields) {
        cols << sortKey(quoteId(f.name), f.descending, nullsAsJet);
        nullTests << quoteId(f.name) + " IS NOT NULL";
    }
    QString sql = QString("%1 (%2)").arg(head, cols.join(", "));
    if (ix.ignoreNulls) sql += " WHERE " + nullTests.join(" AND ");
    return sql;
}

// The foreign column stands without a table name, so the condition belongs where the foreign
// table's columns are in scope. A Null in any key field matches no row.
QString RelationConditions::match(const char* row) const {
    QStringList tests;
    for (const RelationField& f : r.fields)
        tests << QString("%1 = %2.%3").arg(quoteId(f.foreignName), row, quoteId(f.name));
    return tests.join(" AND ");
}

// One Null among the foreign fields is enough to excuse the row: with a key on A and B, a row
// holding A = 5 and B Null needs no primary row.
QString RelationConditions::parentMissing() const {
    QStringList tests, notNull;
    for (const RelationField& f : r.fields) {
        tests << QString("%1 = NEW.%2").arg(quoteId(f.name), quoteId(f.foreignName));
        notNull << QString("NEW.%1 IS NOT NULL").arg(quoteId(f.foreignName));
    }
    return QString("(%1) AND NOT EXISTS (SELECT 1 FROM %2 WHERE %3)")
        .arg(notNull.join(" AND "), table(schema, r.table), tests.join(" AND "));
}

// One changed field is enough, hence OR. A plain <> would yield Null when either side is Null and
// so miss that change; differs carries the engine's operator that does not.
QString RelationConditions::keyChanged() const {
    QStringList tests;
    for (const RelationField& f : r.fields)
        tests << QString("NEW.%1 %2 OLD.%1").arg(quoteId(f.name), QLatin1String(differs));
    return tests.join(" OR ");
}

// Pairs with match("OLD"): the dependants are found by the old key while these assignments read
// the new one.
QString RelationConditions::childSets() const {
    QStringList sets;
    for (const RelationField& f : r.fields)
        sets << QString("%1 = NEW.%2").arg(quoteId(f.foreignName), quoteId(f.name));
    return sets.join(", ");
}

QString RelationConditions::children() const {
    return QString("EXISTS (SELECT 1 FROM %1 WHERE %2)")
        .arg(table(schema, r.foreignTable), match("OLD"));
}

// Only text takes a collation; for other types the mark is returned unchanged.
QString Ddl::valueMark(const QString& mark, const Field& field, const QString& noCase) const {
    const bool text = field.type == FieldType::Text || field.type == FieldType::Memo;
    return text ? mark + " COLLATE " + noCase : mark;
}

}  // namespace ordivo::db::internal

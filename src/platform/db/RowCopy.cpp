// Whole tables copied into an outside file: rows that met a field's rules here meet the same
// rules there, so they are not checked again one by one.
#include "platform/db/Database.h"

#include "platform/db/JetLiteral.h"
#include "platform/db/internal/Connection.h"
#include "platform/db/internal/DatabaseState.h"
#include "platform/db/internal/Savepoint.h"

#include <QFileInfo>

namespace ordivo::db {

namespace {

// Whether every value a field like from may hold meets the rules of to.
bool noStricter(const Field& from, const Field& to) {
    if (from.type != to.type || from.required < to.required) return false;
    if (to.autoIncrement && !from.autoIncrement) return false;  // a Null would need the counter
    const bool text = to.type == FieldType::Text || to.type == FieldType::Memo;
    if (text && from.allowZeroLength && !to.allowZeroLength) return false;
    return to.type != FieldType::Text || from.size <= to.size;
}

bool sameRulesOrLooser(const TableDef& from, const TableDef& to) {
    if (from.fields.size() != to.fields.size()) return false;  // INSERT … SELECT * decides
    for (const Field& f : to.fields) {
        const Field* source = from.field(f.name);
        if (!source || !noStricter(*source, f)) return false;
    }
    return true;
}

bool inRelation(const std::vector<Relation>& relations, const QString& table) {
    for (const Relation& r : relations)
        if (r.table.compare(table, Qt::CaseInsensitive) == 0 ||
            r.foreignTable.compare(table, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// A Null text written as the empty text is a value the file's field must accept.
bool acceptsEmptyTexts(const TableDef& to) {
    for (const Field& f : to.fields)
        if ((f.type == FieldType::Text || f.type == FieldType::Memo) && !f.allowZeroLength)
            return false;
    return true;
}

// The source's fields by name, each text joined to the empty text so that a Null gives "".
QString emptyTextList(const TableDef& from) {
    QString list;
    for (const Field& f : from.fields) {
        if (!list.isEmpty()) list += QLatin1Char(',');
        const QString name = QLatin1Char('[') + f.name + QLatin1Char(']');
        list += f.type == FieldType::Text || f.type == FieldType::Memo
                    ? name + QStringLiteral(" & '' AS ") + name
                    : name;
    }
    return list;
}

}  // namespace

int Database::copyRowsTo(const QString& table, const QString& file, const QString& where,
                         const QVariantList& parameters) {
    return copyRowsTo(table, file, where, parameters, false);
}

int Database::copyRowsTo(const QString& table, const QString& file, const QString& where,
                         const QVariantList& parameters, bool nullTextAsEmpty,
                         const QString& orderBy) {
    const QString select = nullTextAsEmpty && hasTable(table) ? emptyTextList(tableDef(table))
                                                              : QStringLiteral("*");
    QString jet = "INSERT INTO [" + table + "] IN " + jetText(file) + " SELECT " + select +
                  " FROM [" + table + "]";
    if (!where.isEmpty()) jet += " WHERE " + where;
    if (!orderBy.isEmpty()) jet += " ORDER BY " + orderBy;
    internal::DatabaseState& s = live();
    if (!s.attachable(file) || !QFileInfo::exists(file) || !hasTable(table))
        return execute(jet, ExecuteMode::FailOnError, parameters);
    // The file is described and written through its attachment here, so the copy and the
    // counters go in one commit (or in the caller's transaction): a connection of its own would
    // wait on this one's lock, and would commit apart. No transaction of the handle is begun,
    // which would take the archive's write lock for a copy that only reads it.
    internal::sql::Attachment attachment;
    attachment.file = file;
    attachment.alias = s.lookup().outsideAlias(file);
    s.attach({attachment});
    const QString alias = attachment.alias.toLower();
    const std::optional<TableDef> to = s.catalog().find(alias, table);
    internal::Connection& conn = s.connection();
    if (!to || inRelation(s.catalog().relations(alias), table) ||
        !sameRulesOrLooser(tableDef(table), *to) ||
        (nullTextAsEmpty && !acceptsEmptyTexts(*to)) || !conn.suspendRowRules(true))
        return execute(jet, ExecuteMode::FailOnError, parameters);
    std::optional<internal::Savepoint> together;
    int rows = 0;
    try {
        if (s.transactionLevel == 0) together.emplace(conn);
        rows = execute(jet, ExecuteMode::FailOnError, parameters);
    } catch (...) {
        conn.suspendRowRules(false);
        throw;
    }
    conn.suspendRowRules(false);
    // What each explicit insert's trigger would have done: one above the highest value.
    const QString schema = internal::quoteId(alias);
    for (const Field& f : to->fields) {
        if (!f.autoIncrement) continue;
        const QString highest = QString("(SELECT Max(%1) FROM %2.%3)")
                                    .arg(internal::quoteId(f.name), schema,
                                         internal::quoteId(to->name));
        conn.exec(QString("UPDATE %4._ordivo_counters SET next = %1 + 1 WHERE tbl = %2 AND "
                          "fld = %3 AND next <= %1")
                      .arg(highest, internal::quoteText(to->name), internal::quoteText(f.name),
                           schema)
                      .toStdString());
    }
    if (together) together->release();
    return rows;
}

}  // namespace ordivo::db

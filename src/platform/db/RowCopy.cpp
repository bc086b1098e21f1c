// Rows copied into another database: whole tables into an outside file, where rows that met a
// field's rules here meet the same rules there and are not checked again one by one; and rows
// between two handles, through the connection that holds the file already.
#include "platform/db/Database.h"

#include "platform/db/Error.h"
#include "platform/db/JetLiteral.h"
#include "platform/db/internal/Catalog.h"
#include "platform/db/internal/Connection.h"
#include "platform/db/internal/DatabaseState.h"
#include "platform/db/internal/Savepoint.h"
#include "platform/db/internal/sqlite/SqliteStatement.h"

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

using SourceRows = std::shared_ptr<const internal::DatabaseState::Prepared>;

// The INSERT of one row of the columns source gives into to's table of that name, made once
// for both as they stand; none when the table lacks one of them (the statement names it).
std::optional<std::string> insertText(internal::DatabaseState& to, const QString& table,
                                      const SourceRows& source) {
    const std::string key = table.toStdString();
    if (const std::string* kept = to.keptText(key, source)) return *kept;
    const TableDef* def = to.catalog().lookup(table);
    if (!def) return std::nullopt;
    QStringList names;
    QStringList marks;
    for (const internal::sql::ResultColumn& c : source->translation.columns) {
        if (!def->field(c.name)) return std::nullopt;
        names << internal::quoteId(c.name);
        marks << to.connection().mark(int(marks.size()) + 1);
    }
    std::string insert = QString("INSERT INTO \"main\".%1 (%2) VALUES (%3)")
                             .arg(internal::quoteId(def->name), names.join(", "),
                                  marks.join(", "))
                             .toStdString();
    to.keepText(key, source, insert);
    return insert;
}

// The rows of table (where …) read on from and written through to's own connection, when
// both are files apart and the copy is the plain one the statement would make: every field
// read there by name. None when the statement is to be run instead, which gives its result
// and its errors as ever. runner is the handle that statement runs on.
std::optional<int> copyBetween(internal::DatabaseState& from, internal::DatabaseState& to,
                               internal::DatabaseState& runner, const QString& table,
                               const QString& where, const QVariantList& parameters) {
    using internal::SqlDialect;
    runner.requireWritable();
    internal::Connection& here = from.connection();
    internal::Connection& there = to.connection();
    if (here.dialect() != SqlDialect::Sqlite || there.dialect() != SqlDialect::Sqlite ||
        to.readOnly() || there.plainFile() ||
        internal::fileIdentity(from.path()) == internal::fileIdentity(to.path()))
        return std::nullopt;
    from.catalog().refresh();
    if (!from.catalog().exists(table)) return std::nullopt;
    QString jet = "SELECT * FROM [" + table + "]";
    if (!where.isEmpty()) jet += " WHERE " + where;
    SourceRows held;
    try {
        held = from.prepareShared(jet);
    } catch (const Error&) {
        return std::nullopt;  // the statement's own error, where it stands in that text
    }
    const internal::sql::Translation& t = held->translation;
    if (t.kind != internal::sql::StatementKind::Select || !t.attachments.empty() || t.remote ||
        parameters.size() < t.parameterCount || t.columns.empty())
        return std::nullopt;
    // The file's table as its handle knows it now: another connection may have changed it.
    to.catalog().refresh();
    const std::optional<std::string> insert = insertText(to, table, held);
    if (!insert) return std::nullopt;
    auto& rows = static_cast<internal::SqliteStatement&>(here.cached(t.sql));
    const internal::ResetOnExit readDone(rows);
    for (int i = 0; i < t.parameterCount; ++i) rows.bind(i + 1, parameters[i]);
    // One statement's rows: all of them or none.
    internal::Savepoint together(there);
    auto& write = static_cast<internal::SqliteStatement&>(there.cached(*insert));
    const internal::ResetOnExit writeDone(write);
    const int width = int(t.columns.size());
    int copied = 0;
    while (rows.step()) {
        for (int c = 0; c < width; ++c) write.bindColumnOf(c + 1, rows, c);
        write.step();
        write.reset();
        ++copied;
    }
    together.release();
    runner.recordsAffected = copied;
    return copied;
}

}  // namespace

int Database::copyRowsTo(const QString& table, Database& target, const QString& where,
                         const QVariantList& parameters) {
    if (const auto copied = copyBetween(live(), target.live(), live(), table, where, parameters))
        return *copied;
    QString jet = "INSERT INTO [" + table + "] IN " + jetText(target.name()) +
                  " SELECT * FROM [" + table + "]";
    if (!where.isEmpty()) jet += " WHERE " + where;
    return execute(jet, ExecuteMode::FailOnError, parameters);
}

int Database::copyRowsFrom(const QString& table, Database& source, const QString& where,
                           const QVariantList& parameters) {
    if (const auto copied = copyBetween(source.live(), live(), live(), table, where, parameters))
        return *copied;
    QString jet = "INSERT INTO [" + table + "] SELECT * FROM [" + table + "] IN " +
                  jetText(source.name());
    if (!where.isEmpty()) jet += " WHERE " + where;
    return execute(jet, ExecuteMode::FailOnError, parameters);
}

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

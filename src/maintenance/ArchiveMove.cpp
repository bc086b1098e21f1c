// The move goes through the database layer's public calls only, so it writes to whichever
// engine target was opened on; names come from the source's catalogue and go into statements
// bracketed, values always as parameters.
#include "maintenance/ArchiveMove.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"

#include <QStringList>

#include <optional>

namespace ordivo::maintenance {

// Jet names never hold "]", so one that does is a damaged catalogue, not a name to write.
QString bracketed(const QString& name)
{
    if (name.contains(u']') || name.contains(u'['))
        throw db::Error(db::err::SyntaxError,
                        QStringLiteral("Nome non valido nel catalogo: ") + name);
    return u'[' + name + u']';
}

namespace {

constexpr qint64 kRowsPerReport = 500;

QString fieldList(const db::TableDef& def)
{
    QStringList names;
    for (const db::Field& f : def.fields)
        names << bracketed(f.name);
    return names.join(QStringLiteral(", "));
}

// Rows in the order of the primary key, else of every field, so both sides walk alike.
QString keyOrder(const db::TableDef& def)
{
    QStringList order;
    if (const db::Index* primary = def.primaryIndex()) {
        for (const db::IndexField& f : primary->fields)
            order << bracketed(f.name) + (f.descending ? QStringLiteral(" DESC") : QString());
    } else {
        for (const db::Field& f : def.fields)
            order << bracketed(f.name);
    }
    return order.join(QStringLiteral(", "));
}

QString selectAll(const db::TableDef& def)
{
    return QStringLiteral("SELECT ") + fieldList(def) + QStringLiteral(" FROM ")
        + bracketed(def.name) + QStringLiteral(" ORDER BY ") + keyOrder(def);
}

// The value the AutoNumber field would take next, read as a new row would see it.
qint64 nextCounter(db::Database& db, const QString& table, const QString& field)
{
    db::Recordset rs = db.openRecordset(table, db::RecordsetType::Table);
    rs.addNew();
    const qint64 next = rs.value(field).toLongLong();
    rs.cancelUpdate();
    return next;
}

// Rows inserted with their own numbers raise the counter to one above the highest; a counter
// that had gone further (rows deleted at the end) is carried on as it stood.
void carryCounters(db::Database& source, db::Database& target, const db::TableDef& def)
{
    for (const db::Field& f : def.fields) {
        if (!f.autoIncrement)
            continue;
        const qint64 next = nextCounter(source, def.name, f.name);
        if (nextCounter(target, def.name, f.name) >= next)
            continue;
        target.execute(QStringLiteral("UPDATE _ordivo_counters SET next = ? "
                                      "WHERE tbl = ? AND fld = ?"),
                       db::ExecuteMode::FailOnError, {next, def.name, f.name});
    }
}

void copyRows(db::Database& source, db::Database& target, const db::TableDef& def,
              const MoveProgress& progress)
{
    QStringList marks;
    for (std::size_t i = 0; i < def.fields.size(); ++i)
        marks << QStringLiteral("?");
    const QString insert = QStringLiteral("INSERT INTO ") + bracketed(def.name)
        + QStringLiteral(" (") + fieldList(def) + QStringLiteral(") VALUES (")
        + marks.join(QStringLiteral(", ")) + u')';
    db::Recordset rs = source.openRecordset(selectAll(def), db::RecordsetType::ForwardOnly);
    qint64 rows = 0;
    for (; !rs.eof(); rs.moveNext()) {
        QVariantList values;
        for (int i = 0; i < rs.fieldCount(); ++i)
            values << rs.value(i);
        target.execute(insert, db::ExecuteMode::FailOnError, values);
        if (++rows % kRowsPerReport == 0 && progress.rows)
            progress.rows(rows);
    }
    if (progress.rows)
        progress.rows(rows);
}

void copyTable(db::Database& source, db::Database& target, const db::TableDef& def,
               const MoveProgress& progress)
{
    db::Transaction tx(target);
    target.createTable(def);
    copyRows(source, target, def, progress);
    carryCounters(source, target, def);
    tx.commit();
}

QString describe(const db::Property& p)
{
    return QStringLiteral("%1:%2=%3").arg(p.name).arg(int(p.type)).arg(p.value.toString());
}

// The catalogue of a table as one text, so two can be compared whole.
QString describe(const db::TableDef& def)
{
    QStringList parts;
    for (const db::Field& f : def.fields) {
        QStringList props;
        for (const db::Property& p : f.properties)
            props << describe(p);
        parts << QStringLiteral("%1 %2(%3)%4%5%6%7 [%8] {%9}")
                     .arg(f.name).arg(int(f.type)).arg(f.size)
                     .arg(f.required ? " req" : "", f.allowZeroLength ? " azl" : "",
                          f.autoIncrement ? " auto" : "", QString())
                     .arg(f.defaultValue, props.join(u','));
    }
    for (const db::Index& ix : def.indexes) {
        QStringList fields;
        for (const db::IndexField& f : ix.fields)
            fields << f.name + (f.descending ? QStringLiteral(" desc") : QString());
        parts << QStringLiteral("index %1(%2)%3%4%5%6")
                     .arg(ix.name, fields.join(u','), ix.primary ? " pk" : "",
                          ix.unique ? " uq" : "", ix.ignoreNulls ? " ign" : "",
                          ix.required ? " req" : "");
    }
    for (const db::Property& p : def.properties)
        parts << describe(p);
    return parts.join(u'\n');
}

QString describe(const db::Relation& r)
{
    QStringList fields;
    for (const db::RelationField& f : r.fields)
        fields << f.name + u'=' + f.foreignName;
    return QStringLiteral("%1 %2->%3 (%4)%5%6")
        .arg(r.name, r.table, r.foreignTable, fields.join(u','),
             r.cascadeUpdate ? " cu" : "", r.cascadeDelete ? " cd" : "");
}

QStringList relationsOf(const db::Database& db)
{
    QStringList list;
    for (const db::Relation& r : db.relations())
        list << describe(r);
    list.sort(Qt::CaseInsensitive);
    return list;
}

QString shown(const QVariant& v)
{
    return v.isNull() ? QStringLiteral("Null") : u'"' + v.toString() + u'"';
}

bool sameValue(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    return a == b;
}

// The first row of the table that differs; empty when every row agrees.
QString compareRows(db::Database& source, db::Database& target, const db::TableDef& def)
{
    db::Recordset a = source.openRecordset(selectAll(def), db::RecordsetType::ForwardOnly);
    db::Recordset b = target.openRecordset(selectAll(def), db::RecordsetType::ForwardOnly);
    for (qint64 row = 1; !a.eof() || !b.eof(); ++row, a.moveNext(), b.moveNext()) {
        if (a.eof() != b.eof())
            return QStringLiteral("Tabella %1: numero di righe diverso (riga %2 presente solo "
                                  "%3)").arg(def.name).arg(row)
                .arg(a.eof() ? QStringLiteral("nella destinazione")
                             : QStringLiteral("nell'origine"));
        for (int i = 0; i < a.fieldCount(); ++i)
            if (!sameValue(a.value(i), b.value(i)))
                return QStringLiteral("Tabella %1, riga %2, campo %3: %4 nell'origine, %5 nella "
                                      "destinazione")
                    .arg(def.name).arg(row).arg(def.fields.at(std::size_t(i)).name,
                                                shown(a.value(i)), shown(b.value(i)));
    }
    return {};
}

QString compareTable(db::Database& source, db::Database& target, const QString& table)
{
    if (!target.hasTable(table))
        return QStringLiteral("Tabella %1 assente nella destinazione").arg(table);
    const db::TableDef def = source.tableDef(table);
    if (describe(def) != describe(target.tableDef(table)))
        return QStringLiteral("Tabella %1: struttura diversa").arg(table);
    for (const db::Field& f : def.fields)
        if (f.autoIncrement
            && nextCounter(source, table, f.name) != nextCounter(target, table, f.name))
            return QStringLiteral("Tabella %1: contatore del campo %2 diverso").arg(table, f.name);
    return compareRows(source, target, def);
}

}  // namespace


void moveArchive(db::Database& source, db::Database& target, const MoveProgress& progress)
{
    if (!target.tableNames().isEmpty())
        throw db::Error(db::err::TableExists,
                        QStringLiteral("Il database di destinazione non è vuoto."));
    const QStringList tables = source.tableNames();
    for (int i = 0; i < tables.size(); ++i) {
        if (progress.table)
            progress.table(tables.at(i), i + 1, int(tables.size()));
        copyTable(source, target, source.tableDef(tables.at(i)), progress);
    }
    // Last, so the order the tables were filled in never breaks one.
    db::Transaction tx(target);
    for (const db::Relation& relation : source.relations())
        target.createRelation(relation);
    tx.commit();
    // The office works on the archive at once: without figures the server's planner guesses
    // a filled table nearly empty and may scan it whole for each row a bulk change finds.
    target.refreshStatistics();
}

QString compareMovedArchive(db::Database& source, db::Database& target,
                                 const MoveProgress& progress)
{
    const QStringList tables = source.tableNames();
    if (tables.size() != target.tableNames().size())
        return QStringLiteral("Numero di tabelle diverso: %1 nell'origine, %2 nella destinazione")
            .arg(tables.size()).arg(target.tableNames().size());
    for (int i = 0; i < tables.size(); ++i) {
        if (progress.table)
            progress.table(tables.at(i), i + 1, int(tables.size()));
        if (const QString difference = compareTable(source, target, tables.at(i));
            !difference.isEmpty())
            return difference;
    }
    if (relationsOf(source) != relationsOf(target))
        return QStringLiteral("Relazioni diverse");
    return {};
}

}  // namespace ordivo::maintenance

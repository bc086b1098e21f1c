/*
 * Checks that the triggers stored in a SQLite schema are ones this layer writes, and throws at the
 * first that is not. It reads the stored texts, has the connection's Ddl write anew the triggers
 * for the tables and relations concerned, and looks up each stored text among them. The match is
 * on exact text, apart from outer blanks and the schema name, so changing the wording of a
 * generated trigger makes files still holding the former wording be refused.
 */
#include "platform/db/internal/ForeignTriggers.h"

#include "platform/db/Error.h"
#include "platform/db/internal/Catalog.h"
#include "platform/db/internal/Connection.h"
#include "platform/db/internal/Ddl.h"

#include <QRegularExpression>
#include <QSet>

namespace ordivo::db::internal {

namespace {

// The text without the schema its name was made in: a file is made as one schema and read
// under another.
QString unqualified(const QString& sql) {
    // Matches only when a dot follows the first name: CREATE TRIGGER "main"."t1" loses "main",
    // while an unqualified text stays as written. Doubled quotes inside a quoted name belong to
    // the name.
    static const QRegularExpression qualifier(
        QStringLiteral("^\\s*CREATE\\s+TRIGGER\\s+(\"(?:[^\"]|\"\")*\"|\\w+)\\s*\\.\\s*"),
        QRegularExpression::CaseInsensitiveOption);
    QString text = sql.trimmed();
    const QRegularExpressionMatch m = qualifier.match(text);
    if (m.hasMatch()) text = QStringLiteral("CREATE TRIGGER ") + text.mid(m.capturedEnd());
    return text;
}

[[noreturn]] void refuse(const QString& file, const QString& trigger) {
    throw Error(err::UnrecognizedFormat,
                QString("File corrotto o non valido: '%1' contiene il trigger '%2'.")
                    .arg(file, trigger));
}

}  // namespace

void refuseForeignTriggers(Connection& connection, const Catalog& catalog,
                           const QString& schema, const QString& file) {
    struct Stored {
        QString name, table, sql;
    };
    std::vector<Stored> stored;
    {
        const auto st = connection.prepare(
            QString("SELECT name, tbl_name, sql FROM %1.sqlite_schema WHERE type = 'trigger'")
                .arg(quoteId(schema))
                .toStdString());
        while (st->step())
            stored.push_back({st->column(0).toString(), st->column(1).toString(),
                              st->column(2).toString()});
    }
    if (stored.empty()) return;
    const Ddl& ddl = connection.ddl();
    QSet<QString> own;
    const auto add = [&](const std::vector<QString>& texts) {
        for (const QString& t : texts) own.insert(unqualified(t));
    };
    // Lower case and a set, so that a table is looked up once however many triggers it has and
    // however its name is written.
    QSet<QString> tables;
    for (const Stored& s : stored) tables.insert(s.table.toLower());
    for (const QString& table : tables) {
        const auto def = catalog.find(schema, table);
        // A table the catalogue does not know adds no texts, so its triggers are refused below
        // unless a relation accounts for them.
        if (!def) continue;
        add(ddl.keepTriggerSql(*def, schema));
        for (const Field& f : def->fields) add(ddl.counterTriggerSql(*def, f, schema));
    }
    // Both sides are written even if only one table has triggers; surplus texts do no harm, as
    // only stored triggers are looked up. For the same reason an absent trigger goes unreported.
    for (const Relation& r : catalog.relations(schema))
        if (tables.contains(r.table.toLower()) || tables.contains(r.foreignTable.toLower()))
            add(ddl.relationTriggerSql(r, schema, true, true));
    for (const Stored& s : stored)
        if (!own.contains(unqualified(s.sql))) refuse(file, s.name);
}

}  // namespace ordivo::db::internal

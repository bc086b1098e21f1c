// The server's rows go into a file made from the definition, primary tables of a relation
// first so that no foreign row waits for its primary one.
#include "schema/ArchiveSnapshot.h"

#include "schema/ArchiveBuilder.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace ordivo::schema {

namespace {

// The file's tables, the primary tables of its relations first.
QStringList copyOrder(const db::Database& file) {
    QStringList tables = file.tableNamesInCreationOrder();
    const std::vector<db::Relation> relations = file.relations();
    const auto isPrimary = [&](const QString& t) {
        return std::any_of(relations.begin(), relations.end(), [&](const db::Relation& r) {
            return r.table.compare(t, Qt::CaseInsensitive) == 0;
        });
    };
    std::stable_partition(tables.begin(), tables.end(), isPrimary);
    return tables;
}

void copyServerRows(const QString& source, const QString& target) {
    createMainArchive(target);
    QStringList tables;
    {
        db::Database file = db::Database::open(target, {.exclusive = true});
        tables = copyOrder(file);
        // The rows a new archive is seeded with come from the server like every other.
        for (auto t = tables.crbegin(); t != tables.crend(); ++t)
            file.execute("DELETE * FROM [" + *t + "]", db::ExecuteMode::FailOnError);
    }
    db::Database server = db::Database::open(source);
    for (const QString& t : tables)
        if (server.hasTable(t)) server.copyRowsTo(t, target);
}

}  // namespace

void snapshotArchive(const QString& source, const QString& target) {
    if (!db::isServerLocation(source)) {
        db::Database::compact(source, target);
        return;
    }
    if (QFileInfo::exists(target))
        throw db::Error(db::err::DatabaseExists,
                        QString("Il database '%1' esiste già.").arg(target));
    try {
        copyServerRows(source, target);
    } catch (...) {
        QFile::remove(target);  // half a copy is no copy
        throw;
    }
}

}  // namespace ordivo::schema

// The two idempotent schema edits the upgrade steps are made of.
#include "schema/SchemaEdit.h"

#include "schema/ArchiveBuilder.h"
#include "schema/ArchivePaths.h"
#include "schema/SchemaDefinition.h"

#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/settings/ProgramFolders.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Variant.h"

#include <algorithm>

namespace ordivo::schema {

namespace {

QString databaseFor(const QString& databaseFile)
{
    if (databaseFile.isEmpty())
        return mainArchivePath();
    // The legacy name of the scratch file is accepted beside ours.
    if (databaseFile.compare(QString::fromLatin1(kScratchName), Qt::CaseInsensitive) == 0
        || databaseFile.compare(QStringLiteral("stampe.mdb"), Qt::CaseInsensitive) == 0)
        return scratchPath();
    return fileInFolder(settings::PathArchivi, databaseFile);
}

// The fill value as the type stores it; handed over as a parameter, never as SQL text.
QVariant fillFor(db::FieldType type, const QString& value)
{
    switch (type) {
    case db::FieldType::Text:
    case db::FieldType::Memo: return value;
    case db::FieldType::Date: return vb::Variant::date(vb::CDate(vb::Variant(value))).toQVariant();
    case db::FieldType::Boolean: return vb::CBool(vb::Variant(value));
    default: return value;
    }
}

}  // namespace

bool CreaTabellaSeManca(const QString& table, const QString& createStatement,
                        const QString& indexStatement)
{
    db::Database main = db::Database::open(mainArchivePath());
    if (main.hasTable(table))
        return true;
    db::Transaction tx(main);
    main.execute(createStatement, db::ExecuteMode::FailOnError);
    if (!indexStatement.isEmpty())
        main.execute(indexStatement, db::ExecuteMode::FailOnError);
    tx.commit();
    return true;
}

bool AggiungiCampoSeManca(const QString& table, const QString& field, db::FieldType type,
                          int size, bool allowEmpty, bool fill, const QString& fillValue,
                          const QString& databaseFile)
{
    db::Database target = db::Database::open(databaseFor(databaseFile));
    if (target.tableDef(table).field(field))
        return true;
    db::Field added;
    added.name = field;
    added.type = type;
    if (type == db::FieldType::Text)
        added.size = size > 0 ? size : 1;
    added.allowZeroLength
        = allowEmpty && (type == db::FieldType::Text || type == db::FieldType::Memo);
    // Added and filled together: a field left unfilled would be taken as done on the next run.
    db::Transaction tx(target);
    target.addField(table, added);
    if (fill) {
        target.execute(QStringLiteral("UPDATE [%1] SET [%2]=?").arg(table, field),
            db::ExecuteMode::FailOnError, {fillFor(type, fillValue)});
    }
    tx.commit();
    return true;
}

namespace {

// Table and index name, as the definition holds them.
constexpr std::string_view kLaterIndexes[][2] = {
    {"NOTECLI", "DATA"},
    {"PAGAM", "SCADENZA"},
};

}  // namespace

bool addLaterIndexes(db::Database& main)
{
    bool created = false;
    for (const auto& [tableName, indexName] : kLaterIndexes) {
        const TableSpec* spec = findTable(tableName);
        const QString table = QString::fromLatin1(tableName.data(), qsizetype(tableName.size()));
        if (!spec || !main.hasTable(table))
            continue;
        const QString name = QString::fromLatin1(indexName.data(), qsizetype(indexName.size()));
        const auto has = [&](const db::Index& i) {
            return i.name.compare(name, Qt::CaseInsensitive) == 0;
        };
        const std::vector<db::Index> present = main.tableDef(table).indexes;
        if (std::any_of(present.begin(), present.end(), has))
            continue;
        const std::vector<db::Index> defined = toTableDef(*spec).indexes;
        const auto index = std::find_if(defined.begin(), defined.end(), has);
        Q_ASSERT(index != defined.end());
        main.createIndex(table, *index);
        created = true;
    }
    return created;
}

}  // namespace ordivo::schema

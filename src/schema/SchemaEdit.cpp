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
    {"DETT_ORD", "DITTA"},
    {"DETT_ORD", "CODPRO"},
    {"DETT_FAT", "DITTA"},
    {"DETT_FAT", "CODPRO"},
    {"DETT_ORD", "DITTA_DATCONS"},
    {"RISOLTI", "DITTA"},
    {"DETT_ORD", "CODCLI_CODPRO"},
    {"DETT_ORD", "ID_KEY_GREGGIO"},
    {"PRODOTTI", "DESCR"},
    {"LISTINI_DETT", "ID_PREZZO"},
    {"NOTECLI", "TIPOATT_DATA"},
    {"VENDITE", "STAGIONE"},
    {"FATTURE", "STAGIONE"},
};

// Table and field name, as the definition holds them.
constexpr std::string_view kLaterFields[][2] = {
    {"AGENTI", "IMP1"},
    {"AGENTI", "IMP2"},
    {"AGENTI", "PROVV1"},
    {"AGENTI", "PROVV2"},
    {"AGENTI", "ZONA"},
    {"AGENZIA", "PR"},
    {"FATTPROV", "NETTO"},
    {"FILTRODOC", "NUMORD"},
    {"FILTRODOC", "DATAORD"},
    {"FILTRODOC", "CODDITTA"},
    {"FILTRODOC", "IMPFAT"},
    {"FILTRODOC", "PROVVFAT"},
    {"FILTRODOC", "PREMIOFAT"},
    {"PRIMANOTA", "E3"},
    {"TESTI", "TESTO"},
};

QString latin1(std::string_view name)
{
    return QString::fromLatin1(name.data(), qsizetype(name.size()));
}

// The definition of a table the archive holds, or null when either lacks it.
const TableSpec* presentTable(db::Database& main, std::string_view tableName)
{
    const TableSpec* spec = findTable(tableName);
    return spec && main.hasTable(latin1(tableName)) ? spec : nullptr;
}

}  // namespace

bool addLaterIndexes(db::Database& main)
{
    bool created = false;
    for (const auto& [tableName, indexName] : kLaterIndexes) {
        const TableSpec* spec = presentTable(main, tableName);
        if (!spec)
            continue;
        const QString table = latin1(tableName);
        const QString name = latin1(indexName);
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

bool addLaterFields(db::Database& main)
{
    bool added = false;
    db::Transaction tx(main);
    for (const auto& [tableName, fieldName] : kLaterFields) {
        const TableSpec* spec = presentTable(main, tableName);
        const QString table = latin1(tableName);
        const QString name = latin1(fieldName);
        if (!spec || main.tableDef(table).field(name))
            continue;
        const db::TableDef defined = toTableDef(*spec);
        const db::Field* field = defined.field(name);
        Q_ASSERT(field);
        main.addField(table, *field);
        added = true;
    }
    tx.commit();
    return added;
}

}  // namespace ordivo::schema

// The idempotent schema edits the upgrade steps are made of, on a connection of their own
// or on the run's.
#include "schema/SchemaEdit.h"

#include "schema/ArchiveBuilder.h"
#include "schema/ArchivePaths.h"
#include "schema/SchemaDefinition.h"

#include "platform/db/CatalogRead.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/settings/ProgramFolders.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Variant.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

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
    case db::FieldType::Date: {
        // A number is a date serial, as the engine of old read it: "0" is 30/12/1899.
        bool serial = false;
        const double n = value.toDouble(&serial);
        return vb::Variant::date(serial ? n : vb::CDate(vb::Variant(value))).toQVariant();
    }
    case db::FieldType::Boolean: return vb::CBool(vb::Variant(value));
    default: return value;
    }
}

}  // namespace

bool CreaTabellaSeManca(const QString& table, const QString& createStatement,
                        const QString& indexStatement)
{
    db::Database main = db::Database::open(mainArchivePath());
    return CreaTabellaSeManca(main, table, createStatement, indexStatement);
}

bool CreaTabellaSeManca(db::Database& db, const QString& table, const QString& createStatement,
                        const QString& indexStatement)
{
    if (db.hasTable(table))
        return true;
    db::Transaction tx(db);
    db.execute(createStatement, db::ExecuteMode::FailOnError);
    if (!indexStatement.isEmpty())
        db.execute(indexStatement, db::ExecuteMode::FailOnError);
    tx.commit();
    return true;
}

bool AggiungiCampoSeManca(const QString& table, const QString& field, db::FieldType type,
                          int size, bool allowEmpty, bool fill, const QString& fillValue,
                          const QString& databaseFile)
{
    db::Database target = db::Database::open(databaseFor(databaseFile));
    return AggiungiCampoSeManca(target, table, field, type, size, allowEmpty, fill, fillValue);
}

bool AggiungiCampoSeManca(db::Database& target, const QString& table, const QString& field,
                          db::FieldType type, int size, bool allowEmpty, bool fill,
                          const QString& fillValue)
{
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
    {"NOTECLI", "TIPOATT_DATA_ORDER"},
    {"PRODOTTI", "LINEA"},
    {"PRODOTTI", "COD_TIPO"},
    {"NOTECLI", "ID_PIANO_DATA"},
    {"NOTECLI", "AGENTE_DATA"},
    {"PAGAM", "CODCLI_DITTA_SCADENZA"},
    {"IMPGREG", "IMPGREG"},  // the commitments of an order row; the table was made without it
    {"NOTECLI", "ID_ATTIV"},  // on the activities' counter, which A.A175 adds without it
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
    {"ORDIVO", "IDOVD"},
};

// Indexes that became unique: made so where the rows already keep them unique.
constexpr std::string_view kLaterUniqueIndexes[][2] = {
    {"CAMPAGNE", "IDCAMPAGNA"},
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

// The index of that name as the definition holds it.
db::Index definedIndex(const TableSpec& spec, const QString& name)
{
    const db::TableDef defined = toTableDef(spec);
    const db::Index* index = defined.index(name);
    Q_ASSERT(index);
    return *index;
}

// A listed index as this archive stands: its table's definition (null when the archive lacks
// the table) and the archive's own index of that name, when it has one. The catalogue is asked
// of that index alone: a start needs none of these tables' whole definitions.
struct LaterIndex {
    const TableSpec* spec = nullptr;
    QString table;
    QString name;
    std::optional<db::Index> present;
};

LaterIndex laterIndex(db::Database& main, std::string_view tableName, std::string_view indexName)
{
    LaterIndex later{presentTable(main, tableName), latin1(tableName), latin1(indexName), {}};
    if (later.spec)
        later.present = main.findIndex(later.table, later.name);
    return later;
}

}  // namespace

bool addLaterIndexes(db::Database& main)
{
    // All asked in one reading of the catalogue, then made in the list's order: making an
    // index adds no field, so no answer changes on the way.
    std::vector<std::pair<QString, db::Index>> missing;
    {
        const db::CatalogRead reading(main);
        for (const auto& [tableName, indexName] : kLaterIndexes) {
            const LaterIndex later = laterIndex(main, tableName, indexName);
            if (!later.spec || later.present)
                continue;
            db::Index index = definedIndex(*later.spec, later.name);
            // An index over a field a block has not added yet waits for a start after that
            // block; the indexes after it in the list are made all the same.
            if (std::any_of(index.fields.begin(), index.fields.end(),
                            [&](const db::IndexField& f) {
                                return !main.hasField(later.table, f.name);
                            }))
                continue;
            missing.emplace_back(later.table, std::move(index));
        }
    }
    for (const auto& [table, index] : missing)
        main.createIndex(table, index);
    return !missing.empty();
}

bool makeLaterIndexesUnique(db::Database& main)
{
    bool changed = false;
    for (const auto& [tableName, indexName] : kLaterUniqueIndexes) {
        const LaterIndex later = laterIndex(main, tableName, indexName);
        if (!later.spec || !later.present || later.present->unique)
            continue;
        const QString& table = later.table;
        const db::Index& old = *later.present;
        QStringList keys;
        for (const db::IndexField& f : old.fields)
            keys << QStringLiteral("[%1]").arg(f.name);
        const QString k = keys.join(QLatin1Char(','));
        // An archive whose rows already repeat a key keeps its index; its window checks itself.
        db::Recordset repeated = main.openRecordset(
            QStringLiteral("SELECT %1 FROM [%2] GROUP BY %1 HAVING COUNT(*)>1").arg(k, table),
            db::RecordsetType::Snapshot);
        if (!repeated.eof())
            continue;
        const db::Index unique = definedIndex(*later.spec, later.name);
        db::Transaction tx(main);
        main.dropIndex(table, old.name);
        main.createIndex(table, unique);
        tx.commit();
        changed = true;
    }
    return changed;
}

bool addLaterFields(db::Database& main)
{
    // Asked one field at a time, and written only when one is missing: a start on an archive
    // that has them all reads no table's whole definition and takes no write lock.
    std::vector<std::pair<const TableSpec*, std::string_view>> missing;
    {
        const db::CatalogRead reading(main);
        for (const auto& [tableName, fieldName] : kLaterFields) {
            const TableSpec* spec = presentTable(main, tableName);
            if (spec && !main.hasField(latin1(tableName), latin1(fieldName)))
                missing.emplace_back(spec, fieldName);
        }
    }
    if (missing.empty())
        return false;
    db::Transaction tx(main);
    for (const auto& [spec, fieldName] : missing) {
        const db::TableDef defined = toTableDef(*spec);
        const db::Field* field = defined.field(latin1(fieldName));
        Q_ASSERT(field);
        main.addField(defined.name, *field);
    }
    tx.commit();
    return true;
}

}  // namespace ordivo::schema

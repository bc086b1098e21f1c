// Reading and storing the schema version, and widening text fields by rebuilding them.
#include "schema/VersioneDB.h"

#include "schema/ArchivePaths.h"

#include "platform/db/Database.h"
#include "platform/vb/Error.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"

#include <vector>

namespace ordivo::schema {

namespace {

const QString kAgenzia = QStringLiteral("AGENZIA");
const QString kVersDb = QStringLiteral("VERSDB");

QString bracket(const QString& name)
{
    return QLatin1Char('[') + name + QLatin1Char(']');
}

const db::Field& requireField(const db::TableDef& def, const QString& field)
{
    const db::Field* found = def.field(field);
    if (!found)
        throw db::Error(db::err::ItemNotFound,
            QStringLiteral("Elemento non trovato in questo insieme: %1").arg(field));
    return *found;
}

// A narrower width must not cut values: the copy would lose them row by row.
void refuseCuttingValues(db::Database& db, const QString& table, const db::Field& field,
                         int size)
{
    if (field.type == db::FieldType::Text && field.size > 0 && size >= field.size)
        return;
    db::Recordset rs = db.openRecordset(QStringLiteral("SELECT COUNT(*) AS N FROM %1 WHERE "
                                                       "LEN(%2) > %3")
                                            .arg(bracket(table), bracket(field.name))
                                            .arg(size),
        db::RecordsetType::Snapshot);
    if (rs.value(0).toInt() > 0)
        throw db::Error(db::err::FieldTooSmall,
            QStringLiteral("Il campo %1.%2 contiene valori più lunghi di %3 caratteri.")
                .arg(table, field.name)
                .arg(size));
}

}  // namespace

bool versionLess(const QString& a, const QString& b)
{
    return QString::compare(a, b, Qt::CaseSensitive) < 0;
}

QString LeggiVersioneDB()
{
    db::Database main = db::Database::open(mainArchivePath());
    return LeggiVersioneDB(main);
}

void ScriviVersioneDB(const QString& version)
{
    db::Database main = db::Database::open(mainArchivePath());
    ScriviVersioneDB(main, version);
}

void CreaCampoVersioneDB()
{
    db::Database main = db::Database::open(mainArchivePath());
    CreaCampoVersioneDB(main);
}

QString LeggiVersioneDB(db::Database& main)
{
    db::Recordset rs = main.openRecordset(kAgenzia, db::RecordsetType::Table);
    if (rs.eof()) {
        rs.addNew();
        rs.update();
    }
    rs.moveFirst();
    const QVariant version = rs.value(kVersDb);
    return version.isNull() ? QStringLiteral("0") : version.toString();
}

void ScriviVersioneDB(db::Database& main, const QString& version)
{
    db::Recordset rs = main.openRecordset(kAgenzia, db::RecordsetType::Table);
    rs.moveFirst();
    rs.edit();
    rs.setValue(kVersDb, version);
    rs.update();
}

void CreaCampoVersioneDB(db::Database& main)
{
    if (main.tableDef(kAgenzia).field(kVersDb))
        return;
    db::Field field;
    field.name = kVersDb;
    field.type = db::FieldType::Text;
    field.size = 10;
    field.allowZeroLength = true;
    field.defaultValue = QStringLiteral("\"0\"");
    main.addField(kAgenzia, field);
}

// The copy column, the copying, the drop and the rename stand or fall together: an archive
// interrupted half-way would keep its values only in the copy, under another name.
void AllargaCampoTesto(db::Database& db, const QString& table, const QString& field, int size,
                       bool keepEmpty)
{
    db::Transaction tx(db);
    const db::Field old = requireField(db.tableDef(table), field);
    const bool allowEmpty = keepEmpty && old.allowZeroLength;
    refuseCuttingValues(db, table, old, size);

    const QString copyName = QStringLiteral("NEW") + field;
    db::Field copy;
    copy.name = copyName;
    copy.type = db::FieldType::Text;
    copy.size = size;
    // The copy takes its final rules at once, so the rename at the end changes no rule and
    // the engine renames in place; an empty text a refusing copy meets fails the whole change.
    copy.allowZeroLength = allowEmpty;
    db.addField(table, copy);
    db.execute(QStringLiteral("UPDATE %1 SET %2=%3")
                   .arg(bracket(table), bracket(copyName), bracket(field)),
               db::ExecuteMode::FailOnError);
    db.dropField(table, field);

    db::Field renamed = copy;
    renamed.name = field;
    db.alterField(table, copyName, renamed);
    tx.commit();
}

void AllargaCampoIndicizzato(const QString& field, const QString& table, int size)
{
    db::Database main = db::Database::open(mainArchivePath(), {.exclusive = true});
    AllargaCampoIndicizzato(main, field, table, size);
}

void AllargaCampoIndicizzato(db::Database& main, const QString& field, const QString& table,
                             int size)
{
    if (!main.hasTable(table))
        return;
    const db::TableDef def = main.tableDef(table);
    const db::Field* current = def.field(field);
    if (!current || current->size == size)
        return;

    refuseCuttingValues(main, table, *current, size);  // before any index goes

    db::Transaction tx(main);  // indexes, field and indexes again: one change
    std::vector<db::Index> saved;
    for (const db::Index& index : def.indexes) {
        for (const db::IndexField& f : index.fields) {
            if (f.name.compare(field, Qt::CaseInsensitive) == 0) {
                saved.push_back(index);
                break;
            }
        }
    }
    for (const db::Index& index : saved)
        main.dropIndex(table, index.name);

    AllargaCampoTesto(main, table, current->name, size, true);

    for (const db::Index& index : saved)
        main.createIndex(table, index);
    tx.commit();
}

}  // namespace ordivo::schema

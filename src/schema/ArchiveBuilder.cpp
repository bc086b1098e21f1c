// Builds archive files table by table from the definitions, then seeds the rows every current
// archive carries.
#include "schema/ArchiveBuilder.h"

#include "schema/SchemaDefinition.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"

#include <algorithm>

namespace ordivo::schema {

namespace {

// Turns the compile-time table definitions into the engine's field, index, relation and table
// structures, and creates three kinds of database file from them. Each create function makes the
// file, adds the tables defined for it, then whatever depends on those tables, and closes it. The
// scratch file also takes reshaped copies of main tables, so a table can exist in two forms: the
// full one from toTableDef, and a looser one that scratchCopyOf or transferCopyOf derives from it.
// No state is kept between calls; the open database is handed from step to step.
QString fromView(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

db::Index toIndex(const IndexSpec& spec)
{
    db::Index index;
    index.name = fromView(spec.name);
    for (const IndexFieldSpec& f : spec.fields)
        index.fields.push_back({fromView(f.name), f.descending});
    index.primary = spec.primary;
    // A primary index comes out unique and required even when its definition sets neither flag, so
    // a definition with just primary = true yields primary, unique and required all true.
    index.unique = spec.unique || spec.primary;
    index.ignoreNulls = spec.ignoreNulls;
    index.required = spec.required || spec.primary;
    return index;
}

bool isText(db::FieldType type)
{
    return type == db::FieldType::Text || type == db::FieldType::Memo;
}

void createRelations(db::Database& target)
{
    for (const RelationSpec& spec : relations())
        target.createRelation(toRelation(spec));
}

void createFileTables(db::Database& target, DatabaseFile file)
{
    for (const TableSpec* spec : tablesOf(file)) {
        // Transient tables are part of the definition but are not created with the file.
        if (!spec->transient)
            createTableFromSpec(target, *spec);
    }
}

// The rows an archive at the current version holds whatever its data: the agency row that
// carries the schema version, and the activity type every unknown type falls back to.
void seedMainRows(db::Database& target)
{
    // Both rows go in under one transaction, so a failure in the second insert does not leave an
    // archive with a version but no fallback activity type.
    db::Transaction tx(target);
    target.execute(QStringLiteral("INSERT INTO AGENZIA (VERSDB) VALUES (?)"),
        db::ExecuteMode::FailOnError, {fromView(VersioneSchema)});
    target.execute(QStringLiteral("INSERT INTO TIPOINT (COD, DESCR, COSTO_DEF, DURATA_V, "
                                  "DURATA_U) VALUES ('000', ?, 0, 0, '')"),
        db::ExecuteMode::FailOnError, {QStringLiteral("Attività sconosciuta")});
    tx.commit();
}

}  // namespace

db::Field toField(const FieldSpec& spec)
{
    db::Field field;
    field.name = fromView(spec.name);
    field.type = spec.type;
    // Only Text carries a length: a Memo defined with size 50 still comes out with size 0.
    field.size = spec.type == db::FieldType::Text ? spec.size : 0;
    field.required = spec.required;
    // The flag is dropped for a field that is not text, whatever its definition says.
    field.allowZeroLength = spec.isText() && spec.allowZeroLength;
    field.defaultValue = fromView(spec.defaultValue);
    field.autoIncrement = spec.autoIncrement;
    return field;
}

db::Relation toRelation(const RelationSpec& spec)
{
    db::Relation relation;
    relation.name = fromView(spec.name);
    relation.table = fromView(spec.table);
    relation.foreignTable = fromView(spec.foreignTable);
    for (const RelationFieldSpec& f : spec.fields)
        relation.fields.push_back({fromView(f.field), fromView(f.foreignField)});
    relation.cascadeUpdate = spec.cascadeUpdate;
    relation.cascadeDelete = spec.cascadeDelete;
    return relation;
}

db::TableDef toTableDef(const TableSpec& spec)
{
    db::TableDef def;
    def.name = fromView(spec.name);
    for (const FieldSpec& f : spec.fields)
        def.fields.push_back(toField(f));
    for (const IndexSpec& i : spec.indexes)
        def.indexes.push_back(toIndex(i));
    return def;
}

namespace {

// A copy's field: name, type and size, taking the empty text; no other rule.
db::Field bareField(const db::Field& f)
{
    db::Field field;
    field.name = f.name;
    field.type = f.type;
    field.size = f.size;
    field.allowZeroLength = isText(f.type);
    return field;
}

}  // namespace

db::TableDef scratchCopyOf(const db::TableDef& source)
{
    db::TableDef copy;
    copy.name = source.name;
    for (const db::Field& f : source.fields)
        copy.fields.push_back(bareField(f));
    // The due-date print keeps each due date's collected share beside its key in the copy of
    // FATTURE; the main table has no such field.
    const bool conQuota = source.name.compare(QStringLiteral("FATTURE"), Qt::CaseInsensitive) == 0
        && std::none_of(copy.fields.begin(), copy.fields.end(), [](const db::Field& f) {
               return f.name.compare(QStringLiteral("QTA"), Qt::CaseInsensitive) == 0;
           });
    // The search above ran over the copied fields, ignoring case, so a source that already has QTA
    // in any spelling does not get a second one.
    if (conQuota) {
        db::Field quota;
        quota.name = QStringLiteral("QTA");
        quota.type = db::FieldType::Double;
        copy.fields.push_back(quota);
    }
    for (const db::Index& i : source.indexes) {
        db::Index index;
        index.name = i.name;
        for (const db::IndexField& f : i.fields)
            index.fields.push_back({f.name, false});
        index.primary = i.primary;
        // The source may be any table definition, not just one from toIndex, so the rule that
        // primary implies unique is applied again here.
        index.unique = i.unique || i.primary;
        index.required = i.primary;
        copy.indexes.push_back(index);
    }
    return copy;
}

db::TableDef transferCopyOf(const db::TableDef& source)
{
    db::TableDef copy;
    copy.name = source.name;
    for (const db::Field& f : source.fields) {
        copy.fields.push_back(bareField(f));
        // bareField leaves autoIncrement unset, which suits the scratch copy; a transfer copy has
        // to put it back from the source.
        copy.fields.back().autoIncrement = f.autoIncrement;
    }
    return copy;
}

void createTableFromSpec(db::Database& target, const TableSpec& spec)
{
    const db::TableDef def = toTableDef(spec);
    target.createTable(def);
    // Properties attach to a table or field that already exists, so they follow createTable. Each
    // value is stored as Text.
    for (const PropertySpec& p : spec.properties) {
        target.setProperty(def.name, fromView(p.field),
            {fromView(p.name), db::FieldType::Text, fromView(p.value)});
    }
}

void createMainArchive(const QString& path)
{
    db::Database target = db::Database::create(path);
    createFileTables(target, DatabaseFile::Main);
    // A relation names two tables, so all the main tables have to be in place first.
    createRelations(target);
    seedMainRows(target);
    target.close();
}

void createScratchDatabase(const QString& path)
{
    db::Database target = db::Database::create(path);
    createFileTables(target, DatabaseFile::Scratch);
    for (std::string_view name : scratchCopiedTables()) {
        // Each name listed for copying must have a table in the definition: the result is
        // dereferenced below, and Q_ASSERT checks it in debug builds only.
        const TableSpec* spec = findTable(name);
        Q_ASSERT(spec);
        // Calling createTable directly, rather than createTableFromSpec, is what keeps the
        // user-defined properties out of the copy.
        target.createTable(scratchCopyOf(toTableDef(*spec)));
    }
    target.execute(QStringLiteral("INSERT INTO CONFIG (TITOLO) VALUES(' ')"),
        db::ExecuteMode::FailOnError);
    target.execute(QStringLiteral("INSERT INTO mesi (Chiave) VALUES('Report1')"),
        db::ExecuteMode::FailOnError);
    target.close();
}

void createQueryDatabase(const QString& path)
{
    db::Database target = db::Database::create(path);
    createFileTables(target, DatabaseFile::Query);
    target.close();
}

}  // namespace ordivo::schema

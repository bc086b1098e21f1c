// Older shapes of the main archive, from the definition and the catalogue's declared rows.
#include "schema/SchemaAtVersion.h"

#include "schema/ArchiveBuilder.h"
#include "schema/SchemaDefinition.h"
#include "schema/VersioneDB.h"
#include "schema/steps/StepRows.h"

#include "platform/db/Database.h"

#include <algorithm>

namespace ordivo::schema {

namespace {

// Rebuilds the table layout of an older archive version by running the upgrade catalogue
// backwards. schemaAtVersion takes the current definition as an ArchiveShape, flattens the
// catalogue into one list of rows, and undoes them from the last to the first one above the wanted
// version; fields that the definition no longer lists are added at the end. The list's order
// matters, because undoing a row may need to look at the rows before it. createArchiveShape then
// writes such a shape into a database.
QString fromView(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

bool same(const QString& a, const QString& b)
{
    // Table, field, index and relation names that differ in case alone are the same name
    // throughout this code.
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// A declared row with the position of its block, in catalogue order.
struct Placed {
    // Borrowed, not owned: the declared row must outlive the list.
    const StepRow* row;
    QString version;
};

// Flattens steps, calls and rows into one list, keeping their order. An index into it is the
// position that undo and its helpers work with. A call that declares no rows adds nothing.
std::vector<Placed> placedRows(std::span<const UpgradeStep> steps)
{
    std::vector<Placed> out;
    for (const UpgradeStep& step : steps)
        for (const StepCall& call : step.calls)
            for (const StepRow* row : rows::declared(call))
                out.push_back({row, step.version});
    return out;
}

// Fields the archives of old held that the definition no longer lists: the client's further
// contact slots, which A.84 copies into the contacts. A shape below that version holds them;
// the upgrade leaves them where they are.
struct RetiredField {
    const char* table;
    const char* field;
    int size;
    // An exclusive bound: a shape at A.84 itself no longer gets the field, one below it does.
    const char* readUpTo;
};

constexpr RetiredField kRetiredFields[] = {
    {"CLIENTI", "CONTATTO2", 50, "A.84"}, {"CLIENTI", "TELCONT2", 50, "A.84"},
    {"CLIENTI", "CONTATTO3", 50, "A.84"}, {"CLIENTI", "TELCONT3", 50, "A.84"},
    {"CLIENTI", "CONTATTO4", 50, "A.84"}, {"CLIENTI", "TELCONT4", 50, "A.84"},
};

ArchiveShape definedShape()
{
    ArchiveShape shape;
    for (const TableSpec* spec : mainTables()) {
        // Transient tables are left out together with their properties.
        if (spec->transient)
            continue;
        shape.tables.push_back(toTableDef(*spec));
        for (const PropertySpec& p : spec->properties)
            shape.properties.push_back({fromView(spec->name), fromView(p.field),
                                        {fromView(p.name), db::FieldType::Text, fromView(p.value)}});
    }
    for (const RelationSpec& spec : relations())
        shape.relations.push_back(toRelation(spec));
    return shape;
}

// The pointer leads into shape.tables and is good until a table is added or removed.
db::TableDef* tableOf(ArchiveShape& shape, const QString& name)
{
    for (db::TableDef& t : shape.tables)
        if (same(t.name, name))
            return &t;
    return nullptr;
}

void removeTable(ArchiveShape& shape, const QString& table)
{
    std::erase_if(shape.tables, [&](const db::TableDef& t) { return same(t.name, table); });
    std::erase_if(shape.properties, [&](const ShapeProperty& p) { return same(p.table, table); });
    // A relation goes when the table stands at either end of it, since it could not be created
    // with one side gone.
    std::erase_if(shape.relations, [&](const db::Relation& r) {
        return same(r.table, table) || same(r.foreignTable, table);
    });
}

void removeField(ArchiveShape& shape, const QString& table, const QString& field)
{
    db::TableDef* def = tableOf(shape, table);
    if (!def)
        return;
    std::erase_if(def->fields, [&](const db::Field& f) { return same(f.name, field); });
    // An index is removed whole if the field is any one of its keys: without field B, an index on
    // A and B goes too and is not narrowed to A.
    std::erase_if(def->indexes, [&](const db::Index& ix) {
        return std::any_of(ix.fields.begin(), ix.fields.end(),
                           [&](const db::IndexField& k) { return same(k.name, field); });
    });
    std::erase_if(shape.properties, [&](const ShapeProperty& p) {
        return same(p.table, table) && same(p.field, field);
    });
    std::erase_if(shape.relations,
                  [&](const db::Relation& r) { return r.names(table, field); });
}

// The width the catalogue's widening or text addition before position gives the field; 0 when
// none does.
int previousWidth(const std::vector<Placed>& rows, size_t position, const StepRow& row)
{
    // Runs from position - 1 down to 0, so the row itself is not looked at and position 0 finds
    // nothing. The nearest earlier row wins: for a text field added at 30, then widened to 50 and
    // to 80, undoing the last widening finds 50 and undoing the one before finds 30.
    for (size_t i = position; i-- > 0;) {
        const StepRow& earlier = *rows[i].row;
        if (!same(earlier.table, row.table) || !same(earlier.name, row.name))
            continue;
        if (earlier.kind == RowKind::Widen)
            return earlier.size;
        // An addition meant for another database file says nothing about this archive's field, and
        // so is passed over.
        if (earlier.kind == RowKind::AddField && earlier.databaseFile.isEmpty()
            && earlier.type == db::FieldType::Text)
            return earlier.size;
    }
    return 0;
}

// Whether a row before position adds the field to the archive already: a block that adds it
// again (A.A062 repeats A.A059) finds it there and takes nothing away when undone.
bool addedBefore(const std::vector<Placed>& rows, size_t position, const StepRow& row)
{
    for (size_t i = position; i-- > 0;) {
        const StepRow& earlier = *rows[i].row;
        if (earlier.kind == RowKind::AddField && earlier.databaseFile.isEmpty()
            && same(earlier.table, row.table) && same(earlier.name, row.name))
            return true;
    }
    return false;
}

// Takes back the effect of one row. The rows after position must have been undone already, so that
// the shape stands as that row left it. A table or field that is no longer there is passed over
// without an error.
void undo(ArchiveShape& shape, const std::vector<Placed>& rows, size_t position)
{
    const StepRow& row = *rows[position].row;
    switch (row.kind) {
    case RowKind::AddField:
        // Another file's tables are not the archive's shape.
        if (row.databaseFile.isEmpty() && !addedBefore(rows, position, row))
            removeField(shape, row.table, row.name);
        break;
    case RowKind::AddTable: removeTable(shape, row.table); break;
    case RowKind::AddIndex:
        if (db::TableDef* def = tableOf(shape, row.table))
            std::erase_if(def->indexes, [&](const db::Index& ix) { return same(ix.name, row.name); });
        break;
    // The index itself stays, with its fields; the two flags that make it refuse duplicates are
    // cleared.
    case RowKind::MakeUnique:
        if (db::TableDef* def = tableOf(shape, row.table))
            for (db::Index& ix : def->indexes)
                if (same(ix.name, row.name)) {
                    ix.unique = false;
                    ix.primary = false;
                }
        break;
    case RowKind::AddRelation:
        std::erase_if(shape.relations, [&](const db::Relation& r) { return same(r.name, row.name); });
        break;
    case RowKind::Widen: {
        db::TableDef* def = tableOf(shape, row.table);
        db::Field* field = def ? def->field(row.name) : nullptr;
        if (!field)
            break;
        // The catalogue's own earlier width comes before the one the row states. When neither is
        // known, the field keeps its present width.
        const int width = previousWidth(rows, position, row);
        if (width > 0)
            field->size = width;
        else if (row.olderSize > 0)
            field->size = row.olderSize;
        break;
    }
    case RowKind::Retype: {
        db::TableDef* def = tableOf(shape, row.table);
        db::Field* field = def ? def->field(row.name) : nullptr;
        if (!field)
            break;
        field->type = row.olderType;
        // A size is kept for text alone; the other types get 0, so that the width of the newer
        // type does not linger.
        field->size = row.olderType == db::FieldType::Text ? row.olderSize : 0;
        // Permission for empty text has meaning for Text and Memo fields, so any other older type
        // loses it.
        if (row.olderType != db::FieldType::Text && row.olderType != db::FieldType::Memo)
            field->allowZeroLength = false;
        break;
    }
    case RowKind::DropField: {
        // Below its block the field stands again, last, as the archive of the time had it.
        db::TableDef* def = tableOf(shape, row.table);
        // A field already in the table is left alone, which keeps it from being listed twice.
        if (!def || def->field(row.name))
            break;
        db::Field old;
        old.name = row.name;
        old.type = row.type;
        old.size = row.type == db::FieldType::Text ? row.size : 0;
        def->fields.push_back(old);
        break;
    }
    case RowKind::Procedure:
    case RowKind::ReplaceText:
    case RowKind::Statement: break;
    }
}

}  // namespace

// The pointer is null when the shape has no such table, and is good as long as the shape's table
// list is unchanged.
const db::TableDef* ArchiveShape::table(const QString& name) const
{
    for (const db::TableDef& t : tables)
        if (same(t.name, name))
            return &t;
    return nullptr;
}

ArchiveShape schemaAtVersion(const QString& version, std::span<const UpgradeStep> steps)
{
    ArchiveShape shape = definedShape();
    const std::vector<Placed> rows = placedRows(steps);
    // Newest first, because later rows build on earlier ones: a field widened after it was added
    // must get its old width back before the addition itself is undone.
    for (size_t i = rows.size(); i-- > 0;) {
        // The block of the wanted version itself stays applied, since the comparison is strict.
        if (!versionLess(version, rows[i].version))
            break;  // the catalogue ascends: every earlier row is at or below version
        undo(shape, rows, i);
    }
    // Done after the walk, so the undoing never meets these fields, and they stand last in their
    // table.
    for (const RetiredField& r : kRetiredFields) {
        db::TableDef* def = tableOf(shape, QString::fromLatin1(r.table));
        if (!def || !versionLess(version, QString::fromLatin1(r.readUpTo)))
            continue;
        db::Field field;
        field.name = QString::fromLatin1(r.field);
        field.size = r.size;
        field.allowZeroLength = true;
        def->fields.push_back(field);
    }
    return shape;
}

void createArchiveShape(db::Database& target, const ArchiveShape& shape)
{
    // All tables come first: properties and relations refer to them by name, and a relation may
    // join a table to one listed later.
    for (const db::TableDef& def : shape.tables)
        target.createTable(def);
    for (const ShapeProperty& p : shape.properties)
        target.setProperty(p.table, p.field, p.property);
    for (const db::Relation& r : shape.relations)
        target.createRelation(r);
}

}  // namespace ordivo::schema

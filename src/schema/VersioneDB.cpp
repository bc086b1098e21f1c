// Reading and storing the schema version, and widening fields or changing their types.
#include "schema/VersioneDB.h"

#include "schema/ArchivePaths.h"

#include "platform/db/Database.h"
#include "platform/vb/Error.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Variant.h"

#include <QStringList>

#include <optional>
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

// The key a message names a row by: the primary key's fields, else the first field.
QStringList keyFields(const db::TableDef& def)
{
    QStringList key;
    for (const db::Index& index : def.indexes)
        if (index.primary)
            for (const db::IndexField& f : index.fields)
                key << f.name;
    if (key.isEmpty())
        key << def.fields.front().name;
    return key;
}

QString keyColumns(const QStringList& key)
{
    QStringList columns;
    for (const QString& k : key)
        columns << bracket(k);
    return columns.join(u',');
}

// "CODICE=A1" for the recordset's current row, whose first columns are the key's.
QString keyText(const QStringList& key, const db::Recordset& rs)
{
    QStringList at;
    for (int i = 0; i < key.size(); ++i)
        at << key[i] + u'=' + rs.value(i).toString();
    return at.join(u' ');
}

// A narrower width must not cut values: the copy would lose them row by row. The refusal
// names the first row that would lose its value.
void refuseCuttingValues(db::Database& db, const db::TableDef& def, const db::Field& field,
                         int size)
{
    if (field.type == db::FieldType::Text && field.size > 0 && size >= field.size)
        return;
    const QStringList key = keyFields(def);
    db::Recordset rs = db.openRecordset(QStringLiteral("SELECT %1 FROM %2 WHERE LEN(%3) > %4")
                                            .arg(keyColumns(key), bracket(def.name),
                                                 bracket(field.name))
                                            .arg(size),
        db::RecordsetType::Snapshot);
    if (!rs.eof())
        throw db::Error(db::err::FieldTooSmall,
            QStringLiteral("Il campo %1.%2 contiene valori più lunghi di %3 caratteri (%4).")
                .arg(def.name, field.name)
                .arg(size)
                .arg(keyText(key, rs)));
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
    // The one value read alone, where the table's recordset would describe and read every
    // field; an archive lacking the row or the field goes the recordset's way, which adds the
    // row first.
    std::optional<QVariant> version;
    if (main.hasField(kAgenzia, kVersDb))
        version = main.firstRowValue(kAgenzia, kVersDb);
    if (!version) {
        db::Recordset rs = main.openRecordset(kAgenzia, db::RecordsetType::Table);
        if (rs.eof()) {
            rs.addNew();
            rs.update();
        }
        rs.moveFirst();
        version = rs.value(kVersDb);
    }
    return version->isNull() ? QStringLiteral("0") : version->toString();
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
    // Asked of the one field; the whole definition is read only where it is missing, and
    // refuses a missing table as it always has.
    if (main.hasField(kAgenzia, kVersDb) || main.tableDef(kAgenzia).field(kVersDb))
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
namespace {

bool isTextType(db::FieldType type)
{
    return type == db::FieldType::Text || type == db::FieldType::Memo;
}

// The conversion a value needs on its way into the new type, as the engine's functions give
// it: a single keeps what a recordset write keeps (the value as a float), and a server will not
// put a text into a number column unasked.
QString conversion(db::FieldType from, db::FieldType to)
{
    if (from == to || (isTextType(from) && isTextType(to)))
        return {};
    switch (to) {
    case db::FieldType::Single: return QStringLiteral("CSNG");
    case db::FieldType::Double: return QStringLiteral("CDBL");
    case db::FieldType::Long: return QStringLiteral("CLNG");
    case db::FieldType::Integer: return QStringLiteral("CINT");
    case db::FieldType::Currency: return QStringLiteral("CCUR");
    case db::FieldType::Boolean: return QStringLiteral("CBOOL");
    case db::FieldType::Date: return QStringLiteral("CDATE");
    case db::FieldType::Text:
    case db::FieldType::Memo: return QStringLiteral("CSTR");
    default: return {};
    }
}

// The value the old field's value becomes in the target's type, a Null staying Null.
QString convertedValue(const db::Field& old, const db::Field& target)
{
    const QString function = conversion(old.type, target.type);
    return function.isEmpty()
        ? bracket(old.name)
        : QStringLiteral("IIF(ISNULL(%1),NULL,%2(%1))").arg(bracket(old.name), function);
}

// The field rebuilt in the target's shape: a copy column made with its final rules (so the
// rename at the end changes no rule and the engine renames in place), filled from the old one,
// the old dropped and the copy renamed. The field ends last. Inside the caller's transaction.
// The file's engine drops a column by writing each row again without it, yet that keeps every
// other index as it is: a table made anew with the field last would build them all again.
void rebuildField(db::Database& db, const QString& table, const db::Field& old,
                  const db::Field& target)
{
    const QString field = old.name;
    const QString copyName = QStringLiteral("NEW") + field;
    db::Field copy = target;
    copy.name = copyName;
    // A column that refuses a Null cannot join rows before it holds their values: the flag
    // comes with the rename.
    copy.required = false;
    db.addField(table, copy, convertedValue(old, target));
    db.dropField(table, field);
    db::Field renamed = target;
    renamed.name = field;
    db.alterField(table, copyName, renamed);
}

std::vector<db::Index> indexesOn(const db::TableDef& def, const QString& field)
{
    std::vector<db::Index> found;
    for (const db::Index& index : def.indexes)
        for (const db::IndexField& f : index.fields)
            if (f.name.compare(field, Qt::CaseInsensitive) == 0) {
                found.push_back(index);
                break;
            }
    return found;
}

// A text that is no number would become Null in a number field: refused, naming the row.
void refuseNonNumbers(db::Database& db, const db::TableDef& def, const db::Field& field)
{
    const QStringList key = keyFields(def);
    db::Recordset rs = db.openRecordset(
        QStringLiteral("SELECT %1, %2 FROM %3 WHERE NOT ISNULL(%2)")
            .arg(keyColumns(key), bracket(field.name), bracket(def.name)),
        db::RecordsetType::Snapshot);
    for (; !rs.eof(); rs.moveNext()) {
        const QVariant value = rs.value(key.size());
        if (vb::IsNumeric(vb::Variant::fromQVariant(value)))
            continue;
        throw vb::Error(db::err::TypeMismatch,
                        QStringLiteral("Impossibile convertire %1.%2: il valore \"%3\" (%4) non è "
                                       "un numero.")
                            .arg(def.name, field.name, value.toString(), keyText(key, rs))
                            .toStdString());
    }
}

bool inRelation(db::Database& db, const QString& table, const QString& field)
{
    for (const db::Relation& r : db.relations())
        if (r.names(table, field)) return true;
    return false;
}

// The table's last field, named by no index and no relation, is changed where it stands: of
// its rules and properties the target keeps what the rebuild would carry over, so the table
// ends as the rebuild leaves it. An index on it is refused by the rebuild as it always was
// (3280), and a relation's triggers name it.
bool changesInPlace(db::Database& db, const db::TableDef& def, const db::Field& old)
{
    return def.fields.back().name.compare(old.name, Qt::CaseInsensitive) == 0
        && indexesOn(def, old.name).empty() && !inRelation(db, def.name, old.name);
}

// A widening the engine makes in place: no stored value breaks the new rules (a wider text,
// the empty-text permission not taken away), so no row is written again.
bool widensInPlace(db::Database& db, const db::TableDef& def, const db::Field& old,
                   const db::Field& target)
{
    return changesInPlace(db, def, old) && old.type == db::FieldType::Text
        && target.size >= old.size && (target.allowZeroLength || !old.allowZeroLength);
}

// The type changed where the field stands, when the engine keeps the rows as they are stored:
// only the values the conversion changes are written again. False, nothing changed, where the
// rebuild must do it or refuse.
bool retypedInPlace(db::Database& db, const db::TableDef& def, const db::Field& old,
                    const db::Field& target)
{
    if (old.type == target.type || !changesInPlace(db, def, old))
        return false;
    db::Field retyped = target;
    retyped.name = old.name;
    try {
        return db.retypeFieldInPlace(def.name, old.name, retyped, convertedValue(old, target));
    } catch (const db::Error& e) {
        // A value the conversion refuses, undone with the change: the rebuild meets it
        // too and refuses it in the words it always has.
        if (e.number() != db::err::InvalidStatement)
            throw;
        return false;
    }
}

// The Text field rebuilt at the width asked, wider or narrower; a value it would cut is
// refused (3163, naming its row) before anything changes.
void rebuildTextAt(db::Database& db, const QString& table, const QString& field, int size,
                   bool keepEmpty)
{
    const db::TableDef def = db.tableDef(table);
    const db::Field old = requireField(def, field);
    refuseCuttingValues(db, def, old, size);
    db::Transaction tx(db);
    db::Field target;
    target.type = db::FieldType::Text;
    target.size = size;
    // an empty text a refusing rebuild meets fails the whole change
    target.allowZeroLength = keepEmpty && old.allowZeroLength;
    if (widensInPlace(db, def, old, target)) {
        target.name = old.name;
        db.alterField(table, old.name, target);
    } else {
        rebuildField(db, table, old, target);
    }
    tx.commit();
}

}  // namespace

void AllargaCampoTesto(db::Database& db, const QString& table, const QString& field, int size,
                       bool keepEmpty)
{
    const db::Field old = requireField(db.tableDef(table), field);
    // A step run again asks for a width the field already passed: it never narrows.
    if (old.size >= size)
        return;
    rebuildTextAt(db, table, old.name, size, keepEmpty);
}

void ConvertiTipoCampo(db::Database& db, const QString& table, const QString& field,
                       db::FieldType type, int size)
{
    const db::TableDef def = db.tableDef(table);
    const db::Field old = requireField(def, field);
    if (old.type == type)
        return;
    if (isTextType(old.type) && !isTextType(type))
        refuseNonNumbers(db, def, old);
    db::Field target;
    target.type = type;
    target.size = type == db::FieldType::Text ? (size > 0 ? size : 50) : 0;
    target.allowZeroLength = isTextType(type) && (!isTextType(old.type) || old.allowZeroLength);
    target.required = old.required;
    RicostruisciCampo(db, table, field, target);
}

void RicostruisciCampo(db::Database& db, const QString& table, const QString& field,
                       const db::Field& target)
{
    const db::TableDef def = db.tableDef(table);
    const db::Field old = requireField(def, field);
    // A text too long is refused here, naming its row; the rebuild, failing on error, refuses
    // whatever else does not fit.
    if (target.type == db::FieldType::Text && isTextType(old.type))
        refuseCuttingValues(db, def, old, target.size > 0 ? target.size : 50);
    db::Transaction tx(db);  // indexes, field and indexes again: one change
    const std::vector<db::Index> saved = indexesOn(def, field);
    for (const db::Index& index : saved)
        db.dropIndex(table, index.name);
    if (!retypedInPlace(db, db.tableDef(table), old, target))  // the indexes gone
        rebuildField(db, table, old, target);
    for (const db::Index& index : saved)
        db.createIndex(table, index);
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
    const db::Field* current = main.tableDef(table).field(field);
    if (!current || current->size >= size)
        return;  // as wide already: a widening never narrows
    NewDimCampoIndicizzato(main, field, table, size);
}

void NewDimCampoIndicizzato(db::Database& main, const QString& field, const QString& table,
                            int size)
{
    if (!main.hasTable(table))
        return;
    const db::TableDef def = main.tableDef(table);
    const db::Field* current = def.field(field);
    if (!current || current->size == size)
        return;

    refuseCuttingValues(main, def, *current, size);  // before any index goes

    db::Transaction tx(main);  // indexes, field and indexes again: one change
    const std::vector<db::Index> saved = indexesOn(def, field);
    for (const db::Index& index : saved)
        main.dropIndex(table, index.name);

    rebuildTextAt(main, table, current->name, size, true);

    for (const db::Index& index : saved)
        main.createIndex(table, index);
    tx.commit();
}

}  // namespace ordivo::schema

// Definitions are checked and normalised here; the engine's DDL enforces the field rules, so
// SQL statements and recordsets are held to the same rules.
#include "platform/db/internal/TableBuilder.h"

#include "platform/db/Error.h"
#include "platform/db/internal/Catalog.h"
#include "platform/db/internal/Connection.h"
#include "platform/db/internal/Savepoint.h"

#include <QSet>

#include <algorithm>
#include <functional>
#include <optional>

namespace ordivo::db::internal {

namespace {

std::string utf8(const QString& s) { return s.toStdString(); }

[[noreturn]] void fieldDefinedTwice(const QString& name) {
    throw Error(err::FieldDefinedTwice,
                QString("Impossibile definire il campo '%1' più di una volta.").arg(name));
}

// Compares without regard to case, so an index on "Nome" counts as naming "NOME". It looks at
// every index, unique or not.
bool indexNames(const TableDef& def, const QString& field) {
    for (const Index& ix : def.indexes)
        for (const IndexField& f : ix.fields)
            if (f.name.compare(field, Qt::CaseInsensitive) == 0) return true;
    return false;
}

// Whether def can stand for old without a stored row breaking a rule: the same fields in the
// same places with their types, Text made wider or let take the empty text, a required flag
// dropped, a default changed (it counts for rows still to come), and a field renamed only as
// asked and where no index names it. retyping: a type may change to one stored alike, the
// caller bringing the values over.
bool sameRowsServe(const TableDef& old, const TableDef& def,
                   const QHash<QString, QString>& renames, bool retyping = false) {
    // The loops below pair fields and indexes by position, so the counts must match first. A
    // definition with a field or index added or removed therefore ends here with false, and
    // rebuild copies the rows.
    if (old.fields.size() != def.fields.size() || old.indexes.size() != def.indexes.size())
        return false;
    for (size_t i = 0; i < def.fields.size(); ++i) {
        const Field& a = old.fields[i];
        const Field& b = def.fields[i];
        const bool retyped = a.type != b.type;
        if ((retyped && !(retyping && Ddl::storedAlike(a.type, b.type))) ||
            (b.required && !a.required) || a.autoIncrement != b.autoIncrement ||
            (a.allowZeroLength && !b.allowZeroLength))
            return false;
        // Text may only grow: Text(50) to Text(80) passes, Text(80) to Text(50) does not, as
        // stored values could be too long. For other types any change of size is refused.
        if (!retyped && (a.type == FieldType::Text ? b.size < a.size : b.size != a.size))
            return false;
        // renames maps the new name in lower case to the old name. With {"city": "Town"}, a field
        // Town becoming City passes unless an index names Town. A change of letter case alone also
        // counts as a rename and fails without its entry.
        if (a.name != b.name &&
            (renames.value(b.name.toLower()).compare(a.name, Qt::CaseInsensitive) != 0 ||
             indexNames(old, a.name)))
            return false;
    }
    for (size_t i = 0; i < def.indexes.size(); ++i) {
        const Index& a = old.indexes[i];
        const Index& b = def.indexes[i];
        if (a.name != b.name || a.primary != b.primary || a.unique != b.unique ||
            a.required != b.required || a.ignoreNulls != b.ignoreNulls ||
            a.fields.size() != b.fields.size())
            return false;
        for (size_t k = 0; k < a.fields.size(); ++k)
            if (a.fields[k].name != b.fields[k].name ||
                a.fields[k].descending != b.fields[k].descending)
                return false;
    }
    return true;
}

}  // namespace

// Runs before validate, which judges the definition as completed here: a Text field with size 0
// becomes Text(50) and passes, while Text(300) is left alone and is then refused. Must be repeated
// after each change to the field list, since ordinal follows the position.
void TableBuilder::normalize(TableDef& def) {
    for (size_t i = 0; i < def.fields.size(); ++i) {
        Field& f = def.fields[i];
        if (f.autoIncrement) f.type = FieldType::Long;
        if (f.type == FieldType::Text && f.size <= 0) f.size = 50;
        if (f.type != FieldType::Text && f.type != FieldType::Binary) f.size = fixedSize(f.type);
        if (f.type != FieldType::Text && f.type != FieldType::Memo) f.allowZeroLength = false;
        f.ordinal = int(i);
        f.sourceTable = def.name;
        f.sourceField = f.name;
    }
    for (Index& ix : def.indexes) {
        // Later steps test only unique and required, so a primary key has to carry both:
        // withIndexes sorts it among the refusing indexes, and createIndex and dropIndex see that
        // it requires its fields to be filled.
        if (ix.primary) ix.unique = ix.required = true;
    }
}

// Checks the definition alone and never asks the database; whether the table already exists is
// create's question. Throws at the first broken rule.
void TableBuilder::validate(const TableDef& def) const {
    if (def.name.trimmed().isEmpty() || def.fields.empty())
        throw Error(err::InvalidOperation,
                    QString("La tabella '%1' non ha un nome o non ha campi.").arg(def.name));
    QSet<QString> seen;
    for (const Field& f : def.fields) {
        if (f.name.trimmed().isEmpty())
            throw Error(err::InvalidOperation, "Nome di campo non valido.");
        // Names are kept in lower case, so "Codice" and "CODICE" are the same field twice.
        if (seen.contains(f.name.toLower()))
            fieldDefinedTwice(f.name);
        seen.insert(f.name.toLower());
        if (f.type == FieldType::Text && f.size > 255)
            throw Error(err::InvalidOperation,
                        QString("Dimensione non valida per il campo '%1'.").arg(f.name));
    }
    int primaries = 0;
    for (const Index& ix : def.indexes) {
        primaries += ix.primary ? 1 : 0;
        if (ix.fields.empty())
            throw Error(err::InvalidOperation, QString("L'indice '%1' non ha campi.").arg(ix.name));
        // Guarantees that every index field exists in the definition, which createIndex relies on
        // when it dereferences def.field without a test.
        for (const IndexField& f : ix.fields)
            if (!def.field(f.name))
                throw Error(err::ItemNotFound,
                            QString("Elemento non trovato in questo insieme: '%1'.").arg(f.name));
    }
    if (primaries > 1)
        throw Error(err::PrimaryKeyExists, "Chiave primaria già esistente.");
}

std::vector<QString> TableBuilder::relationTriggerSql(const TableDef& def) const {
    std::vector<QString> result;
    for (const Relation& r : m_catalog.relations(m_schema)) {
        // Both flags are true when a table is related to itself, and the triggers of both sides
        // are then asked for in one call. A relation that does not touch def passes two false
        // flags.
        const bool onForeign = r.foreignTable.compare(def.name, Qt::CaseInsensitive) == 0;
        const bool onPrimary = r.table.compare(def.name, Qt::CaseInsensitive) == 0;
        for (QString& t : m_ddl.relationTriggerSql(r, m_schema, onForeign, onPrimary))
            result.push_back(std::move(t));
    }
    return result;
}

// Unlike the overload of work done for one table, this asks for both sides of the relation, so
// both related tables get their triggers. It opens no savepoint of its own.
void TableBuilder::createRelationTriggers(const Relation& relation) {
    for (const QString& t : m_ddl.relationTriggerSql(relation, m_schema, true, true))
        m_conn.exec(utf8(t));
}

void TableBuilder::dropRelationTriggers(const Relation& relation) {
    for (const QString& t : m_ddl.dropRelationTriggerSql(relation, m_schema)) m_conn.exec(utf8(t));
}

std::vector<QString> TableBuilder::counterTriggerSql(const TableDef& def) const {
    std::vector<QString> result;
    for (const Field& f : def.fields)
        for (QString& t : m_ddl.counterTriggerSql(def, f, m_schema)) result.push_back(std::move(t));
    return result;
}

std::vector<QString> TableBuilder::triggerSql(const TableDef& def) const {
    std::vector<QString> result = m_ddl.keepTriggerSql(def, m_schema);
    for (QString& t : counterTriggerSql(def)) result.push_back(std::move(t));
    return result;
}

namespace {

// def with only its indexes that refuse a row (unique ones, the primary key among them), or
// only the others.
TableDef withIndexes(const TableDef& def, bool refusing) {
    // The fields are copied whole and only the indexes are filtered. The two halves, refusing true
    // and false, share no index and together give back all of them, so create followed by complete
    // builds each index once.
    TableDef part{def.name, def.fields, {}, {}};
    for (const Index& ix : def.indexes)
        if (ix.unique == refusing) part.indexes.push_back(ix);
    return part;
}

}  // namespace

// With Parts::All the table is finished here. Otherwise it gets only its unique indexes and
// counter triggers, ready for rows to come in, and complete must be called afterwards for the
// remaining indexes and the keep triggers.
void TableBuilder::create(TableDef def, Parts parts) {
    normalize(def);
    validate(def);
    if (m_catalog.find(m_schema, def.name))
        throw Error(err::TableExists, QString("La tabella '%1' esiste già.").arg(def.name));
    // Everything that changes the database sits between here and release: a failure in any step
    // leaves neither a table without a catalogue entry nor an entry without a table.
    Savepoint sp(m_conn);
    WholeStatements whole(m_conn);
    m_catalog.ensure(m_schema);
    m_conn.exec(utf8(m_ddl.createTableSql(def, m_schema, def.name)));
    const bool all = parts == Parts::All;
    for (const QString& s : m_ddl.indexSql(all ? def : withIndexes(def, true), m_schema))
        m_conn.exec(utf8(s));
    for (const QString& s : all ? triggerSql(def) : counterTriggerSql(def)) m_conn.exec(utf8(s));
    // The full definition is saved even when only part of it has been built; complete reads it
    // back to know which indexes are still to be made.
    m_catalog.save(def, m_schema);
    for (const Field& f : def.fields)
        if (f.autoIncrement) seedCounter(def.name, f.name);
    sp.release();
}

// The keep triggers come last: on the server their row function takes over the text rules
// the table's CHECKs kept while the rows came in.
void TableBuilder::complete(const QString& table) {
    // Read from the catalogue rather than passed in, so it is the normalized definition create
    // saved. Counter triggers are not made here because create makes them in either case.
    const TableDef def = m_catalog.get(table, m_schema);
    Savepoint sp(m_conn);
    WholeStatements whole(m_conn);
    for (const QString& s : m_ddl.indexSql(withIndexes(def, false), m_schema))
        m_conn.exec(utf8(s));
    for (const QString& s : m_ddl.keepTriggerSql(def, m_schema)) m_conn.exec(utf8(s));
    sp.release();
}

void TableBuilder::drop(const QString& table) {
    const TableDef def = m_catalog.get(table, m_schema);
    // Relations are checked on both sides before anything is dropped, so a refused drop has
    // changed nothing.
    for (const Relation& r : m_catalog.relations(m_schema))
        if (r.table.compare(def.name, Qt::CaseInsensitive) == 0 ||
            r.foreignTable.compare(def.name, Qt::CaseInsensitive) == 0)
            throw Error(3303, QString("Impossibile eliminare la tabella '%1': fa parte di una o "
                                      "più relazioni.").arg(def.name));
    Savepoint sp(m_conn);
    WholeStatements whole(m_conn);
    m_conn.exec(utf8(QString("DROP TABLE %1.%2").arg(quoteId(m_schema), quoteId(def.name))));
    m_catalog.remove(def.name, m_schema);
    // A counter left behind would be found by seedCounter when a table of the same name is created
    // later, and its numbering would go on from the old value instead of starting at 1.
    m_conn.exec(utf8(QString("DELETE FROM %1._ordivo_counters WHERE tbl = %2")
                         .arg(quoteId(m_schema), quoteText(def.name))));
    sp.release();
}

// Sets the counter to the next number to give out and returns it. The table must already exist
// with its rows in place, because the highest stored value is read from it.
qint64 TableBuilder::seedCounter(const QString& table, const QString& field, qint64 floor) {
    const QString s = quoteId(m_schema);
    const QVariant highest = m_conn.scalar(
        utf8(QString("SELECT max(%1) FROM %2.%3").arg(quoteId(field), s, quoteId(table))));
    const QVariant current = m_conn.scalar(utf8(m_ddl.peekCounterSql(m_schema)), {table, field});
    // The largest of three wins, so numbering never goes back. Highest 41, counter 10, floor 0
    // gives 42; highest 41 with the counter at 100, after later rows were deleted, stays at 100.
    // An empty table without a counter starts at 1, or at floor if that is higher.
    const qint64 next = std::max({highest.isNull() ? 1 : highest.toLongLong() + 1,
                                  current.isNull() ? 1 : current.toLongLong(), floor});
    const auto st = m_conn.prepare(utf8(m_ddl.setCounterSql(m_schema)));
    st->bindAll({table, field, next});
    st->step();
    return next;
}

// Brings a table to newDef with its rows, in place when the stored rows already fit, otherwise by
// copying them into a new table. The old definition is found under newDef's name, so the table
// itself cannot be renamed this way.
void TableBuilder::rebuild(const TableDef& newDef, const QHash<QString, QString>& renames) {
    TableDef def = newDef;
    normalize(def);
    validate(def);
    const TableDef old = m_catalog.get(def.name, m_schema);
    Savepoint sp(m_conn);
    WholeStatements whole(m_conn);
    // The order matters: relationNamesRenamed needs the equal field counts that sameRowsServe has
    // proved, and redefineInPlace, which changes the table, runs only when both tests allow it.
    if (sameRowsServe(old, def, renames) && !relationNamesRenamed(old, def) &&
        redefineInPlace(old, def)) {
        sp.release();
        return;
    }
    const QString s = quoteId(m_schema);
    const QString parked = def.name + "__rebuild";
    for (const QString& st : m_ddl.rebuildBeginSql()) m_conn.exec(utf8(st));
    // Runs the engine's closing statements on every way out, also when a step below throws. Being
    // declared last it is destroyed first, before the savepoint is undone; on the normal path the
    // savepoint has been released by then.
    struct RebuildEnd {
        Connection& c;
        ~RebuildEnd() {
            for (const QString& st : c.ddl().rebuildEndSql()) c.exec(utf8(st));
        }
    } rebuildEnd{m_conn};
    m_conn.exec(utf8(m_ddl.renameTableSql(m_schema, old.name, parked)));
    m_conn.exec(utf8(m_ddl.createTableSql(def, m_schema, def.name)));
    QStringList to, from, numbered;
    for (const Field& f : def.fields) {
        // With {"city": "Town"}, the new field City is filled from Town; a field without an entry
        // is filled from the old field of its own name. A new field that is no AutoNumber is in
        // neither list, so the INSERT leaves it to the column's default.
        const QString source = renames.value(f.name.toLower(), f.name);
        if (old.field(source)) {
            to << quoteId(f.name);
            from << quoteId(source);
        } else if (f.autoIncrement) {
            numbered << f.name;
        }
    }
    // Empty when no field comes from the old table; the INSERT would then have no columns to name.
    // Ordering by row id keeps the rows in their stored order.
    if (!to.isEmpty())
        m_conn.exec(utf8(QString("INSERT INTO %1.%2 (%3) SELECT %4 FROM %1.%5 ORDER BY %6")
                             .arg(s, quoteId(def.name), to.join(", "), from.join(", "),
                                  quoteId(parked), QString::fromStdString(m_conn.rowid()))));
    m_conn.exec(utf8(QString("DROP TABLE %1.%2").arg(s, quoteId(parked))));
    // A new AutoNumber numbers the rows already there in their stored order.
    for (const QString& f : numbered)
        m_conn.exec(utf8(QString("UPDATE %1.%2 SET %3 = %4")
                             .arg(s, quoteId(def.name), quoteId(f),
                                  QString::fromStdString(m_conn.rowid()))));
    // Indexes and triggers wait until the parked table is gone, since its indexes hold their names
    // until then. Made after the copy, the triggers also do not run for the copied rows. Those of
    // the relations went with the old table and are made again too.
    for (const QString& st : m_ddl.indexSql(def, m_schema)) m_conn.exec(utf8(st));
    for (const QString& st : triggerSql(def)) m_conn.exec(utf8(st));
    for (const QString& st : relationTriggerSql(def)) m_conn.exec(utf8(st));
    m_catalog.save(def, m_schema);
    for (const Field& f : def.fields)
        if (f.autoIncrement) seedCounter(def.name, f.name);
    sp.release();
}

// False means the engine cannot make the change in place, and the catalogue is then left alone.
// Table and catalogue change in two steps, so the caller must hold the savepoint around them.
bool TableBuilder::redefineInPlace(const TableDef& old, const TableDef& def) {
    if (!m_ddl.redefineInPlace(m_conn, old, def, m_schema)) return false;
    m_catalog.saveChanged(old, def, m_schema);
    return true;
}

// Returns false, without having called fill, when the change cannot be made in place; the
// unreleased savepoint then undoes what was begun. No renames are passed to sameRowsServe, so a
// definition with a renamed field is refused as well.
bool TableBuilder::retypeInPlace(TableDef def, const std::function<void()>& fill) {
    normalize(def);
    validate(def);
    const TableDef old = m_catalog.get(def.name, m_schema);
    Savepoint sp(m_conn);
    // Optional so that it can be ended before fill and started again after it. Declared after sp,
    // it is also destroyed before the savepoint is undone.
    std::optional<WholeStatements> whole(std::in_place, m_conn);
    if (!sameRowsServe(old, def, {}, true) || !redefineInPlace(old, def)) return false;
    // The keep triggers naming the new types would run for every row fill writes: they come
    // back once it has written, and the retyped columns are kept as their types hold them in
    // one pass, as the copy column's pass would keep them.
    for (const QString& t : m_ddl.dropKeepTriggerSql(def, m_schema)) m_conn.exec(utf8(t));
    whole.reset();  // the caller's statements keep their own savepoints
    fill();
    whole.emplace(m_conn);
    // Pairing old and new fields by position is sound here because sameRowsServe has compared the
    // counts.
    for (size_t i = 0; i < def.fields.size(); ++i)
        if (old.fields[i].type != def.fields[i].type)
            if (const QString keep = m_ddl.keepStoredSql(def, def.fields[i], m_schema);
                !keep.isEmpty())
                m_conn.exec(utf8(keep));
    for (const QString& t : m_ddl.keepTriggerSql(def, m_schema)) m_conn.exec(utf8(t));
    sp.release();
    return true;
}

bool TableBuilder::relationNames(const QString& table, const QString& field) const {
    for (const Relation& r : m_catalog.relations(m_schema))
        if (r.names(table, field)) return true;
    return false;
}

// Only for definitions with the same number of fields, which it pairs by position: the caller
// proves that first. A renamed field that a relation names sends rebuild to the full copy, where
// the relation triggers are made again.
bool TableBuilder::relationNamesRenamed(const TableDef& old, const TableDef& def) const {
    for (size_t i = 0; i < def.fields.size(); ++i)
        if (old.fields[i].name != def.fields[i].name &&
            relationNames(old.name, old.fields[i].name))
            return true;
    return false;
}

void TableBuilder::dropField(const QString& table, const QString& field) {
    TableDef def = m_catalog.get(table, m_schema);
    const int pos = def.fieldPosition(field);
    const Field dropped = def.fields[pos];
    def.fields.erase(def.fields.begin() + pos);
    normalize(def);
    // An index that still names the dropped field makes this throw, because the field is no longer
    // found in the definition. The index has to be dropped first.
    validate(def);
    // When the engine cannot drop the column in place, leaving this block undoes the savepoint
    // before rebuild opens its own. The definition is one field shorter than the stored one, so
    // rebuild always takes the copying path from here.
    if (!indexNames(def, dropped.name) && !relationNames(def.name, dropped.name)) {
        Savepoint sp(m_conn);
        WholeStatements whole(m_conn);
        if (m_ddl.dropColumnInPlace(m_conn, def, dropped, m_schema)) {
            m_catalog.save(def, m_schema);
            sp.release();
            return;
        }
    }
    rebuild(def);
}

void TableBuilder::addField(const QString& table, const Field& field,
                            const std::function<void()>& fill) {
    TableDef def = m_catalog.get(table, m_schema);
    if (def.field(field.name))
        fieldDefinedTwice(field.name);
    def.fields.push_back(field);
    normalize(def);
    validate(def);
    const Field& added = def.fields.back();
    // A Required field without a default cannot be added in place to a table with rows.
    if (added.autoIncrement || (added.required && !m_ddl.hasDefault(added))) {
        // Covers rebuild and fill together, so a failing fill also takes the new field back. No
        // WholeStatements here: fill is the caller's code, and rebuild declares its own.
        Savepoint sp(m_conn);
        rebuild(def);
        if (fill) fill();
        sp.release();
        return;
    }
    Savepoint sp(m_conn);
    std::optional<WholeStatements> whole(std::in_place, m_conn);
    m_conn.exec(utf8(m_ddl.addColumnSql(def, added, m_schema)));
    // Saved before fill runs, so that whatever fill does already finds the new column in the
    // catalogue.
    m_catalog.save(def, m_schema);
    // Filled before the keep triggers name the column, which would otherwise run for every
    // row; the rule is then kept in one pass.
    if (fill) {
        whole.reset();  // the caller's statements keep their own savepoints
        fill();
        whole.emplace(m_conn);
        if (const QString keep = m_ddl.keepStoredSql(def, added, m_schema); !keep.isEmpty())
            m_conn.exec(utf8(keep));
    }
    // The table's keep triggers are made again with the new column among theirs.
    for (const QString& t : m_ddl.dropKeepTriggerSql(def, m_schema)) m_conn.exec(utf8(t));
    for (const QString& t : m_ddl.keepTriggerSql(def, m_schema)) m_conn.exec(utf8(t));
    for (const QString& t : m_ddl.counterTriggerSql(def, added, m_schema)) m_conn.exec(utf8(t));
    sp.release();
}

void TableBuilder::createIndex(const QString& table, const Index& index) {
    TableDef def = m_catalog.get(table, m_schema);
    if (def.index(index.name))
        throw Error(err::IndexExists,
                    QString("La tabella '%1' ha già un indice denominato '%2'.")
                        .arg(def.name, index.name));
    def.indexes.push_back(index);
    normalize(def);
    validate(def);
    const Index& added = def.indexes.back();
    bool needsNotNull = false;
    // An index that requires values needs its fields declared NOT NULL in the table itself. If one
    // of them is still optional, creating the index is not enough and the table is rebuilt.
    for (const IndexField& f : added.fields)
        if (added.required && !def.field(f.name)->required) needsNotNull = true;
    if (needsNotNull) {
        rebuild(def);
        return;
    }
    Savepoint sp(m_conn);
    WholeStatements whole(m_conn);
    // The definition passed holds just the new index, so the list has its statement in front and
    // the existing indexes are not created a second time.
    m_conn.exec(utf8(m_ddl.indexSql(TableDef{def.name, {}, {added}, {}}, m_schema).front()));
    m_catalog.save(def, m_schema);
    sp.release();
}

void TableBuilder::dropIndex(const QString& table, const QString& index) {
    TableDef def = m_catalog.get(table, m_schema);
    const Index* ix = def.index(index);
    if (!ix)
        throw Error(err::ItemNotFound,
                    QString("Elemento non trovato in questo insieme: '%1'.").arg(index));
    const bool wasRequired = ix->required;
    // ix points into def.indexes and must not be used after the erase below, so what is needed
    // later is copied out first.
    const QString name = ix->name;
    std::erase_if(def.indexes, [&](const Index& i) { return i.name == name; });
    Savepoint sp(m_conn);
    WholeStatements whole(m_conn);
    // A required index has also shaped the table's own definition, so dropping the index alone
    // would leave its fields refusing Null. rebuild saves the catalogue itself, and its savepoint
    // nests inside this one.
    if (wasRequired) {
        rebuild(def);
    } else {
        m_conn.exec(utf8(m_ddl.dropIndexSql(m_schema, physicalIndexName(def.name, name))));
        m_catalog.save(def, m_schema);
    }
    sp.release();
}

}  // namespace ordivo::db::internal

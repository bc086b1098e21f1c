// Statements are cached by their text, so repeated edits of the same columns reuse one plan.
#include "platform/db/internal/RowWriter.h"

#include "platform/db/Error.h"
#include "platform/db/internal/DatabaseState.h"
#include "platform/db/internal/Ddl.h"
#include "platform/db/internal/FieldValue.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace ordivo::db::internal {

namespace {

std::string utf8(const QString& s) { return s.toStdString(); }

[[noreturn]] void rowGone() {
    throw Error(3167, "Il record è stato eliminato.");
}

}  // namespace

// The cached text for a statement kind over some fields of def, built by make on first use.
template <typename Make>
const std::string& writeText(const BaseTable& base, char kind, const FieldChanges& changes,
                             Make make) {
    // Field positions as the key's bytes, two each; the key's room is reused from call to call.
    thread_local std::string key;
    key.assign(1, kind);
    for (const auto& c : changes) {
        key += char(c.first & 0xff);
        key += char(c.first >> 8);
    }
    auto& cache = *base.writeSql;
    auto it = cache.find(key);
    if (it == cache.end()) it = cache.emplace(key, utf8(make())).first;
    return it->second;
}

namespace {

// The statement of the last write of a kind, so that rows of the same fields one after another
// find it without building their key and hashing its text at every row. It stands while the
// table's texts and the connection's cache are the ones it was taken from.
struct LastWrite {
    std::weak_ptr<const std::unordered_map<std::string, std::string>> texts;
    std::vector<int> fields;
    const Connection* connection = nullptr;
    std::uint64_t generation = 0;
    Statement* statement = nullptr;
};

bool sameWrite(const LastWrite& w, const BaseTable& base, const Connection& c,
               const FieldChanges& changes) {
    if (!w.statement || w.connection != &c || w.generation != c.cacheGeneration() ||
        w.fields.size() != changes.size())
        return false;
    // The weak pointer keeps the texts' control block, so no other table's takes its place.
    if (w.texts.owner_before(base.writeSql) || base.writeSql.owner_before(w.texts)) return false;
    for (size_t i = 0; i < changes.size(); ++i)
        if (w.fields[i] != changes[i].first) return false;
    return true;
}

LastWrite& lastWrite(char kind) {
    thread_local LastWrite kept[3];  // insert, insert giving the row back, update
    return kept[kind == 'I' ? 0 : kind == 'J' ? 1 : 2];
}

// The cached statement of writeText's text, reset and ready to bind as cached() gives it.
template <typename Make>
Statement& writeStatement(Connection& c, const BaseTable& base, char kind,
                          const FieldChanges& changes, Make make) {
    LastWrite& w = lastWrite(kind);
    if (sameWrite(w, base, c, changes)) {
        w.statement->reset();
        return *w.statement;
    }
    Statement& st = c.cached(writeText(base, kind, changes, make));
    w.texts = base.writeSql;
    w.fields.clear();
    for (const auto& change : changes) w.fields.push_back(change.first);
    w.connection = &c;
    w.generation = c.cacheGeneration();
    w.statement = &st;
    return st;
}

}  // namespace

qint64 insertRow(DatabaseState& db, const BaseTable& base, const FieldChanges& changes,
                 std::vector<QVariant>* stored) {
    Connection& c = db.connection();
    const TableDef& def = base.def;
    if (const std::optional<qint64> kept = c.queueInsert(def, changes, stored)) return *kept;
    // The server gives the stored row back with the insert, where its triggers have made it;
    // the file's triggers number the row after it is in, so it is read again.
    const bool returning = stored && c.dialect() == SqlDialect::Postgres;
    Statement& st = writeStatement(c, base, returning ? 'J' : 'I', changes, [&] {
        QStringList cols, marks;
        for (size_t i = 0; i < changes.size(); ++i) {
            cols << quoteId(def.fields[size_t(changes[i].first)].name);
            marks << c.mark(int(i) + 1);
        }
        QString tail = c.returningRowid();
        if (returning)
            for (const Field& f : def.fields) tail += ", " + quoteId(f.name);
        return (cols.isEmpty() ? QString("INSERT INTO %1 DEFAULT VALUES").arg(quoteId(def.name))
                               : QString("INSERT INTO %1 (%2) VALUES (%3)")
                                     .arg(quoteId(def.name), cols.join(", "), marks.join(", ")))
               + tail;
    });
    st.bindStoredAll(changes, def.fields);
    const bool row = st.step();
    const qint64 rowid = row ? st.columnInt64(0) : c.lastInsertRowid();
    if (returning && row) {
        stored->clear();
        for (int k = 0; k < int(def.fields.size()); ++k) stored->push_back(st.column(k + 1));
    }
    st.reset();
    if (stored && (!returning || !row)) *stored = readRow(db, base, rowid);
    return rowid;
}

void updateRow(DatabaseState& db, const BaseTable& base, qint64 rowid,
               const FieldChanges& changes) {
    Connection& c = db.connection();
    if (changes.empty()) return;
    const TableDef& def = base.def;
    if (c.queueUpdate(def, rowid, {}, changes)) return;
    Statement& st = writeStatement(c, base, 'U', changes, [&] {
        QStringList sets;
        for (size_t i = 0; i < changes.size(); ++i)
            sets << QString("%1 = %2").arg(quoteId(def.fields[size_t(changes[i].first)].name),
                                           c.mark(int(i) + 1));
        return QString("UPDATE %1 SET %2 WHERE %3 = %4")
            .arg(quoteId(def.name), sets.join(", "), c.rowidName(),
                 c.mark(int(changes.size()) + 1));
    });
    st.bindStoredAll(changes, def.fields);
    st.bind(int(changes.size() + 1), rowid);
    st.step();
    st.reset();
    if (db.connection().changes() == 0) rowGone();
}

void deleteRow(DatabaseState& db, const BaseTable& base, qint64 rowid) {
    Connection& c = db.connection();
    const TableDef& def = base.def;
    const std::string& text = writeText(base, 'D', {}, [&] {
        return QString("DELETE FROM %1 WHERE %2 = %3")
            .arg(quoteId(def.name), c.rowidName(), c.mark(1));
    });
    Statement& st = db.connection().cached(text);
    st.bind(1, rowid);
    st.step();
    st.reset();
    if (db.connection().changes() == 0) rowGone();
}

std::vector<QVariant> readRow(DatabaseState& db, const BaseTable& base, qint64 rowid) {
    Connection& c = db.connection();
    const TableDef& def = base.def;
    const std::string& text = writeText(base, 'R', {}, [&] {
        QStringList cols;
        for (const Field& f : def.fields) cols << quoteId(f.name);
        return QString("SELECT %1 FROM %2 WHERE %3 = %4")
            .arg(cols.join(", "), quoteId(def.name), c.rowidName(), c.mark(1));
    });
    Statement& st = db.connection().cached(text);
    st.bind(1, rowid);
    std::vector<QVariant> values;
    if (st.step())
        for (int c = 0; c < int(def.fields.size()); ++c) values.push_back(st.column(c));
    st.reset();
    if (values.empty()) rowGone();
    return values;
}

namespace {

// The key fields of base that find row again (positions in the definition) with their stored
// values.
FieldChanges keyValues(const BaseTable& base, const RowStore& store, const Row& row) {
    FieldChanges keys;
    for (int column : base.keyColumns) {
        int pos = -1;
        for (size_t i = 0; i < base.columnOf.size(); ++i)
            if (base.columnOf[i] == column) pos = int(i);
        keys.emplace_back(pos, toStorage(store.valueAt(row, size_t(column)),
                                         base.def.fields[size_t(pos)]));
    }
    return keys;
}

qint64 locateByKeys(DatabaseState& db, const BaseTable& base, const FieldChanges& keys) {
    Connection& c = db.connection();
    QStringList tests;
    QVariantList values;
    for (const auto& [pos, value] : keys) {
        const Field& f = base.def.fields[size_t(pos)];
        // "Same, Null included" is no condition the server's indexes answer: a key that holds
        // a value is looked up by equality.
        if (value.isNull()) {
            tests << quoteId(f.name) + " IS NULL";
            continue;
        }
        tests << QString("%1 = %2").arg(quoteId(f.name), c.mark(int(values.size()) + 1));
        values << value;
    }
    Statement& st = db.connection().cached(
        utf8(QString("SELECT %1 FROM %2 WHERE %3 LIMIT 2")
                 .arg(c.rowidName(), quoteId(base.def.name), tests.join(" AND "))));
    st.bindAll(values);
    const bool found = st.step();
    const qint64 rowid = found ? st.columnInt64(0) : 0;
    // Without its key in the result a row may not be told apart: never write a neighbour.
    const bool ambiguous = found && st.step();
    st.reset();
    if (!found) rowGone();
    if (ambiguous)
        throw Error(3073, QString("L'operazione deve usare una query aggiornabile: la riga di "
                                  "'%1' non è individuabile.").arg(base.def.name));
    return rowid;
}

}  // namespace

qint64 locateRow(DatabaseState& db, const BaseTable& base, const RowStore& store,
                 const Row& row) {
    if (row.rowid != 0) return row.rowid;
    return locateByKeys(db, base, keyValues(base, store, row));
}

// A row found by its key is found by the change itself where the engine can send it later.
void editRow(DatabaseState& db, const BaseTable& base, const RowStore& store, const Row& row,
             const FieldChanges& changes) {
    if (changes.empty()) return;
    if (row.rowid != 0) {
        updateRow(db, base, row.rowid, changes);
        return;
    }
    const FieldChanges keys = keyValues(base, store, row);
    if (db.connection().queueUpdate(base.def, 0, keys, changes)) return;
    updateRow(db, base, locateByKeys(db, base, keys), changes);
}

QVariant peekCounter(DatabaseState& db, const QString& table, const QString& field) {
    Connection& c = db.connection();
    return c.scalar(c.ddl().peekMainCounterSql(), {table, field});
}

}  // namespace ordivo::db::internal

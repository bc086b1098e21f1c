// A copy's row identities are those of the rows it was copied from: a row the statement added
// comes after them, and an UPDATE's or DELETE's rows are found again by them.
#include "platform/db/internal/TableMirror.h"

#include "platform/db/internal/DatabaseState.h"
#include "platform/db/internal/PlanRunner.h"
#include "platform/db/internal/RowTransfer.h"
#include "platform/db/internal/TableBuilder.h"
#include "platform/db/internal/sql/PgNames.h"

#include <QSet>

namespace ordivo::db::internal {

namespace {

// Compares names without regard to case, so a table counts as named however the statement spells
// it.
bool named(const std::vector<QString>& list, const QString& table) {
    for (const QString& t : list)
        if (t.compare(table, Qt::CaseInsensitive) == 0) return true;
    return false;
}

// Without a unique or primary index no row can be refused as a duplicate, so bringIn can leave the
// target of a lenient INSERT empty.
bool hasUniqueIndex(const TableDef& def) {
    for (const Index& ix : def.indexes)
        if (ix.unique || ix.primary) return true;
    return false;
}

// The order of def.fields fixes every position below: SELECT lists, inserted columns and kept rows
// all follow it, and the row identity is never among them.
QStringList columnsOf(const TableDef& def) {
    QStringList cols;
    for (const Field& f : def.fields) cols << quoteId(f.name);
    return cols;
}

QString sourceTable(const TableDef& def) { return "\"main\"." + quoteId(def.name); }

std::string utf8(const QString& s) { return s.toStdString(); }

}  // namespace

TableMirror::TableMirror(DatabaseState& state, const sql::Translation& t, bool lenient)
    : m_state(state), m_kind(t.kind) {
    for (const sql::Attachment& a : t.attachments) {
        // What the engine can attach itself is left out here and from m_attachments, so holds()
        // answers false for it.
        if (state.attachable(a.file)) continue;
        m_attachments.push_back(a);
        for (const QString& table : a.tables) bringIn(a, table, lenient);
    }
}

TableMirror::~TableMirror() = default;

bool TableMirror::holds(const QString& alias) const {
    for (const sql::Attachment& a : m_attachments)
        if (a.alias.compare(alias, Qt::CaseInsensitive) == 0) return true;
    return false;
}

// Finds the table in its own database's catalogue, makes the copy and fills it where the statement
// needs the rows. createCopy has to run first, since it sets the m.host that copyRows writes into.
void TableMirror::bringIn(const sql::Attachment& a, const QString& table, bool lenient) {
    const bool changed = a.changed.compare(table, Qt::CaseInsensitive) == 0;
    if (changed && m_kind == sql::StatementKind::SelectInto) return;  // made by selectInto
    OutsideDatabases::Outside& source = m_state.outside().at(a.file);
    std::optional<TableDef> def = source.catalog->find(table);
    if (!def) return;  // the statement fails on the host as for a missing table
    Mirrored m;
    m.source = &source;
    m.def = std::move(*def);
    createCopy(m, a.alias);
    const bool read = named(a.read, table);
    // Values are kept only for a changed table that is also read, and not for an INSERT, whose new
    // rows are told by identity alone.
    if (read || (changed && lenient && hasUniqueIndex(m.def)))
        copyRows(m, changed && read && m_kind != sql::StatementKind::Insert);
    // Moved last, so that m_changed carries the nextRowid and rows that copyRows filled in.
    if (changed) m_changed = std::move(m);
}

// The copy has the table's columns, rules and unique indexes in the host's own DDL, so it
// compares and refuses rows as the table itself does; the table's triggers stay with it.
// On SQLite a copy of the same shape is emptied, not made again: a recordset reads with the
// file's schema held, and a table is not dropped meanwhile.
void TableMirror::createCopy(Mirrored& m, const QString& alias) {
    Connection& host = m_state.connection();
    const bool server = host.dialect() == SqlDialect::Postgres;
    m.schema = server ? QStringLiteral("pg_temp") : alias;
    TableDef copy = m.def;
    // All servers' copies share one temporary schema, so there the name is built from the alias
    // too; on SQLite the alias is itself the schema and the table's own name serves.
    copy.name = m.name = server ? pgAttachedTable(alias, m.def.name) : m.def.name;
    m.host = quoteId(m.schema) + '.' + quoteId(m.name);
    QStringList ddl{host.ddl().createTableSql(copy, m.schema, m.name)};
    for (const QString& ix : host.ddl().indexSql(copy, m.schema)) ddl << ix;
    QString& made = m_state.outside().copyShape(m.host);
    // Both tests are needed: the DDL text must match in full, indexes included, and the table must
    // still exist under that schema. A server copy is dropped and made again each time.
    if (!server && made == ddl.join(';') && !host.storedTableName(m.schema, m.name).isEmpty()) {
        host.exec(utf8("DELETE FROM " + m.host));
        return;
    }
    host.exec(utf8("DROP TABLE IF EXISTS " + m.host));
    for (const QString& sql : ddl) host.exec(utf8(sql));
    // made refers to the remembered shape itself, so this is what the next statement's comparison
    // sees.
    made = ddl.join(';');
}

// Copies each row together with its identity and leaves nextRowid one above the highest. With
// identities 3 and 7 it becomes 8, so a row the statement adds gets 8 or more; an empty table
// leaves it at 1.
void TableMirror::copyRows(Mirrored& m, bool keep) {
    Connection& host = m_state.connection();
    Connection& from = *m.source->conn;
    const QStringList cols = columnsOf(m.def);
    const auto st = from.prepare(utf8(QString("SELECT %1, %2 FROM %3 ORDER BY 1")
                                          .arg(from.rowidName(), cols.join(", "),
                                               sourceTable(m.def))));
    RowInserter to(host, m.host, QStringList{host.rowidName()} + cols);
    while (st->step()) {
        to.add(*st, 0);
        const qint64 rowid = st->columnInt64(0);
        m.nextRowid = std::max(m.nextRowid, rowid + 1);
        if (!keep) continue;
        QVariantList row;
        // Column 0 is the identity, so field c is read from column c + 1.
        for (int c = 0; c < cols.size(); ++c) row << st->column(c + 1);
        m.rows.insert(rowid, row);
    }
    to.finish();
    // The rows came in with their identities given, so an engine that numbers apart from the rows
    // has to be told where to go on. Otherwise a new row could fall below nextRowid and
    // writeInserted would miss it. An empty text means there is nothing to run.
    const QString restart = host.ddl().rowidFromSql(m.schema, m.name, m.nextRowid);
    if (!restart.isEmpty()) host.exec(utf8(restart));
}

// The join comes before the savepoint: a server connection asked for a savepoint outside a
// transaction begins one of its own and commits it on release, apart from the handle's.
void TableMirror::startChange(OutsideDatabases::Outside& o) {
    m_state.outside().join(o, m_state.transactionLevel);
    if (!m_savepoint) m_savepoint.emplace(*o.conn);
}

void TableMirror::writeBack() {
    if (!m_changed) return;
    startChange(*m_changed->source);
    switch (m_kind) {
    case sql::StatementKind::Insert: writeInserted(*m_changed); break;
    case sql::StatementKind::Delete: writeDeleted(*m_changed); break;
    case sql::StatementKind::Update: writeUpdated(*m_changed); break;
    default: break;
    }
}

void TableMirror::release() {
    if (m_savepoint) m_savepoint->release();
    m_savepoint.reset();
}

// Takes the copy's rows from nextRowid upwards, in the order of their identities. The identity
// itself is not sent, so the outside table numbers the rows itself.
void TableMirror::writeInserted(const Mirrored& m) {
    Connection& host = m_state.connection();
    const QStringList cols = columnsOf(m.def);
    const auto st = host.prepare(utf8(QString("SELECT %1 FROM %2 WHERE %3 >= %4 ORDER BY %3")
                                          .arg(cols.join(", "), m.host, host.rowidName(),
                                               host.mark(1))));
    st->bind(1, m.nextRowid);
    RowInserter to(*m.source->conn, sourceTable(m.def), cols);
    while (st->step()) to.add(*st, 0);
    to.finish();
}

// A deleted row is one whose identity was copied in but is no longer in the copy: with 1, 2 and 3
// copied and 1 and 3 left, only 2 is deleted outside.
void TableMirror::writeDeleted(const Mirrored& m) {
    Connection& host = m_state.connection();
    const auto st = host.prepare(utf8("SELECT " + host.rowidName() + " FROM " + m.host));
    QSet<qint64> kept;
    while (st->step()) kept.insert(st->columnInt64(0));
    Connection& to = *m.source->conn;
    const QString head = QString("DELETE FROM %1 WHERE %2 IN (")
                             .arg(sourceTable(m.def), to.rowidName());
    QVariantList gone;
    const auto flush = [&] {
        // Guards the last call, which may find nothing pending and would otherwise write an empty
        // IN list.
        if (gone.isEmpty()) return;
        QStringList marks;
        for (int i = 1; i <= gone.size(); ++i) marks << to.mark(i);
        Statement& del = to.cached(utf8(head + marks.join(", ") + ')'));
        del.bindAll(gone);
        del.step();
        del.reset();
        gone.clear();
    };
    // Bounds the marks in one statement. 1200 deleted rows go as 500, 500 and 200, and the two
    // full batches share one cached text.
    constexpr int kBatch = 500;
    for (auto it = m.rows.cbegin(); it != m.rows.cend(); ++it) {
        if (kept.contains(it.key())) continue;
        gone << it.key();
        if (gone.size() == kBatch) flush();
    }
    flush();
}

// Only the rows whose values the statement changed go back, each by its row identity.
void TableMirror::writeUpdated(const Mirrored& m) {
    Connection& host = m_state.connection();
    const QStringList cols = columnsOf(m.def);
    const auto st = host.prepare(utf8(QString("SELECT %1, %2 FROM %3")
                                          .arg(host.rowidName(), cols.join(", "), m.host)));
    Connection& to = *m.source->conn;
    QStringList sets;
    // Marks count from 1 in field order and the identity takes the one after them: with three
    // fields the values are 1 to 3 and the identity is 4, as bound below.
    for (int c = 0; c < cols.size(); ++c) sets << cols[c] + " = " + to.mark(c + 1);
    const std::string update = utf8(QString("UPDATE %1 SET %2 WHERE %3 = %4")
                                        .arg(sourceTable(m.def), sets.join(", "),
                                             to.rowidName(), to.mark(int(cols.size()) + 1)));
    while (st->step()) {
        const qint64 rowid = st->columnInt64(0);
        QVariantList row;
        for (int c = 0; c < cols.size(); ++c) row << st->column(c + 1);
        if (m.rows.value(rowid) == row) continue;
        Statement& up = to.cached(update);
        up.bindAll(row);
        up.bind(int(cols.size()) + 1, rowid);
        up.step();
        up.reset();
    }
}

// Runs the SELECT on the host, where the other outside tables are already copied in, and moves its
// rows straight into the new table without a copy. Returns the number of rows written.
int TableMirror::selectInto(const sql::SelectIntoPlan& plan, const QVariantList& parameters) {
    const sql::Attachment* into = nullptr;
    for (const sql::Attachment& a : m_attachments)
        if (a.alias.compare(plan.schema, Qt::CaseInsensitive) == 0) into = &a;
    // The caller must have made sure that plan.schema is an alias copied in here, as holds()
    // tells.
    Q_ASSERT(into);
    OutsideDatabases::Outside& o = m_state.outside().at(into->file);
    const auto st = m_state.connection().prepare(plan.selectSql);
    st->bindAll(parameters);
    // The first row is fetched before the table is made: the definition can draw on it, and a
    // SELECT that fails at once has created nothing outside. With no row the table is still
    // created, empty.
    bool any = st->step();
    const TableDef def = selectIntoTable(plan, any ? st.get() : nullptr);
    // Precedes create, so that the new table and its catalogue rows lie inside the savepoint along
    // with the data.
    startChange(o);
    TableBuilder(*o.conn, *o.catalog).create(def);
    RowInserter to(*o.conn, sourceTable(def), columnsOf(def));
    // The statement already stands on its first row, so each pass adds before it steps; stepping
    // first would lose that row.
    for (; any; any = st->step()) to.add(*st, 0);
    to.finish();
    return to.rows();
}

}  // namespace ordivo::db::internal

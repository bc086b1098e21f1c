// Rows are read whole when the recordset opens: no statement stays open holding a shared lock
// against other workstations, and positions, bookmarks and clones are plain indexes.
#include "platform/db/internal/RowStore.h"

#include "platform/db/Error.h"
#include "platform/db/PlainValue.h"
#include "platform/db/internal/DatabaseState.h"
#include "platform/db/internal/Ddl.h"
#include "platform/db/internal/FieldValue.h"
#include "platform/db/internal/RowWriter.h"
#include "platform/db/internal/Statement.h"
#include "platform/db/internal/TableMirror.h"
#include "platform/vb/Dates.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <climits>
#include <cstdint>

namespace ordivo::db::internal {

namespace {

QString unbracket(const QString& name) {
    const QString t = name.trimmed();
    if (t.startsWith('[') && t.endsWith(']')) return t.mid(1, t.size() - 2);
    return t;
}

FieldType typeOfValue(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::LongLong: return FieldType::Long;
    case QMetaType::Double: return FieldType::Double;
    case QMetaType::QByteArray: return FieldType::LongBinary;
    default: return FieldType::Text;
    }
}

// The fields that find a row of def again: its primary key, else a unique index, when the
// result holds all their fields; else every field of def the result holds.
std::vector<int> keyColumnsFor(const BaseTable& base) {
    auto covered = [&](const Index& ix) {
        for (const IndexField& f : ix.fields)
            if (base.columnOf[size_t(base.def.fieldPosition(f.name))] < 0) return false;
        return true;
    };
    std::vector<const Index*> candidates;
    if (const Index* p = base.def.primaryIndex()) candidates.push_back(p);
    for (const Index& ix : base.def.indexes)
        if (ix.unique && !ix.primary) candidates.push_back(&ix);
    for (const Index* ix : candidates) {
        if (!covered(*ix)) continue;
        std::vector<int> cols;
        for (const IndexField& f : ix->fields)
            cols.push_back(base.columnOf[size_t(base.def.fieldPosition(f.name))]);
        return cols;
    }
    std::vector<int> cols;
    for (int c : base.columnOf)
        if (c >= 0) cols.push_back(c);
    return cols;
}

// Every field of base in row is Null: no row of base was joined (the other side of an outer
// join), or none that could be told apart.
// The result column of each field of base turned round, for a result of columns columns.
std::vector<int> positionsOf(const BaseTable& base, std::size_t columns) {
    std::vector<int> positions(columns, -1);
    for (std::size_t p = 0; p < base.columnOf.size(); ++p)
        if (const int c = base.columnOf[p]; c >= 0) positions[std::size_t(c)] = int(p);
    return positions;
}

bool onlyNulls(const BaseTable& base, const Row& row) {
    for (int c : base.columnOf)
        if (c >= 0 && !row.values[size_t(c)].isNull()) return false;
    return true;
}

}  // namespace

RowStore::RowStore(std::shared_ptr<DatabaseState> db, QString source, QVariantList parameters,
                   bool tableOnly)
    : m_db(std::move(db)), m_source(std::move(source)), m_parameters(std::move(parameters)),
      m_bases(std::make_shared<const std::vector<BaseTable>>()),
      m_rollbacks(&m_db->rollbacks) {
    const QString name = unbracket(m_source);
    // A name with blanks is a table only where the catalogue holds it ("Order Details").
    m_isTable = !name.isEmpty() && m_db->catalog().lookup(name) != nullptr;
    // A bare name is never a statement: a table it does not find is missing. A statement has
    // blanks, so the pattern is not run on one.
    static const QRegularExpression kBareName(QStringLiteral("^\\w+$"));
    if (!m_isTable && !name.isEmpty() && !name.contains(u' ') &&
        kBareName.match(name).hasMatch())
        throw Error(err::NoSuchTable, QString("Impossibile trovare la tabella '%1'.").arg(name));
    if (tableOnly && !m_isTable) {
        if (!name.contains(' '))
            throw Error(err::NoSuchTable,
                        QString("Impossibile trovare la tabella '%1'.").arg(name));
        throw Error(err::OperationNotSupported,
                    "Operazione non supportata per questo tipo di oggetto.");
    }
    if (m_isTable) m_source = name;
}

RowStore::~RowStore() {
    if (!m_db->isOpen()) return;
    if (m_walking) m_db->connection().removeOpenRead(this);
    m_db->releaseFiles(m_heldFiles);
}

// The rows read stay reachable where they came from, for edits written back through them.
void RowStore::holdFiles(const std::vector<sql::Attachment>& files) {
    m_db->holdFiles(files);
    m_db->releaseFiles(m_heldFiles);
    m_heldFiles = files;
}

std::shared_ptr<RowStore> RowStore::fromSqlite(std::shared_ptr<DatabaseState> db,
                                               std::string sqliteSql, QVariantList parameters) {
    auto store = std::make_shared<RowStore>(std::move(db), QString(), std::move(parameters),
                                            false);
    store->m_native = true;
    store->m_sql = std::move(sqliteSql);
    return store;
}

void RowStore::clearRows() {
    m_defaults.reset();
    rows.clear();
    m_edgeKeys.clear();
    m_cells.clear();
    m_bytes.clear();
    rowsChanged();
}

void RowStore::load() {
    m_checkedRollbacks = m_db->rollbacks;
    clearRows();
    m_loaded = false;
    if (m_isTable) loadTable();
    else loadQuery();
    live = int(rows.size());
    m_loaded = true;
}

const Index* RowStore::currentIndex() const {
    return m_index.isEmpty() || m_bases->empty() ? nullptr
                                                 : m_bases->front().def.index(m_index);
}

QString RowStore::mainTable() const {
    return m_bases->empty() ? QString() : m_bases->front().def.name;
}

void RowStore::reread(Row& row) {
    row.rollbacks = m_db->rollbacks;
    if (row.deleted) return;
    try {
        materialize(row);
        for (const BaseTable& base : *m_bases) {
            if (row.rowid == 0 && base.keyColumns.empty()) continue;  // not to be found again
            if (row.rowid == 0 && onlyNulls(base, row)) continue;  // an outer join's missing side
            const auto stored = readRow(*m_db, base, locateRow(*m_db, base, *this, row));
            for (size_t p = 0; p < base.columnOf.size(); ++p)
                if (const int c = base.columnOf[p]; c >= 0)
                    row.values[size_t(c)] = fromStorage(stored[p], base.def.fields[p].type);
        }
    } catch (const Error& e) {
        if (e.number() == 3073) return;  // the row cannot be told apart: kept as read
        if (e.number() != err::RecordDeleted) throw;
        row.deleted = true;  // its insert was undone
        --live;
    }
}

void RowStore::reviveRows() {
    // Every deletion here came before the rollbacks not looked at yet (deleting goes through
    // here first): one undid a deletion when its level was open around it.
    const auto& levels = m_db->rolledBackLevels;
    const qint64 lowest = *std::min_element(levels.begin() + m_checkedRollbacks, levels.end());
    m_checkedRollbacks = m_db->rollbacks;
    bool revived = false;
    for (Row& row : rows) {
        if (!row.deleted || row.deletedIn == 0 || lowest > row.deletedIn) continue;
        row.deleted = false;
        row.deletedIn = 0;
        ++live;
        revived = true;
        row.rollbacks = m_db->rollbacks - 1;  // read again: the row holds what is stored
        rereadAfterRollback(row);
    }
    if (revived) rowsChanged();
}

bool RowStore::findUniqueNames() const {
    QSet<QString> seen;
    for (const Field& f : fields) seen.insert(f.name.toLower());
    m_uniqueNames = seen.size() == qsizetype(fields.size()) ? 1 : 0;
    return m_uniqueNames == 1;
}

const std::string& RowStore::criterionSql(const std::string& criterionShape) {
    constexpr std::size_t kMaxCriteria = 64;  // a loop of finds uses one or two shapes
    if (auto it = m_criteria.find(criterionShape); it != m_criteria.end()) return it->second;
    std::string sql = sql::translateCriterion(criterionShape, mainTable(), db().catalog(),
                                             db().dialect()).sql;
    if (m_criteria.size() >= kMaxCriteria) m_criteria.clear();
    return m_criteria.emplace(criterionShape, std::move(sql)).first->second;
}

void RowStore::setIndex(const QString& indexName) {
    const TableDef& def = m_db->catalog().at(m_source);
    const Index* ix = indexName.isEmpty() ? nullptr : def.index(indexName);
    if (!indexName.isEmpty() && !ix)
        throw Error(err::ItemNotFound,
                    QString("'%1' non è un indice di questa tabella.").arg(indexName));
    m_index = ix ? ix->name : QString();
    if (m_loaded) load();
    else describeTable();
}

void RowStore::open() {
    if (!m_isTable) {
        load();
        return;
    }
    // A table's rows are read when first walked: opening it to add rows or to seek one key
    // must not read the whole table.
    clearRows();
    describeTable();
    m_loaded = false;
}

void RowStore::readRows() {
    m_checkedRollbacks = m_db->rollbacks;
    auto st = m_db->connection().prepare(m_sql);
    Statement& ref = *st;
    fetchOrWalk(ref, std::move(st), 1, true);
    live = int(rows.size());
    m_loaded = true;
}

void RowStore::openForwardOnly() {
    m_forwardOnly = true;
    open();
}

// A walk keeps its statement only on the file engine, whose statements read as they step, and
// only over fields whose types are known before their values are seen.
bool RowStore::walkable() const {
    if (!m_forwardOnly || m_remote || m_db->connection().dialect() != SqlDialect::Sqlite)
        return false;
    for (size_t c = 0; c < fields.size(); ++c)
        if (fields[c].sourceTable.isEmpty() && !m_typed[c]) return false;
    return true;
}

void RowStore::fetchOrWalk(Statement& st, std::unique_ptr<Statement> owned,
                           int firstValueColumn, bool keepRowid) {
    if (m_walking) endWalk();
    if (!walkable()) {
        fetch(st, firstValueColumn, keepRowid);
        if (!owned) st.reset();  // no read lock left behind
        return;
    }
    m_walkFirst = firstValueColumn;
    m_walkRowid = keepRowid;
    m_dropped = 0;
    m_walkCount = -1;
    // A source of one page reads whole, its statement ended at once, as any other.
    m_walking = fetch(st, m_walkFirst, m_walkRowid, kPageRows);
    if (!m_walking) {
        st.reset();
        m_walk = std::move(owned);
        return;
    }
    m_walk = owned ? std::move(owned) : m_db->connection().takeCached(st.sql());
    m_db->connection().addOpenRead(this);
}

void RowStore::endWalk() {
    m_walking = false;
    m_walk->reset();  // no read lock left behind
    if (m_db->isOpen()) m_db->connection().removeOpenRead(this);
}

bool RowStore::readNextPage() {
    if (!m_walking) return false;
    m_dropped += int(rows.size());
    rows.clear();
    m_cells.clear();
    m_bytes.clear();
    rowsChanged();
    m_checkedRollbacks = m_db->rollbacks;
    if (!fetch(*m_walk, m_walkFirst, m_walkRowid, kPageRows)) endWalk();
    live = int(rows.size());
    return true;
}

void RowStore::readToEnd() {
    if (!m_walking) return;
    m_walking = false;  // the connection let go of this walk already
    const std::size_t before = rows.size();
    fetch(*m_walk, m_walkFirst, m_walkRowid);
    m_walk->reset();
    live += int(rows.size() - before);
}

int RowStore::walkCount() {
    if (!m_walking) return m_dropped + live;
    if (m_walkCount < 0) {
        // Asked inside the walk's own reading of the file, so it counts the rows it walks; a
        // table's rows are counted without reading their fields.
        const std::string sql =
            m_isTable ? "SELECT count(*) FROM " + quoteIdUtf8(m_source)
                      : "SELECT count(*) FROM (" + m_walk->sql() + ") AS jet_c";
        const auto count = m_db->connection().prepare(sql);
        count->bindAll(m_parameters.mid(0, count->parameterCount()));
        m_walkCount = count->step() ? int(count->columnInt64(0)) : 0;
    }
    return m_walkCount;
}

void RowStore::restartWalk() {
    if (m_dropped == 0) return;
    if (m_walking) endWalk();
    clearRows();
    m_walk->bindAll(m_parameters.mid(0, m_walk->parameterCount()));
    m_dropped = 0;
    m_walkCount = -1;
    m_checkedRollbacks = m_db->rollbacks;
    m_walking = fetch(*m_walk, m_walkFirst, m_walkRowid, kPageRows);
    if (m_walking) m_db->connection().addOpenRead(this);
    else m_walk->reset();
    live = int(rows.size());
}

std::optional<Row> RowStore::seekEqual(const QVariantList& keys) {
    const Index* ix = currentIndex();
    const int n = std::min(int(keys.size()), int(ix->fields.size()));
    const StoreLayout& layout = *m_layout;
    if (layout.seekKeys != n) {  // seeks on one index mostly give as many keys
        QStringList tests;
        for (int k = 0; k < n; ++k)
            tests << QString("%1 = %2").arg(quoteId(ix->fields[size_t(k)].name),
                                            m_db->connection().mark(k + 1));
        layout.seekCondition = tests.join(" AND ").toStdString();
        layout.seekSql = layout.lookupHead + layout.seekCondition + layout.lookupTail;
        layout.seekKeys = n;
    }
    return firstOf(layout.seekSql, n == keys.size() ? keys : keys.mid(0, n));
}

// A server only: the keys go as rows of a VALUES list, each finding its first row in index
// order as a seek of its own would, through the index. Joined with the table as a whole, a
// table the planner thought small was read whole and hashed under the archive's collation for
// every statement. Statements of a few sizes come again and stay prepared: the keys are padded
// with the last one.
std::vector<std::optional<Row>> RowStore::seekEach(const std::vector<QVariantList>& keyList) {
    const Index* ix = currentIndex();
    Connection& conn = m_db->connection();
    const size_t width = ix->fields.size();
    size_t size = 2;
    while (size < keyList.size()) size *= 2;
    QStringList names{"ordivo_n"}, matches;
    for (size_t k = 0; k < width; ++k) {
        names << QString("ordivo_k%1").arg(k + 1);
        matches << "t." + quoteId(ix->fields[k].name) + " = v." + names.back();
    }
    QString text = "WITH v(" + names.join(", ") + ") AS (VALUES ";
    int mark = 0;
    for (size_t r = 0; r < size; ++r) {
        text += (r ? ", (" : "(") + QString::number(r);
        for (size_t k = 0; k < width; ++k) {
            const QString m = conn.mark(++mark);
            const Field& f = fields[size_t(m_indexColumns[k])];
            text += ", " + (r ? m : conn.ddl().valueMark(m, f, conn.noCase()));
        }
        text += ')';
    }
    text += QString(") SELECT v.ordivo_n, f.* FROM v CROSS JOIN LATERAL (SELECT %1, %2 FROM %4 "
                    "AS t WHERE %5 ORDER BY %3 LIMIT 1) AS f")
                .arg(conn.rowidName(), m_columns, m_order, quoteId(m_source), matches.join(" AND "));
    Statement& st = conn.cached(text.toStdString());
    mark = 0;
    for (size_t r = 0; r < size; ++r) {
        const QVariantList& keys = keyList[std::min(r, keyList.size() - 1)];
        for (size_t k = 0; k < width; ++k) st.bind(++mark, keys[qsizetype(k)]);
    }
    std::vector<std::optional<Row>> found(keyList.size());
    while (st.step()) {
        const qint64 n = st.columnInt64(0);
        if (n < qint64(keyList.size())) found[size_t(n)] = lookedUp(st, 1);
    }
    st.reset();
    return found;
}

std::optional<Row> RowStore::firstWhere(const std::string& condition,
                                        const QVariantList& values) {
    return firstOf(m_layout->lookupHead + condition + m_layout->lookupTail, values);
}

std::optional<Row> RowStore::firstOf(const std::string& text, const QVariantList& values) {
    Statement& st = m_db->connection().cached(text);
    for (int k = 0; k < values.size(); ++k) st.bind(k + 1, values[k]);
    std::optional<Row> found;
    if (st.step()) found = lookedUp(st, 0);
    st.reset();
    return found;
}

// A row of a lookup: its rowid in column first, the fields after it.
Row RowStore::lookedUp(const Statement& st, int first) {
    if (m_raw.size() != fields.size()) markRawColumns();
    Row row;
    row.compact = true;
    row.own = std::make_shared<CellCopy>();
    row.own->cells.reserve(fields.size());
    st.readCells(first + 1, int(fields.size()), row.own->cells, row.own->bytes);
    row.rowid = st.columnInt64(first);
    row.rollbacks = m_db->rollbacks;
    return row;
}

void RowStore::loadTable() {
    describeTable();
    ensureLoaded();
}

StoreLayout RowStore::layout() const {
    uniqueNames();
    StoreLayout kept;
    kept.fields = fields;
    kept.bases = m_bases;
    kept.typed = m_typed;
    kept.fieldByName = fieldByName;
    kept.rowids = m_rowids;
    kept.uniqueNames = m_uniqueNames;
    kept.plainSql = m_plainSql;
    kept.sql = m_sql;
    kept.columns = m_columns;
    kept.order = m_order;
    kept.indexColumns = m_indexColumns;
    kept.indexDescending = m_indexDescending;
    if (m_isTable) {
        kept.lookupHead = QString("SELECT %1, %2 FROM %3 WHERE ")
                              .arg(m_db->connection().rowidName(), m_columns, quoteId(m_source))
                              .toStdString();
        kept.lookupTail = " ORDER BY " + m_order.toStdString() + " LIMIT 1";
    }
    return kept;
}

void RowStore::keepLayout(const std::string& key) {
    m_layout = std::make_shared<StoreLayout>(layout());
    m_db->keepStoreLayout(key, m_layout);
}

void RowStore::useLayout(std::shared_ptr<const StoreLayout> kept) {
    m_layout = std::move(kept);
    const StoreLayout& layout = *m_layout;
    fields = layout.fields;
    m_bases = layout.bases;
    m_typed = layout.typed;
    fieldByName = layout.fieldByName;
    m_rowids = layout.rowids;
    m_uniqueNames = layout.uniqueNames;
}

void RowStore::describeTable() {
    const std::string key = ("\x01" + m_source + '\x01' + m_index).toLower().toStdString();
    if (auto kept = m_db->storeLayout(key)) {
        useLayout(kept);
        m_plainSql = kept->plainSql;
        m_sql = kept->sql;
        m_columns = kept->columns;
        m_order = kept->order;
        m_indexColumns = kept->indexColumns;
        m_indexDescending = kept->indexDescending;
        return;
    }
    describeTableColumns();
    keepLayout(key);
}

void RowStore::describeTableColumns() {
    BaseTable base;
    base.def = m_db->catalog().get(m_source);
    QStringList cols;
    m_layout.reset();
    fields.clear();
    m_uniqueNames = -1;
    m_typed.clear();
    fieldByName.clear();
    for (size_t i = 0; i < base.def.fields.size(); ++i) {
        const Field& f = base.def.fields[i];
        cols << quoteId(f.name);
        base.columnOf.push_back(int(i));
        fields.push_back(f);
        m_typed.push_back(true);
        fieldByName.insert(f.name, int(i));
        fieldByName.insert(f.name.toLower(), int(i));
        fieldByName.insert((base.def.name + '.' + f.name).toLower(), int(i));
    }
    const QString rowid = m_db->connection().rowidName();
    QString order = rowid;
    m_indexColumns.clear();
    m_indexDescending.clear();
    if (const Index* ix = base.def.index(m_index)) {
        QStringList keys;
        for (const IndexField& f : ix->fields) {
            keys << sortKey(quoteId(f.name), f.descending,
                            m_db->connection().dialect() == SqlDialect::Postgres);
            m_indexColumns.push_back(base.def.fieldPosition(f.name));
            m_indexDescending.push_back(f.descending);
        }
        order = keys.join(", ") + ", " + rowid;
    }
    m_plainSql = QString("SELECT %1 FROM %2").arg(cols.join(", "), quoteId(base.def.name))
                     .toStdString();
    m_sql = QString("SELECT %1, %2 FROM %3 ORDER BY %4")
                .arg(rowid, cols.join(", "), quoteId(base.def.name), order).toStdString();
    m_columns = cols.join(", ");
    m_order = order;
    base.positionOf = positionsOf(base, fields.size());
    m_bases = std::make_shared<const std::vector<BaseTable>>(1, std::move(base));
}

void RowStore::loadQuery() {
    if (m_native) {
        auto st = m_db->connection().prepare(m_sql);
        Statement& ref = *st;
        ref.bindAll(m_parameters.mid(0, ref.parameterCount()));
        describeColumns(ref, 0);
        fetchOrWalk(ref, std::move(st), 0, false);
        inferExpressionTypes();
        return;
    }
    const auto held = m_db->prepareShared(m_source);  // attaching may translate again
    const sql::Translation& t = held->translation;
    if (m_parameters.size() < t.parameterCount)
        throw Error(err::TooFewParameters,
                    QString("Parametri insufficienti. Previsto %1.").arg(t.parameterCount));
    m_remote = t.kind == sql::StatementKind::Select && t.remote &&
               !m_db->attachable(t.remote->file);
    if (m_remote) {
        loadRemote(t);
        return;
    }
    const auto outside = m_db->reach(t);  // copies in tables of another engine's database
    holdFiles(t.attachments);
    std::vector<sql::ResultColumn> crosstabNames;
    if (t.kind == sql::StatementKind::Transform) {
        const auto& plan = std::get<sql::TransformPlan>(t.plan);
        if (!plan.readCellsSql.empty()) {
            loadCrosstab(plan);
            return;
        }
        std::vector<QVariant> values = plan.fixedValues;
        if (!plan.valuesSql.empty()) {
            const auto v = m_db->connection().prepare(plan.valuesSql);
            v->bindAll(m_parameters);
            while (v->step()) values.push_back(v->column(0));
        }
        m_sql = sql::pivotSql(plan, values, m_db->dialect());
        for (const std::string& h : plan.headNames)
            crosstabNames.push_back({QString::fromStdString(h), std::nullopt, 0});
        for (const QString& name : sql::pivotColumnNames(plan, values))
            crosstabNames.push_back({name, std::nullopt, 0});
    } else if (t.kind == sql::StatementKind::Select) {
        m_sql = t.sql;
    } else {
        throw Error(err::InvalidOperation, "Operazione non valida: l'istruzione non è una query.");
    }
    // Rows of one table come with their rowids: an edit then finds its row without a search.
    const bool withRowid = t.kind == sql::StatementKind::Select && !t.rowidSql.empty();
    const std::string& text = withRowid ? t.rowidSql : m_sql;
    const int first = withRowid ? 1 : 0;
    // A query opened again (a document's rows, recalculated) is described once. An outside
    // file's columns may differ from one attachment to the next: attaching another file under
    // the name, or a change of its schema, renews the catalogue's generation and with it the
    // layouts kept. Tables copied in from another engine renew nothing: described afresh.
    const bool keep = t.kind == sql::StatementKind::Select && !m_db->copiesIn(t);
    auto kept = keep ? m_db->storeLayout(text) : nullptr;
    Statement* again = kept ? &m_db->connection().cached(text) : nullptr;
    // An attached file's table changed by this very transaction (its schema held as it was):
    // a layout of another width is not this statement's.
    if (again && !t.attachments.empty() &&
        again->columnCount() != first + int(kept->fields.size()))
        again = nullptr;
    if (again) {
        useLayout(kept);
        Statement& st = *again;
        st.bindAll(m_parameters.mid(0, st.parameterCount()));
        fetchOrWalk(st, nullptr, first, m_rowids);
    } else {
        auto owned = m_db->connection().prepare(text);
        Statement& st = *owned;
        st.bindAll(m_parameters.mid(0, st.parameterCount()));
        // The server folds result names; the translation keeps them as Jet wrote them.
        const bool folded = m_db->connection().dialect() == SqlDialect::Postgres;
        const auto* names = t.kind == sql::StatementKind::Transform ? &crosstabNames : &t.columns;
        describeColumns(st, first, folded ? names : nullptr);
        m_rowids = withRowid && m_bases->size() == 1;
        typeFromTranslation(t);
        if (keep) keepLayout(text);
        fetchOrWalk(st, std::move(owned), first, m_rowids);
    }
    inferExpressionTypes();
}

// Rows all from a database the engine cannot attach: read where they are, so nothing is copied
// in; no field is of a table here, so none is written through.
void RowStore::loadRemote(const sql::Translation& t) {
    Connection& there = *m_db->outside().at(t.remote->file).conn;
    const auto st = there.prepare(t.remote->selectSql);
    st->bindAll(m_parameters.mid(0, st->parameterCount()));
    m_sql = t.sql;
    describeColumns(*st, 0, &t.columns);
    m_rowids = false;
    typeFromTranslation(t);
    fetch(*st, 0, false);
    inferExpressionTypes();
}

const std::string& RowStore::derivableSql() {
    if (m_isTable) return m_plainSql;
    if (m_remote) m_db->reach(m_db->translate(m_source));
    return m_sql;
}

// An expression the translator knows to give a date or a Yes/No value reads as one.
void RowStore::typeFromTranslation(const sql::Translation& t) {
    if (t.kind != sql::StatementKind::Select || t.columns.size() != fields.size()) return;
    for (size_t c = 0; c < fields.size(); ++c)
        if (fields[c].sourceTable.isEmpty() && t.columns[c].type) {
            fields.edit(c).type = *t.columns[c].type;
            m_typed[c] = true;
        }
}

// A paged store learns an expression's type from the first value its pages give.
void RowStore::inferTypesFrom(const Row& row) {
    for (size_t c = 0; c < fields.size(); ++c) {
        if (!fields[c].sourceTable.isEmpty() || m_typed[c]) continue;
        if (const QVariant v = valueAt(row, c); !v.isNull()) {
            fields.edit(c).type = typeOfValue(v);
            m_typed[c] = true;
        }
    }
}

void RowStore::inferExpressionTypes() {
    // Other expression columns take the type of their first value.
    for (size_t c = 0; c < fields.size(); ++c) {
        if (!fields[c].sourceTable.isEmpty() || m_typed[c]) continue;
        for (const Row& r : rows)
            if (const QVariant v = valueAt(r, c); !v.isNull()) {
                fields.edit(c).type = typeOfValue(v);
                break;
            }
    }
}

void RowStore::describeColumns(Statement& st, int first,
                               const std::vector<sql::ResultColumn>* names, int count) {
    if (count < 0) count = st.columnCount() - first;
    if (names && qsizetype(names->size()) != count) names = nullptr;
    m_layout.reset();
    fields.clear();
    m_uniqueNames = -1;
    m_typed.clear();
    fieldByName.clear();
    std::vector<BaseTable> bases;
    for (int c = 0; c < count; ++c) {
        Field f;
        f.name = names ? (*names)[size_t(c)].name : st.columnName(c + first);
        const QString table = st.originTable(c + first);
        const QString column = st.originColumn(c + first);
        // Only tables of this file are written through; an attached file's rows are read-only
        // here even when a table of the same name exists in both.
        if (!m_remote && !table.isEmpty() &&
            st.originDatabase(c + first) == QLatin1String("main")) {
            auto base = std::find_if(bases.begin(), bases.end(), [&](const BaseTable& b) {
                return b.def.name.compare(table, Qt::CaseInsensitive) == 0;
            });
            if (base == bases.end()) {
                if (auto def = m_db->catalog().find(table)) {
                    bases.push_back({*def, std::vector<int>(def->fields.size(), -1), {}});
                    base = bases.end() - 1;
                }
            }
            if (base != bases.end()) {
                const int pos = base->def.fieldPosition(column);
                if (pos >= 0) {
                    const QString name = f.name;
                    f = base->def.fields[size_t(pos)];
                    f.name = name;
                    if (base->columnOf[size_t(pos)] < 0)
                        base->columnOf[size_t(pos)] = c;
                    else
                        base->twinColumns = true;
                    fieldByName.insert((base->def.name + '.' + f.sourceField).toLower(), c);
                }
            }
        }
        addField(std::move(f));
    }
    for (BaseTable& b : bases) {
        b.keyColumns = keyColumnsFor(b);
        b.positionOf = positionsOf(b, fields.size());
    }
    m_bases = std::make_shared<const std::vector<BaseTable>>(std::move(bases));
}

void RowStore::addField(Field f) {
    const int c = int(fields.size());
    f.ordinal = c;
    m_typed.push_back(false);
    if (!fieldByName.contains(f.name.toLower())) {
        fieldByName.insert(f.name.toLower(), c);
        fieldByName.insert(f.name, c);
    }
    fields.push_back(std::move(f));
}

void RowStore::markRawColumns() {
    m_raw.assign(fields.size(), false);
    for (size_t c = 0; c < fields.size(); ++c)  // untyped expressions keep what SQLite gives
        m_raw[c] = fields[c].sourceTable.isEmpty() && !m_typed[c];
}

bool RowStore::fetch(Statement& st, int firstValueColumn, bool keepRowid, int limit) {
    const int n = int(fields.size());
    markRawColumns();
    const int rollbacks = m_db->rollbacks;
    const std::size_t firstRow = rows.size(), firstByte = m_bytes.size();
    if (limit >= 0) {  // a page of a walk: its room stays from page to page
        rows.reserve(firstRow + std::size_t(limit));
        m_cells.reserve(m_cells.size() + std::size_t(limit) * fields.size());
    } else if (m_layout) {
        reserveAsLastRead(*m_layout);
    }
    const std::size_t end = limit >= 0 ? firstRow + std::size_t(limit) : SIZE_MAX;
    while (rows.size() < end && st.step()) {
        Row& row = rows.emplace_back();
        row.compact = true;
        row.firstCell = m_cells.size();
        row.serial = ++m_lastSerial;
        row.rollbacks = rollbacks;
        if (keepRowid) row.rowid = st.columnInt64(0);
        st.readCells(firstValueColumn, n, m_cells, m_bytes);
    }
    if (limit >= 0) return rows.size() == end;
    if (m_layout) {
        m_layout->rowsRead = rows.size() - firstRow;
        m_layout->bytesRead = m_bytes.size() - firstByte;
    }
    return false;
}

void RowStore::reserveAsLastRead(const StoreLayout& layout) {
    const std::size_t expected = layout.rowsRead + layout.rowsRead / 16;  // a few more allowed
    rows.reserve(rows.size() + expected);
    m_cells.reserve(m_cells.size() + expected * fields.size());
    m_bytes.reserve(m_bytes.size() + layout.bytesRead + layout.bytesRead / 16);
}

namespace {

// Appends text as UTF-8; plain ASCII, most of what rows hold, byte for byte. Gives the bytes.
std::size_t appendUtf8(std::string& bytes, const QString& text) {
    const std::size_t at = bytes.size();
    const qsizetype n = text.size();
    bytes.resize(at + std::size_t(n));
    const char16_t* units = reinterpret_cast<const char16_t*>(text.constData());
    for (qsizetype i = 0; i < n; ++i) {
        if (units[i] >= 0x80) {
            const QByteArray utf8 = text.toUtf8();
            bytes.resize(at);
            bytes.append(utf8.constData(), std::size_t(utf8.size()));
            return std::size_t(utf8.size());
        }
        bytes[at + std::size_t(i)] = char(units[i]);
    }
    return std::size_t(n);
}

// What Statement::column gives for a cell.
QVariant rawValue(const Cell& cell, const std::string& bytes) {
    switch (cell.kind) {
    case Cell::Integer:
        return cell.integer >= INT_MIN && cell.integer <= INT_MAX ? QVariant(int(cell.integer))
                                                                  : QVariant(cell.integer);
    case Cell::Real: return QVariant(cell.real);
    case Cell::Text: return QVariant(QString::fromUtf8(bytes.data() + cell.offset, cell.size));
    case Cell::Blob: return QVariant(QByteArray(bytes.data() + cell.offset, cell.size));
    default: return {};
    }
}

}  // namespace

QVariant RowStore::cellValue(const Cell& cell, const std::string& bytes, std::size_t c) const {
    if (cell.kind == Cell::Null) return {};
    if (m_raw[c]) return rawValue(cell, bytes);
    // The usual stored kind of each type converts directly; anything else as fromStorage does.
    switch (fields[c].type) {
    case FieldType::Date:
        if (cell.kind == Cell::Real) return vb::toDateTime(cell.real);
        if (cell.kind == Cell::Integer) return vb::toDateTime(double(cell.integer));
        break;
    case FieldType::Currency: case FieldType::Single: case FieldType::Double:
        if (cell.kind == Cell::Real) return QVariant(cell.real);
        if (cell.kind == Cell::Integer) return QVariant(double(cell.integer));
        break;
    case FieldType::Byte: case FieldType::Integer: case FieldType::Long:
        if (cell.kind == Cell::Integer) return QVariant(int(cell.integer));
        break;
    case FieldType::Boolean:
        if (cell.kind == Cell::Integer) return QVariant(cell.integer != 0 ? -1 : 0);
        break;
    case FieldType::Text: case FieldType::Memo: case FieldType::Guid:
        if (cell.kind == Cell::Text)
            return QVariant(QString::fromUtf8(bytes.data() + cell.offset, cell.size));
        break;
    default: break;
    }
    return fromStorage(rawValue(cell, bytes), fields[c].type);
}

// cellValue's value with no QVariant made where it is Null or a plain number. It answers the
// number kinds cellValue makes directly, the same way (kept apart: cellValue is every read's
// path, and going through this one made a walk of a dynaset 15% slower); the rest is
// cellValue's.
PlainValue RowStore::cellPlainValue(const Cell& cell, const std::string& bytes, std::size_t c,
                                    QVariant& other) const {
    if (cell.kind == Cell::Null) return {};
    const bool integer = cell.kind == Cell::Integer;
    if (m_raw[c]) {
        if (cell.kind == Cell::Real) return {PlainValue::Double, cell.real};
        if (integer && cell.integer >= INT_MIN && cell.integer <= INT_MAX)
            return {PlainValue::Int, double(cell.integer)};
    } else {
        switch (fields[c].type) {
        case FieldType::Currency: case FieldType::Single: case FieldType::Double:
            if (cell.kind == Cell::Real) return {PlainValue::Double, cell.real};
            if (integer) return {PlainValue::Double, double(cell.integer)};
            break;
        case FieldType::Byte: case FieldType::Integer: case FieldType::Long:
            if (integer) return {PlainValue::Int, double(int(cell.integer))};
            break;
        case FieldType::Boolean:
            if (integer) return {PlainValue::Int, cell.integer != 0 ? -1.0 : 0.0};
            break;
        default: break;
        }
    }
    other = cellValue(cell, bytes, c);
    return {PlainValue::Other, 0};
}

PlainValue RowStore::plainValueAt(const Row& row, std::size_t c, QVariant& other) const {
    if (row.compact)
        return row.own ? cellPlainValue(row.own->cells[c], row.own->bytes, c, other)
                       : cellPlainValue(m_cells[row.firstCell + c], m_bytes, c, other);
    return plainValueOf(row.values[c], other);
}

PlainValue RowStore::copiedPlainValue(const CellCopy& copy, std::size_t c,
                                      QVariant& other) const {
    return cellPlainValue(copy.cells[c], copy.bytes, c, other);
}

// Where cellValue makes a QString of the cell's bytes as they are.
std::optional<QByteArrayView> RowStore::storedText(const Cell& cell, const std::string& bytes,
                                                   std::size_t c) const {
    if (cell.kind != Cell::Text || c >= m_raw.size() || m_raw[c]) return std::nullopt;
    const FieldType type = fields[c].type;
    if (type != FieldType::Text && type != FieldType::Memo && type != FieldType::Guid)
        return std::nullopt;
    return QByteArrayView(bytes.data() + cell.offset, qsizetype(cell.size));
}

std::optional<QByteArrayView> RowStore::storedTextAt(const Row& row, std::size_t c) const {
    if (!row.compact) return std::nullopt;
    return row.own ? storedText(row.own->cells[c], row.own->bytes, c)
                   : storedText(m_cells[row.firstCell + c], m_bytes, c);
}

// A crosstab read in one pass over its rows: the cells come in the crosstab's order, each with
// the place of its row and of its column, and the rows are laid out from them here.
void RowStore::loadCrosstab(const sql::TransformPlan& plan) {
    const auto st = m_db->connection().prepare(plan.readCellsSql);
    st->bindAll(m_parameters.mid(0, st->parameterCount()));
    const int heads = int(plan.headNames.size());
    // The server folds result names; the plan keeps them as Jet writes them.
    std::vector<sql::ResultColumn> names;
    for (const std::string& h : plan.headNames)
        names.push_back({QString::fromStdString(h), std::nullopt, 0});
    describeColumns(*st, 0, &names, heads);
    m_rowids = false;
    const int width = heads + 4;  // headings, pivot, value, row place, column place
    const int pivotAt = heads, valueAt = heads + 1, rowAt = heads + 2, columnAt = heads + 3;
    std::vector<Cell> cells;  // their text goes straight to the store's bytes
    while (st->step()) st->readCells(0, width, cells, m_bytes);
    std::vector<QVariant> values;
    for (std::size_t at = 0; at < cells.size(); at += std::size_t(width)) {
        const auto column = std::size_t(cells[at + columnAt].integer);
        if (column > values.size()) values.resize(column);
        if (!values[column - 1].isValid())  // a Null pivot value stays Null, not unset
            values[column - 1] = cells[at + pivotAt].kind == Cell::Null
                                     ? QVariant::fromValue(nullptr)
                                     : rawValue(cells[at + pivotAt], m_bytes);
    }
    for (const QString& name : sql::pivotColumnNames(plan, values)) {
        Field f;
        f.name = name;
        addField(std::move(f));
    }
    markRawColumns();
    const std::size_t n = fields.size();
    const int rollbacks = m_db->rollbacks;
    Cell empty;
    empty.integer = 0;
    qint64 place = 0;
    for (std::size_t at = 0; at < cells.size(); at += std::size_t(width)) {
        if (cells[at + rowAt].integer != place) {
            place = cells[at + rowAt].integer;
            Row& row = rows.emplace_back();
            row.compact = true;
            row.firstCell = m_cells.size();
            row.serial = ++m_lastSerial;
            row.rollbacks = rollbacks;
            m_cells.insert(m_cells.end(), cells.begin() + std::ptrdiff_t(at),
                           cells.begin() + std::ptrdiff_t(at) + heads);
            m_cells.resize(m_cells.size() + n - std::size_t(heads), empty);
        }
        m_cells[rows.back().firstCell + std::size_t(heads) +
                std::size_t(cells[at + columnAt].integer) - 1] = cells[at + valueAt];
    }
    m_sql = sql::pivotSql(plan, values, m_db->dialect());  // for recordsets derived from this one
    inferExpressionTypes();
}

std::vector<QVariant> RowStore::valuesOf(const Row& row) const {
    if (!row.compact) return row.values;
    std::vector<QVariant> values;
    values.reserve(fields.size());
    for (size_t c = 0; c < fields.size(); ++c) values.push_back(cellValue(row, c));
    return values;
}

void RowStore::copyCells(const Row& row, CellCopy& copy) const {
    if (row.own) {
        copy.cells = row.own->cells;
        copy.bytes = row.own->bytes;
        return;
    }
    const auto first = m_cells.begin() + std::ptrdiff_t(row.firstCell);
    copy.cells.assign(first, first + std::ptrdiff_t(fields.size()));
    copy.bytes.clear();
    for (Cell& cell : copy.cells) {
        if (cell.kind != Cell::Text && cell.kind != Cell::Blob) continue;
        const std::size_t at = copy.bytes.size();
        copy.bytes.append(m_bytes, cell.offset, cell.size);
        cell.offset = at;
    }
}

void RowStore::writeCells(const Row& row, const std::vector<int>& written,
                          const std::vector<QVariant>& values) {
    std::vector<Cell>& cells = row.own ? row.own->cells : m_cells;
    std::string& bytes = row.own ? row.own->bytes : m_bytes;
    const std::size_t first = row.own ? 0 : row.firstCell;
    for (const int column : written) {
        const std::size_t c = std::size_t(column);
        const QVariant& v = values[c];
        Cell cell;
        switch (v.typeId()) {
        case QMetaType::UnknownType: case QMetaType::Nullptr: cell.integer = 0; break;
        case QMetaType::Bool:
            cell.kind = Cell::Integer;
            cell.integer = v.toBool() ? -1 : 0;
            break;
        case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong:
        case QMetaType::ULongLong: case QMetaType::Short: case QMetaType::UShort:
        case QMetaType::Char: case QMetaType::SChar: case QMetaType::UChar:
            cell.kind = v.isNull() ? Cell::Null : Cell::Integer;
            cell.integer = v.toLongLong();
            break;
        case QMetaType::Double:  // what most writes store: read where it is held
            cell.kind = v.isNull() ? Cell::Null : Cell::Real;
            cell.real = *static_cast<const double*>(v.constData());
            break;
        case QMetaType::Float:
            cell.kind = v.isNull() ? Cell::Null : Cell::Real;
            cell.real = v.toDouble();
            break;
        case QMetaType::QByteArray: {
            const QByteArray b = v.toByteArray();
            cell.kind = v.isNull() ? Cell::Null : Cell::Blob;
            cell.size = std::uint32_t(b.size());
            cell.offset = bytes.size();
            bytes.append(b.constData(), std::size_t(b.size()));
            break;
        }
        case QMetaType::QString:
            cell.kind = v.isNull() ? Cell::Null : Cell::Text;
            cell.offset = bytes.size();
            cell.size =
                std::uint32_t(appendUtf8(bytes, *static_cast<const QString*>(v.constData())));
            break;
        default: {
            cell.kind = v.isNull() ? Cell::Null : Cell::Text;
            cell.offset = bytes.size();
            cell.size = std::uint32_t(appendUtf8(bytes, v.toString()));
            break;
        }
        }
        cells[first + c] = cell;
    }
}

void RowStore::materialize(Row& row) const {
    if (!row.compact) return;
    row.values = valuesOf(row);
    row.compact = false;
    row.own.reset();
}

const std::shared_ptr<const NewRowDefaults>& RowStore::defaults() {
    if (!m_defaults) {
        auto made = std::make_shared<NewRowDefaults>();
        for (const Field& f : fields) {
            made->values.push_back(f.sourceTable.isEmpty() ? QVariant() : defaultValue(f));
            // A default the field refuses is left to fail where it is written, as before.
            try {
                made->stored.emplace_back(toStorage(made->values.back(), f));
            } catch (const Error&) {
                made->stored.emplace_back(std::nullopt);
            }
        }
        m_defaults = std::move(made);
    }
    return m_defaults;
}

int RowStore::indexOfSerial(qint64 serial) const {
    // Rows are numbered in the order read: until one is placed elsewhere, a row's number
    // tells its place, without hashing every row.
    if (serial > 0 && serial <= qint64(rows.size()) && rows[size_t(serial - 1)].serial == serial)
        return int(serial - 1);
    if (m_serialIndex.isEmpty())
        for (int i = 0; i < int(rows.size()); ++i) m_serialIndex.insert(rows[size_t(i)].serial, i);
    return m_serialIndex.value(serial, -1);
}

int RowStore::indexOfRowid(qint64 rowid) const {
    if (m_rowidIndex.isEmpty())
        for (int i = 0; i < int(rows.size()); ++i)
            if (!rows[size_t(i)].deleted) m_rowidIndex.insert(rows[size_t(i)].rowid, i);
    return m_rowidIndex.value(rowid, -1);
}

int RowStore::compareKey(const Row& row, const QVariantList& keys) const {
    for (int k = 0; k < keys.size() && k < int(m_indexColumns.size()); ++k) {
        int d = compareValues(valueAt(row, size_t(m_indexColumns[size_t(k)])), keys[k]);
        if (m_indexDescending[size_t(k)]) d = -d;
        if (d != 0) return d;
    }
    return 0;
}

int RowStore::boundary(const QVariantList& keys, bool lower) const {
    int lo = 0, hi = int(rows.size());
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        const int d = compareKey(rows[size_t(mid)], keys);
        if (d < 0 || (!lower && d == 0)) lo = mid + 1;
        else hi = mid;
    }
    return lo;
}

int RowStore::insertPosition(const std::vector<QVariant>& values) const {
    if (m_indexColumns.empty()) return int(rows.size());
    QVariantList keys;
    for (int c : m_indexColumns) keys << values[size_t(c)];
    return boundary(keys, false);
}

}  // namespace ordivo::db::internal

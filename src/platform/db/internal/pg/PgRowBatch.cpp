// A row may wait only when the server could not refuse it: no trigger on insert but the
// layer's own (kept values, the counter), no constraint but the field rules checked here, no
// unique index but the row identity and the AutoNumber, whose numbers the batch takes itself
// under the counter's lock. A change may wait when no trigger but the layer's kept values fires
// on the fields it writes and none of them is held unique; the row is found by its identity or
// by its key's values, and the statement tells how many rows each change found, so a row gone
// meanwhile (3167) or one not told apart (3073) fails the batch. Whatever the server
// holds that the batch cannot see still fails the batch as a whole (see PgConnection for what
// the transaction then does).
#include "platform/db/internal/pg/PgRowBatch.h"

#include "platform/db/Error.h"
#include "platform/db/internal/FieldValue.h"
#include "platform/db/internal/Statement.h"
#include "platform/db/internal/pg/PgConnection.h"
#include "platform/db/internal/pg/PgDdl.h"
#include "platform/db/internal/pg/PgStatement.h"
#include "platform/db/internal/sql/PgNames.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <memory>

namespace ordivo::db::internal {

namespace {

// New rows one statement carries; the server takes at most 65535 parameters a statement.
constexpr int kRowsAtOnce = 1000;
constexpr int kMaxParameters = 65535;
// Changes go in fewer, longer statements: each one hashes every row of the table under the
// archive's collation, so a bulk change sent 1,000 rows at a time hashed the table once each.
constexpr int kChangesAtOnce = 10000;
// Row identities are asked for in blocks growing to this, so a short transaction wastes few.
constexpr int kLargestBlock = 1024;
// Past this many rows kept, they go without waiting while the caller makes the next ones: the
// client and the server then work at once. Changes found by key wait for longer statements.
constexpr int kRowsAhead = 256;
// Identities held for the rows made while the kept ones are stored.
constexpr int kRowidsAhead = 4 * kLargestBlock;

const QString kGone = QStringLiteral("ordivo:3167"), kTwice = QStringLiteral("ordivo:3073");

std::function<void(const QStringList&)>& planProbe() {
    static std::function<void(const QStringList&)> probe;
    return probe;
}

// Rows of one statement of a group of kind with width values a row.
int rowsAtOnce(bool inserts, int width) {
    return std::min(inserts ? kRowsAtOnce : kChangesAtOnce, kMaxParameters / std::max(width, 1));
}

// The rows the next statement of a group takes, of left still to go: a full statement's worth,
// or short of it (when split) the largest power of two, so statements of a few sizes come
// again and stay prepared; one of each size was parsed and planned afresh, at a cost near the
// rows' storing. Changes found by key are not split: each statement hashes the table.
int piece(bool split, int left, int most) {
    if (left >= most || !split) return std::min(left, most);
    return int(std::bit_floor(unsigned(left)));
}

bool isNumber(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::UInt:
    case QMetaType::ULongLong: case QMetaType::Double:
        return true;
    default: return false;
    }
}

bool wholeWithin(const QVariant& v, qint64 low, qint64 high) {
    if (!isNumber(v)) return false;
    const double d = v.toDouble();
    if (v.typeId() == QMetaType::Double && d != std::trunc(d)) return false;
    if (v.typeId() == QMetaType::ULongLong) return v.toULongLong() <= quint64(high);
    const qint64 n = v.typeId() == QMetaType::Double ? qint64(d) : v.toLongLong();
    return std::isfinite(d) && n >= low && n <= high;
}

// A text that no comparison without regard to case takes for the empty one: it holds a letter,
// a digit or a printable character of plain ASCII.
bool plainlyNotEmpty(const QString& s) {
    for (const QChar c : s)
        if (c.isLetterOrNumber() || (c.unicode() > 0x20 && c.unicode() < 0x7f)) return true;
    return false;
}

// Whether the server stores v in f's column as it is, by every rule the layer gives a column.
bool storedAsIs(const Field& f, const QVariant& v) {
    if (v.isNull()) return true;  // a required column is checked apart
    switch (f.type) {
    case FieldType::Text: case FieldType::Memo: {
        if (v.typeId() != QMetaType::QString) return false;
        const QString& s = *static_cast<const QString*>(v.constData());
        // Characters outside the basic plane count once on the server, twice here: never more.
        if (f.type == FieldType::Text && (f.size <= 0 || s.size() > f.size)) return false;
        return f.allowZeroLength || plainlyNotEmpty(s);
    }
    case FieldType::Guid: return v.typeId() == QMetaType::QString;
    case FieldType::Byte: return wholeWithin(v, 0, 255);
    case FieldType::Integer: case FieldType::Boolean: return wholeWithin(v, -32768, 32767);
    case FieldType::Long: return wholeWithin(v, -2147483648LL, 2147483647LL);
    case FieldType::Currency: case FieldType::Single: case FieldType::Double:
    case FieldType::Date:
        return isNumber(v) && std::isfinite(v.toDouble());
    case FieldType::Binary: case FieldType::LongBinary:
        return v.typeId() == QMetaType::QByteArray;
    }
    return false;
}

bool endsWithFieldRule(const QString& name) {
    return name.endsWith(":len") || name.endsWith(":zl") || name.endsWith(":range");
}

// A key value as the row's finding compares it, or empty when this side cannot tell equal
// values apart as the server's comparison does.
QString foundBy(const PgConnection& conn, const QVariant& v) {
    if (v.isNull()) return {};
    if (v.typeId() == QMetaType::QString) {
        const std::optional<QString> text = conn.keyText(v.toString());
        return text ? 's' + *text : QString();
    }
    if (!isNumber(v)) return {};
    // The value's bits tell equal numbers as the server compares them, once the two zeros are
    // one; writing the number's digits took a good part of a change's keeping.
    const double d = v.toDouble() == 0 ? 0.0 : v.toDouble();
    return 'n' + QString::number(std::bit_cast<quint64>(d), 16);
}

}  // namespace

class PgRowBatch::Busy {
public:
    explicit Busy(PgRowBatch& batch) : m_batch(batch), m_was(batch.m_busy) {
        batch.m_busy = true;
    }
    ~Busy() { m_batch.m_busy = m_was; }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

private:
    PgRowBatch& m_batch;
    bool m_was;
};

// Asked for every row: the table's key and its columns' names are made once, as folding
// names took a fifth of a load's time on the client.
const PgRowBatch::Proof& PgRowBatch::proofFor(const TableDef& def) {
    if (def.name != m_lastTable) {
        m_lastTable = def.name;
        m_lastKey = def.name.toLower();
    }
    const QString& key = m_lastKey;
    const int version = m_conn.schemaVersion();
    if (auto it = m_proofs.find(key);
        it != m_proofs.end() && it->version == version && it->columns.size() == def.fields.size())
        return *it;
    Proof p;
    p.version = version;
    for (const Field& f : def.fields) p.columns.push_back(pgIdentifier(f.name));
    QSet<QString> allowedTriggers{pgIdentifier(def.name + "__keep")};
    const QString keptOnChange = pgIdentifier(def.name + "__keep_update");
    QString counterColumn;
    int counters = 0;
    for (size_t k = 0; k < def.fields.size(); ++k) {
        const Field& f = def.fields[k];
        if (!f.autoIncrement) continue;
        ++counters;
        p.counter = int(k);
        counterColumn = pgIdentifier(f.name);
        allowedTriggers.insert(pgIdentifier(def.name + "__" + f.name + "__number"));
    }
    qint64 oid = 0;
    bool found = false;
    {
        const auto st = m_conn.prepare(
            "SELECT c.oid, pg_catalog.pg_get_serial_sequence(c.oid::regclass::text, "
            "'jet_rowid'), c.relrowsecurity, (SELECT count(*) FROM pg_catalog.pg_rewrite r "
            "WHERE r.ev_class = c.oid) FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace "
            "n ON n.oid = c.relnamespace WHERE n.nspname = 'main' AND c.relname = $1 AND "
            "c.relkind = 'r'");
        st->bind(1, pgIdentifier(def.name));
        found = st->step() && !st->columnIsNull(1) && st->columnInt64(2) == 0 &&
                st->columnInt64(3) == 0;
        if (found) {
            oid = st->columnInt64(0);
            p.sequence = st->column(1).toString();
        }
    }
    if (!found) return *m_proofs.insert(key, std::move(p));
    bool open = counters <= 1, changeable = true;
    {
        // On insert a trigger that is not the layer's own may refuse a row. On a change any
        // trigger but the kept values', the server's own (a foreign key's) included, guards the
        // fields it fires on, or every field when it names none.
        const auto st = m_conn.prepare(
            "SELECT t.tgname, (t.tgtype & 4) <> 0 AND NOT t.tgisinternal, (t.tgtype & 16) <> 0, "
            "(SELECT string_agg(a.attname, ',') FROM pg_catalog.pg_attribute a WHERE "
            "a.attrelid = t.tgrelid AND a.attnum = ANY (t.tgattr::int2[])) FROM "
            "pg_catalog.pg_trigger t WHERE t.tgrelid = $1 AND (t.tgtype & 20) <> 0");
        st->bind(1, oid);
        while (st->step()) {
            const QString name = st->column(0).toString();
            if (st->columnInt64(1) != 0 && !allowedTriggers.contains(name)) open = false;
            if (st->columnInt64(2) == 0 || name == keptOnChange) continue;
            if (st->columnIsNull(3)) changeable = false;
            else
                for (const QString& column : st->column(3).toString().split(','))
                    p.guarded.insert(column);
        }
    }
    {  // the field rules are checked here; any other constraint is not
        const auto st = m_conn.prepare(
            "SELECT contype::text, conname FROM pg_catalog.pg_constraint WHERE conrelid = $1");
        st->bind(1, oid);
        while (st->step()) {
            const QString type = st->column(0).toString();
            if (!(type == "u" || type == "p" || type == "n" ||
                  (type == "c" && endsWithFieldRule(st->column(1).toString()))))
                open = changeable = false;
        }
    }
    {
        // New rows: unique only the row identity and the AutoNumber, both given here. Changes:
        // a field held unique is never written by one.
        const auto st = m_conn.prepare(
            "SELECT i.indnatts, i.indexprs IS NULL AND i.indpred IS NULL, a.attname FROM "
            "pg_catalog.pg_index i CROSS JOIN LATERAL unnest(i.indkey::int2[]) AS k(attnum) "
            "LEFT JOIN pg_catalog.pg_attribute a ON a.attrelid = i.indrelid AND a.attnum = "
            "k.attnum WHERE i.indrelid = $1 AND i.indisunique");
        st->bind(1, oid);
        while (st->step()) {
            const QString column = st->column(2).toString();
            // An expression's or a condition's fields are not known here.
            if (column.isEmpty() || st->columnInt64(1) == 0) changeable = false;
            p.guarded.insert(column);
            if (!(st->columnInt64(0) == 1 && !column.isEmpty() &&
                  (column == "jet_rowid" || column == counterColumn)))
                open = false;
        }
    }
    {
        const auto st = m_conn.prepare(
            "SELECT attname, atthasdef FROM pg_catalog.pg_attribute WHERE attrelid = $1 AND "
            "attnum > 0 AND NOT attisdropped AND attnotnull AND attname <> 'jet_rowid'");
        st->bind(1, oid);
        while (st->step()) {
            const QString column = st->column(0).toString();
            p.required.insert(column);
            if (st->columnInt64(1) != 0) p.defaulted.insert(column);
        }
    }
    p.open = open;
    p.changeable = changeable;
    for (const QString& column : p.columns) {
        p.requiredAt.push_back(p.required.contains(column));
        p.guardedAt.push_back(p.guarded.contains(column));
    }
    return *m_proofs.insert(key, std::move(p));
}

void PgRowBatch::takeRowids(const QString& sequence, int count) {
    std::deque<qint64>& held = m_rowids[sequence];
    Statement& st = m_conn.cached(
        "SELECT pg_catalog.nextval($1::regclass) FROM pg_catalog.generate_series(1, $2)");
    st.bindAll({sequence, count});
    while (st.step()) held.push_back(st.columnInt64(0));
    st.reset();
}

qint64 PgRowBatch::nextRowid(const QString& sequence) {
    std::deque<qint64>& held = m_rowids[sequence];
    if (held.empty()) {
        int& block = m_blocks[sequence];
        block = std::clamp(block * 2, 16, kLargestBlock);
        takeRowids(sequence, block);
    }
    const qint64 rowid = held.front();
    held.pop_front();
    return rowid;
}

// Rows kept are about to go, unawaited, and the rows after them are made while the server
// stores them: they must need no round trip, which would wait for the statements to end. A
// row identity asked for then stopped the client for the whole statement.
void PgRowBatch::holdRowidsAhead(const QString& sequence) {
    const int held = int(m_rowids[sequence].size());
    if (held < kRowsAhead) takeRowids(sequence, kRowidsAhead - held);
}

// The caller is told only of the row it gave last, so a send failing on its way (a cancel, the
// connection lost) must not leave the rows kept before it quietly unwritten: they are all
// dropped, this one too, and their level refused at its end.
void PgRowBatch::sendAhead(const QString* sequence) {
    try {
        if (sequence != nullptr) holdRowidsAhead(*sequence);
        send(false);
    } catch (...) {
        discard();
        m_conn.loseLevel(std::current_exception());
        throw;
    }
}

bool PgRowBatch::goesAhead() const {
    if (m_rows >= kRowsAtOnce) return true;
    const auto byKey = [](const Group& g) { return g.kind == Kind::ByKey; };
    return m_rows >= kRowsAhead && std::none_of(m_groups.begin(), m_groups.end(), byKey);
}

std::optional<qint64> PgRowBatch::nextNumber(const TableDef& def, const Field& counter) {
    const QString key = def.name.toLower();
    auto it = m_numbers.find(key);
    if (it == m_numbers.end()) {
        const QVariant next = m_conn.scalar(PgDdl::reserveCounterSql("main").toStdString(),
                                            {def.name, counter.name});
        if (next.isNull()) return std::nullopt;
        it = m_numbers.insert(key, next.toLongLong());
    }
    return (*it)++;
}

std::optional<qint64> PgRowBatch::add(const TableDef& def,
                                         const std::vector<std::pair<int, QVariant>>& changes,
                                         std::vector<QVariant>* stored) {
    if (!m_conn.inTransaction()) return std::nullopt;  // each row stands alone: it goes now
    const Busy busy(*this);
    const Proof& p = proofFor(def);
    if (!p.open) return std::nullopt;
    int given = 0;
    for (const auto& [position, value] : changes) {
        if (position == p.counter) return std::nullopt;  // a number of its own may be taken
        const Field& f = def.fields[size_t(position)];
        if (!storedAsIs(f, value)) return std::nullopt;
        if (p.requiredAt[size_t(position)]) {
            if (value.isNull()) return std::nullopt;
            ++given;
        }
    }
    // A required column the row leaves out needs its default.
    if (given < p.required.size()) {
        QSet<QString> missing = p.required;
        for (const auto& change : changes)
            missing.remove(p.columns[size_t(change.first)]);
        for (const QString& column : missing)
            if (!p.defaulted.contains(column)) return std::nullopt;
    }
    std::optional<qint64> number;
    if (p.counter >= 0) {
        number = nextNumber(def, def.fields[size_t(p.counter)]);
        if (!number) return std::nullopt;
    }
    const qint64 rowid = nextRowid(p.sequence);

    Group* group = joinable(Kind::Insert, def.name, rowid, [&](const Group& g) {
        return g.positions.size() == changes.size() + 1 &&
               std::equal(changes.begin(), changes.end(), g.positions.begin(),
                          [](const auto& c, int position) { return c.first == position; });
    });
    if (!group) {
        group = &m_groups.emplace_back();
        group->table = def.name;
        for (const auto& change : changes) {
            const Field& f = def.fields[size_t(change.first)];
            group->positions.push_back(change.first);
            group->columns << quoteId(f.name);
            group->reals.push_back(PgDdl::storedAsDouble(f));
        }
        group->positions.push_back(p.counter);
        if (number) group->columns << quoteId(def.fields[size_t(p.counter)].name);
        group->columns << "jet_rowid";
        group->reals.resize(size_t(group->columns.size()), false);
    }
    for (const auto& change : changes) group->values.push_back(change.second);
    if (number) {
        group->values.emplace_back(*number);
        group->counterField = def.fields[size_t(p.counter)].name;
        group->lastNumber = std::max(group->lastNumber, *number);
    }
    group->values.emplace_back(rowid);
    group->rowids.insert(rowid);
    ++group->rows;
    ++m_rows;

    if (stored) {
        stored->assign(def.fields.size(), QVariant());
        std::vector<bool> written(def.fields.size(), false);
        for (const auto& [position, value] : changes) {
            (*stored)[size_t(position)] = value;
            written[size_t(position)] = true;
        }
        for (size_t k = 0; k < def.fields.size(); ++k) {
            if (written[k]) continue;
            if (int(k) == p.counter) (*stored)[k] = *number;
            else (*stored)[k] = toStorage(defaultValue(def.fields[k]), def.fields[k]);
        }
    }
    if (goesAhead()) sendAhead(&p.sequence);
    return rowid;
}

bool PgRowBatch::update(const TableDef& def, qint64 rowid,
                        const std::vector<std::pair<int, QVariant>>& keys,
                        const std::vector<std::pair<int, QVariant>>& changes) {
    if (!m_conn.inTransaction() || changes.empty() || (rowid == 0 && keys.empty()))
        return false;
    const Busy busy(*this);
    const Proof& p = proofFor(def);
    if (!p.changeable) return false;
    for (const auto& [position, value] : changes) {
        const Field& f = def.fields[size_t(position)];
        if (p.guardedAt[size_t(position)] || !storedAsIs(f, value)) return false;
        if (value.isNull() && p.requiredAt[size_t(position)]) return false;
    }
    // What finds the row, as the server compares it; by key, which fields are Null, for the
    // condition to say so (an index answers only equality).
    // A change of a key field may make its row one a later change's key finds: that change
    // goes in a later statement, to meet it as one at a time would.
    QString finds, after;
    QString nulls;
    if (rowid != 0) {
        finds = QString::number(rowid);
    } else {
        nulls.reserve(qsizetype(keys.size()));
        bool keyChanged = false;
        for (const auto& [position, value] : keys) {
            const Field& f = def.fields[size_t(position)];
            const auto compared = [&](const QVariant& v, QString& part) {
                if (v.isNull()) return true;
                part = storedAsIs(f, v) ? foundBy(m_conn, v) : QString();
                return !part.isEmpty();
            };
            QString old, changed;
            if (!compared(value, old)) return false;
            nulls += value.isNull() ? '1' : '0';
            const auto it = std::find_if(changes.begin(), changes.end(),
                                         [&](const auto& c) { return c.first == position; });
            if (it != changes.end()) {
                if (!compared(it->second, changed)) return false;
                keyChanged = true;
            }
            finds += old;
            finds += QChar(0x1f);
            after += it != changes.end() ? changed : old;
            after += QChar(0x1f);
        }
        if (!keyChanged) after.clear();  // finds the row as before
    }

    std::vector<int> positions;
    for (const auto& change : changes) positions.push_back(change.first);
    if (rowid != 0) positions.push_back(-1);
    else
        for (const auto& key : keys) positions.push_back(key.first);
    const Kind kind = rowid != 0 ? Kind::ByRowid : Kind::ByKey;
    // A row found twice in one statement would take one of its changes only: the second goes in
    // a statement after the first.
    const auto sameShape = [&](const Group& g) {
        return g.positions == positions && g.nulls == nulls && !g.found.contains(finds);
    };
    Group* group = nullptr;
    if (rowid != 0) {
        group = joinable(kind, def.name, rowid, sameShape);
    } else if (!m_groups.empty() && m_groups.back().kind == kind &&
               m_groups.back().table == def.name && sameShape(m_groups.back())) {
        group = &m_groups.back();
    }
    if (!group) {
        group = &m_groups.emplace_back();
        group->kind = kind;
        group->table = def.name;
        group->positions = positions;
        group->nulls = nulls;
        QStringList names, sets, matches;
        const QString noCase = m_conn.noCase();
        const auto value = [&](const Field& f, const QString& name) {
            names << name;
            group->casts << m_conn.ddl().valueMark("%1", f, noCase);
            group->reals.push_back(PgDdl::storedAsDouble(f));
        };
        for (size_t i = 0; i < changes.size(); ++i) {
            const Field& f = def.fields[size_t(changes[i].first)];
            value(f, QString("c%1").arg(i + 1));
            sets << quoteId(f.name) + " = v." + names.back();
        }
        if (rowid != 0) {
            names << "r";
            group->casts << "CAST(%1 AS bigint)";
            group->reals.push_back(false);
            matches << "t.jet_rowid = v.r";
        } else {
            QStringList nullKeys;
            for (size_t i = 0; i < keys.size(); ++i) {
                const Field& f = def.fields[size_t(keys[i].first)];
                if (nulls[int(i)] == '1') {
                    nullKeys << "t." + quoteId(f.name);
                    continue;
                }
                value(f, QString("k%1").arg(i + 1));
                matches << "t." + quoteId(f.name) + " = v." + names.back();
            }
            // Without the table's figures the planner takes each "IS NULL" for a sharp filter,
            // guesses a row where there are thousands and walks them all for each change: the
            // Null keys are compared with a count each row carries, which only joins.
            if (!nullKeys.isEmpty()) {
                names << "z";
                group->constants = QString::number(nullKeys.size()) + ", ";
                matches << QString("num_nulls(%1) = v.z").arg(nullKeys.join(", "));
            }
        }
        names << "n";
        group->head = QString("WITH u AS (UPDATE %1 AS t SET %2 FROM (VALUES ")
                          .arg(quoteId(def.name), sets.join(", "));
        group->tail = QString(") AS v(%1) WHERE %2").arg(names.join(", "), matches.join(" AND "));
    }
    for (const auto& change : changes) group->values.push_back(change.second);
    if (rowid != 0) {
        group->values.emplace_back(rowid);
        group->rowids.insert(rowid);
    } else
        for (const auto& key : keys)
            if (!key.second.isNull()) group->values.push_back(key.second);
    group->found.insert(finds);
    if (!after.isEmpty()) group->found.insert(after);
    ++group->rows;
    ++m_rows;
    if (m_rows >= kChangesAtOnce || group->rows >= rowsAtOnce(false, int(group->casts.size())) ||
        (kind == Kind::ByRowid && goesAhead()))
        sendAhead(nullptr);
    return true;
}

// The group of kind and shape a row of table may join: the last one, or one further back past
// groups none of whose rows it can meet. New rows and changes of other rows found by identity
// go in either order (the proof: nothing on the server ties one row to another), so a load
// that adds and changes rows in turn sends a statement of each, not one a row. A group of
// another table, changes found by key, or the row itself keep their order.
PgRowBatch::Group* PgRowBatch::joinable(Kind kind, const QString& table, qint64 rowid,
                                        const std::function<bool(const Group&)>& sameShape) {
    constexpr int kGroupsBack = 8;
    for (int i = int(m_groups.size()) - 1, seen = 0; i >= 0 && seen < kGroupsBack; --i, ++seen) {
        Group& g = m_groups[size_t(i)];
        if (g.table != table || g.kind == Kind::ByKey || g.rowids.contains(rowid)) return nullptr;
        if (g.kind == kind && sameShape(g)) return &g;
    }
    return nullptr;
}

// "($1, $2), ($3, $4)" for rows of width values: the statement's tail, written once for the
// shapes that come again, since writing it took as long as the rest of a statement's sending.
std::string PgRowBatch::valueMarks(int rows, int width) {
    std::string marks;
    marks.reserve(size_t(rows) * size_t(width) * 8);
    char number[16];
    int mark = 0;
    for (int r = 0; r < rows; ++r) {
        marks += r ? ", (" : "(";
        for (int c = 0; c < width; ++c) {
            if (c) marks += ", ";
            marks += '$';
            marks.append(number, std::to_chars(number, number + sizeof number, ++mark).ptr);
        }
        marks += ')';
    }
    return marks;
}

const std::string& PgRowBatch::heldMarks(int rows, int width) {
    std::string& marks = m_marks[std::make_pair(rows, width)];
    if (marks.empty()) marks = valueMarks(rows, width);
    return marks;
}

// count of the group's values from first, each written as its column stores it: a double in its
// shortest exact digits.
void PgRowBatch::bindRows(Statement& st, const Group& group, size_t first, int count) {
    auto& pg = static_cast<PgStatement&>(st);
    const size_t width = group.reals.size();
    for (int k = 0; k < count; ++k) {
        const QVariant& v = group.values[first + size_t(k)];
        if (group.reals[size_t(k) % width] && v.typeId() == QMetaType::Double)
            pg.bindReal(k + 1, *static_cast<const double*>(v.constData()));
        else
            pg.bind(k + 1, v);
    }
}

// The statements a group's rows go in: new rows in pieces of a few sizes; changes found by
// identity the same, those found by key whole, each statement hashing the table.
void PgRowBatch::addPieces(const Group& group, std::vector<Piece>& pieces) {
    const bool inserts = group.kind == Kind::Insert;
    const int width = int(inserts ? group.columns.size() : group.casts.size());
    const int most = rowsAtOnce(inserts, width);
    const bool split = group.kind != Kind::ByKey;
    const std::string head = inserts ? QString("INSERT INTO %1 (%2) VALUES ")
                                           .arg(quoteId(group.table), group.columns.join(", "))
                                           .toStdString()
                                     : std::string();
    for (int first = 0, rows = 0; first < group.rows; first += rows) {
        rows = piece(split, group.rows - first, most);
        Piece& p = pieces.emplace_back();
        p.group = &group;
        p.from = size_t(first) * size_t(width);
        p.count = rows * width;
        if (inserts) {
            p.text = head + heldMarks(rows, width);
            p.kept = true;
        } else {
            p.text = heldChangesText(group, rows);
            p.kept = rows == most || split || rows == 1;
            p.held = !p.kept && rows >= kRowsAtOnce;
        }
    }
}

// Which of the values' rows each changed row came from tells a row found by none (gone
// meanwhile) and one that found two (not told apart); the statement then fails by itself with
// a text naming the error (see refusalOf): no savepoint of the batch's, no round trip more.
// Only the first row's values name their types; the others take them.
std::string PgRowBatch::changesText(const Group& group, int rows) {
    const int width = int(group.casts.size());
    QString sql = group.head;
    sql.reserve(group.head.size() + group.tail.size() +
                rows * (width * 7 + 8 + group.constants.size()) + 160);
    int mark = 0;
    for (int r = 0; r < rows; ++r) {
        sql += r ? ", (" : "(";
        for (int c = 0; c < width; ++c) {
            const QString m = '$' + QString::number(++mark);
            sql += r ? m : group.casts[c].arg(m);
            sql += ", ";
        }
        sql += group.constants + QString::number(r) + ')';
    }
    sql += group.tail;
    // Joined with the values alone, a table the planner thought small was read whole and hashed
    // for each statement of changes by identity: the identities listed go through its index.
    if (group.kind == Kind::ByRowid) {
        sql += " AND t.jet_rowid = ANY (ARRAY[";
        for (int r = 0; r < rows; ++r) {
            if (r) sql += ", ";
            sql += '$' + QString::number((r + 1) * width);
        }
        sql += "]::bigint[])";
    }
    sql += " RETURNING v.n) ";
    sql += QString("SELECT (CASE WHEN count(*) > count(DISTINCT n) THEN '%1' WHEN "
                   "count(DISTINCT n) < %3 THEN '%2' ELSE '0' END)::integer FROM u")
               .arg(kTwice, kGone).arg(rows);
    return sql.toStdString();
}

// The statements of one shape come again with every batch: made once, as building them took
// a tenth of a load's time on the client.
const std::string& PgRowBatch::heldChangesText(const Group& group, int rows) {
    if (m_changeTexts.size() > 256) m_changeTexts.clear();
    // The casts follow the fields' types, which a change of the schema may change.
    std::string& text =
        m_changeTexts[group.head + group.tail + group.casts.join(',') + QString::number(rows)];
    if (text.empty()) text = changesText(group, rows);
    return text;
}

Error PgRowBatch::refusalOf(const Error& e, const QString& table) {
    // The server quotes the text it could not read as a number with double quotes.
    const QString message = QString::fromUtf8(e.what());
    if (message.contains('"' + kTwice + '"'))
        return Error(3073, QString("L'operazione deve usare una query aggiornabile: la riga di "
                                   "'%1' non è individuabile.").arg(table));
    if (message.contains('"' + kGone + '"')) return Error(3167, "Il record è stato eliminato.");
    return e;
}

// The statement a piece goes by: kept by the connection for the sizes that come again; the
// same selection changed again sends the same long statement, whose parsing and planning cost
// as much as running it, so the last one is kept prepared; any other is made for once.
Statement& PgRowBatch::statementFor(const Piece& p, std::unique_ptr<Statement>& once) {
    if (p.kept) return m_conn.cached(p.text);
    if (p.held) {
        if (!m_long || p.text != m_longSql) {
            m_long.reset();
            m_long = m_conn.prepare(p.text);
            m_longSql = p.text;
        }
        m_long->reset();
        return *m_long;
    }
    once = m_conn.prepare(p.text);
    return *once;
}

// The transaction's number of each counter is set past the rows about to go, as their row
// triggers would leave it: the triggers' condition then spares the server a call per row.
void PgRowBatch::holdNumbersPast(const std::vector<Group>& groups) {
    QHash<QString, std::pair<QString, qint64>> next;  // table -> field, number past its rows
    for (const Group& group : groups) {
        if (group.counterField.isEmpty()) continue;
        auto& [field, number] = next[group.table];
        field = group.counterField;
        number = std::max(number, group.lastNumber + 1);
    }
    for (auto it = next.cbegin(); it != next.cend(); ++it)
        m_conn.scalar(PgDdl::holdCounterSql("main").toStdString(),
                      {it.key(), it.value().first, QString::number(it.value().second)});
}

// Every statement goes in one pipeline run between a savepoint and its release, which stands
// or falls whole; the server stores the rows while the caller makes the next ones. Statements
// that ran before are prepared first, as the pipeline takes no preparing.
void PgRowBatch::send(bool awaited) {
    if (m_groups.empty()) return;
    const std::vector<Group> groups = std::move(m_groups);
    m_groups.clear();
    m_rows = 0;
    const Busy busy(*this);
    std::vector<Piece> pieces;
    for (const Group& group : groups) addPieces(group, pieces);
    try {
        for (const Piece& p : pieces) {
            if (planProbe() && p.group->kind == Kind::ByKey)
                planProbe()(m_conn.queryPlan(
                    p.text, QVariantList(p.group->values.begin() + qsizetype(p.from),
                                         p.group->values.begin() + qsizetype(p.from + p.count))));
            if (!p.kept && !p.held) continue;
            std::unique_ptr<Statement> none;
            static_cast<PgStatement&>(statementFor(p, none)).keepPrepared();
        }
        holdNumbersPast(groups);
    } catch (...) {
        m_numbers.clear();
        throw;
    }
    m_conn.openPiped(true);
    try {
        for (const Piece& p : pieces) {
            std::unique_ptr<Statement> once;
            Statement& st = statementFor(p, once);
            bindRows(st, *p.group, p.from, int(p.count));
            m_conn.m_pipedChanges = p.group->kind == Kind::Insert ? QString() : p.group->table;
            st.step();
            st.reset();
        }
    } catch (...) {
        // Nothing of the run may stand: the error thrown tells why.
        m_conn.sendPiped({}, {}, "ROLLBACK TO SAVEPOINT ordivo_statement");
        m_conn.m_pipedChanges.clear();
        m_conn.closePiped();
        throw;
    }
    m_conn.m_pipedChanges.clear();
    m_conn.closePiped();
    if (awaited) m_conn.collect();
}

void PgRowBatch::setPlanProbe(std::function<void(const QStringList&)> probe) {
    planProbe() = std::move(probe);
}

void PgRowBatch::discard() {
    m_groups.clear();
    m_rows = 0;
    m_numbers.clear();
}

void PgRowBatch::endTransaction() {
    discard();
    m_rowids.clear();
}

}  // namespace ordivo::db::internal

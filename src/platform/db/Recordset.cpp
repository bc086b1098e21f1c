// Cursor, edit buffer and finds over a shared row store; writes go to the base tables at once.
#include "platform/db/Recordset.h"

#include "platform/db/Error.h"
#include "platform/db/internal/DatabaseState.h"
#include "platform/db/internal/Ddl.h"
#include "platform/db/internal/FieldValue.h"
#include "platform/db/internal/RowStore.h"
#include "platform/db/internal/RowWriter.h"
#include "platform/db/internal/Savepoint.h"
#include "platform/db/internal/sql/CriterionShape.h"

#include <algorithm>
#include <QSet>

#include <optional>

namespace ordivo::db {

namespace internal {

// The values of a recordset's last insert into each base table, kept for the next new row: an
// entry that held a field's default holds it still, so a row adding many fields copies only
// the defaults of fields the row before it set.
struct NewRowInsert {
    std::shared_ptr<const NewRowDefaults> from;  // the defaults the entries were given
    std::vector<FieldChanges> values;            // per base table
    std::vector<std::vector<char>> holdsDefault; // per base table and entry
};

}  // namespace internal

using internal::Row;
using internal::RowStore;

namespace {

// Finds in a loop share one translation, their literals bound as values. The server types a
// bound value by the column it meets (ID = 3.5 would not bind to an integer): there only text
// compared with a text field of the table is bound.
internal::sql::CriterionShape shapeOf(internal::RowStore& s, const QString& criterion) {
    const std::string text = criterion.toStdString();
    if (s.db().connection().dialect() != internal::SqlDialect::Postgres)
        return internal::sql::liftComparedLiterals(text);
    if (!s.isTable()) return {text, {}};
    const TableDef& def = s.db().catalog().at(s.mainTable());
    return internal::sql::liftComparedText(text, [&](std::string_view name) {
        const Field* f = def.field(QString::fromUtf8(name.data(), qsizetype(name.size())));
        return f && (f->type == FieldType::Text || f->type == FieldType::Memo);
    });
}

[[noreturn]] void noCurrentRecord() {
    throw Error(err::NoCurrentRecord, "Nessun record corrente.");
}

[[noreturn]] void notSupported() {
    throw Error(err::OperationNotSupported,
                "Operazione non supportata per questo tipo di oggetto.");
}

// Names compared as QString's == does, without its general routine: a walk compares one name
// for every value it reads, mostly a literal whose text is the field's own.
inline bool sameName(const QString& a, const QString& b) {
    const qsizetype n = a.size();
    if (n != b.size()) return false;
    const QChar* p = a.constData();
    const QChar* q = b.constData();
    if (p == q) return true;
    for (qsizetype i = 0; i < n; ++i)
        if (p[i] != q[i]) return false;
    return true;
}

}  // namespace

Recordset::Recordset() = default;
Recordset::~Recordset() = default;
Recordset::Recordset(Recordset&&) noexcept = default;
Recordset& Recordset::operator=(Recordset&&) noexcept = default;

Recordset::Recordset(std::shared_ptr<RowStore> store, RecordsetType type)
    : m_store(std::move(store)), m_type(type) {
    if (m_store->loaded()) stepTo(0, 1);
    else m_pos = 0;  // the first row, once read
}

void Recordset::close() { m_store.reset(); }

RowStore& Recordset::store() const {
    if (!m_store) throw Error(err::ObjectClosed, "Oggetto non valido o non più impostato.");
    return *m_store;
}

RowStore& Recordset::rows() const {
    RowStore& s = store();
    s.ensureLoaded();
    s.reviveAfterRollback();
    if (m_detached) {
        const int i = m_detached->deleted ? -1 : s.indexOfRowid(m_detached->rowid);
        m_pos = i < 0 ? int(s.rows.size()) : i;
        m_detached.reset();
    }
    return s;
}

bool Recordset::eof() const {
    if (m_detached) return false;
    const RowStore& s = rows();
    return s.live == 0 || m_pos >= int(s.rows.size());
}

bool Recordset::bof() const {
    if (m_detached) return false;
    return rows().live == 0 || m_pos < 0;
}

void Recordset::stepTo(int from, int direction) {
    RowStore& s = this->rows();
    int i = from;
    for (;;) {
        while (i >= 0 && s.reaches(i) && s.rows[size_t(i)].deleted) i += direction;
        // A forward-only walk goes on at the first row of its next page.
        if (direction < 0 || i < int(s.rows.size()) || !s.readNextPage()) break;
        i = 0;
    }
    m_pos = std::clamp(i, -1, int(s.rows.size()));
    m_editMode = EditMode::None;
}

void Recordset::requireScrollable() const {
    if (m_type == RecordsetType::ForwardOnly) notSupported();
}

void Recordset::moveFirst() {
    store().restartWalk();
    stepTo(0, 1);
}

void Recordset::moveLast() {
    requireScrollable();
    RowStore& s = rows();
    s.placeAll();
    stepTo(int(s.rows.size()) - 1, -1);
}

void Recordset::moveNext() {
    const RowStore& s = rows();  // a row found by seek takes its place first
    if (s.live == 0 || m_pos >= int(s.rows.size())) noCurrentRecord();
    stepTo(m_pos + 1, 1);
}

void Recordset::movePrevious() {
    requireScrollable();
    rows();
    if (bof()) noCurrentRecord();
    stepTo(m_pos - 1, -1);
}

void Recordset::move(int count) {
    if (count < 0) requireScrollable();
    rows();
    if (count != 0) currentRow();
    const int direction = count < 0 ? -1 : 1;
    for (int i = 0; i < std::abs(count) && m_pos >= 0 && m_pos < int(rows().rows.size()); ++i)
        stepTo(m_pos + direction, direction);
}

int Recordset::recordCount() const {
    RowStore& s = rows();
    if (s.walks()) return s.walkCount();
    s.settleCount();
    return s.live;
}

int Recordset::recordCountUpTo(int limit) const {
    RowStore& s = rows();
    if (s.walks()) return std::min(s.walkCount(), limit);
    if (s.live < limit) s.countTo(limit);
    if (s.live < limit) s.settleCount();  // rows gone elsewhere: know them all
    return std::min(s.live, limit);
}

int Recordset::absolutePosition() const {
    if (eof() || bof()) return -1;
    const RowStore& s = rows();
    if (s.live - s.unplaced() == int(s.rows.size())) return s.dropped() + m_pos;  // none deleted
    int position = s.dropped();
    for (int i = 0; i < m_pos; ++i) position += s.rows[size_t(i)].deleted ? 0 : 1;
    return position;
}

void Recordset::setAbsolutePosition(int position) {
    requireScrollable();
    RowStore& s = rows();
    if (position >= s.live) s.countTo(position + 1);
    if (position >= s.live) s.settleCount();
    if (position < 0 || position >= s.live) noCurrentRecord();
    m_detached.reset();
    if (s.live - s.unplaced() == int(s.rows.size())) {  // nothing deleted: positions are indexes
        s.reaches(position);
        m_pos = position;
        m_editMode = EditMode::None;
        return;
    }
    s.placeAll();
    int seen = -1;
    for (int i = 0; i < int(store().rows.size()); ++i) {
        if (store().rows[size_t(i)].deleted) continue;
        if (++seen == position) {
            m_pos = i;
            m_editMode = EditMode::None;
            return;
        }
    }
}

void Recordset::setAbsolutePosition(int position, const QString& rowsFrom,
                                    const QVariantList& parameters) {
    RowStore& s = rows();
    if (s.paged() && position >= 0 && position < s.live &&
        s.live - s.unplaced() == int(s.rows.size()))  // nothing deleted: positions are indexes
        s.readPageFrom(position, rowsFrom, parameters);
    setAbsolutePosition(position);
}

QVariant Recordset::valueShownAt(int position, int index) {
    // A second try: the first may be what finds the row gone and drops it.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            setAbsolutePosition(position);
            return value(index);
        } catch (const Error& e) {
            if (e.number() == err::NoCurrentRecord) return {};
            if (e.number() != err::RecordDeleted) throw;
        }
    }
    return {};
}

int Recordset::currentRow() const {
    rows();
    if (eof() || bof()) noCurrentRecord();
    if (store().rows[size_t(m_pos)].deleted) throw Error(err::RecordDeleted, "Il record è stato eliminato.");
    return m_pos;
}

int Recordset::fieldCount() const { return int(store().fields.size()); }

const Field& Recordset::field(int index) const {
    if (index < 0 || index >= fieldCount())
        throw Error(err::ItemNotFound, QString("Elemento %1 non trovato in questo insieme.")
                                           .arg(index));
    return store().fields[size_t(index)];
}

int Recordset::fieldIndex(const QString& name) const {
    // A walk reads the same fields row after row, mostly in their order: the field after the
    // last one asked for, or that one again, is tried before hashing the name.
    const RowStore& s = store();
    const int count = int(s.fields.size());
    if (count > 0 && s.uniqueNames()) {
        const int next = m_lastField + 1 < count ? m_lastField + 1 : 0;
        if (sameName(s.fields[size_t(next)].name, name)) return m_lastField = next;
        if (m_lastField >= 0 && m_lastField < count &&
            sameName(s.fields[size_t(m_lastField)].name, name))
            return m_lastField;
    }
    const int i = lookupField(name);
    if (i >= 0) m_lastField = i;
    return i;
}

int Recordset::lookupField(const QString& name) const {
    // Callers mostly write names as declared: try that before folding case.
    const auto& names = store().fieldByName;
    if (auto it = names.constFind(name); it != names.constEnd()) return *it;
    QString key = name.toLower();
    key.remove('[').remove(']');
    return store().fieldByName.value(key, -1);
}

const Field& Recordset::field(const QString& name) const {
    const int i = fieldIndex(name);
    if (i < 0)
        throw Error(err::ItemNotFound,
                    QString("Elemento non trovato in questo insieme: '%1'.").arg(name));
    return store().fields[size_t(i)];
}

QVariant Recordset::value(int index) const {
    RowStore& s = store();
    if (index < 0 || index >= int(s.fields.size())) field(index);
    if (m_editMode != EditMode::None) {
        if (m_dirty[size_t(index)])
            return internal::fromStorage(m_stored[size_t(index)], s.fields[size_t(index)].type);
        if (!m_unreadCounters.empty()) readCounter(index);
        if (m_copied) return s.copiedValue(*m_copy, size_t(index));
        return m_sharedDefaults ? m_defaults->values[size_t(index)] : m_buffer[size_t(index)];
    }
    return s.valueAt(readableRow(), size_t(index));
}

const Row& Recordset::readableRow() const {
    RowStore& s = store();
    if (m_detached) {
        s.rereadAfterRollback(*m_detached);
        if (m_detached->deleted) throw Error(err::RecordDeleted, "Il record è stato eliminato.");
        return *m_detached;
    }
    s.ensureLoaded();  // as rows() does, no row found by seek waiting for its place
    s.reviveAfterRollback();
    if (s.live == 0 || m_pos < 0 || m_pos >= int(s.rows.size())) noCurrentRecord();
    s.ensureRow(m_pos);
    Row& row = s.rows[size_t(m_pos)];
    s.rereadAfterRollback(row);
    if (row.deleted) throw Error(err::RecordDeleted, "Il record è stato eliminato.");
    return row;
}

PlainValue Recordset::plainValue(int index, QVariant& other) const {
    RowStore& s = store();
    if (index < 0 || index >= int(s.fields.size())) field(index);
    // An edit's copied row reads its cells as a row not edited does; the rest of an edit as
    // value() gives it.
    if (m_editMode != EditMode::None) {
        if (m_copied && !m_dirty[size_t(index)] && m_unreadCounters.empty())
            return s.copiedPlainValue(*m_copy, size_t(index), other);
        return plainValueOf(value(index), other);
    }
    return s.plainValueAt(readableRow(), size_t(index), other);
}

std::optional<QByteArrayView> Recordset::storedText(int index) const {
    RowStore& s = store();
    if (index < 0 || index >= int(s.fields.size())) field(index);
    if (m_editMode != EditMode::None) {
        if (!m_copied || m_dirty[size_t(index)] || !m_unreadCounters.empty()) return std::nullopt;
        return s.copiedStoredText(*m_copy, size_t(index));
    }
    return s.storedTextAt(readableRow(), size_t(index));
}

std::optional<bool> Recordset::sameValue(int index, const Recordset& other,
                                         int otherIndex) const {
    const std::optional<QByteArrayView> text = storedText(index);
    const std::optional<QByteArrayView> otherText = other.storedText(otherIndex);
    if (text && otherText) return *text == *otherText;
    // A text against a Null or a number is another value; plainValue makes a value only for
    // what it cannot tell, and a text it could not tell was asked first.
    QVariant unused;
    const PlainValue mine = text ? PlainValue{PlainValue::Other, 0} : plainValue(index, unused);
    if (!text && mine.kind == PlainValue::Other) return std::nullopt;
    const PlainValue theirs =
        otherText ? PlainValue{PlainValue::Other, 0} : other.plainValue(otherIndex, unused);
    if (!otherText && theirs.kind == PlainValue::Other) return std::nullopt;
    if (text || otherText) return false;
    return mine.kind == theirs.kind && mine.number == theirs.number;
}

QVariant Recordset::value(const QString& name) const {
    const int i = fieldIndex(name);
    if (i < 0) field(name);
    return value(i);
}

void Recordset::requireEditing() const {
    if (m_editMode == EditMode::None)
        throw Error(err::UpdateWithoutEdit, "Aggiornamento o annullamento senza AddNew o Edit.");
}

void Recordset::setValue(int index, const QVariant& v) {
    requireEditing();
    const RowStore& s = store();
    if (index < 0 || index >= int(s.fields.size())) field(index);  // 3265
    const Field& f = s.fields[size_t(index)];
    if (f.sourceTable.isEmpty() || (f.autoIncrement && m_editMode == EditMode::Edit))
        throw Error(3164, QString("Impossibile aggiornare il campo '%1'.").arg(f.name));
    QVariant stored = internal::toStorage(v, f);
    if (f.type == FieldType::Text && stored.typeId() == QMetaType::QString &&
        static_cast<const QString*>(stored.constData())->size() > f.size)
        throw Error(err::FieldTooSmall,
                    QString("Il campo '%1' è troppo piccolo per accettare la quantità di dati "
                            "che si è tentato di aggiungere.").arg(f.name));
    // A column the select lists twice ("SELECT *, PAGAM.VALUTA"): the copy its table is written
    // from takes the value too, or the write would keep the old one.
    for (const auto& base : s.bases()) {
        if (!base.twinColumns || base.def.name.compare(f.sourceTable, Qt::CaseInsensitive) != 0)
            continue;
        for (size_t k = 0; k < base.columnOf.size(); ++k) {
            const int c = base.columnOf[k];
            if (c < 0 || c == index ||
                base.def.fields[k].name.compare(f.sourceField, Qt::CaseInsensitive) != 0)
                continue;
            m_stored[size_t(c)] = stored;
            markSet(c);
        }
    }
    // The value as read back is made only when asked for (see value() and bufferDirty()).
    // Swapped in rather than moved: a QVariant's move costs a stall on every field of a row.
    m_stored[size_t(index)].swap(stored);
    markSet(index);
}

// No field set: only those the last edit set are cleared, not every field of a wide row.
void Recordset::clearSet(std::size_t fields) {
    for (const int c : m_set) m_dirty[size_t(c)] = 0;
    m_set.clear();
    m_dirty.resize(fields, 0);
}

// Brings the fields set since AddNew or Edit into the buffer as the row will read them back.
void Recordset::bufferDirty() {
    const auto& fields = store().fields;
    for (const int c : m_set)
        m_buffer[size_t(c)] = internal::fromStorage(m_stored[size_t(c)], fields[size_t(c)].type);
}

// A new row's buffer takes its defaults before a value is written into it.
void Recordset::ownBuffer() {
    if (!m_sharedDefaults) return;
    m_buffer = m_defaults->values;
    m_sharedDefaults = false;
}

void Recordset::setValue(const QString& name, const QVariant& v) {
    const int i = fieldIndex(name);
    if (i < 0) field(name);
    setValue(i, v);
}

void Recordset::addNew() {
    if (m_type == RecordsetType::Snapshot || m_type == RecordsetType::ForwardOnly) notSupported();
    RowStore& s = store();
    s.db().requireWritable();
    s.readAllRows();
    m_defaults = s.defaults();
    m_sharedDefaults = true;
    m_buffer.clear();  // keeps its room
    m_copied = false;
    clearSet(s.fields.size());
    m_stored.resize(s.fields.size());
    m_unreadCounters.clear();
    for (size_t i = 0; i < s.fields.size(); ++i) {
        const Field& f = s.fields[i];
        if (f.autoIncrement && !f.sourceTable.isEmpty()) m_unreadCounters.push_back(int(i));
    }
    m_editMode = EditMode::Add;
}

// The number the new row would take, as a new row shows it.
void Recordset::readCounter(int index) const {
    const auto it = std::find(m_unreadCounters.begin(), m_unreadCounters.end(), index);
    if (it == m_unreadCounters.end() || m_editMode != EditMode::Add) return;
    m_unreadCounters.erase(it);
    const Field& f = store().fields[size_t(index)];
    auto& self = const_cast<Recordset&>(*this);
    self.ownBuffer();
    self.m_buffer[size_t(index)] =
        internal::peekCounter(store().db(), f.sourceTable, f.sourceField);
}

void Recordset::edit() {
    if (m_type == RecordsetType::Snapshot || m_type == RecordsetType::ForwardOnly) notSupported();
    store().db().requireWritable();
    if (!m_detached) store().readAllRows();
    Row& row = m_detached ? *m_detached : rows().rows[size_t(currentRow())];
    store().rereadAfterRollback(row);
    if (row.deleted) throw Error(err::RecordDeleted, "Il record è stato eliminato.");
    const std::size_t fields = store().fields.size();
    m_sharedDefaults = false;
    m_copied = row.compact;
    if (m_copied) {
        if (!m_copy || m_copy.use_count() > 1) m_copy = std::make_shared<internal::CellCopy>();
        store().copyCells(row, *m_copy);
        m_buffer.resize(fields);
    } else {
        m_buffer = store().valuesOf(row);
    }
    clearSet(fields);
    m_stored.resize(fields);
    m_editMode = EditMode::Edit;
}

void Recordset::cancelUpdate() {
    requireEditing();
    m_unreadCounters.clear();
    m_editMode = EditMode::None;
}

void Recordset::update() {
    requireEditing();
    // One base table written means one statement, which stands or falls whole by itself.
    std::optional<internal::Savepoint> sp;
    if (writesSeveralBases()) sp.emplace(store().db().connection());
    if (m_editMode == EditMode::Add) writeAdd();
    else writeEdit();
    if (sp) sp->release();
    m_unreadCounters.clear();
    m_editMode = EditMode::None;
}

// Fields of one base table that the edit changed, as stored values, in the table's order.
// Found from the fields set, not from every field of a wide row; reused from call to call: an
// edit of many fields allocates once.
static const internal::FieldChanges& changesFor(const internal::BaseTable& base,
                                                const std::vector<QVariant>& stored,
                                                const std::vector<int>& set) {
    thread_local internal::FieldChanges changes;
    thread_local std::vector<int> places;
    changes.clear();
    places.clear();
    for (const int c : set)
        if (const int p = base.positionOf[size_t(c)]; p >= 0) places.push_back(p);
    std::sort(places.begin(), places.end());
    for (const int p : places)
        changes.emplace_back(p, stored[size_t(base.columnOf[size_t(p)])]);
    return changes;
}

static bool touches(const internal::BaseTable& base, const std::vector<int>& set) {
    for (const int c : set)
        if (base.positionOf[size_t(c)] >= 0) return true;
    return false;
}

// An edit writes only the base tables whose fields it changed; a new row may go into each.
bool Recordset::writesSeveralBases() const {
    const auto& bases = store().bases();
    if (bases.size() < 2) return false;
    if (m_editMode == EditMode::Add) return true;
    int written = 0;
    for (const auto& base : bases)
        if (touches(base, m_set)) ++written;
    return written > 1;
}

// Copies the stored values of a base table's row into the buffer's columns.
static void refresh(const internal::BaseTable& base, const std::vector<QVariant>& stored,
                    std::vector<QVariant>& buffer) {
    for (size_t p = 0; p < base.columnOf.size(); ++p)
        if (const int c = base.columnOf[p]; c >= 0)
            buffer[size_t(c)] = internal::fromStorage(stored[p], base.def.fields[p].type);
}

namespace {

// Gives the set values lent to an insert back to the edit buffer, whether it was written or
// refused: a caller that mends a refused value and saves again keeps the others.
struct LentValues {
    const internal::BaseTable& base;
    std::vector<QVariant>& stored;
    const std::vector<char>& dirty;
    internal::FieldChanges& changes;
    ~LentValues() {
        for (auto& [p, value] : changes)
            if (const int c = base.columnOf[size_t(p)]; dirty[size_t(c)])
                stored[size_t(c)].swap(value);
    }
};

// A new row writes every field the buffer holds (defaults included), so only AutoNumber values
// need reading back. The values set are lent to the insert and given back after it (see
// LentValues): a row of many fields copies none of them. They are swapped, never moved, and the
// entries of the last row are kept to be swapped into: a QVariant's move costs a stall.
// held: per entry, it holds the default of its field from defaults.
void insertValues(const internal::BaseTable& base, std::vector<QVariant>& stored,
                  const std::vector<char>& dirty, const std::vector<Field>& fields,
                  const internal::NewRowDefaults& defaults, internal::FieldChanges& changes,
                  std::vector<char>& held, bool* counted) {
    size_t used = 0;
    const auto entry = [&](int p) -> QVariant& {
        if (used == changes.size()) changes.emplace_back(p, QVariant());
        else changes[used].first = p;
        return changes[used++].second;
    };
    held.resize(changes.size(), 0);
    *counted = false;
    try {
        for (size_t p = 0; p < base.columnOf.size(); ++p) {
            const int c = base.columnOf[p];
            if (c < 0) continue;
            if (base.def.fields[p].autoIncrement && !dirty[size_t(c)]) {
                *counted = true;
                continue;
            }
            const size_t at = used;
            if (at == held.size()) held.push_back(0);
            // A field not set holds its default, whose stored form is known already.
            if (dirty[size_t(c)]) {
                held[at] = 0;
                entry(int(p)).swap(stored[size_t(c)]);
            } else if (held[at] && changes[at].first == int(p)) {
                ++used;  // the last row's entry holds this default already
            } else if (const auto& value = defaults.stored[size_t(c)]) {
                entry(int(p)) = *value;
                held[at] = 1;
            } else {
                entry(int(p)) = internal::toStorage(defaults.values[size_t(c)], fields[size_t(c)]);
                held[at] = 0;
            }
        }
    } catch (...) {
        // A default the field refuses: the values lent so far go back first.
        changes.resize(used);
        held.resize(used);
        { const LentValues back{base, stored, dirty, changes}; }
        throw;
    }
    changes.resize(used);
    held.resize(used);
}

}  // namespace

void Recordset::writeAdd() {
    RowStore& s = store();
    // Rows not read yet are read with the others when first walked: the new row's values are
    // kept only when the rows are already here.
    const bool keep = s.loaded();
    if (keep) {
        ownBuffer();
        bufferDirty();
    }
    if (!m_insert) m_insert = std::make_unique<internal::NewRowInsert>();
    if (m_insert->from != m_defaults || m_insert->values.size() != s.bases().size()) {
        m_insert->from = m_defaults;
        m_insert->values.resize(s.bases().size());
        m_insert->holdsDefault.assign(s.bases().size(), {});
    }
    Row row;
    bool any = false;
    for (size_t b = 0; b < s.bases().size(); ++b) {
        const auto& base = s.bases()[b];
        const bool touched = touches(base, m_set);
        // A join adds rows only in the tables the caller gave values for.
        if (!touched && (any || b + 1 < s.bases().size())) continue;
        bool counted = false;
        auto& values = m_insert->values[b];
        insertValues(base, m_stored, m_dirty, s.fields, *m_defaults, values,
                     m_insert->holdsDefault[b], &counted);
        std::vector<QVariant> stored;
        const bool readBack = counted && keep;
        qint64 rowid = 0;
        {
            const LentValues lent{base, m_stored, m_dirty, values};
            rowid = internal::insertRow(s.db(), base, values, readBack ? &stored : nullptr);
        }
        if (readBack) refresh(base, stored, m_buffer);
        if (s.hasRowids()) row.rowid = rowid;
        any = true;
    }
    row.serial = s.nextSerial();
    row.rollbacks = s.db().rollbacks;
    m_lastModified = row.serial;
    m_lastModifiedRowid = row.rowid;
    if (!keep) {
        m_buffer.clear();  // keeps its room for the next AddNew
        return;
    }
    row.values = std::move(m_buffer);
    m_buffer.clear();
    ++s.live;
    placeRow(-1, std::move(row));
}

// Edit of a row seek found before the table's rows were read: by its rowid.
void Recordset::writeDetached() {
    RowStore& s = store();
    const auto& base = s.bases().front();
    internal::updateRow(s.db(), base, m_detached->rowid, changesFor(base, m_stored, m_set));
    if (m_detached->compact) {
        s.writeCells(*m_detached, m_set, m_stored);
    } else {
        bufferDirty();
        m_detached->values = m_buffer;
    }
    m_lastModified = 0;
    m_lastModifiedRowid = m_detached->rowid;
}

void Recordset::writeEdit() {
    if (m_detached) {
        writeDetached();
        return;
    }
    RowStore& s = store();
    const int current = currentRow();
    Row& row = s.rows[size_t(current)];
    // The buffer already holds each written field as stored (setValue brings it to what the
    // type holds, as the table's triggers do): nothing needs reading back.
    for (const auto& base : s.bases()) {
        const auto& changes = changesFor(base, m_stored, m_set);
        if (changes.empty()) continue;
        internal::editRow(s.db(), base, s, row, changes);
    }
    m_lastModified = row.serial;
    m_lastModifiedRowid = row.rowid;
    if (m_copied) {
        // Only the written fields change: a compact row stays compact.
        if (row.compact && !(s.isTable() && s.currentIndex())) {
            s.writeCells(row, m_set, m_stored);
            return;
        }
        bufferDirty();
        Row edited = row;
        s.materialize(edited);
        for (const int c : m_set) edited.values[size_t(c)] = m_buffer[size_t(c)];
        m_buffer = std::move(edited.values);
    } else {
        bufferDirty();
    }
    if (s.isTable() && s.currentIndex()) {
        Row edited = row;
        edited.values = std::move(m_buffer);
        edited.compact = false;
        placeRow(current, std::move(edited));
    } else {
        row.values = std::move(m_buffer);
        row.compact = false;
    }
    m_buffer.clear();
}

// Puts a written row where the recordset's order wants it; from is its old place (-1 if new).
// The current row stays current.
void Recordset::placeRow(int from, Row&& row) {
    RowStore& s = store();
    const qint64 currentSerial =
        m_pos >= 0 && m_pos < int(s.rows.size()) ? s.rows[size_t(m_pos)].serial : 0;
    const bool atEof = m_pos >= int(s.rows.size());
    if (from >= 0) s.rows.erase(s.rows.begin() + from);
    const int at = s.isTable() && s.currentIndex() ? s.insertPosition(row.values)
                                                   : int(s.rows.size());
    s.rows.insert(s.rows.begin() + std::min(at, int(s.rows.size())), std::move(row));
    s.rowsChanged();
    if (atEof) m_pos = int(s.rows.size());
    else if (currentSerial != 0) m_pos = s.indexOfSerial(currentSerial);
}

void Recordset::deleteRecord() {
    if (m_type == RecordsetType::Snapshot || m_type == RecordsetType::ForwardOnly) notSupported();
    store().db().requireWritable();
    if (m_detached) {
        if (m_detached->deleted) throw Error(err::RecordDeleted, "Il record è stato eliminato.");
        internal::deleteRow(store().db(), store().bases().front(), m_detached->rowid);
        m_detached->deleted = true;
        m_editMode = EditMode::None;
        return;
    }
    store().readAllRows();
    const int current = currentRow();
    RowStore& s = store();
    Row& row = s.rows[size_t(current)];
    if (!s.bases().empty()) {
        const auto& base = s.bases().front();
        internal::deleteRow(s.db(), base, internal::locateRow(s.db(), base, s, row));
    }
    row.deleted = true;
    const auto& levels = s.db().openLevels;
    row.deletedIn = levels.empty() ? 0 : levels.back();  // a rollback of it shows the row again
    --s.live;
    s.rowsChanged();
    m_editMode = EditMode::None;
}

Bookmark Recordset::bookmark() const { return rows().rows[size_t(currentRow())].serial; }

void Recordset::setBookmark(Bookmark bookmark) {
    RowStore& s = rows();
    int i = s.indexOfSerial(bookmark);
    // The last row written before the rows were read has a place only now.
    if (i < 0 && bookmark == m_lastModified && m_lastModifiedRowid != 0)
        i = s.indexOfRowid(m_lastModifiedRowid);
    if (i < 0 || store().rows[size_t(i)].deleted)
        throw Error(3159, "Segnalibro non valido.");
    m_pos = i;
    m_editMode = EditMode::None;
}

Bookmark Recordset::lastModified() const {
    if (m_lastModified == 0 && m_lastModifiedRowid != 0) {
        const int i = rows().indexOfRowid(m_lastModifiedRowid);
        if (i >= 0) return store().rows[size_t(i)].serial;
    }
    if (m_lastModified == 0) throw Error(3159, "Segnalibro non valido.");
    return m_lastModified;
}

Recordset Recordset::clone() const {
    requireScrollable();
    rows();
    return Recordset(m_store, m_type);
}

void Recordset::requery() {
    RowStore& s = store();
    auto fresh = s.sql().empty() || !s.source().isEmpty()
        ? std::make_shared<RowStore>(s.dbHandle(), s.source(), s.parameters(), false)
        : RowStore::fromSqlite(s.dbHandle(), s.sql(), s.parameters());
    if (s.paged()) fresh->openPaged(std::nullopt, s.firstRows());
    else if (m_type == RecordsetType::ForwardOnly) fresh->openForwardOnly();
    else fresh->open();
    if (s.isTable() && !s.indexName().isEmpty()) fresh->setIndex(s.indexName());
    m_store = std::move(fresh);
    m_detached.reset();
    // The fresh rows are numbered anew: the last write is found again by its rowid.
    m_lastModified = 0;
    m_pos = 0;
    if (m_store->loaded()) stepTo(0, 1);
}

namespace {
// Rows of no table of this file (a union, an expression) still need a name for the server.
std::string derivedName(const QString& table) {
    return internal::quoteIdUtf8(table.isEmpty() ? QStringLiteral("jet_d") : table);
}
}  // namespace

Recordset Recordset::openRecordset(RecordsetType type) const {
    RowStore& s = store();
    const QString table = s.mainTable();
    const auto& lookup = s.db().catalog();
    std::string text = "SELECT * FROM (" + s.derivableSql() + ") AS " + derivedName(table);
    if (!m_filter.trimmed().isEmpty())
        text += " WHERE " +
                internal::sql::translateCriterion(m_filter.toStdString(), table, lookup,
                                                   s.db().dialect()).sql;
    if (!m_sort.trimmed().isEmpty())
        text += " ORDER BY " +
                internal::sql::translateSort(m_sort.toStdString(), table, lookup,
                                              s.db().dialect()).sql;
    auto derived = RowStore::fromSqlite(s.dbHandle(), text, s.parameters());
    derived->load();
    return Recordset(std::move(derived), type);
}

bool Recordset::findFirst(const QString& c) {
    requireScrollable();
    RowStore& s = store();
    if (!s.isTable() || s.loaded()) return find(c, 0, 1);
    // A lookup in a table not walked yet needs no more than the row it finds, as seek.
    const auto shape = shapeOf(s, c);
    auto row = s.firstWhere(s.criterionSql(shape.text), shape.literals);
    m_noMatch = !row;
    if (row) {
        m_detached = std::make_shared<Row>(std::move(*row));
        m_editMode = EditMode::None;
    }
    return !m_noMatch;
}
bool Recordset::findLast(const QString& c) {
    RowStore& s = rows();
    s.placeAll();
    return find(c, int(s.rows.size()) - 1, -1);
}
bool Recordset::findNext(const QString& c) { return find(c, currentRow() + 1, 1); }
bool Recordset::findPrevious(const QString& c) { return find(c, currentRow() - 1, -1); }

bool Recordset::find(const QString& criterion, int start, int direction) {
    requireScrollable();
    RowStore& s = rows();
    const QString table = s.mainTable();
    // Finds in a loop differ only in the values they look for: one translation serves them all.
    const auto shape = shapeOf(s, criterion);
    const std::string& expr = s.criterionSql(shape.text);
    const int lifted = int(shape.literals.size());
    auto bindLiterals = [&](internal::Statement& st) {
        for (int k = 0; k < lifted; ++k) st.bind(k + 1, shape.literals[k]);
    };
    int found = -1;
    if (s.isTable()) {
        // One query finds every matching row; the nearest one in our order wins.
        internal::Statement& st = s.db().connection().cached(
            "SELECT " + s.db().connection().rowid() + " FROM " + internal::quoteIdUtf8(table) +
            " WHERE " + expr);
        bindLiterals(st);
        while (st.step()) {
            const int i = s.indexOfRowid(st.columnInt64(0));
            if (i < 0 || (direction > 0 ? i < start : i > start)) continue;
            if (found < 0 || (direction > 0 ? i < found : i > found)) found = i;
        }
    } else {
        // Each row's values stand in for the columns of the criterion's table, bound after
        // the criterion's own values.
        QStringList cols;
        for (size_t c = 0; c < s.fields.size(); ++c) {
            const internal::Connection& conn = s.db().connection();
            cols << QString("%1 AS %2")
                        .arg(conn.ddl().valueMark(conn.mark(lifted + int(c) + 1), s.fields[c],
                                                  conn.noCase()),
                             internal::quoteId(s.fields[c].name));
        }
        internal::Statement& st = s.db().connection().cached(
            "SELECT 1 FROM (SELECT " + cols.join(", ").toStdString() + ") AS " +
            derivedName(table) + " WHERE " + expr);
        for (int i = start; i >= 0 && s.reaches(i); i += direction) {
            s.ensureRow(i);
            const Row& row = s.rows[size_t(i)];
            if (row.deleted) continue;
            st.reset();
            bindLiterals(st);
            for (size_t c = 0; c < s.fields.size(); ++c) {
                const Field& f = s.fields[c];
                const QVariant v = s.valueAt(row, c);
                st.bind(lifted + int(c) + 1,
                        f.sourceTable.isEmpty() ? v : internal::toStorage(v, f));
            }
            if (st.step()) {
                found = i;
                break;
            }
        }
        st.reset();  // a statement left on a row would keep the file's read lock
    }
    m_noMatch = found < 0;
    if (found >= 0) {
        m_pos = found;
        m_editMode = EditMode::None;
    }
    return !m_noMatch;
}

void Recordset::setIndex(const QString& indexName) {
    if (m_type != RecordsetType::Table) notSupported();
    m_detached.reset();
    store().setIndex(indexName);
    m_pos = 0;
    if (store().loaded()) stepTo(0, 1);
}

QString Recordset::index() const { return store().indexName(); }

bool Recordset::seek(const QString& comparison, const QVariantList& keys) {
    if (m_type != RecordsetType::Table) notSupported();
    RowStore& s = store();
    if (!s.currentIndex()) throw Error(3019, "Operazione non valida senza un indice corrente.");
    const QString op = comparison.trimmed();
    const bool anyNull = std::any_of(keys.begin(), keys.end(),
                                     [](const QVariant& k) { return k.isNull(); });
    // The usual lookup of one key needs no more than that row.
    if (!s.loaded() && op == "=" && !anyNull && !keys.isEmpty()) {
        auto row = s.seekEqual(keys);
        m_noMatch = !row;
        if (row) {
            m_detached = std::make_shared<Row>(std::move(*row));
            m_editMode = EditMode::None;
        }
        return !m_noMatch;
    }
    rows();
    const int size = int(s.rows.size());
    int at = -1, direction = 1;
    if (op == "=" || op == ">=") at = s.boundary(keys, true);
    else if (op == ">") at = s.boundary(keys, false);
    else if (op == "<=") at = s.boundary(keys, false) - 1, direction = -1;
    else if (op == "<") at = s.boundary(keys, true) - 1, direction = -1;
    else throw Error(err::InvalidOperation, QString("Confronto non valido: '%1'.").arg(op));
    while (at >= 0 && at < size && s.rows[size_t(at)].deleted) at += direction;
    bool found = at >= 0 && at < size;
    if (found && op == "=") found = s.compareKey(s.rows[size_t(at)], keys) == 0;
    m_noMatch = !found;
    if (found) {
        m_pos = at;
        m_detached.reset();
        m_editMode = EditMode::None;
    }
    return found;
}

int Recordset::seekAhead(std::span<const QVariantList> keyList) {
    if (m_type != RecordsetType::Table) notSupported();
    RowStore& s = store();
    const Index* ix = s.currentIndex();
    if (!ix) throw Error(3019, "Operazione non valida senza un indice corrente.");
    m_aheadKeys.clear();
    m_ahead.clear();
    if (keyList.empty()) return 0;
    const internal::Connection& conn = s.db().connection();
    // Keys of text fields only, each told apart here as the archive compares it.
    const auto told = [&](const QVariantList& keys) -> std::optional<QString> {
        if (keys.size() != qsizetype(ix->fields.size())) return std::nullopt;
        QString all;
        for (qsizetype k = 0; k < keys.size(); ++k) {
            const int c = lookupField(ix->fields[size_t(k)].name);
            const FieldType type = c < 0 ? FieldType::Binary : s.fields[size_t(c)].type;
            if ((type != FieldType::Text && type != FieldType::Memo) ||
                keys[k].typeId() != QMetaType::QString)
                return std::nullopt;
            const auto text = conn.keyText(keys[k].toString());
            if (!text) return std::nullopt;
            all += QString::number(text->size()) + ':' + *text;
        }
        return all;
    };
    size_t taken = 1;
    if (!s.loaded()) {
        QSet<QString> seen;
        for (taken = 0; taken < keyList.size(); ++taken) {
            const auto key = told(keyList[taken]);
            if (!key || seen.contains(*key)) break;
            seen.insert(*key);
        }
        taken = std::max<size_t>(taken, 1);
    }
    m_aheadKeys.assign(keyList.begin(), keyList.begin() + qsizetype(taken));
    if (taken > 1)
        for (auto& row : s.seekEach(m_aheadKeys))
            m_ahead.push_back(row ? std::make_shared<Row>(std::move(*row)) : nullptr);
    return int(taken);
}

bool Recordset::seekFound(int i) {
    Q_ASSERT(i >= 0 && i < int(m_aheadKeys.size()));
    if (m_ahead.empty() || store().loaded()) return seek("=", m_aheadKeys[size_t(i)]);
    const auto& row = m_ahead[size_t(i)];
    m_noMatch = !row;
    if (row) {
        m_detached = row;
        m_editMode = EditMode::None;
    }
    return !m_noMatch;
}

}  // namespace ordivo::db

// The working state of one document recalculation.
#include "documents/engine/RecalcState.h"

#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Error.h"
#include "platform/vb/Variant.h"

#include <QSet>

#include <algorithm>
#include <cstdint>
#include <mutex>

namespace ordivo::documents {

namespace {
constexpr int kItemNotFound = 3265;
}  // namespace

HeldValue::HeldValue(QVariant v)
{
    QVariant other;
    m_plain = db::plainValueOf(v, other);
    if (kind() == Other)
        new (&m_other) QVariant(std::move(other));
}

// A value the record already holds, of the same type, would be stored as it stands.
bool HeldValue::same(const HeldValue& o) const
{
    if (kind() != o.kind())
        return false;
    if (kind() == Null)
        return true;
    if (kind() != Other)
        return number() == o.number();
    const QVariant& held = m_other;
    const QVariant& value = o.m_other;
    if (held.typeId() != value.typeId())
        return false;
    const bool heldNull = held.isNull();
    const bool valueNull = value.isNull();
    if (heldNull || valueNull)
        return heldNull && valueNull;
    return held == value;
}

void campoMancante(const QString& name)
{
    throw db::Error(kItemNotFound, "Elemento non trovato in questo insieme: " + name);
}

RowRecord::RowRecord(std::initializer_list<std::pair<QString, QVariant>> values)
{
    for (const auto& [name, value] : values)
        add(name, value);
}

RowRecord::RowRecord(const QVariantMap& values)
{
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        add(it.key(), it.value());
}

void RowRecord::add(const QString& name, const QVariant& value)
{
    if (const int i = indexOf(name); i >= 0) {
        held(size_t(i)) = HeldValue(value);
        return;
    }
    auto layout = m_layout ? std::make_shared<Layout>(*m_layout) : std::make_shared<Layout>();
    layout->add(name, int(layout->names.size()));
    m_layout = std::move(layout);
    m_slot.push_back(std::int32_t(m_held.size()));
    m_held.emplace_back(value);
    m_isChanged.push_back(false);
}

namespace {

// The upper-case name as a text that counts no copies of itself: each change a row's steps
// make carries its field's name, and copying a shared text costs an atomic operation. The
// texts are kept for the whole run (the names of the fields read are few), so they stay good.
QString lastingName(const QString& upper)
{
    static std::mutex guard;
    static QSet<QString> kept;
    const std::lock_guard<std::mutex> lock(guard);
    auto it = kept.constFind(upper);
    if (it == kept.constEnd())
        it = kept.insert(QString(upper.constData(), upper.size()));  // owns its text
    return QString::fromRawData(it->constData(), it->size());
}

}  // namespace

// A repeated name reads as its last field.
void RowRecord::Layout::add(const QString& name, int field)
{
    const QString key = lastingName(name.toUpper());
    index.insert(key, field);
    index.insert(name, field);
    names << key;
    declared << name;
}

std::shared_ptr<const RowRecord::Layout> RowRecord::layoutOf(const db::Recordset& rs)
{
    // A document's rows are opened again on every recalculation: their layout is made once.
    struct Known {
        std::size_t signature;
        std::shared_ptr<const Layout> layout;
    };
    thread_local std::vector<Known> known;
    constexpr std::size_t kKept = 16;
    // Names are shared texts: the same fields come with the same text addresses, so these
    // are what the signature mixes; the names themselves are compared when addresses differ.
    const int count = rs.fieldCount();
    std::size_t signature = std::size_t(count);
    for (int i = 0; i < count; ++i)
        signature = signature * 31 + reinterpret_cast<std::uintptr_t>(rs.field(i).name.constData());
    for (const Known& k : known) {
        if (k.signature != signature || k.layout->declared.size() != count)
            continue;
        bool same = true;
        for (int i = 0; i < count && same; ++i) {
            const QString& name = rs.field(i).name;
            same = k.layout->declared[i].constData() == name.constData()
                   || k.layout->declared[i] == name;
        }
        if (same)
            return k.layout;
    }
    auto layout = std::make_shared<Layout>();
    for (int i = 0; i < count; ++i)
        layout->add(rs.field(i).name, i);
    if (known.size() >= kKept)
        known.erase(known.begin());
    known.push_back({signature, layout});
    return layout;
}

RowRecord RowRecord::read(const db::Recordset& rs) { return read(rs, layoutOf(rs)); }

// Rows are read one after another: the lists of the row done serve the next, not made anew.
struct RowRecord::Room {
    bool kept = false;
    std::vector<std::int32_t> slot;
    std::vector<HeldValue> held;
    std::vector<bool> isChanged;
    std::vector<Changed> changed;
    std::vector<Undo> undo;

    static Room& spare()
    {
        thread_local Room room;
        return room;
    }
};

RowRecord::~RowRecord()
{
    Room& room = Room::spare();
    if (!m_source || room.kept || m_held.capacity() == 0)  // none, or moved away
        return;
    m_held.clear();
    m_changed.clear();
    m_undo.clear();
    room.slot = std::move(m_slot);
    room.held = std::move(m_held);
    room.isChanged = std::move(m_isChanged);
    room.changed = std::move(m_changed);
    room.undo = std::move(m_undo);
    room.kept = true;
}

RowRecord RowRecord::read(const db::Recordset& rs, std::shared_ptr<const Layout> layout)
{
    RowRecord r;
    if (Room& room = Room::spare(); room.kept) {
        r.m_slot = std::move(room.slot);
        r.m_held = std::move(room.held);
        r.m_isChanged = std::move(room.isChanged);
        r.m_changed = std::move(room.changed);
        r.m_undo = std::move(room.undo);
        room.kept = false;
    }
    r.m_layout = std::move(layout);
    // Steps read a few of a row's many fields: each is read from the record when first asked
    // for. The record stays on this row, unchanged, until the changes are written back.
    const size_t fields = size_t(rs.fieldCount());
    r.m_slot.assign(fields, -1);
    r.m_held.reserve(fields);  // never moves: references to held values stay good
    r.m_source = &rs;
    if (fields > 0)
        r.readField(0);  // a record that cannot be read fails here
    r.m_isChanged.assign(fields, false);
    // A row's steps write a score of fields, a few in each step: room made once, not grown.
    r.m_changed.reserve(fields);
    r.m_undo.reserve(8);
    return r;
}

HeldValue& RowRecord::readField(size_t i) const
{
    // Most fields hold Null or a plain number: read as such, no QVariant made for them.
    if (!m_source) {
        m_held.emplace_back();
    } else {
        QVariant other;
        const db::PlainValue p = m_source->plainValue(int(i), other);
        if (p.kind == db::PlainValue::Other)
            m_held.emplace_back(std::move(other));
        else
            m_held.emplace_back(p);
    }
    m_slot[i] = std::int32_t(m_held.size() - 1);
    return m_held.back();
}

// A literal's field, kept by the literal's address; the text is compared too, so a reused
// buffer is never wrong.
int RowRecord::seenIndex(std::string_view text) const
{
    // Two literals that meet at one place would push each other out on every row, so a few
    // places after it are tried too.
    constexpr std::size_t kProbes = 4;
    auto& seen = m_layout->seen;
    const std::size_t home = Layout::home(text.data());
    Layout::Seen* free = nullptr;
    for (std::size_t k = 0; k < kProbes; ++k) {
        Layout::Seen& s = seen[(home + k) % seen.size()];
        if (s.holds(text))
            return s.field;
        if (!free && s.at == nullptr)
            free = &s;
    }
    const int field = indexOf(QString::fromUtf8(text.data(), qsizetype(text.size())));
    if (field >= 0)
        *(free ? free : &seen[home]) = {text.data(), text.size(), std::string(text), field};
    return field;
}

int RowRecord::findIndex(FieldName name) const
{
    if (!m_layout)
        return -1;
    // Steps name fields as declared: the name as written is tried before folding case.
    if (!name.isText())
        return seenIndex(name.utf8());
    const auto& index = m_layout->index;
    if (const auto it = index.constFind(*name.text()); it != index.constEnd())
        return *it;
    return index.value(name.text()->toUpper(), -1);
}

bool RowRecord::has(FieldName name) const { return indexOf(name) >= 0; }

void RowRecord::missing(FieldName name) { campoMancante(name.toString()); }

QVariant RowRecord::value(FieldName name) const
{
    return at(size_t(checkedIndex(name))).toVariant();
}

bool RowRecord::isNull(FieldName name) const { return at(size_t(checkedIndex(name))).isNull(); }

double RowRecord::number(FieldName name) const
{
    const HeldValue& v = at(size_t(checkedIndex(name)));
    // Most fields hold plain numbers: no run-time value needs making for them.
    switch (v.kind()) {
    case HeldValue::Double: case HeldValue::Int: return v.number();
    case HeldValue::Null: return vb::CDbl(vb::Variant::fromQVariant(QVariant()));
    default: return vb::CDbl(vb::Variant::fromQVariant(v.other()));
    }
}

bool RowRecord::flag(FieldName name) const
{
    const HeldValue& v = at(size_t(checkedIndex(name)));
    if (v.isNull())
        return false;
    // Yes/No fields hold whole numbers: read as they are, as for number().
    if (v.kind() != HeldValue::Other)
        return v.number() != 0;
    return vb::CDbl(vb::Variant::fromQVariant(v.other())) != 0;
}

void RowRecord::set(FieldName name, const QVariant& value)
{
    setHeld(checkedIndex(name), HeldValue(value));
}

void RowRecord::setHeld(int i, HeldValue&& value)
{
    const size_t at = size_t(i);
    HeldValue& v = held(at);
    // Made in place: a temporary's copy and destruction per field written cost as much.
    if (m_undoDepth > 0)
        m_undo.emplace_back(i, v, bool(m_isChanged[at]));
    if (!m_isChanged[at]) {
        m_isChanged[at] = true;
        m_changed.emplace_back(i, v);
    }
    v = std::move(value);
}

QStringList RowRecord::changed() const
{
    QStringList names;
    for (const Changed& c : m_changed)
        names << m_layout->names[c.field];
    return names;
}

// A value the record already holds, of the same type, would be stored as it stands: writing it
// would only run the table's checks on the row again, so it is left out.
static bool holdsAlready(const HeldValue& held, const HeldValue& value)
{
    return held.same(value);
}

RowChanges RowRecord::changes() const
{
    RowChanges result;
    result.reserve(m_changed.size());
    for (const Changed& c : m_changed) {
        const int i = c.field;
        if (m_source)
            result.emplace_back(m_layout->names[i], held(size_t(i)), i, m_source, c.before);
        else
            result.emplace_back(m_layout->names[i], held(size_t(i)), -1, nullptr, HeldValue());
    }
    return result;
}

// The change's field in rs: where it was read when it came from rs, or when rs has a field of
// that name there; else by name.
int RowRecord::fieldOf(const db::Recordset& rs, const RowChange& change)
{
    if (change.from == &rs && change.field >= 0)
        return change.field;
    if (change.field >= 0 && change.field < rs.fieldCount()
        && rs.field(change.field).name.compare(change.name, Qt::CaseInsensitive) == 0)
        return change.field;
    const int i = rs.fieldIndex(change.name);
    if (i < 0)
        campoMancante(change.name);
    return i;
}

RowChanges RowRecord::differing(const db::Recordset& rs, const RowChanges& changes)
{
    RowChanges result;
    result.reserve(changes.size());
    for (const RowChange& change : changes) {
        // A change read from rs knows what rs holds there: it is not read again.
        if (change.from == &rs && change.field >= 0) {
            if (!holdsAlready(change.stored, change.value))
                result.push_back(change);
            continue;
        }
        const int i = fieldOf(rs, change);
        HeldValue stored(rs.value(i));
        if (!holdsAlready(stored, change.value))
            result.push_back({change.name, change.value, i, &rs, std::move(stored)});
    }
    return result;
}

void RowRecord::setValues(db::Recordset& rs, const RowChanges& changes)
{
    for (const RowChange& change : changes)
        rs.setValue(fieldOf(rs, change), change.value.toVariant());
}

bool RowRecord::setDiffering(db::Recordset& rs, const RowChanges& changes, bool editing)
{
    // Changes read from rs know what it holds: each is set as it is found to differ, with no
    // list made. Others are compared first, all before rs is touched.
    const bool known = std::all_of(changes.begin(), changes.end(), [&](const RowChange& c) {
        return c.from == &rs && c.field >= 0;
    });
    if (!known) {
        const RowChanges write = differing(rs, changes);
        if (!write.empty() && !editing) {
            rs.edit();
            editing = true;
        }
        setValues(rs, write);
        return editing;
    }
    for (const RowChange& change : changes) {
        if (holdsAlready(change.stored, change.value))
            continue;
        if (!editing) {
            rs.edit();
            editing = true;
        }
        rs.setValue(change.field, change.value.toVariant());
    }
    return editing;
}

bool RowRecord::writeChanges(db::Recordset& rs, const RowChanges& changes)
{
    // A row with nothing new is not opened for editing at all.
    return setDiffering(rs, changes, false);
}

std::size_t RowRecord::beginUndo()
{
    ++m_undoDepth;
    return m_undo.size();
}

void RowRecord::endUndo(std::size_t mark, bool restore)
{
    Q_ASSERT(m_undoDepth > 0 && mark <= m_undo.size());
    if (restore) {
        for (size_t k = m_undo.size(); k > mark; --k) {
            Undo& u = m_undo[k - 1];
            const size_t at = size_t(u.field);
            held(at) = std::move(u.before);
            if (!u.wasChanged && m_isChanged[at]) {
                m_isChanged[at] = false;
                m_changed.erase(std::find_if(m_changed.begin(), m_changed.end(),
                                             [&](const Changed& c) { return c.field == u.field; }));
            }
        }
        m_undo.resize(mark);
    }
    // An outer step may still take back what an inner one kept.
    if (--m_undoDepth == 0)
        m_undo.clear();
}

double RowWork::netFactor(const RecalcContext& c) const
{
    return takesHeaderDiscount ? c.headerDiscountFactor * c.financialFactor : c.financialFactor;
}

double RowWork::statFactor(const RecalcContext& c) const
{
    return takesHeaderDiscount ? c.headerDiscountFactor : 1.0;
}

bool attemptStep(RowState& state, const std::function<void(RowState&)>& step)
{
    return attemptStep(state, StepCall(step));
}

bool attemptStep(RowState& state, StepCall step)
{
    // Only the fields a step writes are saved, not the whole row: steps run many times a row.
    const RowWork work = state.work;
    const RecalcTotals totals = state.totals;
    const std::size_t mark = state.row.beginUndo();
    try {
        step(state);
        state.row.endUndo(mark, false);
        return true;
    } catch (const ordivo::Error&) {
        // A failed step leaves what it would have set as it was.
        state.row.endUndo(mark, true);
        state.work = work;
        state.totals = totals;
        return false;
    } catch (...) {
        state.row.endUndo(mark, false);
        throw;
    }
}

double headerNumber(const db::Recordset& header, const QString& name)
{
    if (header.fieldIndex(name) < 0)
        campoMancante(name);
    return vb::CDbl(vb::Variant::fromQVariant(header.value(name)));
}

bool headerFlag(const db::Recordset& header, const QString& name)
{
    if (header.fieldIndex(name) < 0)
        campoMancante(name);
    const QVariant v = header.value(name);
    return !v.isNull() && vb::CDbl(vb::Variant::fromQVariant(v)) != 0;
}

double divide(double a, double b)
{
    if (b == 0)
        throw vb::Error(vb::err::DivisionByZero);
    return a / b;
}

}  // namespace ordivo::documents

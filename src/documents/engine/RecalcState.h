// The working state of one document recalculation: header context, running totals, the row
// being worked on, and the rule that a failing step changes nothing.
#pragma once

#include "platform/db/Forward.h"
#include "platform/db/PlainValue.h"

#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace ordivo::documents {

// A field's value as a row holds it: Null and plain numbers as they are, a QVariant only for
// other kinds (text, dates). Steps read and write a score of number fields a row; each would
// otherwise make, copy and drop a QVariant at every read and write.
class HeldValue {
public:
    using Kind = db::PlainValue::Kind;
    static constexpr Kind Null = db::PlainValue::Null, Int = db::PlainValue::Int,
                          Double = db::PlainValue::Double, Other = db::PlainValue::Other;
    HeldValue() noexcept {}
    explicit HeldValue(QVariant v);
    // Null or a plain number, as a recordset reads it.
    explicit HeldValue(db::PlainValue plain) noexcept : m_plain(plain)
    {
        Q_ASSERT(plain.kind != Other);
    }
    HeldValue(const HeldValue& o) : m_plain(o.m_plain)
    {
        if (kind() == Other)
            new (&m_other) QVariant(o.m_other);
    }
    HeldValue(HeldValue&& o) noexcept : m_plain(o.m_plain)
    {
        if (kind() == Other)
            new (&m_other) QVariant(std::move(o.m_other));
    }
    HeldValue& operator=(const HeldValue& o)
    {
        if (kind() == Other && o.kind() == Other) {
            m_other = o.m_other;
        } else if (this != &o) {
            this->~HeldValue();
            new (this) HeldValue(o);
        }
        return *this;
    }
    HeldValue& operator=(HeldValue&& o) noexcept
    {
        if (this != &o) {
            this->~HeldValue();
            new (this) HeldValue(std::move(o));
        }
        return *this;
    }
    ~HeldValue()
    {
        if (kind() == Other)
            m_other.~QVariant();
    }

    Kind kind() const { return m_plain.kind; }
    double number() const { return m_plain.number; }  // Int and Double
    const QVariant& other() const { return m_other; }  // Other only
    bool isNull() const { return kind() == Null || (kind() == Other && m_other.isNull()); }
    QVariant toVariant() const { return kind() == Other ? m_other : m_plain.toVariant(); }
    // The same value of the same type, as the record would store it unchanged.
    bool same(const HeldValue& o) const;

private:
    db::PlainValue m_plain;
    union {
        QVariant m_other;
    };
};

// A field a row's steps wrote: its upper-case name and its place in the record the row was
// read from (from; -1 and null when the row did not come from a record). A change from a
// record also carries the value the record held there when the row was read (stored), which
// stands for the record's own while the record stays on that row, unchanged.
struct RowChange {
    QString name;
    HeldValue value;
    int field = -1;
    const db::Recordset* from = nullptr;
    HeldValue stored;
};

// Fields a row's steps wrote, in the order first written.
using RowChanges = std::vector<RowChange>;

// A field name as steps write it: a literal is looked up as it stands, with no text made.
// Two words, so that it is handed over in registers: steps name fields at every read.
class FieldName {
public:
    FieldName(const char* name) : m_at(name), m_size(std::char_traits<char>::length(name)) {}
    FieldName(const QString& name) : m_at(&name), m_size(kText) {}
    QString toString() const
    {
        return isText() ? *text() : QString::fromUtf8(utf8Data(), qsizetype(m_size));
    }

private:
    friend class RowRecord;
    static constexpr std::size_t kText = std::size_t(-1);  // m_at is a QString
    bool isText() const { return m_size == kText; }
    const QString* text() const { return static_cast<const QString*>(m_at); }
    const char* utf8Data() const { return static_cast<const char*>(m_at); }
    std::string_view utf8() const { return {utf8Data(), m_size}; }
    const void* m_at;
    std::size_t m_size;
};

// One row's fields as plain values; steps read and write here, and only the fields they wrote
// go back to the record.
class RowRecord {
public:
    // Where each field sits, by its name as written and in upper case; shared by the rows of
    // one recordset (and by recordsets with the same fields), so reading a row costs no name
    // work.
    struct Layout {
        QHash<QString, int> index;
        QStringList names;  // upper case, in field order
        QStringList declared;  // as the record names them
        void add(const QString& name, int field);
        // Names asked for by text, kept by the text's address: steps ask for the same few
        // literals on every row. The text is compared too, so a reused buffer is never wrong.
        struct Seen {
            const char* at = nullptr;
            std::size_t size = 0;
            std::string text;
            int field = -1;
            bool holds(std::string_view name) const
            {
                if (at != name.data() || size != name.size())
                    return false;
                const char* t = text.data();
                const char* n = name.data();
                if (size < 8) {
                    for (std::size_t i = 0; i < size; ++i)
                        if (t[i] != n[i])
                            return false;
                    return true;
                }
                // Names are short: their first and last eight bytes, then what lies between.
                std::uint64_t a, b, c, d;
                std::memcpy(&a, t, 8);
                std::memcpy(&b, n, 8);
                std::memcpy(&c, t + size - 8, 8);
                std::memcpy(&d, n + size - 8, 8);
                if (a != b || c != d)
                    return false;
                for (std::size_t i = 8; i + 8 < size; ++i)
                    if (t[i] != n[i])
                        return false;
                return true;
            }
        };
        mutable std::array<Seen, 256> seen{};
        // Literals lie a few bytes apart: the whole address is mixed to spread them.
        static std::size_t home(const char* at)
        {
            const std::uint64_t address = reinterpret_cast<std::uintptr_t>(at);
            return std::size_t((address * 0x9E3779B97F4A7C15ull) >> 56);
        }
    };

    RowRecord() = default;
    RowRecord(const RowRecord&) = default;
    RowRecord(RowRecord&&) noexcept = default;
    RowRecord& operator=(const RowRecord&) = default;
    RowRecord& operator=(RowRecord&&) noexcept = default;
    ~RowRecord();
    RowRecord(std::initializer_list<std::pair<QString, QVariant>> values);
    explicit RowRecord(const QVariantMap& values);
    static std::shared_ptr<const Layout> layoutOf(const db::Recordset& rs);
    static RowRecord read(const db::Recordset& rs);
    // rs's current row; layout comes from layoutOf(rs). Fields are read from rs when first
    // asked for: rs must stay on the row, unchanged, while this record is worked on.
    static RowRecord read(const db::Recordset& rs, std::shared_ptr<const Layout> layout);

    bool has(FieldName name) const;
    QVariant value(FieldName name) const;   // 3265 when the field is missing
    bool isNull(FieldName name) const;      // 3265 when missing
    double number(FieldName name) const;    // Null: 94; text that is no number: 13
    bool flag(FieldName name) const;        // Yes/No: true when not 0; Null: false
    void set(FieldName name, const QVariant& value);  // 3265 when missing
    // A plain int or double, set with no QVariant made (other kinds take the one above).
    template <typename T>
        requires std::is_same_v<T, int> || std::is_same_v<T, double>
    void set(FieldName name, T value)
    {
        setHeld(checkedIndex(name),
                HeldValue(db::PlainValue{std::is_same_v<T, int> ? HeldValue::Int : HeldValue::Double,
                                         double(value)}));
    }
    QStringList changed() const;  // upper-case names, in the order first written
    RowChanges changes() const;
    // Opens rs (on this row, not yet editing) for editing and sets the changed values that
    // differ from its own; false, leaving rs as it was, when none does.
    bool writeChanges(db::Recordset& rs) const { return writeChanges(rs, changes()); }
    static bool writeChanges(db::Recordset& rs, const RowChanges& changes);
    // Those of changes whose values differ from the ones rs holds (its edit buffer when
    // editing).
    static RowChanges differing(const db::Recordset& rs, const RowChanges& changes);
    // Sets each change on rs, which is editing.
    static void setValues(db::Recordset& rs, const RowChanges& changes);
    // Sets on rs the changes whose values differ from the ones rs holds, opening it for
    // editing first where it is not (editing) and one does; whether rs is editing after.
    static bool setDiffering(db::Recordset& rs, const RowChanges& changes, bool editing);

    // Writes from beginUndo() on can be taken back: endUndo(mark, true) restores the values
    // and the changed list as they were at mark; endUndo(mark, false) keeps them.
    std::size_t beginUndo();
    void endUndo(std::size_t mark, bool restore);

private:
    struct Undo {
        int field;
        HeldValue before;
        bool wasChanged;
    };
    // A field written, with the value it held before its first write.
    struct Changed {
        int field;
        HeldValue before;
    };
    struct Room;  // a record's lists, kept from one row to the next
    static int fieldOf(const db::Recordset& rs, const RowChange& change);
    int indexOf(FieldName name) const  // -1 when missing
    {
        // The literal at its first place is the usual case, found without a call.
        if (m_layout && !name.isText()) {
            const Layout::Seen& s = m_layout->seen[Layout::home(name.utf8Data())];
            if (s.holds(name.utf8()))
                return s.field;
        }
        return findIndex(name);
    }
    int findIndex(FieldName name) const;
    int seenIndex(std::string_view text) const;
    int checkedIndex(FieldName name) const  // 3265 when missing
    {
        const int i = indexOf(name);
        if (i < 0)
            missing(name);
        return i;
    }
    [[noreturn]] static void missing(FieldName name);
    void add(const QString& name, const QVariant& value);
    void setHeld(int i, HeldValue&& value);

    const HeldValue& at(std::size_t i) const { return held(i); }

    std::shared_ptr<const Layout> m_layout;
    // Steps read the same fields many times a row: a field read already is found here.
    HeldValue& held(std::size_t i) const
    {
        const std::int32_t slot = m_slot[i];
        return slot >= 0 ? m_held[std::size_t(slot)] : readField(i);
    }
    HeldValue& readField(std::size_t i) const;

    // Read from m_source when first asked for, when the row came from a record: a step reads
    // a few of a row's many fields, so only those are held (m_slot: where, or -1).
    const db::Recordset* m_source = nullptr;
    mutable std::vector<std::int32_t> m_slot;
    mutable std::vector<HeldValue> m_held;
    std::vector<bool> m_isChanged;
    std::vector<Changed> m_changed;  // in the order first written
    std::vector<Undo> m_undo;
    int m_undoDepth = 0;
};

// Read once from the header, fixed for the run.
struct RecalcContext {
    bool invoice = false;               // kind "F"
    QString rowVatField = "LIB1";       // IVA for invoices
    int currencyDecimals = 2;
    int priceDecimals = 2;
    double conversion = 1;              // FATTCONV
    bool lire = false;
    bool usaPeso = false;
    bool scontiLp = false;              // value discount before the discount chain
    bool calcOmaggi = false;            // VAT on free goods
    bool calcIvaFabb = false;           // VAT on excise
    bool calcFabbOmaggi = false;        // excise on free goods
    bool scProd = false;                // product discount chain on the price
    bool noPercTrasp = false;
    bool eseIva = true;                 // a Null ESEIVA counts as exempt
    QString mode;                       // TIPO_CALCOLO_PROVV
    bool marginAgency = false;
    bool marginSub = false;             // counts only with marginAgency
    double headerDiscountFactor = 0;
    double financialFactor = 1;
    double headerAgencyRate = 0;
    double headerSubRate = 0;
    bool settoreTessile = false;
    QString tipoRichiestaCorrente;
    // Sets PROVSUBP and, unless keep, PROVV of the row from the firm's commission classes.
    std::function<void(RowRecord& row, float netPrice, bool keep)> applicaClassi;
};

// Running totals of one run, all in the document currency.
struct RecalcTotals {
    double pieces = 0;
    double weight = 0;
    double discounts = 0;
    double netGoods = 0;
    double netStat = 0;
    double percTransport = 0;
    double transport = 0;
    double excise = 0;
    double exciseVat = 0;
    double agency = 0;
    double sub = 0;
    double extraWeight = 0;
    double vat = 0;
    double freeGoods = 0;
    bool hadRows = false;      // without rows the header's fixed commissions are not added
};

// Values one row's steps hand to the next; cleared for every row.
struct RowWork {
    bool takesHeaderDiscount = false;
    bool manual = false;
    double unitNet = 0;
    double unitDiscount = 0;   // per unit; the row's value discount after the piece count
    double pieces = 0;
    double amount = 0;         // the rounded row net once the row is saved
    double agency = 0;
    double sub = 0;
    double margin = 0;

    double netFactor(const RecalcContext& c) const;
    double statFactor(const RecalcContext& c) const;
};

struct RowState {
    RowRecord row;
    RowWork work;
    RecalcTotals totals;
};

// A step called where it stands, with no copy of it made: steps run many times a row.
class StepCall {
public:
    template <typename F>
    explicit StepCall(F& step)
        : m_step(const_cast<void*>(static_cast<const void*>(std::addressof(step)))),
          m_call([](void* f, RowState& s) { (*static_cast<F*>(f))(s); })
    {
    }
    void operator()(RowState& s) const { m_call(m_step, s); }

private:
    void* m_step;
    void (*m_call)(void*, RowState&);
};

// Runs one step; when it fails with a run-time or database error, everything it changed is put
// back and the run goes on, as the legacy run did.
bool attemptStep(RowState& state, StepCall step);
bool attemptStep(RowState& state, const std::function<void(RowState&)>& step);
template <typename Step>
bool attemptStep(RowState& state, Step&& step)
{
    if constexpr (std::is_function_v<std::remove_reference_t<Step>>) {
        auto* function = &step;
        return attemptStep(state, StepCall(function));
    } else {
        return attemptStep(state, StepCall(step));
    }
}

// The database's "item not found" error (3265) for a field a record lacks.
[[noreturn]] void campoMancante(const QString& name);

// A header field as a number (Null: 94; missing: 3265) and as a Yes/No (Null: false).
double headerNumber(const db::Recordset& header, const QString& name);
bool headerFlag(const db::Recordset& header, const QString& name);

// a / b, raising the run time's division-by-zero error as the legacy arithmetic did.
double divide(double a, double b);

}  // namespace ordivo::documents

// The working state of one document recalculation.
#include "documents/RecalcState.h"

#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Error.h"
#include "platform/vb/Variant.h"

namespace ordivo::documents {

namespace {
// Carries one row's values through a recalculation: RowRecord copies the fields under upper-case
// names, set() notes which ones change, and writeChanges() puts only those back into a recordset.
// Reads of a field that is absent raise the same error for rows and for document headers.
// attemptStep() runs one step on a RowState and rolls it back on failure, while RowWork picks the
// discount factors that apply to a row.
constexpr int kItemNotFound = 3265;
}  // namespace

void campoMancante(const QString& name)
{
    // Must not return: value() dereferences its iterator right after calling this.
    throw db::Error(kItemNotFound, "Elemento non trovato in questo insieme: " + name);
}

RowRecord::RowRecord(std::initializer_list<std::pair<QString, QVariant>> values)
{
    for (const auto& [name, value] : values)
        m_values.insert(name.toUpper(), value);
}

RowRecord::RowRecord(const QVariantMap& values)
{
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        m_values.insert(it.key().toUpper(), it.value());
}

RowRecord RowRecord::read(const db::Recordset& rs)
{
    RowRecord r;
    // Filling m_values directly leaves m_changed empty, so a row just read has nothing to write.
    // Of two fields whose names differ only in case, the later one wins.
    for (int i = 0; i < rs.fieldCount(); ++i)
        r.m_values.insert(rs.field(i).name.toUpper(), rs.value(i));
    return r;
}

bool RowRecord::has(const QString& name) const { return m_values.contains(name.toUpper()); }

QVariant RowRecord::value(const QString& name) const
{
    const auto it = m_values.constFind(name.toUpper());
    if (it == m_values.constEnd())
        campoMancante(name);
    return *it;
}

bool RowRecord::isNull(const QString& name) const { return value(name).isNull(); }

double RowRecord::number(const QString& name) const
{
    return vb::CDbl(vb::Variant::fromQVariant(value(name)));
}

bool RowRecord::flag(const QString& name) const
{
    const QVariant v = value(name);
    // Null counts as false and is tested first, so it never reaches CDbl; any non-zero number, -1
    // included, is true.
    return !v.isNull() && vb::CDbl(vb::Variant::fromQVariant(v)) != 0;
}

void RowRecord::set(const QString& name, const QVariant& value)
{
    const QString key = name.toUpper();
    // Only existing fields can be set, so a misspelt name fails here instead of adding a field.
    if (!m_values.contains(key))
        campoMancante(name);
    m_values[key] = value;
    // Each name is listed once, in order of first change; the value is looked up when written, so
    // the last one set counts.
    if (!m_changed.contains(key))
        m_changed << key;
}

void RowRecord::writeChanges(db::Recordset& rs) const
{
    for (const QString& name : m_changed)
        rs.setValue(name, m_values.value(name));
}

double RowWork::netFactor(const RecalcContext& c) const
{
    // With a header discount factor of 0.9 and a financial factor of 0.98, a row that takes the
    // discount gets 0.882, another 0.98.
    return takesHeaderDiscount ? c.headerDiscountFactor * c.financialFactor : c.financialFactor;
}

double RowWork::statFactor(const RecalcContext& c) const
{
    // Leaves the financial factor out: the same row gets 0.9 here, and one without the discount
    // 1.0.
    return takesHeaderDiscount ? c.headerDiscountFactor : 1.0;
}

bool attemptStep(RowState& state, const std::function<void(RowState&)>& step)
{
    // A full copy, because a step may change several members before it throws. Exceptions other
    // than ordivo::Error pass through without the rollback.
    RowState before = state;
    try {
        step(state);
        return true;
    } catch (const ordivo::Error&) {
        // A failed step leaves what it would have set as it was.
        state = std::move(before);
        return false;
    }
}

double headerNumber(const db::Recordset& header, const QString& name)
{
    // Checked first so that an absent header field raises the same error as an absent row field.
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
    // Floating-point division would quietly give infinity or NaN, which would spread through later
    // amounts; the error stops the step instead.
    if (b == 0)
        throw vb::Error(vb::err::DivisionByZero);
    return a / b;
}

}  // namespace ordivo::documents

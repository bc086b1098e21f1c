// Named formulas evaluated on demand, once per record, with a guard against self-reference.
#include "platform/report/formula/FormulaSet.h"

namespace ordivo::report::formula {

// Keeps formula texts by name and computes each value at most once per record. value() finds the
// entry, returns the stored result if there is one, and otherwise has formula() parse the text on
// first use and evaluates it. A resolver may come back into value() for the formulas this one
// reads, and nextRecord() must run between records or the old values are returned.
void FormulaSet::setText(const QString& name, const QString& text)
{
    // A new text keeps the entry's place in names() but drops the parse and the value made from
    // the old one.
    if (Entry* e = find(name)) {
        e->text = text;
        e->parsed.reset();
        e->value.reset();
        return;
    }
    // Taken before the push, so the size is the index the new entry will have.
    m_index[name.toUpper()] = m_entries.size();
    m_entries.push_back(Entry{name, text, std::nullopt, std::nullopt, false});
}

bool FormulaSet::contains(const QString& name) const { return find(name) != nullptr; }

QString FormulaSet::text(const QString& name) const
{
    const Entry* e = find(name);
    return e ? e->text : QString();
}

QStringList FormulaSet::names() const
{
    QStringList out;
    for (const Entry& e : m_entries) out << e.name;
    return out;
}

const Formula& FormulaSet::formula(const QString& name) const
{
    const Entry* e = find(name);
    if (!e) throw FormulaError(QStringLiteral("Formula sconosciuta: {@%1}").arg(name));
    if (!e->parsed) {
        try {
            e->parsed = Formula::parse(e->text);
        } catch (const FormulaError& fault) {
            throw FormulaError(
                QStringLiteral("Formula {@%1}: %2").arg(e->name, fault.message()),
                fault.position());
        }
    }
    return *e->parsed;
}

vb::Variant FormulaSet::value(const QString& name, FieldResolver& resolver, Variables* shared)
{
    Entry* e = find(name);
    if (!e) throw FormulaError(QStringLiteral("Formula sconosciuta: {@%1}").arg(name));
    if (e->value) return *e->value;
    // If A reads B and B reads A, the second call for A arrives while its flag is still set and
    // stops here.
    if (e->evaluating)
        throw FormulaError(QStringLiteral("La formula {@%1} richiama se stessa").arg(e->name));
    const Formula& f = formula(name);
    e->evaluating = true;
    try {
        e->value = f.evaluate(resolver, shared);
    } catch (...) {
        // Cleared on failure too, or the next use of the formula would be reported as
        // self-reference.
        e->evaluating = false;
        throw;
    }
    e->evaluating = false;
    return *e->value;
}

void FormulaSet::nextRecord()
{
    for (Entry& e : m_entries) e.value.reset();
}

FormulaSet::Entry* FormulaSet::find(const QString& name)
{
    const auto found = m_index.find(name.toUpper());
    return found == m_index.end() ? nullptr : &m_entries[found->second];
}

const FormulaSet::Entry* FormulaSet::find(const QString& name) const
{
    const auto found = m_index.find(name.toUpper());
    return found == m_index.end() ? nullptr : &m_entries[found->second];
}

}  // namespace ordivo::report::formula

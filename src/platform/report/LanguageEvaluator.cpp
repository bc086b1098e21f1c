// Bridges the formula language's resolver to the engine's value source.
#include "LanguageEvaluator.h"

#include "ReportError.h"

#include "platform/report/formula/Formula.h"
#include "platform/report/formula/Variables.h"

namespace ordivo::report {

namespace {

// Made anew for each evaluation and gone when it ends, so it may hold the source by reference. It
// computes nothing itself: reads are passed on, with the language's enums turned into the
// engine's.
class Resolver : public formula::FieldResolver {
public:
    explicit Resolver(const ValueSource& source) : m_source(source) {}

    vb::Variant field(const QString& table, const QString& name) override
    {
        return m_source.field(table, name);
    }
    vb::Variant formula(const QString& name) override { return m_source.formula(name); }
    // The slot goes along with the names, so a source that binds each field once can skip the
    // lookup by name; dropping it here would send such a source back to reading by name.
    vb::Variant fieldAt(int slot, const QString& table, const QString& name) override
    {
        return m_source.fieldAt(slot, table, name);
    }
    vb::Variant formulaAt(int slot, const QString& name) override
    {
        return m_source.formulaAt(slot, name);
    }
    vb::Variant parameter(const QString& name) override { return m_source.parameter(name); }
    vb::Variant summary(const formula::SummaryRef& ref) override
    {
        SummaryOp op = SummaryOp::Sum;
        switch (ref.kind) {
        case formula::SummaryKind::Sum: op = SummaryOp::Sum; break;
        case formula::SummaryKind::Count: op = SummaryOp::Count; break;
        case formula::SummaryKind::Average: op = SummaryOp::Average; break;
        case formula::SummaryKind::Minimum: op = SummaryOp::Minimum; break;
        case formula::SummaryKind::Maximum: op = SummaryOp::Maximum; break;
        case formula::SummaryKind::DistinctCount: op = SummaryOp::DistinctCount; break;
        // The language's plain Variance and StdDev are the sample forms; the population forms have
        // kinds of their own.
        case formula::SummaryKind::Variance: op = SummaryOp::SampleVariance; break;
        case formula::SummaryKind::StdDev: op = SummaryOp::SampleStdDev; break;
        case formula::SummaryKind::PopulationVariance: op = SummaryOp::PopulationVariance; break;
        case formula::SummaryKind::PopulationStdDev: op = SummaryOp::PopulationStdDev; break;
        }
        return m_source.summary(op, ref.field, ref.group, ref.condition);
    }
    vb::Variant special(formula::SpecialField which) override
    {
        // The source knows these by text, so each string must match the name it answers to.
        switch (which) {
        case formula::SpecialField::PageNumber: return m_source.special("PageNumber");
        case formula::SpecialField::TotalPageCount: return m_source.special("TotalPageCount");
        case formula::SpecialField::RecordNumber: return m_source.special("RecordNumber");
        case formula::SpecialField::GroupNumber: return m_source.special("GroupNumber");
        }
        return vb::Variant::null();
    }

private:
    const ValueSource& m_source;
};

[[noreturn]] void rethrow(const formula::FormulaError& e)
{
    // Positions count from 0 inside the language and from 1 in the message: 4 is shown as
    // "position 5: ". A negative position means none is known, and the cause then stands alone.
    const QString where = e.position() >= 0 ? QString("position %1: ").arg(e.position() + 1)
                                            : QString();
    throw Error(err::FormulaError, (where + e.message()).toStdString());
}

// The one way into Formula::evaluate for both direct and prepared texts, so both report faults
// alike. Only the language's own FormulaError is translated; other exceptions thrown by the source
// pass through unchanged.
vb::Variant evaluateParsed(const formula::Formula& f, const ValueSource& source,
                           formula::Variables* variables)
{
    Resolver resolver(source);
    try {
        return f.evaluate(resolver, variables);
    } catch (const formula::FormulaError& e) {
        rethrow(e);
    }
}

}  // namespace

// Shares the parsed formula but only borrows the variables, so it must not be evaluated after the
// LanguageEvaluator that made it is gone.
class LanguageEvaluator::Prepared : public PreparedFormula {
public:
    Prepared(std::shared_ptr<formula::Formula> f, formula::Variables* variables)
        : m_formula(std::move(f)), m_variables(variables)
    {
        // The order of the formula's own lists is kept, because an index in these lists is the
        // slot a source is later asked for.
        for (const formula::FieldRef& r : m_formula->fields())
            m_fields << r.table.toUpper() + '.' + r.field.toUpper();
        for (const QString& name : m_formula->formulas())
            m_formulas << name;
    }
    const QStringList& fields() const override { return m_fields; }
    const QStringList& formulas() const override { return m_formulas; }
    vb::Variant evaluate(const ValueSource& source) const override
    {
        return evaluateParsed(*m_formula, source, m_variables);
    }

private:
    std::shared_ptr<formula::Formula> m_formula;
    formula::Variables* m_variables;
    QStringList m_fields;
    QStringList m_formulas;
};

LanguageEvaluator::LanguageEvaluator() : m_variables(std::make_unique<formula::Variables>()) {}
// Defined here, where Variables is a complete type; the header only declares it, and unique_ptr
// cannot delete it there.
LanguageEvaluator::~LanguageEvaluator() = default;

// Keyed by the exact text. A text that fails to parse throws before the insert, so it is parsed
// again at the next request. The reference points into the hash and a later insert may move it:
// use it at once or copy the pointer.
const std::shared_ptr<formula::Formula>& LanguageEvaluator::parsed(const QString& text) const
{
    auto it = m_cache.find(text);
    if (it == m_cache.end()) {
        try {
            it = m_cache.insert(text, std::make_shared<formula::Formula>(
                                          formula::Formula::parse(text)));
        } catch (const formula::FormulaError& e) {
            rethrow(e);
        }
    }
    return *it;
}

vb::Variant LanguageEvaluator::evaluate(const QString& text, const ValueSource& source) const
{
    // While this runs, the source may come back to evaluate another formula and grow the cache.
    // The Formula stays in place, as the cache holds it by pointer and drops no entry.
    return evaluateParsed(*parsed(text), source, m_variables.get());
}

std::shared_ptr<const PreparedFormula> LanguageEvaluator::prepare(const QString& text) const
{
    auto it = m_prepared.find(text);
    // Goes through parsed, so a text already evaluated directly is not parsed again, and both ways
    // work on the same variables.
    if (it == m_prepared.end())
        it = m_prepared.insert(text, std::make_shared<const Prepared>(parsed(text),
                                                                      m_variables.get()));
    return *it;
}

// Emptied in place, not replaced: the prepared formulas keep a raw pointer to this object.
void LanguageEvaluator::resetVariables() const { m_variables->clear(); }

QString LanguageEvaluator::check(const QString& text) const
{
    // The fault comes back as a value, and the text does not enter the cache.
    const auto fault = formula::Formula::syntaxCheck(text);
    if (!fault)
        return {};
    return QString("position %1: %2").arg(fault->position + 1).arg(fault->message);
}

}  // namespace ordivo::report

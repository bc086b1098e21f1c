// How the engine asks for formula values: a value source for fields, formulas, parameters and
// page numbers, and an evaluator of formula texts over it.
#pragma once

#include "platform/report/ReportLayout.h"
#include "platform/vb/Variant.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace ordivo::report {

class ValueSource {
public:
    virtual ~ValueSource() = default;
    virtual vb::Variant field(const QString& table, const QString& field) const = 0;
    virtual vb::Variant formula(const QString& name) const = 0;    // plain name
    virtual vb::Variant parameter(const QString& name) const = 0;
    virtual vb::Variant special(const QString& name) const = 0;    // PageNumber, …
    // A summary of source over the current record's group of groupField (the whole report
    // when groupField is empty); condition names the group's condition ("monthly"), empty for
    // the first group on that field.
    virtual vb::Variant summary(SummaryOp op, const QString& source, const QString& groupField,
                                const QString& condition) const = 0;
    // The same reads of a prepared text by their slot (PreparedFormula::fields and formulas),
    // for a source that binds each once; the defaults read by name.
    virtual vb::Variant fieldAt(int slot, const QString& table, const QString& field) const
    {
        (void)slot;
        return this->field(table, field);
    }
    virtual vb::Variant formulaAt(int slot, const QString& name) const
    {
        (void)slot;
        return formula(name);
    }
};

// A text parsed once for evaluating at many rows.
class PreparedFormula {
public:
    virtual ~PreparedFormula() = default;
    // What it reads, by slot: fields as "TABLE.FIELD" in upper case, formulas by plain name.
    virtual const QStringList& fields() const = 0;
    virtual const QStringList& formulas() const = 0;
    // As FormulaEvaluator::evaluate on its text.
    virtual vb::Variant evaluate(const ValueSource& source) const = 0;
};

class FormulaEvaluator {
public:
    virtual ~FormulaEvaluator() = default;
    // Throws report::Error FormulaError with the position and cause.
    virtual vb::Variant evaluate(const QString& text, const ValueSource& source) const = 0;
    // Empty when the text parses; otherwise the position and cause.
    virtual QString check(const QString& text) const = 0;
    // Throws report::Error FormulaError, as evaluate does, for a text that does not parse.
    virtual std::shared_ptr<const PreparedFormula> prepare(const QString& text) const = 0;
};

}  // namespace ordivo::report

// How the engine asks for formula values: a value source for fields, formulas, parameters and
// page numbers, and an evaluator of formula texts over it.
#pragma once

#include "platform/report/ReportLayout.h"
#include "platform/vb/Variant.h"

#include <QString>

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
};

class FormulaEvaluator {
public:
    virtual ~FormulaEvaluator() = default;
    // Throws report::Error FormulaError with the position and cause.
    virtual vb::Variant evaluate(const QString& text, const ValueSource& source) const = 0;
    // Empty when the text parses; otherwise the position and cause.
    virtual QString check(const QString& text) const = 0;
};

}  // namespace ordivo::report

// What a formula reads from the report being printed: fields, other formulas, parameters,
// summaries and the page counters. The engine implements it.
#pragma once

#include "platform/vb/Variant.h"

#include <QString>

namespace ordivo::report::formula {

enum class SummaryKind { Sum, Count, Average, Minimum, Maximum, DistinctCount, Variance, StdDev,
                         PopulationVariance, PopulationStdDev };

// A summary a formula reads, as Sum ({@Conta}, {CLIENTI.RAGSOC}): the field and the group field
// are written as in the formula, braces kept ("{@Conta}", "{CLIENTI.RAGSOC}"); an empty group
// means the whole report. condition is the optional third argument ("monthly"), else empty.
struct SummaryRef {
    SummaryKind kind = SummaryKind::Sum;
    QString field;
    QString group;
    QString condition;
    bool operator==(const SummaryRef&) const = default;
};

enum class SpecialField { PageNumber, TotalPageCount, RecordNumber, GroupNumber };

// A database field named in a formula, {TABLE.FIELD}, split as written.
struct FieldRef {
    QString table;
    QString field;
    bool operator==(const FieldRef&) const = default;
};

class FieldResolver {
public:
    virtual ~FieldResolver() = default;

    // The current record's value of {TABLE.FIELD} (Null for a null field). An unknown field
    // should throw FormulaError.
    virtual vb::Variant field(const QString& table, const QString& name) = 0;
    // {@Name}: the value of the report's formula field (FormulaSet evaluates it lazily and
    // detects a formula that reaches itself). The default throws: no formulas.
    virtual vb::Variant formula(const QString& name);
    // {?Name}: a report parameter. The default throws.
    virtual vb::Variant parameter(const QString& name);
    // The value of a summary at the current record's group. The default throws.
    virtual vb::Variant summary(const SummaryRef& ref);
    // PageNumber, TotalPageCount, RecordNumber, GroupNumber. The default throws.
    virtual vb::Variant special(SpecialField which);

    // The same reads with the read's place in Formula::fields() or formulas(), for a resolver
    // that looks each one up once per formula rather than by name on every record. The
    // defaults read by name.
    virtual vb::Variant fieldAt(int slot, const QString& table, const QString& name);
    virtual vb::Variant formulaAt(int slot, const QString& name);
};

}  // namespace ordivo::report::formula

// A record of fields, parameters, summaries and formulas for formula tests.
#pragma once

#include "platform/report/formula/FieldResolver.h"
#include "platform/report/formula/FormulaError.h"
#include "platform/report/formula/FormulaSet.h"
#include "platform/report/formula/Variables.h"

#include <QString>

#include <map>

namespace ordivo::report::formula::test {

// Answers a formula's reads from maps that the test fills beforehand, so formulas run without a
// database or a report. A field that is not found throws, while parameters, summaries and specials
// fall back to the base resolver. A reference to another formula goes to the record's own
// FormulaSet with this object as resolver, so nested formulas see the same fields and share the
// same variables.
class TestRecord : public FieldResolver {
public:
    std::map<QString, vb::Variant> fields;  // "TABLE.FIELD", upper case
    std::map<QString, vb::Variant> parameters;
    std::map<QString, vb::Variant> sums;  // "field|group" as written in the formula
    std::map<SpecialField, vb::Variant> specials;
    FormulaSet formulas;
    Variables variables;

    void set(const char* name, vb::Variant value) { fields[QString::fromUtf8(name)] = value; }

    vb::Variant field(const QString& table, const QString& name) override
    {
        // The key is put in upper case here but not in set(), so a name stored in lower case would
        // not be found.
        const auto found = fields.find((table + u'.' + name).toUpper());
        if (found == fields.end())
            throw FormulaError(QStringLiteral("Campo sconosciuto: %1.%2").arg(table, name));
        return found->second;
    }
    vb::Variant formula(const QString& name) override
    {
        return formulas.value(name, *this, &variables);
    }
    vb::Variant parameter(const QString& name) override
    {
        const auto found = parameters.find(name);
        return found == parameters.end() ? FieldResolver::parameter(name) : found->second;
    }
    vb::Variant summary(const SummaryRef& ref) override
    {
        const auto found = sums.find(ref.field + u'|' + ref.group);
        return found == sums.end() ? FieldResolver::summary(ref) : found->second;
    }
    vb::Variant special(SpecialField which) override
    {
        const auto found = specials.find(which);
        return found == specials.end() ? FieldResolver::special(which) : found->second;
    }
};

}  // namespace ordivo::report::formula::test

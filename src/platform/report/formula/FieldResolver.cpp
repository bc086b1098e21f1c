// Defaults for what a report does not offer: naming the missing piece is the whole message.
#include "platform/report/formula/FieldResolver.h"

#include "platform/report/formula/FormulaError.h"

namespace ordivo::report::formula {

// Answers the reads a resolver does not override. Formulas, parameters, summaries and special
// fields throw without a position, which the evaluator then fills in from the node being read.
vb::Variant FieldResolver::formula(const QString& name)
{
    throw FormulaError(QStringLiteral("Formula sconosciuta: {@%1}").arg(name));
}

vb::Variant FieldResolver::parameter(const QString& name)
{
    throw FormulaError(QStringLiteral("Parametro sconosciuto: {?%1}").arg(name));
}

vb::Variant FieldResolver::summary(const SummaryRef& ref)
{
    throw FormulaError(QStringLiteral("Totale non disponibile: %1").arg(ref.field));
}

vb::Variant FieldResolver::special(SpecialField)
{
    throw FormulaError(QStringLiteral("Campo speciale non disponibile"));
}

// The slot is ignored and the virtual read by name is called, so a resolver that overrides only
// field() still serves slot reads.
vb::Variant FieldResolver::fieldAt(int, const QString& table, const QString& name)
{
    return field(table, name);
}

vb::Variant FieldResolver::formulaAt(int, const QString& name) { return formula(name); }

}  // namespace ordivo::report::formula

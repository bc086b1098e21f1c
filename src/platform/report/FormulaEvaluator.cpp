// The literal-and-reference evaluator, enough for layouts whose formulas are set by callers.
#include "FormulaEvaluator.h"

#include "ReportError.h"
#include "ReportLayout.h"

#include "platform/vb/Convert.h"

namespace ordivo::report {

namespace {

// A null result means the text is not one whole literal, which is why both callers test isNull.
// The quote count tells the cases apart: 'it''s' has one doubled pair for two quotes and passes,
// while 'a' + 'b' has two single quotes inside and is refused. Doubled quotes come back still
// doubled.
QString unquoted(const QString& t)
{
    if (t.size() >= 2 && (t.front() == '\'' || t.front() == '"') && t.back() == t.front()) {
        const QString q(t.front());
        const QString inner = t.mid(1, t.size() - 2);
        // A quote inside is written twice, as callers double it.
        if (!inner.contains(q) || inner.count(q + q) * 2 == inner.count(q))
            return inner;
    }
    return QString();
}

}  // namespace

vb::Variant BasicFormulaEvaluator::evaluate(const QString& text, const ValueSource& source) const
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return vb::Variant(QString());
    // Doubled quotes become single here, so 'it''s' gives it's.
    if (!unquoted(t).isNull())
        return vb::Variant(unquoted(t).replace(QString(t.front()) + t.front(), QString(t.front())));
    // A text with a comma is never taken as a number here: 1,5 falls through to the throw.
    if (const auto n = vb::parseNumber(t); n && !t.contains(','))
        return vb::Variant(*n);
    // One opening brace at most, or {@A} + {@B} would be read as a single name. For {@Total}, 8
    // characters long, mid(2, 5) leaves Total.
    if (t.startsWith("{@") && t.endsWith('}') && t.count('{') == 1)
        return source.formula(t.mid(2, t.size() - 3));
    if (t.startsWith("{?") && t.endsWith('}') && t.count('{') == 1)
        return source.parameter(t.mid(2, t.size() - 3));
    // Comes after the {@ and {? forms, which would match here too.
    if (t.startsWith('{') && t.endsWith('}') && t.count('{') == 1) {
        const FieldRef ref = parseFieldRef(t);
        if (ref.valid())
            return source.field(ref.table, ref.field);
    }
    throw Error(err::FormulaError, ("formula not understood: " + t).toStdString());
}

QString BasicFormulaEvaluator::check(const QString& text) const
{
    const QString t = text.trimmed();
    if (t.isEmpty() || !unquoted(t).isNull() || t.startsWith('{'))
        return {};
    if (vb::parseNumber(t))
        return {};
    return "formula not understood: " + t;
}

}  // namespace ordivo::report

// Selections to Jet SQL. Only what keeps its meaning is translated: SQL's Null logic is the
// formula's (a comparison with Null is unknown, and/or three-valued), and text compares ignore
// case on both sides. "&" (Null as "" in SQL), Round (halves differ) and the rest stay in the
// evaluator.
#include "platform/report/formula/internal/SqlWhere.h"

#include "platform/report/formula/internal/Functions.h"
#include "platform/db/JetLiteral.h"
#include "platform/vb/Dates.h"

#include <algorithm>
#include <cmath>

namespace ordivo::report::formula::internal {

namespace {

using Text = std::optional<QString>;

// Brackets inside the name are dropped, since a ] there would end the quoted name early:
// Unit]Price becomes [UnitPrice].
QString bracketed(const QString& name)
{
    QString inner = name;
    return u'[' + inner.remove(u'[').remove(u']') + u']';
}

Text literal(const vb::Variant& v)
{
    switch (v.type()) {
    case vb::VarType::String: return db::jetText(v.text());
    case vb::VarType::Boolean: return v.boolean() ? QStringLiteral("True") : QStringLiteral("False");
    case vb::VarType::Date: return db::jetDate(vb::toDateTime(v.dateSerial()));
    case vb::VarType::Null: return QStringLiteral("Null");
    default: break;
    }
    if (v.isNumber()) return db::jetNumber(v.number());
    return std::nullopt;
}

// An empty result means that the node is not translated. Callers pass it up, so one such node
// leaves the whole enclosing text untranslated.
Text translate(const Node& n);

// Date(y, m, d) with plain numbers becomes a date literal.
Text dateLiteral(const Node& n)
{
    if (n.children.size() != 3) return std::nullopt;
    int parts[3];
    for (int i = 0; i < 3; ++i) {
        const Node& c = *n.children[std::size_t(i)];
        if (c.kind != NodeKind::Literal || !c.value.isNumber()) return std::nullopt;
        parts[i] = int(c.value.number());
        // Cutting to int must change nothing: 2024 passes, 2024.5 does not.
        if (parts[i] != c.value.number()) return std::nullopt;
    }
    const QDate date(parts[0], parts[1], parts[2]);
    // Days that do not exist, such as Date(2024, 2, 30), and years below 100 are left
    // untranslated.
    if (!date.isValid() || parts[0] < 100) return std::nullopt;
    return db::jetDate(date);
}

Text call(const Node& n)
{
    const QString name = QString::fromLatin1(n.function->name).toUpper();
    if (name == u"DATE") return dateLiteral(n);
    // Today's date is written in as a literal, so the text fits only the day on which it was made.
    if (name == u"CURRENTDATE") return db::jetDate(vb::dateOf(vb::Date()));
    static const QStringList same{QStringLiteral("ABS"), QStringLiteral("VAL"),
                                  QStringLiteral("TRIM"), QStringLiteral("UCASE"),
                                  QStringLiteral("LCASE")};
    QString sqlName = name;
    if (name == u"UPPERCASE") sqlName = QStringLiteral("UCASE");
    if (name == u"LOWERCASE") sqlName = QStringLiteral("LCASE");
    if (name == u"ISNULL") {
        const Text arg = translate(*n.children[0]);
        if (!arg) return std::nullopt;
        return u'(' + *arg + QStringLiteral(" IS NULL)");
    }
    if (!same.contains(sqlName) || n.children.size() != 1) return std::nullopt;
    const Text arg = translate(*n.children[0]);
    if (!arg) return std::nullopt;
    return sqlName + u'(' + *arg + u')';
}

Text binary(const Node& n)
{
    static const QStringList ops{QStringLiteral("="),  QStringLiteral("<>"), QStringLiteral("<"),
                                 QStringLiteral("<="), QStringLiteral(">"),  QStringLiteral(">="),
                                 QStringLiteral("+"),  QStringLiteral("-"),  QStringLiteral("*"),
                                 QStringLiteral("/"),  QStringLiteral("AND"), QStringLiteral("OR")};
    // The operator goes into the SQL as it stands, which works because the parser stores words in
    // upper case. XOR, MOD or ^ are not listed and end the translation. The parentheses added
    // below keep the tree's grouping whatever the precedence in SQL.
    if (!ops.contains(n.op)) return std::nullopt;
    const Text a = translate(*n.children[0]);
    const Text b = a ? translate(*n.children[1]) : std::nullopt;
    if (!b) return std::nullopt;
    return u'(' + *a + u' ' + n.op + u' ' + *b + u')';
}

Text in(const Node& n)
{
    const Text value = translate(*n.children[0]);
    const Node& set = *n.children[1];
    if (!value) return std::nullopt;
    if (set.kind == NodeKind::Range) {
        const Text low = translate(*set.children[0]);
        const Text high = translate(*set.children[1]);
        if (!low || !high) return std::nullopt;
        // {o.n} in 1 to_ 5 becomes ([o].[n] >= 1 AND [o].[n] < 5). A single arg() call fills all
        // places in one pass, so a %2 inside a text bound is not taken for a place.
        return QStringLiteral("(%1 %2 %3 AND %1 %4 %5)")
            .arg(*value, set.lowOpen ? QStringLiteral(">") : QStringLiteral(">="), *low,
                 set.highOpen ? QStringLiteral("<") : QStringLiteral("<="), *high);
    }
    if (set.kind != NodeKind::ArrayLiteral || set.children.empty()) return std::nullopt;
    QStringList items;
    // Each element must be a literal other than Null; one that is not leaves the whole IN
    // untranslated.
    for (const auto& item : set.children) {
        if (item->kind != NodeKind::Literal) return std::nullopt;
        const Text text = literal(item->value);
        if (!text || item->value.isNull()) return std::nullopt;
        items << *text;
    }
    return u'(' + *value + QStringLiteral(" IN (") + items.join(QStringLiteral(", ")) +
           QStringLiteral("))");
}

Text translate(const Node& n)
{
    switch (n.kind) {
    case NodeKind::Literal: return literal(n.value);
    case NodeKind::Field: return bracketed(n.name) + u'.' + bracketed(n.name2);
    case NodeKind::Call: return call(n);
    case NodeKind::Binary: return binary(n);
    case NodeKind::In: return in(n);
    case NodeKind::Unary: {
        const Text operand = translate(*n.children[0]);
        if (!operand) return std::nullopt;
        if (n.op == u"NOT") return QStringLiteral("(NOT ") + *operand + u')';
        if (n.op == u"-") return QStringLiteral("(-") + *operand + u')';
        return operand;
    }
    default: return std::nullopt;
    }
}

bool isCall(const Node& n, const char* name)
{
    return n.kind == NodeKind::Call && n.function
           && QString::fromLatin1(n.function->name).compare(QLatin1String(name),
                                                             Qt::CaseInsensitive) == 0;
}

// A field, a literal, Date(y,m,d) or UCase of a field; tables gets the field's table.
bool simpleOperand(const Node& n, QStringList& tables, bool& upper)
{
    switch (n.kind) {
    case NodeKind::Field:
        tables << n.name.toUpper();
        return true;
    case NodeKind::Literal: return !n.value.isNull() && literal(n.value).has_value();
    case NodeKind::Call:
        if (isCall(n, "DATE")) return dateLiteral(n).has_value();
        if ((isCall(n, "UCASE") || isCall(n, "UPPERCASE")) && n.children.size() == 1
            && n.children[0]->kind == NodeKind::Field) {
            // Set but never cleared here, so one flag serves both operands of a comparison.
            upper = true;
            tables << n.children[0]->name.toUpper();
            return true;
        }
        return false;
    default: return false;
    }
}

// An upper-cased field compares case-sensitively in SQL: only upper-case texts keep the meaning.
bool upperSafe(const Node& n)
{
    if (n.kind != NodeKind::Literal || n.value.type() != vb::VarType::String) return true;
    // UCase({c.city}) = "MILAN" passes, while "Milan" does not, as its lower-case letters could
    // not match.
    return n.value.text() == n.value.text().toUpper();
}

// Accepts two shapes: a comparison of simple operands with at least one field, or IsNull of a
// field with or without NOT. 1 = 1 is refused because it names no table. tables can hold a name
// twice, as for {o.a} = {o.b}.
std::optional<SqlCondition> comparison(const Node& n)
{
    static const QStringList ops{QStringLiteral("="),  QStringLiteral("<>"), QStringLiteral("<"),
                                 QStringLiteral("<="), QStringLiteral(">"),  QStringLiteral(">=")};
    SqlCondition c;
    bool upper = false;
    if (n.kind == NodeKind::Binary && ops.contains(n.op)) {
        if (!simpleOperand(*n.children[0], c.tables, upper)
            || !simpleOperand(*n.children[1], c.tables, upper) || c.tables.isEmpty())
            return std::nullopt;
        if (upper && (!upperSafe(*n.children[0]) || !upperSafe(*n.children[1])))
            return std::nullopt;
    } else {
        const Node* test = &n;
        if (n.kind == NodeKind::Unary && n.op == u"NOT") test = n.children[0].get();
        if (!isCall(*test, "ISNULL") || test->children.size() != 1
            || test->children[0]->kind != NodeKind::Field)
            return std::nullopt;
        c.tables << test->children[0]->name.toUpper();
    }
    const Text sql = translate(n);
    if (!sql) return std::nullopt;
    c.sql = *sql;
    return c;
}

// An AND holds only if both sides do, so each side can serve as a condition by itself, and one
// that does not translate is skipped without losing the other. An OR cannot be split this way;
// comparison() refuses it.
void collect(const Node& n, std::vector<SqlCondition>& out)
{
    if (n.kind == NodeKind::Sequence) {
        if (n.children.size() == 1) collect(*n.children[0], out);
        return;
    }
    if (n.kind == NodeKind::Binary && n.op == u"AND") {
        collect(*n.children[0], out);
        collect(*n.children[1], out);
        return;
    }
    if (auto c = comparison(n)) out.push_back(std::move(*c));
}

// Strict counterpart of collect(): one term that comparison() refuses makes the result false, and
// out may then be partly filled.
bool termsOf(const Node& n, std::vector<const Node*>& out)
{
    if (n.kind == NodeKind::Sequence)
        return n.children.size() == 1 && termsOf(*n.children[0], out);
    if (n.kind == NodeKind::Binary && n.op == u"AND")
        return termsOf(*n.children[0], out) && termsOf(*n.children[1], out);
    if (!comparison(n)) return false;
    out.push_back(&n);
    return true;
}

std::optional<SettleOperand> settleOperand(const Node& n)
{
    if (n.kind == NodeKind::Field) return SettleOperand{&n, {}};
    if (n.kind == NodeKind::Literal) return SettleOperand{nullptr, n.value};
    if (isCall(n, "DATE") && dateLiteral(n)) {
        const auto part = [&](int i) { return int(n.children[std::size_t(i)]->value.number()); };
        return SettleOperand{nullptr, vb::Variant::date(vb::DateSerial(part(0), part(1),
                                                                           part(2)))};
    }
    return std::nullopt;  // UCase of a field: its compare is left to the evaluator
}

// Expects a node that comparison() has accepted. A Binary is then one of the six comparisons, a
// Unary is NOT around IsNull, and what remains is IsNull itself; the child accesses below depend
// on that.
std::optional<SettleTerm> settleTerm(const Node& n)
{
    SettleTerm t;
    if (n.kind == NodeKind::Binary) {
        const auto left = settleOperand(*n.children[0]);
        const auto right = settleOperand(*n.children[1]);
        if (!left || !right) return std::nullopt;
        t.op = n.op;
        t.left = *left;
        t.right = *right;
        return t;
    }
    const bool negated = n.kind == NodeKind::Unary;
    t.kind = negated ? SettleTerm::Kind::NotIsNull : SettleTerm::Kind::IsNull;
    t.left.field = (negated ? *n.children[0] : n).children[0].get();
    return t;
}

vb::Variant operandValue(const SettleOperand& o, FieldResolver& record)
{
    return o.field ? record.fieldAt(o.field->slot, o.field->name, o.field->name2) : o.literal;
}

bool plainAscii(const QString& text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

// Judges the kinds of the two values and does not compare them. Currency, mixed kinds, and dates
// under <, > or <> give false. Texts under an operator other than = must both be plain ASCII, so
// "a" < "è" gives false here whatever its outcome.
bool comparedAlike(const QString& op, const vb::Variant& a, const vb::Variant& b)
{
    const auto numeric = [](const vb::Variant& v) {
        return v.isNumber() && v.type() != vb::VarType::Currency;
    };
    if (numeric(a) && numeric(b)) return true;
    if (a.type() == vb::VarType::Date && b.type() == vb::VarType::Date)
        return a.dateSerial() >= 0 && b.dateSerial() >= 0
               && (op == u"=" || op == u"<=" || op == u">=");
    if (a.isString() && b.isString())
        return op == u"=" || (plainAscii(a.text()) && plainAscii(b.text()));
    return false;
}

// A date literal is worked out to the second at most in SQL: only whole days read alike.
bool literalAlike(const SettleOperand& o)
{
    // Midnight has a serial without a fraction and passes; noon ends in .5 and does not.
    return o.field || o.literal.type() != vb::VarType::Date
           || o.literal.dateSerial() == std::floor(o.literal.dateSerial());
}

}  // namespace

// All or nothing: a single term that cannot be settled empties the result. The terms keep pointers
// to field nodes inside root, so root must outlive them.
std::optional<std::vector<SettleTerm>> settleTerms(const Node& root)
{
    std::vector<const Node*> nodes;
    if (!termsOf(root, nodes)) return std::nullopt;
    std::vector<SettleTerm> terms;
    for (const Node* n : nodes) {
        auto t = settleTerm(*n);
        if (!t || !literalAlike(t->left) || !literalAlike(t->right)) return std::nullopt;
        terms.push_back(std::move(*t));
    }
    return terms;
}

// True does not mean that a Compare term holds, only that comparedAlike() accepts its values; null
// tests, by contrast, are checked against the record. An Empty left value gives false for each
// kind of term, and an empty list gives true.
bool settles(const std::vector<SettleTerm>& terms, FieldResolver& record)
{
    for (const SettleTerm& t : terms) {
        const vb::Variant a = operandValue(t.left, record);
        if (a.isEmpty()) return false;
        switch (t.kind) {
        case SettleTerm::Kind::IsNull:
            if (!a.isNull()) return false;
            break;
        case SettleTerm::Kind::NotIsNull:
            if (a.isNull()) return false;
            break;
        case SettleTerm::Kind::Compare:
            if (!comparedAlike(t.op, a, operandValue(t.right, record))) return false;
            break;
        }
    }
    return true;
}

// Translates the whole formula or nothing. For {o.a} = 1 and Round({o.b}) = 2 the result is empty
// because of Round, whereas sqlConditions() still returns the condition on {o.a}.
std::optional<QString> sqlWhere(const Node& root) { return translate(root); }

// Parts left out are not reported, so the conditions together may let through records that root
// rejects.
std::vector<SqlCondition> sqlConditions(const Node& root)
{
    std::vector<SqlCondition> out;
    collect(root, out);
    return out;
}

}  // namespace ordivo::report::formula::internal

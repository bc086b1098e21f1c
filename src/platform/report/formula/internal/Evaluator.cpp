// Tree-walking evaluation with the language's Null rules on top of the run time's operators.
#include "platform/report/formula/internal/Evaluator.h"

#include "platform/report/formula/FormulaError.h"
#include "platform/report/formula/internal/Functions.h"
#include "platform/vb/Convert.h"
#include "platform/vb/ExpressionLimits.h"
#include "platform/vb/Operators.h"
#include "platform/vb/Strings.h"

namespace ordivo::report::formula::internal {

namespace {

// Walks a parsed program's tree and computes its value. evaluateProgram makes one Evaluator per
// run; eval guards the depth and places errors, dispatch picks the method for the node's kind, and
// those methods call eval or scalar on the children. Fields, formulas, parameters and summaries
// come from the resolver, Local variables from a table that lives for the run, the others from the
// caller's table. Null is dealt with here, before values reach the run time's operators.
constexpr auto kText = vb::CompareMethod::Text;

// Evaluations nested in this thread, across formulas reading other formulas: each tree is at
// most vb::kMaxExpressionHeight deep, but a layout can chain formulas without end.
constexpr int kMaxEvaluationDepth = 2 * vb::kMaxExpressionHeight;
thread_local int t_evaluationDepth = 0;

// The value of an unset variable or of an if without else. Dates have no neutral value and start
// as Null; an unknown type gives Empty.
vb::Variant defaultOf(VarType type)
{
    switch (type) {
    case VarType::Number: return vb::Variant(0.0);
    case VarType::Currency: return vb::Variant(vb::CCur(vb::Variant(0)));
    case VarType::String: return vb::Variant(QString());
    case VarType::Boolean: return vb::Variant(false);
    case VarType::Date:
    case VarType::DateTime:
    case VarType::Time: return vb::Variant::null();
    case VarType::Unknown: break;
    }
    return vb::Variant();
}

// A condition's truth: Null (and Empty) count as false.
bool truth(const vb::Variant& v)
{
    if (v.isNull() || v.isEmpty()) return false;
    return vb::isTrue(v);
}

class Evaluator {
public:
    Evaluator(const Program& program, FieldResolver& resolver, VariableTable& shared)
        : m_program(program), m_resolver(resolver), m_shared(shared)
    {
    }

    // Each error leaves with a place in the text. The innermost node that can supply one wins,
    // because outer levels rethrow an error that already has a position; run time errors become
    // FormulaError here.
    Value eval(const Node& n)
    {
        // Outside the try, so a depth error takes its position from the calling eval's node.
        const vb::NestingGuard nested(t_evaluationDepth, [] {
            throw FormulaError(QStringLiteral("Formula troppo complessa"));
        }, kMaxEvaluationDepth);
        try {
            return dispatch(n);
        } catch (const FormulaError& e) {
            if (e.position() >= 0) throw;
            throw FormulaError(e.message(), n.position);
        } catch (const vb::Error& e) {
            throw FormulaError(QString::fromStdString(e.what()), n.position);
        }
    }

private:
    // For operands that must be a single value: an array or a range is refused at the child's own
    // position.
    vb::Variant scalar(const Node& n)
    {
        Value v = eval(n);
        if (!v.isScalar())
            throw FormulaError(QStringLiteral("Atteso un valore, non un elenco"), n.position);
        return std::move(v.scalar);
    }

    Value dispatch(const Node& n)
    {
        switch (n.kind) {
        case NodeKind::Literal: return n.value;
        case NodeKind::Field: return m_resolver.fieldAt(n.slot, n.name, n.name2);
        case NodeKind::FormulaRef: return m_resolver.formulaAt(n.slot, n.name);
        case NodeKind::Parameter: return m_resolver.parameter(n.name);
        case NodeKind::Special: return m_resolver.special(n.special);
        case NodeKind::Summary: return m_resolver.summary(m_program.summaries[n.summary]);
        case NodeKind::Variable: return variable(n);
        case NodeKind::Declare: return declare(n);
        // The right side is evaluated before the variable is looked up or created, so an error in
        // it leaves the store unchanged.
        case NodeKind::Assign: return store(n)[n.name] = eval(*n.children[0]);
        case NodeKind::Unary: return unary(n);
        case NodeKind::Binary: return binary(n);
        case NodeKind::In: return in(n);
        case NodeKind::Range: return range(n);
        case NodeKind::If: return ifValue(n);
        case NodeKind::Call: return call(n);
        case NodeKind::Sequence: return sequence(n);
        case NodeKind::ArrayLiteral: return arrayLiteral(n);
        case NodeKind::Subscript: return subscript(n);
        case NodeKind::NoOp: return Value();
        }
        return Value();
    }

    std::map<QString, Value>& store(const Node& n)
    {
        return n.scope == Scope::Local ? m_locals.values : m_shared.values;
    }

    // Reading a variable that was not set gives its default without adding it to the store.
    Value variable(const Node& n)
    {
        auto& s = store(n);
        const auto found = s.find(n.name);
        if (found != s.end()) return found->second;
        return n.isArray ? Value::array({}) : Value(defaultOf(n.varType));
    }

    // A declaration keeps the value a Global variable already has; a new one starts at its
    // type's default.
    Value declare(const Node& n)
    {
        auto& s = store(n);
        auto found = s.find(n.name);
        if (found == s.end())
            found = s.emplace(n.name, n.isArray ? Value::array({}) : Value(defaultOf(n.varType)))
                        .first;
        // An initialiser runs at each evaluation and replaces a kept value; without one the kept
        // value stands. Variables added meanwhile do not invalidate found, since std::map keeps
        // its iterators.
        if (!n.children.empty()) found->second = eval(*n.children[0]);
        return found->second;
    }

    Value sequence(const Node& n)
    {
        Value last;
        for (const auto& child : n.children) last = eval(*child);
        return last;
    }

    // Only the branch taken is evaluated, so assignments and errors in the other have no effect.
    Value ifValue(const Node& n)
    {
        if (truth(scalar(*n.children[0]))) return eval(*n.children[1]);
        if (n.children.size() > 2) return eval(*n.children[2]);
        return defaultOf(n.varType);
    }

    // Arrays inside the list are flattened: [1, [2, 3]] gives the three items 1, 2, 3.
    Value arrayLiteral(const Node& n)
    {
        std::vector<vb::Variant> items;
        for (const auto& child : n.children) {
            Value v = eval(*child);
            if (v.kind == Value::Kind::Array)
                items.insert(items.end(), v.items.begin(), v.items.end());
            else items.push_back(v.scalar);
        }
        return Value::array(std::move(items));
    }

    Value range(const Node& n)
    {
        Value v;
        v.kind = Value::Kind::Range;
        v.items = {scalar(*n.children[0]), scalar(*n.children[1])};
        v.lowOpen = n.lowOpen;
        v.highOpen = n.highOpen;
        return v;
    }

    Value unary(const Node& n)
    {
        const vb::Variant v = scalar(*n.children[0]);
        // Empty is read as False first, so not of an Empty value is True; Null is passed on as it
        // is.
        if (n.code == Op::Not) return vb::logicalNot(v.isEmpty() ? vb::Variant(false) : v);
        if (n.code == Op::Negate) return vb::negate(v);
        return v;
    }

    static bool isLogical(Op op)
    {
        return op == Op::And || op == Op::Or || op == Op::Xor || op == Op::Eqv || op == Op::Imp;
    }

    Value binary(const Node& n)
    {
        const vb::Variant a = scalar(*n.children[0]);
        // The right side is skipped when the left one settles the result: with Q = 0, {A.Q} <> 0
        // and 10 / {A.Q} > 2 is False and never divides. A Null on the left settles nothing, since
        // Null and False is False, so the right side is still evaluated.
        if (n.code == Op::And && !a.isNull() && !truth(a)) return vb::Variant(false);
        if (n.code == Op::Or && !a.isNull() && truth(a)) return vb::Variant(true);
        const vb::Variant b = scalar(*n.children[1]);
        if (isLogical(n.code)) return logical(n.code, a, b);
        // Has to follow the logical operators, which give Null a meaning of their own.
        if (a.isNull() || b.isNull()) return vb::Variant::null();
        return arithmetic(n.code, a, b);
    }

    // Operands become Booleans before they are combined, so 1 and 2 is True and True, not a
    // bitwise mix of the numbers. Null stays Null for the three-valued tables.
    static vb::Variant asBoolean(const vb::Variant& v)
    {
        return v.isNull() ? v : vb::Variant(truth(v));
    }

    static vb::Variant logical(Op op, const vb::Variant& x, const vb::Variant& y)
    {
        const vb::Variant a = asBoolean(x), b = asBoolean(y);
        switch (op) {
        case Op::And: return vb::logicalAnd(a, b);
        case Op::Or: return vb::logicalOr(a, b);
        case Op::Xor: return vb::logicalXor(a, b);
        case Op::Eqv: return vb::logicalEqv(a, b);
        default: return vb::logicalImp(a, b);
        }
    }

    static vb::Variant arithmetic(Op op, const vb::Variant& a, const vb::Variant& b)
    {
        switch (op) {
        case Op::Add: return vb::add(a, b);
        case Op::Subtract: return vb::subtract(a, b);
        case Op::Multiply: return vb::multiply(a, b);
        case Op::Divide: return vb::divide(a, b);
        // a % b is the share of a in b: 5 % 20 gives 5 / 20 * 100 = 25.
        case Op::Percent: return vb::multiply(vb::divide(a, b), vb::Variant(100.0));
        case Op::IntDivide: return vb::intDivide(a, b);
        case Op::Mod: return vb::modulo(a, b);
        case Op::Power: return vb::power(a, b);
        case Op::Concat: return vb::Variant(vb::joinText(toText(a), toText(b)));
        case Op::StartsWith:
            return vb::Variant(toText(a).startsWith(toText(b), Qt::CaseInsensitive));
        case Op::Equal: return vb::compare(vb::CompareOp::Equal, a, b, kText);
        case Op::NotEqual: return vb::compare(vb::CompareOp::NotEqual, a, b, kText);
        case Op::Less: return vb::compare(vb::CompareOp::Less, a, b, kText);
        case Op::LessEqual: return vb::compare(vb::CompareOp::LessEqual, a, b, kText);
        case Op::Greater: return vb::compare(vb::CompareOp::Greater, a, b, kText);
        // Takes GreaterEqual and whatever has no case above, so a new operator needs its own case
        // or it compares as >=.
        default: return vb::compare(vb::CompareOp::GreaterEqual, a, b, kText);
        }
    }

    Value in(const Node& n)
    {
        const vb::Variant v = scalar(*n.children[0]);
        const Value set = eval(*n.children[1]);
        // The right side has been evaluated by now, so an error in it is raised even for a Null
        // value.
        if (v.isNull()) return vb::Variant::null();
        switch (set.kind) {
        case Value::Kind::Range: return inRange(v, set);
        case Value::Kind::Array:
            // order gives nothing for a pair it cannot rank; that is not equal to 0, so such an
            // item is passed over.
            for (const vb::Variant& item : set.items)
                if (vb::order(v, item, kText) == 0) return vb::Variant(true);
            return vb::Variant(false);
        case Value::Kind::Scalar: break;
        }
        if (set.scalar.isNull()) return vb::Variant::null();
        if (!set.scalar.isString())
            throw FormulaError(QStringLiteral("Dopo in serve un elenco, un intervallo o un testo"));
        // The left value is looked for inside the right one: 'ROS' in 'Rossi' is True, and an
        // empty text is found in any text.
        return vb::Variant(set.scalar.text().contains(toText(v), Qt::CaseInsensitive));
    }

    static Value inRange(const vb::Variant& v, const Value& range)
    {
        const auto low = vb::order(v, range.items[0], kText);
        const auto high = vb::order(v, range.items[1], kText);
        if (!low || !high) return vb::Variant::null();
        // An open bound leaves its own value out: for 1 to 5, the value 1 orders as 0 against the
        // low bound and passes only when that bound is closed.
        const bool aboveLow = range.lowOpen ? *low > 0 : *low >= 0;
        const bool belowHigh = range.highOpen ? *high < 0 : *high <= 0;
        return vb::Variant(aboveLow && belowHigh);
    }

    // Arguments are evaluated from left to right before the function runs. Unless the function is
    // nullAware, the first Null one ends the call, and the arguments after it are not evaluated.
    Value call(const Node& n)
    {
        std::vector<Value> args;
        args.reserve(n.children.size());
        for (const auto& child : n.children) {
            args.push_back(eval(*child));
            if (!n.function->nullAware && args.back().isScalar() && args.back().scalar.isNull())
                return vb::Variant::null();
        }
        return n.function->call(args);
    }

    // s[n] and s[a to b] are 1-based; a text too short gives "" rather than stopping the
    // print, an array index outside it is an error.
    Value subscript(const Node& n)
    {
        const Value v = eval(*n.children[0]);
        const Node& indexNode = *n.children[1];
        if (v.isScalar() && v.scalar.isNull()) return vb::Variant::null();
        if (v.kind == Value::Kind::Array) {
            // An array takes a single index; a range here is refused by scalar().
            const int i = vb::CLng(scalar(indexNode));
            if (i < 1 || i > int(v.items.size()))
                throw FormulaError(QStringLiteral("Indice fuori dall'elenco: %1").arg(i),
                                   indexNode.position);
            return v.items[std::size_t(i - 1)];
        }
        const QString text = toText(v.scalar);
        // The range node is taken apart here, because evaluating it whole would give a value
        // scalar() refuses.
        if (indexNode.kind == NodeKind::Range) {
            // A start below 1 counts as 1, and mid() cuts an end past the text. On "ABCDE", [0 to
            // 3] gives "ABC", [2 to 4] gives mid(1, 3) = "BCD" and [4 to 9] gives "DE".
            const int from = std::max(1, vb::CLng(scalar(*indexNode.children[0])));
            const int to = vb::CLng(scalar(*indexNode.children[1]));
            if (to < from || from > text.size()) return vb::Variant(QString());
            return vb::Variant(text.mid(from - 1, to - from + 1));
        }
        const int i = vb::CLng(scalar(indexNode));
        if (i < 1 || i > text.size()) return vb::Variant(QString());
        return vb::Variant(QString(text[i - 1]));
    }

    const Program& m_program;
    FieldResolver& m_resolver;
    VariableTable& m_shared;
    // Starts empty with each Evaluator, so Local variables last for one run.
    VariableTable m_locals;
};

}  // namespace

// The Evaluator holds references only: program, resolver and shared must outlive the call, and
// what the formula stores in shared stays there for the next run.
Value evaluateProgram(const Program& program, FieldResolver& resolver, VariableTable& shared)
{
    return Evaluator(program, resolver, shared).eval(*program.root);
}

}  // namespace ordivo::report::formula::internal

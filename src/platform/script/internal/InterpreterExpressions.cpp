// The interpreter's expressions: names, calls, indexes, members, operators and assignment.
#include "platform/script/internal/Interpreter.h"

#include "platform/script/ErrObject.h"
#include "platform/script/ScriptArray.h"
#include "platform/script/ScriptError.h"
#include "platform/script/internal/ActiveScope.h"
#include "platform/script/internal/ClassInstance.h"
#include "platform/script/internal/ScriptFunctions.h"
#include "platform/vb/Convert.h"
#include "platform/vb/ExpressionLimits.h"
#include "platform/vb/Operators.h"

namespace ordivo::script::internal {

namespace {

// Walks expression trees to values, carries out assignment and runs the members of script class
// instances. eval dispatches on the node kind and recurses through its helpers; operands are
// reduced with plain before an operator sees them, while whatever stands left of a dot goes
// through objectOf. Names are looked up in a set order, which decides what hides what. memberGet,
// memberSet and terminate lead the other way, from an object back into procedures, and open an
// ActiveScope before they run one. Language errors leave as exceptions raised by fail.
[[noreturn]] void fail(int number, const QString& name = {})
{
    if (name.isEmpty())
        throw ScriptError(ScriptError::Kind::Runtime, number);
    throw ScriptError(ScriptError::Kind::Runtime, number,
                      describe(number) + QStringLiteral(": '") + name + QStringLiteral("'"));
}

// Takes operands that are already evaluated and plain, so And and Or do not short-circuit: in
// False And f(), f has run by the time this is called.
vb::Variant applyBinary(BinaryOp op, const vb::Variant& a, const vb::Variant& b)
{
    using vb::CompareOp;
    switch (op) {
    case BinaryOp::Power: return vb::power(a, b);
    case BinaryOp::Multiply: return vb::multiply(a, b);
    case BinaryOp::Divide: return vb::divide(a, b);
    case BinaryOp::IntDivide: return vb::intDivide(a, b);
    case BinaryOp::Mod: return vb::modulo(a, b);
    case BinaryOp::Add: return vb::add(a, b);
    case BinaryOp::Subtract: return vb::subtract(a, b);
    case BinaryOp::Concat: return vb::concat(a, b);
    case BinaryOp::Equal: return vb::compare(CompareOp::Equal, a, b);
    case BinaryOp::NotEqual: return vb::compare(CompareOp::NotEqual, a, b);
    case BinaryOp::Less: return vb::compare(CompareOp::Less, a, b);
    case BinaryOp::LessEqual: return vb::compare(CompareOp::LessEqual, a, b);
    case BinaryOp::Greater: return vb::compare(CompareOp::Greater, a, b);
    case BinaryOp::GreaterEqual: return vb::compare(CompareOp::GreaterEqual, a, b);
    case BinaryOp::And: return vb::logicalAnd(a, b);
    case BinaryOp::Or: return vb::logicalOr(a, b);
    case BinaryOp::Xor: return vb::logicalXor(a, b);
    case BinaryOp::Eqv: return vb::logicalEqv(a, b);
    case BinaryOp::Imp: return vb::logicalImp(a, b);
    // evalBinary settles Is before it calls here, because Is compares object references and not
    // plain values.
    case BinaryOp::Is: break;
    }
    fail(err::SyntaxError);
}

// Evaluations nested across every call under way. Each expression is at most
// vb::kMaxExpressionHeight deep, but a function can recurse through the bottom of a tall one:
// this keeps the two together within the C++ stack, with the calls' own error.
constexpr int kMaxEvaluationDepth = 4 * vb::kMaxExpressionHeight;

class EvaluationDepth : public vb::NestingGuard {
public:
    explicit EvaluationDepth(int& depth)
        : vb::NestingGuard(depth, [] { fail(err::OutOfStackSpace); }, kMaxEvaluationDepth)
    {
    }
};

}  // namespace

vb::Variant Interpreter::plain(const Value& value) { return ScriptObject::plain(value); }

Value Interpreter::eval(const Expr& expr)
{
    // A named local, so it lasts until this node and the nodes below it are done; an unnamed
    // temporary would be destroyed at the end of this line.
    const EvaluationDepth depth(m_evalDepth);
    switch (expr.kind) {
    case Expr::Kind::Literal: return expr.literal;
    case Expr::Kind::Nothing: return Value::nothing();
    case Expr::Kind::Name: return evalName(expr);
    case Expr::Kind::Member: {
        const ObjectRef object = expr.target ? objectOf(*expr.target) : withObject();
        return object->get(expr.name, {});
    }
    case Expr::Kind::Apply: return evalApply(expr);
    case Expr::Kind::Unary: return evalUnary(expr);
    case Expr::Kind::Binary: return evalBinary(expr);
    case Expr::Kind::Paren: return eval(*expr.target);
    case Expr::Kind::New: return newInstance(expr);
    }
    fail(err::SyntaxError);
}

// Tries one meaning of the bare name after another and returns at the first that fits. The order
// is the shadowing rule: a variable hides a built-in function of the same name, and a member of
// the running class hides a global procedure.
Value Interpreter::evalName(const Expr& expr)
{
    const QString& key = expr.key;
    // The frame holds a bare pointer to its instance, so Me must be turned into an owning
    // reference before it is handed out.
    if (key == u"ME" && frame().self) {
        // Inside Class_Terminate the instance is already past its last reference.
        ObjectRef me = frame().self->weak_from_this().lock();
        if (!me)
            fail(err::ObjectVariableNotSet, expr.name);
        return me;
    }
    // While a function runs, its own name is a variable with the result so far, so reading it here
    // does not start another call.
    if (const auto b = findVariable(key))
        return *b->cell;
    if (const Procedure* member = ownMember(key))
        return callProcedureWith(*member, {}, frame().self);
    if (const auto it = m_objects.constFind(key); it != m_objects.constEnd())
        return *it;
    if (key == u"ERR")
        return m_errRef;
    if (const auto it = m_procedures.constFind(key); it != m_procedures.constEnd())
        return callProcedure(**it, {}, false);
    // Asked with a count of zero: if no function matches that, the search goes on to constants and
    // global members.
    if (hasFunction(key, 0)) {
        std::vector<Value> none;
        return callFunction(*this, key, none);
    }
    if (const auto c = constant(key))
        return *c;
    if (auto v = globalMember(expr.name, {}))
        return std::move(*v);
    if (frame().optionExplicit)
        fail(err::VariableUndefined, expr.name);
    return {};
}

// name(args) goes to callNamed with its arguments unevaluated, since a procedure receives the
// expressions themselves. object.name(args) becomes one get with the values. Other targets, such
// as f(1) in f(1)(2), are evaluated and the result is then indexed.
Value Interpreter::evalApply(const Expr& expr)
{
    const Expr& target = *expr.target;
    if (target.kind == Expr::Kind::Name)
        return callNamed(target, expr.args, false);
    if (target.kind == Expr::Kind::Member) {
        const ObjectRef object = target.target ? objectOf(*target.target) : withObject();
        return object->get(target.name, evalArgs(expr.args));
    }
    return index(eval(target), evalArgs(expr.args));
}

// name(args): a procedure, an array element, an object's default member or a function.
Value Interpreter::callNamed(const Expr& nameExpr, const std::vector<ExprPtr>& args, bool byValue)
{
    // Procedures get the argument expressions and byValue; the other candidates get values from
    // evalArgs. byValue is set for a statement such as Foo (x), with its single argument in
    // brackets, and is false for calls inside an expression.
    const QString& name = nameExpr.name;
    const QString& key = nameExpr.key;
    const auto proc = m_procedures.constFind(key);
    const auto variable = findVariable(key);
    // Inside a function its name is the result, but with arguments it calls itself.
    const bool ownResult = variable && frame().procedure && frame().procedure->key == key;
    // A variable hides procedures of the same name, except for a function's own result: inside
    // Fact, Fact(n - 1) must call again and not index the result so far.
    if (!variable || ownResult) {
        if (const Procedure* member = ownMember(key))
            return callProcedure(*member, args, byValue, frame().self);
        if (proc != m_procedures.constEnd())
            return callProcedure(**proc, args, byValue);
    }
    if (variable)
        return index(*variable->cell, evalArgs(args));
    if (const auto it = m_objects.constFind(key); it != m_objects.constEnd())
        return index(*it, evalArgs(args));
    if (key == u"ERR")
        return index(m_errRef, evalArgs(args));
    // Evaluated before the choice, because the number of values decides whether a function
    // matches. globalMember reuses the list, so the arguments do not run twice.
    std::vector<Value> values = evalArgs(args);
    if (hasFunction(key, static_cast<int>(values.size())))
        return callFunction(*this, key, values);
    if (auto v = globalMember(name, values))
        return std::move(*v);
    if (frame().optionExplicit && args.empty())
        fail(err::VariableUndefined, name);
    fail(err::TypeMismatch, name);
}

// An empty argument list gives an array or a simple value back unchanged, but reads an object's
// default member. With arguments, an array yields the element and a simple value such as 5 is a
// type mismatch.
Value Interpreter::index(const Value& holder, const std::vector<Value>& args)
{
    if (holder.isArray()) {
        if (args.empty())
            return holder;
        return holder.array()->at(indexes(args));
    }
    if (holder.isObject()) {
        if (!holder.object())
            fail(err::ObjectVariableNotSet);
        return holder.object()->defaultMember(args);
    }
    if (args.empty())
        return holder;
    fail(err::TypeMismatch);
}

std::vector<int> Interpreter::indexes(const std::vector<Value>& args)
{
    std::vector<int> out;
    out.reserve(args.size());
    for (const Value& a : args)
        out.push_back(vb::CLng(plain(a)));
    return out;
}

// Runs from left to right. An argument left out in the source is a null pointer and becomes a
// default Value, which keeps the later ones in place: Foo 1, , 3 yields three values.
std::vector<Value> Interpreter::evalArgs(const std::vector<ExprPtr>& args)
{
    std::vector<Value> out;
    out.reserve(args.size());
    for (const auto& a : args)
        out.push_back(a ? eval(*a) : Value());
    return out;
}

Value Interpreter::evalUnary(const Expr& expr)
{
    const vb::Variant v = plain(eval(*expr.target));
    switch (expr.unaryOp) {
    case UnaryOp::Negate: return vb::negate(v);
    case UnaryOp::Not: return vb::logicalNot(v);
    case UnaryOp::Plus: break;
    }
    // Unary plus checks its operand without converting it: +"12" is still text, while text that is
    // not numeric is a type mismatch.
    if (!v.isNull() && !v.isEmpty() && !vb::IsNumeric(v) && v.type() != vb::VarType::Date)
        fail(err::TypeMismatch);
    return v;
}

Value Interpreter::evalBinary(const Expr& expr)
{
    if (expr.binaryOp == BinaryOp::Is) {
        const Value a = eval(*expr.target);
        const Value b = eval(*expr.right);
        // A reference that holds no object passes this check, so a test against Nothing is a
        // comparison of pointers, true when both are null.
        if (!a.isObject() || !b.isObject())
            fail(err::ObjectRequired);
        return vb::Variant(a.object() == b.object());
    }
    const vb::Variant a = plain(eval(*expr.target));
    const vb::Variant b = plain(eval(*expr.right));
    return applyBinary(expr.binaryOp, a, b);
}

// A value that is no object gives ObjectRequired, a reference to nothing gives
// ObjectVariableNotSet. The returned reference shares ownership, so the object survives a member
// call that clears the variable it came from.
ObjectRef Interpreter::objectOf(const Expr& expr)
{
    const Value v = eval(expr);
    if (!v.isObject())
        fail(err::ObjectRequired, expr.kind == Expr::Kind::Name ? expr.name : QString());
    if (!v.object())
        fail(err::ObjectVariableNotSet);
    return v.object();
}

ObjectRef Interpreter::withObject() const
{
    // Looks at the innermost frame alone and takes its innermost With block; without one, a
    // leading dot has nothing to refer to.
    for (auto it = m_frames.rbegin(); it != m_frames.rend(); ++it) {
        if (!it->with.empty())
            return it->with.back();
        break;  // a With block does not reach into the procedures it calls
    }
    fail(err::ObjectRequired);
}

// Runs a call written as a statement and drops the result. A member goes through call here, where
// expressions use get, so the object can tell the two uses apart.
void Interpreter::execCall(const Stmt& stmt)
{
    const Expr& target = *stmt.target;
    if (target.kind == Expr::Kind::Name) {
        callNamed(target, stmt.args, stmt.parenthesisedCall);
        return;
    }
    if (target.kind == Expr::Kind::Member) {
        const ObjectRef object = target.target ? objectOf(*target.target) : withObject();
        object->call(target.name, evalArgs(stmt.args));
        return;
    }
    index(eval(target), evalArgs(stmt.args));
}

// The value arrives evaluated, so in a(f()) = g() the right side has run before f does. Set
// demands an object; without Set an object is replaced by what plain makes of it.
void Interpreter::assign(const Expr& target, Value value, bool isSet)
{
    if (isSet && !value.isObject())
        fail(err::ObjectRequired);
    if (!isSet && value.isObject())
        value = plain(value);
    value = value.copied();
    switch (target.kind) {
    case Expr::Kind::Name:
        *variableForWrite(target.name, target.key, target.line, target.column) = std::move(value);
        return;
    case Expr::Kind::Member: {
        const ObjectRef object = target.target ? objectOf(*target.target) : withObject();
        object->set(target.name, {}, value);
        return;
    }
    case Expr::Kind::Apply: {
        const Expr& holder = *target.target;
        const std::vector<Value> args = evalArgs(target.args);
        if (holder.kind == Expr::Kind::Member) {
            const ObjectRef object = holder.target ? objectOf(*holder.target) : withObject();
            object->set(holder.name, args, value);
            return;
        }
        // Holds what is indexed when it is not an array variable: an object takes the value
        // through its default member, and the rest fails below.
        Value current;
        if (holder.kind == Expr::Kind::Name) {
            if (const auto b = findVariable(holder.key)) {
                if (b->cell->isArray()) {
                    b->cell->array()->at(indexes(args)) = std::move(value);
                    return;
                }
                current = *b->cell;
            } else if (const auto it = m_objects.constFind(holder.key);
                       it != m_objects.constEnd()) {
                current = *it;
            } else if (frame().optionExplicit) {
                fail(err::VariableUndefined, holder.name);
            }
        } else {
            current = eval(holder);
        }
        if (current.isObject() && current.object()) {
            current.object()->setDefaultMember(args, value);
            return;
        }
        fail(current.isNothing() ? err::ObjectVariableNotSet : err::TypeMismatch);
    }
    default: fail(err::IllegalAssignment);
    }
}

// Inside a class member, another member of the same class called by its bare name.
const Procedure* Interpreter::ownMember(const QString& key) const
{
    // Needs at least one frame on the stack. Private members count too, since the caller is inside
    // the class.
    const ClassInstance* self = m_frames.back().self;
    if (!self)
        return nullptr;
    return findMember(self->def(), key, false,
                      {Procedure::Kind::Sub, Procedure::Kind::Function,
                       Procedure::Kind::PropertyGet});
}

// The order of kinds outranks the order of declaration, because the outer loop finishes one kind
// before it tries the next. An empty key asks for the default member. The result points into the
// class definition, which keeps ownership.
const Procedure* Interpreter::findMember(const ClassDef& def, const QString& key,
                                         bool publicOnly,
                                         std::initializer_list<Procedure::Kind> kinds) const
{
    for (Procedure::Kind kind : kinds)
        for (const auto& m : def.members)
            if (m->kind == kind && (key.isEmpty() ? m->isDefault : m->key == key)
                && (m->isPublic || !publicOnly))
                return m.get();
    return nullptr;
}

Value Interpreter::newInstance(const Expr& expr)
{
    const auto it = m_scriptClasses.constFind(expr.key);
    if (it == m_scriptClasses.constEnd())
        fail(err::ClassNotDefined, expr.name);
    auto instance = std::make_shared<ClassInstance>(m_link, *it);
    // The fields get their cells before Class_Initialize runs, so that it can use them. memberGet
    // and memberSet dereference these cells unchecked and rely on one being there for each
    // declared field.
    for (const ClassField& field : (*it)->fields) {
        Value initial;
        if (field.item.isArray) {
            std::vector<int> bounds;
            for (const auto& b : field.item.bounds)
                bounds.push_back(vb::CLng(plain(eval(*b))));
            auto array = bounds.empty() ? std::make_shared<ScriptArray>()
                                        : std::make_shared<ScriptArray>(bounds);
            array->setFixed(!bounds.empty());
            initial = Value(array);
        }
        instance->fields.insert(keyOf(field.item.name), std::make_shared<Value>(initial));
    }
    if (const Procedure* init = findMember(**it, QStringLiteral("CLASS_INITIALIZE"), false,
                                           {Procedure::Kind::Sub}))
        callProcedureWith(*init, {}, instance.get());
    return ObjectRef(instance);
}

// The function is noexcept, so an escaping exception would end the program. The scope and the
// clock are set up inside the try, which covers their errors as well.
void Interpreter::terminate(ClassInstance& self) noexcept
{
    const Procedure* proc = findMember(self.def(), QStringLiteral("CLASS_TERMINATE"), false,
                                       {Procedure::Kind::Sub});
    if (!proc)
        return;
    try {
        const ActiveScope active(m_active);
        if (active.outermost())
            startClock();
        callProcedureWith(*proc, {}, &self);
    } catch (const ordivo::Error&) {
        // An error while an object ends cannot reach the statement that dropped it.
    } catch (const std::exception&) {
        // Likewise for a failure outside the language (memory).
    }
}

// Serves reads through an object reference, so private fields and members are not found. Public
// fields come before Property Get, Function and Sub; an empty name skips the fields and asks for
// the default member.
Value Interpreter::memberGet(ClassInstance& self, const QString& name,
                             const std::vector<Value>& args)
{
    const QString key = keyOf(name);
    const ActiveScope active(m_active);
    if (active.outermost())
        startClock();
    if (!key.isEmpty()) {
        const ClassField* field = nullptr;
        for (const ClassField& f : self.def().fields)
            if (f.isPublic && keyOf(f.item.name) == key)
                field = &f;
        if (field)
            return index(*self.fields.value(key), args);
    }
    const Procedure* member = findMember(
        self.def(), key, true,
        {Procedure::Kind::PropertyGet, Procedure::Kind::Function, Procedure::Kind::Sub});
    if (!member)
        fail(err::NotSupported, name);
    // Fresh cells with copied values: a member that assigns to its parameter changes the cell, not
    // the caller's variable.
    std::vector<Cell> cells;
    for (const Value& a : args)
        cells.push_back(std::make_shared<Value>(a.copied()));
    return callProcedureWith(*member, std::move(cells), &self);
}

void Interpreter::memberSet(ClassInstance& self, const QString& name,
                            const std::vector<Value>& args, const Value& value)
{
    const QString key = keyOf(name);
    const ActiveScope active(m_active);
    if (active.outermost())
        startClock();
    for (const ClassField& f : self.def().fields) {
        if (key.isEmpty() || !f.isPublic || keyOf(f.item.name) != key)
            continue;
        const Cell cell = self.fields.value(key);
        if (args.empty())
            *cell = value.copied();
        else if (cell->isArray())
            cell->array()->at(indexes(args)) = value.copied();
        else if (cell->isObject() && cell->object())
            cell->object()->setDefaultMember(args, value);
        else
            fail(err::TypeMismatch);
        return;
    }
    const bool object = value.isObject();
    const auto let = Procedure::Kind::PropertyLet;
    const auto set = Procedure::Kind::PropertySet;
    // An object prefers Property Set and falls back on Let; other values do the reverse.
    const Procedure* member = object ? findMember(self.def(), key, true, {set, let})
                                     : findMember(self.def(), key, true, {let, set});
    if (!member)
        fail(err::NotSupported, name);
    std::vector<Cell> cells;
    for (const Value& a : args)
        cells.push_back(std::make_shared<Value>(a.copied()));
    // The new value goes last, after the subscripts: o.Item(1) = 5 passes 1 and then 5.
    cells.push_back(std::make_shared<Value>(value.copied()));
    callProcedureWith(*member, std::move(cells), &self);
}

}  // namespace ordivo::script::internal

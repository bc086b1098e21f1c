// The interpreter's statements: scopes, procedures, loops, error trapping and the time-out.
#include "platform/script/internal/Interpreter.h"

#include "platform/script/ErrObject.h"
#include "platform/script/ScriptArray.h"
#include "platform/script/ScriptError.h"
#include "platform/script/internal/ActiveScope.h"
#include "platform/script/internal/ClassInstance.h"
#include "platform/script/internal/Lexer.h"
#include "platform/script/internal/Parser.h"
#include "platform/ui/Prompter.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Dates.h"
#include "platform/vb/ExpressionLimits.h"
#include "platform/vb/Operators.h"

namespace ordivo::script::internal {

namespace {

// Calls, Eval and Execute all count on the same m_depth, so mixed recursion uses the limit up
// faster. A procedure that calls itself through Execute takes two levels a round, one for the text
// and one for the call, and so gets about 100 rounds.
constexpr int kMaxDepth = 200;  // deep enough for real scripts, far below the C++ stack

// One level of calls, Eval or Execute: too many is 28, before the C++ stack runs out.
class DepthScope : public vb::NestingGuard {
public:
    explicit DepthScope(int& depth)
        : vb::NestingGuard(
              depth,
              [] { throw ScriptError(ScriptError::Kind::Runtime, err::OutOfStackSpace); },
              kMaxDepth)
    {
    }
};

// Pushes a frame and pops it however the call ends.
template <typename Frames>
class FrameScope {
public:
    FrameScope(Frames& frames, typename Frames::value_type frame) : m_frames(frames)
    {
        // Growing the vector can move the frames in memory. A reference taken from frame() must
        // therefore not be kept across anything that may run script code; ask for frame() again
        // afterwards.
        m_frames.push_back(std::move(frame));
    }
    ~FrameScope()
    {
        // The frame's objects end after it has left the stack: a Class_Terminate they run
        // pushes frames of its own.
        auto ending = std::move(m_frames.back());
        m_frames.pop_back();
    }
    // A copy would pop a second frame that it had not pushed.
    FrameScope(const FrameScope&) = delete;
    FrameScope& operator=(const FrameScope&) = delete;

private:
    Frames& m_frames;
};

}  // namespace

// The link is a shared cell holding this interpreter's address. Others get weak references to it,
// so they can tell that the interpreter has gone without keeping it alive.
Interpreter::Interpreter() : m_link(std::make_shared<Interpreter*>(this)) { reset(); }

// This runs before the members are destroyed. m_link is declared ahead of m_globals and so
// outlives it: an object that ends with the globals and looks through the link finds null, not a
// half-destroyed interpreter.
Interpreter::~Interpreter() { *m_link = nullptr; }

ui::Prompter& Interpreter::prompter() const
{
    return m_prompter ? *m_prompter : ui::prompter();
}

// An empty pump turns pumping off. The interval is used when the next pump time is worked out, so
// a change made during a run does not move a time already set.
void Interpreter::setEventPump(std::function<void()> pump, int intervalMs)
{
    m_pump = std::move(pump);
    m_pumpInterval = std::chrono::milliseconds(intervalMs);
}

// Registering a progId again, in whatever case, replaces its factory. Registrations stay through
// reset, which leaves m_classes alone.
void Interpreter::registerClass(const QString& progId, ObjectFactory factory)
{
    m_classes.insert(keyOf(progId), std::move(factory));
}

ObjectRef Interpreter::createObject(const QString& progId) const
{
    const auto it = m_classes.constFind(keyOf(progId));
    if (it == m_classes.constEnd())
        throw ScriptError(ScriptError::Kind::Runtime, err::CannotCreateObject,
                          describe(err::CannotCreateObject) + QStringLiteral(": '") + progId +
                              QStringLiteral("'"));
    return (*it)();
}

void Interpreter::reset()
{
    // m_programs owns the statements that execBlock is walking, and the frames point into them, so
    // clearing either during a run would leave dangling references.
    if (m_active > 0)  // the code being run cannot be dropped from under itself
        throw ScriptError(ScriptError::Kind::Runtime, err::InvalidProcedureCall);
    // The script's objects end first, while their classes' code is still there to terminate.
    auto globals = std::move(m_globals);
    // The objects are ended from a local table while m_globals is already empty and usable. Code
    // run by a Class_Terminate can then look up or create globals without touching a table that is
    // being cleared.
    m_globals.clear();
    globals.clear();
    // On the call from the constructor there is no frame yet.
    if (!m_frames.empty())
        m_frames.front().locals.clear();
    m_programs.clear();
    m_procedures.clear();
    m_scriptClasses.clear();
    // Cleared a second time because terminating code may have created new globals since the first.
    m_globals.clear();
    m_globalConstants.clear();
    m_objects.clear();
    m_globalMemberObjects.clear();
    m_frames.clear();
    // The bottom frame stands for the script's top level. frame() and addCode both rely on the
    // stack holding at least this one.
    m_frames.emplace_back();
    m_err = std::make_shared<ErrObject>();
    m_errRef = m_err;
    m_depth = 0;
    m_evalDepth = 0;
}

void Interpreter::addObject(const QString& name, ObjectRef object, bool globalMembers)
{
    // The reference is stored here before the next statement moves the object away; in the other
    // order the list would receive a null. The list keeps the order of adding, which is the order
    // globalMember searches in.
    if (globalMembers && object)
        m_globalMemberObjects.push_back(object);
    m_objects.insert(keyOf(name), std::move(object));
}

std::optional<Value> Interpreter::globalMember(const QString& name,
                                               const std::vector<Value>& args)
{
    // Objects are asked in the order they were added. NotSupported is taken to mean that the
    // object lacks the member, and the search goes on; any other error comes from a member that
    // exists and failed, so it reaches the script. No result means that no object knew the name.
    for (const ObjectRef& object : m_globalMemberObjects) {
        try {
            return object->get(name, args);
        } catch (const ScriptError& e) {
            if (e.number() != err::NotSupported)
                throw;
        }
    }
    return std::nullopt;
}

bool Interpreter::hasProcedure(const QString& name) const
{
    return m_procedures.contains(keyOf(name));
}

// Parsing and both name checks come before the first insert, so code refused here leaves the
// tables as they were. The program is then kept until reset, because frames hold plain pointers to
// its source and callers run its statements by reference.
Program& Interpreter::compile(const QString& code)
{
    auto program = Parser(code).parse();
    for (const auto& proc : program->procedures) {
        if (m_procedures.contains(keyOf(proc->name)))
            throw ScriptError(ScriptError::Kind::Compile, err::NameRedefined, proc->line, 0,
                              Lexer::lineText(code, proc->line));
    }
    for (const auto& cls : program->classes)
        if (m_scriptClasses.contains(cls->key) || m_procedures.contains(cls->key))
            throw ScriptError(ScriptError::Kind::Compile, err::NameRedefined, cls->line, 0,
                              Lexer::lineText(code, cls->line));
    for (const auto& proc : program->procedures)
        m_procedures.insert(keyOf(proc->name), proc);
    for (const auto& cls : program->classes)
        m_scriptClasses.insert(cls->key, cls);
    // The vector holds pointers, so the Program returned here stays at its address when later
    // Execute calls add more programs.
    m_programs.push_back(std::move(program));
    return *m_programs.back();
}

// The code is compiled before anything is marked as running, so a compile error runs no statement
// and leaves the top frame's settings unchanged.
void Interpreter::addCode(const QString& code)
{
    Program& p = compile(code);
    const ActiveScope active(m_active);
    // Code added while a script is running, for instance from the event pump, behaves like
    // ExecuteGlobal. It shares the running script's deadline and does not overwrite the settings
    // of the bottom frame.
    if (!active.outermost()) {
        executeText(p, true);
        return;
    }
    Frame& top = m_frames.front();
    top.optionExplicit = p.optionExplicit;
    top.source = p.source.get();
    // On Error Resume Next and open With objects belong to one piece of top-level code and do not
    // carry over to the next. Variables do, since they live in m_globals.
    top.resumeNext = false;
    top.with.clear();
    startClock();
    execBlock(p.top);
}

Value Interpreter::run(const QString& name, std::vector<Value> args)
{
    const auto it = m_procedures.constFind(keyOf(name));
    if (it == m_procedures.constEnd())
        throw ScriptError(ScriptError::Kind::Runtime, err::SubOrFunctionNotDefined,
                          describe(err::SubOrFunctionNotDefined) + QStringLiteral(": '") + name +
                              QStringLiteral("'"));
    // Each argument gets a cell of its own, so a ByRef parameter changed by the script alters that
    // cell and the caller of run does not see the change.
    std::vector<Cell> cells;
    for (Value& v : args)
        cells.push_back(std::make_shared<Value>(std::move(v)));
    const ActiveScope active(m_active);
    // A nested run keeps the deadline of the outermost one; restarting the clock here would let a
    // script extend its own time.
    if (active.outermost())
        startClock();
    return callProcedureWith(**it, std::move(cells));
}

Value Interpreter::eval(const QString& expression)
{
    const ActiveScope active(m_active);
    if (active.outermost())
        startClock();
    return evalText(expression);
}

// Eval: "=" compares, as in any expression; names are those of the calling scope.
Value Interpreter::evalText(const QString& expression)
{
    const DepthScope depth(m_depth);
    // The assignment prefix makes the parser read the text as an expression. "a = b" becomes
    // "Eval_ = a = b", where the first sign assigns and the second compares. Only the right-hand
    // side is evaluated afterwards, so no variable Eval_ is created.
    const auto program = Parser(QStringLiteral("Eval_ = ") + expression).parse();
    // Text that holds more than one expression, such as a second statement on a new line, gives
    // more than one top statement and is refused before any of it runs.
    if (program->top.size() != 1 || program->top[0]->kind != Stmt::Kind::Assign
        || !program->procedures.empty())
        throw ScriptError(ScriptError::Kind::Compile, err::ExpectedExpression);
    return eval(*program->top[0]->value);
}

// Execute runs statements in the calling scope, ExecuteGlobal at the script's top level.
void Interpreter::executeText(const QString& code, bool global)
{
    executeText(compile(code), global);
}

void Interpreter::executeText(const Program& p, bool global)
{
    const DepthScope depth(m_depth);
    // The text runs in the current frame, so its Dim adds to the caller's locals and its On Error
    // stays in force after it. The caller's Option Explicit applies, not the text's. A global call
    // made outside any procedure is already at the top level and goes the same way.
    if (!global || !frame().procedure) {
        execBlock(p.top);
        return;
    }
    // A frame without procedure or instance makes findVariable skip the caller's locals and fields
    // and go straight to the globals. On Error inside the text ends with this frame.
    Frame f;
    f.optionExplicit = p.optionExplicit;
    f.source = p.source.get();
    const FrameScope scope(m_frames, std::move(f));
    execBlock(p.top);
}

void Interpreter::startClock()
{
    // The old deadline is dropped first, so that a time-out of 0 or less leaves none from an
    // earlier run.
    m_deadline.reset();
    if (m_timeoutMs > 0)
        m_deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(m_timeoutMs);
    m_nextPump = std::chrono::steady_clock::now() + m_pumpInterval;
}

// Read on every loop pass and call, so a loop of a few slow statements still stops on time;
// plain statements in between, which cannot run away by themselves, read it now and then.
void Interpreter::checkClockNowAndThen()
{
    // The counter runs on across blocks and calls, so many short blocks still reach a check: one
    // statement in 64 reads the clock.
    if (++m_tick % 64 == 0)
        checkClock();
}

void Interpreter::checkClock()
{
    const auto now = std::chrono::steady_clock::now();
    if (m_deadline && now >= *m_deadline)
        throw ScriptError(ScriptError::Kind::Timeout, err::Timeout);
    if (m_pump && now >= m_nextPump) {
        m_pump();
        // The next time is counted from the end of the pump, so a pump that takes longer than its
        // interval does not run again at once.
        m_nextPump = std::chrono::steady_clock::now() + m_pumpInterval;
    }
}

// Each statement has its own try, which is what lets On Error Resume Next go on with the one after
// it. A flow other than Normal stops the block and goes up to the loop or procedure it is meant
// for.
Interpreter::Flow Interpreter::execBlock(const Block& block)
{
    for (const auto& stmt : block) {
        checkClockNowAndThen();
        try {
            const Flow flow = exec(*stmt);
            if (flow != Flow::Normal)
                return flow;
        } catch (const ordivo::Error&) {
            if (!trapped())
                rethrowWithPlace(*stmt);
        }
    }
    return Flow::Normal;
}

// Called inside a catch: under On Error Resume Next the error goes into Err and true is
// returned; compile errors and the time-out are never trapped.
bool Interpreter::trapped()
{
    // Throwing the current exception again lets one function sort it by type for all its callers.
    // Outside a catch there would be nothing to rethrow and the program would terminate.
    try {
        throw;
    } catch (const ScriptError& e) {
        // The setting is read from the current frame. A failing callee's frame is already popped
        // when its caller gets here, so an error that the callee did not trap can still be trapped
        // by the caller's own On Error.
        if (e.kind() != ScriptError::Kind::Runtime || !frame().resumeNext)
            return false;
        m_err->fill(e.number(), e.description(), e.source());
    } catch (const ordivo::Error& e) {
        if (!frame().resumeNext)
            return false;
        m_err->fill(e.number(), QString::fromStdString(e.what()),
                    QStringLiteral("Errore di run-time VBScript"));
    }
    return true;
}

// The innermost statement that failed gives the error its line, column and text.
void Interpreter::rethrowWithPlace(const Stmt& stmt)
{
    const QString text = frame().source ? Lexer::lineText(*frame().source, stmt.line) : QString();
    try {
        throw;
    } catch (const ScriptError& e) {
        // An error that already has a line was placed by an inner statement. Without this test
        // each enclosing If, loop or call would replace the place with its own.
        if (e.line() > 0 || e.kind() == ScriptError::Kind::Compile)
            throw;
        ScriptError placed(e.kind(), e.number(), e.description(), stmt.line, stmt.column, text);
        // The throwaway error gives the default source for this kind. A source that differs from
        // it was set on purpose, for instance by a script raising its own error, and must survive
        // the copy.
        if (e.source() != ScriptError(e.kind(), 0).source())
            placed.setSource(e.source());
        throw placed;
    } catch (const ordivo::Error& e) {
        throw ScriptError(ScriptError::Kind::Runtime, e.number(), QString::fromStdString(e.what()),
                          stmt.line, stmt.column, text);
    }
}

Interpreter::Flow Interpreter::exec(const Stmt& stmt)
{
    switch (stmt.kind) {
    case Stmt::Kind::Assign: assign(*stmt.target, eval(*stmt.value), false); break;
    case Stmt::Kind::Set: assign(*stmt.target, eval(*stmt.value), true); break;
    case Stmt::Kind::Call: execCall(stmt); break;
    case Stmt::Kind::Dim:
    case Stmt::Kind::Const: execDim(stmt); break;
    case Stmt::Kind::ReDim: execReDim(stmt); break;
    case Stmt::Kind::If: return execIf(stmt);
    case Stmt::Kind::Select: return execSelect(stmt);
    case Stmt::Kind::For: return execFor(stmt);
    case Stmt::Kind::ForEach: return execForEach(stmt);
    case Stmt::Kind::Do: return execDo(stmt);
    case Stmt::Kind::With: return execWith(stmt);
    case Stmt::Kind::Exit:
        if (stmt.name.compare(u"Do", Qt::CaseInsensitive) == 0)
            return Flow::ExitDo;
        if (stmt.name.compare(u"For", Qt::CaseInsensitive) == 0)
            return Flow::ExitFor;
        // Every other Exit word, such as Sub or Function, leaves the procedure.
        return Flow::ExitProc;
    case Stmt::Kind::OnErrorResumeNext:
        // The setting belongs to the frame, so it ends with the procedure and is not passed on to
        // the procedures it calls.
        frame().resumeNext = true;
        m_err->clear();
        break;
    case Stmt::Kind::OnErrorGoto0:
        frame().resumeNext = false;
        m_err->clear();
        break;
    case Stmt::Kind::Erase: {
        const auto b = findVariable(stmt.target->key);
        if (!b || !b->cell->isArray())
            throw ScriptError(ScriptError::Kind::Runtime, err::TypeMismatch);
        const auto& a = b->cell->array();
        // A fixed array keeps its shape and loses its contents: for one declared (2, 3) the loop
        // collects the upper bounds 2 and 3, and a fresh array of that size takes its place. A
        // dynamic array is erased in place.
        if (a->fixed()) {
            std::vector<int> bounds;
            for (int d = 1; d <= a->dimensions(); ++d)
                bounds.push_back(a->upperBound(d));
            auto fresh = std::make_shared<ScriptArray>(bounds);
            fresh->setFixed(true);
            *b->cell = Value(fresh);
        } else {
            a->erase();
        }
        break;
    }
    case Stmt::Kind::Randomize:
        m_random.randomize(stmt.value ? vb::CDbl(plain(eval(*stmt.value))) : vb::Timer());
        break;
    case Stmt::Kind::Nop: break;
    }
    return Flow::Normal;
}

bool Interpreter::condition(const Expr& expr)
{
    const vb::Variant v = plain(eval(expr));
    return !v.isNull() && vb::isTrue(v);  // a Null condition counts as False
}

Interpreter::Flow Interpreter::execIf(const Stmt& stmt)
{
    // Conditions are evaluated in order until one holds, so later ones have no side effects. A
    // branch without a condition is the Else.
    for (const Branch& b : stmt.branches)
        if (!b.condition || trappedCondition(*b.condition))
            return execBlock(b.body);
    return Flow::Normal;
}

// Under On Error Resume Next a failing If condition resumes at the next statement, which is the
// first of its branch: the language has always entered the branch, and scripts rely on it.
bool Interpreter::trappedCondition(const Expr& expr)
{
    try {
        return condition(expr);
    } catch (const ordivo::Error&) {
        if (!trapped())
            throw;
    }
    return true;
}

Interpreter::Flow Interpreter::execSelect(const Stmt& stmt)
{
    // The subject is evaluated once, before any Case.
    const vb::Variant subject = plain(eval(*stmt.target));
    for (const CaseClause& c : stmt.cases) {
        // A clause without values is Case Else and matches at once. For the others the values are
        // tried from left to right and the first equal one ends the search. A comparison with Null
        // gives Null and counts as no match.
        bool match = c.values.empty();
        for (const auto& v : c.values) {
            const vb::Variant r = vb::compare(vb::CompareOp::Equal, subject, plain(eval(*v)));
            if (!r.isNull() && r.boolean()) {
                match = true;
                break;
            }
        }
        if (match)
            return execBlock(c.body);
    }
    return Flow::Normal;
}

Interpreter::Flow Interpreter::execFor(const Stmt& stmt)
{
    // Start, end and step are read once, so changing them in the body does not alter the loop.
    const vb::Variant start = plain(eval(*stmt.value));
    const vb::Variant end = plain(eval(*stmt.to));
    const vb::Variant step = stmt.step ? plain(eval(*stmt.step)) : vb::Variant::integer(1);
    if (!vb::IsNumeric(start) || !vb::IsNumeric(end) || !vb::IsNumeric(step))
        throw ScriptError(ScriptError::Kind::Runtime, err::TypeMismatch);
    // The sign of the step picks the test. For 1 To 3 Step 2 runs with 1 and 3, then stops because
    // 5 is greater than 3, leaving 5 in the counter. With a negative step the loop stops once the
    // counter is less than the end.
    const bool down = vb::CDbl(step) < 0;
    const Cell counter = variableForWrite(stmt.name, stmt.line, stmt.column);
    *counter = Value(start);
    for (;;) {
        // The counter is read back from the variable on each pass, so a body that assigns to it
        // changes how many passes follow.
        const vb::Variant now = plain(*counter);
        const auto cmp = vb::compare(down ? vb::CompareOp::Less : vb::CompareOp::Greater, now, end);
        if (cmp.isNull() || cmp.boolean())
            return Flow::Normal;
        if (Flow out; !forBody(stmt, out))
            return out;
        *counter = Value(vb::add(plain(*counter), step));
    }
}

// One pass of a For body; false when the loop ends, with the flow to hand on.
bool Interpreter::forBody(const Stmt& stmt, Flow& out)
{
    const Flow flow = execBlock(stmt.body);
    // Exit For is used up here and the loop ends normally. Exit Do and a procedure exit end this
    // loop too, but are handed on unchanged to the enclosing Do or procedure.
    out = flow == Flow::ExitFor ? Flow::Normal : flow;
    checkClock();
    return flow == Flow::Normal;
}

Interpreter::Flow Interpreter::execForEach(const Stmt& stmt)
{
    const Value collection = eval(*stmt.value);
    // The items are gathered before the first pass, so a body that adds or removes elements does
    // not change which ones are visited.
    std::vector<Value> items;
    if (collection.isArray())
        items = collection.array()->items();
    else if (collection.isObject() && collection.object())
        items = collection.object()->enumerate();
    else if (collection.isNothing())
        throw ScriptError(ScriptError::Kind::Runtime, err::ObjectRequired);
    else
        throw ScriptError(ScriptError::Kind::Runtime, err::NotACollection);
    // The variable is looked up after the collection has been evaluated and is created even when
    // there are no items, so an undeclared name under Option Explicit fails for an empty
    // collection too.
    const Cell var = variableForWrite(stmt.name, stmt.line, stmt.column);
    for (const Value& item : items) {
        *var = item.copied();
        if (Flow out; !forBody(stmt, out))
            return out;
    }
    return Flow::Normal;
}

Interpreter::Flow Interpreter::execDo(const Stmt& stmt)
{
    // Exit Do does not belong to While...Wend: inside one it goes on up to the nearest enclosing
    // Do.
    const bool isWhileWend = stmt.loop == Stmt::Loop::WhileBefore && stmt.name == u"While";
    for (;;) {
        if (stmt.loop == Stmt::Loop::WhileBefore && !condition(*stmt.value))
            return Flow::Normal;
        if (stmt.loop == Stmt::Loop::UntilBefore && condition(*stmt.value))
            return Flow::Normal;
        const Flow flow = execBlock(stmt.body);
        if (flow == Flow::ExitDo && !isWhileWend)
            return Flow::Normal;
        if (flow != Flow::Normal)
            return flow;
        if (stmt.loop == Stmt::Loop::WhileAfter && !condition(*stmt.value))
            return Flow::Normal;
        if (stmt.loop == Stmt::Loop::UntilAfter && condition(*stmt.value))
            return Flow::Normal;
        // Even a loop with an empty body passes here each time, so it can still be stopped by the
        // time-out.
        checkClock();
    }
}

Interpreter::Flow Interpreter::execWith(const Stmt& stmt)
{
    // The object is evaluated before the level is taken, as it may run script code that pushes
    // frames of its own.
    ObjectRef object = objectOf(*stmt.target);
    const std::size_t level = frame().with.size();
    frame().with.push_back(std::move(object));
    try {
        const Flow flow = execBlock(stmt.body);
        frame().with.resize(level);
        return flow;
    } catch (...) {
        // A caught error may let the script continue after this With, so the object has to leave
        // the stack on this path as well; otherwise later members written with a leading dot would
        // go to the wrong object.
        frame().with.resize(level);
        throw;
    }
}

void Interpreter::execDim(const Stmt& stmt)
{
    const bool constant = stmt.kind == Stmt::Kind::Const;
    const bool global = frame().procedure == nullptr;
    for (const DimItem& item : stmt.dims) {
        const QString key = keyOf(item.name);
        Value initial;
        if (constant) {
            // For a Const the parser puts the value's expression in the first bounds slot.
            initial = eval(*item.bounds[0]);
        } else if (item.isArray) {
            if (item.bounds.empty()) {
                initial = Value(std::make_shared<ScriptArray>());
            } else {
                std::vector<int> bounds;
                for (const auto& b : item.bounds)
                    bounds.push_back(vb::CLng(plain(eval(*b))));
                auto a = std::make_shared<ScriptArray>(bounds);
                // Bounds given in the Dim make the array fixed, which ReDim refuses and Erase
                // keeps in shape. Empty brackets give a dynamic array.
                a->setFixed(true);
                initial = Value(a);
            }
        }
        // A repeated Dim of a plain variable keeps it; arrays and constants start afresh.
        QHash<QString, Cell>& scope = global ? m_globals : frame().locals;
        if (scope.contains(key) && !constant && !item.isArray)
            continue;
        // A new cell is inserted rather than the old one overwritten, so whoever still shares the
        // old cell, such as a ByRef parameter, keeps the earlier value.
        scope.insert(key, std::make_shared<Value>(std::move(initial)));
        if (constant)
            (global ? m_globalConstants : frame().constants).insert(key);
    }
}

void Interpreter::execReDim(const Stmt& stmt)
{
    for (const DimItem& item : stmt.dims) {
        std::vector<int> bounds;
        for (const auto& b : item.bounds)
            bounds.push_back(vb::CLng(plain(eval(*b))));
        // ReDim declares the array when the name is new, even under Option Explicit.
        const QString key = keyOf(item.name);
        // Creating the variable here keeps variableForWrite from raising the Option Explicit
        // error. The names of objects and procedures are left out, so for them it still reports an
        // illegal assignment.
        if (!findVariable(key) && !m_objects.contains(key) && !m_procedures.contains(key))
            (frame().procedure ? frame().locals : m_globals).insert(key, std::make_shared<Value>());
        const Cell cell = variableForWrite(item.name, stmt.line, stmt.column);
        if (cell->isArray() && cell->array()->fixed())
            throw ScriptError(ScriptError::Kind::Runtime, err::ArrayFixed);
        if (cell->isArray() && stmt.preserve) {
            // Preserve resizes the existing array in place. Without it, or when the variable holds
            // no array yet, a new array replaces the value.
            cell->array()->resize(std::move(bounds), true);
        } else {
            *cell = Value(std::make_shared<ScriptArray>(std::move(bounds)));
        }
    }
}

// The search goes from the procedure's locals to the fields of the instance and then to the
// globals, so an inner name hides an outer one. The Binding shares the cell, which keeps the
// variable alive even if its scope is changed meanwhile.
std::optional<Interpreter::Binding> Interpreter::findVariable(const QString& key)
{
    Frame& f = frame();
    if (f.procedure) {
        if (const auto it = f.locals.constFind(key); it != f.locals.constEnd())
            return Binding{*it, f.constants.contains(key)};
    }
    if (f.self) {
        if (const auto it = f.self->fields.constFind(key); it != f.self->fields.constEnd())
            return Binding{*it, false};
    }
    if (const auto it = m_globals.constFind(key); it != m_globals.constEnd())
        return Binding{*it, m_globalConstants.contains(key)};
    return std::nullopt;
}

// The variable a statement writes: declared, or made on first use without Option Explicit.
Cell Interpreter::variableForWrite(const QString& name, int line, int column)
{
    return variableForWrite(name, keyOf(name), line, column);
}

Cell Interpreter::variableForWrite(const QString& name, const QString& key, int line, int column)
{
    if (const auto b = findVariable(key)) {
        if (b->isConstant)
            throw ScriptError(ScriptError::Kind::Runtime, err::IllegalAssignment,
                              describe(err::IllegalAssignment) + QStringLiteral(": '") + name +
                                  QStringLiteral("'"));
        return b->cell;
    }
    // A function assigning its own name does not reach this test: callProcedureWith puts the
    // result among the locals, where findVariable has already found it.
    if (m_objects.contains(key) || m_procedures.contains(key) || key == u"ERR")
        throw ScriptError(
            ScriptError::Kind::Runtime, err::IllegalAssignment,
            describe(err::IllegalAssignment) + QStringLiteral(": '") + name + QStringLiteral("'"));
    // The error carries its own line and column, so rethrowWithPlace leaves it pointing at the
    // name and not at the start of the statement.
    if (frame().optionExplicit)
        throw ScriptError(
            ScriptError::Kind::Runtime, err::VariableUndefined,
            describe(err::VariableUndefined) + QStringLiteral(": '") + name + QStringLiteral("'"),
            line, column);
    Cell cell = std::make_shared<Value>();
    (frame().procedure ? frame().locals : m_globals).insert(key, cell);
    return cell;
}

// Turns argument expressions into cells. ByRef shares a variable or writes back an array element;
// constants, other expressions and anything passed by value go in as copies, so the callee cannot
// change them.
Value Interpreter::callProcedure(const Procedure& proc, const std::vector<ExprPtr>& args,
                                 bool byValue, ClassInstance* self)
{
    if (args.size() != proc.params.size())
        throw ScriptError(ScriptError::Kind::Runtime, err::WrongArgumentCount,
                          describe(err::WrongArgumentCount) + QStringLiteral(": '") + proc.name +
                              QStringLiteral("'"));
    std::vector<Cell> cells;
    std::vector<ElementArgument> elements;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const Expr* a = args[i].get();
        // An argument left out between commas has no expression. It still takes its place in the
        // count and arrives as Empty.
        if (!a) {
            cells.push_back(std::make_shared<Value>());
            continue;
        }
        const bool byRef = !byValue && !proc.params[i].byVal;
        // A plain variable passed ByRef is shared with the callee.
        if (byRef && a->kind == Expr::Kind::Name) {
            if (auto b = findVariable(a->key); b && !b->isConstant) {
                cells.push_back(b->cell);
                continue;
            }
        }
        // An array element passed ByRef goes in as a copy that is written back afterwards.
        if (byRef && a->kind == Expr::Kind::Apply && a->target->kind == Expr::Kind::Name) {
            if (auto b = findVariable(a->target->key); b && b->cell->isArray()) {
                // The indexes are evaluated once and kept. For f a(i) with i = 2, the value
                // returns to element 2 even if the callee changes i.
                ElementArgument e{b->cell, indexes(evalArgs(a->args)), nullptr};
                e.value = std::make_shared<Value>(b->cell->array()->at(e.indexes).copied());
                cells.push_back(e.value);
                elements.push_back(std::move(e));
                continue;
            }
        }
        cells.push_back(std::make_shared<Value>(eval(*a).copied()));
    }
    if (elements.empty())
        return callProcedureWith(proc, std::move(cells), self);
    const auto writeBack = [&elements] {
        for (const ElementArgument& e : elements) {
            // The callee may have resized or replaced the array: then there is nothing to write.
            if (e.array->isArray() && e.array->array()->contains(e.indexes))
                e.array->array()->at(e.indexes) = *e.value;
        }
    };
    try {
        Value result = callProcedureWith(proc, std::move(cells), self);
        writeBack();
        return result;
    } catch (const ordivo::Error&) {
        // Whatever the callee changed before it failed is kept, as it is for a plain variable
        // passed ByRef, and the error then goes on.
        writeBack();
        throw;
    }
}

Value Interpreter::callProcedureWith(const Procedure& proc, std::vector<Cell> cells,
                                     ClassInstance* self)
{
    // Checked here as well because run arrives with ready-made cells and does not go through
    // callProcedure.
    if (cells.size() != proc.params.size())
        throw ScriptError(ScriptError::Kind::Runtime, err::WrongArgumentCount,
                          describe(err::WrongArgumentCount) + QStringLiteral(": '") + proc.name +
                              QStringLiteral("'"));
    const DepthScope depth(m_depth);
    checkClock();
    Frame f;
    f.procedure = &proc;
    f.self = self;
    f.optionExplicit = proc.optionExplicit;
    f.source = proc.source.get();
    for (std::size_t i = 0; i < cells.size(); ++i) {
        // The parameter is given a cell of its own, so assigning to it leaves the caller's cell
        // alone. ByRef parameters keep the cell they were handed.
        if (proc.params[i].byVal)
            cells[i] = std::make_shared<Value>(cells[i]->copied());
        f.locals.insert(keyOf(proc.params[i].name), cells[i]);
    }
    Cell result = std::make_shared<Value>();
    // The function's own name is a local that shares the result cell, so the last value assigned
    // to it is returned. A Sub has no such local and returns Empty.
    if (proc.isFunction)
        f.locals.insert(proc.key, result);
    // Declared after the depth guard and so ended before it: objects that terminate with the frame
    // still run at this call's depth.
    const FrameScope scope(m_frames, std::move(f));
    // The flow is dropped on purpose: Exit Sub or Exit Function has done its work once the body
    // stops, and must not end the caller's block.
    execBlock(proc.body);
    return *result;
}

}  // namespace ordivo::script::internal

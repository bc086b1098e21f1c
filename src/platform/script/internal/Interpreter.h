// Runs parsed scripts: variables and scopes, procedures, statements, expressions, error trapping.
#pragma once

#include "platform/script/ScriptObject.h"
#include "platform/script/internal/RandomNumbers.h"
#include "platform/script/internal/Syntax.h"

#include <QHash>
#include <QSet>

#include <chrono>
#include <functional>
#include <optional>

namespace ordivo::ui {
class Prompter;
}

namespace ordivo::script {
class ErrObject;
}

namespace ordivo::script::internal {

class ClassInstance;
using Cell = std::shared_ptr<Value>;
using ObjectFactory = std::function<ObjectRef()>;

class Interpreter {
public:
    Interpreter();
    ~Interpreter();

    void setPrompter(ui::Prompter* prompter) { m_prompter = prompter; }
    ui::Prompter& prompter() const;
    // Milliseconds a call may run; 0 or less: no limit.
    void setTimeout(int milliseconds) { m_timeoutMs = milliseconds; }
    int timeout() const { return m_timeoutMs; }
    void setEventPump(std::function<void()> pump, int intervalMs);
    void registerClass(const QString& progId, ObjectFactory factory);
    ObjectRef createObject(const QString& progId) const;

    void reset();
    // With globalMembers the object's members are also reached by their bare names, after
    // the script's own names and the built-in functions.
    void addObject(const QString& name, ObjectRef object, bool globalMembers = false);
    // Parses the code, keeps its procedures and runs its top-level statements.
    void addCode(const QString& code);
    bool hasProcedure(const QString& name) const;
    Value run(const QString& name, std::vector<Value> args);
    Value eval(const QString& expression);

    ErrObject& errObject() const { return *m_err; }
    const ObjectRef& errRef() const { return m_errRef; }

    // Used by the built-in functions: Eval, Execute, ExecuteGlobal, Rnd.
    Value evalText(const QString& expression);
    void executeText(const QString& code, bool global);
    RandomNumbers& random() { return m_random; }
    vb::Variant plain(const Value& value);  // objects give their default member's value

    // Members of script class instances used from outside them: public ones only. An empty
    // name is the default member.
    Value memberGet(ClassInstance& self, const QString& name, const std::vector<Value>& args);
    void memberSet(ClassInstance& self, const QString& name, const std::vector<Value>& args,
                   const Value& value);
    // Runs the instance's Class_Terminate, when it has one; its errors go no further, since
    // the instance is going away whatever happens.
    void terminate(ClassInstance& self) noexcept;

    // What objects that call back into scripts (GetRef) hold: it dies with the interpreter.
    std::weak_ptr<Interpreter*> link() const { return m_link; }

private:
    enum class Flow { Normal, ExitDo, ExitFor, ExitProc };
    struct Frame {
        const Procedure* procedure = nullptr;
        ClassInstance* self = nullptr;  // inside a class member: the instance (Me)
        bool optionExplicit = false;
        const QString* source = nullptr;
        QHash<QString, Cell> locals;
        QSet<QString> constants;
        std::vector<ObjectRef> with;
        bool resumeNext = false;
    };
    struct Binding {
        Cell cell;
        bool isConstant = false;
    };
    struct ElementArgument {
        Cell array;  // the variable holding the array
        std::vector<int> indexes;
        Cell value;  // what the callee sees and may change
    };

    Program& compile(const QString& code);
    void executeText(const Program& program, bool global);
    void startClock();
    void checkClock();
    void checkClockNowAndThen();

    Flow execBlock(const Block& block);
    Flow exec(const Stmt& stmt);
    Flow execIf(const Stmt& stmt);
    Flow execSelect(const Stmt& stmt);
    Flow execFor(const Stmt& stmt);
    Flow execForEach(const Stmt& stmt);
    bool forBody(const Stmt& stmt, Flow& out);
    Flow execDo(const Stmt& stmt);
    Flow execWith(const Stmt& stmt);
    void execDim(const Stmt& stmt);
    void execReDim(const Stmt& stmt);
    void execCall(const Stmt& stmt);
    void assign(const Expr& target, Value value, bool isSet);
    bool condition(const Expr& expr);
    bool trappedCondition(const Expr& expr);
    bool trapped();
    [[noreturn]] void rethrowWithPlace(const Stmt& stmt);

    Value eval(const Expr& expr);
    Value evalName(const Expr& expr);
    Value evalApply(const Expr& expr);
    Value evalBinary(const Expr& expr);
    Value evalUnary(const Expr& expr);
    ObjectRef objectOf(const Expr& expr);
    ObjectRef withObject() const;
    std::vector<Value> evalArgs(const std::vector<ExprPtr>& args);
    Value callNamed(const Expr& name, const std::vector<ExprPtr>& args, bool byValue);
    Value callProcedure(const Procedure& proc, const std::vector<ExprPtr>& args, bool byValue,
                        ClassInstance* self = nullptr);
    Value callProcedureWith(const Procedure& proc, std::vector<Cell> cells,
                            ClassInstance* self = nullptr);
    Value newInstance(const Expr& expr);
    const Procedure* ownMember(const QString& key) const;
    const Procedure* findMember(const ClassDef& def, const QString& key, bool publicOnly,
                                std::initializer_list<Procedure::Kind> kinds) const;
    Value index(const Value& holder, const std::vector<Value>& args);
    std::vector<int> indexes(const std::vector<Value>& args);

    // The member name of the first object added with global members that has it.
    std::optional<Value> globalMember(const QString& name, const std::vector<Value>& args);
    std::optional<Binding> findVariable(const QString& key);
    Cell variableForWrite(const QString& name, int line, int column);
    Cell variableForWrite(const QString& name, const QString& key, int line, int column);
    Frame& frame() { return m_frames.back(); }

    std::vector<std::unique_ptr<Program>> m_programs;
    QHash<QString, std::shared_ptr<Procedure>> m_procedures;
    QHash<QString, std::shared_ptr<const ClassDef>> m_scriptClasses;
    std::shared_ptr<Interpreter*> m_link;  // what class instances reach this interpreter through
    QHash<QString, Cell> m_globals;
    QSet<QString> m_globalConstants;
    QHash<QString, ObjectRef> m_objects;
    std::vector<ObjectRef> m_globalMemberObjects;
    QHash<QString, ObjectFactory> m_classes;
    std::vector<Frame> m_frames;
    std::shared_ptr<ErrObject> m_err;
    ObjectRef m_errRef;
    ui::Prompter* m_prompter = nullptr;

    int m_timeoutMs = 10000;
    std::optional<std::chrono::steady_clock::time_point> m_deadline;
    std::function<void()> m_pump;
    std::chrono::milliseconds m_pumpInterval{100};
    std::chrono::steady_clock::time_point m_nextPump;
    int m_tick = 0;
    int m_depth = 0;
    int m_evalDepth = 0;  // expressions being evaluated, across calls
    int m_active = 0;
    RandomNumbers m_random;
};

// Case-insensitive key of a name.
inline QString keyOf(const QString& name) { return name.toUpper(); }

}  // namespace ordivo::script::internal

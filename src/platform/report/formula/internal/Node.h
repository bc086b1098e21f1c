// The parsed form of a formula: one node type with a kind, as the language is small.
#pragma once

#include "platform/report/formula/FieldResolver.h"
#include "platform/vb/Variant.h"

#include <QString>

#include <memory>
#include <vector>

namespace ordivo::report::formula::internal {

enum class NodeKind {
    Literal,      // value
    Field,        // name = table, name2 = field
    FormulaRef,   // name
    Parameter,    // name
    Special,      // special
    Summary,      // index into Program::summaries, children: none
    Variable,     // name (upper-case), scope
    Declare,      // name, scope, varType, isArray; children: [init]
    Assign,       // name, scope; children: value
    Unary,        // op; children: operand
    Binary,       // op; children: left, right
    In,           // children: value, set (a Range node, an array or a text)
    Range,        // children: low, high; flags: lowOpen, highOpen
    If,           // children: condition, then, [else]; varType of the branches' default
    Call,         // function; children: arguments
    Sequence,     // children: statements
    ArrayLiteral, // children: items
    Subscript,    // children: value, index (or a Range node)
    NoOp,         // WhilePrintingRecords and its kin
};

// Operators, resolved once so evaluation compares no text.
enum class Op {
    None, Add, Subtract, Multiply, Divide, Percent, IntDivide, Mod, Power, Concat, Equal,
    NotEqual, Less, LessEqual, Greater, GreaterEqual, StartsWith, And, Or, Xor, Eqv, Imp, Not,
    Negate, Plus
};
Op opFromText(const QString& upper);

enum class Scope { Local, Global };  // Shared is Global: the store is chosen by the engine

// The declared types, for the default value of a declaration and of an if without else.
enum class VarType { Unknown, Number, Currency, String, Date, DateTime, Time, Boolean };

struct FunctionDef;

struct Node {
    NodeKind kind = NodeKind::Literal;
    int position = 0;  // offset in the text, for run-time messages
    vb::Variant value;
    QString name;
    QString name2;
    QString op;  // upper-case operator or keyword ("+", "AND", "MOD")
    Op code = Op::None;
    Scope scope = Scope::Global;
    VarType varType = VarType::Unknown;
    bool isArray = false;
    bool lowOpen = false;
    bool highOpen = false;
    SpecialField special = SpecialField::PageNumber;
    int summary = -1;
    int slot = -1;  // Field: its place in Program::fields; FormulaRef: in Program::formulas
    const FunctionDef* function = nullptr;
    int height = 1;  // levels of nodes down to the deepest leaf, bounded by the parser
    std::vector<std::unique_ptr<Node>> children;
};

struct Program {
    std::unique_ptr<Node> root;
    std::vector<FieldRef> fields;
    std::vector<QString> formulas;
    std::vector<QString> parameters;
    std::vector<SummaryRef> summaries;
    bool whilePrintingRecords = false;
};

}  // namespace ordivo::report::formula::internal

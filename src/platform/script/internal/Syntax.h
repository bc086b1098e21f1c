// The parsed form of a script: expressions, statements, procedures.
#pragma once

#include "platform/vb/Variant.h"

#include <QString>

#include <memory>
#include <vector>

namespace ordivo::script::internal {

enum class BinaryOp {
    Power, Multiply, Divide, IntDivide, Mod, Add, Subtract, Concat,
    Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual, Is,
    And, Or, Xor, Eqv, Imp
};
enum class UnaryOp { Negate, Plus, Not };

struct Expr;
using ExprPtr = std::unique_ptr<Expr>;

struct Expr {
    enum class Kind {
        Literal,  // literal
        Nothing,
        Name,     // name
        Member,   // target.name; no target inside With: the With object's member
        Apply,    // target(args): call, index or default member
        Unary,    // unaryOp target
        Binary,   // target binaryOp right
        Paren,    // (target): a value, so an argument in parentheses goes by value
        New       // New name: an instance of a script class
    };
    Kind kind = Kind::Literal;
    int line = 0;
    int column = 0;
    vb::Variant literal;
    QString name;
    QString key;  // Name: the upper-case form every lookup uses, made once
    ExprPtr target;
    ExprPtr right;
    std::vector<ExprPtr> args;  // null entries are omitted arguments
    BinaryOp binaryOp = BinaryOp::Add;
    UnaryOp unaryOp = UnaryOp::Negate;
    int height = 1;  // levels of nodes down to the deepest leaf, bounded by the parser
};

struct Stmt;
using Block = std::vector<std::unique_ptr<Stmt>>;

struct DimItem {
    QString name;
    bool isArray = false;
    std::vector<ExprPtr> bounds;  // empty for a dynamic array
};

struct Branch {
    ExprPtr condition;  // null for Else
    Block body;
};

struct CaseClause {
    std::vector<ExprPtr> values;  // empty for Case Else
    Block body;
};

struct Stmt {
    enum class Kind {
        Assign, Set, Call, Dim, ReDim, Const, If, Select, For, ForEach, Do, Exit, With,
        OnErrorResumeNext, OnErrorGoto0, Erase, Randomize, Nop
    };
    enum class Loop { Plain, WhileBefore, UntilBefore, WhileAfter, UntilAfter };
    Kind kind = Kind::Nop;
    int line = 0;
    int column = 0;
    ExprPtr target;  // Assign/Set target; Call callee; Select subject; With object; Erase target
    ExprPtr value;   // Assign/Set value; For start; ForEach collection; Do condition
    ExprPtr to;      // For
    ExprPtr step;    // For
    QString name;    // For/ForEach variable; Exit: "Do", "For", "Sub", "Function"
    std::vector<ExprPtr> args;       // Call arguments
    bool parenthesisedCall = false;  // Name(x) as a statement: x goes by value
    bool preserve = false;           // ReDim Preserve
    std::vector<DimItem> dims;       // Dim, ReDim, Const (value in bounds[0])
    std::vector<Branch> branches;    // If
    std::vector<CaseClause> cases;   // Select
    Block body;                      // loops, With
    Loop loop = Loop::Plain;
};

struct Parameter {
    QString name;
    bool byVal = false;
};

struct Procedure {
    enum class Kind { Sub, Function, PropertyGet, PropertyLet, PropertySet };
    QString name;
    QString key;
    Kind kind = Kind::Sub;
    bool isFunction = false;  // gives a value: Function or Property Get
    bool isPublic = true;
    bool isDefault = false;
    std::vector<Parameter> params;
    Block body;
    bool optionExplicit = false;
    int line = 0;
    std::shared_ptr<const QString> source;  // the code it came from, for error reports
};

struct ClassField {
    DimItem item;
    bool isPublic = true;
};

struct ClassDef {
    QString name;
    QString key;
    std::vector<ClassField> fields;
    std::vector<std::shared_ptr<Procedure>> members;
    int line = 0;
};

struct Program {
    Block top;
    std::vector<std::shared_ptr<Procedure>> procedures;
    std::vector<std::shared_ptr<ClassDef>> classes;
    bool optionExplicit = false;
    std::shared_ptr<const QString> source;
};

}  // namespace ordivo::script::internal

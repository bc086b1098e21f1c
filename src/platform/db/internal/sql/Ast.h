// The parsed form of a Jet statement: expressions, SELECT, data changes and DDL.
#pragma once

#include "platform/db/internal/sql/JetTranslator.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ordivo::db::internal::sql {

struct Select;
struct Expr;
using ExprPtr = std::unique_ptr<Expr>;
using SelectPtr = std::unique_ptr<Select>;

struct Expr {
    enum class Kind {
        Null,
        Number,
        String,
        Date,
        Bool,
        Param,
        Column,    // qualifier.name (qualifier may be empty)
        Star,      // * or qualifier.*
        Unary,     // op: "-", "+", "NOT"
        Binary,    // op: "+", "-", "*", "/", "\\", "MOD", "^", "&", "=", "<>", "<", ">", "<=",
                   //     ">=", "AND", "OR", "XOR", "EQV", "IMP"
        Call,      // name(args); aggregates too; Count(*) has one Star argument
        Between,   // args: value, low, high; negated
        InList,    // args: value, items…; negated
        InSelect,  // args: value; sub; negated
        Exists,    // sub; negated
        Scalar,    // (SELECT …)
        Like,      // args: value, pattern; negated
        IsNull,    // args: value; negated
    };
    Kind kind = Kind::Null;
    std::size_t pos = 0;
    std::string_view text;       // number text, string inside, column/function name, operator
    std::string_view qualifier;  // Column/Star
    char quote = 0;              // String: the quote to undouble
    double number = 0;           // Date: day number; Bool: -1/0
    int param = 0;               // Param: 1-based index
    bool negated = false;
    int height = 1;  // levels of nodes down to the deepest leaf, bounded by the parser
    std::vector<ExprPtr> args;
    SelectPtr sub;
};

struct TableRef;
using TableRefPtr = std::unique_ptr<TableRef>;

struct TableRef {
    enum class Kind { Table, Derived, Join };
    enum class JoinType { Inner, Left, Right };
    Kind kind = Kind::Table;
    std::size_t pos = 0;
    std::string_view name;  // Table
    std::string_view alias;
    std::string_view file;  // outside database ('IN' or [file].T); empty for main
    char fileQuote = 0;     // quote to undouble in file ('IN' strings)
    SelectPtr sub;          // Derived
    JoinType join = JoinType::Inner;
    TableRefPtr left, right;  // Join
    ExprPtr on;
    int height = 1;  // as Expr::height, joins and sub-queries counted
};

struct SelectItem {
    ExprPtr expr;  // Star for * and T.*
    std::string_view alias;
};

struct OrderItem {
    ExprPtr expr;
    bool descending = false;
};

struct SelectCore {
    enum class Quantifier { All, Distinct, DistinctRow };
    Quantifier quantifier = Quantifier::All;
    std::string_view top;  // number text; empty when none
    bool topPercent = false;
    std::vector<SelectItem> items;
    std::string_view intoTable;  // SELECT … INTO
    std::string_view intoFile;
    char intoFileQuote = 0;
    std::vector<TableRefPtr> from;
    ExprPtr where;
    std::vector<ExprPtr> groupBy;
    ExprPtr having;
};

struct Select {
    std::vector<SelectCore> cores;  // joined by UNION
    std::vector<bool> unionAll;     // one per core after the first
    std::vector<OrderItem> orderBy;
    int height = 1;  // as Expr::height, one above its tallest expression or table
};

struct Assignment {
    ExprPtr column;  // Column
    ExprPtr value;
};

struct Insert {
    std::string_view table;
    std::string_view file;
    char fileQuote = 0;
    std::vector<std::string_view> columns;
    std::vector<ExprPtr> values;  // VALUES (…)
    SelectPtr select;             // or SELECT …
};

struct Update {
    TableRefPtr target;  // a table or a join
    std::vector<Assignment> set;
    ExprPtr where;
};

struct Delete {
    std::string_view qualifier;  // DELETE T.* FROM …
    std::vector<TableRefPtr> from;
    ExprPtr where;
};

struct Transform {
    ExprPtr aggregate;  // Call
    SelectPtr select;
    ExprPtr pivot;
    std::vector<ExprPtr> values;  // PIVOT … IN (…)
};

}  // namespace ordivo::db::internal::sql

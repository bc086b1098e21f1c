// Expressions: Jet's operators written as SQLite or PostgreSQL expressions (calls: CallWriter.cpp).
//
// Rules kept from the legacy engine:
// - a comparison used as a value is -1 (true) or 0, so ORDER BY (X='A') puts matches first;
// - "x = Null" compares with Null and is therefore never true, as in Jet (only IS NULL and
//   IsNull() test for Null);
// - text compares without regard to case: columns carry NOCASE, and a comparison between two
//   computed values or literals gets COLLATE NOCASE (numbers ignore collations; on the server
//   the column collation is ordivo_nocase and only known text gets it);
// - '/' always divides as floating point; '\' and MOD round their operands first (VB rules);
// - '&' treats Null as empty text and is Null only when both sides are; '+' on two texts
//   concatenates and propagates Null.
#include "platform/db/internal/sql/SqlWriter.h"

#include "platform/db/internal/sql/SqlError.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

namespace ordivo::db::internal::sql {

namespace {

bool isPlainColumn(const Expr& e) { return e.kind == Expr::Kind::Column; }

// Whether the expression is a truth of its own (comparison, logic, IS NULL …) rather than a
// value that a condition tests for non-zero.
bool isTruth(const Expr& e) {
    using K = Expr::Kind;
    switch (e.kind) {
    case K::Between:
    case K::InList:
    case K::InSelect:
    case K::Exists:
    case K::Like:
    case K::IsNull: return true;
    case K::Unary: return e.text == "NOT";
    case K::Binary:
        return e.text == "=" || e.text == "<>" || e.text == "<" || e.text == ">" ||
               e.text == "<=" || e.text == ">=" || e.text == "AND" || e.text == "OR" ||
               e.text == "XOR" || e.text == "EQV" || e.text == "IMP";
    case K::Call: return equalsNoCase(e.text, "ISNULL");
    default: return false;
    }
}

bool maybeText(ValueType t) { return t == ValueType::Text || t == ValueType::Unknown; }

}  // namespace

bool isNumeric(ValueType t) {
    return t == ValueType::Number || t == ValueType::Date || t == ValueType::Bool;
}

bool numericLiteral(const Expr& e) {
    if (e.kind != Expr::Kind::String) return false;
    bool ok = false;
    toQString(e.text).trimmed().toDouble(&ok);
    return ok;
}

bool sameName(const QString& name, std::string_view utf8) {
    // Names are nearly always ASCII: compared without building a QString. Two ASCII names of
    // different lengths differ; other letters need the full case folding.
    const auto asciiByte = [](char c) { return static_cast<unsigned char>(c) < 0x80; };
    const auto asciiChar = [](QChar c) { return c.unicode() < 0x80; };
    if (std::all_of(utf8.begin(), utf8.end(), asciiByte) &&
        std::all_of(name.begin(), name.end(), asciiChar)) {
        if (name.size() != static_cast<qsizetype>(utf8.size())) return false;
        for (qsizetype i = 0; i < name.size(); ++i) {
            const char16_t a = name[i].unicode();
            const auto b = static_cast<unsigned char>(utf8[static_cast<std::size_t>(i)]);
            if (a != b && ((a | 0x20) != (b | 0x20) || (a | 0x20) < 'a' || (a | 0x20) > 'z'))
                return false;
        }
        return true;
    }
    return name.compare(toQString(utf8), Qt::CaseInsensitive) == 0;
}

namespace {

constexpr Aggregate kAggregates[] = {
    {"SUM", "sum", ValueType::Unknown},          {"AVG", "avg", ValueType::Number},
    {"COUNT", "count", ValueType::Number},       {"MIN", "min", ValueType::Unknown},
    {"MAX", "max", ValueType::Unknown},          {"FIRST", "jet_first", ValueType::Unknown},
    {"LAST", "jet_last", ValueType::Unknown},    {"STDEV", "jet_stdev", ValueType::Number},
    {"STDEVP", "jet_stdevp", ValueType::Number}, {"VAR", "jet_var", ValueType::Number},
    {"VARP", "jet_varp", ValueType::Number},
};

}  // namespace

const Aggregate* findAggregate(std::string_view name) {
    for (const Aggregate& a : kAggregates)
        if (equalsNoCase(name, a.name)) return &a;
    return nullptr;
}

ValueType valueTypeOf(FieldType type) {
    switch (type) {
    case FieldType::Text:
    case FieldType::Memo:
    case FieldType::Guid: return ValueType::Text;
    case FieldType::Date: return ValueType::Date;
    case FieldType::Boolean: return ValueType::Bool;
    case FieldType::Binary:
    case FieldType::LongBinary: return ValueType::Unknown;
    default: return ValueType::Number;
    }
}

void appendQuoted(std::string& out, std::string_view name) {
    out += '"';
    for (char c : name) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

void appendString(std::string& out, std::string_view inside, char quote) {
    out += '\'';
    for (std::size_t i = 0; i < inside.size(); ++i) {
        const char c = inside[i];
        if (c == quote && quote != 0 && i + 1 < inside.size() && inside[i + 1] == quote) ++i;
        if (c == '\'') out += '\'';
        out += c;
    }
    out += '\'';
}

std::string formatNumber(double value) {
    char buf[40];
    if (value == std::floor(value) && std::fabs(value) < 1e15)
        std::snprintf(buf, sizeof buf, "%.0f", value);
    else
        std::snprintf(buf, sizeof buf, "%.17g", value);
    return buf;
}

std::string SqlWriter::condition(const Expr& e, const Scope& scope) {
    std::string out;
    expr(out, e, Context::Condition, scope);
    return out;
}

void SqlWriter::collateIfText(std::string& out, const Expr& e, ValueType type) {
    // the server refuses a collation on a number: only what is surely text gets one there
    if (!isPlainColumn(e) && (pg() ? type == ValueType::Text : maybeText(type))) out += nocase();
}

ValueType SqlWriter::expr(std::string& out, const Expr& e, Context ctx, const Scope& scope) {
    using K = Expr::Kind;
    if (pg() && ctx == Context::Condition && !isTruth(e)) {
        std::string value;
        expr(value, e, Context::Value, scope);
        valueTruth(out, value);
        return ValueType::Bool;
    }
    switch (e.kind) {
    case K::Null: out += "NULL"; return ValueType::Unknown;
    case K::Number: numberLiteral(out, e.text); return ValueType::Number;
    case K::String: appendString(out, e.text, e.quote); return ValueType::Text;
    case K::Date: numberLiteral(out, formatNumber(e.number)); return ValueType::Date;
    case K::Bool: {
        if (!equalsNoCase(e.text, "TRUE") && !equalsNoCase(e.text, "FALSE")) {
            Expr asColumn;  // Yes/No/On/Off name a column when one is called so
            asColumn.kind = K::Column;
            asColumn.text = e.text;
            asColumn.pos = e.pos;
            if (resolve(asColumn, scope).column) return column(out, asColumn, scope);
        }
        out += e.number != 0 ? "-1" : "0";
        return ValueType::Bool;
    }
    case K::Param: param(out, e.param); return ValueType::Unknown;
    case K::Column: return column(out, e, scope);
    case K::Star: out += '*'; return ValueType::Unknown;
    case K::Unary:
        if (e.text == "NOT") return logical(out, e, ctx, scope);
        if (e.text == "+") return expr(out, *e.args[0], Context::Value, scope);
        {
            out += "(-";
            const ValueType t = expr(out, *e.args[0], Context::Value, scope);
            out += ')';
            return t == ValueType::Bool ? ValueType::Number : t;
        }
    case K::Binary: {
        const std::string_view op = e.text;
        if (op == "=" || op == "<>" || op == "<" || op == ">" || op == "<=" || op == ">=") {
            std::string truth = "(";
            comparison(truth, e, scope);
            truth += ')';
            if (ctx == Context::Value)
                truthValue(out, truth);
            else
                out += truth;
            return ValueType::Bool;
        }
        if (op == "AND" || op == "OR" || op == "XOR" || op == "EQV" || op == "IMP")
            return logical(out, e, ctx, scope);
        return arithmetic(out, e, scope);
    }
    case K::Call: return call(out, e, ctx, scope);
    case K::Between:
    case K::InList:
    case K::InSelect:
    case K::Exists:
    case K::Like:
    case K::IsNull: {
        if (ctx == Context::Value) {
            std::string truth;
            expr(truth, e, Context::Condition, scope);
            truthValue(out, truth);
            return ValueType::Bool;
        }
        out += '(';
        if (e.kind == K::Like) {
            like(out, e, scope);
        } else if (e.kind == K::Exists) {
            if (e.negated) out += "NOT ";
            out += "EXISTS (";
            select(out, *e.sub, &scope);
            out += ')';
        } else {
            const ValueType t = expr(out, *e.args[0], Context::Value, scope);
            if (e.kind != K::IsNull) collateIfText(out, *e.args[0], t);
            if (e.kind == K::IsNull) {
                out += e.negated ? " IS NOT NULL" : " IS NULL";
            } else if (e.kind == K::Between) {
                out += e.negated ? " NOT BETWEEN " : " BETWEEN ";
                boundOf(out, t, *e.args[1], scope);
                out += " AND ";
                boundOf(out, t, *e.args[2], scope);
            } else if (e.kind == K::InSelect) {
                out += e.negated ? " NOT IN (" : " IN (";
                select(out, *e.sub, &scope);
                out += ')';
            } else {
                out += e.negated ? " NOT IN (" : " IN (";
                for (std::size_t i = 1; i < e.args.size(); ++i) {
                    if (i > 1) out += ", ";
                    boundOf(out, t, *e.args[i], scope);
                }
                out += ')';
            }
        }
        out += ')';
        return ValueType::Bool;
    }
    case K::Scalar: {
        out += '(';
        const auto cols = select(out, *e.sub, &scope);
        out += ')';
        return cols.size() == 1 ? cols.front().type : ValueType::Unknown;
    }
    }
    return ValueType::Unknown;
}

// A value compared with text (IN list, BETWEEN bounds): a number there is text, as the text
// side's affinity makes it on SQLite.
void SqlWriter::boundOf(std::string& out, ValueType compared, const Expr& e, const Scope& scope) {
    std::string value;
    const ValueType t = expr(value, e, Context::Value, scope);
    if (compared == ValueType::Text) alignToText(value, t);
    out += value;
}

ValueType SqlWriter::comparison(std::string& out, const Expr& e, const Scope& scope) {
    std::string left, right;
    const ValueType lt = expr(left, *e.args[0], Context::Value, scope);
    const ValueType rt = expr(right, *e.args[1], Context::Value, scope);
    // A number meets text as text (as SQLite's text affinity does), unless the text is a
    // literal the server reads as a number of the other side's type.
    bool aligned = false;
    if (pg() && isNumeric(lt) && rt == ValueType::Text && !numericLiteral(*e.args[1])) {
        alignToText(left, lt);
        aligned = true;
    } else if (pg() && isNumeric(rt) && lt == ValueType::Text && !numericLiteral(*e.args[0])) {
        alignToText(right, rt);
        aligned = true;
    }
    out += left + ' ' + std::string(e.text) + ' ' + right;
    // A column side lends its own collation; two computed sides would compare text by case.
    // On the server two sides of unknown type may be numbers, which refuse a collation.
    const bool text = pg() ? aligned || (maybeText(lt) && maybeText(rt) &&
                                         (lt == ValueType::Text || rt == ValueType::Text))
                           : maybeText(lt) && maybeText(rt);
    if (!isPlainColumn(*e.args[0]) && !isPlainColumn(*e.args[1]) && text) out += nocase();
    return ValueType::Bool;
}

ValueType SqlWriter::logical(std::string& out, const Expr& e, Context ctx, const Scope& scope) {
    const std::string_view op = e.text;
    if (ctx == Context::Value) {
        // VB's logical operators work bit by bit on -1/0 values
        if (op == "NOT") {
            out += "(~";
            expr(out, *e.args[0], Context::Value, scope);
            out += ')';
            return ValueType::Number;
        }
        if (op == "AND" || op == "OR") {
            out += '(';
            expr(out, *e.args[0], Context::Value, scope);
            out += op == "AND" ? " & " : " | ";
            expr(out, *e.args[1], Context::Value, scope);
            out += ')';
            return ValueType::Number;
        }
        std::string truth;
        logical(truth, e, Context::Condition, scope);
        if (pg())
            truthValue(out, truth);
        else
            out += "-(" + truth + ')';
        return ValueType::Bool;
    }
    out += '(';
    if (op == "NOT") {
        out += "NOT ";
        expr(out, *e.args[0], Context::Condition, scope);
    } else if (op == "AND" || op == "OR") {
        // A chain (A OR B OR C …) nests to the left; written flat, SQLite's parser takes long
        // lists built by code without running out of its own stack.
        std::vector<const Expr*> terms;
        const Expr* left = &e;
        while (left->kind == Expr::Kind::Binary && left->text == op) {
            terms.push_back(left->args[1].get());
            left = left->args[0].get();
        }
        terms.push_back(left);
        for (auto it = terms.rbegin(); it != terms.rend(); ++it) {
            if (it != terms.rbegin()) out += op == "AND" ? " AND " : " OR ";
            expr(out, **it, Context::Condition, scope);
        }
    } else {
        // XOR, EQV, IMP on truth values
        out += op == "IMP" ? "NOT (" : "(NOT (";
        expr(out, *e.args[0], Context::Condition, scope);
        out += op == "IMP" ? ") OR (" : ")) ";
        if (op != "IMP") out += op == "XOR" ? "<> (NOT (" : "= (NOT (";
        expr(out, *e.args[1], Context::Condition, scope);
        out += op == "IMP" ? ")" : "))";
    }
    out += ')';
    return ValueType::Bool;
}

void SqlWriter::concatArgs(std::string& out, const Expr& e, const Scope& scope, bool& first) {
    if (e.kind == Expr::Kind::Binary && e.text == "&") {
        concatArgs(out, *e.args[0], scope, first);
        concatArgs(out, *e.args[1], scope, first);
        return;
    }
    if (!first) out += ", ";
    first = false;
    std::string value;
    const ValueType t = expr(value, e, Context::Value, scope);
    if (t == ValueType::Date)
        asDateText(out, value, "NULL");
    else if (pg() && isNumeric(t))  // the server's jet_concat takes text: CStr as '&' does
        out += "(CASE WHEN " + value + " IS NULL THEN NULL ELSE jet_cstr(" + value + ") END)";
    else
        out += value;
}

// Dates are stored as day numbers; where Jet turns a date into text it writes it as a date.
void SqlWriter::asDateText(std::string& out, const std::string& value, std::string_view ifNull) {
    out += "(CASE WHEN " + value + " IS NULL THEN ";
    out += ifNull;
    out += " ELSE jet_format(";
    if (pg())
        dateArgument(out, value);
    else
        out += value;
    out += ", 'General Date') END)";
}

ValueType SqlWriter::arithmetic(std::string& out, const Expr& e, const Scope& scope) {
    const std::string_view op = e.text;
    if (op == "&") {
        out += "jet_concat(";
        bool first = true;
        concatArgs(out, e, scope, first);
        out += ')';
        return ValueType::Text;
    }
    if (op == "\\" || op == "MOD" || op == "^") {
        out += op == "\\" ? "jet_intdiv(" : op == "MOD" ? "jet_mod(" : "jet_pow(";
        expr(out, *e.args[0], Context::Value, scope);
        out += ", ";
        expr(out, *e.args[1], Context::Value, scope);
        out += ')';
        return ValueType::Number;
    }
    // Types first, to choose between '+' and concatenation.
    std::string left, right;
    ValueType lt = expr(left, *e.args[0], Context::Value, scope);
    ValueType rt = expr(right, *e.args[1], Context::Value, scope);
    if (pg() && isNumeric(lt) && rt == ValueType::Text) {
        rt = textAsNumber(right);  // "00100" + 1 is 101, as SQLite and VB read it
    } else if (pg() && isNumeric(rt) && lt == ValueType::Text) {
        lt = textAsNumber(left);
    }
    if (pg() && op != "/") {
        widenInteger(left, *e.args[0], scope);
        widenInteger(right, *e.args[1], scope);
    }
    if (op == "+") {
        if (lt == ValueType::Text && rt == ValueType::Text) {
            out += '(' + left + " || " + right + ')';
            return ValueType::Text;
        }
        if (!isNumeric(lt) && !isNumeric(rt)) {
            out += "jet_add(" + left + ", " + right + ')';
            return ValueType::Unknown;
        }
        out += '(' + left + " + " + right + ')';
        if (lt == ValueType::Date || rt == ValueType::Date) return ValueType::Date;
        return ValueType::Number;
    }
    if (op == "/") {
        // SQLite gives Null for a division by zero; the server would fail. Both sides are
        // cast, or a parameter divisor would be read as a whole number like the 0.
        if (pg())
            out += "(CAST(" + left + " AS double precision) / NULLIF(CAST(" + right +
                   " AS double precision), 0))";
        else
            out += "(" + left + " * 1.0 / " + right + ')';
        return ValueType::Number;
    }
    out += '(' + left + ' ' + std::string(op) + ' ' + right + ')';
    if (op == "-" && lt == ValueType::Date && rt != ValueType::Date) return ValueType::Date;
    return ValueType::Number;
}

// Jet patterns: * any text, ? one character, # one digit, [abc] [!a-z] character lists.
// A literal pattern of only * and ? becomes SQLite's LIKE (which also ignores case); any other
// pattern, and every pattern on the server, is matched by jet_like at run time.
ValueType SqlWriter::like(std::string& out, const Expr& e, const Scope& scope) {
    const Expr& pattern = *e.args[1];
    bool simple = pattern.kind == Expr::Kind::String;
    std::string converted;
    if (simple) {
        const std::string_view p = pattern.text;
        for (std::size_t i = 0; i < p.size() && simple; ++i) {
            char c = p[i];
            if (c == pattern.quote && i + 1 < p.size() && p[i + 1] == c) ++i;
            if (static_cast<unsigned char>(c) >= 0x80 || c == '#' || c == '[' || c == ']') {
                simple = false;
            } else if (c == '*') {
                converted += '%';
            } else if (c == '?') {
                converted += '_';
            } else {
                if (c == '%' || c == '_' || c == '\\') converted += '\\';
                converted += c;
            }
        }
    }
    if (simple && !pg()) {  // the server refuses LIKE on a case-blind collation
        expr(out, *e.args[0], Context::Value, scope);
        out += e.negated ? " NOT LIKE " : " LIKE ";
        appendString(out, converted, 0);
        out += " ESCAPE '\\'";
    } else {
        if (e.negated) out += "NOT ";
        out += "jet_like(";
        std::string value;
        const ValueType t = expr(value, *e.args[0], Context::Value, scope);
        alignToText(value, t);  // a number or date is matched as the text it reads as
        out += value;
        out += ", ";
        expr(out, pattern, Context::Value, scope);
        out += ')';
    }
    return ValueType::Bool;
}

namespace {
bool namesTable(const Scope& s, std::string_view qualifier) {
    for (const ScopeTable& t : s.tables)
        if (equalsNoCase(qualifier, t.alias)) return true;
    return false;
}
}  // namespace

// "*" over a join names a field two tables share "TABLE.FIELD"; outside that derived table Jet
// still finds it when written TABLE.FIELD.
const ResultInfo* SqlWriter::joinedColumn(const Expr& col, const Scope& s,
                                          const ScopeTable** table) const {
    if (col.qualifier.empty() || namesTable(s, col.qualifier)) return nullptr;
    const QString name = toQString(col.qualifier) + '.' + toQString(col.text);
    for (const ScopeTable& t : s.tables)
        for (const ResultInfo& r : t.derived)
            if (r.name.compare(name, Qt::CaseInsensitive) == 0) {
                if (table) *table = &t;
                return &r;
            }
    return nullptr;
}

SqlWriter::Resolved SqlWriter::resolve(const Expr& col, const Scope& scope) const {
    for (const Scope* s = &scope; s; s = s->parent) {
        const ScopeTable* owner = nullptr;
        if (const ResultInfo* r = joinedColumn(col, *s, &owner))
            return {owner, r->column, r->type};
        for (const ScopeTable& t : s->tables) {
            if (!col.qualifier.empty() && !equalsNoCase(col.qualifier, t.alias)) continue;
            if (t.info) {
                for (const ColumnInfo& c : t.info->columns)
                    if (sameName(c.name, col.text)) return {&t, c, std::nullopt};
            }
            for (const ResultInfo& r : t.derived)
                if (sameName(r.name, col.text)) return {&t, r.column, r.type};
            if (!col.qualifier.empty()) return {&t, std::nullopt, std::nullopt};
        }
    }
    return {};
}

namespace {
// Jet reads Now, Date and Time without parentheses as the clock's calls, unless a table in
// scope has a column of that name.
bool isClockName(std::string_view name) {
    return equalsNoCase(name, "NOW") || equalsNoCase(name, "DATE") || equalsNoCase(name, "TIME");
}
}  // namespace

ValueType SqlWriter::column(std::string& out, const Expr& e, const Scope& scope) {
    if (e.qualifier.empty() && isClockName(e.text)) {
        const Resolved r = resolve(e, scope);
        if (!r.column && !r.derivedType) {
            Expr call;
            call.kind = Expr::Kind::Call;
            call.pos = e.pos;
            call.text = e.text;
            return expr(out, call, Context::Value, scope);
        }
    }
    for (const Scope* s = &scope; s && !e.qualifier.empty(); s = s->parent) {
        if (namesTable(*s, e.qualifier)) break;
        const ScopeTable* owner = nullptr;
        if (const ResultInfo* r = joinedColumn(e, *s, &owner)) {
            if (!owner->alias.empty()) {
                ident(out, owner->alias);
                out += '.';
            }
            ident(out, r->name.toStdString());
            if (r->column) return valueTypeOf(r->column->type);
            return r->type;
        }
    }
    if (!e.qualifier.empty()) {
        // The UPDATE target is written under another name outside the subqueries that join it.
        std::string_view written = e.qualifier;
        for (const Scope* s = &scope; s; s = s->parent) {
            if (!s->renameFrom.empty() && equalsNoCase(e.qualifier, s->renameFrom)) {
                written = s->renameTo;
                break;
            }
            bool own = false;
            for (const ScopeTable& t : s->tables) own = own || equalsNoCase(t.alias, e.qualifier);
            if (own) break;
        }
        ident(out, written);
        out += '.';
    } else {
        // Where a renamed target stands among other tables, its own columns are qualified.
        for (const Scope* s = &scope; s; s = s->parent) {
            if (!s->renameFrom.empty()) {
                ident(out, s->renameTo);
                out += '.';
                break;
            }
            bool own = false;
            for (const ScopeTable& t : s->tables) {
                if (t.info)
                    for (const ColumnInfo& c : t.info->columns)
                        own = own || sameName(c.name, e.text);
                for (const ResultInfo& r : t.derived) own = own || sameName(r.name, e.text);
            }
            if (own) break;
        }
    }
    ident(out, e.text);
    const Resolved r = resolve(e, scope);
    if (r.column) return valueTypeOf(r.column->type);
    if (r.derivedType) return *r.derivedType;
    return ValueType::Unknown;
}

}  // namespace ordivo::db::internal::sql

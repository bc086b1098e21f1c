// Calls: IIf, Switch, Nz, IsNull, aggregates and the run-time functions registered as jet_*.
#include "platform/db/internal/sql/SqlWriter.h"

#include "platform/db/internal/sql/SqlError.h"
#include "platform/vb/Builtins.h"

namespace ordivo::db::internal::sql {

namespace {

// What the run-time functions give, where it decides '+' and collations; the rest is Unknown.
struct ResultType {
    // Upper-case name without a trailing '$'; resultTypeOf compares it without regard to case.
    const char* name;
    ValueType type;
};

// Only functions that reach the last step of call() look up their type here. IIf, Nz, IsNull, Len
// and the aggregates return theirs earlier, so an entry for them would have no effect.
constexpr ResultType kResultTypes[] = {
    {"FORMAT", ValueType::Text},     {"STR", ValueType::Text},
    {"CSTR", ValueType::Text},       {"LEFT", ValueType::Text},
    {"RIGHT", ValueType::Text},      {"MID", ValueType::Text},
    {"UCASE", ValueType::Text},      {"LCASE", ValueType::Text},
    {"TRIM", ValueType::Text},       {"LTRIM", ValueType::Text},
    {"RTRIM", ValueType::Text},      {"SPACE", ValueType::Text},
    {"STRING", ValueType::Text},     {"REPLACE", ValueType::Text},
    {"CHR", ValueType::Text},        {"STRREVERSE", ValueType::Text},
    {"MONTHNAME", ValueType::Text},  {"WEEKDAYNAME", ValueType::Text},
    {"HEX", ValueType::Text},        {"TYPENAME", ValueType::Text},
    {"VAL", ValueType::Number},      {"CINT", ValueType::Number},
    {"CLNG", ValueType::Number},     {"CSNG", ValueType::Number},
    {"CDBL", ValueType::Number},     {"CCUR", ValueType::Number},
    {"CBYTE", ValueType::Number},    {"INT", ValueType::Number},
    {"FIX", ValueType::Number},      {"ABS", ValueType::Number},
    {"SGN", ValueType::Number},      {"ROUND", ValueType::Number},
    {"SQR", ValueType::Number},      {"EXP", ValueType::Number},
    {"LOG", ValueType::Number},      {"INSTR", ValueType::Number},
    {"INSTRREV", ValueType::Number}, {"ASC", ValueType::Number},
    {"STRCOMP", ValueType::Number},  {"YEAR", ValueType::Number},
    {"MONTH", ValueType::Number},    {"DAY", ValueType::Number},
    {"WEEKDAY", ValueType::Number},  {"HOUR", ValueType::Number},
    {"MINUTE", ValueType::Number},   {"SECOND", ValueType::Number},
    {"DATEPART", ValueType::Number}, {"DATEDIFF", ValueType::Number},
    {"TIMER", ValueType::Number},    {"VARTYPE", ValueType::Number},
    {"CBOOL", ValueType::Bool},      {"ISDATE", ValueType::Bool},
    {"ISNUMERIC", ValueType::Bool},  {"ISEMPTY", ValueType::Bool},
    {"DATEADD", ValueType::Date},    {"DATESERIAL", ValueType::Date},
    {"TIMESERIAL", ValueType::Date}, {"CDATE", ValueType::Date},
    {"CVDATE", ValueType::Date},     {"DATEVALUE", ValueType::Date},
    {"TIMEVALUE", ValueType::Date},  {"DATE", ValueType::Date},
    {"NOW", ValueType::Date},        {"TIME", ValueType::Date},
};

// Takes the name as the statement spells it, in either case, and drops at most one '$'. A function
// absent from the table is no error: Unknown just means the caller cannot rely on its type.
ValueType resultTypeOf(std::string_view name) {
    if (!name.empty() && name.back() == '$') name.remove_suffix(1);  // Left$ is Left
    for (const ResultType& r : kResultTypes)
        if (equalsNoCase(name, r.name)) return r.type;
    return ValueType::Unknown;
}

}  // namespace

// Appends the SQL of one call to out and returns the type of its value. The order of the cases
// matters: the special forms come first, and two of them catch only some calls. Sum of anything
// but a Currency column goes on to the aggregates, and CStr or Format of anything but a date goes
// on to the jet_* functions. Only IsNull looks at ctx; the other cases write a plain value.
ValueType SqlWriter::call(std::string& out, const Expr& e, Context ctx, const Scope& scope) {
    const std::string_view name = e.text;
    const auto argc = static_cast<int>(e.args.size());
    // Both bounds are inclusive. The code after each check reads e.args by index, so it relies on
    // fail() not returning.
    auto arity = [&](int lo, int hi) {
        if (argc < lo || argc > hi)
            fail(code::Expression,
                 "Numero di argomenti errato nella funzione '" + std::string(name) + "'", e.pos);
    };
    if (equalsNoCase(name, "IIF") || equalsNoCase(name, "SWITCH")) {
        const bool iif = equalsNoCase(name, "IIF");
        // Switch takes condition and value in pairs. For an odd count, or none at all, arity(2, 2)
        // is reached with a count that cannot be 2, so it reports the error with the usual text.
        if (iif)
            arity(3, 3);
        else if (argc < 2 || argc % 2 != 0)
            arity(2, 2);
        ValueType type = ValueType::Unknown;
        std::vector<std::string> conds, values;
        std::vector<ValueType> types;
        // IIf has three arguments, so the loop runs once (i = 0) and leaves args[2] for the ELSE
        // below. Switch with four arguments runs for i = 0 and i = 2.
        for (int i = 0; i + 1 < argc; i += 2) {
            conds.emplace_back();
            expr(conds.back(), *e.args[static_cast<std::size_t>(i)], Context::Condition, scope);
            values.emplace_back();
            const ValueType t = expr(values.back(), *e.args[static_cast<std::size_t>(i) + 1],
                                     Context::Value, scope);
            types.push_back(t);
            // The first value sets the type and a later one that differs makes it Unknown for
            // good: Number, Text, Number ends as Unknown, because the third value no longer equals
            // the type reached.
            type = i == 0 ? t : (t == type ? t : ValueType::Unknown);
        }
        if (iif) {
            values.emplace_back();
            const ValueType t = expr(values.back(), *e.args[2], Context::Value, scope);
            types.push_back(t);
            // A literal Null in the last place does not disturb the type: IIf(c, 5, Null) is still
            // a Number.
            if (t != type && e.args[2]->kind != Expr::Kind::Null) type = ValueType::Unknown;
        }
        // This has to come before the CASE is put together, since the branch texts are read from
        // values only afterwards. When it reports true, the whole call counts as Text, whatever
        // the loop had worked out.
        if (alignBranches(values, types)) type = ValueType::Text;
        out += "(CASE";
        for (std::size_t i = 0; i < conds.size(); ++i)
            out += " WHEN " + conds[i] + " THEN " + values[i];
        // For IIf values holds one entry more than conds, and that last one is the ELSE. Switch
        // gets no ELSE, so the CASE gives NULL when no condition holds, as Switch does.
        if (iif) out += " ELSE " + values.back();
        out += " END)";
        return type;
    }
    if (equalsNoCase(name, "NZ")) {
        arity(1, 2);
        std::string value, fallback = "''";  // without a default: a zero-length string
        ValueType t = expr(value, *e.args[0], Context::Value, scope);
        ValueType ft = ValueType::Text;
        if (argc == 2) {
            fallback.clear();
            ft = expr(fallback, *e.args[1], Context::Value, scope);
            // A literal Null as default adds no kind of its own: Nz(d, Null) on a date stays a
            // Date and avoids the text branch below.
            if (e.args[1]->kind == Expr::Kind::Null) ft = t;
        }
        // The result is what it returns: a date with a text default reads as text, the date
        // written as Jet writes it (a number default is a day number, still a date); a Yes/No
        // with a default of another kind is no longer known to be one.
        if (t == ValueType::Date && ft == ValueType::Text) {
            // Value and default are passed separately because only the value is a date to be
            // written out; the default is text already.
            asDateText(out, value, fallback);
            return ValueType::Text;
        }
        // Nz(flag, False) stays Bool. Nz(flag) has the text default '' and so becomes Unknown, as
        // does Nz(d, True) on a date.
        if ((t == ValueType::Bool && ft != t) || (t == ValueType::Date && ft == ValueType::Bool))
            t = ValueType::Unknown;
        // PostgreSQL wants the arguments of COALESCE to be of one type, while SQLite accepts a
        // mix. So only the server's branch turns one side into text.
        if (pg()) {
            // the default's text is a literal the server may read as the value's number
            const bool literal = argc == 2 && numericLiteral(*e.args[1]);
            // Nz(n, '0') stays a number, since the server can read the literal '0' as one. Nz(n)
            // falls back on '', which is no number, so literal is false without a second argument
            // and the value becomes text.
            if (isNumeric(t) && ft == ValueType::Text && !literal) {
                alignToText(value, t);
                t = ValueType::Text;
            } else if (isNumeric(ft) && t == ValueType::Text) {
                // The value is text here, so the numeric default follows it and the result type t
                // stays Text.
                alignToText(fallback, ft);
            }
            out += "COALESCE(" + value + ", " + fallback + ')';
            return t;
        }
        out += "IFNULL(" + value + ", " + fallback + ')';
        return t;
    }
    if (equalsNoCase(name, "ISNULL")) {
        arity(1, 1);
        // The test is built in its own string because truthValue needs the complete predicate to
        // turn it into a stored value. In a condition the bare predicate is enough.
        std::string truth = "(";
        expr(truth, *e.args[0], Context::Value, scope);
        truth += " IS NULL)";
        if (ctx == Context::Value)
            truthValue(out, truth);
        else
            out += truth;
        return ValueType::Bool;
    }
    // Only a bare column is caught, because its declared type is what shows that it holds
    // Currency. Sum(Price * 2) goes through the general aggregate below without rounding.
    if (equalsNoCase(name, "SUM") && argc == 1 && e.args[0]->kind == Expr::Kind::Column) {
        // Currency adds up exactly in Jet; the stored binary values are put back on 4 decimals
        const Resolved r = resolve(*e.args[0], scope);
        // Binary doubles drift when added: 0.1 + 0.2 gives 0.30000000000000004, which rounding to
        // 4 decimals brings back to 0.3. On the server the result is cast back to double
        // precision, so the detour through numeric does not change the type of the result.
        if (r.column && r.column->type == FieldType::Currency) {
            // the server rounds only numeric to decimals
            out += pg() ? "CAST(round(CAST(sum(" : "round(sum(";
            column(out, *e.args[0], scope);
            out += pg() ? ") AS numeric), 4) AS double precision)" : "), 4)";
            return ValueType::Number;
        }
    }
    if ((equalsNoCase(name, "CSTR") || equalsNoCase(name, "FORMAT") ||
         equalsNoCase(name, "FORMAT$")) &&
        argc == 1) {
        // The argument is written to a local string to learn its type. If it is no date the string
        // is dropped, and the argument is written again by the jet_* code at the end.
        std::string value;
        if (expr(value, *e.args[0], Context::Value, scope) == ValueType::Date) {
            // CStr(Null) is still the run time's error; Format(Null) is empty text
            asDateText(out, value, equalsNoCase(name, "CSTR") ? "jet_cstr(NULL)" : "''");
            return ValueType::Text;
        }
    }
    // A null result means the name is no aggregate, and the search goes on below.
    if (const Aggregate* agg = findAggregate(name)) {
        arity(1, 1);
        out += agg->sql;
        out += '(';
        // An aggregate listed with type Unknown takes the type of its argument. One with a fixed
        // type keeps it whatever the argument is.
        ValueType type = agg->type;
        if (e.args[0]->kind == Expr::Kind::Star) {
            if (!equalsNoCase(name, "COUNT"))
                fail(code::Expression, "Uso non valido di '*'", e.args[0]->pos);
            out += '*';
        } else if (pg() && agg->sql == std::string_view("avg")) {
            // the server's average of whole numbers is numeric; SQLite's is a double
            out += "CAST(";
            expr(out, *e.args[0], Context::Value, scope);
            out += " AS double precision)";
        } else {
            const ValueType t = expr(out, *e.args[0], Context::Value, scope);
            if (type == ValueType::Unknown) type = t;
        }
        out += ')';
        return type;
    }
    if (equalsNoCase(name, "LEN")) {  // SQLite counts characters too, and keeps Null
        arity(1, 1);
        std::string value;
        // The argument goes to a string of its own because alignToText may have to wrap it, given
        // its type, before length( ) is put around it: on the server Len(12345) measures the text
        // '12345' and gives 5.
        const ValueType t = expr(value, *e.args[0], Context::Value, scope);
        alignToText(value, t);  // the server measures text only
        out += "length(" + value + ')';
        return ValueType::Number;
    }
    // Every other run-time function is registered as jet_<its name>, argument counts included.
    const vb::Builtin* b = vb::findBuiltin(toQString(name));
    if (!b)
        fail(code::UnknownFunction,
             "Funzione '" + std::string(name) + "' non definita nell'espressione", e.pos);
    arity(b->minArgs, b->maxArgs);
    // The name comes from the function's own entry and not from the statement, so LEFT$, Left$ and
    // left$ all become jet_left. The '$' is dropped because it cannot stand in an unquoted SQL
    // name.
    std::string sqlName = "jet_" + QByteArray(b->name).toLower().toStdString();
    if (sqlName.back() == '$') sqlName.pop_back();
    out += sqlName;
    out += '(';
    for (std::size_t i = 0; i < e.args.size(); ++i) {
        if (i) out += ", ";
        // A star is an argument only for Count, which has been dealt with above.
        if (e.args[i]->kind == Expr::Kind::Star)
            fail(code::Expression, "Uso non valido di '*'", e.args[i]->pos);
        std::string arg;
        // The argument is written apart first, since only its returned type tells whether it has
        // to pass through dateArgument.
        if (expr(arg, *e.args[i], Context::Value, scope) == ValueType::Date)
            dateArgument(out, arg);
        else
            out += arg;
    }
    out += ')';
    return resultTypeOf(name);
}

}  // namespace ordivo::db::internal::sql

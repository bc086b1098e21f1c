// The few places where SQLite and PostgreSQL text differ, kept together.
//
// PostgreSQL is strict where SQLite is lenient: a condition must be a boolean (Jet's -1/0 values
// are compared with zero), a comparison used as a value is cast back to -1/0 with Null kept,
// values meeting in one CASE or comparison must share a type (numbers meet text as text), and
// "1.5" is numeric unless said to be double precision, as SQLite's REAL is.
#include "platform/db/internal/sql/SqlWriter.h"

#include "platform/db/internal/sql/PgNames.h"

namespace ordivo::db::internal::sql {

void SqlWriter::ident(std::string& out, std::string_view name) const {
    if (!pg()) {
        appendQuoted(out, name);
        return;
    }
    appendQuoted(out, pgIdentifier(toQString(name)).toStdString());
}

void SqlWriter::param(std::string& out, int number) const {
    out += pg() ? '$' : '?';
    out += std::to_string(number);
}

void SqlWriter::truthValue(std::string& out, const std::string& condition) const {
    if (pg()) {
        out += "(-CAST(" + condition + " AS integer))";
        return;
    }
    out += '-' + condition;  // condition is parenthesised
}

void SqlWriter::valueTruth(std::string& out, const std::string& value) const {
    out += "((" + value + ") <> 0)";
}

void SqlWriter::dateArgument(std::string& out, const std::string& value) const {
    out += pg() ? "CAST(" + value + " AS jet_date)" : "jet_date(" + value + ')';
}

void SqlWriter::numberLiteral(std::string& out, std::string_view text) const {
    const bool whole = text.find_first_of(".eE") == std::string_view::npos;
    if (!pg() || whole) {
        out += text;
        return;
    }
    out += "CAST(";
    out += text;
    out += " AS double precision)";
}

void SqlWriter::alignToText(std::string& value, ValueType type) const {
    if (!pg()) return;
    if (type == ValueType::Date) {
        value = "(CASE WHEN " + value + " IS NULL THEN NULL ELSE jet_format(CAST(" + value +
                " AS jet_date), 'General Date') END)";
    } else if (type == ValueType::Number || type == ValueType::Bool) {
        value = "CAST(" + value + " AS text)";
    }
}

void SqlWriter::widenInteger(std::string& value, const Expr& e, const Scope& scope) const {
    if (e.kind != Expr::Kind::Column) return;
    const Resolved r = resolve(e, scope);
    if (!r.column) return;
    switch (r.column->type) {
    case FieldType::Boolean:
    case FieldType::Byte:
    case FieldType::Integer:
    case FieldType::Long: value = "CAST(" + value + " AS bigint)"; return;
    default: return;
    }
}

ValueType SqlWriter::textAsNumber(std::string& value) const {
    value = "CAST(" + value + " AS double precision)";
    return ValueType::Number;
}

bool SqlWriter::alignBranches(std::vector<std::string>& values,
                              const std::vector<ValueType>& types) const {
    if (!pg()) return false;
    bool text = false, number = false;
    for (ValueType t : types) {
        text = text || t == ValueType::Text;
        number = number || t == ValueType::Number || t == ValueType::Date || t == ValueType::Bool;
    }
    if (!text || !number) return false;
    for (std::size_t i = 0; i < values.size(); ++i) alignToText(values[i], types[i]);
    return true;
}

}  // namespace ordivo::db::internal::sql

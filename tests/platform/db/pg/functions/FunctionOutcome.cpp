// Results of one call from the run time and from the server, in one comparable form.
#include "FunctionOutcome.h"

#include "PgSession.h"

#include "platform/db/internal/pg/functions/JetFunctionsScript.h"
#include "platform/db/internal/sql/JetFunctions.h"
#include "platform/vb/Builtins.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Error.h"
#include "platform/vb/Operators.h"

#include <cstring>

namespace ordivo::db::test {

namespace {

using vb::Variant;
using vb::VarType;

// Folds the run time's types into the few kinds that are compared: Integer 5 and Long 5 both
// become Whole 5, and Currency 2.5 and Double 2.5 both become Number 2.5. Empty and Null are one
// kind here.
Outcome fromVariant(const Variant& r)
{
    Outcome o;
    switch (r.type()) {
    case VarType::Empty:
    case VarType::Null: o.kind = Outcome::Kind::Null; break;
    case VarType::Boolean:
        o.kind = Outcome::Kind::Whole;
        o.whole = r.boolean() ? -1 : 0;
        break;
    case VarType::Byte:
    case VarType::Integer:
    case VarType::Long:
        o.kind = Outcome::Kind::Whole;
        o.whole = r.whole();
        break;
    case VarType::Single:
    case VarType::Double:
    case VarType::Currency:
        o.kind = Outcome::Kind::Number;
        o.number = r.number();
        break;
    case VarType::Date:
        o.kind = Outcome::Kind::Date;
        o.number = r.dateSerial();
        break;
    case VarType::String:
        o.kind = Outcome::Kind::Text;
        o.text = r.text();
        break;
    }
    return o;
}

bool is(const FunctionRow& row, const char* name) { return std::strcmp(row.function, name) == 0; }

// Operators are sorted out by name first, and what is left goes to callBuiltin under its own name.
// The two-operand branches read a[0] and a[1] unchecked, so their rows must carry two arguments;
// "&" folds a list of any length.
Variant evaluate(const FunctionRow& row, const std::vector<Variant>& a)
{
    if (is(row, "&")) {
        // In VB Null & Null stays Null while "" & Null is an empty string, so starting from Null
        // keeps a call whose arguments are all Null at Null.
        Variant acc = Variant::null();
        for (const Variant& v : a) acc = vb::concat(acc, v);
        return acc;
    }
    if (is(row, "+"))
        return vb::add(a[0], a[1]);
    if (is(row, "\\"))
        return vb::intDivide(a[0], a[1]);
    if (is(row, "Mod"))
        return vb::modulo(a[0], a[1]);
    if (is(row, "^"))
        return vb::power(a[0], a[1]);
    if (is(row, "Like")) {
        // the embedded archive's LIKE gives 1 or 0
        if (a[0].isNull() || a[1].isNull())
            return Variant::null();
        // Nulls have to be gone by here, since VB's CStr raises an error on Null instead of
        // passing it on.
        return Variant(internal::sql::jetLike(vb::CStr(a[0]), vb::CStr(a[1])) ? 1 : 0);
    }
    return vb::callBuiltin(QString::fromLatin1(row.function), a);
}

// An operator sign cannot stand in a function name, so those six are mapped by table. Other names
// are put in lower case behind the prefix: "IIf" gives jet_iif.
QString sqlName(const FunctionRow& row)
{
    static const std::pair<const char*, const char*> kOperators[] = {
        {"&", "jet_concat"}, {"+", "jet_add"},   {"\\", "jet_intdiv"},
        {"Mod", "jet_mod"},  {"^", "jet_pow"},   {"Like", "jet_like"},
    };
    for (const auto& [op, name] : kOperators)
        if (is(row, op))
            return QString::fromLatin1(name);
    return QStringLiteral("jet_") + QString::fromLatin1(row.function).toLower();
}

// Expects a value that has been through carried, so Long, Double and Date are the types to tell
// apart from text. A Null counts as text. The names must stay the same as the casts written by
// literal.
QString sqlType(const Variant& v)
{
    switch (v.type()) {
    case VarType::Long: return QStringLiteral("integer");
    case VarType::Double: return QStringLiteral("double precision");
    case VarType::Date: return QStringLiteral("jet_date");
    default: return QStringLiteral("text");
    }
}

// Each argument carries an explicit cast, so the server resolves the call by declared types and
// not by guessing at an untyped constant. nullType matters for a Null alone.
QString literal(const Variant& v, const QString& nullType)
{
    switch (v.type()) {
    case VarType::Long: return QString::number(v.whole()) + QStringLiteral("::integer");
    case VarType::Double:
        // Seventeen significant digits bring a double back bit for bit, and the quotes keep a
        // minus sign inside the cast.
        return QLatin1Char('\'') + QString::number(v.doubleValue(), 'g', 17)
               + QStringLiteral("'::double precision");
    case VarType::Date:
        return QLatin1Char('\'') + QString::number(v.dateSerial(), 'g', 17)
               + QStringLiteral("'::double precision::jet_date");
    case VarType::String: {
        QString text = v.text();
        // A quote within the text is doubled so that it does not end the constant: l'altro is sent
        // as 'l''altro'.
        text.replace(QLatin1Char('\''), QStringLiteral("''"));
        return QLatin1Char('\'') + text + QStringLiteral("'::text");
    }
    default: return QStringLiteral("NULL::") + nullType;
    }
}

}  // namespace

// Kinds must match first, so Number 1 and Whole 1 differ. Floating values are compared exactly,
// with no tolerance, and detail is left out because the two sides word their errors differently.
bool Outcome::operator==(const Outcome& other) const
{
    if (kind != other.kind)
        return false;
    switch (kind) {
    case Kind::Null: return true;
    case Kind::Text: return text == other.text;
    case Kind::Number:
    case Kind::Date: return number == other.number;
    case Kind::Whole:
    case Kind::Error: return whole == other.whole;
    }
    return false;
}

void PrintTo(const Outcome& o, std::ostream* os)
{
    switch (o.kind) {
    case Outcome::Kind::Null: *os << "Null"; break;
    case Outcome::Kind::Text: *os << "Text \"" << o.text.toStdString() << '"'; break;
    case Outcome::Kind::Number:
        *os << "Number " << QString::number(o.number, 'g', 17).toStdString();
        break;
    case Outcome::Kind::Date:
        *os << "Date " << QString::number(o.number, 'g', 17).toStdString();
        break;
    case Outcome::Kind::Whole: *os << "Whole " << o.whole; break;
    case Outcome::Kind::Error:
        *os << "Error " << o.whole << ' ' << o.detail.toStdString();
        break;
    }
}

// Both runTimeOutcome and serverCall pass their arguments through here; a conversion made on one
// side only would compare two different calls.
Variant carried(const Variant& value)
{
    switch (value.type()) {
    case VarType::Empty: return Variant::null();
    case VarType::Boolean: return Variant(value.boolean() ? -1 : 0);
    case VarType::Byte:
    case VarType::Integer: return Variant(static_cast<int>(value.whole()));
    case VarType::Single:
    case VarType::Currency: return Variant(value.number());
    default: return value;
    }
}

// A vb::Error is a result like any other, compared by its number. Exceptions of other types are
// not caught and reach the caller.
Outcome runTimeOutcome(const FunctionRow& row)
{
    std::vector<Variant> args;
    for (const Variant& v : row.args) args.push_back(carried(v));
    try {
        return fromVariant(evaluate(row, args));
    } catch (const vb::Error& e) {
        Outcome o;
        o.kind = Outcome::Kind::Error;
        o.whole = e.number();
        o.detail = QString::fromStdString(e.what());
        return o;
    }
}

Outcome serverOutcome(const PgAnswer& answer)
{
    Outcome o;
    if (!answer.value) {
        o.kind = Outcome::Kind::Error;
        // The server's SQL state is translated to the run time's error number; a state with no
        // counterpart becomes -1.
        o.whole = internal::pg::runTimeErrorNumber(answer.sqlState).value_or(-1);
        o.detail = answer.sqlState + QLatin1Char(' ') + answer.message;
        return o;
    }
    const PgValue& v = *answer.value;
    // Tested before the type, so a Null of any type is the default Outcome, equal to the run
    // time's Null.
    if (v.null)
        return o;
    if (v.type == QLatin1String("text")) {
        o.kind = Outcome::Kind::Text;
        o.text = v.text;
    } else if (v.type == QLatin1String("double precision") || v.type == QLatin1String("jet_date")) {
        o.kind = v.type == QLatin1String("jet_date") ? Outcome::Kind::Date : Outcome::Kind::Number;
        o.number = v.text.toDouble();
    } else if (v.type == QLatin1String("boolean")) {
        o.kind = Outcome::Kind::Whole;
        // True is 1 here, as evaluate gives for Like, whereas fromVariant turns a run-time Boolean
        // True into -1.
        o.whole = v.text == QLatin1String("true") ? 1 : 0;
    } else if (v.type == QLatin1String("smallint") || v.type == QLatin1String("integer")
               || v.type == QLatin1String("bigint")) {
        o.kind = Outcome::Kind::Whole;
        o.whole = v.text.toLongLong();
    } else {
        // Any other type, such as numeric, ends as an error that names it, so a wrong return type
        // shows up even when the value looks right.
        o.kind = Outcome::Kind::Error;
        o.whole = -1;
        o.detail = QStringLiteral("unexpected type ") + v.type;
    }
    return o;
}

QString serverCall(const FunctionRow& row)
{
    std::vector<Variant> args;
    for (const Variant& v : row.args) args.push_back(carried(v));
    // a Null handed back beside a value (IIf, Nz) takes that value's type
    std::vector<QString> nullTypes(args.size(), QStringLiteral("text"));
    // Gives each of two arguments the other's type for use if it is Null. With Null and the Long 5
    // as the last two arguments of IIf, they are written NULL::integer and 5::integer. The bounds
    // test leaves an Nz with one argument at text.
    const auto pair = [&](std::size_t i, std::size_t j) {
        if (i < args.size() && j < args.size()) {
            nullTypes[i] = sqlType(args[j]);
            nullTypes[j] = sqlType(args[i]);
        }
    };
    if (is(row, "IIf"))
        pair(1, 2);
    if (is(row, "Nz"))
        pair(0, 1);
    QString call = sqlName(row) + QLatin1Char('(');
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (i)
            call += QStringLiteral(", ");
        call += literal(args[i], nullTypes[i]);
    }
    return call + QLatin1Char(')');
}


}  // namespace ordivo::db::test

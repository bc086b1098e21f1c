// Formula functions. Where the report language and the run time agree the run time's own
// function is called by name; ToText, ToNumber, Round and the date builders keep the report
// language's rules.
#include "platform/report/formula/internal/Functions.h"

#include "platform/report/formula/FormulaError.h"
#include "platform/vb/Builtins.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Dates.h"
#include "platform/vb/Format.h"
#include "platform/vb/Strings.h"

#include <cmath>
#include <vector>

namespace ordivo::report::formula::internal {

namespace {

using Args = std::span<const Value>;

const vb::Variant& scalar(const Value& v)
{
    if (!v.isScalar()) throw FormulaError(QStringLiteral("Atteso un valore, non un elenco"));
    return v.scalar;
}

Value viaBuiltin(const char* name, Args args)
{
    std::vector<vb::Variant> values;
    values.reserve(args.size());
    for (const Value& a : args) values.push_back(scalar(a));
    return vb::callBuiltin(QString::fromLatin1(name), values);
}

double number(const Value& v) { return vb::CDbl(scalar(v)); }
int whole(const Value& v) { return vb::CLng(scalar(v)); }

// --- ToText

// The report language writes months as M and minutes as m; the run time as m and n.
QString datePattern(const QString& pattern)
{
    QString out;
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern[i];
        qsizetype run = 1;
        while (i + run < pattern.size() && pattern[i + run] == c) ++run;
        const QString repeat(run, c);
        if (c == u'M') out += QString(run, u'm');
        else if (c == u'm') out += QString(run, u'n');
        else if (c == u'H') out += QString(run, u'h');
        else if (c == u't') out += run >= 2 ? QStringLiteral("AM/PM") : QStringLiteral("A/P");
        else if (c == u'"' || c == u'\'') out += u'\\';  // a quote stands for itself
        else out += repeat;
        if (c == u'"' || c == u'\'') {
            out += c;
            run = 1;
        }
        i += run;
    }
    return out;
}

// The run time's output has "." for thousands and "," for decimals; swap in the asked ones.
QString separators(const QString& text, const QString* thousands, const QString* decimal)
{
    QString out;
    for (QChar c : text) {
        if (c == u'.' && thousands) out += *thousands;
        else if (c == u',' && decimal) out += *decimal;
        else out += c;
    }
    return out;
}

QString numberText(const vb::Variant& value, Args args)
{
    QString pattern;
    if (args.size() >= 2 && scalar(args[1]).isString()) {
        pattern = scalar(args[1]).text();
    } else {
        const int decimals = args.size() >= 2 ? whole(args[1]) : 2;
        if (decimals < 0) throw vb::Error(vb::err::InvalidProcedureCall);
        pattern = QStringLiteral("#,##0");
        if (decimals > 0) pattern += u'.' + vb::String(decimals, QChar(u'0'));
    }
    QString text = vb::Format(value, pattern);
    if (args.size() >= 3) {
        const QString thousands = vb::CStr(scalar(args[2]));
        const QString decimal = args.size() >= 4 ? vb::CStr(scalar(args[3])) : QStringLiteral(",");
        text = separators(text, &thousands, &decimal);
    }
    return text;
}

Value toTextCall(Args args)
{
    const vb::Variant& v = scalar(args[0]);
    if (v.type() == vb::VarType::Date && args.size() >= 2 && scalar(args[1]).isString())
        return vb::Variant(vb::Format(v, datePattern(scalar(args[1]).text())));
    if (v.isNumber()) return vb::Variant(numberText(v, args));
    return vb::Variant(toText(v));
}

// --- numbers

// Text with a comma reads the Italian way; text with only points takes the point as decimal
// mark, as the numbers written into formula texts do.
Value toNumberCall(Args args)
{
    const vb::Variant& v = scalar(args[0]);
    if (v.type() == vb::VarType::Boolean) return vb::Variant(v.boolean() ? 1.0 : 0.0);
    if (!v.isString()) return vb::Variant(vb::CDbl(v));
    const QString text = v.text().trimmed();
    if (!text.contains(u',') && text.count(u'.') <= 1) {
        if (const auto d = vb::parseTypedNumber(text)) return vb::Variant(*d);
    }
    if (const auto d = vb::parseNumber(text)) return vb::Variant(*d);
    throw FormulaError(QStringLiteral("Il testo non è un numero: %1").arg(v.text()));
}

// Halves go away from zero, on the decimal value the number prints as.
double roundHalfUp(double value, int decimals)
{
    if (decimals < 0) {
        const double scale = std::pow(10.0, -decimals);
        return roundHalfUp(value / scale, 0) * scale;
    }
    QString pattern = QStringLiteral("0");
    if (decimals > 0) pattern += u'.' + vb::String(decimals, QChar(u'0'));
    const QString text = vb::Format(vb::Variant(std::fabs(value)), pattern);
    const double magnitude = vb::parseNumber(text).value_or(0);
    return value < 0 ? -magnitude : magnitude;
}

Value roundCall(Args args)
{
    return vb::Variant(roundHalfUp(number(args[0]), args.size() > 1 ? whole(args[1]) : 0));
}

Value truncateCall(Args args)
{
    const int decimals = args.size() > 1 ? whole(args[1]) : 0;
    const double scale = std::pow(10.0, decimals);
    // Round away binary noise first, so 1.15 truncated to 2 decimals stays 1.15.
    const double scaled = vb::Round(number(args[0]) * scale, 6);
    return vb::Variant(std::trunc(scaled) / scale);
}

Value remainderCall(Args args)
{
    const double divisor = number(args[1]);
    if (divisor == 0) throw vb::Error(vb::err::DivisionByZero);
    return vb::Variant(std::fmod(number(args[0]), divisor));
}

// --- dates

double serialOf(const Value& v)
{
    const vb::Variant& s = scalar(v);
    if (s.isString()) return vb::CDate(s);
    return s.type() == vb::VarType::Date ? s.dateSerial() : vb::CDbl(s);
}

double timePart(double serial) { return std::fabs(serial - vb::Fix(serial)); }

Value dateCall(Args args)
{
    if (args.size() == 1) return vb::Variant::date(vb::Fix(serialOf(args[0])));
    if (args.size() != 3) throw vb::Error(vb::err::WrongArgumentCount);
    const int y = whole(args[0]), m = whole(args[1]), d = whole(args[2]);
    if (y == 0 && m == 0 && d == 0) return vb::Variant::null();  // the empty date
    return vb::Variant::date(vb::DateSerial(y, m, d));
}

Value dateTimeCall(Args args)
{
    switch (args.size()) {
    case 1: return vb::Variant::date(serialOf(args[0]));
    case 2: return vb::Variant::date(vb::Fix(serialOf(args[0])) + timePart(serialOf(args[1])));
    case 3:
    case 6: {
        const double day = vb::DateSerial(whole(args[0]), whole(args[1]), whole(args[2]));
        const double time = args.size() == 6
                                ? vb::TimeSerial(whole(args[3]), whole(args[4]), whole(args[5]))
                                : 0;
        return vb::Variant::date(day + (day < 0 ? -time : time));
    }
    default: throw vb::Error(vb::err::WrongArgumentCount);
    }
}

Value timeCall(Args args)
{
    if (args.size() == 1) return vb::Variant::date(timePart(serialOf(args[0])));
    if (args.size() != 3) throw vb::Error(vb::err::WrongArgumentCount);
    return vb::Variant::date(vb::TimeSerial(whole(args[0]), whole(args[1]), whole(args[2])));
}

Value datePartOf(int (*part)(double), const Value& v)
{
    return vb::Variant(part(serialOf(v)));
}

// --- text and arrays

Value replicateCall(Args args)
{
    return vb::Variant(vb::repeatText(vb::CStr(scalar(args[0])), whole(args[1])));
}

Value ubound(Args args)
{
    if (args[0].kind != Value::Kind::Array) throw vb::Error(vb::err::TypeMismatch);
    return vb::Variant(int(args[0].items.size()));
}

Value joinCall(Args args)
{
    if (args[0].kind != Value::Kind::Array) throw vb::Error(vb::err::TypeMismatch);
    QStringList parts;
    for (const vb::Variant& item : args[0].items) parts << toText(item);
    return vb::Variant(vb::Join(parts, args.size() > 1 ? vb::CStr(scalar(args[1])) : QString(u' ')));
}

Value iifCall(Args args)
{
    const vb::Variant& c = scalar(args[0]);
    return !c.isNull() && vb::isTrue(c) ? args[1] : args[2];
}

const FunctionDef kFunctions[] = {
    // text
    {"Left", 2, 2, false, [](Args a) { return viaBuiltin("Left", a); }},
    {"Right", 2, 2, false, [](Args a) { return viaBuiltin("Right", a); }},
    {"Mid", 2, 3, false, [](Args a) { return viaBuiltin("Mid", a); }},
    {"Len", 1, 1, false, [](Args a) { return viaBuiltin("Len", a); }},
    {"Length", 1, 1, false, [](Args a) { return viaBuiltin("Len", a); }},
    {"InStr", 2, 4, false, [](Args a) { return viaBuiltin("InStr", a); }},
    {"InStrRev", 2, 4, false, [](Args a) { return viaBuiltin("InStrRev", a); }},
    {"Trim", 1, 1, false, [](Args a) { return viaBuiltin("Trim", a); }},
    {"LTrim", 1, 1, false, [](Args a) { return viaBuiltin("LTrim", a); }},
    {"TrimLeft", 1, 1, false, [](Args a) { return viaBuiltin("LTrim", a); }},
    {"RTrim", 1, 1, false, [](Args a) { return viaBuiltin("RTrim", a); }},
    {"TrimRight", 1, 1, false, [](Args a) { return viaBuiltin("RTrim", a); }},
    {"UpperCase", 1, 1, false, [](Args a) { return viaBuiltin("UCase", a); }},
    {"UCase", 1, 1, false, [](Args a) { return viaBuiltin("UCase", a); }},
    {"LowerCase", 1, 1, false, [](Args a) { return viaBuiltin("LCase", a); }},
    {"LCase", 1, 1, false, [](Args a) { return viaBuiltin("LCase", a); }},
    {"Replace", 3, 6, false, [](Args a) { return viaBuiltin("Replace", a); }},
    {"Space", 1, 1, false, [](Args a) { return viaBuiltin("Space", a); }},
    {"ReplicateString", 2, 2, false, replicateCall},
    {"StrReverse", 1, 1, false, [](Args a) { return viaBuiltin("StrReverse", a); }},
    {"Chr", 1, 1, false, [](Args a) { return viaBuiltin("Chr", a); }},
    {"ChrW", 1, 1, false, [](Args a) { return viaBuiltin("Chr", a); }},
    {"Asc", 1, 1, false, [](Args a) { return viaBuiltin("Asc", a); }},
    {"AscW", 1, 1, false, [](Args a) { return viaBuiltin("Asc", a); }},
    {"Join", 1, 2, false, joinCall},
    {"UBound", 1, 1, false, ubound},
    // conversions and tests
    {"ToText", 1, 4, false, toTextCall},
    {"CStr", 1, 4, false, toTextCall},
    {"ToNumber", 1, 1, false, toNumberCall},
    {"Val", 1, 1, false, [](Args a) { return viaBuiltin("Val", a); }},
    {"CDbl", 1, 1, false, [](Args a) { return viaBuiltin("CDbl", a); }},
    {"CCur", 1, 1, false, [](Args a) { return viaBuiltin("CCur", a); }},
    {"CDate", 1, 1, false, [](Args a) { return viaBuiltin("CDate", a); }},

    {"IsNull", 1, 1, true, [](Args a) { return Value(vb::Variant(scalar(a[0]).isNull())); }},
    {"IsDate", 1, 1, true, [](Args a) { return viaBuiltin("IsDate", a); }},
    {"IsNumeric", 1, 1, true, [](Args a) { return viaBuiltin("IsNumeric", a); }},
    {"NumericText", 1, 1, true, [](Args a) { return viaBuiltin("IsNumeric", a); }},
    {"IIF", 3, 3, true, iifCall},
    // numbers
    {"Round", 1, 2, false, roundCall},
    {"Truncate", 1, 2, false, truncateCall},
    {"Int", 1, 1, false, [](Args a) { return viaBuiltin("Int", a); }},
    {"Fix", 1, 1, false, [](Args a) { return viaBuiltin("Fix", a); }},
    {"Abs", 1, 1, false, [](Args a) { return viaBuiltin("Abs", a); }},
    {"Sgn", 1, 1, false, [](Args a) { return viaBuiltin("Sgn", a); }},
    {"Sqr", 1, 1, false, [](Args a) { return viaBuiltin("Sqr", a); }},
    {"Remainder", 2, 2, false, remainderCall},
    // dates
    {"Date", 1, 3, false, dateCall},
    {"DateValue", 1, 1, false, dateCall},
    {"DateTime", 1, 6, false, dateTimeCall},
    {"Time", 1, 3, false, timeCall},
    {"DateSerial", 3, 3, false, [](Args a) { return viaBuiltin("DateSerial", a); }},
    {"Year", 1, 1, false, [](Args a) { return datePartOf(vb::Year, a[0]); }},
    {"Month", 1, 1, false, [](Args a) { return datePartOf(vb::Month, a[0]); }},
    {"Day", 1, 1, false, [](Args a) { return datePartOf(vb::Day, a[0]); }},
    {"Hour", 1, 1, false, [](Args a) { return datePartOf(vb::Hour, a[0]); }},
    {"Minute", 1, 1, false, [](Args a) { return datePartOf(vb::Minute, a[0]); }},
    {"Second", 1, 1, false, [](Args a) { return datePartOf(vb::Second, a[0]); }},
    {"DayOfWeek", 1, 2, false, [](Args a) { return viaBuiltin("Weekday", a); }},
    {"WeekDay", 1, 2, false, [](Args a) { return viaBuiltin("Weekday", a); }},
    {"MonthName", 1, 2, false, [](Args a) { return viaBuiltin("MonthName", a); }},
    {"WeekdayName", 1, 3, false, [](Args a) { return viaBuiltin("WeekdayName", a); }},
    {"DateAdd", 3, 3, false, [](Args a) { return viaBuiltin("DateAdd", a); }},
    {"DateDiff", 3, 5, false, [](Args a) { return viaBuiltin("DateDiff", a); }},
    {"DatePart", 2, 4, false, [](Args a) { return viaBuiltin("DatePart", a); }},
    {"CurrentDate", 0, 0, false,
     [](Args) { return Value(vb::Variant::date(vb::Fix(vb::Date()))); }},
    {"CurrentDateTime", 0, 0, false, [](Args) { return Value(vb::Variant::date(vb::Now())); }},
    {"CurrentTime", 0, 0, false,
     [](Args) { return Value(vb::Variant::date(timePart(vb::Now()))); }},
};

}  // namespace

const FunctionDef* findFunction(QStringView name)
{
    for (const FunctionDef& f : kFunctions)
        if (name.compare(QLatin1String(f.name), Qt::CaseInsensitive) == 0) return &f;
    return nullptr;
}

QString toText(const vb::Variant& value)
{
    switch (value.type()) {
    case vb::VarType::Empty:
    case vb::VarType::Null: return QString();
    case vb::VarType::String: return value.text();
    case vb::VarType::Boolean:
        return value.boolean() ? QStringLiteral("True") : QStringLiteral("False");
    case vb::VarType::Date: return vb::dateText(value.dateSerial());
    default: return vb::Format(value, QStringLiteral("#,##0.00"));
    }
}

}  // namespace ordivo::report::formula::internal

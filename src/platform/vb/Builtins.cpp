// The run time's functions by name: argument conversion and Null rules around the typed functions.
#include "platform/vb/Builtins.h"

#include "platform/vb/Convert.h"
#include "platform/vb/Dates.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"
#include "platform/vb/Operators.h"
#include "platform/vb/Strings.h"

#include <cmath>

namespace ordivo::vb {

namespace {

using Args = std::span<const Variant>;

// Holds a table that ties each function name to its argument limits and a small adapter, which
// converts Variants, applies the Null rules and calls the typed function. callBuiltin finds the
// entry, checks the count and only then runs the adapter. Adapters therefore index their required
// arguments without a check and must test optional ones first, mostly through given.
bool given(Args a, std::size_t i) { return i < a.size() && !a[i].isEmpty(); }
QString text(Args a, std::size_t i) { return CStr(a[i]); }
// CLng rounds halves to even, and raises on Null and on a value out of the 32-bit range.
int whole(Args a, std::size_t i) { return CLng(a[i]); }
// An Empty argument counts as left out and takes the fallback. Null does not: it reaches CLng and
// raises.
int wholeOr(Args a, std::size_t i, int fallback) { return given(a, i) ? whole(a, i) : fallback; }

// Positions past the end are skipped, so optional arguments may be listed too.
bool anyNull(Args a, std::initializer_list<std::size_t> which)
{
    for (std::size_t i : which)
        if (i < a.size() && a[i].isNull())
            return true;
    return false;
}

// Only a value that rounds to 1 selects text comparison; a missing argument or another number
// gives binary.
CompareMethod method(Args a, std::size_t i)
{
    return given(a, i) && whole(a, i) == 1 ? CompareMethod::Text : CompareMethod::Binary;
}

// The cast does not check the range, so callers pass only values that fit 16 bits.
Variant integer(int v) { return Variant::integer(static_cast<std::int16_t>(v)); }
Variant date(double serial) { return Variant::date(serial); }

// Date functions give Null for a Null date.
template <typename F>
Variant onDate(Args a, std::size_t i, F f)
{
    // Tested first because CDate raises on Null.
    if (a[i].isNull())
        return Variant::null();
    return f(CDate(a[i]));
}

double checkedMath(double v)
{
    // Catches NaN as well as the infinities. The adapters for Sqr and Log pass NaN on purpose to
    // get this error.
    if (!std::isfinite(v))
        throw Error(err::InvalidProcedureCall);
    return v;
}

Variant inStr(Args a)
{
    // With two arguments both are texts and the search starts at 1; with three or four the first
    // one is the start position and the texts move up by one.
    if (a.size() == 2) {
        if (anyNull(a, {0, 1}))
            return Variant::null();
        return InStr(1, text(a, 0), text(a, 1));
    }
    // A Null start is an error, while a Null text below only makes the result Null.
    if (a[0].isNull())
        throw Error(err::InvalidUseOfNull);
    if (anyNull(a, {1, 2}))
        return Variant::null();
    return InStr(whole(a, 0), text(a, 1), text(a, 2), method(a, 3));
}

Variant stringOf(Args a)
{
    // Converted before the Null test, so a Null count raises even when the second argument is Null
    // too.
    const int count = whole(a, 0);
    if (a[1].isNull())
        return Variant::null();
    if (a[1].isString()) {
        if (a[1].text().isEmpty())
            throw Error(err::InvalidProcedureCall);
        // Only the first character of the text is repeated; an empty text has none and was refused
        // above.
        return String(count, a[1].text().at(0));
    }
    // Anything that is not text is taken as a character code.
    return String(count, whole(a, 1));
}

Variant iif(Args a)
{
    // A Null condition counts as false and picks the third argument; without the test isTrue would
    // be asked about Null. Both branches are already evaluated values here.
    const bool condition = !a[0].isNull() && isTrue(a[0]);
    return condition ? a[1] : a[2];
}

Variant dateDiff(Args a)
{
    if (anyNull(a, {1, 2}))
        return Variant::null();
    const auto d = DateDiff(text(a, 0), CDate(a[1]), CDate(a[2]), wholeOr(a, 3, vbSunday),
                            wholeOr(a, 4, vbFirstJan1));
    // A difference that survives the cast to 32 bits goes out as a whole number, a larger one as a
    // Double: 3000000000 would come back as -1294967296, so it differs.
    return d == static_cast<std::int32_t>(d) ? Variant(static_cast<int>(d))
                                             : Variant(static_cast<double>(d));
}

// Each row is name, least and greatest argument count, adapter. The lambdas capture nothing,
// because they have to convert to the plain function pointer in Builtin. A raised maximum needs an
// adapter that reads the new argument behind a size test.
const Builtin kBuiltins[] = {
    // conversions
    {"CBool", 1, 1, [](Args a) { return Variant(CBool(a[0])); }},
    {"CByte", 1, 1, [](Args a) { return Variant::byte(CByte(a[0])); }},
    {"CCur", 1, 1, [](Args a) { return Variant(CCur(a[0])); }},
    {"CDate", 1, 1, [](Args a) { return date(CDate(a[0])); }},
    {"CVDate", 1, 1, [](Args a) { return a[0].isNull() ? a[0] : date(CDate(a[0])); }},
    {"CDbl", 1, 1, [](Args a) { return Variant(CDbl(a[0])); }},
    {"CInt", 1, 1, [](Args a) { return Variant::integer(CInt(a[0])); }},
    {"CLng", 1, 1, [](Args a) { return Variant(static_cast<int>(CLng(a[0]))); }},
    {"CSng", 1, 1, [](Args a) { return Variant::single(CSng(a[0])); }},
    {"CStr", 1, 1, [](Args a) { return Variant(CStr(a[0])); }},
    {"CVar", 1, 1, [](Args a) { return a[0]; }},
    {"Val", 1, 1, [](Args a) { return Variant(Val(a[0])); }},
    {"Str", 1, 1, [](Args a) { return a[0].isNull() ? a[0] : Variant(Str(a[0])); }},
    {"Int", 1, 1, [](Args a) { return Int(a[0]); }},
    {"Fix", 1, 1, [](Args a) { return Fix(a[0]); }},
    {"Abs", 1, 1, [](Args a) { return Abs(a[0]); }},
    {"Sgn", 1, 1, [](Args a) { return Sgn(a[0]); }},
    {"Round", 1, 2, [](Args a) { return Round(a[0], wholeOr(a, 1, 0)); }},
    {"IsNumeric", 1, 1, [](Args a) { return Variant(IsNumeric(a[0])); }},
    {"IsDate", 1, 1, [](Args a) { return Variant(IsDate(a[0])); }},
    {"IsNull", 1, 1, [](Args a) { return Variant(a[0].isNull()); }},
    {"IsEmpty", 1, 1, [](Args a) { return Variant(a[0].isEmpty()); }},
    // in a query Nz without a replacement gives a zero-length text
    {"Nz", 1, 2,
     [](Args a) { return a[0].isNull() ? (a.size() > 1 ? a[1] : Variant("")) : a[0]; }},
    {"IIf", 3, 3, iif},
    {"VarType", 1, 1, [](Args a) { return integer(static_cast<int>(a[0].type())); }},
    {"TypeName", 1, 1, [](Args a) { return Variant(typeName(a[0].type())); }},
    {"Hex", 1, 1,
     [](Args a) {
         // The unsigned cast gives a negative number its two's complement digits: -1 becomes
         // FFFFFFFF, 255 becomes FF.
         return a[0].isNull()
                    ? a[0]
                    : Variant(QString::number(static_cast<quint32>(CLng(a[0])), 16).toUpper());
     }},
    {"Sqr", 1, 1,
     [](Args a) {
         const double v = CDbl(a[0]);
         // A negative number is replaced by NaN, which checkedMath turns into the invalid call
         // error.
         return Variant(checkedMath(v < 0 ? NAN : std::sqrt(v)));
     }},
    {"Exp", 1, 1,
     [](Args a) {
         const double v = std::exp(CDbl(a[0]));
         // A result too large for a Double, as from 710, is an overflow here and not an invalid
         // call. A very negative argument gives a finite 0 and passes.
         if (!std::isfinite(v))
             throw Error(err::Overflow);
         return Variant(v);
     }},
    {"Log", 1, 1,
     [](Args a) {
         const double v = CDbl(a[0]);
         // Zero is refused along with the negatives, as its logarithm is not finite.
         return Variant(checkedMath(v <= 0 ? NAN : std::log(v)));
     }},
    // text
    {"Left", 2, 2,
     [](Args a) { return a[0].isNull() ? a[0] : Variant(Left(text(a, 0), whole(a, 1))); }},
    {"Right", 2, 2,
     [](Args a) { return a[0].isNull() ? a[0] : Variant(Right(text(a, 0), whole(a, 1))); }},
    {"Mid", 2, 3,
     [](Args a) {
         // Start and length are converted before the text is tested, so a Null start raises even
         // for a Null text.
         const int start = whole(a, 1);
         // -1 tells Mid that no length was given.
         const int length = given(a, 2) ? whole(a, 2) : -1;
         return a[0].isNull() ? a[0] : Variant(Mid(text(a, 0), start, length));
     }},
    {"Len", 1, 1, [](Args a) { return a[0].isNull() ? a[0] : Variant(Len(text(a, 0))); }},
    {"InStr", 2, 4, inStr},
    {"InStrRev", 2, 4,
     [](Args a) {
         // Only the two texts are tested; a Null start position raises in wholeOr.
         if (anyNull(a, {0, 1}))
             return Variant::null();
         return Variant(InStrRev(text(a, 0), text(a, 1), wholeOr(a, 2, -1), method(a, 3)));
     }},
    {"Trim", 1, 1, [](Args a) { return a[0].isNull() ? a[0] : Variant(Trim(text(a, 0))); }},
    {"LTrim", 1, 1, [](Args a) { return a[0].isNull() ? a[0] : Variant(LTrim(text(a, 0))); }},
    {"RTrim", 1, 1, [](Args a) { return a[0].isNull() ? a[0] : Variant(RTrim(text(a, 0))); }},
    {"UCase", 1, 1, [](Args a) { return a[0].isNull() ? a[0] : Variant(UCase(text(a, 0))); }},
    {"LCase", 1, 1, [](Args a) { return a[0].isNull() ? a[0] : Variant(LCase(text(a, 0))); }},
    {"Replace", 3, 6,
     [](Args a) {
         // There is no Null test here: a Null in one of the three texts raises in CStr. Left out,
         // start is 1 and count is -1.
         return Variant(Replace(text(a, 0), text(a, 1), text(a, 2), wholeOr(a, 3, 1),
                                wholeOr(a, 4, -1), method(a, 5)));
     }},
    {"Space", 1, 1, [](Args a) { return Variant(Space(whole(a, 0))); }},
    {"String", 2, 2, stringOf},
    {"StrComp", 2, 3,
     [](Args a) {
         // Tested before the conversions, which would raise on Null.
         if (anyNull(a, {0, 1}))
             return Variant::null();
         return integer(StrComp(text(a, 0), text(a, 1), method(a, 2)));
     }},
    {"StrReverse", 1, 1,
     [](Args a) {
         QString s = text(a, 0);
         std::reverse(s.begin(), s.end());
         return Variant(s);
     }},
    {"Chr", 1, 1, [](Args a) { return Variant(Chr(whole(a, 0))); }},
    {"Asc", 1, 1, [](Args a) { return integer(Asc(text(a, 0))); }},
    {"Format", 1, 2,
     [](Args a) { return Variant(Format(a[0], given(a, 1) ? text(a, 1) : QString())); }},
    // dates
    {"Date", 0, 0, [](Args) { return date(Date()); }},
    {"Now", 0, 0, [](Args) { return date(Now()); }},
    {"Time", 0, 0, [](Args) { return date(toSerial(QDate(1899, 12, 30), timeOf(Now()))); }},
    {"Timer", 0, 0, [](Args) { return Variant::single(Timer()); }},
    {"DateSerial", 3, 3,
     [](Args a) { return date(DateSerial(whole(a, 0), whole(a, 1), whole(a, 2))); }},
    {"TimeSerial", 3, 3,
     [](Args a) { return date(TimeSerial(whole(a, 0), whole(a, 1), whole(a, 2))); }},
    {"DateValue", 1, 1,
     [](Args a) { return onDate(a, 0, [](double d) { return date(std::trunc(d)); }); }},
    {"TimeValue", 1, 1,
     [](Args a) {
         // 30 December 1899 is the day that stands for no date, so the result carries only the
         // time and prints as a clock time.
         return onDate(a, 0,
                       [](double d) { return date(toSerial(QDate(1899, 12, 30), timeOf(d))); });
     }},
    {"DateAdd", 3, 3,
     [](Args a) {
         // A Null date wins over the other arguments, which are not converted then; with a real
         // date a Null amount raises in CDbl.
         if (a[2].isNull())
             return a[2];
         return date(DateAdd(text(a, 0), CDbl(a[1]), CDate(a[2])));
     }},
    {"DateDiff", 3, 5, dateDiff},
    {"DatePart", 2, 4,
     [](Args a) {
         // The lambda may hold the arguments by reference because onDate runs it before returning.
         // The date is argument 1 here, as the interval comes first.
         return onDate(a, 1, [&](double d) {
             return integer(
                 DatePart(text(a, 0), d, wholeOr(a, 2, vbSunday), wholeOr(a, 3, vbFirstJan1)));
         });
     }},
    {"Weekday", 1, 2,
     [](Args a) {
         return onDate(a, 0,
                       [&](double d) { return integer(Weekday(d, wholeOr(a, 1, vbSunday))); });
     }},
    {"Year", 1, 1, [](Args a) { return onDate(a, 0, [](double d) { return integer(Year(d)); }); }},
    {"Month", 1, 1,
     [](Args a) { return onDate(a, 0, [](double d) { return integer(Month(d)); }); }},
    {"Day", 1, 1, [](Args a) { return onDate(a, 0, [](double d) { return integer(Day(d)); }); }},
    {"Hour", 1, 1, [](Args a) { return onDate(a, 0, [](double d) { return integer(Hour(d)); }); }},
    {"Minute", 1, 1,
     [](Args a) { return onDate(a, 0, [](double d) { return integer(Minute(d)); }); }},
    {"Second", 1, 1,
     [](Args a) { return onDate(a, 0, [](double d) { return integer(Second(d)); }); }},
    {"MonthName", 1, 2,
     [](Args a) { return Variant(MonthName(whole(a, 0), given(a, 1) && CBool(a[1]))); }},
    {"WeekdayName", 1, 3,
     [](Args a) {
         // Abbreviation is off unless the second argument is given and true, and the week starts
         // on Sunday unless the third says otherwise.
         return Variant(
             WeekdayName(whole(a, 0), given(a, 1) && CBool(a[1]), wholeOr(a, 2, vbSunday)));
     }},
};

QStringView withoutDollar(QStringView name)
{
    // Takes off one sign only, and works on the view without copying the name.
    return name.endsWith(QLatin1Char('$')) ? name.chopped(1) : name;
}

}  // namespace

const Builtin* findBuiltin(QStringView name)
{
    const QStringView bare = withoutDollar(name);
    // A linear search that ignores case. The pointer returned is into the static table, so it
    // stays valid and the caller does not own it.
    for (const Builtin& b : kBuiltins)
        if (bare.compare(QLatin1String(b.name), Qt::CaseInsensitive) == 0)
            return &b;
    return nullptr;
}

std::span<const Builtin> builtins() { return kBuiltins; }

Variant callBuiltin(QStringView name, std::span<const Variant> args)
{
    const Builtin* b = findBuiltin(name);
    if (!b)
        throw Error(err::InvalidProcedureCall);
    const auto count = static_cast<int>(args.size());
    // This check is what lets the adapters read a[0] up to the least count without looking at the
    // size.
    if (count < b->minArgs || count > b->maxArgs)
        throw Error(err::WrongArgumentCount);
    Variant result = b->call(args);
    // the "$" forms return text and cannot carry Null
    if (name.endsWith(QLatin1Char('$')) && result.isNull())
        throw Error(err::InvalidUseOfNull);
    return result;
}

}  // namespace ordivo::vb

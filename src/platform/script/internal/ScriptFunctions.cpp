// Built-in functions: array and object functions, MsgBox, InputBox, CreateObject, and the bridge
// to the run time's functions of platform/vb.
#include "platform/script/internal/ScriptFunctions.h"

#include "platform/script/ScriptArray.h"
#include "platform/script/ScriptError.h"
#include "platform/script/ScriptObject.h"
#include "platform/script/internal/Interpreter.h"
#include "platform/script/internal/ProcedureRef.h"
#include "platform/ui/Prompter.h"
#include "platform/vb/Builtins.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Format.h"
#include "platform/vb/Strings.h"

#include <QHash>

#include <algorithm>
#include <cmath>

namespace ordivo::script::internal {

using namespace Qt::Literals::StringLiterals;

namespace {

using Args = std::vector<Value>;
using Fn = Value (*)(Interpreter&, Args&);

// Answers a script's calls to built-in functions and its use of named constants. ownFunctions maps
// an upper-case name to its argument limits and handler; callFunction looks there first, and
// otherwise reduces the arguments to plain variants and hands them to vb::callBuiltin. hasFunction
// searches in the same order, so the two agree on which function a name means. Handlers keep no
// state: the prompter, the random generator and script execution are reached through the
// interpreter they are given. Failures are thrown as runtime ScriptErrors.
struct Own {
    int minArgs;
    int maxArgs;
    Fn call;
};

[[noreturn]] void fail(int number) { throw ScriptError(ScriptError::Kind::Runtime, number); }

const ScriptArray& arrayArg(const Value& v)
{
    if (!v.isArray())
        fail(err::TypeMismatch);
    // The reference points at the array held by the argument, so that argument has to outlive its
    // use.
    return *v.array();
}

int dimensionArg(Interpreter& in, const Args& a)
{
    // Dimensions count from 1, and the first is meant when the argument is missing.
    return a.size() > 1 ? vb::CLng(in.plain(a[1])) : 1;
}

QString text(Interpreter& in, const Args& a, std::size_t i, const QString& fallback = {})
{
    // A missing argument gives the fallback. One that is present but Empty does so just when the
    // fallback is a non-null string: Split(s, Empty) splits at blanks, while an Empty MsgBox title
    // goes through CStr.
    if (i >= a.size() || (a[i].isVariant() && a[i].variant().isEmpty() && !fallback.isNull()))
        return fallback;
    return vb::CStr(in.plain(a[i]));
}

int whole(Interpreter& in, const Args& a, std::size_t i, int fallback)
{
    // Missing and Empty count the same here, so FormatNumber(x, Empty) uses two digits, as
    // FormatNumber(x) does.
    if (i >= a.size() || (a[i].isVariant() && a[i].variant().isEmpty()))
        return fallback;
    return vb::CLng(in.plain(a[i]));
}

Value fnArray(Interpreter&, Args& a) { return Value(ScriptArray::fromValues(a)); }

Value fnUBound(Interpreter& in, Args& a)
{
    return vb::Variant(arrayArg(a[0]).upperBound(dimensionArg(in, a)));
}

Value fnLBound(Interpreter& in, Args& a)
{
    arrayArg(a[0]).upperBound(dimensionArg(in, a));  // 9 for a dimension it lacks
    return vb::Variant(0);
}

Value fnIsArray(Interpreter&, Args& a) { return vb::Variant(a[0].isArray()); }
Value fnIsObject(Interpreter&, Args& a) { return vb::Variant(a[0].isObject()); }

// The value IsNull, IsEmpty and VarType look at: an object's default member (a record's field
// gives its value, as If IsNull(rs("X")) expects); nothing for arrays and objects without one.
std::optional<vb::Variant> inspected(const Value& v)
{
    if (v.isVariant())
        return v.variant();
    if (v.isArray() || v.isNothing())
        return std::nullopt;
    try {
        return ScriptObject::plain(v);
    } catch (const ScriptError& e) {
        // Just the lack of a default member means "no value". Any other error raised while reading
        // it goes on to the script, rather than turning into a False from IsNull or IsEmpty.
        if (e.number() != err::NotSupported)
            throw;
        return std::nullopt;
    }
}

Value fnIsEmpty(Interpreter&, Args& a)
{
    const auto v = inspected(a[0]);
    return vb::Variant(v && v->isEmpty());
}

Value fnIsNull(Interpreter&, Args& a)
{
    const auto v = inspected(a[0]);
    return vb::Variant(v && v->isNull());
}

Value fnTypeName(Interpreter&, Args& a)
{
    if (a[0].isArray())
        return vb::Variant("Variant()");
    // Tested before the object branch, which dereferences object(). Unlike VarType, this function
    // names the object itself and does not read its default member.
    if (a[0].isNothing())
        return vb::Variant("Nothing");
    if (a[0].isObject())
        return vb::Variant(a[0].object()->typeName());
    return vb::Variant(vb::typeName(a[0].variant().type()));
}

Value fnVarType(Interpreter&, Args& a)
{
    // 8192 + 12 is vbArray plus vbVariant in the constants below, 8204 in all.
    if (a[0].isArray())
        return vb::Variant(8192 + 12);
    const auto v = inspected(a[0]);
    // An object with a default member reports the type of that value; Nothing, or an object
    // without one, reports 9, vbObject. The enum's number goes out unchanged, so it has to agree
    // with the vbEmpty to vbVariant constants.
    return vb::Variant(v ? static_cast<int>(v->type()) : 9);
}

Value fnSplit(Interpreter& in, Args& a)
{
    const vb::Variant source = in.plain(a[0]);
    // Null is refused before any conversion to text; the defaults that follow are a blank as
    // separator, -1 for no limit on the parts, and binary comparison.
    if (source.isNull())
        fail(err::InvalidUseOfNull);
    const QStringList parts =
        vb::Split(vb::CStr(source), text(in, a, 1, QStringLiteral(" ")), whole(in, a, 2, -1),
                  static_cast<vb::CompareMethod>(whole(in, a, 3, 0)));
    std::vector<Value> values;
    for (const QString& p : parts)
        values.emplace_back(vb::Variant(p));
    return Value(ScriptArray::fromValues(std::move(values)));
}

Value fnJoin(Interpreter& in, Args& a)
{
    const ScriptArray& array = arrayArg(a[0]);
    // A dimension count of 0 passes here and just its items are joined, whereas Filter insists on
    // exactly one dimension.
    if (array.dimensions() > 1)
        fail(err::TypeMismatch);
    QStringList parts;
    for (const Value& v : array.items())
        parts << vb::CStr(in.plain(v));
    return vb::Variant(vb::Join(parts, text(in, a, 1, QStringLiteral(" "))));
}

// Filter(texts, part [, include [, compare]]): the elements that contain (or lack) part.
Value fnFilter(Interpreter& in, Args& a)
{
    const ScriptArray& source = arrayArg(a[0]);
    if (source.dimensions() != 1)
        fail(err::TypeMismatch);
    const QString part = text(in, a, 1);
    const bool include = a.size() < 3 || (a[2].isVariant() && a[2].variant().isEmpty())
                             ? true
                             : vb::CBool(in.plain(a[2]));
    const auto method = static_cast<vb::CompareMethod>(whole(in, a, 3, 0));
    std::vector<Value> kept;
    for (const Value& v : source.items()) {
        const QString item = vb::CStr(in.plain(v));
        // Comparing "was found" with include serves both modes: Filter(Array("ab", "cd"), "a",
        // False) drops "ab", where found is true, and keeps "cd". The result holds the converted
        // texts, not the original values.
        if ((vb::InStr(1, item, part, method) > 0) == include)
            kept.emplace_back(vb::Variant(item));
    }
    return Value(ScriptArray::fromValues(std::move(kept)));
}

Value fnRGB(Interpreter& in, Args& a)
{
    int rgb = 0;
    // Red goes into the lowest byte, and each part is clamped before shifting so that it cannot
    // spill into its neighbour: RGB(300, 0, 1) is 255 + 65536 = 65791.
    for (int i = 0; i < 3; ++i)
        rgb |= std::clamp(vb::CLng(in.plain(a[static_cast<std::size_t>(i)])), 0, 255) << (8 * i);
    return vb::Variant(rgb);
}

Value fnMsgBox(Interpreter& in, Args& a)
{
    const int answer =
        in.prompter().msgBox(text(in, a, 0), whole(in, a, 1, 0), text(in, a, 2, QString()));
    return vb::Variant(answer);
}

Value fnInputBox(Interpreter& in, Args& a)
{
    const auto answer = in.prompter().inputBox(text(in, a, 0), text(in, a, 1, QString()),
                                               text(in, a, 2, QString()));
    // When the prompter returns no answer the script gets an empty string, which it cannot tell
    // from an empty entry.
    return vb::Variant(answer.value_or(QString()));
}

Value fnCreateObject(Interpreter& in, Args& a) { return in.createObject(text(in, a, 0)); }

// GetObject("", class) makes a new object as CreateObject does; a file or a running program's
// object is nothing we can reach, and says so.
Value fnGetObject(Interpreter& in, Args& a)
{
    // An omitted path and an empty one differ: GetObject("", "X") creates X, while an Empty first
    // argument with "X" ends in the error below, which then names X because there is no path to
    // show.
    const bool hasPath = !a.empty() && !(a[0].isVariant() && a[0].variant().isEmpty());
    const QString path = hasPath ? text(in, a, 0) : QString();
    const QString progId = text(in, a, 1);
    if (hasPath && path.isEmpty() && !progId.isEmpty())
        return in.createObject(progId);
    const QString what = path.isEmpty() ? progId : path;
    throw ScriptError(ScriptError::Kind::Runtime, err::CannotCreateObject,
                      describe(err::CannotCreateObject) + u": GetObject('"_s + what +
                          u"') non è disponibile: usare CreateObject"_s);
}

Value fnGetRef(Interpreter& in, Args& a)
{
    const QString name = text(in, a, 0);
    // Checked now, so that a wrong name fails at GetRef and not at some later call through the
    // reference.
    if (!in.hasProcedure(name))
        fail(err::InvalidProcedureCall);
    return ObjectRef(std::make_shared<ProcedureRef>(in.link(), name));
}

Value fnEval(Interpreter& in, Args& a) { return in.evalText(text(in, a, 0)); }

Value fnExecute(Interpreter& in, Args& a)
{
    // The flag is the sole difference from ExecuteGlobal, which passes true to run the text at
    // global level.
    in.executeText(text(in, a, 0), false);
    return {};
}

Value fnExecuteGlobal(Interpreter& in, Args& a)
{
    in.executeText(text(in, a, 0), true);
    return {};
}

double number(Interpreter& in, const Args& a, std::size_t i)
{
    const vb::Variant v = in.plain(a[i]);
    // Null gets its own error here, before CDbl sees it; the mathematical and number-formatting
    // functions rely on this.
    if (v.isNull())
        fail(err::InvalidUseOfNull);
    return vb::CDbl(v);
}

Value fnSin(Interpreter& in, Args& a) { return vb::Variant(std::sin(number(in, a, 0))); }
Value fnCos(Interpreter& in, Args& a) { return vb::Variant(std::cos(number(in, a, 0))); }
Value fnTan(Interpreter& in, Args& a) { return vb::Variant(std::tan(number(in, a, 0))); }
Value fnAtn(Interpreter& in, Args& a) { return vb::Variant(std::atan(number(in, a, 0))); }

Value fnOct(Interpreter& in, Args& a)
{
    const vb::Variant v = in.plain(a[0]);
    if (v.isNull())
        return v;
    // The unsigned cast shows a negative number as its 32-bit pattern, so Oct(-1) is 37777777777.
    // Null was returned as Null above.
    return vb::Variant(QString::number(static_cast<quint32>(vb::CLng(v)), 8));
}

Value fnRnd(Interpreter& in, Args& a)
{
    // Without an argument any positive number would do, as it asks for the next draw; Rnd(0)
    // repeats the last one.
    return vb::Variant::single(in.random().next(a.empty() ? 1.0 : number(in, a, 0)));
}

Value fnChrW(Interpreter& in, Args& a)
{
    const int code = vb::CLng(in.plain(a[0]));
    // Negative codes name the upper half of the 16-bit range: the mask turns -1 into 65535, and
    // AscW of that character gives 65535, not -1.
    if (code < -32768 || code > 65535)
        fail(err::InvalidProcedureCall);
    return vb::Variant(QString(QChar(static_cast<char16_t>(code & 0xFFFF))));
}

Value fnAscW(Interpreter& in, Args& a)
{
    const QString t = vb::CStr(in.plain(a[0]));
    if (t.isEmpty())
        fail(err::InvalidProcedureCall);
    // Returns the first UTF-16 unit, so for a character beyond 65535 it is the leading surrogate.
    return vb::Variant(static_cast<int>(t[0].unicode()));
}

// FormatNumber(value [, digits [, leading zero [, parentheses [, grouping]]]]) on vb::Format.
QString numberPattern(Interpreter& in, const Args& a)
{
    const int digits = whole(in, a, 1, 2);
    if (digits < -1 || digits > 255)
        fail(err::InvalidProcedureCall);
    // The three switches take -1 for yes, 0 for no and -2 for the default. Leading zero and
    // grouping are on unless given as 0; parentheses are off unless given as -1.
    const int tristateLeading = whole(in, a, 2, -2);
    const int tristateParens = whole(in, a, 3, -2);
    const int tristateGroup = whole(in, a, 4, -2);
    // The defaults build "#,##" + "0" + ".00", that is "#,##0.00"; without grouping it is "#0.00",
    // and without the leading zero "#,###.00".
    QString pattern = tristateGroup == 0 ? QStringLiteral("#") : QStringLiteral("#,##");
    pattern += tristateLeading == 0 ? u'#' : u'0';
    if (digits > 0)
        pattern += u'.' + QString(digits, u'0');
    // Adds a second section, which Format applies to negative numbers: "#,##0.00;(#,##0.00)".
    if (tristateParens == -1)
        pattern += QStringLiteral(";(") + pattern + u')';
    return pattern;
}

Value fnFormatNumber(Interpreter& in, Args& a)
{
    return vb::Variant(vb::Format(vb::Variant(number(in, a, 0)), numberPattern(in, a)));
}

// The Italian currency form: "€ 1.234,50", "-€ 1.234,50" or, asked for, "(€ 1.234,50)".
Value fnFormatCurrency(Interpreter& in, Args& a)
{
    const double value = number(in, a, 0);
    const bool parens = whole(in, a, 3, -2) == -1;
    // Sign and parentheses are put around the currency symbol further down, so the number is
    // formatted as an absolute value with the parentheses switch turned off in a copy; parens was
    // read from the original arguments.
    Args unsigned_ = a;
    if (unsigned_.size() > 3)
        unsigned_[3] = Value(vb::Variant(0));
    const QString amount = vb::Format(vb::Variant(std::fabs(value)), numberPattern(in, unsigned_));
    // Zero in the same pattern shows whether rounding left anything: -0.001 with two digits gives
    // the same text as zero, and so gets no minus sign or parentheses.
    const QString zero = vb::Format(vb::Variant(0.0), numberPattern(in, unsigned_));
    const bool negative = value < 0 && amount != zero;
    const QString body = u"€ "_s + amount;
    if (!negative)
        return vb::Variant(body);
    return vb::Variant(parens ? u"("_s + body + u')' : u"-"_s + body);
}

Value fnFormatPercent(Interpreter& in, Args& a)
{
    return vb::Variant(vb::Format(vb::Variant(number(in, a, 0) * 100), numberPattern(in, a))
                       + u'%');
}

Value fnFormatDateTime(Interpreter& in, Args& a)
{
    const vb::Variant v = in.plain(a[0]);
    static const QString named[] = {QString(), QStringLiteral("Long Date"),
                                    QStringLiteral("Short Date"), QStringLiteral("Long Time"),
                                    QStringLiteral("Short Time")};
    const int kind = whole(in, a, 1, 0);
    // The check also protects the array index below. Kind 0 has no named format, hence the empty
    // first entry and its separate path through dateText.
    if (kind < 0 || kind > 4)
        fail(err::InvalidProcedureCall);
    if (kind == 0)
        return vb::Variant(vb::dateText(vb::CDate(v)));
    return vb::Variant(vb::Format(vb::Variant::date(vb::CDate(v)), named[kind]));
}

const QHash<QString, Own>& ownFunctions()
{
    // Built at the first call and constant from then on. Lookups are case-sensitive, so keys here
    // and those passed in must be upper case. The minimum matters to the handlers as well: they
    // index their required arguments without checking the size.
    static const QHash<QString, Own> table = {
        {u"ARRAY"_s, {0, 1000, fnArray}},
        {u"UBOUND"_s, {1, 2, fnUBound}},
        {u"LBOUND"_s, {1, 2, fnLBound}},
        {u"ISARRAY"_s, {1, 1, fnIsArray}},
        {u"ISOBJECT"_s, {1, 1, fnIsObject}},
        {u"ISEMPTY"_s, {1, 1, fnIsEmpty}},
        {u"ISNULL"_s, {1, 1, fnIsNull}},
        {u"TYPENAME"_s, {1, 1, fnTypeName}},
        {u"VARTYPE"_s, {1, 1, fnVarType}},
        {u"SPLIT"_s, {1, 4, fnSplit}},
        {u"JOIN"_s, {1, 2, fnJoin}},
        {u"FILTER"_s, {2, 4, fnFilter}},
        {u"RGB"_s, {3, 3, fnRGB}},
        {u"MSGBOX"_s, {1, 5, fnMsgBox}},
        {u"INPUTBOX"_s, {1, 7, fnInputBox}},
        {u"CREATEOBJECT"_s, {1, 2, fnCreateObject}},
        {u"EVAL"_s, {1, 1, fnEval}},
        {u"EXECUTE"_s, {1, 1, fnExecute}},
        {u"EXECUTEGLOBAL"_s, {1, 1, fnExecuteGlobal}},
        {u"SIN"_s, {1, 1, fnSin}},
        {u"COS"_s, {1, 1, fnCos}},
        {u"TAN"_s, {1, 1, fnTan}},
        {u"ATN"_s, {1, 1, fnAtn}},
        {u"OCT"_s, {1, 1, fnOct}},
        {u"RND"_s, {0, 1, fnRnd}},
        {u"CHRW"_s, {1, 1, fnChrW}},
        {u"ASCW"_s, {1, 1, fnAscW}},
        {u"FORMATNUMBER"_s, {1, 5, fnFormatNumber}},
        {u"FORMATCURRENCY"_s, {1, 5, fnFormatCurrency}},
        {u"GETOBJECT"_s, {1, 2, fnGetObject}},
        {u"GETREF"_s, {1, 1, fnGetRef}},
        {u"FORMATPERCENT"_s, {1, 5, fnFormatPercent}},
        {u"FORMATDATETIME"_s, {1, 2, fnFormatDateTime}},
    };
    return table;
}

}  // namespace

bool hasFunction(const QString& key, int argCount)
{
    const auto it = ownFunctions().constFind(key);
    // A bare name counts as a function just when it can run without arguments: Rnd does, Split
    // does not. With arguments the number is not judged here, so a call to Split with nine is
    // still recognised and callFunction reports the wrong count.
    if (it != ownFunctions().constEnd())
        return argCount > 0 || it->minArgs == 0;
    const vb::Builtin* b = vb::findBuiltin(key);
    return b && (argCount > 0 || b->minArgs == 0);
}

Value callFunction(Interpreter& interpreter, const QString& key, std::vector<Value>& args)
{
    const int count = static_cast<int>(args.size());
    // Own functions receive the values untouched, since several need the array or object itself;
    // they also take precedence over a built-in of the same name.
    if (const auto it = ownFunctions().constFind(key); it != ownFunctions().constEnd()) {
        if (count < it->minArgs || count > it->maxArgs)
            fail(err::WrongArgumentCount);
        return it->call(interpreter, args);
    }
    std::vector<vb::Variant> plain;
    plain.reserve(args.size());
    // Arrays and objects do not reach platform/vb as such: every argument becomes a plain variant
    // first.
    for (const Value& v : args)
        plain.push_back(interpreter.plain(v));
    return vb::callBuiltin(key, plain);
}

std::optional<vb::Variant> constant(const QString& key)
{
    // The table is filled once, under upper-case keys, so the key asked for must be upper case
    // too.
    static const QHash<QString, vb::Variant> table = [] {
        QHash<QString, vb::Variant> t;
        const auto text = [&t](const char* name, const QString& value) {
            t.insert(QString::fromLatin1(name).toUpper(), vb::Variant(value));
        };
        const auto number = [&t](const char* name, int value) {
            t.insert(QString::fromLatin1(name).toUpper(), vb::Variant(value));
        };
        text("vbCrLf", u"\r\n"_s);
        text("vbNewLine", u"\r\n"_s);
        text("vbCr", u"\r"_s);
        text("vbLf", u"\n"_s);
        text("vbTab", u"\t"_s);
        text("vbFormFeed", u"\f"_s);
        text("vbVerticalTab", u"\v"_s);
        text("vbBack", u"\b"_s);
        // One character with code 0, so its length is 1, unlike vbNullString, which has length 0.
        text("vbNullChar", QString(QChar(0)));
        text("vbNullString", QString());
        // The value does not fit a signed int as written; the cast gives the negative number
        // -2147221504.
        number("vbObjectError", static_cast<int>(0x80040000));
        number("vbTrue", -1);
        number("vbFalse", 0);
        number("vbUseDefault", -2);
        // Buttons, icons and answers come from the prompter's own definitions, so what a script
        // passes to MsgBox and compares afterwards uses the same numbers.
        number("vbOKOnly", ui::vbOKOnly);
        number("vbOKCancel", ui::vbOKCancel);
        number("vbAbortRetryIgnore", ui::vbAbortRetryIgnore);
        number("vbYesNoCancel", ui::vbYesNoCancel);
        number("vbYesNo", ui::vbYesNo);
        number("vbRetryCancel", ui::vbRetryCancel);
        number("vbCritical", ui::vbCritical);
        number("vbQuestion", ui::vbQuestion);
        number("vbExclamation", ui::vbExclamation);
        number("vbInformation", ui::vbInformation);
        number("vbDefaultButton1", ui::vbDefaultButton1);
        number("vbDefaultButton2", ui::vbDefaultButton2);
        number("vbDefaultButton3", ui::vbDefaultButton3);
        number("vbOK", ui::vbOK);
        number("vbCancel", ui::vbCancel);
        number("vbAbort", ui::vbAbort);
        number("vbRetry", ui::vbRetry);
        number("vbIgnore", ui::vbIgnore);
        number("vbYes", ui::vbYes);
        number("vbNo", ui::vbNo);
        number("vbBinaryCompare", 0);
        number("vbTextCompare", 1);
        const char* days[] = {"vbSunday", "vbMonday", "vbTuesday", "vbWednesday", "vbThursday",
                              "vbFriday", "vbSaturday"};
        // The order of the names sets the values, from vbSunday = 1 to vbSaturday = 7.
        for (int d = 0; d < 7; ++d)
            number(days[d], d + 1);
        number("vbUseSystemDayOfWeek", 0);
        number("vbUseSystem", 0);
        number("vbFirstJan1", 1);
        number("vbFirstFourDays", 2);
        number("vbFirstFullWeek", 3);
        // These five are the kinds fnFormatDateTime accepts and uses as indexes into its format
        // names; vbLongDate = 1 selects "Long Date".
        number("vbGeneralDate", 0);
        number("vbLongDate", 1);
        number("vbShortDate", 2);
        number("vbLongTime", 3);
        number("vbShortTime", 4);
        const char* types[] = {"vbEmpty", "vbNull", "vbInteger", "vbLong", "vbSingle", "vbDouble",
                               "vbCurrency", "vbDate", "vbString", "vbObject", "vbError",
                               "vbBoolean", "vbVariant"};
        // Here the position is the value, starting from 0: vbString is 8 and vbVariant 12.
        // Inserting a name would shift those after it, which is why vbByte, at 17, is added on its
        // own.
        for (int i = 0; i < 13; ++i)
            number(types[i], i);
        number("vbByte", 17);
        number("vbArray", 8192);
        return t;
    }();
    if (const auto it = table.constFind(key); it != table.constEnd())
        return *it;
    // No value means the name is not a constant, which differs from a constant whose value is 0,
    // such as vbFalse.
    return std::nullopt;
}

}  // namespace ordivo::script::internal

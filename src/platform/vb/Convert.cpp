// Conversions between sub-types with the run time's rounding, range checks and Italian text.
#include "platform/vb/Convert.h"

#include "platform/vb/Clock.h"
#include "platform/vb/Dates.h"
#include "platform/vb/Error.h"
#include "platform/vb/internal/DateMath.h"
#include "platform/vb/internal/Decimal.h"
#include "platform/vb/internal/NumberText.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace ordivo::vb {

using internal::Decimal;
using internal::Rounding;

namespace {

// Converts Variants between sub-types by switching on the type held: texts go through the number
// or date readers, Currency is worked on its raw whole number, and the rest on the value as a
// Double. The integer conversions share toWhole, and Int, Fix and Round share keepType so that the
// result keeps its sub-type. Failures are raised as numbered errors. The last part reads numbers
// from text and prints numbers and dates with Italian separators.
[[noreturn]] void raise(int number) { throw Error(number); }

double textToDouble(const QString& text)
{
    // A text that is no number is a type mismatch; one that reads as infinite is an overflow.
    const auto value = parseNumber(text);
    if (!value)
        raise(err::TypeMismatch);
    if (!std::isfinite(*value))
        raise(err::Overflow);
    return *value;
}

// Rounds half to even into [low, high]; Currency exactly on its digits.
std::int64_t toWhole(const Variant& value, std::int64_t low, std::int64_t high)
{
    double rounded = 0;
    switch (value.type()) {
    case VarType::Null: raise(err::InvalidUseOfNull);
    case VarType::Currency: {
        // The raw value counts ten-thousandths, so rounding needs no floating point. 2.5 is 25000:
        // q is 2, twice the rest equals the scale, and q is even, so it stays 2. For -3.5 q is -3
        // and odd, and the step away from zero gives -4.
        const std::int64_t raw = value.currency().raw();
        std::int64_t q = raw / Currency::Scale;
        const std::int64_t r = raw % Currency::Scale;
        const std::int64_t twice = std::abs(r) * 2;
        if (twice > Currency::Scale || (twice == Currency::Scale && q % 2 != 0))
            q += raw < 0 ? -1 : 1;
        rounded = static_cast<double>(q);
        break;
    }
    // nearbyint rounds halves to even in the default rounding mode, so "2,5" gives 2 and "3,5"
    // gives 4.
    case VarType::String: rounded = std::nearbyint(textToDouble(value.text())); break;
    default: rounded = std::nearbyint(value.number()); break;
    }
    // Checked after rounding: for a byte 255.4 passes as 255 and 255.5 fails as 256. The condition
    // is written negated so that NaN, which fails every comparison, raises too.
    if (!(rounded >= static_cast<double>(low) && rounded <= static_cast<double>(high)))
        raise(err::Overflow);
    return static_cast<std::int64_t>(rounded);
}

QString scientific(const Decimal& d, int exponent)
{
    QString mantissa = QString::fromLatin1(d.digits.substr(0, 1));
    // The comma appears only when digits follow the first one. The exponent has its sign and at
    // least two digits, as in 1,5E+20 or 2E-05.
    if (d.digits.size() > 1)
        mantissa += QLatin1Char(',') + QString::fromLatin1(d.digits.substr(1));
    return mantissa + QLatin1Char('E') + (exponent < 0 ? QLatin1Char('-') : QLatin1Char('+'))
           + QStringLiteral("%1").arg(std::abs(exponent), 2, 10, QLatin1Char('0'));
}

// Significant-digit text with the comma; scientific from 10^limit up and below 10^-4.
QString significantText(double value, int significant)
{
    // Negative zero compares equal as well, so it prints without a sign.
    if (value == 0)
        return QStringLiteral("0");
    const Decimal d = Decimal::fromDouble(value, significant);
    // The power of ten of the first digit. With 15 significant digits, 1E15 has exponent 15 and
    // goes scientific; 0.0001 has -4 and stays plain.
    const int exponent = d.pointPos - 1;
    QString body;
    if (exponent >= significant || exponent < -4) {
        body = scientific(d, exponent);
    } else {
        body = QString::fromLatin1(d.wholeDigits());
        // 12.5 has the digits 125 with the point after 2 of them, which leaves 1 decimal. A whole
        // number leaves 0 or less and gets no comma.
        const int decimals = static_cast<int>(d.digits.size()) - d.pointPos;
        if (decimals > 0)
            body += QLatin1Char(',') + QString::fromLatin1(d.fractionDigits(decimals));
    }
    return d.negative ? QLatin1Char('-') + body : body;
}

bool textToBool(const QString& text, bool& result)
{
    const QString t = text.trimmed();
    // English and Italian words are both accepted, whatever the case. The comma expression sets
    // the result and then returns true.
    for (const char* word : {"True", "Vero"})
        if (t.compare(QLatin1String(word), Qt::CaseInsensitive) == 0)
            return result = true, true;
    for (const char* word : {"False", "Falso"})
        if (t.compare(QLatin1String(word), Qt::CaseInsensitive) == 0)
            return result = false, true;
    // Other texts count by their numeric value. When that fails too, result is left as it was and
    // the caller raises.
    if (const auto n = parseNumber(t)) {
        result = *n != 0;
        return true;
    }
    return false;
}

}  // namespace

std::uint8_t CByte(const Variant& value)
{
    return static_cast<std::uint8_t>(toWhole(value, 0, 255));
}

std::int16_t CInt(const Variant& value)
{
    return static_cast<std::int16_t>(toWhole(value, -32768, 32767));
}

std::int32_t CLng(const Variant& value)
{
    return static_cast<std::int32_t>(toWhole(value, std::numeric_limits<std::int32_t>::min(),
                                             std::numeric_limits<std::int32_t>::max()));
}

double CDbl(const Variant& value)
{
    switch (value.type()) {
    case VarType::Null: raise(err::InvalidUseOfNull);
    case VarType::String: return textToDouble(value.text());
    default: return value.number();
    }
}

float CSng(const Variant& value)
{
    const double d = CDbl(value);
    // Checked on the Double, because casting a value beyond the Single range is undefined.
    if (std::fabs(d) > FLT_MAX)
        raise(err::Overflow);
    return static_cast<float>(d);
}

Currency CCur(const Variant& value)
{
    switch (value.type()) {
    case VarType::Null: raise(err::InvalidUseOfNull);
    case VarType::Currency: return value.currency();
    case VarType::String: {
        // Read as decimal digits and not through a Double, so a tie in the fifth decimal is a real
        // tie: "0,00025" rounds to 0.0002, the even neighbour.
        const auto d = internal::readNumber(value.text());
        if (!d)
            raise(err::TypeMismatch);
        const auto raw = d->rounded(4, Rounding::HalfEven).scaledWhole(4);
        if (!raw)
            raise(err::Overflow);
        return Currency::fromRaw(*raw);
    }
    case VarType::Single:
        // the Single's own printed digits, so CSng(0.1) gives 0.1
        return Currency::fromDouble(Decimal::fromDouble(value.singleValue(), 7).toDouble());
    // Other types go through their value as a Double.
    default: return Currency::fromDouble(value.number());
    }
}

QString CStr(const Variant& value)
{
    switch (value.type()) {
    case VarType::Null: raise(err::InvalidUseOfNull);
    case VarType::Empty: return QString();
    // the legacy program's run time wrote Booleans in English even on Italian systems
    case VarType::Boolean:
        return value.boolean() ? QStringLiteral("True") : QStringLiteral("False");
    case VarType::Byte:
    case VarType::Integer:
    case VarType::Long: return QString::number(value.whole());
    case VarType::Single: return singleText(value.singleValue());
    case VarType::Double: return numberText(value.doubleValue());
    case VarType::Currency: return value.currency().toString();
    case VarType::Date: return dateText(value.dateSerial());
    case VarType::String: return value.text();
    }
    return QString();
}

double CDate(const Variant& value)
{
    switch (value.type()) {
    case VarType::Null: raise(err::InvalidUseOfNull);
    case VarType::Date: return value.dateSerial();
    case VarType::String: {
        // Text that does not parse as a date is a type mismatch, even if it could be read as a
        // number.
        const auto serial = parseDate(value.text());
        if (!serial)
            raise(err::TypeMismatch);
        return *serial;
    }
    // A number is taken as a date serial and passes checkedSerial first.
    default: return internal::checkedSerial(value.number());
    }
}

bool CBool(const Variant& value)
{
    switch (value.type()) {
    case VarType::Null: raise(err::InvalidUseOfNull);
    case VarType::Boolean: return value.boolean();
    case VarType::String: {
        bool result = false;
        if (!textToBool(value.text(), result))
            raise(err::TypeMismatch);
        return result;
    }
    // Any value other than zero is true, fractions included.
    default: return value.number() != 0;
    }
}

double Int(double value) { return std::floor(value); }
double Fix(double value) { return std::trunc(value); }

namespace {

// Int, Fix and Round keep the sub-type; Booleans become Integer and text Double.
template <typename DoubleOp, typename CurrencyOp>
Variant keepType(const Variant& value, DoubleOp onDouble, CurrencyOp onCurrency)
{
    // onDouble also receives how many significant digits the type holds, 7 for a Single and 15 for
    // the others. Round needs them; Int and Fix ignore them.
    switch (value.type()) {
    case VarType::Null: return value;
    case VarType::Empty: return Variant::integer(0);
    // True is -1 as a number.
    case VarType::Boolean: return Variant::integer(value.boolean() ? -1 : 0);
    case VarType::Byte:
    case VarType::Integer:
    case VarType::Long: return value;
    case VarType::Single:
        return Variant::single(static_cast<float>(onDouble(value.singleValue(), 7)));
    case VarType::Double: return Variant(onDouble(value.doubleValue(), 15));
    case VarType::Date: return Variant::date(onDouble(value.dateSerial(), 15));
    case VarType::Currency: return Variant(onCurrency(value.currency()));
    case VarType::String: return Variant(onDouble(textToDouble(value.text()), 15));
    }
    return value;
}

Currency floorCurrency(Currency c)
{
    const std::int64_t raw = c.raw();
    // Division cuts toward zero, so a negative amount with a fraction has to go one lower: -2.5
    // gives -2 and then -3, while -2 stays.
    std::int64_t whole = raw / Currency::Scale;
    if (raw % Currency::Scale != 0 && raw < 0)
        --whole;
    return Currency::fromRaw(whole * Currency::Scale);
}

}  // namespace

Variant Int(const Variant& value)
{
    return keepType(
        value, [](double d, int) { return std::floor(d); }, floorCurrency);
}

Variant Fix(const Variant& value)
{
    // Fix cuts toward zero in both branches, so -2.5 gives -2 where Int gives -3.
    return keepType(
        value, [](double d, int) { return std::trunc(d); },
        [](Currency c) { return Currency::fromRaw(c.raw() / Currency::Scale * Currency::Scale); });
}

namespace {

// The 15 significant digits of a finite magnitude above 0 as its text prints them:
// magnitude = digits * 10^scale. False where the text is of another form.
bool printedDigits(double magnitude, std::int64_t& digits, int& scale)
{
    // The last magnitude read is kept: ArrotondaValore rounds each value twice, to one place
    // more and then to its own, and printing it costs most of a rounding.
    struct Printed {
        // A magnitude is never negative, so -1 cannot match and the first call always fills the
        // entry.
        double magnitude = -1;
        std::int64_t digits = 0;
        int scale = 0;
        bool ok = false;
    };
    // One entry per thread, so no lock is needed.
    thread_local Printed last;
    if (last.magnitude != magnitude) {
        char buf[40];
        // A precision of 14 prints one digit before the point and 14 after, 15 in all; 12.5
        // becomes 1.25000000000000e+01.
        const auto res = std::to_chars(buf, buf + sizeof buf, magnitude,
                                       std::chars_format::scientific, 14);
        // Stored before the form is checked, so a magnitude that failed is remembered as failed
        // too.
        last.magnitude = magnitude;
        // d.dddddddddddddde±x…
        last.ok = res.ec == std::errc() && res.ptr - buf >= 20 && buf[1] == '.' && buf[16] == 'e';
        if (last.ok) {
            std::int64_t m = buf[0] - '0';
            // Positions 2 to 15 hold the decimals, 17 the exponent's sign, and 18 onward its
            // digits.
            for (int i = 2; i < 16; ++i)
                m = m * 10 + (buf[i] - '0');
            int exponent = 0;
            for (const char* p = buf + 18; p < res.ptr; ++p)
                exponent = exponent * 10 + (*p - '0');
            if (buf[17] == '-')
                exponent = -exponent;
            last.digits = m;
            // The digits are now a whole number, 14 places further left. For 12.5 they are
            // 125000000000000 with exponent 1, so the scale is -13.
            last.scale = exponent - 14;
        }
    }
    digits = last.digits;
    scale = last.scale;
    return last.ok;
}

// Round on the value's 15 significant digits as whole numbers: the digits M of
// |value| = M * 10^(e - 14) and, once rounded, q * 10^-decimals are exact, so one division
// or product gives the correctly rounded double the decimal text would parse to. Empty when
// a power of ten would not be exact.
std::optional<double> roundFast(double value, int decimals)
{
    // Powers of ten up to 1e22 are exact as Doubles, and so is a whole number of 15 digits; the
    // table must not grow past that.
    static constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                        1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    std::int64_t digits = 0;
    int scale = 0;  // |value| = digits * 10^scale
    if (!printedDigits(std::fabs(value), digits, scale))
        return std::nullopt;
    double magnitude = 0;
    if (scale + decimals >= 0) {  // nothing to drop
        if (scale > 22 || scale < -22)
            return std::nullopt;
        magnitude = scale >= 0 ? double(digits) * kPow10[scale] : double(digits) / kPow10[-scale];
    } else {
        if (decimals > 22)
            return std::nullopt;
        // 2.675 to 2 places: digits 267500000000000, scale -14, so 12 digits are dropped. 267 are
        // kept, the rest is exactly half the unit, and 267 is odd, so it becomes 268 and the
        // result 2.68.
        const int dropped = -(scale + decimals);
        std::int64_t kept = 0;
        // With more than 15 digits to drop the value is below a tenth of the last place kept, so
        // it rounds to 0. The limit also keeps unit within 64 bits.
        if (dropped <= 15) {
            std::int64_t unit = 1;
            for (int i = 0; i < dropped; ++i)
                unit *= 10;
            kept = digits / unit;
            const std::int64_t rest = digits % unit;
            if (2 * rest > unit || (2 * rest == unit && kept % 2 != 0))
                ++kept;
        }
        // Returned before the sign is put back, so -0.4 to 0 places gives plain 0 and not a
        // negative zero.
        if (kept == 0)
            return 0.0;
        magnitude = double(kept) / kPow10[decimals];
    }
    return value < 0 ? -magnitude : magnitude;
}

}  // namespace

double Round(double value, int decimals)
{
    if (decimals < 0)
        raise(err::InvalidProcedureCall);
    // NaN and the infinities have no digits to round.
    if (!std::isfinite(value))
        return value;
    // Handled apart, since the printed digits assume a magnitude above 0; negative zero loses its
    // sign here.
    if (value == 0)
        return 0;
    if (const auto fast = roundFast(value, decimals))
        return *fast;
    // The general decimal route, for values whose powers of ten lie outside the exact table.
    return Decimal::fromDouble(value).rounded(decimals, Rounding::HalfEven).toDouble();
}

Variant Round(const Variant& value, int decimals)
{
    if (decimals < 0)
        raise(err::InvalidProcedureCall);
    // Works on the printed digits of the type, so a Single is rounded on its 7 digits and not on
    // the tail that appears when it is widened to a Double.
    const auto onDouble = [decimals](double d, int significant) {
        return Decimal::fromDouble(d, significant)
            .rounded(decimals, Rounding::HalfEven)
            .toDouble();
    };
    const auto onCurrency = [decimals](Currency c) {
        // Currency has four decimals, so there is nothing to drop.
        if (decimals >= 4)
            return c;
        std::int64_t unit = 1;
        for (int i = decimals; i < 4; ++i) unit *= 10;
        // 1.125 to 2 places: raw 11250 and unit 100 give q 112 with a rest of 50, a tie on an even
        // q, so the result is 1.12.
        std::int64_t q = c.raw() / unit;
        const std::int64_t twice = std::abs(c.raw() % unit) * 2;
        if (twice > unit || (twice == unit && q % 2 != 0))
            q += c.raw() < 0 ? -1 : 1;
        return Currency::fromRaw(q * unit);
    };
    return keepType(value, onDouble, onCurrency);
}

Variant Abs(const Variant& value)
{
    switch (value.type()) {
    case VarType::Null: return value;
    case VarType::Empty: return Variant::integer(0);
    case VarType::Boolean: return Variant::integer(value.boolean() ? 1 : 0);
    case VarType::Byte: return value;
    case VarType::Integer:
        // 32768 does not fit 16 bits, so this one value leaves the Integer type.
        return value.whole() == -32768
                   ? Variant(32768)
                   : Variant::integer(static_cast<std::int16_t>(std::abs(value.whole())));
    case VarType::Long:
        // The smallest Long has no positive counterpart in 32 bits; it is converted to Double
        // before the sign changes.
        return value.whole() == std::numeric_limits<std::int32_t>::min()
                   ? Variant(-static_cast<double>(value.whole()))
                   : Variant(std::abs(value.whole()));
    case VarType::Single: return Variant::single(std::fabs(value.singleValue()));
    case VarType::Currency: return value.currency().raw() < 0 ? Variant(-value.currency()) : value;
    case VarType::Double:
    // A Date comes back as a Double, not as a Date.
    case VarType::Date: return Variant(std::fabs(value.number()));
    case VarType::String: return Variant(std::fabs(textToDouble(value.text())));
    }
    return value;
}

Variant Sgn(const Variant& value)
{
    if (value.isNull())
        return value;
    // Text is converted here, and raises when it is not a number.
    const double d = CDbl(value);
    return Variant::integer(static_cast<std::int16_t>(d > 0 ? 1 : d < 0 ? -1 : 0));
}

namespace {

// Val's rule over the text's code units, UTF-16 or UTF-8 alike: every unit it reads is ASCII and
// any other ends the number. Blanks are passed over wherever they stand. The SQL function runs
// this once per row of a search.
template <typename Unit>
class ValReader {
public:
    ValReader(const Unit* text, qsizetype size) : m_text(text), m_size(size) { skipBlanks(); }
    // The unit ahead, 0 at the end; a unit beyond ASCII reads as 0x80, which no rule accepts.
    char16_t peek() const
    {
        if (m_at >= m_size)
            return 0;
        // Made unsigned first: where char is signed, a UTF-8 byte beyond ASCII would be negative
        // and pass as below 0x80.
        const auto c = static_cast<std::make_unsigned_t<Unit>>(m_text[m_at]);
        return c < 0x80 ? char16_t(c) : char16_t(0x80);
    }
    void advance()
    {
        // Blanks after the unit are skipped at once, so peek never shows one and "1 2 3" reads as
        // 123.
        ++m_at;
        skipBlanks();
    }

private:
    void skipBlanks()
    {
        while (m_at < m_size && (m_text[m_at] == ' ' || m_text[m_at] == '\t'
                                 || m_text[m_at] == '\n' || m_text[m_at] == '\r'))
            ++m_at;
    }
    const Unit* m_text;
    qsizetype m_size;
    qsizetype m_at = 0;
};

bool isAsciiDigit(char16_t c) { return c >= '0' && c <= '9'; }

// Whether digits[.digits][e[sign]digits], out of a Double's range, is so beyond its largest
// rather than below its smallest: the power of ten of its first significant digit decides.
bool tooLarge(std::string_view number)
{
    // order counts the digits before the point from the first that is not zero, or falls by one
    // for each zero right after the point. 1e400 gives 1 + 400, so too large; 0.001e-400 gives -2
    // - 400, so too small.
    std::size_t at = number.starts_with('-') ? 1 : 0;
    std::int64_t order = 0;
    bool significant = false;
    for (; at < number.size() && isAsciiDigit(number[at]); ++at)
        if (significant || number[at] != '0') {
            significant = true;
            ++order;
        }
    if (at < number.size() && number[at] == '.')
        for (++at; at < number.size() && isAsciiDigit(number[at]); ++at)
            if (!significant) {
                if (number[at] != '0')
                    significant = true;
                else
                    --order;
            }
    // With zeros alone the value is 0 whatever the exponent.
    if (!significant)
        return false;
    if (at < number.size() && number[at] == 'e') {
        ++at;
        const bool below = at < number.size() && number[at] == '-';
        if (at < number.size() && (number[at] == '-' || number[at] == '+'))
            ++at;
        std::int64_t exponent = 0;
        // Held to a billion: far beyond any Double, and no wrap-around.
        for (; at < number.size() && isAsciiDigit(number[at]); ++at)
            exponent = std::min<std::int64_t>(exponent * 10 + (number[at] - '0'), 1'000'000'000);
        order += below ? -exponent : exponent;
    }
    // The sign is enough, because the caller asks only about numbers already known to be out of
    // range.
    return order > 0;
}

template <typename Unit>
double valOf(ValReader<Unit> in)
{
    // An ampersand starts a hexadecimal or octal number. Without the letter h or o the digits are
    // taken as octal.
    if (in.peek() == '&') {
        QString prefixed(QLatin1Char('&'));
        in.advance();
        const char16_t kind = in.peek() | 0x20;  // lower case
        const bool hex = kind == 'h';
        if (hex || kind == 'o') {
            prefixed += QChar(in.peek());
            in.advance();
        }
        const auto readable = [hex](char16_t c) {
            return isAsciiDigit(c) ? hex || c <= '7'
                                   : hex && (c | 0x20) >= 'a' && (c | 0x20) <= 'f';
        };
        // Stops at the first digit outside the base: &HFG collects &HF, and &O18 collects &O1.
        for (; readable(in.peek()); in.advance()) prefixed += QChar(in.peek());
        const auto d = internal::readNumber(prefixed);
        return d ? d->toDouble() : 0.0;
    }
    // One sign is accepted; a second one is no digit, so "--5" gives 0.
    const bool negative = in.peek() == '-';
    if (negative || in.peek() == '+')
        in.advance();
    // A whole number of up to 15 digits is exact as it stands (an interval, a quantity): read
    // without building its text, which with the general reading costs more than the rest.
    const ValReader<Unit> digitsStart = in;
    std::int64_t whole = 0;
    int digits = 0;
    // May take a 16th digit, which makes the count fail the test below and sends the number to the
    // general reading. Sixteen digits still fit 64 bits.
    for (; isAsciiDigit(in.peek()) && digits <= 15; in.advance(), ++digits)
        whole = whole * 10 + (in.peek() - '0');
    const char16_t after = in.peek() | 0x20;  // lower case
    // A point or an exponent letter means the number goes on, so it is read again from its first
    // digit. With no digit at all the answer is 0.
    if (digits <= 15 && after != '.' && after != 'e' && after != 'd')
        return digits == 0 ? 0.0 : negative ? -double(whole) : double(whole);
    in = digitsStart;
    std::string number(negative ? "-" : "");
    bool point = false;
    bool anyDigit = false;
    for (;; in.advance()) {
        // The first point is accepted and a second ends the number, so "1.2.3" gives 1.2. A comma
        // ends it too.
        const char16_t c = in.peek();
        if (isAsciiDigit(c)) {
            anyDigit = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
        number.push_back(char(c));
    }
    // Reached for a lone point, with or without a sign.
    if (!anyDigit)
        return 0;
    // The letter d marks an exponent just as e does; it is written as e for the conversion, so
    // "1d3" gives 1000.
    const char16_t e = in.peek() | 0x20;
    const bool exponentFollows = e == 'e' || e == 'd';
    if (exponentFollows) {
        in.advance();
        std::string exponent = "e";
        if (in.peek() == '-' || in.peek() == '+') {
            exponent.push_back(char(in.peek()));
            in.advance();
        }
        const std::size_t before = exponent.size();
        for (; isAsciiDigit(in.peek()); in.advance()) exponent.push_back(char(in.peek()));
        // An exponent without digits is dropped, so "5e+" reads as 5; passed on, it would make the
        // conversion fail.
        if (exponent.size() > before)
            number += exponent;
    }
    // Locale-free reading: the point is the only decimal separator here.
    bool ok = false;
    const double value = QByteArrayView(number.data(), qsizetype(number.size())).toDouble(&ok);
    // The text is always a well-formed number: a failed reading is one out of range, which
    // gives 0 back. Too large is an overflow; too small stays 0.
    if (!ok && tooLarge(number))
        raise(err::Overflow);
    return ok ? value : 0.0;
}

}  // namespace

double Val(const QString& text)
{
    return valOf(ValReader<char16_t>(QStringView(text).utf16(), text.size()));
}

double ValUtf8(std::string_view text)
{
    return valOf(ValReader<char>(text.data(), qsizetype(text.size())));
}

double Val(const Variant& value)
{
    if (value.isNull())
        raise(err::InvalidUseOfNull);
    // A number goes through its Italian text first, and Val stops at the comma: the Double 2.5
    // becomes "2,5" and gives 2.
    return Val(CStr(value));
}

QString Str(const Variant& value)
{
    switch (value.type()) {
    case VarType::Null: raise(err::InvalidUseOfNull);
    case VarType::Boolean:
        return value.boolean() ? QStringLiteral("True") : QStringLiteral("False");
    case VarType::Date: return dateText(value.dateSerial());
    default: break;
    }
    // Raises for a text that is no number, and supplies the sign tested at the end.
    const double d = CDbl(value);
    QString text = value.type() == VarType::Single     ? singleText(value.singleValue())
                   : value.type() == VarType::Currency ? value.currency().toString()
                                                       : numberText(d);
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    // A number that is not negative keeps a blank where the minus would stand: 2.5 gives " 2.5"
    // and -2.5 gives "-2.5". Booleans and dates have returned above without it.
    return d >= 0 ? QLatin1Char(' ') + text : text;
}

bool IsNumeric(const Variant& value)
{
    switch (value.type()) {
    case VarType::Null:
    case VarType::Date: return false;
    case VarType::String: return parseNumber(value.text()).has_value();
    // Empty and Boolean count as numeric as well.
    default: return true;
    }
}

bool IsDate(const Variant& value)
{
    switch (value.type()) {
    case VarType::Date: return true;
    case VarType::String: return parseDate(value.text()).has_value();
    default: return false;
    }
}

Variant Nz(const Variant& value, const Variant& ifNull) { return value.isNull() ? ifNull : value; }

std::optional<double> parseNumber(QStringView text)
{
    const auto d = internal::readNumber(text);
    if (!d)
        return std::nullopt;
    // The value may be infinite for a huge exponent; textToDouble checks for that, so other
    // callers must do so themselves.
    return d->toDouble();
}

std::optional<double> parseTypedNumber(QStringView text)
{
    // Plain digits, as most texts a report turns into numbers are, read as a whole number
    // (exact below 16 digits) without the general reading's copies.
    const QStringView digits = text.trimmed();
    if (!digits.isEmpty() && digits.size() < 16) {
        qint64 whole = 0;
        bool plain = true;
        // Only the digits 0 to 9 count as plain; a sign, a separator or a blank inside leads to
        // the general reading below.
        for (QChar c : digits) {
            if (c < u'0' || c > u'9') {
                plain = false;
                break;
            }
            whole = whole * 10 + (c.unicode() - u'0');
        }
        if (plain) return double(whole);
    }
    QString t = text.trimmed().toString();
    for (QChar c : t)
        if (!c.isDigit() && !QStringLiteral("+-.,eE").contains(c)) return std::nullopt;
    // Comma and point both mark decimals, with no thousands separator: "1.234" is 1.234, and
    // "1.234,5" ends up with two points and is refused.
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = t.toDouble(&ok);  // locale-free
    if (!ok || !std::isfinite(value)) return std::nullopt;
    return value;
}

QString numberText(double value) { return significantText(value, 15); }

QString singleText(float value) { return significantText(value, 7); }

QString dateText(double serial)
{
    const QDate date = dateOf(serial);
    const QTime time = timeOf(serial);
    const bool noTime = time == QTime(0, 0);
    const QString day = date.toString(QStringLiteral("dd/MM/yyyy"));
    const QString clock = time.toString(QStringLiteral("HH:mm:ss"));
    // At midnight only the day is printed, except on 30 December 1899, which stands for no date:
    // there the clock is printed even as 00:00:00.
    if (noTime)
        return date == QDate(1899, 12, 30) ? clock : day;
    return date == QDate(1899, 12, 30) ? clock : day + QLatin1Char(' ') + clock;
}

}  // namespace ordivo::vb

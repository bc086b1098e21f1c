// Number text with the Italian decimal comma and thousands dot.
#include "platform/vb/internal/NumberText.h"

#include <QString>

#include <cstdint>

namespace ordivo::vb::internal {

namespace {

// Reads a whole text as a decimal number, or as nothing if any character is left over. readNumber
// trims blanks, takes the sign, and passes text starting with "&" to readRadix; otherwise it
// collects digits straight into a Decimal without going through a double, so long numbers keep all
// their digits.
bool isBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }

// "&H1F", "&O17", "&17": 16-bit when it fits four hex digits (or six octal), else 32-bit.
std::optional<Decimal> readRadix(QStringView body, bool negative)
{
    int radix = 8;
    if (body.startsWith(QLatin1String("h"), Qt::CaseInsensitive)) {
        radix = 16;
        body = body.mid(1);
    } else if (body.startsWith(QLatin1String("o"), Qt::CaseInsensitive)) {
        body = body.mid(1);
    }
    if (body.isEmpty())
        return std::nullopt;
    std::uint64_t value = 0;
    for (QChar c : body) {
        const int digit =
            c.isDigit() ? c.digitValue()
            : (radix == 16 && c.toLower() >= QLatin1Char('a') && c.toLower() <= QLatin1Char('f'))
                ? c.toLower().unicode() - 'a' + 10
                : -1;
        if (digit < 0 || digit >= radix)
            return std::nullopt;
        value = value * radix + digit;
        // Checked after each digit, so the 64-bit value cannot overflow however long the text is.
        if (value > 0xFFFFFFFFull)
            return std::nullopt;
    }
    std::int64_t signedValue = 0;
    // Length matters as well as value: "&HFFFF" is the 16-bit -1, while "&H0FFFF" has five digits
    // and is 65535.
    if (value <= 0xFFFF && body.size() <= (radix == 16 ? 4 : 6))
        signedValue = static_cast<std::int16_t>(value);
    else
        signedValue = static_cast<std::int32_t>(value);
    // The minus applies after the sign bit is read, so "-&HFFFF" is 1.
    if (negative)
        signedValue = -signedValue;
    return Decimal::fromDouble(static_cast<double>(signedValue));
}

}  // namespace

std::optional<Decimal> readNumber(QStringView text)
{
    qsizetype i = 0, end = text.size();
    while (i < end && isBlank(text[i])) ++i;
    while (end > i && isBlank(text[end - 1])) --end;
    const QStringView s = text.mid(i, end - i);
    qsizetype p = 0;
    bool negative = false;
    if (p < s.size() && (s[p] == QLatin1Char('-') || s[p] == QLatin1Char('+'))) {
        negative = s[p] == QLatin1Char('-');
        ++p;
    }
    if (p < s.size() && s[p] == QLatin1Char('&'))
        return readRadix(s.mid(p + 1), negative);

    // Digits from both sides of the comma go into one string and the counts remember where it
    // stood: "1.234,56" gives "123456" with four whole digits.
    Decimal d;
    d.negative = negative;
    int wholeDigits = 0;
    int fractionDigits = 0;
    for (; p < s.size(); ++p) {
        const QChar c = s[p];
        if (c.isDigit() && c.unicode() < 128) {
            d.digits.push_back(static_cast<char>(c.unicode()));
            // Size of the groups is not checked, so "1.5" reads as 15. A dot must follow a digit
            // and precede one, or the loop stops there and the text is refused.
            ++wholeDigits;
        } else if (c == QLatin1Char('.') && wholeDigits > 0 && p + 1 < s.size()
                   && s[p + 1].isDigit()) {
            // thousands dot, ignored as the Italian settings read it
        } else {
            break;
        }
    }
    if (p < s.size() && s[p] == QLatin1Char(',')) {
        for (++p; p < s.size() && s[p].isDigit() && s[p].unicode() < 128; ++p) {
            d.digits.push_back(static_cast<char>(s[p].unicode()));
            ++fractionDigits;
        }
    }
    // A lone sign or comma is no number, but ",5" and "5," are.
    if (wholeDigits + fractionDigits == 0)
        return std::nullopt;
    int exponent = 0;
    if (p < s.size() && QStringLiteral("eEdD").contains(s[p])) {
        ++p;
        bool expNegative = false;
        if (p < s.size() && (s[p] == QLatin1Char('-') || s[p] == QLatin1Char('+')))
            expNegative = s[p++] == QLatin1Char('-');
        const qsizetype digitsFrom = p;
        // Capped at 9999, so a long exponent cannot overflow the int.
        for (; p < s.size() && s[p].isDigit() && s[p].unicode() < 128; ++p)
            exponent = std::min(exponent * 10 + s[p].digitValue(), 9999);
        if (p == digitsFrom)
            return std::nullopt;
        if (expNegative)
            exponent = -exponent;
    }
    // Stray characters in the middle or at the end refuse the text instead of cutting it short.
    if (p != s.size())
        return std::nullopt;
    // The exponent just moves the point: "1E3" has one whole digit and gets pointPos 4, which is
    // 1000.
    d.pointPos = wholeDigits + exponent;
    // Typed zeros must go before the value is used: "0,05" arrives as "005" with pointPos 1 and
    // leaves as "5" with pointPos -1.
    d.normalize();
    return d;
}

}  // namespace ordivo::vb::internal

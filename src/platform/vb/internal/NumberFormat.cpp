// Number sections: digit placeholders, grouping, scaling, percent, scientific and literals.
#include "platform/vb/internal/NumberFormat.h"

#include <algorithm>

namespace ordivo::vb::internal {

namespace {

using Token = NumberToken;
using Layout = NumberLayout;

bool isDigit(const Token& t) { return t.kind == Token::Zero || t.kind == Token::Hash; }

}  // namespace

NumberLayout compileNumber(const Section& section)
{
    Layout l;
    std::vector<int> commaAfterDigits;  // digit-placeholder counts before each integer comma
    int integerDigits = 0;
    for (std::size_t i = 0; i < section.size(); ++i) {
        const PatternChar& p = section[i];
        const bool inInteger = l.pointAt < 0 && l.exponentAt < 0;
        if (p.literal) {
            l.tokens.push_back({Token::Literal, p.c});
        } else if (p.c == QLatin1Char('0') || p.c == QLatin1Char('#')) {
            l.tokens.push_back({p.c == QLatin1Char('0') ? Token::Zero : Token::Hash, p.c});
            if (inInteger)
                ++integerDigits;
        } else if (p.c == QLatin1Char('.') && inInteger) {
            l.pointAt = static_cast<int>(l.tokens.size());
            l.tokens.push_back({Token::Point, p.c});
        } else if (p.c == QLatin1Char(',')) {
            if (inInteger)
                commaAfterDigits.push_back(integerDigits);
        } else if (p.c == QLatin1Char('%')) {
            l.percent = true;
            l.tokens.push_back({Token::Percent, p.c});
        } else if ((p.c == QLatin1Char('E') || p.c == QLatin1Char('e')) && l.exponentAt < 0
                   && i + 1 < section.size()
                   && (section[i + 1].c == QLatin1Char('+')
                       || section[i + 1].c == QLatin1Char('-'))) {
            l.exponentAt = static_cast<int>(l.tokens.size());
            l.tokens.push_back({Token::Exponent, section[i + 1].c});
            ++i;
        } else {
            l.tokens.push_back({Token::Literal, p.c});
        }
    }
    // A comma between digit placeholders groups thousands; trailing commas divide by 1000.
    for (auto it = commaAfterDigits.rbegin(); it != commaAfterDigits.rend(); ++it) {
        if (*it == integerDigits && !l.grouping)
            ++l.scaleThousands;
        else if (*it > 0)
            l.grouping = true;
    }
    return l;
}

namespace {

QString grouped(const QString& digits)
{
    QString out;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += QLatin1Char('.');
        out += digits[i];
    }
    return out;
}

// Integer placeholders (tokens [0, end)) filled right to left; spare digits go to the leftmost.
QString integerPart(const Layout& l, int end, const std::string& whole)
{
    const QString digits = whole == "0" ? QString() : QString::fromStdString(whole);
    int zeros = 0, placeholders = 0;
    for (int i = 0; i < end; ++i) {
        if (!isDigit(l.tokens[i]))
            continue;
        ++placeholders;
        if (l.tokens[i].kind == Token::Zero && zeros == 0)
            zeros = placeholders;  // from the left: first zero placeholder
    }
    const int minimum = zeros == 0 ? 0 : placeholders - zeros + 1;
    QString padded = digits;
    if (padded.size() < minimum)
        padded = QString(minimum - padded.size(), QLatin1Char('0')) + padded;
    if (l.grouping)
        padded = grouped(padded);
    QString out;
    // with no whole-part placeholders the whole digits still stand before a decimal point
    bool digitsWritten = placeholders == 0 && l.pointAt < 0;
    for (int i = 0; i < end; ++i) {
        const Token& t = l.tokens[i];
        if (isDigit(t)) {
            if (!digitsWritten)
                out += padded;
            digitsWritten = true;
        } else if (t.kind == Token::Percent) {
            out += QLatin1Char('%');
        } else {
            out += t.c;
        }
    }
    if (!digitsWritten)
        out += padded;
    return out;
}

QString fractionPart(const Layout& l, int from, int end, const std::string& fraction)
{
    int lastShown = -1;  // trailing zeros under # placeholders are dropped
    int index = 0;
    for (int i = from; i < end; ++i) {
        if (!isDigit(l.tokens[i]))
            continue;
        if (l.tokens[i].kind == Token::Zero || fraction[index] != '0')
            lastShown = index;
        ++index;
    }
    QString out;
    index = 0;
    for (int i = from; i < end; ++i) {
        const Token& t = l.tokens[i];
        if (isDigit(t)) {
            if (index <= lastShown)
                out += QLatin1Char(fraction[index]);
            ++index;
        } else if (t.kind == Token::Percent) {
            out += QLatin1Char('%');
        } else {
            out += t.c;
        }
    }
    return out;
}

int countDigits(const Layout& l, int from, int end)
{
    return static_cast<int>(
        std::count_if(l.tokens.begin() + from, l.tokens.begin() + end, isDigit));
}

QString exponentPart(const Layout& l, int exponent)
{
    const Token& e = l.tokens[l.exponentAt];
    int minimum = 0;
    QString tail;
    for (std::size_t i = l.exponentAt + 1; i < l.tokens.size(); ++i) {
        if (isDigit(l.tokens[i]))
            ++minimum;
        else if (l.tokens[i].kind == Token::Literal)
            tail += l.tokens[i].c;
    }
    QString sign = exponent < 0              ? QStringLiteral("-")
                   : e.c == QLatin1Char('+') ? QStringLiteral("+")
                                             : QString();
    return QStringLiteral("E") + sign
           + QStringLiteral("%1").arg(std::abs(exponent), std::max(minimum, 1), 10,
                                      QLatin1Char('0'))
           + tail;
}

}  // namespace

QString formatNumber(const NumberLayout& l, Decimal value, bool minus)
{
    value.negative = false;
    if (l.percent)
        value.pointPos += 2;
    value.pointPos -= 3 * l.scaleThousands;
    value.normalize();
    const int size = static_cast<int>(l.tokens.size());
    const int mantissaEnd = l.exponentAt >= 0 ? l.exponentAt : size;
    const int integerEnd = l.pointAt >= 0 ? l.pointAt : mantissaEnd;
    const int decimals = l.pointAt >= 0 ? countDigits(l, l.pointAt + 1, mantissaEnd) : 0;
    int exponent = 0;
    if (l.exponentAt >= 0 && !value.isZero()) {
        const int wholeDigits = std::max(1, countDigits(l, 0, integerEnd));
        exponent = value.pointPos - wholeDigits;
        value.pointPos = wholeDigits;
        value = value.rounded(decimals, Rounding::HalfAwayFromZero);
        if (value.pointPos > wholeDigits) {  // rounding carried into a new digit
            ++exponent;
            value.pointPos = wholeDigits;
        }
    } else {
        value = value.rounded(decimals, Rounding::HalfAwayFromZero);
    }
    QString out = minus ? QStringLiteral("-") : QString();
    out += integerPart(l, integerEnd, value.wholeDigits());
    if (l.pointAt >= 0)
        out += QLatin1Char(',')
               + fractionPart(l, l.pointAt + 1, mantissaEnd, value.fractionDigits(decimals));
    if (l.exponentAt >= 0)
        out += exponentPart(l, exponent);
    return out;
}

}  // namespace ordivo::vb::internal

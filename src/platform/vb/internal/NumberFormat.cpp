// Number sections: digit placeholders, grouping, scaling, percent, scientific and literals.
#include "platform/vb/internal/NumberFormat.h"

#include <algorithm>
#include <string>

namespace ordivo::vb::internal {

namespace {

using Token = NumberToken;
using Layout = NumberLayout;

// Compiles a number section into a layout of tokens and flags, then writes decimal values through
// it. formatNumber scales and rounds the value first, since the parts it calls next only place
// finished digits: whole part, fraction, then exponent. The token indexes pointAt and exponentAt
// mark where each part ends. Output uses the Italian comma for decimals and dot for thousands,
// whatever the pattern's own signs.
bool isDigit(const Token& t) { return t.kind == Token::Zero || t.kind == Token::Hash; }

}  // namespace

NumberLayout compileNumber(const Section& section)
{
    Layout l;
    // Whether a comma groups or scales depends on the digits after it, so the counts wait until
    // the whole section is read.
    std::vector<int> commaAfterDigits;  // digit-placeholder counts before each integer comma
    int integerDigits = 0;
    for (std::size_t i = 0; i < section.size(); ++i) {
        const PatternChar& p = section[i];
        // True until the point or exponent is met. Later commas are dropped, and a second point
        // becomes a literal.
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
            // The sign keeps its place in the text, while the flag makes formatNumber multiply by
            // 100 once, however many signs there are.
            l.tokens.push_back({Token::Percent, p.c});
        } else if ((p.c == QLatin1Char('E') || p.c == QLatin1Char('e')) && l.exponentAt < 0
                   && i + 1 < section.size()
                   && (section[i + 1].c == QLatin1Char('+')
                       || section[i + 1].c == QLatin1Char('-'))) {
            l.exponentAt = static_cast<int>(l.tokens.size());
            // Keeps the sign character, not the E, because exponentPart needs it to choose whether
            // a plus is shown. The extra step of i skips that sign.
            l.tokens.push_back({Token::Exponent, section[i + 1].c});
            ++i;
        } else {
            l.tokens.push_back({Token::Literal, p.c});
        }
    }
    // A comma between digit placeholders groups thousands; trailing commas divide by 1000.
    for (auto it = commaAfterDigits.rbegin(); it != commaAfterDigits.rend(); ++it) {
        // Read from the right, "#,##0," has counts 4 and 1 against 4 digits: the last comma
        // divides by 1000, the first one groups. A comma before all placeholders counts 0 and is
        // ignored when digits follow.
        if (*it == integerDigits && !l.grouping)
            ++l.scaleThousands;
        else if (*it > 0)
            l.grouping = true;
    }
    return l;
}

namespace {

// The text being written: every part goes into one piece of room, reused from call to call,
// so a report formatting thousands of values makes no string per part.
using Out = std::u16string;

// Integer placeholders (tokens [0, end)) filled right to left; spare digits go to the leftmost.
void integerPart(const Layout& l, int end, const std::string& whole, Out& out)
{
    // A zero whole part counts as no digits, so "#" shows nothing for it and "0" shows a zero by
    // padding.
    const qsizetype digits = whole == "0" ? 0 : qsizetype(whole.size());
    int zeros = 0, placeholders = 0;
    for (int i = 0; i < end; ++i) {
        if (!isDigit(l.tokens[i]))
            continue;
        ++placeholders;
        if (l.tokens[i].kind == Token::Zero && zeros == 0)
            zeros = placeholders;  // from the left: first zero placeholder
    }
    // Every placeholder from the first 0 rightwards must show a digit: "#,##0" gives 1 and "0##"
    // gives 3.
    const int minimum = zeros == 0 ? 0 : placeholders - zeros + 1;
    // The digits padded with zeros to the minimum, grouped by thousands from the right.
    const auto padded = [&] {
        const qsizetype n = std::max<qsizetype>(digits, minimum);
        const qsizetype pad = n - digits;
        for (qsizetype i = 0; i < n; ++i) {
            // A dot goes in where a multiple of three digits remains: for 1234567 before the 2 and
            // the 5.
            if (l.grouping && i > 0 && (n - i) % 3 == 0)
                out.push_back(u'.');
            out.push_back(i < pad ? u'0' : char16_t(whole[std::size_t(i - pad)]));
        }
    };
    // with no whole-part placeholders the whole digits still stand before a decimal point
    bool digitsWritten = placeholders == 0 && l.pointAt < 0;
    for (int i = 0; i < end; ++i) {
        const Token& t = l.tokens[i];
        if (isDigit(t)) {
            // All digits are written at the first placeholder and the later ones add nothing, so a
            // literal between placeholders comes after the whole number: "0-0" with 12 gives
            // "12-".
            if (!digitsWritten)
                padded();
            digitsWritten = true;
        } else if (t.kind == Token::Percent) {
            out.push_back(u'%');
        } else {
            out.push_back(t.c.unicode());
        }
    }
    // Reached for a pattern such as ".00", which has a point but no whole placeholders: 12.5 still
    // gives "12,50".
    if (!digitsWritten)
        padded();
}

// fraction must hold one digit for each placeholder in the range, as formatNumber ensures by
// asking for that many decimals.
void fractionPart(const Layout& l, int from, int end, const std::string& fraction, Out& out)
{
    int lastShown = -1;  // trailing zeros under # placeholders are dropped
    int index = 0;
    for (int i = from; i < end; ++i) {
        if (!isDigit(l.tokens[i]))
            continue;
        // A 0 or a nonzero digit keeps everything to its left. With "0.0#", 1.5 gives "1,5"; with
        // "0.##", 1.05 keeps its inner zero and gives "1,05".
        if (l.tokens[i].kind == Token::Zero || fraction[index] != '0')
            lastShown = index;
        ++index;
    }
    index = 0;
    for (int i = from; i < end; ++i) {
        const Token& t = l.tokens[i];
        if (isDigit(t)) {
            if (index <= lastShown)
                out.push_back(char16_t(fraction[index]));
            ++index;
        } else if (t.kind == Token::Percent) {
            out.push_back(u'%');
        } else {
            out.push_back(t.c.unicode());
        }
    }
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
    // Placeholders after the E set only the least number of exponent digits; literals among them
    // are gathered and follow the digits.
    for (std::size_t i = l.exponentAt + 1; i < l.tokens.size(); ++i) {
        if (isDigit(l.tokens[i]))
            ++minimum;
        else if (l.tokens[i].kind == Token::Literal)
            tail += l.tokens[i].c;
    }
    // A negative exponent shows its minus in both modes; only "E+" marks a positive one or zero.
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
    // The sign is written from minus alone, so rounding works on the magnitude.
    value.negative = false;
    if (l.percent)
        value.pointPos += 2;
    value.pointPos -= 3 * l.scaleThousands;
    // Moving the point of a zero would break its single form, and wholeDigits would then return
    // extra zeros; normalize sets pointPos back to 0.
    value.normalize();
    const int size = static_cast<int>(l.tokens.size());
    const int mantissaEnd = l.exponentAt >= 0 ? l.exponentAt : size;
    const int integerEnd = l.pointAt >= 0 ? l.pointAt : mantissaEnd;
    const int decimals = l.pointAt >= 0 ? countDigits(l, l.pointAt + 1, mantissaEnd) : 0;
    int exponent = 0;
    if (l.exponentAt >= 0 && !value.isZero()) {
        // The mantissa gets as many whole digits as there are placeholders, at least one. With
        // "0.00E+00", 12345 has pointPos 5, so the exponent is 4 and the text "1,23E+04".
        const int wholeDigits = std::max(1, countDigits(l, 0, integerEnd));
        exponent = value.pointPos - wholeDigits;
        value.pointPos = wholeDigits;
        value = value.rounded(decimals, Rounding::HalfAwayFromZero);
        // 9.996 with two decimals rounds to 10, so the point moves back and the exponent grows by
        // one: "1,00E+01".
        if (value.pointPos > wholeDigits) {  // rounding carried into a new digit
            ++exponent;
            value.pointPos = wholeDigits;
        }
    } else {
        value = value.rounded(decimals, Rounding::HalfAwayFromZero);
    }
    // One buffer for each thread keeps its capacity between calls, so it must be cleared before
    // each use.
    thread_local Out out;
    out.clear();
    if (minus)
        out.push_back(u'-');
    integerPart(l, integerEnd, value.wholeDigits(), out);
    if (l.pointAt >= 0) {
        // The comma is written even when no fraction digit follows: "0.##" with 2 gives "2,".
        out.push_back(u',');
        fractionPart(l, l.pointAt + 1, mantissaEnd, value.fractionDigits(decimals), out);
    }
    // Nothing written is the null string, as no part then was text.
    QString text = out.empty() ? QString()
                               : QString(reinterpret_cast<const QChar*>(out.data()),
                                         qsizetype(out.size()));
    if (l.exponentAt >= 0)
        text += exponentPart(l, exponent);
    return text;
}

}  // namespace ordivo::vb::internal

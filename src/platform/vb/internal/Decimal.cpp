// Decimal digits of a number and rounding on them.
#include "platform/vb/internal/Decimal.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

namespace ordivo::vb::internal {

// Takes a double apart into decimal digits and a point position, rounds on those digits, and hands
// the result back as a double, a scaled integer or digit strings. The digits are those of the
// value printed to a limited precision, so 0.1 + 0.2 at 15 digits is simply "3" with pointPos 0.
// Steps that may leave zeros at either end call normalize, and the other methods count on that
// form. Infinity and NaN become zero.
Decimal Decimal::fromDouble(double value, int significantDigits)
{
    Decimal d;
    if (value == 0 || !std::isfinite(value))
        return d;
    d.negative = value < 0;
    char buf[64];
    // Locale-free: "d.ddddde+XX", read where it was written.
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value),
                                   std::chars_format::scientific, significantDigits - 1);
    const char* const e = std::find(buf, res.ptr, 'e');
    for (const char* p = buf; p < e; ++p)
        if (*p != '.')
            d.digits.push_back(*p);
    const char* exponent = e + 1;
    // from_chars accepts no leading plus sign.
    if (exponent < res.ptr && *exponent == '+')
        ++exponent;
    int power = 0;
    std::from_chars(exponent, res.ptr, power);
    // Scientific form has one digit before the point, this one has none: 1234.5 prints with
    // exponent 3 and gets pointPos 4.
    d.pointPos = power + 1;
    d.normalize();
    return d;
}

void Decimal::normalize()
{
    std::size_t lead = 0;
    while (lead < digits.size() && digits[lead] == '0') ++lead;
    digits.erase(0, lead);
    // Each leading zero dropped moves the point: "005" with pointPos 1 becomes "5" with pointPos
    // -1, still 0.05.
    pointPos -= static_cast<int>(lead);
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
    if (digits.empty()) {
        pointPos = 0;
        // Zero has one form only, so a negative value rounded away leaves no minus sign.
        negative = false;
    }
}

Decimal Decimal::rounded(int decimals, Rounding mode) const
{
    const int keep = pointPos + decimals;  // digits that stay
    if (keep >= static_cast<int>(digits.size()))
        return *this;
    Decimal r = *this;
    // The first digit lies beyond the place after the cut, so the value is under a tenth of the
    // last kept unit: 0.06 to no decimals is zero.
    if (keep < 0) {
        r.digits.clear();
        r.normalize();
        return r;
    }
    const char next = digits[keep];
    bool up = next > '5';
    if (next == '5') {
        const bool moreAfter = digits.find_first_not_of('0', keep + 1) != std::string::npos;
        const bool prevOdd = keep > 0 && ((digits[keep - 1] - '0') % 2 == 1);
        // On an exact half HalfEven looks at the digit before: 2.5 gives 2, 3.5 gives 4, and 0.5
        // gives 0 as no digit precedes it.
        up = mode == Rounding::HalfAwayFromZero || moreAfter || prevOdd;
    }
    r.digits.resize(keep);
    if (up) {
        int i = keep - 1;
        while (i >= 0 && r.digits[i] == '9') {
            r.digits[i] = '0';
            --i;
        }
        if (i >= 0) {
            ++r.digits[i];
        } else {
            // The carry ran past the first digit: 9.99 to one decimal turns "99" into "100" and
            // pointPos from 1 to 2, which is 10.
            r.digits.insert(r.digits.begin(), '1');
            ++r.pointPos;
        }
    }
    const bool wasNegative = negative;
    r.normalize();
    if (!r.digits.empty())
        r.negative = wasNegative;
    return r;
}

double Decimal::toDouble() const
{
    if (digits.empty())
        return 0;
    const std::string text = "0." + digits + "e" + std::to_string(pointPos);
    double v = 0;
    const auto res = std::from_chars(text.data(), text.data() + text.size(), v);
    // from_chars leaves v unchanged when out of range, so the sign of the exponent chooses between
    // infinity and zero.
    if (res.ec == std::errc::result_out_of_range)
        v = pointPos > 0 ? HUGE_VAL : 0.0;
    return negative ? -v : v;
}

std::optional<std::int64_t> Decimal::scaledWhole(int scale) const
{
    __int128 acc = 0;
    const int count = pointPos + scale;  // digits that form the whole number
    // Twenty digits hold any 64-bit value and fit acc easily; the exact limit is checked at the
    // end.
    if (count > 20)
        return std::nullopt;
    for (int i = 0; i < count; ++i) {
        const int digit = i < static_cast<int>(digits.size()) ? digits[i] - '0' : 0;
        acc = acc * 10 + digit;
    }
    if (negative)
        acc = -acc;
    if (acc > INT64_MAX || acc < INT64_MIN)
        return std::nullopt;
    return static_cast<std::int64_t>(acc);
}

std::string Decimal::wholeDigits() const
{
    if (pointPos <= 0)
        return "0";
    std::string w = digits.substr(0, std::min<std::size_t>(pointPos, digits.size()));
    // Zeros dropped by normalize come back: "5" with pointPos 3 is "500".
    w.append(pointPos - w.size(), '0');
    return w;
}

std::string Decimal::fractionDigits(int decimals) const
{
    std::string f;
    for (int i = 0; i < decimals; ++i) {
        // Negative before the first stored digit: 0.05 has pointPos -1, so two decimals read "05".
        const int idx = pointPos + i;
        f.push_back(idx >= 0 && idx < static_cast<int>(digits.size()) ? digits[idx] : '0');
    }
    return f;
}

}  // namespace ordivo::vb::internal

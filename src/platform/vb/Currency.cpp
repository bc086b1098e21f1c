// Currency arithmetic on whole ten-thousandths with half-to-even rounding.
#include "platform/vb/Currency.h"

#include "platform/vb/Error.h"
#include "platform/vb/internal/Decimal.h"

#include <cmath>

namespace ordivo::vb {

namespace {

using Wide = __int128;

// Each operator below and fromWhole end here: they compute in 128 bits, where a sum or product of
// two 64-bit values cannot wrap, so the range test runs on the exact result before it is narrowed.
Currency checked(Wide raw)
{
    if (raw > INT64_MAX || raw < INT64_MIN)
        throw Error(err::Overflow);
    return Currency::fromRaw(static_cast<std::int64_t>(raw));
}

// n / d rounded half to even.
Wide divideHalfEven(Wide n, Wide d)
{
    Wide q = n / d;
    const Wide r = n % d;
    if (r == 0)
        return q;
    const Wide twice = (r < 0 ? -r : r) * 2;
    const Wide absD = d < 0 ? -d : d;
    // The sign comes from the operands because q may already be 0: -7 / 10 truncates to 0 and must
    // still step to -1.
    const bool negative = (n < 0) != (d < 0);
    // A tie moves only an odd quotient: 25 / 10 stays 2, 35 / 10 becomes 4 and -35 / 10 becomes
    // -4.
    if (twice > absD || (twice == absD && (q % 2 != 0)))
        q += negative ? -1 : 1;
    return q;
}

}  // namespace

Currency Currency::fromDouble(double value)
{
    // NaN and the infinities raise error 6 here, before any decimal conversion.
    if (!std::isfinite(value))
        throw Error(err::Overflow);
    // 15 digits hide binary noise; from 10^11 up they would cut the fourth decimal, so the
    // double's full digits are used there
    const int significant = std::fabs(value) < 1e11 ? 15 : 17;
    const auto d =
        internal::Decimal::fromDouble(value, significant).rounded(4, internal::Rounding::HalfEven);
    const auto raw = d.scaledWhole(4);
    if (!raw)
        throw Error(err::Overflow);
    return fromRaw(*raw);
}

Currency Currency::fromWhole(std::int64_t value)
{
    return checked(static_cast<Wide>(value) * Scale);
}

double Currency::toDouble() const { return static_cast<double>(m_raw) / Scale; }

QString Currency::toString() const
{
    // Widened before negating, since the lowest 64-bit value has no positive counterpart in 64
    // bits.
    const Wide abs = m_raw < 0 ? -static_cast<Wide>(m_raw) : static_cast<Wide>(m_raw);
    const auto whole = static_cast<unsigned long long>(abs / Scale);
    auto frac = static_cast<int>(abs % Scale);
    QString text = m_raw < 0 ? QStringLiteral("-") : QString();
    text += QString::number(whole);
    if (frac != 0) {
        // Padded to four places so that raw 5 reads "0,0005" and not "0,5"; raw 125000 gives
        // "5000", trimmed to "12,5".
        QString digits = QStringLiteral("%1").arg(frac, 4, 10, QLatin1Char('0'));
        while (digits.endsWith(QLatin1Char('0'))) digits.chop(1);
        text += QLatin1Char(',') + digits;
    }
    return text;
}

Currency Currency::operator+(Currency other) const
{
    return checked(static_cast<Wide>(m_raw) + other.m_raw);
}

Currency Currency::operator-(Currency other) const
{
    return checked(static_cast<Wide>(m_raw) - other.m_raw);
}

Currency Currency::operator*(Currency other) const
{
    // The raw product carries the scale twice, so one factor is divided out: 1,5 * 0,0001 is 15000
    // * 1 / 10000, a tie that rounds to raw 2.
    return checked(divideHalfEven(static_cast<Wide>(m_raw) * other.m_raw, Scale));
}

Currency Currency::operator/(Currency other) const
{
    // Zero over zero raises overflow; any other value over zero raises division by zero.
    if (other.m_raw == 0)
        throw Error(m_raw == 0 ? err::Overflow : err::DivisionByZero);
    // Scaling the dividend first keeps the four decimals that the division would otherwise cancel.
    return checked(divideHalfEven(static_cast<Wide>(m_raw) * Scale, other.m_raw));
}

// Negating the lowest raw value raises error 6 instead of wrapping.
Currency Currency::operator-() const { return checked(-static_cast<Wide>(m_raw)); }

}  // namespace ordivo::vb

// The Currency type: a whole number of ten-thousandths, so money adds up exactly.
#pragma once

#include <QMetaType>
#include <QString>

#include <compare>
#include <cstdint>

namespace ordivo::vb {

class Currency {
public:
    static constexpr std::int64_t Scale = 10000;

    constexpr Currency() = default;
    static constexpr Currency fromRaw(std::int64_t tenThousandths)
    {
        return Currency(tenThousandths);
    }
    // The decimal value the double prints as (15 significant digits), rounded half to even to
    // four decimals; error 6 outside the type's range.
    static Currency fromDouble(double value);
    static Currency fromWhole(std::int64_t value);

    constexpr std::int64_t raw() const { return m_raw; }
    double toDouble() const;
    // Italian text as CStr writes it: "12,5", "-0,0001", "1234".
    QString toString() const;

    // Exact arithmetic; products and quotients are rounded half to even to four decimals.
    // Error 6 on overflow, 11 on division by zero.
    Currency operator+(Currency other) const;
    Currency operator-(Currency other) const;
    Currency operator*(Currency other) const;
    Currency operator/(Currency other) const;
    Currency operator-() const;

    constexpr auto operator<=>(const Currency&) const = default;

private:
    constexpr explicit Currency(std::int64_t raw) : m_raw(raw) {}
    std::int64_t m_raw = 0;
};

}  // namespace ordivo::vb

Q_DECLARE_METATYPE(ordivo::vb::Currency)

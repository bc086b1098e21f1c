// Decimal digits of a number, so rounding works on the value as printed, not its binary form.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace ordivo::vb::internal {

enum class Rounding { HalfEven, HalfAwayFromZero };

// value = (negative ? -1 : 1) * 0.d1d2d3... * 10^pointPos; digits carry no leading or trailing
// zeros, and zero is the empty digit string.
struct Decimal {
    bool negative = false;
    std::string digits;
    int pointPos = 0;

    static Decimal fromDouble(double value, int significantDigits = 15);
    // Keeps at most `decimals` digits after the point.
    Decimal rounded(int decimals, Rounding mode) const;
    bool isZero() const { return digits.empty(); }
    double toDouble() const;
    // The value times 10^scale as a whole number; nothing when it does not fit 64 bits.
    // Digits beyond the scale are dropped, so round first.
    std::optional<std::int64_t> scaledWhole(int scale) const;
    // Whole-part digits ("0" for none) and exactly `decimals` fraction digits, no sign.
    std::string wholeDigits() const;
    std::string fractionDigits(int decimals) const;
    void normalize();
};

}  // namespace ordivo::vb::internal

// One number section of a Format pattern applied to a decimal value.
#pragma once

#include "platform/vb/internal/Decimal.h"
#include "platform/vb/internal/FormatPattern.h"

#include <QString>

#include <vector>

namespace ordivo::vb::internal {

struct NumberToken {
    enum Kind { Zero, Hash, Point, Percent, Exponent, Literal } kind;
    QChar c;  // literal character, or the exponent's sign mode ('+' or '-')
};

// A section read once: commas become grouping or scaling and leave no token.
struct NumberLayout {
    std::vector<NumberToken> tokens;
    int pointAt = -1;  // index of the decimal point token
    int exponentAt = -1;
    bool grouping = false;
    int scaleThousands = 0;
    bool percent = false;
};

NumberLayout compileNumber(const Section& section);

// The value's sign is written as a leading "-" only when minus is set (the caller decides by
// section); digits are rounded half away from zero on the decimal value.
QString formatNumber(const NumberLayout& layout, Decimal value, bool minus);

}  // namespace ordivo::vb::internal

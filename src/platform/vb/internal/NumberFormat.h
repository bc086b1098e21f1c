// One number section of a Format pattern applied to a decimal value.
#pragma once

#include "platform/vb/internal/Decimal.h"
#include "platform/vb/internal/FormatPattern.h"

#include <QString>

namespace ordivo::vb::internal {

// The value's sign is written as a leading "-" only when minus is set (the caller decides by
// section); digits are rounded half away from zero on the decimal value.
QString formatNumber(const Section& section, Decimal value, bool minus);

}  // namespace ordivo::vb::internal

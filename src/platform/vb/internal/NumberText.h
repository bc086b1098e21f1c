// Reading numbers and dates from text as the Italian run time does.
#pragma once

#include "platform/vb/internal/Decimal.h"

#include <QStringView>

#include <optional>

namespace ordivo::vb::internal {

// Italian number text ("-1.234,5", "1,5E3", "&HFF") as exact decimal digits.
std::optional<Decimal> readNumber(QStringView text);

}  // namespace ordivo::vb::internal

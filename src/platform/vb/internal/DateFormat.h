// One date section of a Format pattern applied to a date serial.
#pragma once

#include "platform/vb/internal/FormatPattern.h"

#include <QString>

namespace ordivo::vb::internal {

QString formatDate(const Section& section, double serial);

}  // namespace ordivo::vb::internal

// The next code of a series: client and product codes, document numbers, counters.
#pragma once

#include <QString>

namespace ordivo::common {

// "0012/2014" -> "0013/2014", "ORD0099" -> "ORD0100", "A9" -> "A10", "AB" -> "AB000001",
// "" -> "00000001". "" when no next code can be made (8 or more characters without a numeric
// tail, or a number too large to count on exactly).
QString IncrementaCodice(const QString& code);

}  // namespace ordivo::common

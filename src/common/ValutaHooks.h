// The reference-currency window lives in the document conversions, above the currency table that
// opens it; the program's start-up plugs it in. Unset, the table's "Predefinita" stays disabled.
#pragma once

#include <functional>

namespace ordivo::common {

// Shows the reference-currency change modally and returns when it closes.
inline std::function<void()> ApriModValRif;

}  // namespace ordivo::common

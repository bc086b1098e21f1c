// The agency's cash book sits above the agency card that opens it: the program sets this
// opener; until it is set, the card's key opens nothing.
#pragma once

#include <functional>

namespace ordivo::common {

// The cash book of CodAgenziaCorrente, shown modally.
inline std::function<void()> ApriPrimaNota;

}  // namespace ordivo::common

// The commission-invoice register sits above the agency card that opens it: the program sets
// this opener; until it is set, the card's key opens nothing.
#pragma once

#include <QString>

#include <functional>

namespace ordivo::common {

// The register of the agency's commission invoices, filtered on that agency.
inline std::function<void(const QString& pCdAgz)> ApriFattProv;

}  // namespace ordivo::common

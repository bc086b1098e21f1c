// The blocks of the first series of versions, A.41 to A.99.
#pragma once

#include "schema/UpgradeStep.h"

#include <vector>

namespace ordivo::schema {

// In ascending version order, each block's rows in the order they run. No block of the series
// is guarded; each shows the notice before its changes.
std::vector<UpgradeStep> firstSeries();

}  // namespace ordivo::schema

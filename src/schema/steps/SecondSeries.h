// The blocks of the second series up to A.A054, the point where the main window is usable
// again.
#pragma once

#include "schema/UpgradeStep.h"

#include <vector>

namespace ordivo::schema {

// In ascending version order (A.A045, A.A050 and A.A053 have none), the conditional block
// after A.A041 right after it; each block's rows in the order they run. None is guarded.
std::vector<UpgradeStep> secondSeriesToA054();

}  // namespace ordivo::schema

// The blocks of the second series from A.A055 to A.A119: variants, states, discount texts,
// update dates, the promotion rules' counter and the widened names and provinces.
#pragma once

#include "schema/UpgradeStep.h"

#include <vector>

namespace ordivo::schema {

// In ascending version order (A.A064, A.A065, A.A072 to A.A079, A.A088, A.A092, A.A093,
// A.A109 and A.A118 have none); each block's rows in the order they run. None is guarded and
// each shows the notice first.
std::vector<UpgradeStep> secondSeriesA055ToA119();

}  // namespace ordivo::schema

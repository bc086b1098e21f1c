// The last blocks of the second series, A.A120 on, written as rows.
#pragma once

#include "schema/UpgradeStep.h"

#include <vector>

namespace ordivo::schema {

// The blocks from A.A120 up to the current version, in the order the upgrade runs them.
std::vector<UpgradeStep> secondSeriesA120ToA213();

}  // namespace ordivo::schema

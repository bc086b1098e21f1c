// The catalogue of upgrade steps, in ascending version order.
#pragma once

#include "schema/UpgradeStep.h"

#include <span>

namespace ordivo::schema {

std::span<const UpgradeStep> upgradeSteps();

}  // namespace ordivo::schema

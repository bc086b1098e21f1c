// The step catalogue. An archive created by this program is already at the newest version,
// so an empty catalogue still upgrades nothing it creates; older archives' steps join here.
#include "schema/UpgradeSteps.h"

#include <vector>

namespace ordivo::schema {

std::span<const UpgradeStep> upgradeSteps()
{
    static const std::vector<UpgradeStep> steps;
    return steps;
}

}  // namespace ordivo::schema

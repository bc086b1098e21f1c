// One step of the schema upgrade, as the step catalogue lists it in version order.
#pragma once

#include <QString>

#include <functional>

namespace ordivo::schema {

class UpgradeRun;

// When the step shows the upgrade notice window.
enum class NoticeTiming { Before, After, None };

struct UpgradeStep {
    QString version;
    std::function<void(UpgradeRun&)> changes;
    bool guarded = false;  // runs only when no other user holds the archive
    NoticeTiming notice = NoticeTiming::Before;
    bool closesNotice = false;  // closes the notice window after its changes
    // When set, decides whether the step runs instead of "running version below the step's".
    std::function<bool(const QString& running)> runsWhen;
    // When set, decides whether the step raises the running version.
    std::function<bool()> raisesVersion;
};

}  // namespace ordivo::schema

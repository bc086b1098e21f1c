// One version block of the schema upgrade, as the step catalogue lists it in version order.
#pragma once

#include <QString>

#include <functional>
#include <vector>

namespace ordivo::schema {

class UpgradeRun;

// When the block shows the upgrade notice window.
enum class NoticeTiming { Before, After, None };

// One named step of a block; the name is what an error message tells the user.
struct StepCall {
    QString name;
    std::function<void(UpgradeRun&)> run;
};

// A block runs as one transaction that ends by storing its version: it is applied whole or
// not at all, and the next start resumes with the first block not applied.
struct UpgradeStep {
    QString version;
    std::function<void(UpgradeRun&)> changes;  // run before the calls
    std::vector<StepCall> calls;               // in the order the block runs them
    bool guarded = false;  // runs only when no other user holds the archive
    NoticeTiming notice = NoticeTiming::Before;
    bool closesNotice = false;  // closes the notice window after its changes
    // When set, decides whether the block runs instead of "running version below the block's".
    std::function<bool(const QString& running)> runsWhen;
    // When set, decides whether the block raises (and stores) the running version.
    std::function<bool()> raisesVersion;
};

}  // namespace ordivo::schema

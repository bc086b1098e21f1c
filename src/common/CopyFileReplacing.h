// One file copied over another whole or not at all: backups, restores and transfer folders.
#pragma once

#include <QString>

namespace ordivo::common {

// Copies source onto target through a temporary file beside target, so a copy that fails
// half-way leaves the earlier target as it was and no temporary file behind. Empty text on
// success, else what went wrong.
QString copyFileReplacing(const QString& source, const QString& target);

}  // namespace ordivo::common

// A value of a profile file as the maintenance windows read it: a fixed buffer, cut at its
// first NUL and trimmed.
#pragma once

#include <QString>

namespace ordivo::settings { class ProfileFile; }

namespace ordivo::maintenance {

// At most maxChars characters; "" for a missing key.
QString readTrimmedValue(const settings::ProfileFile& ini, const QString& section,
                         const QString& key, int maxChars);

}  // namespace ordivo::maintenance

// A table of a generated archive written as mdb-export writes a Jet file's table (with the
// four-digit date-time format and hex binary the old archive's import asks for): the text the
// import reads, at the generator's volume.
#pragma once

#include <QString>

namespace ordivo::bench {

// Writes the table's rows of the archive at archivePath into csvPath; returns how many.
// Throws std::runtime_error on failure.
long long writeJetExport(const QString& archivePath, const QString& table,
                         const QString& csvPath);

}  // namespace ordivo::bench

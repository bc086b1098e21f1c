// A finished archive cut into pieces of a fixed size and joined again: base.z01, base.z02, ...
// and the last piece under the archive's own name, so the pieces read back as one archive.
#pragma once

#include <QString>
#include <QStringList>

namespace ordivo::zip {

// The piece files of archivePath in order, the archive itself last; just the archive when it
// was not cut.
QStringList pieceFiles(const QString& archivePath);

// Deletes the numbered pieces an earlier cut left beside archivePath (the archive stays).
bool removePieces(const QString& archivePath);

// Cuts archivePath into pieces of pieceSize bytes; the last piece keeps the archive's name.
// Empty text on success, else what went wrong.
QString cutIntoPieces(const QString& archivePath, qint64 pieceSize);

// Writes the pieces of archivePath one after the other into target.
QString joinPieces(const QString& archivePath, const QString& target);

}  // namespace ordivo::zip

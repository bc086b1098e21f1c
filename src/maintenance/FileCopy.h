// Folder copies for backup and restore: each file is replaced whole or not at all.
#pragma once

#include <QString>

namespace ordivo::maintenance {

enum class Existing { Replace, Keep };

// Copies the folder source with its whole tree into target (made when missing); files found
// at the target are replaced or kept. Empty text on success, else the first failure.
QString copyTree(const QString& source, const QString& target, Existing existing);

}  // namespace ordivo::maintenance

// File and folder copies for backup and restore: a file is replaced whole or not at all.
#pragma once

#include <QString>

namespace ordivo::maintenance {

// Copies source onto target through a temporary file beside target, so a copy that fails
// half-way leaves the earlier target as it was. Empty text on success, else what went wrong.
QString copyFileReplacing(const QString& source, const QString& target);

enum class Existing { Replace, Keep };

// Copies the folder source with its whole tree into target (made when missing); files found
// at the target are replaced or kept. Empty text on success, else the first failure.
QString copyTree(const QString& source, const QString& target, Existing existing);

}  // namespace ordivo::maintenance

// Physical names on a PostgreSQL archive: Jet names are case-insensitive, the server's are not
// and stop at 63 bytes, so every name is folded and, when too long, shortened the same way by
// everyone who writes it (the translator and the table builder).
#pragma once

#include <QString>

namespace ordivo::db::internal {

// The name folded to lower case; a fold longer than 63 UTF-8 bytes becomes its first 54 bytes
// (never half a character) + "_" + 8 hex digits of a hash of the whole fold. Written quoted.
QString pgIdentifier(const QString& name);

// The temporary table standing for table of the outside file attached as alias
// ("jet_ext1", "RIGHE" -> "jet_ext1__righe"), as the translator writes it and the runner fills it.
QString pgAttachedTable(const QString& alias, const QString& table);

}  // namespace ordivo::db::internal

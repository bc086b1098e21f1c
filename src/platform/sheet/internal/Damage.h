// The one wording of a damaged outside file: the file, then where in it, then what was wrong.
#pragma once

#include <QString>

namespace ordivo::sheet::internal {

// where: "foglio \"Clienti\", riga 12", "riga 7", or empty before any sheet or line.
[[noreturn]] void raiseDamaged(const QString& file, const QString& where, const QString& what);
[[noreturn]] void raiseMissing(const QString& file);

// "foglio \"name\"" and, when row >= 0, ", riga n" counted from 1.
QString sheetPlace(const QString& sheet, int row);

}  // namespace ordivo::sheet::internal

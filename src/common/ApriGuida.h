// A window's help page: a file of the manual folder among the program's files.
#pragma once

#include <QString>

namespace ordivo::common {

// The page of the manual folder, found as the program's files are found whatever its case, opened
// by the desktop; a page that is missing or that no program took is named in a message.
void ApriGuida(const QString& pagina);

}  // namespace ordivo::common

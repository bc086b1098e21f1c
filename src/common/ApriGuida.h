// A window's help page: a file of the manual folder below the program folder.
#pragma once

#include <QString>

namespace ordivo::common {

// The page found without regard to case under PathProgramma/manuale2008, opened by the desktop;
// nothing looks at the result.
void ApriGuida(const QString& pagina);
QString PercorsoGuida(const QString& pagina);

}  // namespace ordivo::common

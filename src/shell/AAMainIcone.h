// Toolbar pictures the desktop style has no fitting icon for, drawn here so the program
// carries no image files of anyone else's.
#pragma once

#include <QIcon>
#include <QString>

namespace ordivo::shell {

// The drawn icon of a toolbar key; a null icon for keys that use the style's own.
QIcon iconaDisegnata(const QString& key);

}  // namespace ordivo::shell

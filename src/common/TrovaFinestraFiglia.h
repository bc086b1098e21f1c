// Control utilities on our own windows: a child found by its class, a tree's background, the
// start-up registration of controls.
#pragma once

#include "platform/ui/Forward.h"

#include <QString>

namespace ordivo::common {

// The first descendant of parent (depth first, in creation order) whose class name contains
// the text without regard to case; an empty text takes the first descendant. Null when none.
QWidget* TrovaFinestraFiglia(QWidget* parent, const QString& classe);

// Paints the tree and every node (all columns) on that colour.
void ColoraSfondoAlbero(QTreeWidget* albero, const QColor& colore);

// Nothing to register with Qt: always true.
bool InizializzaControlliComuni();

}  // namespace ordivo::common

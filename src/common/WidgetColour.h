// One colour of a widget's palette, for the windows that mark a box's state by its colours.
#pragma once

#include "platform/ui/Forward.h"

#include <QPalette>

namespace ordivo::common {

// Sets role to colour in w's palette; the other roles stay as they were.
void setWidgetColour(QWidget* w, QPalette::ColorRole role, const QColor& colour);

}  // namespace ordivo::common

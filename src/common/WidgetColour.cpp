/*
 * Edits a copy of the widget's palette and sets it back; w must not be null.
 */
#include "common/WidgetColour.h"

#include <QWidget>

namespace ordivo::common {

void setWidgetColour(QWidget* w, QPalette::ColorRole role, const QColor& colour) {
    QPalette p = w->palette();
    p.setColor(role, colour);
    w->setPalette(p);
}

}  // namespace ordivo::common

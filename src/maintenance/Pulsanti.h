// The command buttons of the small maintenance windows, and their row.
#pragma once

#include "platform/ui/Forward.h"

#include <QString>

#include <initializer_list>

namespace ordivo::maintenance {

// Named, and never the default button: Enter in the window presses none of them.
QPushButton* pulsante(QWidget* parent, const char* nome, const QString& testo);
// The buttons in a row at the right.
QHBoxLayout* rigaPulsanti(std::initializer_list<QPushButton*> pulsanti);

}  // namespace ordivo::maintenance

// The button row the collection windows share.
#pragma once

#include "platform/ui/Forward.h"

#include <span>

namespace ordivo::accounts {

// Puls(0..) of the window with those captions, added to riga in order; Enter presses none of
// them, so it stays with the boxes.
void CreaPulsanti(QWidget* finestra, QHBoxLayout* riga, std::span<QPushButton*> puls,
                  std::span<const char* const> titoli);

}  // namespace ordivo::accounts

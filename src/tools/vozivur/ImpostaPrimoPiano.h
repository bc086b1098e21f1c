// A window kept above the others, or an ordinary one again.
#pragma once

#include "platform/ui/Forward.h"

namespace ordivo::vozivur {

// Neither moves nor resizes the window; a visible window stays shown.
void ImpostaPrimoPiano(QWidget* finestra, bool primoPiano);

}  // namespace ordivo::vozivur

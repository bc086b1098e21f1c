// The document-list print as the window runs it.
#pragma once

#include "statistics/orderreports/FStampaDocumentiStampaLogic.h"
#include "platform/ui/Forward.h"

namespace ordivo::statistics {

// The hourglass on and the window disabled, the shared progress window over the staging and the
// narrowing, the report opened and shown through the report window. An error is told as the
// statistics prints word it (its description, a new line, "Errore durante la creazione del
// Report.", critical) and the window stays usable. True when the preview was shown.
bool EseguiStampaDocumenti(QWidget* window, const SceltaStampaDocumenti& s,
                           const common::clsCampiRagg& campi);

}  // namespace ordivo::statistics

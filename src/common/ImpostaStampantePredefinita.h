// The default-printer switch of the fax hand-over. Faxes go through the fax layer here, so the
// system's default printer is never changed: the call only tells which one it is.
#pragma once

#include <QString>

namespace ordivo::common {

// Returns the default printer's name ("0" when there is none); nuovoDevice is not applied.
QString ImpostaStampantePredefinita(const QString& nuovoDevice);

}  // namespace ordivo::common

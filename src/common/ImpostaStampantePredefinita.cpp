// The default printer, read and left as it is.
#include "ImpostaStampantePredefinita.h"

#include <QPrinterInfo>

namespace ordivo::common {

QString ImpostaStampantePredefinita(const QString& nuovoDevice)
{
    Q_UNUSED(nuovoDevice);
    const QString current = QPrinterInfo::defaultPrinterName().trimmed();
    return current.isEmpty() ? QStringLiteral("0") : current;
}

}  // namespace ordivo::common

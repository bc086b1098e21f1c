// The fiscal-regime and withholding-type lists of the firm and agency cards: the whole item text
// is stored, its first four characters are the electronic-invoice code.
#pragma once

#include <QStringList>

namespace ordivo::common {

const QStringList& ListaRegimiFiscali();
const QStringList& ListaTipiRitenuta();

}  // namespace ordivo::common

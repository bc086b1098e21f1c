// The operations of the order window's "Gestione Documento" tab that live in higher subsystems
// (stock, offer conversion; invoicing and the invoice view are the order window's own), reached through hooks the program's
// start-up plugs in. Unset, the control that would call one stays disabled.
#pragma once

#include "platform/db/Forward.h"

#include <QDate>
#include <QString>

#include <functional>

namespace ordivo::common {

// The delivery note generated from the staged rows and header of the scratch file locale;
// tipo "O" order, "F" invoice; x, y in twips (negative: centred).
using GeneraBollaFn = std::function<void(db::Database& locale, db::Recordset& righe, db::Recordset& testata,
                                         bool piuDitte, const QString& tipo, int x, int y)>;
inline GeneraBollaFn GeneraBolla;

// The manual conversion window of an offer; returns when the user has finished there.
using ApriOff2OrdFn = std::function<void(qint32 idOfferta)>;
inline ApriOff2OrdFn ApriOff2Ord;

}  // namespace ordivo::common

// The operations of the order window's "Gestione Documento" tab that live in higher subsystems
// (stock, offer conversion; invoicing and the invoice view are the order window's own), reached through hooks the program's
// start-up plugs in. Unset, the control that would call one stays disabled.
#pragma once

#include <QDate>
#include <QString>

#include <functional>

namespace ordivo::db { class Recordset; }

namespace ordivo::common {

// The delivery note generated from the staged rows and header; x, y in twips.
using GeneraBollaFn = std::function<void(db::Recordset& righe, db::Recordset& testata,
                                         bool piuDitte, const QString& tipo, int x, int y)>;
inline GeneraBollaFn GeneraBolla;

// The manual conversion window of an offer; returns when the user has finished there.
using ApriOff2OrdFn = std::function<void(qint32 idOfferta)>;
inline ApriOff2OrdFn ApriOff2Ord;

}  // namespace ordivo::common

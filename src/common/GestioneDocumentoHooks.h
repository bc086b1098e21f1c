// The operations of the order window's "Gestione Documento" tab that live in higher subsystems
// (invoicing, stock, offer conversion; the invoice view is FDettOrd::ApriFattura), reached through hooks the program's
// start-up plugs in. Unset, the control that would call one stays disabled.
#pragma once

#include <QDate>
#include <QString>

#include <functional>

namespace ordivo::db { class Recordset; }

namespace ordivo::common {

// "Crea" of the invoicing panel: the invoice made from the order, every product still to invoice
// (tutti) or a manual selection; true when an invoice was made.
using CreaFatturaDaOrdineFn = std::function<bool(qint32 idOrdine, const QString& numero,
                                                 const QDate& data, bool tutti)>;
inline CreaFatturaDaOrdineFn CreaFatturaDaOrdine;

// The delivery note generated from the staged rows and header; x, y in twips.
using GeneraBollaFn = std::function<void(db::Recordset& righe, db::Recordset& testata,
                                         bool piuDitte, const QString& tipo, int x, int y)>;
inline GeneraBollaFn GeneraBolla;

// The manual conversion window of an offer; returns when the user has finished there.
using ApriOff2OrdFn = std::function<void(qint32 idOfferta)>;
inline ApriOff2OrdFn ApriOff2Ord;

}  // namespace ordivo::common

// The app's new orders as orders of the archive: numbered by their firm's counter, completed
// with the client's terms and the products' commissions, recalculated.
#pragma once

#include "exchange/ipad/ImportaTabelleIPad.h"

#include <QString>
#include <QStringList>

namespace ordivo::exchange::ipad {

struct EsitoOrdiniIPad {
    int importati = 0;
    int presenti = 0;      // already in the archive under their number or imported before
    QStringList esclusi;   // one line per order left out: number, client, firm, date, reason
};

// Every order of ORDERS that the archive does not hold yet, in file order, each in a
// savepoint of the caller's transaction: one that fails leaves nothing (no header, no row, no
// counter moved) and is named in esclusi, and the next one is imported. ivaBase is the
// default VAT rate every new order takes.
EsitoOrdiniIPad ImportaOrdiniIPad(const LetturaIPad& lettura, const QString& ivaBase);

}  // namespace ordivo::exchange::ipad

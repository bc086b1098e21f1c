// Due dates of invoice instalments, and the months in which a client does not pay.
#pragma once

#include "platform/db/Forward.h"

#include <QDate>
#include <QString>

namespace ordivo::common {

// Moves date forward month by month out of the months the client's mask excludes (position 1 is
// January; "0" pays, anything else does not; a short mask pays in the missing months). A day the
// next month lacks shrinks (31 January -> 28 February, 31 March -> 30 April) and never grows
// back. A mask that excludes every month gives the date unchanged: there is nowhere to go.
QDate PosticipaMesiEsclusi(const QDate& date, const QString& mask);

// True when the month mask excludes all twelve months.
bool EscludeTuttiIMesi(const QString& mask);

// Date of instalment n of the payment method (a MODPAGAM row: SCn days, MODO, GG_EXTRA) from the
// base date, moved out of the client's excluded months. False, with the outputs untouched, when
// the method has no days for that instalment; otherwise sets date, and sets postponed when the
// month mask moved the date (it never clears it). A Null day count raises the run time's error 94.
bool CalcolaDataScadenza(QDate& date, int n, const db::Recordset& method, const QDate& base,
                         const QString& mask, bool& postponed);

}  // namespace ordivo::common

// The holiday test of the planning: weekend days on request and the Italian public holidays.
#pragma once

#include <QDate>
#include <QDateTime>

namespace ordivo::common {

// True when the date is a Saturday or Sunday to skip, or a public holiday (fixed days, 2 June
// and Easter Monday). A time of day does not matter.
bool GiornoFestivo(const QDate& data, bool saltaSabato, bool saltaDomenica);
bool GiornoFestivo(const QDateTime& data, bool saltaSabato, bool saltaDomenica);

// Easter Sunday of a Gregorian year.
QDate domenicaDiPasqua(int anno);

}  // namespace ordivo::common

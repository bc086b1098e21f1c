// The free notes of the delivery note a header record holds.
#pragma once

#include "platform/db/Forward.h"

#include <QString>

namespace ordivo::stock {

// NOTE of the header, the empty text for Null.
QString LeggiNoteDdt(const db::Recordset& testata);
// Stores the text as NOTE, into the edit already pending when there is one; an empty text
// stores nothing, so the stored notes stay. Throws when the archive refuses the text.
void SalvaNoteDdt(db::Recordset& testata, const QString& note);

}  // namespace ordivo::stock

// A product's notes as the notes window reads and writes them on the caller's row.
#pragma once

#include "platform/db/Forward.h"

#include <QDateTime>
#include <QString>

namespace ordivo::masterdata {

// The current row's NOTE, empty when Null; empty without a current row.
QString LeggiNote(const db::Recordset& rs);
// Writes testo into NOTE (an empty text, never Null) on every close; LASTUPDATE moves only when
// the text differs from letto, so an exchange carries a real change. Failures are dropped: the
// window closes all the same and the row keeps its position.
void SalvaNote(db::Recordset& rs, const QString& letto, const QString& testo,
               const QDateTime& adesso);

}  // namespace ordivo::masterdata

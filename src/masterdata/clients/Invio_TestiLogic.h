// The log of a text mailed to clients (INVIO_TESTI): the recipients of one file name, their
// deletion and the selection of their print.
#pragma once

#include "platform/db/Forward.h"

#include <QString>

namespace ordivo::masterdata {

// Every recipient logged for the file name, in every sending of it.
db::Recordset InviiTesto(db::Database& db, const QString& pNomefile);

// Deletes every row logged for the file name; the number of rows deleted.
int CancellaInviiTesto(db::Database& db, const QString& pNomefile);

// The report selection that prints exactly the rows the window lists.
QString SelezioneInviiTesto(const QString& pNomefile);

}  // namespace ordivo::masterdata

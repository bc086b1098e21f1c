// The one-off conversion of the order rows: each row takes its header's kind, and the rows'
// index on client, kind, number and date is made again.
#pragma once

#include "platform/db/Forward.h"

#include <QString>

#include <functional>

namespace ordivo::maintenance {

// Told the share done, in percent.
using AvanzamentoConvOff = std::function<void(int percento)>;

// The index NUMORD of DETT_ORD as the schema defines it, in place of Numord.
void RicreaIndiceNumord(db::Database& db);

// Refused (false, nothing changed) while another connection holds the archive. Otherwise, in
// one transaction, DETT_ORD.LIB3 becomes "Offerta" where the header of the same client, number
// and date has TIPODEP exactly "Offerta" and "Ordine" where it has anything else (the header
// with the highest key where two match), and RicreaIndiceNumord runs.
bool EseguiConvOff(db::Database& db, const AvanzamentoConvOff& avanzamento = {});

}  // namespace ordivo::maintenance

// Steps of version A.52 that code the activity types and make the plans and greige tables, and
// the purchase-history indexes of A.A150.
#pragma once

#include "platform/db/Forward.h"

namespace ordivo::schema {

// The activity types numbered "001"… in description order beside "000" (unknown), their code
// made unique, and the activities' types turned from descriptions into codes.
void CodificaTipiAttivita(db::Database& db);
void CreaTabellaImpGreg(db::Database& db);          // IMPGREG, no index
void CreaTabellaPianificazioni(db::Database& db);   // PIANIFICAZIONI, unique KEY on COD
void CreaIndiciStorCli(db::Database& db);           // STORCLI2 and codcli, errors ignored

}  // namespace ordivo::schema

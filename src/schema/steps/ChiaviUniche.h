// Keys older archives let repeat, made unique after the rows that would break them are removed
// or renumbered. Each step does nothing when its index already has the property it gives.
#pragma once

#include "platform/db/Forward.h"

namespace ordivo::schema {

// MODPAGAM: one row per code (the first stored), unique index MODPAGAM on COD.
void RendiUnicoCodicePagamenti(db::Database& db);
// DESTINAZ: a repeated client and number renumbered above the client's highest number,
// unique index DESTINAZ on CODCLI, NUM.
void RinumeraDestinazioni(db::Database& db);
// FORNIT: firms without a code removed when nothing names them, one row per code (the first
// stored), unique index CODICE on COD.
void RendiUnicoCodiceDitte(db::Database& db);
// CLIENTI: the same for the clients' codes, unique index CLICOD on CODICE.
void RendiUnicoCodiceClienti(db::Database& db);

}  // namespace ordivo::schema

// The data steps of one statement each: values later versions read, set once per archive by
// their block.
#pragma once

#include "platform/db/Forward.h"

namespace ordivo::schema {

void ImpostaQPrezProdotti(db::Database& db);    // every product's QPREZ set to 1
void ImpostaQPrezListini(db::Database& db);     // every price-list row's QPREZ set to 1
void ImpostaTipoRigaOrdini(db::Database& db);   // order rows without a type become "Ordine"
void ImpostaTipoAttNoteCli(db::Database& db);   // activities without a party kind: clients'
void ImpostaProvvIncassate(db::Database& db);   // paid commissions: collected = document's
// CONTATTI_DITTE.TIPO added when missing; commission invoices without the cash-VAT mark get "N".
void InizializzaIvaCassa(db::Database& db);
// Each agency's bank as a BANCHE row of kind "AGZ", marked default, unless it has one.
void CaricaBancheAgenzia(db::Database& db);

}  // namespace ordivo::schema

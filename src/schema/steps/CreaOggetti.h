// Steps that add a table, a counter or an index through the catalogue, each only when its
// object is missing by name.
#pragma once

#include "platform/db/Forward.h"

#include <QString>

namespace ordivo::schema {

void AggiungiIdRigaFattProv(db::Database& db);     // counter FATTPROV.ID_RIGA
void CreaIndiceIdRigaFattProv(db::Database& db);   // index ID_RIGA of FATTPROV
void CreaTabellaRegole(db::Database& db);          // REGOLE with its index IDSEL
void CreaTabellaTipiProdotto(db::Database& db);    // TIPI_PRODOTTO, unique index ID_TAB
void AggiungiIdContatto(db::Database& db);         // counter and index ID_CONTATTO
void CreaIndiceIdFatDettOrd(db::Database& db);     // index ID_FATTURE of DETT_ORD
void CreaIndiceCodCliNoteCli(db::Database& db);    // index ID_CLIENTE of NOTECLI
void CreaIndiceIdOrdDettFat(db::Database& db);     // index ID_ORDINI of DETT_FAT
void CreaTabellaPromoDinamiche(db::Database& db);   // PROMO_DINAMICHE, primary COD
void CreaTabellaPromoDefinizioni(db::Database& db); // PROMO_DEFINIZIONI, primary CODICE
void CreaTabellaPromoClienti(db::Database& db);     // PROMO_CLIENTI, the client rules
void CreaTabellaPromoProdotti(db::Database& db);    // PROMO_PRODOTTI, the product rules
void CreaRelazioniPromo(db::Database& db);          // DEF_CLI and DEF_PROD, cascading
void CreaTabellaLinkDocumenti(db::Database& db);    // LINK_DOCUMENTI, no primary key
void CreaTabellaBanche(db::Database& db);           // BANCHE, primary ID
// A counter field when the table has no field of that name (in any case); errors ignored.
void AggiungiCampoContatore(db::Database& db, const QString& table, const QString& field);

}  // namespace ordivo::schema

// Steps that add a table, a counter or an index through the catalogue, each only when its
// object is missing by name.
#pragma once

namespace ordivo::db { class Database; }

namespace ordivo::schema {

void AggiungiIdRigaFattProv(db::Database& db);     // counter FATTPROV.ID_RIGA
void CreaIndiceIdRigaFattProv(db::Database& db);   // index ID_RIGA of FATTPROV
void CreaTabellaRegole(db::Database& db);          // REGOLE with its index IDSEL
void CreaTabellaTipiProdotto(db::Database& db);    // TIPI_PRODOTTO, unique index ID_TAB
void AggiungiIdContatto(db::Database& db);         // counter and index ID_CONTATTO
void CreaIndiceIdFatDettOrd(db::Database& db);     // index ID_FATTURE of DETT_ORD
void CreaIndiceCodCliNoteCli(db::Database& db);    // index ID_CLIENTE of NOTECLI
void CreaIndiceIdOrdDettFat(db::Database& db);     // index ID_ORDINI of DETT_FAT

}  // namespace ordivo::schema

// Schema changes of the first series that add a table or fields when missing, and fill what
// the new fields need.
#pragma once

#include "platform/db/Forward.h"

namespace ordivo::schema {

void CreaTabellaContattiDitte(db::Database& db);   // CONTATTI_DITTE with its index KEY
void AllargaCodAgente(db::Database& db);           // COD_AGENTE to 30 in three tables
// VALUTE.RIF, with the currency PRODOTTI's property VALUTA0 names marked as the reference.
// False when RIF was made but no currency matched: the caller tells the user after the block,
// never while its transaction holds the archive.
bool ImpostaValutaRiferimento(db::Database& db);
inline constexpr const char* kProblemiValute = "Problemi in fase di aggiornamento valute...";
// CAMPO_LIBERO_1 to _10 of VENDITE and FATTURE with their properties Nome, Attivo, Opzioni.
void CreaCampiLiberi(db::Database& db);
void AggiungiTipoContattiDitte(db::Database& db);  // CONTATTI_DITTE.TIPO, "D" where empty
void AggiungiRifGreggioDettOrd(db::Database& db);  // the order row's greige references
void AggiungiRigaGreggioDettOrd(db::Database& db); // and its greige row

}  // namespace ordivo::schema

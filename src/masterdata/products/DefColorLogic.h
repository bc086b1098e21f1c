// A product's colours: one list per product code (PRODCOL), shared by every firm with that code,
// fed by and feeding back the general colour table COLORI; and the copy of a product.
#pragma once

#include "masterdata/products/FVariantiLogic.h"

#include "platform/db/Forward.h"

#include <QString>

#include <optional>

namespace ordivo::masterdata {

// The product's colour rows; the product code is the only parameter.
QString QueryColoriProdotto();

// The general description of a colour; nothing when COLORI lacks the code.
std::optional<QString> DescrizioneColore(db::Database& principale, const QString& idColore);
void AggiungiColoreGenerale(db::Database& principale, const QString& idColore,
                            const QString& descrizione);

inline constexpr const char* kColoreNonDefinito =
    "Colore non definito, deve essere aggiunto alla tabella colori ?";
inline constexpr const char* kDescrizioneVariata =
    "La descrizione del colore è stata variata. Aggiornare anche la tabella generale colori ?";

// What a changed description of the product's colour does to the general one.
enum class RitornoDescrizione { Nulla, Scrivi, Chiedi };
RitornoDescrizione ConfrontaDescrizione(db::Database& principale, const QString& idColore,
                                        const QString& descrizione);
void ScriviDescrizioneGenerale(db::Database& principale, const QString& idColore,
                               const QString& descrizione);

// Gives the product every general colour: a missing one is added, the first row of a present
// one takes the general description again; both stamp LASTUPDATE. One transaction.
void AggiungiTuttiColori(db::Database& principale, const QString& idProd);

// The general colours for the picker, in the given column's order (code, description); the
// pick column sorts by the picks in memory.
ElencoScelte CaricaColori(db::Database& principale, int colonna, bool discendente);
void OrdinaPerScelta(ElencoScelte& elenco, bool discendente);
// Adds the picked colours to the product, a colour it already has again. One transaction.
int AggiungiColoriScelti(db::Database& principale, const QString& idProd,
                         const ElencoScelte& elenco);

// Copies a product under a new code: every field of the firm's row, DESCR as text, LASTUPDATE
// now; nothing of other lists, colours or variants. Raises the engine's error when the firm
// already uses the code.
void CopiaArticolo(db::Database& principale, const QString& codice, const QString& fornitore,
                   const QString& nuovoCodice);

}  // namespace ordivo::masterdata

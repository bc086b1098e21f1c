// The prompt and code picker's rules apart from its window.
#pragma once

#include <QString>

namespace ordivo::masterdata {

// The code source: the description and code fields of a table, by description. The three
// names are the callers' own fixed names, never typed text.
QString QueryCodici(const QString& tabella, const QString& campoDescr, const QString& campoCod);
// The prompt shown above the answer: "Inserire ..." when the caller gave none.
QString TestoRichiesta(const QString& descrizione);
inline constexpr auto kNessunValore = "Nessun valore da selezionare";

// How the window comes in: sliding in from the left edge, repainting the caller or not, or
// simply centred.
enum class Comparsa { ScorriRidisegnando, Scorri, Centrata };
Comparsa ComparsaDa(int tipoComparsa);
// The left position after step (1..100) of the slide from partenza to arrivo, whole units.
int PosizioneScorrimento(int partenza, int arrivo, int passo);

}  // namespace ordivo::masterdata

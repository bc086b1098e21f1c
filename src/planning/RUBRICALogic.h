// The personal phone book apart from its window: the bound fields and their limits, the card
// read and saved, the letter jump, the deletion and the grid's cell check.
#pragma once

#include "platform/db/Forward.h"

#include <QString>

#include <array>

namespace ordivo::planning {

// One bound box: its index among the window's boxes, the field, the label, the box's input
// limit and its grid column (-1 for none).
struct CasellaRubrica {
    int indice;
    const char* campo;
    const char* etichetta;
    int massimo;
    int colonna;
};

inline constexpr int kCaselleRubrica = 16;
inline constexpr int kCasellaNome = 1;
inline constexpr int kCasellaStato = 5;  // the IBAN's country: not bound
inline constexpr int kCasellaAbi = 11;
inline constexpr int kCasellaCab = 12;
inline constexpr int kCasellaCin = 13;
inline constexpr int kCasellaConto = 14;
inline constexpr int kCasellaIban = 15;

extern const std::array<CasellaRubrica, 15> kCampiRubrica;

// The grid's columns in order: caption and field.
struct ColonnaRubrica {
    const char* didascalia;
    const char* campo;
};
extern const std::array<ColonnaRubrica, 9> kColonneRubrica;

// The boxes' texts by box index.
using SchedaRubrica = std::array<QString, kCaselleRubrica>;

// The whole book in name order, so the letter jump lands on the first name at or after it.
QString QueryRubrica();

// The current card's bound fields; every box empty without a current card.
SchedaRubrica LeggiScheda(const db::Recordset& rs);

enum class EsitoScheda { Nessuno, Salvata, Abbandonata };

// Writes the boxes into a new card (nuova) or into the current one. A card whose name is blank
// is not saved: the book then stands on its last card. An empty address goes in as one blank,
// which the book's prints have always shown; the other empty boxes stay empty.
EsitoScheda SalvaScheda(db::Recordset& rs, const SchedaRubrica& scheda, bool nuova);

// The first card, in the book's order, whose name sorts at or after the letter of index
// (0 "A" to 25 "Z"); false when none does, the current card kept.
bool CercaIniziale(db::Recordset& rs, int indice);

// Deletes the current card and stands on the one before it, or on the new first card when it
// was the first; false without a current card.
bool EliminaScheda(db::Recordset& rs);

// Whether a cell typed into the grid's column is longer than that column takes.
bool CellaTroppoLunga(int colonna, const QString& testo);

}  // namespace ordivo::planning

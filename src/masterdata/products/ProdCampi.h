// The product card's boxes as data: product fields, their labels and kinds, and the list boxes'
// labels; one table each, read by the card when it builds and binds them.
#pragma once

#include "platform/ui/Forward.h"

#include <QString>

#include <array>

namespace ordivo::masterdata {

// The card right-aligns the boxes of kind Numero when it builds them.
enum class TipoCampo { Testo, Numero, Data };
enum class PostoCampo { Testata, Confezione };

// One product box. max is the longest text, in characters, that a single-line box accepts.
struct CampoProdotto {
    const char* campo;
    const char* etichetta;
    TipoCampo tipo;
    int max;
    PostoCampo posto;
    bool commutato;  // editable only in edit mode
};

// An entry's position is its box number: it indexes m_txtFld and m_etichette, forms the name
// TxtFld_n and appears as a bare number in Prod.cpp's layout lists. Inserting or reordering
// entries therefore shifts all of these, and the size must stay equal to Prod::kCampi. Of the
// entries marked false, LINEA, FORNITORE, RangeTaglia and COD_TIPO have boxes that are disabled
// for typing and filled from a combo or the size finder.
inline constexpr std::array<CampoProdotto, 20> kCampiProdotto = {{
    {"CODICE", "Codice prodotto:", TipoCampo::Testo, 30, PostoCampo::Testata, true},
    {"COD_CLIENTE", "Cod. Ordinam.:", TipoCampo::Testo, 15, PostoCampo::Testata, true},
    {"COD_AGENTE", "Codice Rif.Age.:", TipoCampo::Testo, 30, PostoCampo::Testata, true},
    {"DESCR", "Descrizione:", TipoCampo::Testo, 255, PostoCampo::Testata, true},
    {"LINEA", " Linea di Vendita:", TipoCampo::Testo, 10, PostoCampo::Testata, false},
    {"FORNITORE", "Ditta Mandante:", TipoCampo::Testo, 8, PostoCampo::Testata, false},
    {"GG_CONS", "Giorni consegna:", TipoCampo::Numero, 3, PostoCampo::Testata, true},
    {"CODBAR", "Codice a barre:", TipoCampo::Testo, 30, PostoCampo::Testata, true},
    {"RangeTaglia", "Tipo di taglia:", TipoCampo::Testo, 4, PostoCampo::Testata, false},
    {"UNM", "Unità di misura:", TipoCampo::Testo, 8, PostoCampo::Confezione, true},
    {"GIACENZA", "Giacenza:", TipoCampo::Numero, 10, PostoCampo::Testata, true},
    {"SCMIN", "Scorta minima:", TipoCampo::Numero, 10, PostoCampo::Testata, true},
    {"QTAMIN", "Q.tà Min. Ord.:", TipoCampo::Numero, 10, PostoCampo::Confezione, true},
    {"COD_TIPO", "Tipo prodotto:", TipoCampo::Testo, 15, PostoCampo::Testata, false},
    {"ASSEGNAZIONE_MAX", "Assegnazione", TipoCampo::Numero, 10, PostoCampo::Confezione, true},
    {"QTA_DISPONIBILE", "Qta. Dispon.", TipoCampo::Numero, 10, PostoCampo::Confezione, true},
    {"DATA_ASSEGNAZIONE", "Data Assegn.", TipoCampo::Data, 10, PostoCampo::Confezione, true},
    {"QPREZ", "Prezzo riferito a n° pz:", TipoCampo::Numero, 10, PostoCampo::Confezione, false},
    {"DESCR2", "Dettaglio:", TipoCampo::Testo, 100, PostoCampo::Testata, true},
    {"SHELFLIFE", "Shelf Life:", TipoCampo::Numero, 10, PostoCampo::Confezione, true},
}};
// Positions in the table above, kept in step by hand: kCampoUnm is 9 because "UNM" is the tenth
// entry.
inline constexpr int kCampoCodice = 0;
inline constexpr int kCampoDescr = 3;
inline constexpr int kCampoLinea = 4;
inline constexpr int kCampoDitta = 5;
inline constexpr int kCampoTaglia = 8;
inline constexpr int kCampoUnm = 9;
inline constexpr int kCampoTipo = 13;
inline constexpr int kCampoQprez = 17;

// Commerciale and Sconti are two groups on the economic tab; Confezione is the packaging tab.
enum class PostoValore { Commerciale, Sconti, Confezione };
struct ValoreMostrato {
    const char* etichetta;
    PostoValore posto;
    // Longest text in characters; 0 sets no limit.
    int max;
    int valuta;  // currency label beside it, -1 none
};
// Position is again the number used by the card, here for m_txtFldRel and TxtFldRel_n. Entries 5
// to 8 have no label because they follow "Sconti :" on the same line. The currency slots 0 to 5
// are each used once; a repeated slot would overwrite the pointer to the earlier label in
// m_lValuta.
inline constexpr std::array<ValoreMostrato, 23> kValoriMostrati = {{
    {"Prezzo unitario:", PostoValore::Commerciale, 12, 0},
    {"Imp. fabbric.:", PostoValore::Commerciale, 10, 1},
    {"Costo acquisto:", PostoValore::Commerciale, 10, 2},
    {"Aliquota IVA:", PostoValore::Commerciale, 0, -1},
    {"Sconti :", PostoValore::Sconti, 10, -1},
    {"", PostoValore::Sconti, 10, -1},
    {"", PostoValore::Sconti, 10, -1},
    {"", PostoValore::Sconti, 10, -1},
    {"", PostoValore::Sconti, 10, -1},
    {"Sconto Ass.:", PostoValore::Sconti, 10, 3},
    {"P.Agenzia:", PostoValore::Sconti, 10, -1},
    {"P.SubAgente:", PostoValore::Sconti, 10, -1},
    {"Confezione da:", PostoValore::Confezione, 10, -1},
    {"Peso Unitario:", PostoValore::Confezione, 10, -1},
    {"Pz x Pallet:", PostoValore::Confezione, 10, -1},
    {"Numero strati:", PostoValore::Confezione, 10, -1},
    {"Pezzi x Strato:", PostoValore::Confezione, 10, -1},
    {"Trasp. in %:", PostoValore::Commerciale, 10, -1},
    {"Su unità di peso", PostoValore::Sconti, 10, 4},
    {"Su unità di peso", PostoValore::Sconti, 10, 5},
    {"Cod.Pro.Listino:", PostoValore::Confezione, 50, -1},
    {"Trasporto unitario:", PostoValore::Commerciale, 10, -1},
    {"Margine", PostoValore::Commerciale, 10, -1},
}};

// The text of a card box, a line or a multi-line one.
QString testoDi(QWidget* w);

}  // namespace ordivo::masterdata

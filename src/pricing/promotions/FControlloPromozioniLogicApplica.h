// Writing the chosen promotion into the order rows its ticked entries stand for.
#pragma once

#include "pricing/promotions/FControlloPromozioniLogic.h"

#include <vector>

namespace ordivo::ui { class Prompter; }

namespace ordivo::pricing {

// Bits of DETT_ORD.PROMO_FLAG_STATO.
namespace statopromo {
inline constexpr int Sconti = 1;
inline constexpr int Merce = 2;
inline constexpr int PrezzoNetto = 4;
inline constexpr int ScontoCondizionato = 8;
inline constexpr int ValoreCondizionato = 16;
inline constexpr int Escluso = 128;
}  // namespace statopromo

struct SceltaPromozione {
    const Candidato* promo = nullptr;
    double fattConv = 1;  // the document's FATTCONV
    bool inSellInExtra = false;
    const std::vector<VoceProposta>* voci = nullptr;  // spuntata = the tick as the user left it
    bool marcaNonSelezionati = true;                   // ChkFlagPromo
};

// Asks for confirmation, then writes each ticked entry into its row of righe (found by RIGA) and
// marks the rows of unticked entries. False when the user declined: nothing written.
bool ApplicaPromozione(const SceltaPromozione& s, db::Recordset& righe, ui::Prompter& prompter);

// The document's conversion factor: FATTCONV of the header idKey staged beside the rows in
// fileRighe (empty: in the archive); 1 when not set.
double FattoreDocumento(db::Database& main, const QString& fileRighe, qint32 idKey);

}  // namespace ordivo::pricing

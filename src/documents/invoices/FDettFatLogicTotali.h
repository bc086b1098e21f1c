// The invoice's totals as the bottom panel shows them after a recount, the manual rounding of
// the total and the checks of the expense and commission boxes.
#pragma once

#include "platform/db/Forward.h"

#include <QString>

#include <optional>

namespace ordivo::documents {

struct TotaliFattura {
    double ImportoRitenuta = 0;  // the withholding shown, stored back in RITIMP
    double totale = 0;
    QString TxtRitAcc, TxtPAgz, TxtPAge, TxtSconti, LMediaA, LMediaS, TxtImpfabb, TxtTotSpese,
        TxtTotIva, TxtTotNetto, TxtTotLordo, TxtPeso, TraspPerc;
};
// The recounted header with the engine's discount and expense totals. The withholding is the
// engine's RITIMP (its base leaves other expenses out); with a rate it reduces the total.
TotaliFattura totaliFattura(const db::Recordset& header, double totaleSconti,
                            double totaleSpese);

// The rounding that makes the total what the user typed: "0" drops it; a point is a decimal
// comma. Nothing, with `errore` set, when the answer is no number; nothing and no error when
// there is nothing to ask (no total, or an empty answer).
std::optional<double> nuovoArrotondamento(const QString& risposta, const QString& totaleMostrato,
                                          double arrotondamentoAttuale, QString& errore);

// ValidaCampiCE: what a box holding no number becomes.
QString numeroOZero(const QString& testo);
// importoSpesa (an expense box left) is the order window's, in FDettOrdLogicCampi.h.

}  // namespace ordivo::documents

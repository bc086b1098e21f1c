// The order of the steps matters: the terms read the client and the firm just taken.
#include "documents/linetools/AggiornamentoParti.h"

namespace ordivo::documents {

void AggiornamentoParti::aggiornaDaParti() {
    AggiornaDatiCli();
    AggiornaDatiDitta();
    AggiornaRelCliDit();
    AggiornaCondEc();
    AggiornaProvv();
    AggiornaScFin();
}

}  // namespace ordivo::documents

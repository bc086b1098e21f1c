// The purchase history rebuilt from the order rows: one row per client, firm, product and
// destination that it lacks.
#pragma once

#include "platform/db/Forward.h"

#include <QString>

#include <functional>

namespace ordivo::maintenance {

struct EsitoRicStorcli {
    int elaborati = 0;  // order rows with their header (P)
    int totale = 0;     // T
    int aggiunti = 0;   // history rows added (A)
};

// Told after each chunk of order rows, with the counts so far.
using AvanzamentoRicStorcli = std::function<void(const EsitoRicStorcli&)>;

// In one transaction, chunk by chunk of clients. For each client, firm, product and
// destination (a Null destination is 0) the history lacks, the order row that comes first by
// header key and row number gives the new row's date, quantity and discount. A destination 0
// matches a history row of any destination, as do later rows once the first has been added:
// its row is added only when the history has none of that client, firm and product and no row
// of another destination comes before it. Order rows without client, firm or product add
// nothing (such history rows are orphans).
EsitoRicStorcli EseguiRicStorcli(db::Database& db, const AvanzamentoRicStorcli& avanzamento = {},
                                 int righePerBlocco = 50000);

// "Elaborato record P di T. Aggiunti:A"
QString RigaAvanzamentoRicStorcli(const EsitoRicStorcli& esito);

}  // namespace ordivo::maintenance

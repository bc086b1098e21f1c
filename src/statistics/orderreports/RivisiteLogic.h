// Clients due for a visit as plain data: the opening's update, the grid's search and the print.
#pragma once

#include "statistics/frame/StatisticsFrameLogic.h"

#include <QDate>
#include <QVariant>

namespace ordivo::statistics {

struct SceltaRivisite {
    QDate dal;
    QDate al;
    // AGENTI.CODAGE and ZONE.DESCR.
    FiltroScelto agente{QStringLiteral("Solo i clienti dell'agente:"), false, std::nullopt};
    FiltroScelto zona{QStringLiteral("Solo i clienti della zona:"), false, std::nullopt};
    std::optional<QString> agenteRistretto;  // a restricted user's own agent, whatever the choice
};

// Every client without an interval gets "0"; the number of clients written.
int AggiornaPeriodicita(db::Database& db);

// The due clients for the grid, the agent and zone as ? values in order: all clients with an
// interval above 0; an agent's, once each; a restricted user's, once per term of his agent.
std::pair<QString, QVariantList> RicercaRivisite(const SceltaRivisite& s);

// The print: an interval above 0 and a last visit always, the agent where chosen or
// restricted, never the zone.
StampaOperazione StampaRivisite(const SceltaRivisite& s);

}  // namespace ordivo::statistics

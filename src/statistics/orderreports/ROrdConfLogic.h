// Ordered against confirmed as plain data: the client list, the selection, file and formulas.
#pragma once

#include "statistics/frame/StatisticsFrameLogic.h"

#include <QDate>

namespace ordivo::statistics {

// The clients offered: all, or a restricted user's through his agent's firm terms (a client
// once per such term).
QList<VoceLista> ClientiROrdConf(db::Database& db, const std::optional<QString>& agente);

struct SceltaROrdConf {
    FiltroScelto ditta{QStringLiteral("Ditta"), false, std::nullopt};  // FORNIT.COD, always in use
    QDate dal;
    QDate al;
    // CLIENTI.CODICE
    FiltroScelto cliente{QStringLiteral("Seleziona singolo cliente"), false, std::nullopt};
    bool dettaglio = false;  // "Con dettaglio per singolo cliente", enabled or not
    std::optional<QString> stagione;
    int filtro = 0;  // 0 all, 1 fully confirmed, 2 not fully confirmed
    std::optional<QString> agente;  // a restricted user's own agent
    QString valuta;
    float fattore = 1;
};

StampaOperazione StampaROrdConf(const SceltaROrdConf& s);

}  // namespace ordivo::statistics

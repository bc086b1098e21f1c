// The orders-to-deliver print as plain data: its periods, and the selection and formulas its
// choices make.
#pragma once

#include "statistics/frame/StatisticsFrameLogic.h"

#include "common/ctlSelDateLogic.h"

#include <QDate>

#include <array>

namespace ordivo::statistics {

// "Dt.ordine" to today, "Dt.consegna" and "Dt.conferma" to 31 December; none ticked.
std::array<common::Periodo, 3> PeriodiStatve02(const QDate& oggi);

struct SceltaStatve02 {
    std::array<common::Periodo, 3> periodi;
    FiltroScelto ditta{QStringLiteral("Ditta")};
    FiltroScelto agente{QStringLiteral("Agente")};
    FiltroScelto modPag{QStringLiteral("Mod. pagam")};
    QString valuta;
    float fattore = 1;
};

StampaOperazione StampaStatve02(const SceltaStatve02& s);

}  // namespace ordivo::statistics

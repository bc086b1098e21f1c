// Last orders and inactive clients as plain data: the selection over the order rows and the
// inactivity date the report applies.
#pragma once

#include "statistics/frame/StatisticsFrameLogic.h"

#include <QDate>

namespace ordivo::statistics {

inline constexpr char kMsgDataNonValida[] = "Data non valida.";
inline constexpr char kMsgErroreReportUltord[] = "Errore durante la creazione del Report.";

// The masked box's text "dd/mm/yyyy" as a date, or nothing.
std::optional<QDate> LeggiDataMax(const QString& testo);

struct SceltaFStaCliInatt {
    std::optional<QString> agenteUtente;  // a restricted user's own agent
    FiltroScelto agenzia{QStringLiteral("Agenzia")};
    FiltroScelto agente{QStringLiteral("Agente")};
    FiltroScelto ditta{QStringLiteral("Ditta")};
    std::optional<QString> provincia;  // as typed, when its box is ticked
    std::optional<QString> localita;
    FiltroScelto cliente{QStringLiteral("Cliente")};
    std::optional<int> destinazione;  // NUM of the chosen destination, when that box is ticked
    std::optional<QDate> dataMax;
};

StampaOperazione StampaFStaCliInatt(const SceltaFStaCliInatt& s);

}  // namespace ordivo::statistics

// Order rows still to confirm as plain data: the selection and formulas of the print.
#pragma once

#include "statistics/frame/StatisticsFrameLogic.h"

#include "common/ctlSelDateLogic.h"

#include <array>

namespace ordivo::statistics {

// The three periods the window offers, in Id order, and the field each filters.
QVariantList PeriodiOrdToConf(const QDate& oggi);
extern const std::array<const char*, 3> kCampiPeriodiOrdToConf;

struct SceltaOrdToConf {
    FiltroScelto ditta{QStringLiteral("Ditta"), false, std::nullopt};  // FORNIT.COD, always in use
    std::array<common::Periodo, 3> periodi;
    std::optional<QString> stagione;  // the text shown, when "Seleziona Stagione"
    QString valuta;
    float fattore = 1;
};

StampaOperazione StampaOrdToConf(const SceltaOrdToConf& s);

}  // namespace ordivo::statistics

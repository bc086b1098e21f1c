// The ordered-against-delivered print as plain data: periods, delivery states, the percentage
// read from its box, and the selection and formulas its choices make.
#pragma once

#include "statistics/frame/StatisticsFrameLogic.h"

#include "common/ctlSelDateLogic.h"

#include <QDate>
#include <QStringList>

#include <array>
#include <cstdint>

namespace ordivo::statistics {

// "Data Ordine", "Data Consegna", "Data Conferma", 1 January to today; the first ticked.
std::array<common::Periodo, 3> PeriodiStCons(const QDate& oggi);
// The delivery states in list order.
QStringList StatiConsegnaStCons();

inline constexpr char kMsgValoreNonNumerico[] = "Valore non numerico";
// The percentage typed: a number (decimal comma) rounded half to even to a 16-bit whole
// number; nothing when it is no number or out of that range.
std::optional<std::int16_t> LeggiPercentuale(const QString& testo);

struct SceltaStCons {
    std::array<common::Periodo, 3> periodi;
    std::optional<QString> cliente;  // the clicked client's code
    FiltroScelto ditta{QStringLiteral("Ditta")};
    std::optional<QString> stagione;  // the season's text when chosen
    bool escludi = false;
    int statoConsegna = 0;
    std::int16_t percentuale = 0;
    QString valuta;
    float fattore = 1;
};

StampaOperazione StampaStCons(const SceltaStCons& s);

}  // namespace ordivo::statistics

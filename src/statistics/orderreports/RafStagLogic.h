// Seasons compared as plain data: the totals' statements, the formulas and the client-detail
// selection a print's choices make, for invoices or orders.
#pragma once

#include "statistics/frame/StatisticsFrameLogic.h"

#include <QDate>
#include <QVariant>

#include <array>

namespace ordivo::statistics {

struct SceltaRafStag {
    bool fatture = true;
    QDate dal;
    QDate al;
    std::array<QString, 3> stagioni;  // the combos' texts, untrimmed
    // Firm (FORNIT.COD), agent (AGENTI.CODAGE) and line (LINEE.LINEA); the caption is the
    // combo's text, the code its list's current entry.
    FiltroScelto ditta{QStringLiteral("Seleziona Ditta"), false, std::nullopt};
    FiltroScelto agente{QStringLiteral("Seleziona sub-agente"), false, std::nullopt};
    FiltroScelto linea{QStringLiteral("Seleziona linea"), false, std::nullopt};
    QString testoDitta;
    QString testoAgente;
    QString testoLinea;
    QString valuta;
    double fattore = 1;
    bool dettaglio = false;
};

// A statement with its ? values in order.
struct IstruzioneRafStag {
    QString sql;
    QVariantList parametri;
};

// The season's amount (TOTL) or pieces (TOTP) total.
IstruzioneRafStag TotaleRafStag(const SceltaRafStag& s, const QString& stagione, bool pezzi);

// What the seasons' sums came to: Null sums stay unset.
struct TotaliStagione {
    std::optional<double> importo;
    std::optional<double> pezzi;
};
// The totals of seasons 1, 2 and, when not blank, 3.
std::array<TotaliStagione, 3> LeggiTotaliRafStag(db::Database& db, const SceltaRafStag& s);

// The refusal of the period, then of the seasons, or nothing.
std::optional<std::pair<QString, int>> ControllaRafStag(int statoPeriodo,
                                                        const SceltaRafStag& s);

// The summary print given the totals, or the client detail (totals unused).
StampaOperazione StampaRafStag(const SceltaRafStag& s, const std::array<TotaliStagione, 3>& t);

}  // namespace ordivo::statistics

// Products not sold as plain data: the list written into the scratch APPO1, and the print.
#pragma once

#include "statistics/frame/StatisticsFrameLogic.h"

#include <QDate>
#include <QVariant>

namespace ordivo::statistics {

struct SceltaPrNoVend {
    // FORNIT.COD and RAGSOC, always in use; AGENTI.CODAGE and RAGSOC.
    FiltroScelto ditta{QStringLiteral("Ditta"), false, std::nullopt};
    FiltroScelto agente{QStringLiteral("Solo per agente"), false, std::nullopt};
    bool fatture = false;
    QDate dal;
    QDate al;
};

// The firm's products that no row of the period names, as one INSERT into the scratch file's
// APPO1, its ? values in order. A row counts only for a product of its own firm.
std::pair<QString, QVariantList> InserimentoPrNoVend(const SceltaPrNoVend& s,
                                                     const QString& fileStampe);

// Empties the scratch APPO1 and writes the list; an engine error escapes, so nothing prints.
void EstraiPrNoVend(db::Database& main, const QString& fileStampe, const SceltaPrNoVend& s);

StampaOperazione StampaPrNoVend(const SceltaPrNoVend& s);

}  // namespace ordivo::statistics

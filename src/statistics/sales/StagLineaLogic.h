// The season-and-line statistics as plain data: the selection, title and currency formulas a
// print's choices make, for orders (opening mode 0) or invoices (any other mode).
#pragma once

#include "statistics/frame/StatisticsFrameLogic.h"

#include <QDate>

namespace ordivo::statistics {

bool OrdiniStagLinea(int modoApertura);  // mode 0
QString TitoloStagLinea(int modoApertura);

struct SceltaStagLinea {
    int modo = 0;
    QDate dal;
    QDate al;
    std::optional<QString> agente;    // a restricted user's own agent
    std::optional<QString> stagione;  // the season's text as shown, when ticked
    // Ticked line and firm with the entries they stand on (LINEE.LINEA, FORNIT.COD).
    FiltroScelto linea{QStringLiteral("Seleziona per linea")};
    FiltroScelto ditta{QStringLiteral("Seleziona per Ditta")};
    QString valuta;
    double fattore = 1;
};

StampaOperazione StampaStagLinea(const SceltaStagLinea& s);

}  // namespace ordivo::statistics

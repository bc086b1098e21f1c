// A client's (or every client's) orders, offers or invoices summarised: the window's texts by
// kind, and the selection, groups and formulas its choices make.
#pragma once

#include "statistics/frame/StatisticsFrameLogic.h"

#include <QDate>

namespace ordivo::statistics {

// Texts that depend on the document kind ("O", "P", else invoices) and on a client given.
struct TestiStaordcli {
    QString caption;
    QString heading;        // Label2
    QString suffissoTipo;   // appended to "Dettaglio prodotti"
    QString convertiTutti;  // OptVal(0)
    QString soloValuta;     // OptVal(1)
    QString guida;          // help page
};
TestiStaordcli TestiPerTipo(const QString& tipo, bool conCliente);

struct SceltaStaordcli {
    QString tipo;     // "O", "P", "F"
    QString cliente;  // empty: every client
    QDate dal;
    QDate al;
    FiltroScelto ditta{QStringLiteral("Ditta")};
    FiltroScelto agente{QStringLiteral("Agente")};
    std::optional<QString> stagione;
    bool mensile = false;
    bool dettaglio = false;
    bool soloValuta = false;  // OptVal(1): only the documents in valutaCliente
    QString valuta;           // the currency converted into
    float fattore = 1;
    QString valutaCliente;    // LValuta
};

StampaOperazione StampaStaordcli(const SceltaStaordcli& s);

}  // namespace ordivo::statistics

// The per-client summary of ordered or invoiced goods as plain data: the categories the extra
// filter offers, and the selection, title and formulas a print's choices make.
#pragma once

#include "statistics/frame/StatisticsFrameLogic.h"

#include "common/CampiPers.h"
#include "common/ctlSelDateLogic.h"

#include <QDate>

namespace ordivo::statistics {

bool OrdiniRiepCli(const QString& tipoDoc);        // "O"; every other kind reads invoices
QString TabellaTestataRiepCli(const QString& tipoDoc);  // FATTURE for "F", else VENDITE
QString TitoloRiepCli(const QString& tipoDoc);     // Label1
// "Data Ordine" / "Data Fattura", 1 January of this year to today, ticked.
common::Periodo PeriodoRiepCli(const QString& tipoDoc, const QDate& oggi);
// A restricted user in the restricted mode is held to the own agent: no "Agente" category, a
// notice at opening and the agent condition in the print.
bool AgenteImplicito(bool utenteLimitato, bool modalitaRistretta);

// The categories in the order offered; campi are the header table's free fields, a missing or
// inactive one offered not.
QList<CategoriaExtra> CategorieRiepCli(const QString& tipoDoc, bool conAgente,
                                       const common::CampiPers& campi, bool settoreTessile);

struct SceltaRiepCli {
    QString tipoDoc = QStringLiteral("O");
    common::Periodo periodo;
    bool filtroAttivo = false;
    QString formulaFiltro;      // FormulaCR_Filtro
    QString descrizioneFiltro;  // Descrizione_Filtro
    std::optional<QString> agente;  // the implicit agent code
};

StampaOperazione StampaRiepCli(const SceltaRiepCli& s);

}  // namespace ordivo::statistics

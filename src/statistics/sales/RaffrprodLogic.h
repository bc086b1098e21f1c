// Ordered against invoiced by product as plain data: the selection key, the grouped totals of
// each side written into the scratch APPO1, their merge into one row per key, and the print.
#pragma once

#include "statistics/frame/StatisticsFrameLogic.h"

#include "common/ctlSelDateLogic.h"

#include "platform/db/Forward.h"

#include <array>
#include <functional>

namespace ordivo::statistics {

// A filter row: 0 firm, 1 client, 2 product line, 3 product type, 4 season.
struct FiltroRaffrprod {
    bool attivo = false;
    std::optional<VoceLista> voce;  // the current row of the list (its code and shown text)
    bool escludiNulli = false;
    bool usato() const { return attivo && voce.has_value(); }
};

// "Codici da", "Linee da", "Tipi da", "Stagioni da".
QStringList VociIntervalloRaffrprod();

struct SceltaRaffrprod {
    std::array<FiltroRaffrprod, 5> filtri;
    common::Periodo periodo;  // period 1
    bool intervallo = false;
    int campoIntervallo = 0;  // entry of cmbRng, -1 none
    QString da;
    QString a;
    bool sintetica = false;
    QString valuta;
    double fattore = 1;
    std::optional<QString> agente;  // a restricted user's own agent in the restricted mode
};

// "Periodo riferimento", the whole current year, ticked.
common::Periodo PeriodoRaffrprod(const QDate& oggi);

// "#code" or "#||" per filter row, then "#start|end" or "#||" for the period.
QString ChiaveRaffrprod(const SceltaRaffrprod& s);

// The grouped totals of one side ('O' orders, 'F' invoices) as one INSERT … SELECT into APPO1
// of fileStampe, run on the main archive; the key parts' Nulls as "", Null sums as 0.
QString ApriTotaliPerProdotto(const SceltaRaffrprod& s, char tipo, const QString& fileStampe);
// The merge on the scratch database: one ordered row per key with the ordered and invoiced sums
// (Null for the side the key lacks), the rows of the two sides removed.
QStringList IstruzioniConfrontoRaffrprod();

// Rebuilds APPO1 unless it holds this choice's rows already (chiaveUltima equal to the key,
// and no other window having written APPO1 since). passo(n, text) reports each step. True
// when it extracted. An error propagates; chiaveUltima then stays as it was.
bool EstraiRaffronto(db::Database& main, const QString& fileStampe, const SceltaRaffrprod& s,
                     QString& chiaveUltima, const std::function<void(int, const QString&)>& passo);

// The heading as a double-quoted formula expression, lines joined by +chr(13)+.
QString IntestazioneRaffrprod(const SceltaRaffrprod& s);
QString SelezioneRaffrprod(const SceltaRaffrprod& s);
StampaOperazione StampaRaffrprod(const SceltaRaffrprod& s);

}  // namespace ordivo::statistics

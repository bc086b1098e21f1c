// What the automatic operations decide without a window: which groups are due, the period of
// a run, the print each group hands the report window, and the record of a run.
#pragma once

#include "statistics/frame/StatisticsFrameLogic.h"

#include "platform/db/Forward.h"

#include <QDate>
#include <QList>
#include <QString>

#include <utility>

namespace ordivo::statistics {

// Today as the program's clock sees it.
QDate DataOdierna();

// Whether the group (the section "S0", "S1" or "S2") is due on `oggi`, from opauto.ini alone.
// Failures give false.
bool OpDaEseguire(const QString& codOp, const QDate& oggi);

// Inclusive period of a run. An unknown period kind leaves the legacy zero date (30/12/1899).
struct Periodo {
    QDate inizio;
    QDate fine;
    friend bool operator==(const Periodo&, const Periodo&) = default;
};
Periodo PeriodoOperazione(const QString& config, const QDate& oggi);

// The currency the amounts are shown in: the reference one and its factor.
struct ValutaStampa {
    QString valuta;
    float fattore = 1;
};
ValutaStampa ValutaDiRiferimento(db::Database& db);

StampaOperazione StampaOrdCons(const Periodo& periodo, const ValutaStampa& valuta);
StampaOperazione StampaScadPag(const Periodo& periodo, const ValutaStampa& valuta);
StampaOperazione StampaClientiRicontattare(const Periodo& periodo);

// The period into the first row of the scratch table CONFIG (a row is added when it has none).
void ScriviPeriodoConfig(db::Database& scratch, const Periodo& periodo);

// Records a run of the group on `oggi` ("dd/mm/yyyy"). A refused write is not reported: the
// group then stays due by its schedule.
void RegistraEsecuzione(const QString& codOp, const QDate& oggi);

}  // namespace ordivo::statistics

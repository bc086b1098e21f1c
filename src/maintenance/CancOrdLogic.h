// Deleting the archive's documents of a period for good, then compacting the archive.
#pragma once

#include "maintenance/SostituisciConCompattato.h"

#include "platform/db/Forward.h"

#include <QDate>
#include <QString>

namespace ordivo::maintenance {

struct SceltaCancOrd {
    QDate da;  // both ends included; an invalid date when the box holds none
    QDate a;
    bool Ord = false;     // orders and offers with their rows
    bool Fatt = false;    // invoices with their rows
    bool Movmag = false;  // stock movements with their rows
    bool Pagam = false;   // due dates with their collections and links
};

// The whole previous calendar year.
SceltaCancOrd PeriodoPredefinito(const QDate& oggi);

// Empty when the period can be used; else what the user reads.
QString ControllaPeriodo(const SceltaCancOrd& scelta);

// The collections and links of the period's due dates. A collection that also settles a due
// date outside the period stays, with its other links.
void EliminaIncassiScadenza(db::Database& db, const QDate& da, const QDate& a);

// Every ticked kind of the period, all or none (one transaction).
void EliminaPeriodo(db::Database& db, const SceltaCancOrd& scelta);

// The deletion, then the compaction (SostituisciConCompattato); refused with the message of
// ControllaPeriodo before anything when the period cannot be used.
EsitoCompattazione EseguiCancOrd(db::Database& db, const QString& archive, const QString& folder,
                                 const SceltaCancOrd& scelta,
                                 const PassiCompattazione& passi = {});

}  // namespace ordivo::maintenance

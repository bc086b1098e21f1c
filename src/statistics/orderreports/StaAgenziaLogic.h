// The agency record print as plain data: which agency, and the selection and formula.
#pragma once

#include "statistics/frame/StatisticsFrameLogic.h"

namespace ordivo::statistics {

// The agency the card shows; with the card closed the first agency by code, read without
// loading the card (whose load would create one in an empty table); empty when there is none.
QString AgenziaDaStampare(db::Database& db, const std::optional<QString>& mostrata);

StampaOperazione StampaStaAgenzia(const QString& codice, bool banche);

}  // namespace ordivo::statistics

// The firm list print: the report, selection and title from the mode and the typed bounds.
#pragma once

#include "reports/StampaElenco.h"

#include <QString>

namespace ordivo::masterdata {

using StampaDitte = reports::StampaElenco;

// indice "RAGSOC" (company name) or "LOC" (town); an upper bound left blank reaches every name
// ("zzzzzzzzz"); the lower bound is taken as typed. dettaglio: one card per firm.
StampaDitte SelezioneStadit(const QString& indice, const QString& da, const QString& a,
                            bool dettaglio);

}  // namespace ordivo::masterdata

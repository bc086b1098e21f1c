/*
 * Configures the shared list print window for agents: it hands FinestraStampaElenco the captions,
 * the name agenti.htm and the selection function SelezioneStaAge, and adds no behaviour itself.
 */
#include "masterdata/agents/StaAge.h"

#include "masterdata/agents/AGENTILogic.h"

namespace ordivo::masterdata {

StaAge::StaAge(QWidget* parent)
    : reports::FinestraStampaElenco(
          {QStringLiteral("StaAge"), QStringLiteral("Stampa rubrica agenti"),
           QStringLiteral("Stampa per ragione sociale"), QStringLiteral("Menu stampa agenti"),
           QStringLiteral("Stampa scheda dettagliata per ogni agente"),
           QStringLiteral("agenti.htm")},
          SelezioneStaAge, parent) {}

}  // namespace ordivo::masterdata

// The client import without windows: the fields offered for linking, the analysis that stages
// the sheet's rows in the scratch CLIENTI, and the transfer into the main CLIENTI.
#pragma once

#include "exchange/spreadsheet/ImportWizardLogicStaging.h"

#include <QString>

namespace ordivo::db {
class Database;
}

namespace ordivo::exchange {

class LinkModel;

// The 30 client fields, in the order the destination list shows them.
const QStringList& campiClienti();
void PreparaListeCampiClienti(LinkModel& links, db::Database& principale);

// Every data row judged against the main CLIENTI, staged in the scratch one when accepted, its
// outcome written into the sheet. Gives the counters.
Contatori AnalisiClienti(const DatiAnalisi& dati, db::Database& principale,
                         db::Database& lavoro, const AvanzamentoAnalisi& avanza = {});

// The staged clients into the main CLIENTI, all or none: the fields of the analysis's link table
// (campi) and INATTIVO; problema tells the client and field that stopped it.
struct EsitoTrasferimentoClienti {
    bool ok = true;
    int copiati = 0;
    std::optional<ProblemaTrasferimento> problema;
};
EsitoTrasferimentoClienti TrasferisciClienti(db::Database& principale, db::Database& lavoro,
                                             const std::vector<CampoCollegato>& campi,
                                             const std::function<void(int, int)>& avanza = {});

}  // namespace ordivo::exchange

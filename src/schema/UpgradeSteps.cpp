// The step catalogue: the version blocks in ascending order, each with its steps in the order
// it runs them, every series written as rows of its own.
#include "schema/UpgradeSteps.h"

#include "schema/UpgradeRun.h"
#include "schema/VersioneDB.h"
#include "schema/steps/Allarga.h"
#include "schema/steps/ChiaviUniche.h"
#include "schema/AggiornaArchivi.h"
#include "schema/steps/DatiTardivi.h"
#include "schema/steps/Impostazioni.h"
#include "schema/steps/CampiAggiunti.h"
#include "schema/steps/TestiCampi.h"
#include "schema/steps/AttivitaTabelle.h"
#include "schema/steps/Contatti.h"
#include "schema/steps/CreaOggetti.h"
#include "schema/steps/ImpostaDati.h"
#include "schema/steps/IndiciMancanti.h"
#include "schema/steps/ModificaColonne.h"
#include "schema/steps/ScadenzeAttivita.h"
#include "schema/steps/FirstSeries.h"
#include "schema/steps/SecondSeries.h"
#include "schema/steps/ThirdSeries.h"
#include "schema/steps/FourthSeries.h"
#include "schema/steps/StepRows.h"
#include "schema/SchemaDefinition.h"
#include "schema/SchemaEdit.h"

#include "platform/settings/InstallationSettings.h"

#include <vector>

namespace ordivo::schema {

namespace {

std::vector<UpgradeStep> catalogue()
{
    std::vector<UpgradeStep> c = firstSeries();
    for (const std::vector<UpgradeStep>& series :
         {secondSeriesToA054(), secondSeriesA055ToA119(), secondSeriesA120ToA213()})
        c.insert(c.end(), series.begin(), series.end());
    return c;
}

}  // namespace

std::span<const UpgradeStep> upgradeSteps()
{
    static const std::vector<UpgradeStep> steps = catalogue();
    return steps;
}

}  // namespace ordivo::schema

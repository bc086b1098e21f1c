// The step catalogue: the version blocks in ascending order, each with its steps in the order
// it runs them; the first series and the second up to A.A119 are written as rows of their own.
// A later block still missing joins at its place in version order.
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
#include "schema/steps/StepRows.h"
#include "schema/SchemaDefinition.h"
#include "schema/SchemaEdit.h"

#include "platform/settings/InstallationSettings.h"

#include <vector>

namespace ordivo::schema {

namespace {

using StepFn = void (*)(db::Database&);

// From this version on a block first makes sure nobody else holds the archive, except these.
constexpr const char* kGuardFrom = "A.A120";
constexpr const char* kUnguarded[] = {"A.A140", "A.A141", "A.A143", "A.A151", "A.A162",
                                      "A.A206", "A.A210", "A.A212"};

bool guardedBlock(const QString& version)
{
    if (versionLess(version, QLatin1String(kGuardFrom)))
        return false;
    for (const char* v : kUnguarded)
        if (version == QLatin1String(v))
            return false;
    return true;
}

StepCall step(const char* name, StepFn fn)
{
    return {QString::fromLatin1(name), [fn](UpgradeRun& run) { fn(run.dbPrincipale()); }};
}

// A widening step; its fields stand among its effects, so older shapes know their widths.
StepCall widen(const char* name)
{
    return rows::wideningStep(name);
}

// A field the block itself adds between its steps, as the definition gives it.
StepCall addField(const char* table, const char* field)
{
    const FieldSpec& spec = *findField(*findTable(table), field);
    return rows::addField(table, field, spec.type, spec.size, spec.allowZeroLength);
}

StepCall counter(const char* table, const char* field)
{
    return {QStringLiteral("AggiungiCampoContatore"), [table, field](UpgradeRun& run) {
                AggiungiCampoContatore(run.dbPrincipale(), QString::fromLatin1(table),
                                       QString::fromLatin1(field));
            }};
}

std::vector<StepCall> missingIndexes(const char* block)
{
    return rows::missingIndexes(block);
}

UpgradeStep block(const char* version, std::vector<StepCall> calls)
{
    UpgradeStep b;
    b.version = QString::fromLatin1(version);
    b.calls = std::move(calls);
    b.guarded = guardedBlock(b.version);
    return b;
}

std::vector<UpgradeStep> catalogue()
{
    std::vector<UpgradeStep> c = firstSeries();
    const std::vector<UpgradeStep> banks = secondSeriesToA054();
    c.insert(c.end(), banks.begin(), banks.end());
    const std::vector<UpgradeStep> variants = secondSeriesA055ToA119();
    c.insert(c.end(), variants.begin(), variants.end());
    std::vector<UpgradeStep> second = {
        block("A.A126", {rows::widen("LINEA", "DETT_FAT", 30, 10)}),
        block("A.A127", {widen("AllargaBic")}),
        block("A.A128", {step("AllineaDataDocMagazzino", AllineaDataDocMagazzino)}),
        block("A.A131", {widen("AllargaBancaClienti"), widen("AllargaTipoPagam")}),
        block("A.A132", {widen("AllargaBancaFattProv")}),
        block("A.A134", {step("AllineaDataDocMagazzino", AllineaDataDocMagazzino),
                            addField("CLIDITT", "CLIDIREZ"),
                            step("PropagaCliDirez", PropagaCliDirez), widen("AllargaEmailClienti")}),
        block("A.A136", {widen("AllargaAgenziaClienti")}),
        block("A.A140", {step("AllineaDataDocMagazzino", AllineaDataDocMagazzino)}),
        block("A.A141", {widen("AllargaEmailInvioTesti")}),
        block("A.A143", missingIndexes("A.A143")),
        block("A.A150", {step("CreaIndiciStorCli", CreaIndiciStorCli)}),
        block("A.A151", {widen("AllargaCciaaAgenzia")}),
        block("A.A159", {widen("AllargaDescr2")}),
        block("A.A160", {widen("AllargaDescr2TmpOrdFat")}),
        block("A.A162", {addField("FORNIT", "CODAGE"),
                            step("AssegnaAgenziaDitte", AssegnaAgenziaDitte)}),
        block("A.A164", {widen("AllargaRagDestinaz")}),
        block("A.A169", {widen("AllargaDesEseIvaClienti")}),
        block("A.A174", missingIndexes("A.A174")),
        block("A.A175", {counter("NOTECLI", "ID_ATTIV"), addField("LINK_DOCUMENTI", "ID_ATTIV")}),
        block("A.A185", {widen("AllargaIdOrdineCatalogo")}),
        block("A.A200", {widen("AllargaDescr2"), widen("AllargaDescr2TmpOrdFat")}),
        block("A.A203", {widen("AllargaDescrFattProv")}),
        block("A.A206", {widen("AllargaSpedizCliditt")}),
        block("A.A210", {widen("AllargaEmailDitte")}),
        block("A.A212", {widen("AllargaNaturaEsIva")}),
        block("A.A213", {}),  // the version an archive made today carries
    };
    c.insert(c.end(), second.begin(), second.end());
    return c;
}

}  // namespace

std::span<const UpgradeStep> upgradeSteps()
{
    static const std::vector<UpgradeStep> steps = catalogue();
    return steps;
}

}  // namespace ordivo::schema

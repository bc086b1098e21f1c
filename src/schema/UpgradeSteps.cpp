// The step catalogue: the version blocks in ascending order, each with its steps in the order
// it runs them; the first series is written as rows of its own. Second-series blocks whose own
// field additions are not listed yet take them in front of their steps; a block still missing
// joins at its place in version order.
#include "schema/UpgradeSteps.h"

#include "schema/UpgradeRun.h"
#include "schema/VersioneDB.h"
#include "schema/steps/Allarga.h"
#include "schema/steps/ChiaviUniche.h"
#include "schema/AggiornaArchivi.h"
#include "schema/steps/DatiTardivi.h"
#include "schema/steps/Impostazioni.h"
#include "schema/steps/ScontoTesto.h"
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
    const QString step = QString::fromLatin1(name);
    StepCall call{step, [step](UpgradeRun& run) { EseguiAllargamento(run.dbPrincipale(), step); }};
    for (const WideningRow* row = wideningRowsBegin(); row != wideningRowsEnd(); ++row)
        if (step == QLatin1String(row->step))
            call.row.effects.push_back(rows::widens(row->table, row->field, row->width));
    return call;
}

// A field the block itself adds between its steps, as the definition gives it.
StepCall addField(const char* table, const char* field)
{
    const FieldSpec& spec = *findField(*findTable(table), field);
    return rows::addField(table, field, spec.type, spec.size, spec.allowZeroLength);
}

StepCall convert(const char* table, const char* field, db::FieldType type,
                 db::FieldType olderType, int olderSize)
{
    return rows::retype(table, field, type, olderType, olderSize);
}

StepCall counter(const char* table, const char* field)
{
    return {QStringLiteral("AggiungiCampoContatore"), [table, field](UpgradeRun& run) {
                AggiungiCampoContatore(run.dbPrincipale(), QString::fromLatin1(table),
                                       QString::fromLatin1(field));
            }};
}

StepCall scontoTesto()
{
    return {QStringLiteral("ComponiScontoTesto"), [](UpgradeRun& run) {
                const int left = ComponiScontoTesto(run.dbPrincipale());
                if (left > 0)
                    run.addNote(QStringLiteral(
                        "%1 righe con sconti in cascata troppo lunghi per il testo dello sconto "
                        "(30 caratteri) sono rimaste senza testo: i documenti usano gli sconti "
                        "numerici.").arg(left));
            }};
}

// The block's CreaIndiceSeManca calls, in their order.
std::vector<StepCall> missingIndexes(const char* block)
{
    std::vector<StepCall> calls;
    for (const IndiceMancante& c : indiciMancanti()) {
        if (qstrcmp(c.block, block) != 0)
            continue;
        calls.push_back(rows::procedure("CreaIndiceSeManca",
            [c](UpgradeRun& run) {
                CreaIndiceSeManca(run.dbPrincipale(), QString::fromLatin1(c.table),
                                  QString::fromLatin1(c.index), c.fields);
            },
            {rows::makesIndex(c.table, c.index)}));
    }
    return calls;
}

UpgradeStep block(const char* version, std::vector<StepCall> calls)
{
    UpgradeStep b;
    b.version = QString::fromLatin1(version);
    b.calls = std::move(calls);
    b.guarded = guardedBlock(b.version);
    return b;
}

std::vector<StepCall> join(std::vector<StepCall> a, const std::vector<StepCall>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The switch lives in the password store, which the shell opens: one routine for the block
// and for the password window. The block does not raise the version.
UpgradeStep accessoRistretto()
{
    UpgradeStep b = block("A.A052", {{QStringLiteral("CreaFlagAccessoRistretto"),
                                      [](UpgradeRun& run) {
                                          if (run.hooks() && run.hooks()->creaFlagAccessoRistretto)
                                              run.hooks()->creaFlagAccessoRistretto();
                                      }}});
    b.raisesVersion = [] { return false; };
    return b;
}

// Order rows get their type only on the start that reaches A.A041 exactly, in the textile
// sector; it is a block of its own after A.A041, which raises nothing new.
UpgradeStep righeTaglieColori()
{
    UpgradeStep b = block("A.A041", {step("ImpostaTipoRigaOrdini", ImpostaTipoRigaOrdini)});
    b.notice = NoticeTiming::None;
    b.runsWhen = [](const QString& running) {
        return running == QLatin1String("A.A041") && settings::ParametriIni.TaglieColori;
    };
    return b;
}

// Product lines of ten characters wherever a line is stored.
UpgradeStep lineeA10()
{
    UpgradeStep b = block("A.A017",
        {rows::widen("LINEA", "LINEE", 10, 0), rows::widen("LINEA", "PRODOTTI", 10, 0),
         rows::widen("LINEA", "DETT_ORD", 10, 0), rows::widen("LINEA", "DETT_FAT", 10, 0),
         rows::widen("CD_LINEA", "LISTINI", 10, 0), rows::widen("COD_LINEA", "PRODINT", 10, 3),
         rows::widen("COD_LINEA", "REGOLE", 10, 3), rows::widen("LINEA", "ORDIVO", 10, 0)});
    b.notice = NoticeTiming::None;
    return b;
}

// The main archive's own work table of product descriptions, beside the scratch one of that
// name; the first series' widening of its code passes over it while it is missing.
UpgradeStep appoProdotti()
{
    UpgradeStep b = block("A.A035",
        {rows::procedure("CreaTabellaSeManca",
                         [](UpgradeRun& run) {
                             CreaTabellaSeManca(run.dbPrincipale(), QStringLiteral("APPO1"),
                                 QStringLiteral("CREATE TABLE APPO1(CODPRO TEXT(30),DESCR TEXT(255))"),
                                 {});
                         },
                         {rows::makesTable("APPO1")})});
    b.notice = NoticeTiming::None;
    return b;
}

std::vector<UpgradeStep> catalogue()
{
    std::vector<UpgradeStep> c = firstSeries();
    std::vector<UpgradeStep> second = {
        block("A.A001", {convert("CLIENTI", "MODCHIU", db::FieldType::Memo, db::FieldType::Text, 255)}),
        block("A.A007", {addField("PRODINT", "COD_DITTA"), addField("PRODINT", "COD_LINEA"),
                            addField("PRODINT", "COD_TIPO"), addField("PRODINT", "TIPO_REGOLA"),
                            step("AssegnaDittaProdInt", AssegnaDittaProdInt)}),
        block("A.A008", {step("CreaTabellaLinkDocumenti", CreaTabellaLinkDocumenti)}),
        lineeA10(),
        block("A.A018", {step("CreaTabellaBanche", CreaTabellaBanche),
                            step("CaricaBancheAgenzia", CaricaBancheAgenzia)}),
        block("A.A020", missingIndexes("A.A020")),
        block("A.A022", {{QStringLiteral("RicreaAppo1Stampe"),
                             [](UpgradeRun&) { RicreaAppo1Stampe(); }}}),
        block("A.A023", missingIndexes("A.A023")),
        block("A.A027", {step("ImpostaQPrezProdotti", ImpostaQPrezProdotti)}),
        block("A.A028", {step("ImpostaQPrezListini", ImpostaQPrezListini)}),
        block("A.A029", {step("ImpostaQPrezListini", ImpostaQPrezListini)}),
        block("A.A031", {widen("AllargaColoreDettOrd")}),
        appoProdotti(),
        block("A.A040", missingIndexes("A.A040")),
        block("A.A041", {}),
        righeTaglieColori(),
        block("A.A042", {step("ImpostaTipoAttNoteCli", ImpostaTipoAttNoteCli)}),
        block("A.A044", {step("ImpostaProvvIncassate", ImpostaProvvIncassate)}),
        block("A.A046", join({widen("AllargaModPagFatture")}, missingIndexes("A.A046"))),
        block("A.A048", {widen("AllargaIban")}),
        accessoRistretto(),
        block("A.A055", {{QStringLiteral("ModificaTipoColonna"), [](UpgradeRun& run) {
                              ModificaTipoColonna(run.dbPrincipale(), QStringLiteral("PRODOTTI"),
                                  QStringLiteral("PESO"), QStringLiteral("DOUBLE"));
                          }}}),
        block("A.A056", {widen("AllargaVariante")}),
        block("A.A060", {widen("AllargaTipoVarianti"),
                            step("ConsentiTestiVuotiVarianti", ConsentiTestiVuotiVarianti)}),
        block("A.A070", {step("InizializzaIvaCassa", InizializzaIvaCassa)}),
        block("A.A084", {step("ConsentiTestiVuotiVendite", ConsentiTestiVuotiVendite)}),
        block("A.A094", {scontoTesto()}),
        block("A.A097", {addField("CLIENTI", "EMAIL_CONTATTO"),
                            step("CopiaContattoPredefinitoClienti", CopiaContattoPredefinitoClienti)}),
        // The issuer code of the delivery notes, Text 4 since A.71.
        block("A.A105", {rows::widen("COD_CEDENTE", "MOVMAG", 8, 4)}),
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

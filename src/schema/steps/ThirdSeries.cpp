// The second series from A.A055 to A.A119 as rows. Older widths are those of the archives of
// the time where known, else 0; tables come from the statements of their time.
#include "schema/steps/ThirdSeries.h"

#include "schema/StepDataFixes.h"
#include "schema/UpgradeRun.h"
#include "schema/steps/ContatoreRegolePromo.h"
#include "schema/steps/DatiTardivi.h"
#include "schema/steps/ImpostaDati.h"
#include "schema/steps/ModificaColonne.h"
#include "schema/steps/ScontoTesto.h"
#include "schema/steps/StepRows.h"

namespace ordivo::schema {

namespace {

using namespace rows;
using namespace rows::types;

// Packs the rows of one version. Only the version and the calls are set, so whatever else an
// UpgradeStep carries keeps its default in each block of this series; a block that needs more has
// to set it on the value returned here.
UpgradeStep block(const char* version, std::vector<StepCall> calls)
{
    UpgradeStep b;
    b.version = QString::fromLatin1(version);
    b.calls = std::move(calls);
    return b;
}

// join is needed because fields already returns a vector, here of five calls, while the procedure
// is a single call in a list of its own. The result keeps that order: TRASP on the five tables,
// then the type of PESO.
UpgradeStep trasporto()
{
    return block("A.A055",
        join({fields({"PRODOTTI", "LISTINI_DETT", "DETT_ORD", "DETT_FAT", "DETT_MAG"}, "TRASP",
                     Double),
              {procedure("ModificaTipoColonna", [](UpgradeRun& run) {
                  // A procedure row calls a function of the run or of a database alone, while this
                  // routine also wants a table, a field and a type. The lambda supplies them and
                  // takes the main archive from the run.
                  ModificaTipoColonna(run.dbPrincipale(), QStringLiteral("PRODOTTI"),
                                      QStringLiteral("PESO"), QStringLiteral("DOUBLE"));
              })}}));
}

// An archive that already has VARIANTI skips both the table and the index statement. The widening
// is a row of its own, so it runs in either case, and it stands after the row that guarantees the
// table.
UpgradeStep varianti()
{
    return block("A.A056",
        {createTable("VARIANTI",
                     QStringLiteral("CREATE TABLE VARIANTI(CODPRO TEXT(30), CODVAR TEXT(2), "
                                    "DESCR TEXT(30), FLAG INTEGER)"),
                     "CREATE INDEX VARIANTI ON VARIANTI(CODPRO)"),
         wideningStep("AllargaVariante")});
}

// The width of TIPO is written twice, as TEXT(1) in the statement and as the 1 of makesText,
// because the effect row is what states it outside the SQL text; the two must change together.
// VARIANTI dates from A.A056 and was made without a TIPO, so it gets one here by a plain field row
// of the same width.
UpgradeStep variantiBase()
{
    // The type is one character wide until A.A060 widens it.
    return block("A.A058",
        {createTable("VARIANTIBASE",
                     QStringLiteral("CREATE TABLE VARIANTIBASE(CODVAR TEXT(2), DESCR TEXT(30), "
                                    "TIPO TEXT(1))"),
                     "CREATE INDEX VARIANTIBASE ON VARIANTIBASE(CODVAR)",
                     {makesText("VARIANTIBASE", "TIPO", 1)}),
         textField("VARIANTI", "TIPO", 1)});
}

// The table row stands first so that the procedure runs with STATI in place, whether it was just
// made or was there before.
UpgradeStep stati()
{
    return block("A.A068",
        {createTable("STATI", QStringLiteral("CREATE TABLE STATI(DESCR TEXT(40))"),
                     "CREATE INDEX STATI ON STATI(DESCR)"),
         procedure("CaricaTabellaStati", CaricaTabellaStati)});
}

// The rows run in their order, so the column exists by the time the routine that works on it is
// called.
UpgradeStep ivaCassa()
{
    // The never-true IVACASSA=NULL term of old is left out of the routine's statement.
    return block("A.A070", {textField("FATTPROV", "IVACASSA", 1),
                            procedure("InizializzaIvaCassa", InizializzaIvaCassa)});
}

// The cascaded discounts as text beside the numbers; the rows whose text would not fit are
// told at the end and keep working on the numbers.
UpgradeStep scontoTesto()
{
    // The width of 30 is tied to the note below, which speaks to the user of 30 characters: change
    // one and the other must follow. The procedure comes last, once all eleven tables have the
    // column.
    return block("A.A094",
        join({textFields({"VENDITE", "FATTURE", "DETT_ORD", "DETT_FAT", "CLIDITT", "CLIENTI",
                          "LISTINI_DETT", "PRODOTTI", "PROMO_PRODOTTI", "REGOLE", "STORCLI"},
                         "SCONTOTESTO", 30),
              {procedure("ComponiScontoTesto", [](UpgradeRun& run) {
                  // The result is the number of rows left without a text. Zero adds no note; 3
                  // gives one that opens with "3 righe con sconti". Rows that do not fit are thus
                  // reported rather than treated as a failure of the block.
                  const int left = ComponiScontoTesto(run.dbPrincipale());
                  if (left > 0)
                      run.addNote(QStringLiteral(
                          "%1 righe con sconti in cascata troppo lunghi per il testo dello "
                          "sconto (30 caratteri) sono rimaste senza testo: i documenti usano "
                          "gli sconti numerici.").arg(left));
              })}}));
}

// The widths 100 and 11 in the effect rows repeat those in the statement and must stay equal to
// them. The index is called TESTI, unlike those of VARIANTI, VARIANTIBASE and STATI, which bear
// their table's name; code that looks for it has to use that name.
UpgradeStep invioTesti()
{
    // The e-mail address is 100 wide until A.A141 widens it.
    return block("A.A098",
        {createTable("INVIO_TESTI",
                     QStringLiteral("CREATE TABLE INVIO_TESTI(CODCLI TEXT(8),RAGSOC TEXT(100),"
                                    "EMAILCLI TEXT (100),NOMEFILE TEXT(255),DATAINVIO DATETIME, "
                                    "ESITO TEXT(11))"),
                     "CREATE INDEX TESTI ON INVIO_TESTI(CODCLI)",
                     {makesText("INVIO_TESTI", "EMAILCLI", 100),
                      makesText("INVIO_TESTI", "ESITO", 11)})});
}

// IDREC stays a Long; the row names it so that the shapes hold it against the definition.
UpgradeStep contatoreRegolePromo()
{
    // Filled by hand because none of the effect helpers makes a Retype row, and retype itself
    // returns a StepCall, which would stand for a conversion to run rather than describe a field.
    StepRow idrec;
    idrec.kind = RowKind::Retype;
    idrec.table = QStringLiteral("PROMO_CLIENTI");
    idrec.name = QStringLiteral("IDREC");
    idrec.type = Long;
    idrec.olderType = Long;
    // As an effect, the row only declares; the work is done by ContatoreRegolePromo.
    return block("A.A108",
        {procedure("ContatoreRegolePromo", ContatoreRegolePromo, {idrec})});
}

}  // namespace

// Only builds the list: no archive is touched until the calls are run. The entries stand in
// version order and later blocks lean on earlier ones. A.A067, for one, adds FLAG to the
// VARIANTIBASE that A.A058 creates, so a new block belongs at the place of its version and not at
// the end.
std::vector<UpgradeStep> secondSeriesA055ToA119()
{
    // Mind the argument order: textField and addField take the table first, widen the field first,
    // so widen("LINEA", "PRODOTTI", 30, 10) takes PRODOTTI.LINEA from 10 to 30. For NOTE_TRASP the
    // 0 is a size that a Memo has no use for, given only to reach allowEmpty. DEST is made with a
    // fill value, so the rows already there hold 0. Blocks made with fields or textFields alone
    // pass the vector as it is, without braces.
    return {
        trasporto(),
        varianti(),
        block("A.A057", {addField("FORNIT", "CONS_MEDIA", Integer),
                         textField("FORNIT", "DESCR_CONS", 50)}),
        variantiBase(),
        block("A.A059", {textField("RIBA", "IBANDEB", 30), textField("RIBA", "IBANCRED", 30)}),
        block("A.A060",
            {wideningStep("AllargaTipoVarianti"), textField("DETT_ORD", "APPOGGIO", 10),
             textField("DETT_FAT", "APPOGGIO", 10), addField("COLORI", "FLAG", Integer),
             procedure("ConsentiTestiVuotiVarianti", ConsentiTestiVuotiVarianti)}),
        block("A.A061", textFields({"VENDITE", "DETT_ORD"}, "ESPORTATO", 1)),
        // The fields of A.A059 again: nothing changes on an archive that ran it.
        block("A.A062", {textField("RIBA", "IBANDEB", 30), textField("RIBA", "IBANCRED", 30)}),
        // The main archive's APPO1, not the scratch one.
        block("A.A063", {textField("APPO1", "IDCOLORE", 8)}),
        block("A.A066", {textField("TMPORDFAT", "APPOGGIO", 10)}),
        block("A.A067", {addField("VARIANTIBASE", "FLAG", Integer)}),
        stati(),
        block("A.A069",
            {textField("RUBRICA", "BANCA", 80), textField("RUBRICA", "ABI", 5),
             textField("RUBRICA", "CAB", 5), textField("RUBRICA", "CIN", 1),
             textField("RUBRICA", "CC", 12), textField("RUBRICA", "IBAN", 27)}),
        ivaCassa(),
        block("A.A071", {textField("TMPORDFAT", "COD_TIPO", 10)}),
        block("A.A080", {addField("CLIENTI", "NOTE_TRASP", Memo, 0, true)}),
        block("A.A081", {textField("AGENTI", "CFISC", 16)}),
        block("A.A082",
            {textField("AGENZIA", "URL", 255), textField("AGENZIA", "CAP_VERSATO", 20)}),
        block("A.A083",
            fields({"CLIENTI", "FORNIT", "AGENTI", "PRODOTTI", "DESTINAZ", "CONTATTI_DITTE",
                    "CLIDITT", "LISTINI", "LISTINI_DETT", "NOTECLI"},
                   "LASTUPDATE", Date)),
        block("A.A084", {procedure("ConsentiTestiVuotiVendite", ConsentiTestiVuotiVendite)}),
        block("A.A085", {addField("STORCLI", "DATA", Date)}),
        block("A.A086", {addField("PRODOTTI", "TMP", Double),
                         addField("PRODOTTI", "RIPETUTO", Integer)}),
        // Product lines back at thirty characters, where products and rows hold them.
        block("A.A087", {widen("LINEA", "PRODOTTI", 30, 10)}),
        block("A.A089", {textField("CLIDITT", "Stato_IBAN", 20)}),
        block("A.A090", {widen("LINEA", "DETT_ORD", 30, 10)}),
        // The field of A.A089 again.
        block("A.A091", {textField("CLIDITT", "Stato_IBAN", 20)}),
        scontoTesto(),
        block("A.A095", textFields({"AGENTI", "CLIDITT", "BANCHE"}, "Stato_IBAN", 20)),
        block("A.A096", {addFilledField("STORCLI", "DEST", Integer, "0")}),
        block("A.A097", {textField("CLIENTI", "EMAIL_CONTATTO", 100),
                         procedure("CopiaContattoPredefinitoClienti",
                                   CopiaContattoPredefinitoClienti)}),
        invioTesti(),
        block("A.A099", textFields({"DETT_ORD", "DETT_FAT"}, "COD_RIFCLI", 30)),
        block("A.A100", {textField("DESTINAZ", "ALTRO", 220)}),
        block("A.A101", {widen("RAGSOC", "FORNIT", 100, 0), widen("BANCA", "FORNIT", 100, 0),
                         widen("AGENZIA", "FORNIT", 100, 0)}),
        block("A.A102",
            {textField("FORNIT", "INDIR_L", 100), textField("FORNIT", "LOC_L", 100),
             textField("FORNIT", "CAP_L", 5), textField("FORNIT", "TEL_L", 30),
             textField("FORNIT", "FAX_L", 30), textField("FORNIT", "MAIL_L", 200)}),
        block("A.A103", fields({"FATTURE", "VENDITE"}, "IVABASE", Integer)),
        block("A.A104", {textField("DETT_MAG", "CODBAR", 30)}),
        // The issuer code of the delivery notes, Text 4 since A.71.
        block("A.A105", {widen("COD_CEDENTE", "MOVMAG", 8, 4)}),
        block("A.A106", {addField("CLIENTI", "ADDETTI", Integer)}),
        block("A.A107", {textField("PAGAM", "BANCA", 100), textField("PAGAM", "AGENZIABANCA", 50),
                         textField("PAGAM", "IBAN", 30)}),
        contatoreRegolePromo(),
        block("A.A110", {widen("PROV", "AGENTI", 3, 0), widen("PR", "AGENZIA", 3, 0),
                         widen("PROV", "CLIENTI", 3, 0), widen("PROV", "DESTINAZ", 3, 0),
                         widen("PROV", "FORNIT", 3, 0)}),
        block("A.A111", {addField("FORNIT", "TAGLIECOLORI", Boolean)}),
        block("A.A112", {textField("TMPORDFAT", "COD_RIFCLI", 50)}),
        block("A.A113",
            {textField("FATTURE", "ASPETTO_EST", 50), addField("FATTURE", "N_COLLI", Integer),
             textField("FATTURE", "DATIVET", 50), addField("FATTURE", "DATAINI", Date),
             textField("FATTURE", "ORAINI", 5)}),
        // The account BIC; A.A127 widens it, so a bank table A.A018 made needs it first.
        block("A.A114", {textField("BANCHE", "BIC", 8), textField("FATTPROV", "BIC", 8)}),
        block("A.A115", {textField("PRODOTTI", "Art62", 3)}),
        block("A.A116", {textField("CLIENTI", "PEC", 50)}),
        block("A.A117", {textField("FORNIT", "PEC", 50)}),
        block("A.A119", {addField("PRODOTTI", "QTAOMAGGIO", Double)}),
    };
}

}  // namespace ordivo::schema

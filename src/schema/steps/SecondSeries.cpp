// The second series of versions up to A.A054 as rows. Older widths the rows state are those of
// the archives of the time, 0 where none is known; they matter only to rebuilt old shapes.
#include "schema/steps/SecondSeries.h"

#include "schema/AggiornaArchivi.h"
#include "schema/ArchivePaths.h"
#include "schema/SchemaEdit.h"
#include "schema/SvuotaLogic.h"
#include "schema/UpgradeRun.h"
#include "schema/steps/CreaOggetti.h"
#include "schema/steps/ImpostaDati.h"
#include "schema/steps/Impostazioni.h"
#include "schema/steps/StepRows.h"

#include "platform/settings/InstallationSettings.h"
#include "platform/vb/Error.h"

#include <string>

namespace ordivo::schema {

namespace {

using namespace rows;
using namespace rows::types;
using db::FieldType;

// One-word names for the notice timings, so that each block of the list below reads as version,
// timing and calls.
constexpr NoticeTiming Before = NoticeTiming::Before;
constexpr NoticeTiming After = NoticeTiming::After;
constexpr NoticeTiming AfterVersion = NoticeTiming::AfterVersion;
constexpr NoticeTiming None = NoticeTiming::None;

// Only version, notice and calls are set here. The conditions and hooks of a step (runsWhen,
// afterCommit, raisesVersion) keep their defaults, and the few blocks that need one assign it on
// the returned value.
UpgradeStep block(const char* version, NoticeTiming notice, std::vector<StepCall> calls)
{
    UpgradeStep b;
    b.version = QString::fromLatin1(version);
    b.notice = notice;
    b.calls = std::move(calls);
    return b;
}

// Taking a ProcedureFn settles which overload of procedure() is meant: the one for functions that
// work on the database alone. The effects are a description for whoever reads the rows and are not
// executed, so they must be kept in step with what the function really makes. Without them
// declared() reports nothing for the call.
StepCall step(const char* name, ProcedureFn fn, std::initializer_list<StepRow> effects = {})
{
    return procedure(name, fn, effects);
}

// The bank-receipt batches; an archive that already has the table keeps it as it is.
StepCall ricevuteBancarie()
{
    // The pieces are joined as they stand, so each one after the first starts with the comma that
    // separates it from the one before. CODAGENZIA is not among the columns because A.A046 adds it
    // with its own fill value.
    const QString create
        = QStringLiteral("CREATE TABLE RIBA(NUMDISP INTEGER,NUMRIC INTEGER, SCADENZA DATETIME")
        + QStringLiteral(",CODCLI TEXT(8), IMPORTO DOUBLE, ABICRED TEXT(8), CABCRED TEXT(8), "
                         "CONTOCRED TEXT(15)")
        + QStringLiteral(",DESCRED TEXT(96), ABIDEB TEXT(8), CABDEB TEXT(8), CONTODEB TEXT(15)")
        + QStringLiteral(",DESDEB TEXT(60), INDDEB TEXT(30), CAPDEB TEXT(5), LOCDEB TEXT(25), "
                         "IDPAG LONG")
        + QStringLiteral(",DESOP TEXT(80),VALUTA TEXT(10),SPORTELLO TEXT(50),PIVADEB TEXT(16),"
                         "FLAG TEXT(1)")
        + QStringLiteral(",DATAINVIO DATETIME)");
    // The table name is given apart from the SQL and also becomes the declared effect, so it must
    // agree with the one in CREATE TABLE. The index bears the table's name and is not unique:
    // several receipts may fall due on the same day.
    return createTable("RIBA", create, "CREATE INDEX RIBA ON RIBA(SCADENZA)");
}

// Commission bands 6 to 30, five figures each, all starting at 0.
std::vector<StepCall> fasceProvvigioni()
{
    std::vector<StepCall> calls;
    // Both ends are included: 25 bands of five fields make 125 calls.
    for (int n = 6; n <= 30; ++n) {
        const std::string k = std::to_string(n);
        // For n = 6 the names are S6MIN, S6Max, PRE6, PRVA6 and PRVS6. The strings last only as
        // long as this inner loop, which is enough because addFilledField copies each name into a
        // QString before it returns.
        for (const std::string& name :
             {"S" + k + "MIN", "S" + k + "Max", "PRE" + k, "PRVA" + k, "PRVS" + k})
            calls.push_back(addFilledField("CLASSIPROV", name.c_str(), Double, "0"));
    }
    return calls;
}

// Used by both A.A028 and A.A029, so an archive that passes through the two blocks runs the pair
// twice; whatever is added here must bear being repeated.
std::vector<StepCall> quantitaPrezzoListini()
{
    // The field comes first because the procedure after it needs QPREZ to be there; the filled 1
    // is the value of the rows the procedure leaves alone.
    return {addFilledField("LISTINI_DETT", "QPREZ", Double, "1"),
            step("ImpostaQPrezListini", ImpostaQPrezListini)};
}

// Product lines of ten characters wherever a line is stored.
UpgradeStep lineeA10()
{
    // widen() takes the field before the table, the reverse of textField() and addField(). The
    // last number is the older width: 3 for PRODINT.COD_LINEA, which A.A007 creates three
    // characters wide, and 0 where it is not known. The columns change together, since a
    // ten-character line accepted by LINEE would not fit a narrower column elsewhere.
    return block("A.A017", None,
        {widen("LINEA", "LINEE", 10, 0), widen("LINEA", "PRODOTTI", 10, 0),
         widen("LINEA", "DETT_ORD", 10, 0), widen("LINEA", "DETT_FAT", 10, 0),
         widen("CD_LINEA", "LISTINI", 10, 0), widen("COD_LINEA", "PRODINT", 10, 3),
         widen("COD_LINEA", "REGOLE", 10, 3), widen("LINEA", "ORDIVO", 10, 0)});
}

// The main archive's own work table of product descriptions, beside the scratch one of that
// name; the first series' widening of its code passes over it while it is missing.
UpgradeStep appoProdotti()
{
    return block("A.A035", None,
        {createTable("APPO1",
                     QStringLiteral("CREATE TABLE APPO1(CODPRO TEXT(30),DESCR TEXT(255))"))});
}

// Order rows get their type only on the start that reaches A.A041 exactly, in the textile
// sector; it is a block of its own after A.A041, which raises nothing new.
UpgradeStep righeTaglieColori()
{
    // The version repeats that of the preceding block on purpose, so a version alone does not
    // identify a block in this list: code that looks one up by version finds two for A.A041.
    UpgradeStep b = block("A.A041", None, {step("ImpostaTipoRigaOrdini", ImpostaTipoRigaOrdini)});
    // The condition is evaluated when it is called, not when the list is built, so it sees the
    // TaglieColori setting of that moment. With "A.A041" and the setting on it is true; with
    // "A.A042" it is false whatever the setting.
    b.runsWhen = [](const QString& running) {
        return running == QLatin1String("A.A041") && settings::ParametriIni.TaglieColori;
    };
    return b;
}

// The scratch database is made again once the new VENDITE and FATTURE fields stand, as the
// end of the run does it; after the block's commit, so one rolled back leaves the file alone.
// A reset that fails keeps the file it had and is told at the end.
UpgradeStep trasportoEProvvigioni()
{
    // The two fields must be part of this block's own calls, because the hook set below runs after
    // the commit and rebuilds the scratch database from a main archive that already has them.
    UpgradeStep b = block("A.A044", Before,
        {addField("VENDITE", "NOPERC_TRASP", Integer),
         addField("FATTURE", "NOPERC_TRASP", Integer),
         step("ImpostaProvvIncassate", ImpostaProvvIncassate)});
    // The hook captures nothing and takes everything from the run it is given, so the step can be
    // copied and kept beyond this function.
    b.afterCommit = [](UpgradeRun& run) {
        try {
            // Both tests are needed: a run may have no hooks at all, or hooks in which this one is
            // left empty. When it is set it replaces the default reset and does not run beside it.
            if (run.hooks() && run.hooks()->resetScratch)
                run.hooks()->resetScratch(run.dbPrincipale());
            else
                resetScratchDatabase(run.dbPrincipale(), scratchPath());
        } catch (const ordivo::Error& e) {
            // The block is already committed at this point, so an error can no longer undo it; it
            // becomes a note and the run goes on. Only ordivo::Error is handled this way, and any
            // other exception leaves the hook.
            run.addNote(QStringLiteral("Il database di lavoro non è stato ricostruito (%1): "
                                       "resta quello di prima.")
                            .arg(QString::fromUtf8(e.what())));
        }
    };
    return b;
}

// The switch lives in the password store, which the shell opens: one routine for the block
// and for the password window. The block does not raise the version.
UpgradeStep accessoRistretto()
{
    // The lambda takes the run and not the database because the work is done by a hook, outside
    // the main archive. Without hooks, or with this one empty, the call does nothing and reports
    // nothing.
    UpgradeStep b = block("A.A052", None,
        {procedure("CreaFlagAccessoRistretto", [](UpgradeRun& run) {
             if (run.hooks() && run.hooks()->creaFlagAccessoRistretto)
                 run.hooks()->creaFlagAccessoRistretto();
         })});
    // The only block here that sets raisesVersion; the others keep the default. Whoever adds a
    // call to this block must remember that the archive's version will not show that it ran.
    b.raisesVersion = [] { return false; };
    return b;
}

}  // namespace

// The list is built anew at each call and holds no state of a run. Some of its contents are chosen
// elsewhere: missingIndexes() and wideningStep() look up their rows by the name given here, so a
// version or step name changed on one side only finds nothing.
std::vector<UpgradeStep> secondSeriesToA054()
{
    // Later blocks build on earlier ones, so the order is binding. LINK_DOCUMENTI is created in
    // A.A008 and extended in A.A009; BANCHE comes in A.A018 and gets its IBAN in A.A024; RIBA
    // comes in A.A015 and gets CODAGENZIA in A.A046. A.A026 has no calls and stands only for its
    // version and notice. In retype() the new type precedes the old: CLIENTI.MODCHIU turns from
    // Text 255 into a memo. In addFilledField() the value precedes the width: FATTPROV.TIPO is
    // filled with "D" and is one character wide.
    return {
        block("A.A001", Before, {textField("LISTINI", "CD_GRUPPO", 60),
                                 retype("CLIENTI", "MODCHIU", Memo, Text, 255)}),
        block("A.A002", Before, {addField("PROMO_DEFINIZIONI", "GG_TOLLERANZA", Integer),
                                 addField("PROMO_DEFINIZIONI", "CONSEGNA_DATA_INI", Date),
                                 addField("PROMO_DEFINIZIONI", "CONSEGNA_DATA_FINE", Date)}),
        block("A.A003", Before, {addField("REGOLE", "CUMULA_SCONTI", Boolean)}),
        block("A.A004", Before,
            {textField("CLIENTI", "CIN", 3), textField("FORNIT", "CIN", 3),
             textField("AGENTI", "CIN", 3), textField("AGENZIA", "CIN", 3),
             textField("CLIDITT", "CINDEST", 3), textField("FATTPROV", "CIN", 3),
             textField("FATTURE", "CIN", 3), textField("VENDITE", "CIN", 3)}),
        block("A.A005", Before, {widen("MODPAG", "FATTURE", 40, 0),
                                 widen("TIPO", "VENDITE", 40, 0),
                                 addField("PAGAM", "NETTO_FATTURA", Single)}),
        block("A.A006", Before, {addField("PROMO_PRODOTTI", "P_NETTO_QTAMIN", Single),
                                 addField("DETT_ORD", "PROMO_P_NETTO_QTAMIN", Single),
                                 textField("CLIENTI", "MESI_SCADENZE", 12)}),
        block("A.A007", Before,
            {textField("PRODINT", "COD_DITTA", 8), textField("PRODINT", "COD_LINEA", 3),
             textField("PRODINT", "COD_TIPO", 10), textField("PRODINT", "TIPO_REGOLA", 1),
             step("AssegnaDittaProdInt", AssegnaDittaProdInt)}),
        block("A.A008", Before, {step("CreaTabellaLinkDocumenti", CreaTabellaLinkDocumenti,
                                      {makesTable("LINK_DOCUMENTI")})}),
        block("A.A009", Before, {textField("LINK_DOCUMENTI", "CODAGE", 4),
                                 addField("LINK_DOCUMENTI", "FLAG_DEST_CLIENTE", Boolean),
                                 addField("LINK_DOCUMENTI", "FLAG_DEST_DITTA", Boolean),
                                 addField("LINK_DOCUMENTI", "FLAG_DEST_AGENTE", Boolean),
                                 addField("LINK_DOCUMENTI", "FLAG_DEST_PARAM", Long)}),
        block("A.A010", Before, {widen("TIPO", "PAGAM", 40, 0)}),
        block("A.A011", Before, {textField("LISTINI_DETT", "CODPRO_LISTINO", 50),
                                 textField("PRODOTTI", "CODPRO_LISTINO", 50)}),
        block("A.A012", Before, {textField("DETT_ORD", "CODPRO_LISTINO", 50),
                                 textField("DETT_FAT", "CODPRO_LISTINO", 50)}),
        block("A.A013", Before, {textField("DESTINAZ", "CODICE_ASSEGNATO", 20)}),
        block("A.A014", Before, {textField("PRODINT", "NOTE", 255)}),
        block("A.A015", None,
            {ricevuteBancarie(), addField("MODPAGAM", "RIBA", Boolean),
             addField("PAGAM", "RIBA", Boolean),
             addFilledField("PAGAM", "FLAGRIBA", Text, " ", 1, true),
             addField("MODPAGAM", "GG_EXTRA", Integer)}),
        block("A.A016", None, {addField("PAGAM", "FLAG_PROVV_MANUALI", Boolean)}),
        lineeA10(),
        block("A.A018", None,
            {step("CreaTabellaBanche", CreaTabellaBanche, {makesTable("BANCHE")}),
             step("CaricaBancheAgenzia", CaricaBancheAgenzia)}),
        block("A.A019", AfterVersion, {addField("PROMO_PRODOTTI", "SC_MERCE_VAL", Single),
                                       addField("PROMO_PRODOTTI", "SC_MERCE_VAL_MIN", Single),
                                       addField("DETT_ORD", "PROMO_SM_VAL", Single),
                                       addField("DETT_ORD", "PROMO_SM_VAL_MIN", Single)}),
        block("A.A020", AfterVersion, missingIndexes("A.A020")),
        block("A.A021", AfterVersion, {addFilledField("AGENZIA", "SIA", Text, "", 5, true)}),
        block("A.A022", AfterVersion,
            {procedure("RicreaAppo1Stampe", [](UpgradeRun&) { RicreaAppo1Stampe(); })}),
        block("A.A023", AfterVersion, missingIndexes("A.A023")),
        block("A.A024", AfterVersion,
            {textField("CLIENTI", "IBAN", 30), textField("FORNIT", "IBAN", 30),
             textField("CLIDITT", "IBAN", 30), textField("BANCHE", "IBAN", 30),
             textField("FORNIT", "ULTFAT", 15), textField("VENDITE", "COD_AGENTE", 10),
             textField("FATTURE", "COD_AGENTE", 10),
             createTable("SAVENUMORDAGE",
                         QStringLiteral("CREATE TABLE SAVENUMORDAGE(COD TEXT(8),NUMORD TEXT(15))"),
                         "CREATE INDEX COD ON SAVENUMORDAGE(COD)")}),
        block("A.A025", AfterVersion, {textField("CLIENTI", "PERIODICITA", 3)}),
        block("A.A026", Before, {}),
        block("A.A027", Before,
            {addFilledField("PRODOTTI", "QPREZ", Double, "1"),
             step("ImpostaQPrezProdotti", ImpostaQPrezProdotti),
             addFilledField("DETT_ORD", "PRERIF", Double, "1"),
             addFilledField("DETT_FAT", "PRERIF", Double, "1"),
             addFilledField("DETT_MAG", "PRERIF", Double, "1"),
             addFilledField("TMPORDFAT", "PRERIF", Double, "1")}),
        block("A.A028", None, quantitaPrezzoListini()),
        block("A.A029", Before, join({fasceProvvigioni(), quantitaPrezzoListini()})),
        block("A.A030", None, {addField("PROMO_DEFINIZIONI", "DATARIFPROMO", Date)}),
        block("A.A031", None,
            {wideningStep("AllargaColoreDettOrd"), widen("IDCOLORE", "COLORI", 8, 0),
             widen("IDCOLORE", "PRODCOL", 8, 0), textField("DETT_FAT", "TAGLIA", 4),
             textField("DETT_FAT", "COLORE", 8), textField("DETT_MAG", "TAGLIA", 4),
             textField("DETT_MAG", "COLORE", 8)}),
        block("A.A032", None,
            {addFilledField("CLIENTI", "ESEIVA", Boolean, "False"),
             textField("CLIENTI", "DESESEIVA", 40),
             addFilledField("VENDITE", "ESEIVA", Boolean, "False"),
             addFilledField("FATTURE", "ESEIVA", Boolean, "False")}),
        block("A.A033", None, {textField("PRODOTTI", "LINK", 100)}),
        block("A.A034", None, {textField("FORNIT", "CODFISCALE", 16)}),
        appoProdotti(),
        block("A.A036", None, {addFilledField("FATTPROV", "TIPO", Text, "D", 1, true)}),
        block("A.A037", None, {textField("NOTECLI", "TIPOATT", 1)}),
        block("A.A038", None, {textField("PAGAM", "PAGPROVSUB", 1)}),
        block("A.A039", None, {addField("PROMO_PRODOTTI", "DATARIFPROMO", Date)}),
        block("A.A040", None, missingIndexes("A.A040")),
        block("A.A041", None, {textField("TMPORDFAT", "COD_AGENTE", 30)}),
        righeTaglieColori(),
        block("A.A042", None, {step("ImpostaTipoAttNoteCli", ImpostaTipoAttNoteCli)}),
        block("A.A043", None, {addField("FATTURE", "IMP_PR_INCASS", Double)}),
        trasportoEProvvigioni(),
        block("A.A046", None,
            {addFieldTo("STAMPE.MDB", "VOZIVURICA", "DENOMINAZIONE", Text, 100, false),
             missingIndex("BANCHE", "Codice"), wideningStep("AllargaModPagFatture"),
             missingIndex("FATTPROV", "DATAEMISS"),
             addFilledField("RIBA", "CODAGENZIA", Text, "0001", 4, true)}),
        block("A.A047", Before,
            {textField("AGENTI", "IBAN", 27), textField("AGENTI", "Stato_IBAN", 20),
             textField("VENDITE", "IBAN", 27), textField("FATTURE", "IBAN", 27),
             textField("FATTPROV", "IBAN", 27), textField("AGENZIA", "IBAN", 27),
             textField("CLIDITT", "Stato_IBAN", 20), textField("BANCHE", "Stato_IBAN", 20)}),
        block("A.A048", Before, {wideningStep("AllargaIban")}),
        block("A.A049", After, {addField("DETT_ORD", "NoProvTot", Boolean),
                                addField("DETT_FAT", "NoProvTot", Boolean)}),
        // A memo, not the Text 200 of old: the notepad's text is not cut at 200 characters.
        block("A.A051", After, {addField("AGENZIA", "NOTE", Memo, 0, true)}),
        accessoRistretto(),
        block("A.A054", None, {textField("FATTPROV", "DATAPAGAM", 20),
                               addField("FATTPROV", "IMPPAGATO", Double)}),
    };
}

}  // namespace ordivo::schema

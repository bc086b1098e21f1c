// The first series of versions as rows. The older widths and types the rows state are those of
// the archives of the time; they matter only to the shape an old archive is rebuilt in.
#include "schema/steps/FirstSeries.h"

#include "schema/StepDataFixes.h"
#include "schema/UpgradeRun.h"
#include "schema/steps/AttivitaTabelle.h"
#include "schema/steps/CampiAggiunti.h"
#include "schema/steps/ChiaviUniche.h"
#include "schema/steps/Contatti.h"
#include "schema/steps/CreaOggetti.h"
#include "schema/steps/Impostazioni.h"
#include "schema/steps/ModificaColonne.h"
#include "schema/steps/ScadenzeAttivita.h"
#include "schema/steps/StepRows.h"
#include "schema/steps/TestiCampi.h"

namespace ordivo::schema {

namespace {

using namespace rows;
using namespace rows::types;
using db::FieldType;

// Pairs one version with the calls that bring an archive up to it. Nothing runs here: the calls
// are only stored, in the order given, so a row that fills or indexes a field has to stand after
// the row that adds it. In A.78, for example, PROGAGZ is added first and the UPDATE that fills it
// from NDOC comes second.
UpgradeStep block(const char* version, std::vector<StepCall> calls)
{
    UpgradeStep b;
    // The text is copied into the QString, so the step does not depend on the caller's pointer
    // afterwards. Latin-1 is enough because the versions passed here, such as "A.41", are plain
    // ASCII.
    b.version = QString::fromLatin1(version);
    // The vector was taken by value, so moving it hands over its buffer without copying the calls
    // a second time. The parameter must not be read after this line.
    b.calls = std::move(calls);
    return b;
}

// Names lose their apostrophes and double quotes to the acute accent: stored names and the
// documents printed from them rely on it, so it stays as it always was.
std::vector<StepCall> accentiNeiNomi()
{
    // Built from its code point, U+00B4, so the character does not depend on how this source file
    // is encoded. A search for an apostrophe or a double quote does not match it, so running the
    // replacements again changes nothing more.
    const QString acute(QChar(0x00B4));
    std::vector<StepCall> calls;
    // Pairs of table and name field. The field is called RAG in AGENZIA and RAGSOC in the other
    // three tables, so the field name has to be given for each table. Another name column joins
    // the conversion by adding its pair here.
    const std::pair<const char*, const char*> kNames[] = {
        {"CLIENTI", "RAGSOC"}, {"AGENTI", "RAGSOC"}, {"AGENZIA", "RAG"}, {"FORNIT", "RAGSOC"}};
    // Each pair gives two calls, one for the apostrophe and one for the double quote, so four
    // pairs make eight. D'Angelo becomes D´Angelo through the first call and is left alone by the
    // second. The order of the two does not matter, because neither replacement produces the
    // character the other looks for.
    for (const auto& [table, field] : kNames)
        for (const char* old : {"'", "\""})
            calls.push_back(replaceText(table, field, QString::fromLatin1(old), acute));
    return calls;
}

// Brings the product code to 30 characters wherever the listed tables hold it, fifteen columns in
// one version. They belong together: with PRODOTTI alone widened, a code of 25 characters could be
// entered there but would not fit a 20-character column of an order, invoice or stock row that has
// to repeat it.
std::vector<StepCall> codiciProdottoA30()
{
    // The same code goes by four field names: CODPRO in nine tables, CODICE in CLASSIPROV,
    // LISTINI_DETT and PRODOTTI, CODPROD in RILPREZZI and ORDIVO, and IDPROD in PRODCOL. A search
    // for one name therefore does not find all the columns that must keep the same width.
    const std::pair<const char*, const char*> kCodes[] = {
        {"APPO1", "CODPRO"},       {"CLASSIPROV", "CODICE"}, {"DETT_FAT", "CODPRO"},
        {"DETT_MAG", "CODPRO"},    {"DETT_ORD", "CODPRO"},   {"LISTINI_DETT", "CODICE"},
        {"PRODCOL", "IDPROD"},     {"PRODINT", "CODPRO"},    {"PRODOTTI", "CODICE"},
        {"PROMOPROD", "CODPRO"},   {"RILPREZZI", "CODPROD"}, {"STORCLI", "CODPRO"},
        {"ORDIVO", "CODPROD"},     {"TMPORDFAT", "CODPRO"},  {"OVD_ANALISI", "CODPRO"}};
    std::vector<StepCall> calls;
    // widen takes the field before the table, the reverse of textField, retype and replaceText.
    // Both are plain strings, so the compiler does not notice a swap. The last two numbers are the
    // new width, 30, and the older one, 20.
    for (const auto& [table, field] : kCodes)
        calls.push_back(widen(field, table, 30, 20));
    return calls;
}

// Turns ten price and cost columns from Double into Single. A Single keeps about seven significant
// digits: 12.34 still reads as 12.34 when rounded to cents, while 1234567.89 is held as
// 1234567.875. Code that compares these columns with a Double computed elsewhere should round
// first and not test for equality.
std::vector<StepCall> prezziSingle()
{
    // Order and invoice rows hold PREZZO, PREZZO_VAL and COSTO_VAL and are listed alike, so
    // amounts carried between them have the same precision. DETT_MAG has only PREZZO here, and
    // PRODOTTI has its own three fields.
    const std::pair<const char*, const char*> kPrices[] = {
        {"DETT_ORD", "PREZZO"},  {"DETT_ORD", "PREZZO_VAL"}, {"DETT_ORD", "COSTO_VAL"},
        {"DETT_FAT", "PREZZO"},  {"DETT_FAT", "PREZZO_VAL"}, {"DETT_FAT", "COSTO_VAL"},
        {"DETT_MAG", "PREZZO"},  {"PRODOTTI", "PREZZO"},     {"PRODOTTI", "SCONTOLIRE"},
        {"PRODOTTI", "COSTO"}};
    std::vector<StepCall> calls;
    // The new type comes before the older one. The order carries the direction: the A.52 row for
    // NOTECLI.COSTO and the A.58 row for PAGAM_RISOLTI.IMPORTO_VAL pass Double, Single and so go
    // the other way, from Single to Double.
    for (const auto& [table, field] : kPrices)
        calls.push_back(retype(table, field, Single, Double));
    return calls;
}

// The issuer of each delivery note. The four updates that fill it may meet an archive whose
// notes lack a firm flag: each is skipped alone, and the version stays below the block so the
// next start tries again; the default error mode comes back at the end whatever came before.
UpgradeStep cedenti()
{
    // The two columns come first because the later updates write them. A note with PIUDITTE 'N'
    // and DITTADDT '0012' gets type 'F' and code '0012'; one with 'S' gets 'A' and '0001', which
    // fills the four characters exactly. Any other PIUDITTE, Null included, leaves both fields as
    // they were. The code updates touch only Null codes, so a repeated run keeps codes already
    // entered, while the type is written again each time. The procedure that restores the error
    // mode has to remain the last call. A.78 later selects on TIPO_CEDENTE='A'.
    return block("A.71",
        {textField("MOVMAG", "TIPO_CEDENTE", 1), textField("MOVMAG", "COD_CEDENTE", 4),
         statement("UPDATE MOVMAG SET DEST=0 WHERE ISNULL(DEST)"),
         skippableStatement("UPDATE MOVMAG SET TIPO_CEDENTE='F' WHERE PIUDITTE='N'"),
         skippableStatement(
             "UPDATE MOVMAG SET COD_CEDENTE=DITTADDT WHERE ISNULL(COD_CEDENTE) AND PIUDITTE='N'"),
         skippableStatement("UPDATE MOVMAG SET TIPO_CEDENTE='A' WHERE PIUDITTE='S'"),
         skippableStatement(
             "UPDATE MOVMAG SET COD_CEDENTE='0001' WHERE ISNULL(COD_CEDENTE) AND PIUDITTE='S'"),
         procedure("ModalitaErroriPredefinita",
                   [](UpgradeRun& run) { run.setIgnoreErrors(false); })});
}

// Makes one widen call per pair, in list order, all with the same two widths. A column that
// started from another width needs its own row: in A.89 the EMAIL of CONTATTI_DITTE goes from 30
// to 100 and stands apart from the eight e-mail columns that go from 50 to 100.
std::vector<StepCall> widenAll(std::initializer_list<std::pair<const char*, const char*>> fields,
                               int width, int olderWidth)
{
    std::vector<StepCall> calls;
    // Callers write their pairs as table, then field, like the other rows; the swap into the
    // field-first order of widen happens here. {"CLIENTI", "C/C"} becomes widen("C/C", "CLIENTI",
    // 50, 20).
    for (const auto& [table, field] : fields)
        calls.push_back(widen(field, table, width, olderWidth));
    return calls;
}

// A row that clears one registry section by name when its version runs. It belongs beside the
// field rows of a block such as A.97, where it follows the new DETT_ORD columns.
StepCall layoutReset(const char* section)
{
    // The lambda keeps only the pointer and reads it when the step runs, long after this function
    // has returned. The argument must therefore be a string literal or other text that lives as
    // long as the program, not the buffer of a temporary. The run is ignored because the section
    // lies outside the archive. Every such row carries the same procedure name, whatever its
    // section.
    return procedure("CancellaSezioneRegistro",
                     [section](UpgradeRun&) { CancellaSezioneRegistro(QString::fromLatin1(section)); });
}

}  // namespace

// Builds the steps from A.41 to A.99 and returns them by value, without opening or changing an
// archive. Functions such as CreaTabellaRegole are passed and not called, so their work happens
// when the steps are run. The third argument of a procedure row states what it makes or widens,
// which cannot be read from a function pointer. Keep it in step with the function:
// AggiungiIdContatto, for instance, states both a field and an index.
std::vector<UpgradeStep> firstSeries()
{
    // The versions rise from top to bottom, and later blocks build on earlier ones. A.86 indexes
    // the ID_RIGA that A.85 adds, A.90 adds a field to the REGOLE made in A.88, and A.98 extends
    // the PROMO_PRODOTTI of A.96. Order counts inside a block too: A.52 makes IMPGREG before
    // adding SCARICO to it, and A.96 makes its relations after the four tables. Where single rows
    // and generated lists meet, join flattens them into the one list block expects: A.83 has one
    // added field and eight widenings, nine calls.
    return {
        block("A.41", {procedure("ConsentiTestiVuoti", ConsentiTestiVuoti)}),
        block("A.50", {addField("FATTURE", "DATAPAG_PROVV_AGE", Date),
                       addField("PAGAM", "DATAPAG_PROVV_AGE", Date)}),
        block("A.51", {textField("AGENZIA", "ULTORD", 10), textField("CLIDITT", "SPED1", 50),
                       textField("CLIDITT", "SPED2", 50)}),
        block("A.52",
            {addField("TIPOINT", "COD", Text, 10, false),
             addFilledField("TIPOINT", "COSTO_DEF", Double, "0"),
             addFilledField("TIPOINT", "DURATA_V", Integer, "0"),
             textField("TIPOINT", "DURATA_U", 2),
             procedure("CodificaTipiAttivita", CodificaTipiAttivita, {makesIndex("TIPOINT", "KEY")}),
             addField("NOTECLI", "DATA_FINE", Date), textField("NOTECLI", "STATO", 2),
             textField("NOTECLI", "ID_PIANO", 10),
             procedure("CreaTabellaImpGreg", CreaTabellaImpGreg, {makesTable("IMPGREG")}),
             addFilledField("IMPGREG", "SCARICO", Single, "0"),
             textField("IMPGREG", "DISPOSNUM", 8), addField("IMPGREG", "DISPOSDATE", Date),
             retype("NOTECLI", "COSTO", Double, Single),
             procedure("CreaTabellaPianificazioni", CreaTabellaPianificazioni,
                       {makesTable("PIANIFICAZIONI")}),
             procedure("RendiUnicoCodiceClienti", RendiUnicoCodiceClienti,
                       {makesUnique("CLIENTI", "CLICOD")})}),
        block("A.53", {textField("DETT_ORD", "COD_AGENTE", 20),
                       textField("DETT_FAT", "COD_AGENTE", 20)}),
        block("A.54", {addField("DETT_ORD", "NOTE", Memo, 0, true),
                       textField("DETT_ORD", "RIFDITTA_NUM", 15),
                       addField("DETT_ORD", "RIFDITTA_DATA", Date)}),
        block("A.55", {widen("NRIFCLI", "VENDITE", 15, 10)}),
        block("A.56", accentiNeiNomi()),
        block("A.57", codiciProdottoA30()),
        block("A.58", {retype("PAGAM_RISOLTI", "IMPORTO_VAL", Double, Single)}),
        block("A.59", {procedure("CreaTabellaContattiDitte", CreaTabellaContattiDitte,
                                 {makesTable("CONTATTI_DITTE")})}),
        block("A.60", {procedure("AllargaCodAgente", AllargaCodAgente,
                                 {widens("PRODOTTI", "COD_AGENTE", 30, 20),
                                  widens("DETT_ORD", "COD_AGENTE", 30),
                                  widens("DETT_FAT", "COD_AGENTE", 30)}),
                       widen("NRIFCLI", "FATTURE", 15, 10)}),
        block("A.61", prezziSingle()),
        block("A.62", {textField("VENDITE", "CAMPO_LIBERO_1", 50),
                       textField("FATTURE", "CAMPO_LIBERO_1", 50),
                       textField("RUBRICA", "EMAIL", 50)}),
        // The Null rows the data fix looks for never come from a new Yes/No field here: the
        // fields start as CALC_OMAGGI themselves, and the fix still serves older copies.
        block("A.63", {addFieldFrom("VENDITE", "CALC_IVAFABB", Boolean, "CALC_OMAGGI"),
                       addFieldFrom("FATTURE", "CALC_IVAFABB", Boolean, "CALC_OMAGGI"),
                       addFieldFrom("FORNIT", "CALC_IVAFABB", Boolean, "CALC_OMAGGI"),
                       procedure("InizializzaCalcIvaFabb", InizializzaCalcIvaFabb)}),
        block("A.64", {procedure("ImpostaValutaRiferimento",
                                 [](UpgradeRun& run) {
                                     // A false result is reported and does not stop the upgrade:
                                     // the note is added, the lambda returns normally and the step
                                     // counts as done. An exception is not caught here and passes
                                     // on to whoever runs the step.
                                     if (!ImpostaValutaRiferimento(run.dbPrincipale()))
                                         run.addNote(QString::fromUtf8(kProblemiValute));
                                 },
                                 {makesField("VALUTE", "RIF")})}),
        block("A.65",
            {procedure("CreaCampiLiberi", CreaCampiLiberi,
                 {makesField("VENDITE", "CAMPO_LIBERO_2"), makesField("VENDITE", "CAMPO_LIBERO_3"),
                  makesField("VENDITE", "CAMPO_LIBERO_4"), makesField("VENDITE", "CAMPO_LIBERO_5"),
                  makesField("VENDITE", "CAMPO_LIBERO_6"), makesField("VENDITE", "CAMPO_LIBERO_7"),
                  makesField("VENDITE", "CAMPO_LIBERO_8"), makesField("VENDITE", "CAMPO_LIBERO_9"),
                  makesField("VENDITE", "CAMPO_LIBERO_10"),
                  makesField("FATTURE", "CAMPO_LIBERO_2"), makesField("FATTURE", "CAMPO_LIBERO_3"),
                  makesField("FATTURE", "CAMPO_LIBERO_4"), makesField("FATTURE", "CAMPO_LIBERO_5"),
                  makesField("FATTURE", "CAMPO_LIBERO_6"), makesField("FATTURE", "CAMPO_LIBERO_7"),
                  makesField("FATTURE", "CAMPO_LIBERO_8"), makesField("FATTURE", "CAMPO_LIBERO_9"),
                  makesField("FATTURE", "CAMPO_LIBERO_10")}),
             procedure("AggiungiTipoContattiDitte", AggiungiTipoContattiDitte,
                       {makesField("CONTATTI_DITTE", "TIPO")})}),
        block("A.66", {procedure("AllineaDataDettFat", AllineaDataDettFat)}),
        block("A.67", {widen("CAT_LISTINO", "CLIENTI", 40, 20)}),
        block("A.68", {widen("BANCA", "CLIENTI", 50, 30), widen("BANCADEST", "CLIDITT", 100, 50),
                       widen("NRIFCLI", "VENDITE", 50, 10), widen("NRIFCLI", "FATTURE", 50, 10),
                       textField("FORNIT", "COD_ASSEGNATO", 30),
                       textField("CLIENTI", "COD_ASSEGNATO", 30)}),
        block("A.69", {addField("FORNIT", "CALC_FABB_OMAGGI", Boolean),
                       addField("VENDITE", "CALC_FABB_OMAGGI", Boolean),
                       addField("FATTURE", "CALC_FABB_OMAGGI", Boolean),
                       textField("CLIDITT", "COD_AGENZIA", 4)}),
        block("A.70", {procedure("ConvertiCodiciProdottoMaiuscolo", ConvertiCodiciProdottoMaiuscolo),
                       addField("LISTINI", "NUMDEC", Integer),
                       statement("UPDATE LISTINI INNER JOIN VALUTE ON LISTINI.VALUTA=VALUTE.VALUTA "
                                 "SET LISTINI.NUMDEC=VALUTE.NDEC")}),
        cedenti(),
        block("A.72", {retype("NOTECLI", "TESTO2", Memo, Text, 255)}),
        block("A.73", {statement("UPDATE MOVMAG SET DITTADDT='AGENZIA' WHERE DITTADDT='VARIE'")}),
        block("A.75", {procedure("AggiungiRifGreggioDettOrd", AggiungiRifGreggioDettOrd,
                                 {makesField("DETT_ORD", "ID_KEY_GREGGIO"),
                                  makesField("DETT_ORD", "NUM_ORD_GREGGIO"),
                                  makesField("DETT_ORD", "DATA_ORD_GREGGIO")})}),
        block("A.76", {procedure("AggiungiRigaGreggioDettOrd", AggiungiRigaGreggioDettOrd,
                                 {makesField("DETT_ORD", "RIGA_GREGGIO")})}),
        block("A.77", {procedure("RendiUnicoCodicePagamenti", RendiUnicoCodicePagamenti,
                                 {makesUnique("MODPAGAM", "MODPAGAM")}),
                       addField("MODPAGAM", "PRIMA_SOLO_IVA", Boolean)}),
        block("A.78",
            {textField("MOVMAG", "PROGAGZ", 15),
             statement("UPDATE MOVMAG SET PROGAGZ=NDOC WHERE TIPO_CEDENTE='A' AND ISNULL(PROGAGZ)"),
             addField("MOVMAG", "STAMPATO", Boolean),
             statement("UPDATE MOVMAG SET STAMPATO=TRUE WHERE NOT ISNULL(PROGDIT)")}),
        block("A.79", widenAll({{"CLIENTI", "PIVA"}, {"FORNIT", "PIVA"}, {"AGENZIA", "PIVA"},
                                {"AGENTI", "PIVA"}},
                               16, 11)),
        block("A.80", widenAll({{"CLIENTI", "INDIR"}, {"AGENTI", "INDIR"}, {"AGENZIA", "IND"},
                                {"CONTATTI_DITTE", "INDIRIZZO"}, {"DESTINAZ", "IND"},
                                {"FORNIT", "INDIR"}, {"RUBRICA", "INDIR"}},
                               60, 50)),
        block("A.81", {textField("AGENZIA", "MATENASARCO", 50)}),
        block("A.82", {textField("VENDITE", "ID_IMPORTAZIONE", 25)}),
        block("A.83", join({{addField("TMPORDFAT", "PREZZO_VAL", Single)},
                            widenAll({{"AGENTI", "CC"}, {"AGENZIA", "NCC"}, {"CLIENTI", "C/C"},
                                      {"FORNIT", "C/C"}, {"CLIDITT", "CCDEST"}, {"FATTPROV", "CC"},
                                      {"FATTURE", "CC"}, {"VENDITE", "CC"}},
                                     50, 20)})),
        block("A.84",
            {textField("CLIENTI", "URL_WEB", 255),
             procedure("CopiaContattiClientiInContatti", CopiaContattiClientiInContatti),
             widen("RAGSOC", "CLIENTI", 100, 50), widen("DENOMINAZIONE", "CLIENTI", 100, 50),
             procedure("RinumeraDestinazioni", RinumeraDestinazioni,
                       {makesUnique("DESTINAZ", "DESTINAZ")}),
             addField("DESTINAZ", "DEFAULT", Boolean),
             procedure("RendiUnicoCodiceDitte", RendiUnicoCodiceDitte,
                       {makesUnique("FORNIT", "CODICE")}),
             textField("FORNIT", "URL_WEB", 255), textField("FORNIT", "STATO", 50),
             procedure("CopiaUfficiDitteInContatti", CopiaUfficiDitteInContatti),
             procedure("ImportaTipiScadenzaInAttivita", ImportaTipiScadenzaInAttivita),
             textField("NOTECLI", "PRIORITA", 2),
             procedure("TrasferisciScadenzeInAttivita", TrasferisciScadenzeInAttivita)}),
        block("A.85", {procedure("AggiungiIdRigaFattProv", AggiungiIdRigaFattProv,
                                 {makesField("FATTPROV", "ID_RIGA")})}),
        block("A.86", {addField("FATTPROV", "FLAG_PROFORMA", Boolean),
                       procedure("CreaIndiceIdRigaFattProv", CreaIndiceIdRigaFattProv,
                                 {makesIndex("FATTPROV", "ID_RIGA")})}),
        block("A.87", {addField("CONTATTI_DITTE", "PREDEFINITO", Boolean),
                       addField("DETT_ORD", "ID_OFF", Long), textField("FORNIT", "ULTOFF", 10)}),
        block("A.88", {addField("PRODOTTI", "TRASPORTO_PERC", Single),
                       addField("LISTINI_DETT", "TRASPORTO_PERC", Single),
                       addField("DETT_ORD", "TRASPORTO_PERC", Single),
                       addField("DETT_FAT", "TRASPORTO_PERC", Single),
                       addField("CLIDITT", "TRASPORTO_PERC", Single),
                       procedure("CreaTabellaRegole", CreaTabellaRegole, {makesTable("REGOLE")})}),
        block("A.89",
            join({{textField("PRODOTTI", "COD_TIPO", 10),
                   procedure("CreaTabellaTipiProdotto", CreaTabellaTipiProdotto,
                             {makesTable("TIPI_PRODOTTO")}),
                   textField("DETT_ORD", "COD_TIPO", 10), textField("DETT_FAT", "COD_TIPO", 10),
                   textField("DETT_MAG", "COD_TIPO", 10)},
                  widenAll({{"CLIENTI", "EMAIL"}, {"CLIENTI", "EMAIL2"}, {"AGENTI", "EMAIL"},
                            {"AGENTI", "EMAIL2"}, {"AGENZIA", "EMAIL"}, {"AGENZIA", "EMAIL2"},
                            {"FORNIT", "EMAIL"}, {"FORNIT", "EMAIL2"}},
                           100, 50),
                  {widen("EMAIL", "CONTATTI_DITTE", 100, 30)}})),
        block("A.90", {addField("REGOLE", "PREZZO", Single)}),
        block("A.91", {textField("TESTI", "TIPO_DOC", 3), textField("TESTI", "PATH", 255),
                       textField("TESTI", "CATEGORIA", 30), widen("TITOLO", "TESTI", 255, 50)}),
        block("A.92", {procedure("AggiungiIdContatto", AggiungiIdContatto,
                                 {makesField("CONTATTI_DITTE", "ID_CONTATTO"),
                                  makesIndex("CONTATTI_DITTE", "ID_CONTATTO")})}),
        block("A.93", {procedure("CreaIndiceIdFatDettOrd", CreaIndiceIdFatDettOrd,
                                 {makesIndex("DETT_ORD", "ID_FATTURE")}),
                       procedure("CreaIndiceCodCliNoteCli", CreaIndiceCodCliNoteCli,
                                 {makesIndex("NOTECLI", "ID_CLIENTE")})}),
        block("A.94", {procedure("CreaIndiceIdOrdDettFat", CreaIndiceIdOrdDettFat,
                                 {makesIndex("DETT_FAT", "ID_ORDINI")})}),
        block("A.95", {addField("PRODOTTI", "PROVV_PESO_AGE", Single),
                       addField("PRODOTTI", "PROVV_PESO_AGZ", Single),
                       addField("LISTINI_DETT", "PROVV_PESO_AGZ", Single),
                       addField("LISTINI_DETT", "PROVV_PESO_AGE", Single),
                       addField("DETT_ORD", "PROVV_PESO_AGE", Single),
                       addField("DETT_ORD", "PROVV_PESO_AGZ", Single),
                       addField("DETT_FAT", "PROVV_PESO_AGE", Single),
                       addField("DETT_FAT", "PROVV_PESO_AGZ", Single)}),
        block("A.96",
            {procedure("CreaTabellaPromoDinamiche", CreaTabellaPromoDinamiche,
                       {makesTable("PROMO_DINAMICHE")}),
             procedure("CreaTabellaPromoDefinizioni", CreaTabellaPromoDefinizioni,
                       {makesTable("PROMO_DEFINIZIONI")}),
             procedure("CreaTabellaPromoClienti", CreaTabellaPromoClienti,
                       {makesTable("PROMO_CLIENTI")}),
             procedure("CreaTabellaPromoProdotti", CreaTabellaPromoProdotti,
                       {makesTable("PROMO_PRODOTTI")}),
             procedure("CreaRelazioniPromo", CreaRelazioniPromo,
                       {makesRelation("DEF_CLI"), makesRelation("DEF_PROD")})}),
        block("A.97", {addField("DETT_ORD", "PROMO_FLAG_STATO", Integer),
                       textField("DETT_ORD", "PROMO_ID", 10),
                       textField("DETT_ORD", "PROMO_DINAMICA", 10),
                       addField("DETT_ORD", "PROMO_SM_BASE", Single),
                       addField("DETT_ORD", "PROMO_SM_OMAGGI", Single),
                       layoutReset("LC_InsOrdini"), layoutReset("LC_InsOfferte")}),
        block("A.98", {addField("PROMO_PRODOTTI", "SC_MERCE_PERC", Single),
                       addField("PROMO_PRODOTTI", "SC_MERCE_PERC_MIN", Single),
                       addField("DETT_ORD", "PROMO_SM_PERC", Single),
                       addField("DETT_ORD", "PROMO_SM_PERC_MIN", Single)}),
        block("A.99", {addField("PRODOTTI", "ASSEGNAZIONE_MAX", Single),
                       addField("PRODOTTI", "DATA_ASSEGNAZIONE", Date),
                       addFilledField("PRODOTTI", "QTA_DISPONIBILE", Single, "0")}),
    };
}

}  // namespace ordivo::schema

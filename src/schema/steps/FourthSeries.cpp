// The second series from A.A120 on as rows. Older widths are 0 where no row of the catalogue
// tells them; which blocks check for other users and show the notice is listed as data.
#include "schema/steps/FourthSeries.h"

#include "schema/UpgradeRun.h"
#include "schema/steps/AttivitaTabelle.h"
#include "schema/steps/CreaOggetti.h"
#include "schema/steps/DatiTardivi.h"
#include "schema/steps/StepRows.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Transaction.h"

#include <algorithm>
#include <iterator>

namespace ordivo::schema {

namespace {

using namespace rows;
using namespace rows::types;

// The blocks that first make sure nobody else holds the archive.
constexpr const char* kGuarded[] = {
    "A.A120", "A.A122", "A.A125", "A.A126", "A.A127", "A.A128", "A.A129", "A.A130", "A.A131",
    "A.A132", "A.A133", "A.A134", "A.A135", "A.A136", "A.A137", "A.A138", "A.A139", "A.A147",
    "A.A154", "A.A159", "A.A160", "A.A164", "A.A165", "A.A166", "A.A167", "A.A168", "A.A169",
    "A.A170", "A.A171", "A.A172", "A.A173", "A.A174", "A.A175", "A.A176", "A.A177", "A.A179",
    "A.A180", "A.A181", "A.A182", "A.A183", "A.A184", "A.A185", "A.A187", "A.A188", "A.A189",
    "A.A190", "A.A191", "A.A192", "A.A193", "A.A194", "A.A195", "A.A196", "A.A197", "A.A198",
    "A.A199", "A.A200", "A.A201", "A.A203"};
// The blocks that show the upgrade notice before their changes; the others leave it alone.
constexpr const char* kNoticeShown[] = {
    "A.A120", "A.A122", "A.A126", "A.A127", "A.A128", "A.A129", "A.A130", "A.A131", "A.A132",
    "A.A133", "A.A134", "A.A135", "A.A155", "A.A156", "A.A157"};
// From this version on every block shows the notice first.
constexpr const char* kNoticeFrom = "A.A191";
// From this version on a block closes the notice after its changes.
constexpr const char* kClosesFrom = "A.A208";

// Takes the list by reference to an array, so its length comes with the type and a new entry needs
// no count changed. The search is a plain walk from start to end; the order of a list has no
// effect on the result.
template <size_t N>
bool listed(const char* const (&list)[N], const char* version)
{
    // qstrcmp compares the characters, where == on two const char* would compare addresses. A list
    // entry that matches no block's version exactly has no effect and raises no error, so a typing
    // slip there shows up only as a block without its check or notice.
    return std::any_of(std::begin(list), std::end(list),
                       [version](const char* v) { return qstrcmp(v, version) == 0; });
}

UpgradeStep block(const char* version, std::vector<StepCall> calls)
{
    UpgradeStep b;
    b.version = QString::fromLatin1(version);
    b.calls = std::move(calls);
    b.guarded = listed(kGuarded, version);
    // Versions are compared as text, which gives number order only while each has three digits
    // after "A.A". "A.A202" is not in the list but sorts after "A.A191", so it shows the notice;
    // "A.A190" does not. A version "A.A1000" would sort before "A.A191", since '0' comes before
    // '9'.
    const bool notice = listed(kNoticeShown, version) || qstrcmp(version, kNoticeFrom) >= 0;
    b.notice = notice ? NoticeTiming::Before : NoticeTiming::None;
    // The same text comparison: A.A207 leaves the notice as it is, while A.A208 to A.A213 close
    // it.
    b.closesNotice = qstrcmp(version, kClosesFrom) >= 0;
    return b;
}

// One filled text field of the same name, width and fill for several tables, one call per table in
// the order given. The fill has to fit the size: A.A147 passes 10 with "Confezioni", which is
// exactly ten letters. An empty table list gives no calls.
std::vector<StepCall> filledTexts(std::initializer_list<const char*> tables, const char* field,
                                  int size, const char* fill)
{
    std::vector<StepCall> calls;
    // Size and fill change places here: this function takes the size first, addFilledField wants
    // the fill first.
    for (const char* table : tables)
        calls.push_back(addFilledField(table, field, Text, fill, size, true));
    return calls;
}

// The 0 stands where a text field has its width; a memo field has none to declare.
StepCall memoField(const char* table, const char* field)
{
    return addField(table, field, Memo, 0, true);
}

// Shared by A.A128, A.A134 and A.A140, so an archive that starts below A.A128 goes through the
// procedure three times in one upgrade. A change to AllineaDataDocMagazzino has to allow for data
// it has already been over.
StepCall allineaDataDoc()
{
    return procedure("AllineaDataDocMagazzino", AllineaDataDocMagazzino);
}

// The history's two indexes; one of that name there already counts as made, any other failure
// fails the block, so the version is never stored without them.
void indiciStorCli(db::Database& db)
{
    // The order of the fields counts: STORCLI2 sorts by codpro and then ditta, so it helps a
    // search by product or by product and firm, but not one by firm alone. The names are repeated
    // as makesIndex rows in block A.A150, and the two places must agree.
    const struct {
        const char* name;
        QStringList fields;
    } kIndexes[] = {{"STORCLI2", {QStringLiteral("codpro"), QStringLiteral("ditta")}},
                    {"codcli", {QStringLiteral("codcli")}}};
    // Unlike CreaIndiceSeManca, this does not look for the index first and leaves ignoreNulls at
    // its default. It tries to create each one and reads the outcome from the error.
    for (const auto& i : kIndexes) {
        db::Index index;
        index.name = QString::fromLatin1(i.name);
        for (const QString& f : i.fields)
            index.fields.push_back({f, false});
        // One transaction per index, so the outcome of one does not touch the other. With STORCLI2
        // there and codcli missing, the first attempt ends in IndexExists without a commit, the
        // loop goes on, and codcli is created and committed.
        db::Transaction tx(db);
        try {
            db.createIndex(QStringLiteral("STORCLI"), index);
            tx.commit();
        } catch (const db::Error& e) {
            // The error number tells the harmless case from the rest. The bare throw passes on the
            // same exception, so the caller still sees the engine's own number and text.
            if (e.number() != db::err::IndexExists)
                throw;
        }
    }
}

// BIC_FATT, which belongs with these three FORNIT fields, is not here: it comes with A.A137. An
// archive that stops between the two versions has the others without it.
UpgradeStep datiFatturaDitte()
{
    return block("A.A132",
        {textField("FORNIT", "MODPAGAM_FATT", 50), textField("FORNIT", "BANCA_FATT", 100),
         textField("FORNIT", "IBAN_FATT", 30), wideningStep("AllargaBancaFattProv")});
}

// The order matters at the start: CLIDIREZ is added before PropagaCliDirez runs, so the procedure
// finds the field in place. The widening of TEL_UF to 60 is asked for again in A.A183.
UpgradeStep clientiDirezionali()
{
    return block("A.A134",
        {addField("CLIDITT", "CLIDIREZ", Boolean), procedure("PropagaCliDirez", PropagaCliDirez),
         wideningStep("AllargaEmailClienti"), widen("TEL_UF", "CLIENTI", 60, 0),
         allineaDataDoc()});
}

// The two flags are filled with "0", which is False for a Boolean. DESESEIVA is given no fill
// value.
UpgradeStep esenzioneIva()
{
    return block("A.A135",
        {addFilledField("FORNIT", "ESEIVA", Boolean, "0"), textField("FORNIT", "DESESEIVA", 150),
         addFilledField("FATTPROV", "ESEIVA", Boolean, "0")});
}

// Brings TMPORDFAT level with the detail tables, which got DESCR2 in A.A138, STRATI and PALLET in
// A.A146 and TIPOCONF in A.A147. Types and widths are the same as there (Single, 10 and 25), so a
// row can pass between them without being cut.
UpgradeStep confezioniProdotti()
{
    return block("A.A152",
        {addFilledField("PRODOTTI", "TIPOCONF", Text, "", 10, true),
         addField("TMPORDFAT", "STRATI", Single), addField("TMPORDFAT", "PALLET", Single),
         addFilledField("TMPORDFAT", "TIPOCONF", Text, "", 10, true),
         textField("TMPORDFAT", "DESCR2", 25)});
}

// The six fields are added without a fill value. CAP_L is text, which keeps the leading zero of a
// code such as 00100.
UpgradeStep sedeLegaleClienti()
{
    return block("A.A155",
        {textField("CLIENTI", "INDIR_L", 100), textField("CLIENTI", "LOC_L", 100),
         textField("CLIENTI", "CAP_L", 5), textField("CLIENTI", "TEL_L", 50),
         textField("CLIENTI", "FAX_L", 50), textField("CLIENTI", "MAIL_L", 200)});
}

// The first half of the blocks. The place in the list is what sets the running order, as nothing
// sorts it later, so a block must stand at its version's place. Not each number has a block:
// A.A121, A.A123, A.A124 and A.A161 have none.
std::vector<UpgradeStep> toA166()
{
    return {
        block("A.A120", {widen("Numero", "FATTPROV", 10, 0)}),
        block("A.A122", {textField("AGENZIA", "PEC", 50)}),
        block("A.A125", {widen("NUMFAT_PROVV", "FATTURE", 15, 0),
                         widen("NUMFAT_PROVV", "PAGAM", 15, 0)}),
        block("A.A126", {widen("LINEA", "DETT_FAT", 30, 10)}),
        block("A.A127", {wideningStep("AllargaBic")}),
        block("A.A128", {allineaDataDoc()}),
        // The outcome is eleven wide as the sending table was first made.
        block("A.A129", {widen("ESITO", "INVIO_TESTI", 255, 11)}),
        block("A.A130", {textField("AGENTI", "PEC", 50)}),
        block("A.A131", {wideningStep("AllargaBancaClienti"), wideningStep("AllargaTipoPagam")}),
        datiFatturaDitte(),
        block("A.A133", {addFilledField("FATTURE", "MODO", Text, "D", 1, true)}),
        clientiDirezionali(),
        esenzioneIva(),
        block("A.A136", {wideningStep("AllargaAgenziaClienti")}),
        block("A.A137", {textField("FORNIT", "BIC_FATT", 30)}),
        block("A.A138", textFields({"PRODOTTI", "DETT_ORD", "DETT_FAT", "DETT_MAG"}, "DESCR2", 25)),
        block("A.A139", {addField("FORNIT", "USATAGLIE", Boolean)}),
        block("A.A140", {allineaDataDoc()}),
        block("A.A141", {wideningStep("AllargaEmailInvioTesti")}),
        block("A.A142", fields({"LINEE", "PRODCOL", "PRODINT", "PIANIFICAZIONI", "REGOLE"},
                               "LastUpdate", Date)),
        block("A.A143", join({{textField("FATTURE", "BIC", 15)}, missingIndexes("A.A143")})),
        block("A.A144", textFields({"CLIENTI", "CLIDITT", "VENDITE"}, "BIC", 15)),
        block("A.A145", {textField("DETT_ORD", "LINK", 150)}),
        block("A.A146",
            {addField("DETT_ORD", "STRATI", Single), addField("DETT_ORD", "PALLET", Single),
             addField("DETT_FAT", "STRATI", Single), addField("DETT_FAT", "PALLET", Single),
             addField("DETT_MAG", "STRATI", Single), addField("DETT_MAG", "PALLET", Single)}),
        block("A.A147", filledTexts({"DETT_ORD", "DETT_FAT", "DETT_MAG"}, "TIPOCONF", 10,
                                    "Confezioni")),
        block("A.A148", {textField("FORNIT", "BIC", 15)}),
        // The field of A.A145 again: nothing changes on an archive that ran it.
        block("A.A149", {textField("DETT_ORD", "LINK", 150)}),
        block("A.A150", {procedure("CreaIndiciStorCli", indiciStorCli,
                                   {makesIndex("STORCLI", "STORCLI2"),
                                    makesIndex("STORCLI", "codcli")})}),
        block("A.A151", {wideningStep("AllargaCciaaAgenzia")}),
        confezioniProdotti(),
        block("A.A153", filledTexts({"CLIENTI", "FORNIT"}, "REA", 20, "")),
        block("A.A154", fields({"DETT_ORD", "DETT_FAT", "LISTINI_DETT", "PRODOTTI"}, "Margine",
                               Single)),
        sedeLegaleClienti(),
        block("A.A156", {addField("STORCLI", "QTA", Double), textField("CLIDITT", "ID_LISTINO", 15)}),
        block("A.A157", {textField("VENDITE", "Id_Zotsell", 35)}),
        // The user's scratch history; the main archive's got its quantity in A.A156.
        block("A.A158", {addFieldTo("STAMPE.MDB", "STORCLI", "QTA", Double)}),
        block("A.A159", {wideningStep("AllargaDescr2")}),
        block("A.A160", {wideningStep("AllargaDescr2TmpOrdFat")}),
        block("A.A162", {textField("FORNIT", "CODAGE", 10),
                         procedure("AssegnaAgenziaDitte", AssegnaAgenziaDitte)}),
        block("A.A163", {addField("DETT_MAG", "COSTO", Double)}),
        block("A.A164", {wideningStep("AllargaRagDestinaz")}),
        // The main archive's document filter, not the scratch one.
        block("A.A165", {addField("FILTRODOC", "Destinaz", Integer)}),
        block("A.A166", {addFilledField("CLIENTI", "Inattivo", Integer, "0"),
                         addFilledField("FORNIT", "Inattivo", Integer, "0")}),
    };
}

// For numbers and amounts, whose width follows from the type, hence the size 0. The fill is still
// passed as text, "0" for a zero.
StepCall filled(const char* table, const char* field, db::FieldType type, const char* fill)
{
    return addFilledField(table, field, type, fill, 0, true);
}

// The one-table form of filledTexts, with the same order of size before fill; addFilledField takes
// them the other way round.
StepCall filledText(const char* table, const char* field, int size, const char* fill)
{
    return addFilledField(table, field, Text, fill, size, true);
}

// RIEPORD is created in the shape of this version. Its NUMORD field is added by A.A186, so the
// statement must stay without it for the two blocks to describe the table as it was at each
// version.
UpgradeStep riepilogoOrdini()
{
    // The zero date of old, 30/12/1899, on the activities there already.
    return block("A.A167",
        {addFilledField("NOTECLI", "DATAESEC", Date, "0"),
         createTable("RIEPORD",
                     QStringLiteral("CREATE TABLE RIEPORD(DATA DATETIME, CODCLI TEXT(15), "
                                    "CODDIT TEXT(15), CODAGE TEXT(15), IMPORTO DOUBLE)"))});
}

// ESITO and ESITIATT.DESCR are both fifty wide, so any description in the table fits the
// activity's field. If one is widened, the other has to follow. The index is a statement of its
// own, run once the table exists.
UpgradeStep esitiAttivita()
{
    return block("A.A170",
        {textField("NOTECLI", "ESITO", 50),
         createTable("ESITIATT", QStringLiteral("CREATE TABLE ESITIATT(DESCR TEXT(50))"),
                     "CREATE INDEX DESCR ON ESITIATT(DESCR)")});
}

// The table starts empty, since no call here inserts a row; code that reads it must cope with
// finding none. The SINGLE columns hold about seven significant digits, the DOUBLE ones about
// fifteen.
UpgradeStep parametri()
{
    return block("A.A173",
        {createTable("PARAMETRI",
                     QStringLiteral("CREATE TABLE PARAMETRI(IVA SINGLE, ALCORR SINGLE, "
                                    "ALPREC SINGLE, LIMPLURCORR DOUBLE, LIMPLURPREC DOUBLE, "
                                    "LIMMONOCORR DOUBLE, LIMMONOPREC DOUBLE)"))});
}

// AggiungiCampoContatore needs a table and a field besides the database, so a lambda supplies
// them. What the lambda does cannot be read from the row, which is why makesField states the
// resulting field beside it. LINK_DOCUMENTI gets a plain Long to hold the counter's number.
UpgradeStep contatoreAttivita()
{
    return block("A.A175",
        {procedure("AggiungiCampoContatore",
                   [](db::Database& db) {
                       AggiungiCampoContatore(db, QStringLiteral("NOTECLI"),
                                              QStringLiteral("ID_ATTIV"));
                   },
                   {makesField("NOTECLI", "ID_ATTIV")}),
         addField("LINK_DOCUMENTI", "id_attiv", Long)});
}

// FATTURATA is filled with one blank, so movements already there hold " " and not Null; a test for
// Null would pass them over. The fields DATBOL, DATAFAT and DESTBOL are added without a fill.
UpgradeStep bolleFatture()
{
    return block("A.A176",
        {textField("DETT_FAT", "NUMBOL", 15), addField("DETT_FAT", "DATBOL", Date),
         filledText("MOVMAG", "FATTURATA", 1, " "), filledText("MOVMAG", "NUMFATT", 15, ""),
         addField("MOVMAG", "DATAFAT", Date), addField("DETT_FAT", "DESTBOL", Integer)});
}

// ULTPROGR starts as "00000", which takes up its full width of five. As text it keeps the leading
// zeros, and PROGRESSIVO has the same width on both kinds of invoice, so the widths must change
// together. FORNIT gets its own REGFISC and ULTPROGR two blocks later, in A.A190.
UpgradeStep progressiviFe()
{
    return block("A.A188",
        {filledText("AGENZIA", "REGFISC", 200, ""), filledText("AGENZIA", "ULTPROGR", 5, "00000"),
         textField("FATTURE", "PROGRESSIVO", 5), textField("FATTURE", "COD_DEST", 7),
         textField("FATTURE", "COD_RITENUTA", 1), textField("FATTPROV", "PROGRESSIVO", 5),
         textField("FATTPROV", "COD_RITENUTA", 1), textField("FATTPROV", "COD_DEST", 7)});
}

// The same names differ in width by table. TIPOCASSA is 100 wide in AGENZIA and FORNIT but 4 in
// FATTPROV and FATTURE, and TIPORITENUTA is 25 against 4. A value cannot simply be copied from a
// firm to an invoice: anything beyond four characters does not fit.
UpgradeStep ritenuteCasse()
{
    return block("A.A190",
        {textField("AGENZIA", "CIVICO", 8), textField("AGENZIA", "TIPOCASSA", 100),
         textField("AGENZIA", "TIPORITENUTA", 25), textField("FORNIT", "CIVICO", 8),
         filledText("FORNIT", "REGFISC", 200, ""), filledText("FORNIT", "ULTPROGR", 5, "00000"),
         filledText("FORNIT", "TIPOCASSA", 100, ""), filledText("FORNIT", "TIPORITENUTA", 25, ""),
         textField("CLIENTI", "CIVICO", 8), textField("FATTPROV", "TIPORITENUTA", 4),
         textField("FATTPROV", "TIPOCASSA", 4), textField("FATTURE", "TIPORITENUTA", 4),
         textField("FATTURE", "TIPOCASSA", 4)});
}

// Join makes one list of the three groups: four, two and two calls, eight in all. MODPAGFE is
// sixty wide in six tables, but rows already there get a blank in only the first four; FATTURE and
// CLIDITT have no fill, so readers must accept both states.
UpgradeStep pagamentiFe()
{
    return block("A.A191",
        join({filledTexts({"AGENZIA", "FORNIT", "CLIENTI", "FATTPROV"}, "MODPAGFE", 60, " "),
              textFields({"FATTURE", "CLIDITT"}, "MODPAGFE", 60),
              textFields({"FATTURE", "DETT_FAT"}, "TIPOESIVA", 2)}));
}

// Several fields for one table, the reverse of filledTexts, which gives one field to several
// tables; the table therefore comes last. The zero fill keeps sums over older rows usable, as Null
// plus a number is Null in SQL.
std::vector<StepCall> doubles(std::initializer_list<const char*> fieldNames, const char* table)
{
    std::vector<StepCall> calls;
    for (const char* f : fieldNames)
        calls.push_back(filled(table, f, Double, "0"));
    return calls;
}

// Seven calls: the same three fields for order and invoice details, and PROVV_VALORE alone for the
// products.
UpgradeStep provvigioniCliente()
{
    return block("A.A198",
        join({doubles({"PROVV_CLI_PERC", "PROVV_CLI_VAL", "PROVV_VALORE"}, "DETT_ORD"),
              doubles({"PROVV_CLI_PERC", "PROVV_CLI_VAL", "PROVV_VALORE"}, "DETT_FAT"),
              doubles({"PROVV_VALORE"}, "PRODOTTI")}));
}

// The invoices' six instalments of the former layout, in the order they are dropped, with the
// types they had so that older shapes hold them.
struct OldInstalment {
    // The field name without its number: "SCAD" gives SCAD1 to SCAD6.
    const char* prefix;
    // Read only when the drops are described as rows; the drop itself needs just the name.
    db::FieldType type;
};
// Both the code that drops the fields and the rows that describe it walk this table, which keeps
// their names and order the same. The count of six is written in each of the two loops and has to
// be changed in both.
constexpr OldInstalment kOldInstalments[] = {
    {"SCAD", Date}, {"PSCAD", Single}, {"IMPSCAD", Double}};

// Eighteen names, one prefix at a time: SCAD1 to SCAD6, then PSCAD1 to PSCAD6, then IMPSCAD1 to
// IMPSCAD6.
std::vector<QString> oldInstalmentFields()
{
    std::vector<QString> names;
    for (const OldInstalment& i : kOldInstalments)
        for (int n = 1; n <= 6; ++n)
            names.push_back(QString::fromLatin1(i.prefix) + QString::number(n));
    return names;
}

// Each drop stands alone: an absent field is passed over, one an index or a relation holds
// stays and is named at the end, and the rest go.
void EliminaScadenzeFatture(UpgradeRun& run)
{
    // Takes the whole run and not just a database, because it also needs addNote to tell the user
    // what stayed.
    db::Database& db = run.dbPrincipale();
    const QString table = QStringLiteral("FATTURE");
    QStringList kept;
    for (const QString& name : oldInstalmentFields()) {
        // The definition is read again on each pass, so it reflects the drops made so far. The
        // test also makes a second run harmless: with the eighteen fields gone, nothing is tried
        // and no note is added.
        if (!db.tableDef(table).field(name))
            continue;
        // Opened for this field alone, so a refused drop is undone without bringing back the
        // fields dropped before it.
        db::Transaction savepoint(db);
        try {
            db.dropField(table, name);
            savepoint.commit();
        } catch (const db::Error&) {
            // The error ends here and the loop goes on. A field that cannot go does not fail the
            // block, and the changes after this step still run.
            savepoint.rollback();
            kept << name;
        }
    }
    // One note for the whole step, with the names joined. If SCAD1 and IMPSCAD1 stay, it reads
    // "SCAD1, IMPSCAD1"; if the list is empty there is no note.
    if (!kept.isEmpty())
        run.addNote(QStringLiteral("Non è stato possibile eliminare dalle fatture i vecchi campi "
                                   "delle scadenze %1, usati da un indice o da una relazione: "
                                   "sono rimasti, le scadenze si leggono dai pagamenti.")
                        .arg(kept.join(QStringLiteral(", "))));
}

// Pairs the procedure with a description of its result, since the row of a procedure does not show
// which fields it removes.
StepCall scadenzeFatture()
{
    StepCall call = procedure("EliminaScadenzeFatture", EliminaScadenzeFatture);
    for (const OldInstalment& i : kOldInstalments)
        for (int n = 1; n <= 6; ++n) {
            // A new row on each pass, so nothing carries over from the field before. The rows name
            // all eighteen fields as dropped, the shape aimed at; an archive where an index holds
            // SCAD1 still has that field afterwards.
            StepRow drop;
            drop.kind = RowKind::DropField;
            drop.table = QStringLiteral("FATTURE");
            drop.name = QString::fromLatin1(i.prefix) + QString::number(n);
            drop.type = i.type;
            call.row.effects.push_back(drop);
        }
    return call;
}

// The old instalment fields go before the two new ones come. RITPERC and RITIMP are added even
// when some of the old fields had to stay, because that case ends in a note and not in an error.
UpgradeStep ritenute()
{
    return block("A.A199", {scadenzeFatture(), addField("FATTURE", "RITPERC", Single),
                            addField("FATTURE", "RITIMP", Double)});
}

// Continues from A.A167, again in running order; A.A178 has no block, and a new version goes at
// the end. Some blocks rest on earlier ones: A.A186 adds to the RIEPORD made in A.A167. Others
// repeat them: A.A195 names FORNIT.REA, already added in A.A153 with the same width and fill, and
// A.A200 calls the two steps of A.A159 and A.A160 again.
std::vector<UpgradeStep> toA213()
{
    return {
        riepilogoOrdini(),
        block("A.A168", {textField("NOTECLI", "CODFORCASOAGENTE", 8)}),
        block("A.A169", {wideningStep("AllargaDesEseIvaClienti")}),
        esitiAttivita(),
        block("A.A171", {memoField("CLIENTI", "POSTIT"), memoField("CLIDITT", "POSTIT")}),
        block("A.A172", {textField("NOTECLI", "GIORNI", 6)}),
        parametri(),
        block("A.A174", missingIndexes("A.A174")),
        contatoreAttivita(),
        bolleFatture(),
        block("A.A177", {textField("MOVMAG", "RIFINT", 15)}),
        block("A.A179", textFields({"VENDITE", "FATTURE"}, "PROVVSURICAVOSUB", 1)),
        // Three M in the manager's field, as archives hold it.
        block("A.A180", {textField("CLIDITT", "RESPCOMMMAND", 50),
                         textField("CLIDITT", "RESPSALESUPP", 50)}),
        block("A.A181", {addField("CLIENTI", "FIDO", Double)}),
        block("A.A182", {textField("DETT_MAG", "SCONTOTESTO", 90)}),
        block("A.A183", {widen("TEL_UF", "CLIENTI", 60, 0)}),
        block("A.A184", filledTexts({"FATTURE", "FATTPROV"}, "STATO_FATT_EL", 1, "")),
        block("A.A185", {wideningStep("AllargaIdOrdineCatalogo")}),
        block("A.A186", {textField("RIEPORD", "NUMORD", 10)}),
        block("A.A187", filledTexts({"CLIENTI", "FORNIT", "AGENZIA"}, "COD_DEST", 7, "0000000")),
        progressiviFe(),
        block("A.A189", {memoField("FORNIT", "POSTIT")}),
        ritenuteCasse(),
        pagamentiFe(),
        block("A.A192", {filledText("CLIENTI", "NATURAESIVA", 2, ""),
                         textField("DETT_FAT", "NATURAESIVA", 2),
                         textField("FATTPROV", "NATURAESIVA", 2)}),
        block("A.A193", {addFilledField("CLIENTI", "PA", Boolean, "0")}),
        block("A.A194", filledTexts({"CLIENTI", "AGENZIA", "FORNIT"}, "PEC2", 50, "")),
        block("A.A195", {filledText("FORNIT", "REA", 20, ""),
                         filledText("FORNIT", "UFFREA", 2, "")}),
        block("A.A196", {textField("FATTPROV", "NATURAESIVA2", 2),
                         textField("FATTPROV", "NATURAESIVA3", 2)}),
        block("A.A197", {addFilledField("FATTPROV", "BolloVirtuale", Boolean, "0")}),
        provvigioniCliente(),
        ritenute(),
        block("A.A200", {wideningStep("AllargaDescr2"), wideningStep("AllargaDescr2TmpOrdFat")}),
        block("A.A201", {filledText("MODPAGAM", "DES2", 40, ""),
                         filledText("VENDITE", "SPEDIZ2", 50, "")}),
        block("A.A202", {filledText("VALUTE", "SIMBOLO", 3, "")}),
        block("A.A203", {wideningStep("AllargaDescrFattProv")}),
        block("A.A204", {filled("PRODOTTI", "SHELFLIFE", Single, "0")}),
        block("A.A205", {filled("FATTURE", "ARROTONDAMENTO", Single, "0"),
                         filledText("AGENTI", "BIC", 15, "")}),
        block("A.A206", {wideningStep("AllargaSpedizCliditt"),
                         filledText("CLIDITT", "SPEDIZ2", 50, ""),
                         filledText("FATTURE", "SPEDIZ2", 50, "")}),
        block("A.A207", {filled("FORNIT", "CAPITALESOCIALE", Double, "0"),
                         filledText("FORNIT", "SOCIOUNICO", 2, ""),
                         filled("AGENZIA", "CAPITALESOCIALE", Double, "0"),
                         filledText("AGENZIA", "SOCIOUNICO", 2, "")}),
        block("A.A208", {filled("PRIMANOTA", "ECC4", db::FieldType::Currency, "0"),
                         filled("PRIMANOTA", "UCC4", db::FieldType::Currency, "0")}),
        // Added with the empty-text flag off; it means nothing on a number.
        block("A.A209", {addField("DETT_FAT", "PROMO_FLAG_STATO", Integer)}),
        block("A.A210", {wideningStep("AllargaEmailDitte")}),
        block("A.A211", {textField("NOTECLI", "CREATOR", 10)}),
        // DETT_FAT.TIPOESIVA stays two wide.
        block("A.A212", {wideningStep("AllargaNaturaEsIva")}),
        block("A.A213", {textField("FATTURE", "TipoDocFE", 4),
                         addField("FATTURE", "BolloVirtuale", Boolean),
                         addField("FATTURE", "ImportoBollo", Single),
                         textField("FATTURE", "NaturaIvaBollo", 4)}),
    };
}

}  // namespace

// Puts the two halves together. The first ends at A.A166 and the second starts at A.A167, so
// appending keeps the ascending order without a sort; swapping them would run later blocks on
// tables that earlier ones have yet to change.
std::vector<UpgradeStep> secondSeriesA120ToA213()
{
    std::vector<UpgradeStep> blocks = toA166();
    std::vector<UpgradeStep> last = toA213();
    blocks.insert(blocks.end(), last.begin(), last.end());
    return blocks;
}

}  // namespace ordivo::schema

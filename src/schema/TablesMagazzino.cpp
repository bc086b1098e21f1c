// Stock, activities, calendar, correspondence, linked files, campaigns, exchange, saved searches.
#include "schema/TableGroups.h"

#include "schema/FieldBuilders.h"

namespace ordivo::schema::internal {
namespace {

using enum db::FieldType;

// Each entry gives the column name, its size or type, a description and sometimes a schema step.
// The step belongs to the column itself, and a later change of size stands in the description:
// COD_CEDENTE carries A.71 but became Text 8 at A.A105. COD can't be read without CF, since the
// same code may name a client or a firm. SEGNO and DESCR are stored copies, so editing the reason
// in CAUSMAG doesn't by itself alter movements already saved.
constexpr FieldSpec kMovmagFields[] = {
    text("CAUS", 10, "reason (CAUSMAG.COD)"),
    text("CF", 1, "\"C\" client, \"F\" firm"),
    text("COD", 8, "client or firm code (by CF)"),
    text("COD_CEDENTE", 8, "issuer code (Text 8 since A.A105)", "A.71"),
    field("DATA", Date, "movement date"),
    field("DATADOC", Date, "date of the source document"),
    field("DATAFAT", Date, "invoice date", "A.A176"),
    field("DEST", Integer, "destination number (0 = head office)"),
    text("DITTADDT", 8, "firm named on the note"),
    text("MEZZOTRASP", 1, "transport by \"C\" sender, \"E\" recipient, \"V\" carrier"),
    text("FATTURATA", 1, "invoiced mark", "A.A176"),
    text("NDOC", 15, "document number"),
    text("NUMFATT", 15, "invoice number", "A.A176"),
    text("PIUDITTE", 1, "\"S\" note of several firms"),
    text("PROGAGZ", 15, "agency progressive number", "A.78"),
    text("PROGDIT", 15, "firm progressive number"),
    text("RIFINT", 15, "internal reference", "A.A177"),
    field("STAMPATO", Boolean, "note printed", "A.78"),
    text("TIPO_CEDENTE", 1, "\"F\" firm, \"A\" agency", "A.71"),
    text("SEGNO", 1, "sign of the reason (\"+\" or \"-\"), copied from CAUSMAG"),
    text("DESCR", 50, "reason description, copied from CAUSMAG"),
    text("STATO", 1, "\"N\" when the movement is created"),
    text("CAUSTRASP", 50, "transport reason"),
    text("ASPETTO", 50, "outward appearance of the goods"),
    field("NCOLLI", Integer, "number of packages"),
    text("VETTORE", 50, "carrier"),
    field("DATAINI", Date, "transport start date"),
    text("ORAINI", 5, "transport start time"),
    text("AGENZIA", 4, "agency code"),
    text("TIPODOCORIG", 1, "source document: \"O\" order, \"F\" invoice"),
    text("NUMORD", 15, "number of the source document"),
    memo("NOTE", "notes of the delivery note"),
};
// CAUS leads, so a search by reason, or by reason and date, can seek here. A search by date alone
// can't, because the dates are in order only within one reason.
constexpr IndexFieldSpec kMovmagTag1Idx[] = {{"CAUS"}, {"DATA"}, {"COD"}, {"NDOC"}};
// Index names repeat across tables: DETT_MAG has its own TAG1 over the same four columns. An index
// is therefore identified by table and name together.
constexpr IndexSpec kMovmagIndexes[] = {
    {"TAG1", kMovmagTag1Idx, false, false, false},
};
// Holds the same four columns as TAG1 but starts with DATA. Values taken from this key must be
// matched to the index by column name, not by position.
constexpr std::string_view kMovmagKey[] = {"DATA", "CAUS", "COD", "NDOC"};

// CAUS, COD, DATA and NDOC repeat the movement's values with the same types and sizes, and they
// are what ties a row to its MOVMAG record. Change a size in both tables or in neither. STATO
// isn't the movement's STATO: here it tells whether the row's price has been taken as cost. PREZZO
// is a Single, with about seven significant digits, so 1234567.89 is held as 1234567.875, while
// COSTO and QTA are Doubles.
constexpr FieldSpec kDettMagFields[] = {
    text("CAUS", 10, "reason"),
    text("COD", 8, "client or firm code of the movement"),
    text("CODBAR", 30, "bar code", "A.A104"),
    text("CODPRO", 30, "product code (Text 30)"),
    text("COD_TIPO", 10, "product type (TIPI_PRODOTTO)", "A.89"),
    text("COLORE", 8, "colour", "A.A031"),
    field("COSTO", Double, "cost", "A.A163"),
    field("DATA", Date, "movement date"),
    field("DATADOC", Date, "date of the source document"),
    text("DESCR", 255, "product description"),
    text("DESCR2", 100, "second description (Text 100 since A.A159)", "A.A138"),
    text("DITTA", 8, "firm code"),
    text("NDOC", 15, "document number"),
    field("PALLET", Single, "units per pallet", "A.A146"),
    field("PRERIF", Double, "", "A.A027"),
    field("PREZZO", Single, "price (Single since A.61)"),
    field("QTA", Double, "quantity"),
    text("SCONTOTESTO", 90, "discount text (Text 90)", "A.A182"),
    text("SEGNO", 1, "\"+\" load, \"-\" unload"),
    text("STATO", 1, "\"N\" price not yet taken as cost, \"S\" taken"),
    field("STRATI", Single, "layers per pallet", "A.A146"),
    text("TAGLIA", 4, "size range", "A.A031"),
    text("TIPOCONF", 10, "", "A.A147"),
    field("TRASP", Double, "transport amount", "A.A055"),
};
// Follows the column order of the MOVMAG index, so the four values that find a movement also find
// its rows in one seek.
constexpr IndexFieldSpec kDettMagTag1Idx[] = {{"CAUS"}, {"DATA"}, {"COD"}, {"NDOC"}};
constexpr IndexSpec kDettMagIndexes[] = {
    {"TAG1", kDettMagTag1Idx, false, false, false},
};
// Names the movement a row belongs to, not the single row: a note with three products has three
// rows with equal values in these columns. An update or delete by this key reaches the three
// together.
constexpr std::string_view kDettMagKey[] = {"DATA", "CAUS", "COD", "NDOC"};

// CODCLI holds a client code when TIPOATT is "C" and a firm code when it is "D", so a filter on
// CODCLI alone can mix the two. Merges compare LASTUPDATE, so whatever changes a row has to stamp
// it too: an edit that leaves 10:00 in place loses to a copy stamped 10:05. An open activity is
// recognised by its empty STATO.
constexpr FieldSpec kNotecliFields[] = {
    text("AGENTE", 4, "agent code"),
    text("CODCLI", 8, "client or firm code (by TIPOATT)"),
    text("CODFORCASOAGENTE", 8, "further code (Text 8)", "A.A168"),
    field("COSTO", Double, "cost"),
    text("CREATOR", 10, "creator", "A.A211"),
    field("DATA", Date, "planned date"),
    field("DATAESEC", Date, "date done", "A.A167"),
    field("DATA_FINE", Date, "planned end", "A.52"),
    text("ESITO", 50, "outcome (ESITIATT)", "A.A170"),
    text("GIORNI", 6, "days", "A.A172"),
    counter("ID_ATTIV", "activity identifier (AutoNumber)", "A.A175"),
    text("ID_PIANO", 10, "plan (PIANIFICAZIONI.COD)", "A.52"),
    field("LASTUPDATE", Date,
          "last change (date and time); the newer row wins in merges", "A.A083"),
    text("PRIORITA", 2, "priority", "A.84"),
    text("STATO", 2, "state (empty while open)", "A.52"),
    memo("TESTO", "text"),
    memo("TESTO2", "long text (Memo)"),
    text("TIPO", 10, "activity type (TIPOINT.COD)"),
    text("TIPOATT", 1, "\"C\" client activity, \"D\" firm activity", "A.A037"),
};
// Serves the lookup by identifier, which is also the way back from a linked document, as
// LINK_DOCUMENTI stores this number in its own ID_ATTIV.
constexpr IndexFieldSpec kNotecliIdAttivIdx[] = {{"ID_ATTIV"}};
// Lists one client's activities by date. AGENTE comes last, so it orders entries of the same date
// and can't narrow a search that leaves the date open.
constexpr IndexFieldSpec kNotecliNotecliIdx[] = {{"CODCLI"}, {"DATA"}, {"AGENTE"}};
// Shares its leading column with the NOTECLI index but is declared with a different third flag, so
// the two are not plain duplicates.
constexpr IndexFieldSpec kNotecliIdClienteIdx[] = {{"CODCLI"}};
constexpr IndexFieldSpec kNotecliDataIdx[] = {{"DATA"}};
// TIPOATT is first because the list fixes it to one value, and DATA second so that the matching
// entries are already in date order. The last four columns are there to be read, not sought.
// Dropping one that the count tests would send the engine back to the table rows.
constexpr IndexFieldSpec kNotecliTipoattDataIdx[] = {
    {"TIPOATT"}, {"DATA"}, {"STATO"}, {"CODCLI"}, {"TIPO"}, {"AGENTE"}};
// Must stay at two columns. With STATO added after DATA, two activities of the same moment would
// be ordered by state instead of row order, and the pages would no longer agree with the index on
// ties.
constexpr IndexFieldSpec kNotecliTipoattDataOrderIdx[] = {{"TIPOATT"}, {"DATA"}};
// The plan comes before the date, so one plan's activities form a single run already sorted by
// DATA. With the columns reversed, the plan's entries would be scattered among those of other
// plans.
constexpr IndexFieldSpec kNotecliIdPianoDataIdx[] = {{"ID_PIANO"}, {"DATA"}};
constexpr IndexFieldSpec kNotecliAgenteDataIdx[] = {{"AGENTE"}, {"DATA"}};
// The three flags are bare booleans told apart by position, so a true put in the wrong place still
// compiles. ID_CLIENTE and DATA have the third one set, and the other entries have none.
constexpr IndexSpec kNotecliIndexes[] = {
    {"ID_ATTIV", kNotecliIdAttivIdx, false, false, false},
    {"NOTECLI", kNotecliNotecliIdx, false, false, false},
    {"ID_CLIENTE", kNotecliIdClienteIdx, false, false, true},
    // The dashboard's activities of a day, week or month.
    {"DATA", kNotecliDataIdx, false, false, true},
    // The dashboard's client activities in date order, and their count read from the index
    // alone (state, client and the joined codes are in it).
    {"TIPOATT_DATA", kNotecliTipoattDataIdx, false, false, false},
    // The same list's pages: its entries of one moment come in row order, as the pages
    // break ties, so no page sorts them.
    {"TIPOATT_DATA_ORDER", kNotecliTipoattDataOrderIdx, false, false, false},
    // The activity list of a plan and of an agent, in date order.
    {"ID_PIANO_DATA", kNotecliIdPianoDataIdx, false, false, false},
    {"AGENTE_DATA", kNotecliAgenteDataIdx, false, false, false},
};
// The engine assigns this number on insert, so code that links a document to a new activity has to
// read it back after the row is saved.
constexpr std::string_view kNotecliKey[] = {"ID_ATTIV"};

// COD is stored in NOTECLI.ID_PIANO and CODAGE corresponds to NOTECLI.AGENTE, with equal sizes on
// both sides. TIPO_ATT holds an activity type, as NOTECLI.TIPO does. It isn't the one-letter
// TIPOATT, which separates client from firm activities.
constexpr FieldSpec kPianificazioniFields[] = {
    text("COD", 10, "plan code", "A.52"),
    text("TIPO_ATT", 10, "activity type", "A.52"),
    text("DESCR", 50, "description", "A.52"),
    text("CODAGE", 4, "agent", "A.52"),
    field("DATA_INI", Date, "first day", "A.52"),
    field("DATA_FINE", Date, "last day", "A.52"),
    text("NOTE", 255, "notes", "A.52"),
    field("LASTUPDATE", Date,
          "last change (date and time); the newer row wins in merges", "A.A142"),
};
constexpr IndexFieldSpec kPianificazioniKeyIdx[] = {{"COD"}};
// The index is called KEY after its role, not after its column COD. Its second flag is set, unlike
// the indexes of NOTECLI.
constexpr IndexSpec kPianificazioniIndexes[] = {
    {"KEY", kPianificazioniKeyIdx, false, true, false},
};
constexpr std::string_view kPianificazioniKey[] = {"COD"};

// Has no counter and is registered with neither index nor key, so a search reads the whole table
// and two identical deadlines can't be told apart.
constexpr FieldSpec kScadenzeFields[] = {
    text("CODCLI", 8, "client code"),
    field("DATA", Date, "date"),
    text("AGENTE", 4, "agent code"),
    memo("TESTO", "text"),
    text("TIPO", 50, "deadline type"),
    text("PRIORITA", 2, "priority"),
    field("IMPORTO", Double, "amount"),
};

// A Date column can also hold a time, as the LASTUPDATE columns do. GIORNO is looked up as a day,
// so a value saved as 10:30 of that day would not equal a search for the bare date.
constexpr FieldSpec kAgendaFields[] = {
    field("GIORNO", Date, "the day"),
    memo("TESTO", "the note of the day"),
};
constexpr IndexFieldSpec kAgendaGiornoIdx[] = {{"GIORNO"}};
constexpr IndexSpec kAgendaIndexes[] = {
    {"GIORNO", kAgendaGiornoIdx, false, false, false},
};
constexpr std::string_view kAgendaKey[] = {"GIORNO"};

// The bank codes are text because their leading zeros count: as a number, 03200 would become 3200.
// The sizes follow the Italian account format: CIN 1, ABI 5, CAB 5 and CC 12 make 23 characters,
// and the country code with its two check digits brings the IBAN to 27.
constexpr FieldSpec kRubricaFields[] = {
    text("ABI", 5, "bank ABI code", "A.A069"),
    text("BANCA", 80, "bank", "A.A069"),
    text("CAB", 5, "bank CAB code", "A.A069"),
    text("CC", 12, "bank account", "A.A069"),
    text("CIN", 1, "bank CIN", "A.A069"),
    text("CITTA", 50, "town"),
    text("COGNOME", 50, "name"),
    text("EMAIL", 50, "e-mail (Text 50, step A.62)", "A.62"),
    text("FAX", 50, "fax number"),
    text("IBAN", 27, "IBAN", "A.A069"),
    text("INDIR", 60, "street address"),
    text("PORT", 50, "mobile telephone"),
    text("TELAB1", 50, "home telephone 1"),
    text("TELAB2", 50, "home telephone 2"),
    text("TELUFF", 50, "office telephone"),
};

// CODICE takes its meaning from TIPODEST, so the same code under "C" and "F" belongs to two
// different correspondents. Joins have to test both columns.
constexpr FieldSpec kOfferteFields[] = {
    text("CODICE", 8, "correspondent code"),
    field("DATA", Date, "date"),
    text("TIPODEST", 1, "\"C\" client, \"F\" firm, \"A\" agent"),
    text("TITOLO", 30, "title"),
    memo("TESTO", "the text in rich-text form"),
    text("NOMEFILE", 255, "file name"),
};
constexpr IndexFieldSpec kOfferteOfferteIdx[] = {{"CODICE"}, {"TIPODEST"}};
constexpr IndexSpec kOfferteIndexes[] = {
    {"OFFERTE", kOfferteOfferteIdx, false, false, false},
};
// Identifies the correspondent, not a letter. Two letters to client 100, whatever their dates and
// titles, share the key 100 and "C".
constexpr std::string_view kOfferteKey[] = {"CODICE", "TIPODEST"};

// A text can live in two places: TESTO holds the rich text of a template kept in the register,
// while PATH points to a document file of the kind given in TIPO_DOC. The table has no index, so
// finding a CODICE reads it through.
constexpr FieldSpec kTestiFields[] = {
    text("CATEGORIA", 30, "category", "A.91"),
    text("CODICE", 50, "text code"),
    text("PATH", 255, "document file", "A.91"),
    memo("TESTO", "rich text of a template kept in the register"),
    text("TIPO_DOC", 3, "\"R\", \"W\", \"T\" or \"P\" (file kind)", "A.91"),
    text("TITOLO", 255, "title"),
};

// RAGSOC and EMAILCLI are kept beside the client code, so the log can still tell which name and
// address a text went to after the client's own record changes.
constexpr FieldSpec kInvioTestiFields[] = {
    text("CODCLI", 8, "client code", "A.A098"),
    text("RAGSOC", 100, "client name", "A.A098"),
    text("EMAILCLI", 250, "e-mail address", "A.A098"),
    text("NOMEFILE", 255, "file sent", "A.A098"),
    field("DATAINVIO", Date, "date sent", "A.A098"),
    text("ESITO", 255, "outcome", "A.A098"),
};
// The index bears the name of the TESTI table but belongs to INVIO_TESTI and covers the client,
// not the text sent.
constexpr IndexFieldSpec kInvioTestiTestiIdx[] = {{"CODCLI"}};
constexpr IndexSpec kInvioTestiIndexes[] = {
    {"TESTI", kInvioTestiTestiIdx, false, false, false},
};

// ID_ATTIV is a Long because it stores a number generated by the AutoNumber of NOTECLI. CODCLI and
// CODDIT hold ten characters here against eight in other tables of this group, so a value copied
// from here may need its length checked.
constexpr FieldSpec kLinkDocumentiFields[] = {
    counter("ID_LINK", "link identifier", "A.A008"),
    field("DATA", Date, "date", "A.A008"),
    text("TITOLO", 255, "title", "A.A008"),
    text("CODCLI", 10, "client code", "A.A008"),
    text("CODDIT", 10, "firm code", "A.A008"),
    text("TIPO", 50, "document kind", "A.A008"),
    text("NOME_FILE", 255, "file name", "A.A008"),
    text("PATH", 255, "file path", "A.A008"),
    text("CATEGORIA", 30, "category", "A.A008"),
    text("KEY1", 50, "search key 1", "A.A008"),
    text("KEY2", 50, "search key 2", "A.A008"),
    text("KEY3", 50, "search key 3", "A.A008"),
    text("KEY4", 50, "search key 4", "A.A008"),
    text("KEY5", 50, "search key 5", "A.A008"),
    text("KEY6", 50, "search key 6", "A.A008"),
    text("CODAGE", 4, "agent code", "A.A009"),
    field("FLAG_DEST_CLIENTE", Boolean, "meant for clients", "A.A009"),
    field("FLAG_DEST_DITTA", Boolean, "meant for firms", "A.A009"),
    field("FLAG_DEST_AGENTE", Boolean, "meant for agents", "A.A009"),
    field("FLAG_DEST_PARAM", Long, "recipient parameters", "A.A009"),
    field("ID_ATTIV", Long, "activity (NOTECLI.ID_ATTIV)", "A.A175"),
};
// No primary key: ID_LINK is numbered by the engine but carries no index.
constexpr IndexFieldSpec kLinkDocumentiCodcliIdx[] = {{"CODCLI"}};
constexpr IndexFieldSpec kLinkDocumentiCodditIdx[] = {{"CODDIT"}};
// Only a search that gives KEY1 can seek here, and each further key helps only when those before
// it are given too. A search on KEY3 alone finds no usable order and has to read on.
constexpr IndexFieldSpec kLinkDocumentiKeyIdx[] = {
    {"KEY1"}, {"KEY2"}, {"KEY3"}, {"KEY4"}, {"KEY5"}, {"KEY6"}};
constexpr IndexSpec kLinkDocumentiIndexes[] = {
    {"CODCLI", kLinkDocumentiCodcliIdx, false, false, false},
    {"CODDIT", kLinkDocumentiCodditIdx, false, false, false},
    {"KEY", kLinkDocumentiKeyIdx, false, false, false},
};
// Gives the column that tells one link from another. As no index starts with it, fetching a row by
// this key means scanning the table.
constexpr std::string_view kLinkDocumentiKey[] = {"ID_LINK"};

constexpr FieldSpec kCampagneFields[] = {
    text("IDCAMPAGNA", 50, "campaign code"),
    text("DESCR", 100, "description"),
    field("DATAINI", Date, "first day"),
    field("DATAFINE", Date, "last day"),
    text("MODO", 1, "\"O\" measured on orders, \"F\" on invoices"),
    memo("NOTE", "notes"),
};
constexpr IndexFieldSpec kCampagneIdcampagnaIdx[] = {{"IDCAMPAGNA"}};
constexpr IndexSpec kCampagneIndexes[] = {
    {"IDCAMPAGNA", kCampagneIdcampagnaIdx, false, true, false},
};
constexpr std::string_view kCampagneKey[] = {"IDCAMPAGNA"};

// A campaign has as many rows here as it has objectives. DITTA to ZONA narrow what counts towards
// each one. The index on IDCAMPAGNA says nothing about order within a campaign, so a reader that
// needs the stable order has to sort by IDOVD.
constexpr FieldSpec kOrdivoFields[] = {
    text("IDCAMPAGNA", 50, "campaign code"),
    field("TIPO", Integer, "criteria and measure of the objective"),
    field("VALOVD", Double, "objective value"),
    text("UNMISOVD", 50, "unit of the objective"),
    field("CONV", Double, "conversion factor per unit of sale"),
    text("DITTA", 8, "firm scope"),
    text("LINEA", 10, "product line scope (LINEE, Text 10 since A.A017)"),
    text("CODPROD", 30, "product scope"),
    text("AGENTE", 4, "agent scope"),
    text("CLIENTE", 8, "client scope"),
    text("CATEGORIA", 50, "category scope"),
    text("ZONA", 50, "zone scope"),
    text("NOTE", 255, "notes"),
    counter("IDOVD", "the objective's place in its campaign's stable order"),
};
constexpr IndexFieldSpec kOrdivoIdcampagnaIdx[] = {{"IDCAMPAGNA"}};
// Has the name and column of the CAMPAGNE index but leaves its second flag off, as one campaign
// code recurs here for each of its objectives.
constexpr IndexSpec kOrdivoIndexes[] = {
    {"IDCAMPAGNA", kOrdivoIdcampagnaIdx, false, false, false},
};
// Selects the whole set of a campaign's objectives. To reach a single one, IDOVD must be added to
// the condition.
constexpr std::string_view kOrdivoKey[] = {"IDCAMPAGNA"};

// NMOB links an objective to its counted rows in OVD_ANALISI. The campaign is recorded only on
// this side, so rows there for objective 1 of two campaigns could not be told apart.
constexpr FieldSpec kOvdDescrFields[] = {
    field("NMOB", Integer, "objective number"),
    text("IDCMP", 50, "campaign"),
    memo("DESCR", "the objective described in words"),
    field("VAL", Double, "objective value"),
    text("UMIS", 50, "unit of the objective"),
};

// IMP is in the base currency and IMPNETTO_VAL in that of the document, so sums over mixed
// documents make sense only on IMP. Progress towards an objective is read from QTACONV, which is
// already in the objective's unit.
constexpr FieldSpec kOvdAnalisiFields[] = {
    field("NMOB", Integer, "objective number"),
    text("NUMDOC", 15, "document number"),
    field("DATADOC", Date, "document date"),
    field("DATA", Date, "date of the row"),
    text("CODPRO", 30, "product code"),
    text("DESCRPRO", 255, "product description"),
    field("QTA", Double, "pieces"),
    field("CONFEZIONE", Double, "units per package"),
    field("PESO", Double, "weight"),
    field("QOMAG", Double, "free quantity"),
    field("IMP", Double, "net value in the base currency"),
    field("IMPNETTO_VAL", Double, "net amount (document currency)"),
    field("FATTCONV", Double, "conversion factor"),
    field("QTACONV", Double, "contribution in the unit of the objective"),
};

// IDPROF is generated here and copied into the Long IDPROF of DETTPROF, so the profile has to be
// saved before its table rows can be written.
constexpr FieldSpec kProftrasfFields[] = {
    counter("IDPROF", "profile identifier"),
    text("DESCR", 50, "profile name"),
    field("FLAGOPZ", Integer, "options of the profile"),
};
constexpr IndexFieldSpec kProftrasfIdprofIdx[] = {{"IDPROF"}};
constexpr IndexSpec kProftrasfIndexes[] = {
    {"IDPROF", kProftrasfIdprofIdx, false, false, false},
};

// One row stands for one table of the profile. FLAGOPZ applies to that table, while the column of
// the same name in PROFTRASF applies to the profile as a whole.
constexpr FieldSpec kDettprofFields[] = {
    field("IDPROF", Long, "profile"),
    text("NOMETABELLA", 64, "table of the profile"),
    field("FLAGOPZ", Integer, "option flag"),
};

// The order number is text, so it compares character by character: "100" sorts before "99".
// Finding the next number needs a conversion first.
constexpr FieldSpec kSavenumordageFields[] = {
    text("COD", 8, "agent", "A.A024"),
    text("NUMORD", 15, "last order number", "A.A024"),
};
constexpr IndexFieldSpec kSavenumordageCodIdx[] = {{"COD"}};
constexpr IndexSpec kSavenumordageIndexes[] = {
    {"COD", kSavenumordageCodIdx, false, false, false},
};

constexpr FieldSpec kRiepordFields[] = {
    field("DATA", Date, "order date", "A.A167"),
    text("CODCLI", 15, "client code", "A.A167"),
    text("CODDIT", 15, "firm code", "A.A167"),
    text("CODAGE", 15, "agent code", "A.A167"),
    field("IMPORTO", Double, "order total", "A.A167"),
    text("NUMORD", 10, "order number", "A.A186"),
};

// Puts invoice, order and amounts side by side in one flat row, so the list can be shown without
// joins. It has no index or key, so a filter on it is a full read.
constexpr FieldSpec kFiltrodocFields[] = {
    text("CODCLI", 8, "client code"),
    text("CODAGE", 4, "agent code"),
    text("NUMFAT", 15, "document number"),
    field("DATAFAT", Date, "document date"),
    field("DESTINAZ", Integer, "destination number", "A.A165"),
    text("NUMORD", 15, "order number"),
    field("DATAORD", Date, "order date"),
    text("CODDITTA", 8, "firm code"),
    field("IMPFAT", Double, "amount invoiced"),
    field("PROVVFAT", Double, "commission invoiced"),
    field("PREMIOFAT", Double, "bonus invoiced"),
};

constexpr FieldSpec kAppo1Fields[] = {
    text("CODPRO", 30, "product code", "A.A035"),
    text("DESCR", 255, "description", "A.A035"),
    text("IDCOLORE", 8, "colour code", "A.A063"),
};

constexpr FieldSpec kTipoQueryFields[] = {
    text("ID_TIPO", 10, "kind code"),
    text("DESCR", 50, "kind name"),
    field("POS", Integer, "position in the list"),
};

// ID is a plain Long, not a counter, so whoever adds a query has to supply a free number. SQL and
// SQLLIMITATA are two versions of one search: a change to the first has to be carried to the
// second, or restricted users keep the old behaviour. The slots run from PAR0 to PAR4, which
// leaves room for five parameters.
constexpr FieldSpec kQueryFields[] = {
    field("ID", Long, "query identifier"),
    text("TIPO", 10, "kind (TIPO_QUERY.ID_TIPO)"),
    text("DESCR", 255, "query name"),
    memo("DETT", "query text"),
    text("DEF", 1, "default mark"),
    memo("SQL", "statement"),
    memo("SQLLIMITATA", "statement for a restricted user"),
    text("ESTESA", 255, "long description"),
    text("PAR0", 255, "parameter slot 0"),
    text("PAR1", 255, "parameter slot 1"),
    text("PAR2", 255, "parameter slot 2"),
    text("PAR3", 255, "parameter slot 3"),
    text("PAR4", 255, "parameter slot 4"),
};

// Each row joins a table name and its database file with the arrays above, in the fixed order
// fields, indexes, key. Empty braces mean the table declares none. An array that isn't named here
// has no effect, so a new table needs both its arrays and a row. TIPO_QUERY and QUERY go to the
// Query file, so they can't be assumed to share a connection with the Main tables.
constexpr TableSpec kTables[] = {
    {"MOVMAG", DatabaseFile::Main, kMovmagFields, kMovmagIndexes,
     kMovmagKey, {}, false, "stock movements and delivery notes"},
    {"DETT_MAG", DatabaseFile::Main, kDettMagFields, kDettMagIndexes,
     kDettMagKey, {}, false, "rows of stock movements"},
    {"NOTECLI", DatabaseFile::Main, kNotecliFields, kNotecliIndexes,
     kNotecliKey, {}, false, "activities"},
    {"PIANIFICAZIONI", DatabaseFile::Main, kPianificazioniFields, kPianificazioniIndexes,
     kPianificazioniKey, {}, false, "activity plans"},
    {"SCADENZE", DatabaseFile::Main, kScadenzeFields, {}, {}, {}, false, "former deadline agenda"},
    {"AGENDA", DatabaseFile::Main, kAgendaFields, kAgendaIndexes,
     kAgendaKey, {}, false, "calendar notes"},
    {"RUBRICA", DatabaseFile::Main, kRubricaFields, {}, {}, {}, false, "personal phone book"},
    {"OFFERTE", DatabaseFile::Main, kOfferteFields, kOfferteIndexes,
     kOfferteKey, {}, false, "correspondence"},
    {"TESTI", DatabaseFile::Main, kTestiFields, {},
     {}, {}, false, "letters and texts for clients"},
    {"INVIO_TESTI", DatabaseFile::Main, kInvioTestiFields, kInvioTestiIndexes,
     {}, {}, false, "texts sent"},
    {"LINK_DOCUMENTI", DatabaseFile::Main, kLinkDocumentiFields, kLinkDocumentiIndexes,
     kLinkDocumentiKey, {}, false, "linked documents"},
    {"CAMPAGNE", DatabaseFile::Main, kCampagneFields, kCampagneIndexes,
     kCampagneKey, {}, false, "sales campaigns"},
    {"ORDIVO", DatabaseFile::Main, kOrdivoFields, kOrdivoIndexes,
     kOrdivoKey, {}, false, "campaign objectives"},
    {"OVD_DESCR", DatabaseFile::Main, kOvdDescrFields, {},
     {}, {}, false, "campaign analysis: objectives"},
    {"OVD_ANALISI", DatabaseFile::Main, kOvdAnalisiFields, {},
     {}, {}, false, "campaign analysis: counted rows"},
    {"PROFTRASF", DatabaseFile::Main, kProftrasfFields, kProftrasfIndexes,
     {}, {}, false, "transfer profiles"},
    {"DETTPROF", DatabaseFile::Main, kDettprofFields, {},
     {}, {}, false, "tables of a transfer profile"},
    {"SAVENUMORDAGE", DatabaseFile::Main, kSavenumordageFields, kSavenumordageIndexes,
     {}, {}, false, "saved agent order numbers"},
    {"RIEPORD", DatabaseFile::Main, kRiepordFields, {}, {}, {}, false, "received order totals"},
    {"FILTRODOC", DatabaseFile::Main, kFiltrodocFields, {}, {}, {}, false, "document filter list"},
    {"APPO1", DatabaseFile::Main, kAppo1Fields, {},
     {}, {}, false, "product-description work table"},
    {"TIPO_QUERY", DatabaseFile::Query, kTipoQueryFields, {},
     {}, {}, false, "kinds of saved searches"},
    {"QUERY", DatabaseFile::Query, kQueryFields, {}, {}, {}, false, "saved client searches"},
};

}  // namespace

// Gives the schema code its one way into this group, as the arrays are private to this source
// file.
std::span<const TableSpec> tablesMagazzino()
{
    // The span only points at kTables. That is harmless to callers, because the array is a
    // constant at namespace scope and lives as long as the program.
    return kTables;
}

}  // namespace ordivo::schema::internal

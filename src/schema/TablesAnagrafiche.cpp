// Clients, firms, sub-agents, the agency, client-firm terms, payment methods and bank accounts.
#include "schema/TableGroups.h"

#include "schema/FieldBuilders.h"

namespace ordivo::schema::internal {
namespace {

using enum db::FieldType;

// Describes eleven tables of the main archive as compile-time data: the parties an agency deals
// with, their terms, payment methods and accounts. For a table, a field array, index-key arrays,
// an index list and, where rows have a documented identifier, a key list come together in one
// TableSpec row of kTables, which tablesAnagrafiche() hands out as a span. The specs hold string
// views and spans and own nothing, so they depend on these namespace-scope arrays living as long
// as the program. An array has to be defined before the spec that names it.
constexpr FieldSpec kClientiFields[] = {
    text("ABI", 10, "bank ABI code"),
    field("ADDETTI", Integer, "number of employees", "A.A106"),
    text("AGENZIA", 60, "bank branch"),
    text("BANCA", 255, "bank name"),
    text("BIC", 15, "BIC", "A.A144"),
    text("C/C", 50, "bank account number"),
    text("CAB", 10, "bank CAB code"),
    text("CAP", 10, "postal code"),
    text("CAP_L", 5, "postal code of the legal seat", "A.A155"),
    text("CATEG", 50, "category (CATEG)"),
    text("CAT_LISTINO", 40,
         "price-list category of the client (matched with LISTINI.CD_CATEGORIA)"),
    text("CFISC", 16, "tax code"),
    text("CIN", 3, "bank CIN", "A.A004"),
    text("CIVICO", 8, "house number", "A.A190"),
    field("CLIDIREZ", Boolean,
          "client handled directly by the firm (step A.A134 copied it to CLIDITT.CLIDIREZ)"),
    text("CODAGE", 4, "agent of the client (AGENTI.CODAGE)"),
    text("CODICE", 8, "client code (unique)"),
    text("COD_ASSEGNATO", 30, "further code assigned by the firm", "A.68"),
    text("COD_DEST", 7, "recipient code for electronic invoices", "A.A187"),
    text("CONTATTO", 50, "default contact name"),
    field("CPG", Boolean, "head client of the group"),
    field("DATA_1", Date, "date of the first visit"),
    field("DATA_RICH", Date, "date of the request (filter of the client list)"),
    field("DATA_ULT", Date, "date from which PERIODICITA runs"),
    text("DENOMINAZIONE", 100, "trade name"),
    text("DESESEIVA", 200, "VAT-exemption description", "A.A032"),
    text("EMAIL", 200, "e-mail address"),
    text("EMAIL2", 200, "second e-mail address"),
    text("EMAIL_CONTATTO", 100, "default contact e-mail", "A.A097"),
    field("ESEIVA", Boolean, "VAT-exemption flag or code", "A.A032"),
    text("ESITO", 50, "outcome (ESITI)"),
    text("FAX", 50, "fax number"),
    text("FAX_L", 50, "fax of the legal seat", "A.A155"),
    field("FIDO", Double, "credit limit", "A.A181"),
    text("GGCHIUSURA", 7, "closing days: seven characters, Monday first, \"1\" = closed"),
    text("IBAN", 30, "IBAN", "A.A024"),
    field("INATTIVO", Integer, "client no longer active", "A.A166"),
    text("INDIR", 60, "street address"),
    text("INDIR_L", 100, "street address of the legal seat", "A.A155"),
    text("INSEGNA", 60, "client group (INSEGNE)"),
    field("LASTUPDATE", Date,
          "last change (date and time); the newer row wins in merges", "A.A083"),
    text("LOC", 50, "town"),
    text("LOC_L", 100, "town of the legal seat", "A.A155"),
    text("MAIL_L", 200, "e-mail of the legal seat", "A.A155"),
    text("MESI_SCADENZE", 12,
         "months excluded from due dates: twelve characters, one per month", "A.A006"),
    memo("MODCHIU", "closing hours and notes (memo since A.A001)"),
    text("MODPAGFE", 60, "payment method for the electronic invoice", "A.A191"),
    text("NATURAESIVA", 4, "VAT-exemption nature code", "A.A192"),
    memo("NOTE", "notes"),
    memo("NOTE_TRASP", "transport notes", "A.A080"),
    field("PA", Boolean, "public body", "A.A193"),
    text("PEC", 50, "certified e-mail address", "A.A116"),
    text("PEC2", 50, "second certified e-mail address", "A.A194"),
    text("PERIODICITA", 3, "period in days (text of up to 3 digits)", "A.A025"),
    text("PIVA", 16, "VAT number"),
    text("PORT", 60, "mobile telephone"),
    memo("POSTIT", "sticky note shown on opening", "A.A171"),
    text("PROV", 3, "province"),
    field("PROVAGE", Single, "agency commission percentage"),
    field("PROVSUB", Single, "sub-agent commission percentage"),
    text("RAGSOC", 100, "company name"),
    text("REA", 20, "REA registration number", "A.A153"),
    field("SC1", Single, "discount 1 (percent)"),
    field("SC2", Single, "discount 2 (percent)"),
    field("SC3", Single, "discount 3 (percent)"),
    field("SC4", Single, "discount 4 (percent)"),
    field("SC5", Single, "discount 5 (percent)"),
    text("SCONTOTESTO", 30, "cascaded discount text: percentages joined by \"+\"", "A.A094"),
    text("STATO", 50, "state (STATI)"),
    text("STATO_ESPORTAZIONE", 1, "\"N\" while not exported to a hand-held device"),
    text("TELCONT", 50, "default contact telephone"),
    text("TEL_AB", 50, "home telephone"),
    text("TEL_L", 50, "telephone of the legal seat", "A.A155"),
    text("TEL_UF", 60, "office telephone"),
    text("URL_WEB", 255, "web address", "A.84"),
    text("VALUTA", 10, "currency of the client (VALUTE)"),
    text("ZONA", 50, "zone (ZONE)"),
};
// CODICE is a Text column, so the index sorts codes as text: "10" comes before "9" unless codes
// are padded to one length. No direction is given, so descending stays false.
constexpr IndexFieldSpec kClientiClicodIdx[] = {{"CODICE"}};
// Two clients may share a company name, so this key serves sorted lists and name searches and
// cannot identify a client.
constexpr IndexFieldSpec kClientiCliragIdx[] = {{"RAGSOC"}};
// The flags are positional: primary, unique, ignoreNulls. The trailing required is left out and
// stays false. {false, true, false} is therefore a unique index that is not the primary one, and
// swapping two flags still compiles while changing what the engine enforces.
constexpr IndexSpec kClientiIndexes[] = {
    {"CLICOD", kClientiClicodIdx, false, true, false},
    {"CLIRAG", kClientiCliragIdx, false, false, false},
};
// CLICOD enforces this key. The same eight-character code is carried by DESTINAZ.CODCLI,
// CLIDITT.CODCLI, PRODINT.CODCLI, INSEGNE.CODCAPO and, for client contacts,
// CONTATTI_DITTE.COD_DITTA, so a change of width here has to be made in those columns too.
constexpr std::string_view kClientiKey[] = {"CODICE"};

// NUM counts within one client, so it means nothing without CODCLI: destination 1 of one client
// and destination 1 of another are different rows. DEFAULT is a reserved word in SQL, so a
// statement that names the column has to quote it.
constexpr FieldSpec kDestinazFields[] = {
    text("ALTRO", 220, "further address lines", "A.A100"),
    text("CODCLI", 8, "client code (CLIENTI.CODICE)"),
    text("CODICE_ASSEGNATO", 20, "code of the destination at the firm", "A.A013"),
    field("DEFAULT", Boolean, "default destination", "A.84"),
    text("IND", 60, "street address"),
    field("LASTUPDATE", Date,
          "last change (date and time); the newer row wins in merges", "A.A083"),
    text("LOC", 50, "town"),
    field("NUM", Integer, "destination number within the client"),
    text("PROV", 3, "province"),
    text("RAG", 150, "name at the destination"),
    text("CAP", 10, "postal code"),
    text("TEL", 30, "telephone"),
};
// CODCLI leads, so the index also serves a search on the client alone and returns that client's
// destinations in NUM order. With NUM first, such a search could not use it.
constexpr IndexFieldSpec kDestinazDestinazIdx[] = {{"CODCLI"}, {"NUM"}};
// Uniqueness holds for the pair. Client "A" may have destinations 1 and 2 and client "B" its own
// 1, but a second row with "A" and 1 is refused.
constexpr IndexSpec kDestinazIndexes[] = {
    {"DESTINAZ", kDestinazDestinazIdx, false, true, false},
};
// Both fields are needed to address a row, and they follow the order of the unique index DESTINAZ.
constexpr std::string_view kDestinazKey[] = {"CODCLI", "NUM"};

// Contacts of firms and of clients share this table, and COD_DITTA points to FORNIT or CLIENTI
// depending on TIPO. Code "100" with TIPO "D" is a firm and with "C" a client, so a join or a
// delete on COD_DITTA alone would mix the two. withoutEmptyText() returns a copy of the spec with
// allowZeroLength off, so the engine does not accept an empty owner code.
constexpr FieldSpec kContattiDitteFields[] = {
    text("CAP", 10, "postal code", "A.59"),
    text("CELL", 30, "mobile telephone", "A.59"),
    text("COD_DITTA", 8,
         "owner code: firm code when TIPO is \"D\", client code when \"C\"", "A.59")
        .withoutEmptyText(),
    text("EMAIL", 100, "e-mail address", "A.59"),
    text("FAX", 30, "fax number", "A.59"),
    text("FILIALE", 50, "branch or office name", "A.59"),
    counter("ID_CONTATTO", "contact identifier (AutoNumber)", "A.92"),
    text("INDIRIZZO", 60, "street address", "A.59"),
    field("LASTUPDATE", Date,
          "last change (date and time); the newer row wins in merges", "A.A083"),
    text("LOCALITA", 50, "town", "A.59"),
    text("NOMINATIVO", 50, "contact name", "A.59"),
    field("PREDEFINITO", Boolean, "default contact flag", "A.87"),
    text("PROV", 3, "province", "A.59"),
    text("TEL", 30, "telephone", "A.59"),
    text("TIPO", 1,
         "\"D\" firm contact, \"C\" client contact (step A.65 set \"D\" where empty)", "A.65"),
    text("UFFICIO", 30, "office", "A.59"),
};
// This key leaves out TIPO, so a search through it can return contacts of a firm and of a client
// with the same code; the reader has to check TIPO.
constexpr IndexFieldSpec kContattiDitteKeyIdx[] = {{"COD_DITTA"}};
// With owner and kind in front, a search on those two fields returns one owner's contacts sorted
// by NOMINATIVO.
constexpr IndexFieldSpec kContattiDitteChiaveIdx[] = {{"COD_DITTA"}, {"TIPO"}, {"NOMINATIVO"}};
// The engine assigns the number on insertion, so a new contact can be found through this index
// only after its row exists.
constexpr IndexFieldSpec kContattiDitteIdContattoIdx[] = {{"ID_CONTATTO"}};
// None of these indexes is unique: an owner may have many contacts, even two with the same name.
// Distinct ID_CONTATTO values come from the counter and not from the index. CHIAVE is the one that
// sets ignoreNulls, so null keys stay out of it.
constexpr IndexSpec kContattiDitteIndexes[] = {
    {"KEY", kContattiDitteKeyIdx, false, false, false},
    {"CHIAVE", kContattiDitteChiaveIdx, false, false, true},
    {"ID_CONTATTO", kContattiDitteIdContattoIdx, false, false, false},
};
// Owner and name can repeat, which leaves the counter as the identifier. Each archive numbers its
// own insertions, so the same number in another archive may belong to a different contact.
constexpr std::string_view kContattiDitteKey[] = {"ID_CONTATTO"};

// Widths differ from CLIENTI for the same kind of data: DESESEIVA holds 150 characters here and
// 200 there, EMAIL2 100 against 200, so text copied between the tables has to be measured against
// the target. ULTFAT, ULTNUM, ULTOFF and ULTPROGR are Text, and compared as text "9" is greater
// than "10"; convert them before counting on. The name C/C contains a slash and needs quoting in
// SQL.
constexpr FieldSpec kFornitFields[] = {
    text("ABI", 10, "bank ABI code"),
    text("AGENZIA", 100, "bank branch"),
    text("BANCA", 100, "bank name"),
    text("BANCA_FATT", 100, "bank for the agency's commission invoices", "A.A132"),
    text("BIC", 15, "BIC", "A.A148"),
    text("BIC_FATT", 30, "BIC for commission invoices", "A.A137"),
    text("C/C", 50, "bank account number"),
    text("CAB", 10, "bank CAB code"),
    field("CALC_FABB_OMAGGI", Boolean, "compute expenses on free goods", "A.69"),
    field("CALC_IVAFABB", Boolean, "compute VAT on the expense items", "A.63"),
    field("CALC_OMAGGI", Boolean, "compute free goods"),
    text("CAP", 10, "postal code"),
    field("CAPITALESOCIALE", Double, "share capital", "A.A207"),
    text("CAP_L", 5, "postal code of the legal seat", "A.A102"),
    text("CATEG", 50, "category (CATEG)"),
    text("CIN", 3, "bank CIN", "A.A004"),
    text("CIVICO", 8, "house number", "A.A190"),
    text("CLASSIPROV", 50, "commission-class code of the firm (CLASSIPROV)"),
    text("COD", 8, "firm code (unique)"),
    text("CODAGE", 10, "agency code (AGENZIA.COD)", "A.A162"),
    text("CODFISCALE", 16, "tax code", "A.A034"),
    text("COD_ASSEGNATO", 30, "further code assigned by the firm", "A.68"),
    text("COD_DEST", 7, "recipient code for electronic invoices", "A.A187"),
    field("CONS_MEDIA", Integer, "average delivery time in days", "A.A057"),
    text("CONTATTO", 50, "contact name"),
    text("DESCR_CONS", 50, "delivery-time description", "A.A057"),
    text("DESESEIVA", 150, "VAT-exemption description", "A.A135"),
    text("EMAIL", 200, "e-mail address"),
    text("EMAIL2", 100, "second e-mail address"),
    field("ESEIVA", Boolean, "VAT-exemption flag or code", "A.A135"),
    field("FATT_ANNO", Double, "turnover of the current year"),
    field("FATT_PREC", Double, "turnover of the previous year"),
    text("FAX", 50, "fax number"),
    text("FAX_L", 30, "fax of the legal seat", "A.A102"),
    field("FIDOBASE", Double, "credit limit"),
    text("IBAN", 30, "IBAN", "A.A024"),
    text("IBAN_FATT", 30, "IBAN for commission invoices", "A.A132"),
    field("INATTIVO", Integer, "firm no longer active", "A.A166"),
    text("INDIR", 60, "street address"),
    text("INDIR_L", 100, "street address of the legal seat", "A.A102"),
    field("LASTUPDATE", Date,
          "last change (date and time); the newer row wins in merges", "A.A083"),
    text("LOC", 50, "town"),
    text("LOC_L", 100, "town of the legal seat", "A.A102"),
    text("MAIL_L", 200, "e-mail of the legal seat", "A.A102"),
    text("MODPAGAM_FATT", 50, "payment method for commission invoices", "A.A132"),
    text("MODPAGFE", 60, "payment method for the electronic invoice", "A.A191"),
    memo("NOTE", "notes"),
    text("PEC", 50, "certified e-mail address", "A.A117"),
    text("PEC2", 50, "second certified e-mail address", "A.A194"),
    text("PIVA", 16, "VAT number"),
    text("PORT", 50, "mobile telephone"),
    memo("POSTIT", "sticky note shown on opening", "A.A189"),
    text("PROV", 3, "province"),
    field("PROVAGE", Single, "agency commission percentage"),
    field("PROVSUB", Single, "sub-agent commission percentage"),
    field("PROVV", Single, "commission percentage"),
    text("RAGSOC", 100, "company name"),
    text("REA", 20, "REA registration number", "A.A153"),
    text("REGFISC", 200, "fiscal regime code", "A.A190"),
    text("RESP_AMMI", 50, "back-office head"),
    text("RESP_COMM", 50, "commercial office head"),
    text("RESP_CONT", 50, "accounts office head"),
    text("RESP_MAGA", 50, "warehouse head"),
    text("RESP_VEND", 50, "sales office head"),
    field("SCONTILP", Boolean, "discounts on the list price"),
    field("SCONTO", Single, "discount (percent)"),
    text("SOCIOUNICO", 2, "single-shareholder code", "A.A207"),
    text("STATO", 50, "country", "A.84"),
    field("TAGLIECOLORI", Boolean, "sizes and colours in use", "A.A111"),
    text("TEL_AB", 50, "home telephone"),
    text("TEL_AMMI", 50, "back-office telephone"),
    text("TEL_COMM", 50, "commercial telephone"),
    text("TEL_CONT", 50, "accounts telephone"),
    text("TEL_L", 30, "telephone of the legal seat", "A.A102"),
    text("TEL_MAGA", 50, "warehouse telephone"),
    text("TEL_UFF", 50, "office telephone"),
    text("TEL_VEND", 50, "sales telephone"),
    text("TIPOCASSA", 100, "pension-fund type", "A.A190"),
    text("TIPORITENUTA", 25, "withholding type", "A.A190"),
    text("UFFREA", 2, "province of the REA office", "A.A195"),
    text("ULTFAT", 15, "last invoice number", "A.A024"),
    text("ULTNUM", 15, "last order number"),
    text("ULTOFF", 10, "last offer number", "A.87"),
    text("ULTPROGR", 5, "last electronic-invoice progressive", "A.A190"),
    text("URL_WEB", 255, "web address", "A.84"),
    field("USAPESO", Boolean, "use weight"),
    field("USATAGLIE", Boolean, "use sizes", "A.A139"),
    text("ZONA", 50, "zone"),
};
// CLIDITT.CODDIT, PRODINT.COD_DITTA and, for firm contacts, CONTATTI_DITTE.COD_DITTA hold this
// code, all eight characters wide.
constexpr IndexFieldSpec kFornitCodiceIdx[] = {{"COD"}};
// The index is called CODICE while its column is COD, so code that selects an index by name must
// not use the column name. Index names need to be distinct only within a table; AGENTI and CLIDITT
// have a CODICE as well.
constexpr IndexSpec kFornitIndexes[] = {
    {"CODICE", kFornitCodiceIdx, false, true, false},
};
// The unique index CODICE backs this key, so one code leads to at most one firm.
constexpr std::string_view kFornitKey[] = {"COD"};

// CODAGE is four characters wide, as in CLIENTI and CLIDITT, which refer to it; FORNIT.CODAGE has
// the same name but holds an agency code. PROVV1 and PROVV2 are Double while the commission
// percentages of CLIENTI, FORNIT and CLIDITT are Single. A rate of 7.1 read from a Single becomes
// about 7.0999999 as a Double, so comparing the two for equality fails.
constexpr FieldSpec kAgentiFields[] = {
    text("ABI", 10, "bank ABI code"),
    text("AGENZIA", 50, "bank branch"),
    text("BANCA", 50, "bank name"),
    text("BIC", 15, "BIC", "A.A205"),
    text("CAB", 10, "bank CAB code"),
    text("CAP", 10, "postal code"),
    text("CC", 50, "bank account number"),
    text("CFISC", 16, "tax code", "A.A081"),
    text("CIN", 3, "bank CIN", "A.A004"),
    text("CODAGE", 4, "agent code"),
    field("DATANASCITA", Date, "date of birth"),
    text("EMAIL", 100, "e-mail address"),
    text("EMAIL2", 100, "second e-mail address"),
    text("FAX", 50, "fax number"),
    text("IBAN", 30, "IBAN", "A.A047"),
    field("IMP1", Double, "first amount limit"),
    field("IMP2", Double, "second amount limit"),
    text("INDIR", 60, "street address"),
    text("ISCCCIIAA", 50, "chamber-of-commerce registration"),
    field("LASTUPDATE", Date,
          "last change (date and time); the newer row wins in merges", "A.A083"),
    text("LOC", 50, "town"),
    text("LUOGONASCITA", 50, "place of birth"),
    text("MATENASARCO", 50, "Enasarco registration number"),
    text("PEC", 50, "certified e-mail address", "A.A130"),
    text("PIVA", 16, "VAT number"),
    text("PORT", 50, "mobile telephone"),
    text("POSDITTE", 50, "card field"),
    text("PROV", 3, "province"),
    field("PROVV1", Double, "first commission percentage"),
    field("PROVV2", Double, "second commission percentage"),
    text("RAGSOC", 100, "company name"),
    text("RAIRPEF", 50, "card field"),
    text("STATO_IBAN", 20, "IBAN check state", "A.A047"),
    text("TEL_1", 50, "telephone"),
    text("TEL_AB", 50, "home telephone"),
    text("ZONA", 50, "zone"),
    memo("NOTE", "notes"),
};
// The column behind the index is CODAGE, although the index is named CODICE.
constexpr IndexFieldSpec kAgentiCodiceIdx[] = {{"CODAGE"}};
// The index speeds up the search by code but is not unique, so the engine accepts a second agent
// with the same CODAGE.
constexpr IndexSpec kAgentiIndexes[] = {
    {"CODICE", kAgentiCodiceIdx, false, false, false},
};
// This key documents how a row is identified; no index of the table enforces it.
constexpr std::string_view kAgentiKey[] = {"CODAGE"};

// Besides the agency's own data this table carries the schema version in VERSDB. withDefault("0")
// returns a copy of the spec with that default, so a row inserted without a version reads "0" and
// not an empty text. The upgrade steps named in the fields use the same notation, and they sort
// correctly even as plain text: "A.92" comes before "A.A004" because digits precede letters, and
// the three padded digits keep "A.A047" before "A.A127".
constexpr FieldSpec kAgenziaFields[] = {
    text("BANCA", 50, "bank name"),
    text("CAP", 10, "postal code"),
    field("CAPITALESOCIALE", Double, "share capital", "A.A207"),
    text("CAP_VERSATO", 20, "paid-up capital", "A.A082"),
    text("CCIAA", 20, "chamber-of-commerce registration"),
    text("CFISC", 16, "tax code"),
    text("CIN", 3, "bank CIN", "A.A004"),
    text("CIVICO", 8, "house number", "A.A190"),
    text("COD", 4, "agency code"),
    text("COD_DEST", 7, "recipient code for electronic invoices", "A.A187"),
    text("EMAIL", 100, "e-mail address"),
    text("EMAIL2", 100, "second e-mail address"),
    text("FAX", 50, "fax number"),
    text("IBAN", 30, "IBAN", "A.A047"),
    text("IND", 60, "street address"),
    text("LOC", 50, "town"),
    text("MATENASARCO", 50, "Enasarco registration number", "A.81"),
    text("MODPAGFE", 60, "payment method for the electronic invoice", "A.A191"),
    text("NCC", 50, "bank account number"),
    memo("NOTE", "notepad text of the main window", "A.A051"),
    text("PEC", 50, "certified e-mail address", "A.A122"),
    text("PEC2", 50, "second certified e-mail address", "A.A194"),
    text("PIVA", 16, "VAT number"),
    text("PORT", 50, "mobile telephone"),
    text("PR", 3, "province"),
    text("RAG", 100, "company name"),
    text("REA", 50, "REA registration number"),
    text("REC", 50, "second address line"),
    text("REGFISC", 200, "fiscal regime code", "A.A188"),
    text("SIA", 5, "SIA code for RiBa batches", "A.A021"),
    text("SOCIOUNICO", 2, "single-shareholder code", "A.A207"),
    text("TEL", 50, "telephone"),
    text("TIPOCASSA", 100, "pension-fund type", "A.A190"),
    text("TIPORITENUTA", 25, "withholding type", "A.A190"),
    text("TIT", 50, "holder's name"),
    text("ULTORD", 10, "last agency-wide order number", "A.51"),
    text("ULTPROGR", 5, "last electronic-invoice progressive", "A.A188"),
    text("URL", 255, "web address", "A.A082"),
    text("VERSDB", 10, "schema version (\"A.41\" to \"A.A213\"; default value \"0\")")
        .withDefault("0"),
    text("AGBANCA", 50, "bank branch"),
    text("ABI", 10, "bank ABI code"),
    text("CAB", 10, "bank CAB code"),
};
// CLIDITT.COD_AGENZIA and FORNIT.CODAGE refer to this code. The latter is ten characters wide, so
// not every value that fits there fits in the four of COD.
constexpr IndexFieldSpec kAgenziaCodIdx[] = {{"COD"}};
// Not unique, so the index by itself does not keep the table to one row per agency code.
constexpr IndexSpec kAgenziaIndexes[] = {
    {"COD", kAgenziaCodIdx, false, false, false},
};
// Documented identifier only; the index on COD finds the row without guarding the key.
constexpr std::string_view kAgenziaKey[] = {"COD"};

// One row holds what a client has agreed with one firm, with its own agent, discounts, credit
// limit and bank beside the general ones in CLIENTI. SCONTOTESTO chains its percentages: "10+5"
// takes 100 to 90 and then to 85.5, not to 85, so the parts must not be summed. PAGAM holds a
// MODPAGAM.COD and has the same width of 50.
constexpr FieldSpec kClidittFields[] = {
    text("ABIDEST", 10, "ABI of the client's bank"),
    text("BANCADEST", 100, "client's bank"),
    text("BIC", 15, "BIC", "A.A144"),
    text("CABDEST", 10, "CAB of the client's bank"),
    text("CAT_CLI", 50, "client category at the firm"),
    text("CCDEST", 50, "client's bank account"),
    text("CINDEST", 3, "CIN of the client's bank", "A.A004"),
    field("CLIDIREZ", Boolean, "client handled directly by the firm", "A.A134"),
    text("CODAGE", 4, "agent for this firm"),
    text("CODCLI", 8, "client code (CLIENTI.CODICE)"),
    text("CODDIT", 8, "firm code"),
    text("CODINT", 50, "client code at the firm"),
    text("COD_AGENZIA", 4, "agency code", "A.69"),
    field("FIDOBASE", Double, "credit limit at the firm"),
    text("IBAN", 30, "IBAN", "A.A024"),
    text("ID_LISTINO", 15, "price list (LISTINI.ID_INTERNO)", "A.A156"),
    field("LASTUPDATE", Date,
          "last change (date and time); the newer row wins in merges", "A.A083"),
    text("MODPAGFE", 60, "payment method for the electronic invoice", "A.A191"),
    memo("NOTE", "notes"),
    text("PAGAM", 50, "payment method (MODPAGAM.COD)"),
    memo("POSTIT", "sticky note", "A.A171"),
    field("PROVAGE", Single, "agency commission percentage"),
    field("PROVSUB", Single, "sub-agent commission percentage"),
    text("RESPCOMMMAND", 50, "firm's commercial manager", "A.A180"),
    text("RESPSALESUPP", 50, "firm's sales-support contact", "A.A180"),
    field("SC1", Single, "discount 1 (percent)"),
    field("SC2", Single, "discount 2 (percent)"),
    field("SC3", Single, "discount 3 (percent)"),
    field("SC4", Single, "discount 4 (percent)"),
    field("SC5", Single, "discount 5 (percent)"),
    text("SCONTOTESTO", 30, "cascaded discount text: percentages joined by \"+\"", "A.A094"),
    text("SPED1", 50, "shipping note 1", "A.51"),
    text("SPED2", 50, "shipping note 2", "A.51"),
    text("SPEDIZ", 50, "shipping terms"),
    text("SPEDIZ2", 50, "second shipping terms", "A.A206"),
    text("STATO_IBAN", 20, "IBAN check state", "A.A047"),
    field("TRASPORTO_PERC", Single, "transport charge (percent)", "A.88"),
};
// With CODCLI first, the index can list the firms of one client; a search by firm alone gets no
// help from it.
constexpr IndexFieldSpec kClidittCodiceIdx[] = {{"CODCLI"}, {"CODDIT"}};
// The index is not unique, so the engine does not refuse a second row for the same client and
// firm. Code that inserts terms has to look for the pair first if it relies on there being one
// row.
constexpr IndexSpec kClidittIndexes[] = {
    {"CODICE", kClidittCodiceIdx, false, false, false},
};
// The pair is the documented identity: a client has a row for each firm, and a firm a row for each
// client.
constexpr std::string_view kClidittKey[] = {"CODCLI", "CODDIT"};

// A client joins a group by holding its name: CLIENTI.INSEGNA has the same 60 characters as DESCR.
// There is no separate group code, so renaming a group means updating its clients too, or they
// keep the old name. CODCAPO points back to one of the clients.
constexpr FieldSpec kInsegneFields[] = {
    text("CODCAPO", 8, "head client of the group (CLIENTI.CODICE)"),
    text("DESCR", 60, "group name"),
};
// The group name is the search key because the table has no code column.
constexpr IndexFieldSpec kInsegneDescrIdx[] = {{"DESCR"}};
// Index and column are both named DESCR here; the index does not refuse a repeated name.
constexpr IndexSpec kInsegneIndexes[] = {
    {"DESCR", kInsegneDescrIdx, false, false, false},
};
// Identity rests on the exact text of the name.
constexpr std::string_view kInsegneKey[] = {"DESCR"};

// The instalment fields are in alphabetical order, not in instalment order: SC1 is followed by
// SC10, SC11 and SC12, and only then by SC2. Code that walks the terms has to build the names from
// 1 up to NSCA and not take neighbouring entries. There are twelve such columns, so a row has no
// place for a thirteenth term. SC1 to SC5 are terms here, while the same names in CLIENTI and
// CLIDITT are discounts.
constexpr FieldSpec kModpagamFields[] = {
    field("AUTOPAG", Boolean),
    text("COD", 50, "payment-method code (unique)"),
    text("DES", 50, "description"),
    text("DES2", 40, "second description (Text 40)", "A.A201"),
    field("GG_EXTRA", Integer, "", "A.A015"),
    field("IVANT", Boolean),
    field("MODO", Boolean),
    field("NSCA", Integer, "number of instalments"),
    field("PRIMA_SOLO_IVA", Boolean, "first instalment is the VAT alone", "A.77"),
    field("RIBA", Boolean, "bank receipt (RiBa)", "A.A015"),
    field("SC1", Integer, "term of instalment 1"),
    field("SC10", Integer, "term of instalment 10"),
    field("SC11", Integer, "term of instalment 11"),
    field("SC12", Integer, "term of instalment 12"),
    field("SC2", Integer, "term of instalment 2"),
    field("SC3", Integer, "term of instalment 3"),
    field("SC4", Integer, "term of instalment 4"),
    field("SC5", Integer, "term of instalment 5"),
    field("SC6", Integer, "term of instalment 6"),
    field("SC7", Integer, "term of instalment 7"),
    field("SC8", Integer, "term of instalment 8"),
    field("SC9", Integer, "term of instalment 9"),
    field("SCF", Double, "financial discount of the method (percent)"),
    text("TIPO", 50, "type"),
};
// COD is Text 50, the same width as CLIDITT.PAGAM, which stores it.
constexpr IndexFieldSpec kModpagamModpagamIdx[] = {{"COD"}};
// Unique, so a code taken from CLIDITT.PAGAM leads to at most one payment method.
constexpr IndexSpec kModpagamIndexes[] = {
    {"MODPAGAM", kModpagamModpagamIdx, false, true, false},
};
// The key is the code alone; the descriptions and TIPO may repeat.
constexpr std::string_view kModpagamKey[] = {"COD"};

// TIPO_REGOLA says what a row is about, and the table has a code column for each of the four
// kinds, so read it before relying on any of those codes. DESCR is a copy made when the item was
// picked: a later change of the product or firm name does not reach it by itself.
constexpr FieldSpec kProdintFields[] = {
    text("CODCLI", 8, "client code (CLIENTI.CODICE)"),
    text("CODPRO", 30, "product code (Text 30)"),
    text("COD_DITTA", 8, "firm code", "A.A007"),
    text("COD_LINEA", 10, "product line", "A.A007"),
    text("COD_TIPO", 10, "product type", "A.A007"),
    text("DESCR", 255, "description copied from the product, firm, line or type picked"),
    field("LASTUPDATE", Date,
          "last change (date and time); the newer row wins in merges", "A.A142"),
    text("NOTE", 255, "notes", "A.A014"),
    text("TIPO_REGOLA", 1, "\"P\" product, \"D\" firm, \"L\" line, \"T\" product type", "A.A007"),
};
// COD_LINEA and COD_TIPO are not in the key, so rows for a line or a type are found here through
// CODCLI and then have to be filtered.
constexpr IndexFieldSpec kProdintChiaveIdx[] = {{"CODCLI"}, {"CODPRO"}, {"COD_DITTA"}};
// Not unique on purpose of the data: two rows with equal CODCLI, CODPRO and COD_DITTA may differ
// in COD_LINEA, and a unique index would refuse the second. The table has no key array, so its row
// in kTables passes an empty span for the key.
constexpr IndexSpec kProdintIndexes[] = {
    {"CHIAVE", kProdintChiaveIdx, false, false, true},
};

// An owner may have several accounts. CODICE has to be read together with TIPO, because the kind
// of owner decides what the code refers to. PREDEFINITA is a Text mark and not a Boolean, so a
// test compares it with "X".
constexpr FieldSpec kBancheFields[] = {
    text("ABI", 10, "bank ABI code", "A.A018"),
    text("AGENZIA", 50, "bank branch", "A.A018"),
    text("BANCA", 50, "bank name", "A.A018"),
    text("BIC", 15, "BIC (Text 15 since A.A127)", "A.A114"),
    text("CAB", 10, "bank CAB code", "A.A018"),
    text("CC", 50, "account number", "A.A018"),
    text("CIN", 3, "bank CIN", "A.A018"),
    text("CODICE", 10, "owner code", "A.A018"),
    text("IBAN", 30, "IBAN", "A.A024"),
    counter("ID", "account identifier (AutoNumber)", "A.A018"),
    text("PREDEFINITA", 1, "\"X\" for the owner's default account", "A.A018"),
    text("STATO_IBAN", 20, "IBAN check state", "A.A047"),
    text("TIPO", 3, "owner kind (\"AGZ\" = agency)", "A.A018"),
};
// The counter gives each account its own number, whatever its bank data.
constexpr IndexFieldSpec kBancheIdIdx[] = {{"ID"}};
// Serves the search for the accounts of one owner; TIPO is not in the key and has to be checked on
// the rows found.
constexpr IndexFieldSpec kBancheCodiceIdx[] = {{"CODICE"}};
// Finds an account by its IBAN as stored; an IBAN written with spaces is a different text and does
// not match one without.
constexpr IndexFieldSpec kBancheChiaveIdx[] = {{"IBAN"}};
// ID is the only index in this group marked primary as well as unique. The other two accept
// repeats, so an owner can have many accounts and the same IBAN can appear in more than one row.
// They also set ignoreNulls, which keeps accounts without an owner code or IBAN, when these are
// null, out of the respective index.
constexpr IndexSpec kBancheIndexes[] = {
    {"ID", kBancheIdIdx, true, true, false},
    {"Codice", kBancheCodiceIdx, false, false, true},
    {"CHIAVE", kBancheChiaveIdx, false, false, true},
};
// IBAN and owner code may be missing or repeated, so the counter is the identifier.
constexpr std::string_view kBancheKey[] = {"ID"};

// The initializers are positional: name, file, fields, indexes, key, properties, transient,
// description. Each array turns into a span that carries its own length, so a field added to an
// array needs no change here, while a new table is invisible until it has a row. Fields, indexes
// and keys of different tables have the same types, so the compiler does not notice a row that
// names another table's array. The {} after the key means no user-defined properties; PRODINT has
// a second one because it has no key.
constexpr TableSpec kTables[] = {
    {"CLIENTI", DatabaseFile::Main, kClientiFields, kClientiIndexes,
     kClientiKey, {}, false, "clients"},
    {"DESTINAZ", DatabaseFile::Main, kDestinazFields, kDestinazIndexes,
     kDestinazKey, {}, false, "delivery destinations"},
    {"CONTATTI_DITTE", DatabaseFile::Main, kContattiDitteFields, kContattiDitteIndexes,
     kContattiDitteKey, {}, false, "contacts and offices"},
    {"FORNIT", DatabaseFile::Main, kFornitFields, kFornitIndexes,
     kFornitKey, {}, false, "represented firms"},
    {"AGENTI", DatabaseFile::Main, kAgentiFields, kAgentiIndexes,
     kAgentiKey, {}, false, "sub-agents"},
    {"AGENZIA", DatabaseFile::Main, kAgenziaFields, kAgenziaIndexes,
     kAgenziaKey, {}, false, "the agency"},
    {"CLIDITT", DatabaseFile::Main, kClidittFields, kClidittIndexes,
     kClidittKey, {}, false, "terms of a client with a firm"},
    {"INSEGNE", DatabaseFile::Main, kInsegneFields, kInsegneIndexes,
     kInsegneKey, {}, false, "client groups"},
    {"MODPAGAM", DatabaseFile::Main, kModpagamFields, kModpagamIndexes,
     kModpagamKey, {}, false, "payment methods"},
    {"PRODINT", DatabaseFile::Main, kProdintFields, kProdintIndexes,
     {}, {}, false, "client product rules"},
    {"BANCHE", DatabaseFile::Main, kBancheFields, kBancheIndexes,
     kBancheKey, {}, false, "bank accounts"},
};

}  // namespace

// Returns a view and copies nothing. kTables is constant-initialized, so the function can be
// called even while other static objects are being set up, and the span stays valid until the
// program ends. It is the only way in from outside, since the unnamed namespace hides the arrays
// and lets other groups reuse names such as kTables.
std::span<const TableSpec> tablesAnagrafiche()
{
    // The array converts to a span with its length taken from the type, so there is no row count
    // to keep in step.
    return kTables;
}

}  // namespace ordivo::schema::internal

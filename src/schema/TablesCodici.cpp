// Code tables that classify clients, products, documents, collections and activities.
#include "schema/TableGroups.h"

#include "schema/FieldBuilders.h"

namespace ordivo::schema::internal {
namespace {

using enum db::FieldType;

// Describes eighteen lookup tables of the main archive, whose rows supply the codes and
// descriptions that other tables store as plain text. A field array, an index-key array, an index
// list and a key list feed one TableSpec row in kTables, and tablesCodici() returns those rows as
// a span; the last table has fields only. Nothing is computed or changed at run time, and the
// spans stay valid because the arrays have static lifetime. Many of these tables have no separate
// code, so the description itself is the value that links them to other tables.
constexpr FieldSpec kCategFields[] = {
    text("CATEGORIA", 50, "client category"),
};
// CLIENTI.CATEG and FORNIT.CATEG hold this text with the same width of 50, so a category can be
// copied without being cut.
constexpr IndexFieldSpec kCategCategoriaIdx[] = {{"CATEGORIA"}};
// Not unique: the engine accepts the same category twice.
constexpr IndexSpec kCategIndexes[] = {
    {"CATEGORIA", kCategCategoriaIdx, false, false, false},
};
constexpr std::string_view kCategKey[] = {"CATEGORIA"};

// The zone name is its own code. Renaming one here leaves the old text in the rows that already
// use it, unless they are updated too.
constexpr FieldSpec kZoneFields[] = {
    text("DESCR", 50, "zone"),
};
constexpr IndexFieldSpec kZoneDescrIdx[] = {{"DESCR"}};
constexpr IndexSpec kZoneIndexes[] = {
    {"DESCR", kZoneDescrIdx, false, false, false},
};
constexpr std::string_view kZoneKey[] = {"DESCR"};

// The 40 characters here are fewer than the 50 of CLIENTI.STATO: a name from this table fits
// there, but a longer one typed on a client cannot be added here.
constexpr FieldSpec kStatiFields[] = {
    text("DESCR", 40, "state (country) of clients", "A.A068"),
};
constexpr IndexFieldSpec kStatiStatiIdx[] = {{"DESCR"}};
// The index has the table's name, STATI, while its column is DESCR.
constexpr IndexSpec kStatiIndexes[] = {
    {"STATI", kStatiStatiIdx, false, false, false},
};
constexpr std::string_view kStatiKey[] = {"DESCR"};

// CLIENTI.ESITO stores this text, also 50 characters wide.
constexpr FieldSpec kEsitiFields[] = {
    text("DESCR", 50, "outcome of client contacts"),
};
constexpr IndexFieldSpec kEsitiDescrIdx[] = {{"DESCR"}};
constexpr IndexSpec kEsitiIndexes[] = {
    {"DESCR", kEsitiDescrIdx, false, false, false},
};
constexpr std::string_view kEsitiKey[] = {"DESCR"};

// Kept apart from ESITI although the shape is the same, so an outcome added to one list does not
// appear in the other. Its column belongs to step A.A170, whereas that of ESITI names no step.
constexpr FieldSpec kEsitiattFields[] = {
    text("DESCR", 50, "outcome of activities", "A.A170"),
};
constexpr IndexFieldSpec kEsitiattDescrIdx[] = {{"DESCR"}};
constexpr IndexSpec kEsitiattIndexes[] = {
    {"DESCR", kEsitiattDescrIdx, false, false, false},
};
constexpr std::string_view kEsitiattKey[] = {"DESCR"};

constexpr FieldSpec kPosizioniFields[] = {
    text("DESCR", 50, "shelf position"),
};
constexpr IndexFieldSpec kPosizioniDescrIdx[] = {{"DESCR"}};
constexpr IndexSpec kPosizioniIndexes[] = {
    {"DESCR", kPosizioniDescrIdx, false, false, false},
};
constexpr std::string_view kPosizioniKey[] = {"DESCR"};

constexpr FieldSpec kStagioniFields[] = {
    text("DESCR", 40, "season"),
};
constexpr IndexFieldSpec kStagioniDescrIdx[] = {{"DESCR"}};
constexpr IndexSpec kStagioniIndexes[] = {
    {"DESCR", kStagioniDescrIdx, false, false, false},
};
constexpr std::string_view kStagioniKey[] = {"DESCR"};

// The code identifies the type here, so the description can be reworded without touching rows that
// store the code.
constexpr FieldSpec kTiprisolFields[] = {
    text("COD", 10, "settlement type code"),
    text("DESCR", 50, "description"),
};
constexpr IndexFieldSpec kTiprisolCodIdx[] = {{"COD"}};
constexpr IndexSpec kTiprisolIndexes[] = {
    {"COD", kTiprisolCodIdx, false, false, false},
};
constexpr std::string_view kTiprisolKey[] = {"COD"};

// PRODINT.COD_LINEA holds this code with the same ten characters. LASTUPDATE has to be set on each
// change, or a merge would take an older row for the newer one.
constexpr FieldSpec kLineeFields[] = {
    text("LINEA", 10, "product line code"),
    text("DESCR", 50, "description"),
    field("LASTUPDATE", Date,
          "last change (date and time); the newer row wins in merges", "A.A142"),
};
constexpr IndexFieldSpec kLineeLineeIdx[] = {{"LINEA"}};
constexpr IndexSpec kLineeIndexes[] = {
    {"LINEE", kLineeLineeIdx, false, false, false},
};
constexpr std::string_view kLineeKey[] = {"LINEA"};

constexpr FieldSpec kTipiProdottoFields[] = {
    text("COD", 10, "product type code", "A.89"),
    text("DESCR", 50, "description", "A.89"),
};
constexpr IndexFieldSpec kTipiProdottoIdTabIdx[] = {{"COD"}};
// Unique, unlike most indexes of this group, so PRODINT.COD_TIPO leads to at most one product
// type.
constexpr IndexSpec kTipiProdottoIndexes[] = {
    {"ID_TAB", kTipiProdottoIdTabIdx, false, true, false},
};
constexpr std::string_view kTipiProdottoKey[] = {"COD"};

constexpr FieldSpec kColoriFields[] = {
    text("IDCOLORE", 8, "colour code"),
    text("DESCR", 50, "description"),
    field("FLAG", Integer, "mark", "A.A060"),
};
// IDCOLORE is the key; two colours may have the same DESCR.
constexpr IndexFieldSpec kColoriColoriIdx[] = {{"IDCOLORE"}};
constexpr IndexSpec kColoriIndexes[] = {
    {"COLORI", kColoriColoriIdx, false, false, false},
};
constexpr std::string_view kColoriKey[] = {"IDCOLORE"};

// CONV is relative to the row marked RIF, so changing the reference currency makes the other rates
// wrong until they are restated. VALUTA is ten characters wide, as in CLIENTI.VALUTA.
constexpr FieldSpec kValuteFields[] = {
    field("NDEC", Integer, "decimals of amounts"),
    field("RIF", Boolean, "reference currency", "A.64"),
    text("SIMBOLO", 3, "currency symbol", "A.A202"),
    text("TIPO", 50, "currency class (\"F\" fixed rate)"),
    text("VALUTA", 10, "currency code"),
    field("CONV", Double, "conversion rate to the reference currency"),
    field("DATA_MOD", Date, "date the rate was last changed"),
};
constexpr IndexFieldSpec kValuteValutaIdx[] = {{"VALUTA"}};
// The index covers the currency code alone and therefore does not limit how many rows have RIF
// set.
constexpr IndexSpec kValuteIndexes[] = {
    {"VALUTA", kValuteValutaIdx, false, false, false},
};
constexpr std::string_view kValuteKey[] = {"VALUTA"};

// A row is one range with up to twenty labels, and a size is known by its position. The numbers
// are padded to two digits, so code that builds a column name has to write "T07" for size 7, not
// "T7". Inserting a label in the middle shifts the meaning of the positions after it.
constexpr FieldSpec kTaglieFields[] = {
    text("IDTAGLIA", 4, "size range code"),
    text("T01", 10, "label of size 1"),
    text("T02", 10, "label of size 2"),
    text("T03", 10, "label of size 3"),
    text("T04", 10, "label of size 4"),
    text("T05", 10, "label of size 5"),
    text("T06", 10, "label of size 6"),
    text("T07", 10, "label of size 7"),
    text("T08", 10, "label of size 8"),
    text("T09", 10, "label of size 9"),
    text("T10", 10, "label of size 10"),
    text("T11", 10, "label of size 11"),
    text("T12", 10, "label of size 12"),
    text("T13", 10, "label of size 13"),
    text("T14", 10, "label of size 14"),
    text("T15", 10, "label of size 15"),
    text("T16", 10, "label of size 16"),
    text("T17", 10, "label of size 17"),
    text("T18", 10, "label of size 18"),
    text("T19", 10, "label of size 19"),
    text("T20", 10, "label of size 20"),
};
constexpr IndexFieldSpec kTaglieTaglieIdx[] = {{"IDTAGLIA"}};
constexpr IndexSpec kTaglieIndexes[] = {
    {"TAGLIE", kTaglieTaglieIdx, false, false, false},
};
constexpr std::string_view kTaglieKey[] = {"IDTAGLIA"};

// CODVAR has only two characters, so it is compared as a short text: "1" and "01" are different
// variants.
constexpr FieldSpec kVariantibaseFields[] = {
    text("CODVAR", 2, "variant code", "A.A058"),
    text("DESCR", 30, "description", "A.A058"),
    text("TIPO", 10, "variant type", "A.A058"),
    field("FLAG", Integer, "mark", "A.A067"),
};
constexpr IndexFieldSpec kVariantibaseVariantibaseIdx[] = {{"CODVAR"}};
constexpr IndexSpec kVariantibaseIndexes[] = {
    {"VARIANTIBASE", kVariantibaseVariantibaseIdx, false, false, false},
};
constexpr std::string_view kVariantibaseKey[] = {"CODVAR"};

// The marks are one-character texts, not Booleans or numbers, so code compares them with the
// letters. With SEGNO "+" a movement of 5 raises the stock by 5, and with "-" it lowers it by 5;
// the quantity need not carry the sign.
constexpr FieldSpec kCausmagFields[] = {
    text("COD", 10, "reason code"),
    text("DESCR", 50, "description"),
    text("SEGNO", 1, "\"+\" loads, \"-\" unloads the stock"),
    text("CLIFOR", 1, "\"C\" movements with clients, \"F\" with firms"),
    text("DDT", 1, "\"S\" the reason makes a delivery note"),
};
constexpr IndexFieldSpec kCausmagCodIdx[] = {{"COD"}};
constexpr IndexSpec kCausmagIndexes[] = {
    {"COD", kCausmagCodIdx, false, false, false},
};
constexpr std::string_view kCausmagKey[] = {"COD"};

// Cash-book reasons are separate from the stock reasons in CAUSMAG; the same COD may exist in both
// with unrelated meanings.
constexpr FieldSpec kCausaliFields[] = {
    text("COD", 10, "cash-book reason code"),
    text("DESCR", 50, "description"),
};
constexpr IndexFieldSpec kCausaliCodIdx[] = {{"COD"}};
constexpr IndexSpec kCausaliIndexes[] = {
    {"COD", kCausaliCodIdx, false, false, false},
};
constexpr std::string_view kCausaliKey[] = {"COD"};

// withoutEmptyText() switches off allowZeroLength, so an activity type cannot be saved with an
// empty code; "000" stands for the unknown type. The code is Text, so "0" would be another type. A
// duration needs both parts, since DURATA_V has no meaning without the unit in DURATA_U.
constexpr FieldSpec kTipointFields[] = {
    text("COD", 10, "activity-type code (unique; \"000\" = unknown)", "A.52").withoutEmptyText(),
    field("COSTO_DEF", Double, "default cost (Double)", "A.52"),
    text("DESCR", 50, "description"),
    text("DURATA_U", 2, "default duration: unit (Text 2)", "A.52"),
    field("DURATA_V", Integer, "default duration: value", "A.52"),
};
constexpr IndexFieldSpec kTipointKeyIdx[] = {{"COD"}};
// Unique, so only one row can hold "000" or any other code.
constexpr IndexSpec kTipointIndexes[] = {
    {"KEY", kTipointKeyIdx, false, true, false},
};
constexpr std::string_view kTipointKey[] = {"COD"};

// With a single column and no index or key, the table offers no indexed search, and equal
// descriptions cannot be told apart.
constexpr FieldSpec kTipiscaFields[] = {
    text("DESCR", 50, "activity type of the former deadline agenda"),
};

// Positional rows, as in the other groups. TIPISCA passes {} for indexes, key and properties,
// which gives empty spans, so code that walks the tables has to cope with a table without an
// index. The transient flag is false in all rows: these tables are made with the file and not by a
// routine that uses them.
constexpr TableSpec kTables[] = {
    {"CATEG", DatabaseFile::Main, kCategFields, kCategIndexes,
     kCategKey, {}, false, "client categories"},
    {"ZONE", DatabaseFile::Main, kZoneFields, kZoneIndexes, kZoneKey, {}, false, "zones"},
    {"STATI", DatabaseFile::Main, kStatiFields, kStatiIndexes,
     kStatiKey, {}, false, "states (countries) of the clients"},
    {"ESITI", DatabaseFile::Main, kEsitiFields, kEsitiIndexes,
     kEsitiKey, {}, false, "outcomes of client contacts"},
    {"ESITIATT", DatabaseFile::Main, kEsitiattFields, kEsitiattIndexes,
     kEsitiattKey, {}, false, "outcomes of activities"},
    {"POSIZIONI", DatabaseFile::Main, kPosizioniFields, kPosizioniIndexes,
     kPosizioniKey, {}, false, "shelf positions of the price surveys"},
    {"STAGIONI", DatabaseFile::Main, kStagioniFields, kStagioniIndexes,
     kStagioniKey, {}, false, "seasons"},
    {"TIPRISOL", DatabaseFile::Main, kTiprisolFields, kTiprisolIndexes,
     kTiprisolKey, {}, false, "settlement types of collections"},
    {"LINEE", DatabaseFile::Main, kLineeFields, kLineeIndexes,
     kLineeKey, {}, false, "product lines"},
    {"TIPI_PRODOTTO", DatabaseFile::Main, kTipiProdottoFields, kTipiProdottoIndexes,
     kTipiProdottoKey, {}, false, "product types"},
    {"COLORI", DatabaseFile::Main, kColoriFields, kColoriIndexes,
     kColoriKey, {}, false, "colours"},
    {"VALUTE", DatabaseFile::Main, kValuteFields, kValuteIndexes,
     kValuteKey, {}, false, "currencies"},
    {"TAGLIE", DatabaseFile::Main, kTaglieFields, kTaglieIndexes,
     kTaglieKey, {}, false, "size ranges"},
    {"VARIANTIBASE", DatabaseFile::Main, kVariantibaseFields, kVariantibaseIndexes,
     kVariantibaseKey, {}, false, "base variants"},
    {"CAUSMAG", DatabaseFile::Main, kCausmagFields, kCausmagIndexes,
     kCausmagKey, {}, false, "stock-movement reasons"},
    {"CAUSALI", DatabaseFile::Main, kCausaliFields, kCausaliIndexes,
     kCausaliKey, {}, false, "cash-book reasons"},
    {"TIPOINT", DatabaseFile::Main, kTipointFields, kTipointIndexes,
     kTipointKey, {}, false, "activity types"},
    {"TIPISCA", DatabaseFile::Main, kTipiscaFields, {},
     {}, {}, false, "activity types of the former deadline agenda"},
};

}  // namespace

// Gives access to the hidden kTables without copying it; callers get read-only specs that stay
// valid for the whole run.
std::span<const TableSpec> tablesCodici()
{
    // The span takes its length from the array, so a table added above is returned without further
    // changes.
    return kTables;
}

}  // namespace ordivo::schema::internal

// Products, price lists, pricing rules, price surveys, purchase history and promotions.
#include "schema/TableGroups.h"

#include "schema/FieldBuilders.h"

namespace ordivo::schema::internal {
namespace {

using enum db::FieldType;

// The first discount is called SCONTO and is followed by SC2 to SC5, so there is no SC1 as there
// is in REGOLE. In SCONTOTESTO the percentages apply one after the other: "10+5" takes 100 to 90
// and then to 85.5, a discount of 14.5 percent, not 15. PREZZO has to be read with QPREZ: a price
// of 50 for a quantity of 100 is 0.50 a unit. PREZZO is a Single, while PREZZO1 to PREZZO3 are
// Doubles.
constexpr FieldSpec kProdottiFields[] = {
    text("Art62", 3, "three-character mark shown on documents", "A.A115"),
    field("ASSEGNAZIONE_MAX", Single, "largest quantity assigned", "A.99"),
    text("CODBAR", 30, "bar code"),
    text("CODICE", 30, "product code (Text 30, upper case)"),
    text("CODPRO_LISTINO", 50, "code in the firm's price list", "A.A011"),
    text("COD_AGENTE", 30, "agent's code of the product (Text 30 since A.60)"),
    text("COD_CLIENTE", 30, "client's code of the product"),
    text("COD_TIPO", 10, "product type (TIPI_PRODOTTO)", "A.89"),
    field("COMP", Double),
    field("CONFEZIONE", Double, "units per package"),
    field("COSTO", Single, "cost (Single since A.61)"),
    field("DATA_ASSEGNAZIONE", Date, "date of assignment", "A.99"),
    text("DESCR", 255, "description"),
    text("DESCR2", 100, "second description (Text 100 since A.A159)", "A.A138"),
    text("FORNITORE", 8, "firm code"),
    field("GG_CONS", Integer, "delivery time in days"),
    field("GIACENZA", Double, "stock on hand"),
    text("IMMAGINE", 50, "picture file"),
    field("IMPFAB", Double),
    field("IVA", Single, "VAT rate"),
    field("LASTUPDATE", Date,
          "last change (date and time); the newer row wins in merges", "A.A083"),
    text("LINEA", 30, "product line (LINEE)"),
    text("LINK", 100, "link to a product document", "A.A033"),
    field("MARGINE", Single, "margin", "A.A154"),
    memo("NOTE", "notes"),
    field("PALLET", Single, "units per pallet"),
    field("PESO", Double, "weight"),
    field("PREMIN", Double),
    field("PREZZO", Single, "price of the main list (Single since A.61)"),
    field("PREZZO1", Double, "price 1"),
    field("PREZZO2", Double, "price 2"),
    field("PREZZO3", Double, "price 3"),
    field("PROVSUB", Single, "sub-agent commission percentage"),
    field("PROVV", Single, "commission percentage"),
    field("PROVV_PESO_AGE", Single, "agent commission by weight", "A.95"),
    field("PROVV_PESO_AGZ", Single, "agency commission by weight", "A.95"),
    field("PROVV_VALORE", Double, "commission as a value", "A.A198"),
    field("QPREZ", Double, "quantity the price refers to", "A.A027"),
    field("QTAMIN", Double, "minimum order quantity"),
    field("QTAOMAGGIO", Double, "free quantity", "A.A119"),
    field("QTA_DISPONIBILE", Single, "quantity available for allocation", "A.99"),
    text("RANGETAGLIA", 4, "size range (TAGLIE.IDTAGLIA)"),
    field("RIPETUTO", Integer, "", "A.A086"),
    field("SC2", Single, "discount 2 (percent)"),
    field("SC3", Single, "discount 3 (percent)"),
    field("SC4", Single, "discount 4 (percent)"),
    field("SC5", Single, "discount 5 (percent)"),
    field("SCMIN", Single),
    field("SCONTO", Single, "discount (percent)"),
    field("SCONTOLIRE", Single, "value discount (Single since A.61)"),
    field("SCONTOT", Single),
    text("SCONTOTESTO", 30, "cascaded discount text: percentages joined by \"+\"", "A.A094"),
    field("SHELFLIFE", Single, "shelf life", "A.A204"),
    text("STAGIONE", 50, "season (STAGIONI)"),
    field("STRATI", Single, "layers per pallet"),
    text("TIPOCONF", 10, "packaging type", "A.A152"),
    field("TMP", Double, "", "A.A086"),
    field("TRASP", Double, "transport amount", "A.A055"),
    field("TRASPORTO_PERC", Single, "transport charge (percent)", "A.88"),
    text("UNM", 10, "unit of measure"),
};
// Finds a product by its code alone. The answer can be more than one row, as two firms may use the
// same code.
constexpr IndexFieldSpec kProdottiProcodIdx[] = {{"CODICE"}};
// Adding the firm brings the search down to one firm's product. CODICE is first here too, so this
// index can also serve a search by code.
constexpr IndexFieldSpec kProdottiProcod2Idx[] = {{"CODICE"}, {"FORNITORE"}};
// Helps a search on how the description begins. A search for a word in the middle gets no starting
// point from it.
constexpr IndexFieldSpec kProdottiDescrIdx[] = {{"DESCR"}};
constexpr IndexFieldSpec kProdottiLineaIdx[] = {{"LINEA"}};
constexpr IndexFieldSpec kProdottiCodTipoIdx[] = {{"COD_TIPO"}};
constexpr IndexSpec kProdottiIndexes[] = {
    {"PROCOD", kProdottiProcodIdx, false, false, false},
    {"PROCOD2", kProdottiProcod2Idx, false, false, false},
    // The card's description order and its seeks, and the price-list rows sorted by it.
    // Nulls are kept: the list shows them first.
    {"DESCR", kProdottiDescrIdx, false, false, false},
    // The products a promotion's line and type rules reach, found without reading the
    // catalogue.
    {"LINEA", kProdottiLineaIdx, false, false, false},
    {"COD_TIPO", kProdottiCodTipoIdx, false, false, false},
};
// A product is known by code and firm together. Code that updates by CODICE alone would also touch
// another firm's product with the same code.
constexpr std::string_view kProdottiKey[] = {"CODICE", "FORNITORE"};

// Each row is one colour of one product. Only the product code links it to PRODOTTI, so the
// colours don't say which firm's product they belong to when a code is shared.
constexpr FieldSpec kProdcolFields[] = {
    text("IDCOLORE", 8, "colour code"),
    text("IDPROD", 30, "product code"),
    field("LASTUPDATE", Date,
          "last change (date and time); the newer row wins in merges", "A.A142"),
    text("DESCOLORE", 50, "description of the colour"),
};
// The product comes first, so its colours are adjacent and already sorted by colour code. A search
// by colour across products can't seek here.
constexpr IndexFieldSpec kProdcolIndtrasfIdx[] = {{"IDPROD"}, {"IDCOLORE"}};
constexpr IndexSpec kProdcolIndexes[] = {
    {"INDTRASF", kProdcolIndtrasfIdx, false, false, true},
};

// CODVAR is two characters long and has meaning only within its product, so the same variant code
// can recur under other products.
constexpr FieldSpec kVariantiFields[] = {
    text("CODPRO", 30, "product code"),
    text("CODVAR", 2, "variant code"),
    text("DESCR", 30, "description"),
    field("FLAG", Long, "mark"),
    text("TIPO", 10, "variant type", "A.A058"),
};
// Covers the product but not CODVAR, so looking for one variant reads that product's variants and
// tests each code.
constexpr IndexFieldSpec kVariantiVariantiIdx[] = {{"CODPRO"}};
constexpr IndexSpec kVariantiIndexes[] = {
    {"VARIANTI", kVariantiVariantiIdx, false, false, false},
};

// The CD_ columns say for whom or what a list is meant, and VAL_DA and VAL_AL say when. VALUTA and
// NUMDEC belong to the list as a whole, so a price in LISTINI_DETT can't be shown correctly
// without its LISTINI row. The identifier "PRINCIPALE" is reserved for the main list, whose price
// is also held in PRODOTTI.PREZZO.
constexpr FieldSpec kListiniFields[] = {
    text("CD_DITTA", 8, "firm scope"),
    text("CD_GRUPPO", 60, "client-group scope (Text 60)", "A.A001"),
    text("CD_LINEA", 10, "product-line scope"),
    text("DESCR", 50, "description"),
    text("ID_INTERNO", 15, "list identifier (\"PRINCIPALE\" = main list)"),
    field("LASTUPDATE", Date,
          "last change (date and time); the newer row wins in merges", "A.A083"),
    field("NUMDEC", Integer, "decimals of the prices", "A.70"),
    text("VALUTA", 10, "currency of the prices"),
    field("VAL_DA", Date, "valid from"),
    field("VAL_AL", Date, "valid until"),
    text("CD_CLIENTE", 8, "client scope"),
    text("CD_ZONA", 50, "zone scope"),
    text("CD_CATEGORIA", 50, "category scope"),
    text("CD_AGENTE", 4, "agent scope"),
    text("CD_AGENZIA", 4, "agency scope"),
    text("CD_STAGIONE", 50, "season scope"),
};
constexpr IndexFieldSpec kListiniIdKeyIdx[] = {{"ID_INTERNO"}};
constexpr IndexSpec kListiniIndexes[] = {
    {"ID_KEY", kListiniIdKeyIdx, false, false, false},
};
// This identifier is repeated in each LISTINI_DETT row. No relation for it is declared in
// kRelations, so code that renames or deletes a list has to deal with its rows itself.
constexpr std::string_view kListiniKey[] = {"ID_INTERNO"};

// Repeats the product's price, discounts, commissions and packing data, so a list can differ from
// the catalogue in each of them. It has no description, which has to come from PRODOTTI through
// FORNITORE and CODICE. PREZZO is a Double here and a Single there: 0.1 stored in both is not
// equal when compared directly, as the Single holds about 0.1000000015.
constexpr FieldSpec kListiniDettFields[] = {
    text("CODICE", 30, "product code (Text 30)"),
    text("CODPRO_LISTINO", 50, "code in the firm's price list", "A.A011"),
    field("COMP", Double),
    field("CONFEZIONE", Double, "units per package"),
    field("COSTO", Double, "cost"),
    text("FORNITORE", 8, "firm code"),
    text("ID_INTERNO", 15, "price list (LISTINI.ID_INTERNO)"),
    field("IMPFAB", Double),
    field("IVA", Single, "VAT rate or code"),
    field("LASTUPDATE", Date,
          "last change (date and time); the newer row wins in merges", "A.A083"),
    field("MARGINE", Single, "margin", "A.A154"),
    field("PALLET", Single, "units per pallet"),
    field("PESO", Double, "weight"),
    field("PREZZO", Double, "price"),
    field("PROVSUB", Single, "sub-agent commission percentage"),
    field("PROVV", Single, "commission percentage"),
    field("PROVV_PESO_AGE", Single, "agent commission by weight", "A.95"),
    field("PROVV_PESO_AGZ", Single, "agency commission by weight", "A.95"),
    field("QPREZ", Double, "quantity the price refers to", "A.A028"),
    field("SC2", Single, "discount 2 (percent)"),
    field("SC3", Single, "discount 3 (percent)"),
    field("SC4", Single, "discount 4 (percent)"),
    field("SC5", Single, "discount 5 (percent)"),
    field("SCONTO", Single, "discount (percent)"),
    field("SCONTOLIRE", Double, "value discount"),
    text("SCONTOTESTO", 30, "cascaded discount text: percentages joined by \"+\"", "A.A094"),
    field("STRATI", Single, "layers per pallet"),
    field("TRASP", Double, "transport amount", "A.A055"),
    field("TRASPORTO_PERC", Single, "transport charge (percent)", "A.88"),
};
// Going from list to firm to code lets one index serve three searches: the whole list, one firm's
// part of it, and a single product.
constexpr IndexFieldSpec kListiniDettIdKeyIdx[] = {{"ID_INTERNO"}, {"FORNITORE"}, {"CODICE"}};
// The list is fixed by the search, and PREZZO then gives both the order and a way to seek a price
// range. Rows with equal prices come in no order that depends on the product.
constexpr IndexFieldSpec kListiniDettIdPrezzoIdx[] = {{"ID_INTERNO"}, {"PREZZO"}};
constexpr IndexSpec kListiniDettIndexes[] = {
    {"ID_KEY", kListiniDettIdKeyIdx, false, false, false},
    // The manager's rows of one list in price order: the first screen without sorting the list.
    {"ID_PREZZO", kListiniDettIdPrezzoIdx, false, false, false},
};
// Here the firm precedes the code, whereas the PRODOTTI key has the code first. Pairing the two
// keys by position would compare a firm with a product code.
constexpr std::string_view kListiniDettKey[] = {"ID_INTERNO", "FORNITORE", "CODICE"};

// The four COD_ columns say which sales a rule is for, and the remaining figures say what it
// grants. The discounts are numbered SC1 to SC5, so SC1 here corresponds to SCONTO in PRODOTTI and
// LISTINI_DETT.
constexpr FieldSpec kRegoleFields[] = {
    text("COD_CLIENTE", 8, "client", "A.88"),
    text("COD_DITTA", 8, "firm", "A.88"),
    text("COD_LINEA", 10, "product line", "A.88"),
    text("COD_PRODOTTO", 30, "product code", "A.88"),
    field("CUMULA_SCONTI", Boolean, "discount-accumulation flag", "A.A003"),
    field("LASTUPDATE", Date,
          "last change (date and time); the newer row wins in merges", "A.A142"),
    field("PREZZO", Single, "price", "A.90"),
    field("PROVV_AGE", Single, "agent commission (percent)", "A.88"),
    field("PROVV_AGZ", Single, "agency commission (percent)", "A.88"),
    field("SC1", Single, "discount 1 (percent)", "A.88"),
    field("SC2", Single, "discount 2 (percent)", "A.88"),
    field("SC3", Single, "discount 3 (percent)", "A.88"),
    field("SC4", Single, "discount 4 (percent)", "A.88"),
    field("SC5", Single, "discount 5 (percent)", "A.88"),
    text("SCONTOTESTO", 30, "cascaded discount text: percentages joined by \"+\"", "A.A094"),
    field("TRASPORTO_PERC", Single, "transport charge (percent)", "A.88"),
};
// The firm leads, so rules can be sought by firm, then by client, line and product in turn. A
// search by client alone has to read the table.
constexpr IndexFieldSpec kRegoleIdselIdx[] = {
    {"COD_DITTA"}, {"COD_CLIENTE"}, {"COD_LINEA"}, {"COD_PRODOTTO"}};
// The table is registered without a key, so nothing in its declaration says that the four codes
// identify a single rule. A reader has to be ready for more than one match.
constexpr IndexSpec kRegoleIndexes[] = {
    {"IDSEL", kRegoleIdselIdx, false, false, false},
};

// Each price is stored twice. The columns ending in _VAL are in the currency named by VALUTA, and
// their Currency type is fixed-point with four decimals, while the other pair are Doubles. A
// change to one amount leaves its partner stale unless both are written.
constexpr FieldSpec kRilprezziFields[] = {
    text("CODCLI", 8, "client"),
    text("CODDITTA", 8, "firm"),
    text("CODPROD", 30, "product code"),
    field("DATARIL", Date, "survey date"),
    field("FACING", Integer, "number of facings"),
    memo("NOTE", "notes"),
    text("POS", 50, "shelf position (POSIZIONI)"),
    field("PREZZOPROMO", Double, "promotional price"),
    field("PREZZOPUB", Double, "shelf price"),
    text("DESCR", 255, "product description"),
    text("VALUTA", 10, "currency of the survey"),
    field("CONV", Double, "conversion factor of the currency"),
    field("PREZZOPUB_VAL", Currency, "shelf price in the survey currency"),
    field("PREZZOPROMO_VAL", Currency, "promotional price in the survey currency"),
};
constexpr IndexFieldSpec kRilprezziRilevIdx[] = {{"CODCLI"}, {"CODDITTA"}, {"CODPROD"}};
constexpr IndexSpec kRilprezziIndexes[] = {
    {"RILEV", kRilprezziRilevIdx, false, false, false},
};
// Leaves out DATARIL, so surveys of the same product at the same client in March and in June share
// one key. To reach one survey, the date has to be added.
constexpr std::string_view kRilprezziKey[] = {"CODCLI", "CODDITTA", "CODPROD"};

// DATA, QTA and SCONTOTESTO describe the last purchase and not a series, so a newer order replaces
// them where a log would add a row. DEST keeps the client's destinations apart.
constexpr FieldSpec kStorcliFields[] = {
    text("CODCLI", 8, "client"),
    text("CODPRO", 30, "product code"),
    field("DATA", Date, "date of the last purchase", "A.A085"),
    field("DEST", Integer, "destination number", "A.A096"),
    text("DITTA", 8, "firm"),
    field("QTA", Double, "last quantity", "A.A156"),
    text("SCONTOTESTO", 30, "last discount text", "A.A094"),
};
// The columns are written in lower case here and in upper case in the field list, so the two match
// only where case is ignored. The index starts from the product and answers who bought it.
constexpr IndexFieldSpec kStorcliStorcli2Idx[] = {{"codpro"}, {"ditta"}};
constexpr IndexFieldSpec kStorcliCodcliIdx[] = {{"codcli"}};
// The two indexes work in opposite directions, from the product and from the client. A search that
// gives both can seek by one and has to test the other on the rows found.
constexpr IndexSpec kStorcliIndexes[] = {
    {"STORCLI2", kStorcliStorcli2Idx, false, false, false},
    {"codcli", kStorcliCodcliIdx, false, false, false},
};

// withoutEmptyText() is chained to the builder and adjusts the column before it enters the array.
// An empty string and a null are different values to the engine, so the setting concerns the first
// and says nothing about the second.
constexpr FieldSpec kPromoDinamicheFields[] = {
    text("COD", 10, "dynamic code", "A.96").withoutEmptyText(),
    text("DESCR", 50, "description", "A.96").withoutEmptyText(),
};
constexpr IndexFieldSpec kPromoDinamicheCodIdx[] = {{"COD"}};
// The first two flags are set here and for PROMO_DEFINIZIONI, and for no other index of this
// group.
constexpr IndexSpec kPromoDinamicheIndexes[] = {
    {"COD", kPromoDinamicheCodIdx, true, true, false},
};
constexpr std::string_view kPromoDinamicheKey[] = {"COD"};

// The dates describe a first window (SI_), a second one (SO_) and an extra one (the SI_ columns
// ending in _EXTRA). Delivery has dates of its own. The columns are in alphabetical order, so each
// end stands before its start, which is easy to misread. DINAMICA has the size of
// PROMO_DINAMICHE.COD but no declared relation, so deleting a dynamic doesn't by itself clear the
// promotions that name it. The default is passed as the text "False", even for a Boolean.
constexpr FieldSpec kPromoDefinizioniFields[] = {
    text("CODAGE", 4, "agent restriction", "A.96"),
    text("CODAGZ", 4, "agency restriction", "A.96"),
    text("CODICE", 10, "promotion code", "A.96").withoutEmptyText(),
    field("CONSEGNA_DATA_FINE", Date, "last delivery date", "A.A002"),
    field("CONSEGNA_DATA_INI", Date, "first delivery date", "A.A002"),
    field("DATARIFPROMO", Date, "reference date", "A.A030"),
    text("DESCR", 255, "description", "A.96").withoutEmptyText(),
    text("DINAMICA", 10, "dynamic (PROMO_DINAMICHE.COD)", "A.96"),
    field("FLAG_CUMULA_SCONTI", Boolean, "discount-accumulation flag", "A.96")
        .withDefault("False"),
    field("GG_TOLLERANZA", Integer, "days of tolerance", "A.A002"),
    text("NOTE", 255, "notes", "A.96"),
    field("SI_DATA_FINE", Date, "first window end", "A.96"),
    field("SI_DATA_FINE_EXTRA", Date, "extra window end", "A.96"),
    field("SI_DATA_INI", Date, "first window start", "A.96"),
    field("SI_DATA_INI_EXTRA", Date, "extra window start", "A.96"),
    field("SO_DATA_FINE", Date, "second window end", "A.96"),
    field("SO_DATA_INI", Date, "second window start", "A.96"),
};
constexpr IndexFieldSpec kPromoDefinizioniCodiceIdx[] = {{"CODICE"}};
// The two relations below start from CODICE, and the engine accepts an enforced relation only on a
// column with a unique index. Loosening this one would put them at risk.
constexpr IndexSpec kPromoDefinizioniIndexes[] = {
    {"CODICE", kPromoDefinizioniCodiceIdx, true, true, false},
};
constexpr std::string_view kPromoDefinizioniKey[] = {"CODICE"};

// COD1 and COD2 have no fixed meaning: TIPO_REGOLA decides what they refer to, so they can't be
// joined to a table before the kind is known. Their 60 characters are as many as the client-group
// scope of LISTINI takes, the longest scope there.
constexpr FieldSpec kPromoClientiFields[] = {
    text("CODICE_PROMO", 10, "promotion code", "A.96").withoutEmptyText(),
    text("TIPO_REGOLA", 10, "rule kind", "A.96"),
    text("COD1", 60, "first code", "A.96"),
    text("COD2", 60, "second code", "A.96"),
    counter("IDREC", "rule identifier", "A.96"),
};
// Gathers the client rules of one promotion, which share its code. IDREC has its own index for
// reaching one rule among them.
constexpr IndexFieldSpec kPromoClientiCodicePromoIdx[] = {{"CODICE_PROMO"}};
constexpr IndexFieldSpec kPromoClientiIdrecIdx[] = {{"IDREC"}};
constexpr IndexSpec kPromoClientiIndexes[] = {
    {"CODICE_PROMO", kPromoClientiCodicePromoIdx, false, false, false},
    {"IDREC", kPromoClientiIdrecIdx, false, false, false},
};

// Gives three discounts for the normal window and three for the extra one, where products and
// lists have five. A goods discount is a pair of quantities: SC_MERCE_BASE 10 with SC_MERCE_OMAGGI
// 1 means 11 pieces for the price of 10, or about 9.1 percent of the goods free. As in
// PROMO_CLIENTI, COD1 and COD2 depend on TIPO_REGOLA.
constexpr FieldSpec kPromoProdottiFields[] = {
    text("COD1", 60, "first code", "A.96"),
    text("COD2", 60, "second code", "A.96"),
    text("CODICE_PROMO", 10, "promotion code", "A.96").withoutEmptyText(),
    field("DATARIFPROMO", Date, "reference date", "A.A039"),
    counter("IDREC", "rule identifier (AutoNumber)", "A.96"),
    field("P_NETTO", Single, "net price", "A.96"),
    field("P_NETTO_QTAMIN", Single, "net price from the minimum quantity", "A.A006"),
    field("SC1", Single, "discount 1 (percent)", "A.96"),
    field("SC1_EXTRA", Single, "discount 1 in the extra window", "A.96"),
    field("SC2", Single, "discount 2 (percent)", "A.96"),
    field("SC2_EXTRA", Single, "discount 2 in the extra window", "A.96"),
    field("SC3", Single, "discount 3 (percent)", "A.96"),
    field("SC3_EXTRA", Single, "discount 3 in the extra window", "A.96"),
    text("SCONTOTESTO", 30, "cascaded discount text: percentages joined by \"+\"", "A.A094"),
    field("SC_MERCE_BASE", Single, "goods discount: quantity bought", "A.96"),
    field("SC_MERCE_OMAGGI", Single, "goods discount: quantity free", "A.96"),
    field("SC_MERCE_PERC", Single, "goods discount (percent)", "A.98"),
    field("SC_MERCE_PERC_MIN", Single, "minimum goods discount (percent)", "A.98"),
    field("SC_MERCE_VAL", Single, "goods discount (value)", "A.A019"),
    field("SC_MERCE_VAL_MIN", Single, "minimum goods discount (value)", "A.A019"),
    text("TIPO_REGOLA", 10, "rule kind (table above)", "A.96"),
};
constexpr IndexFieldSpec kPromoProdottiCodicePromoIdx[] = {{"CODICE_PROMO"}};
constexpr IndexFieldSpec kPromoProdottiIdrecIdx[] = {{"IDREC"}};
// The declarations match those of PROMO_CLIENTI, name for name. IDREC is counted separately in
// each table, so rule 5 here has nothing to do with rule 5 there.
constexpr IndexSpec kPromoProdottiIndexes[] = {
    {"CODICE_PROMO", kPromoProdottiCodicePromoIdx, false, false, false},
    {"IDREC", kPromoProdottiIdrecIdx, false, false, false},
};

constexpr FieldSpec kPromozioniFields[] = {
    field("SCLIRE", Double, "value discount"),
};

// Differs from kPromoClientiFields by the case of one letter, and PROMOCLIENTI from PROMO_CLIENTI
// by an underscore. Swapping the arrays would still compile and would give each table the other's
// columns.
constexpr FieldSpec kPromoclientiFields[] = {
    text("CODCLI", 8, "client code"),
};

constexpr FieldSpec kPromoprodFields[] = {
    text("CODPRO", 30, "product code"),
};

// Connects each table name with its arrays by position. The name kTables also exists in the other
// group's source file, and the unnamed namespace keeps the two apart. Unlike that group, every
// table here belongs to the Main file.
constexpr TableSpec kTables[] = {
    {"PRODOTTI", DatabaseFile::Main, kProdottiFields, kProdottiIndexes,
     kProdottiKey, {}, false, "products"},
    {"PRODCOL", DatabaseFile::Main, kProdcolFields, kProdcolIndexes,
     {}, {}, false, "colours of a product"},
    {"VARIANTI", DatabaseFile::Main, kVariantiFields, kVariantiIndexes,
     {}, {}, false, "variants of a product"},
    {"LISTINI", DatabaseFile::Main, kListiniFields, kListiniIndexes,
     kListiniKey, {}, false, "price lists"},
    {"LISTINI_DETT", DatabaseFile::Main, kListiniDettFields, kListiniDettIndexes,
     kListiniDettKey, {}, false, "price-list rows"},
    {"REGOLE", DatabaseFile::Main, kRegoleFields, kRegoleIndexes, {}, {}, false, "pricing rules"},
    {"RILPREZZI", DatabaseFile::Main, kRilprezziFields, kRilprezziIndexes,
     kRilprezziKey, {}, false, "price surveys"},
    {"STORCLI", DatabaseFile::Main, kStorcliFields, kStorcliIndexes,
     {}, {}, false, "purchase history"},
    {"PROMO_DINAMICHE", DatabaseFile::Main, kPromoDinamicheFields, kPromoDinamicheIndexes,
     kPromoDinamicheKey, {}, false, "promotion dynamics"},
    {"PROMO_DEFINIZIONI", DatabaseFile::Main, kPromoDefinizioniFields, kPromoDefinizioniIndexes,
     kPromoDefinizioniKey, {}, false, "promotions"},
    {"PROMO_CLIENTI", DatabaseFile::Main, kPromoClientiFields, kPromoClientiIndexes,
     {}, {}, false, "client rules of a promotion"},
    {"PROMO_PRODOTTI", DatabaseFile::Main, kPromoProdottiFields, kPromoProdottiIndexes,
     {}, {}, false, "product rules of a promotion"},
    {"PROMOZIONI", DatabaseFile::Main, kPromozioniFields, {},
     {}, {}, false, "promotions of the former layout"},
    {"PROMOCLIENTI", DatabaseFile::Main, kPromoclientiFields, {},
     {}, {}, false, "client rules of the former promotion layout"},
    {"PROMOPROD", DatabaseFile::Main, kPromoprodFields, {},
     {}, {}, false, "product rules of the former promotion layout"},
};

// Each pair gives the column of the promotion first and that of the rule second. Both are Text 10
// and have to change together.
constexpr RelationFieldSpec kDefCliFields[] = {{"CODICE", "CODICE_PROMO"}};
constexpr RelationFieldSpec kDefProdFields[] = {{"CODICE", "CODICE_PROMO"}};
// Table names are plain strings here, so the compiler doesn't notice if one no longer matches its
// row in kTables. The promotion is named before the table of rules that depends on it, and
// reversing them would make the rules the parent.
constexpr RelationSpec kRelations[] = {
    {"DEF_CLI", "PROMO_DEFINIZIONI", "PROMO_CLIENTI", kDefCliFields, true, true},
    {"DEF_PROD", "PROMO_DEFINIZIONI", "PROMO_PRODOTTI", kDefProdFields, true, true},
};

}  // namespace

// Hands out the tables without their relations, which a caller has to ask for separately.
std::span<const TableSpec> tablesProdotti()
{
    return kTables;
}

// Kept apart from the tables because a relation can be created only when both of its tables exist.
// A caller that builds a database has to finish with tablesProdotti() before it applies these.
std::span<const RelationSpec> relationsProdotti()
{
    return kRelations;
}

}  // namespace ordivo::schema::internal

// The scratch database's own tables; its staged copies of main tables are derived from those.
#include "schema/TableGroups.h"

#include "schema/FieldBuilders.h"

namespace ordivo::schema::internal {
namespace {

using enum db::FieldType;

// Describes the layout of twelve scratch tables as constant data and hands it out through one
// function. Each table has an array of fields and, where it is indexed, further arrays for the
// indexes and their columns; a row of kTables ties these to the table's name. tablesStampe returns
// a view of those rows, so an array that no row names reaches no caller. Column names are plain
// strings repeated in the index arrays, so renaming an indexed column means changing both places.
constexpr FieldSpec kConfigFields[] = {
    text("TITOLO", 50, "report title"),
    text("MODO", 1, "mode"),
    field("NUM1", Double, "number 1"),
    field("NUM2", Double, "number 2"),
    text("TESTO1", 50, "text 1"),
    text("TESTO2", 50, "text 2"),
    text("TESTO3", 50, "text 3"),
    text("TESTO4", 50, "text 4"),
    text("TESTO5", 50, "text 5"),
    text("TESTO6", 50, "text 6"),
    field("DATA1", Date, "period start"),
    field("DATA2", Date, "period end"),
    field("ID_LONG", Long, "identifier"),
    text("COD_PRO", 30, "product code"),
    text("COD_DITTA", 8, "firm code"),
    text("ORA", 5, "time"),
    memo("TESTOMEMO", "long text"),
};

// TESTORTF is a memo because rich-text markup soon outgrows a text column: even a short letter
// carries font and paragraph codes, and DEST already stands at 255 characters.
constexpr FieldSpec kTestiFields[] = {
    text("CODICE", 50, "text code"),
    text("DEST", 255, "recipient"),
    memo("TESTORTF", "the text in rich-text form"),
};
constexpr IndexFieldSpec kTestiCodiceIdx[] = {{"CODICE"}};
// The first CODICE is the index's own name; the column it covers comes from kTestiCodiceIdx. The
// two only happen to match, so either can change without the other.
constexpr IndexSpec kTestiIndexes[] = {
    {"CODICE", kTestiCodiceIdx, false, false, false},
};

// Ordered and invoiced figures sit side by side in one row, quantity apart from value, so a report
// can total the four columns separately: QORD 120 against QFAT 100 shows 20 pieces not invoiced.
// There is no currency column, so the values can be added up only if they are already in one
// currency.
constexpr FieldSpec kAppo1Fields[] = {
    text("CODCLI", 8, "client"),
    text("LINEA", 30, "product line"),
    text("COD_TIPO", 10, "product type"),
    text("STAGIONE", 40, "season"),
    field("QORD", Double, "quantity ordered"),
    field("VORD", Double, "value ordered"),
    field("QFAT", Double, "quantity invoiced"),
    field("VFAT", Double, "value invoiced"),
    text("CODPRO", 30, "product"),
    text("DITTA", 8, "firm"),
    text("CODAGE", 4, "agent"),
    text("TIPODOC", 1, "document kind"),
    text("DESCR", 255, "product description"),
};

// The three code columns share a width of 8, the same as CODCLI and DITTA in kAppo1Fields;
// widening a code in one table alone would let it hold values that the others cannot.
constexpr FieldSpec kTmpTessutiFields[] = {
    text("CODCLI", 8, "client"),
    text("SUBCODCLI", 8, "sub-client"),
    text("DITTA", 8, "firm"),
    text("AZIONI", 50, "actions"),
    text("LIBERO", 50, "free text"),
};
constexpr IndexFieldSpec kTmpTessutiIdCodcliIdx[] = {{"CODCLI"}};
constexpr IndexFieldSpec kTmpTessutiIdSubcodcliIdx[] = {{"SUBCODCLI"}};
constexpr IndexFieldSpec kTmpTessutiIdDittaIdx[] = {{"DITTA"}};
// Three indexes of one column each, not one over all three, let a search on any single code use an
// index. A combined index led by CODCLI would not help a search by DITTA alone.
constexpr IndexSpec kTmpTessutiIndexes[] = {
    {"ID_CODCLI", kTmpTessutiIdCodcliIdx, false, false, false},
    {"ID_SUBCODCLI", kTmpTessutiIdSubcodcliIdx, false, false, false},
    {"ID_DITTA", kTmpTessutiIdDittaIdx, false, false, false},
};

// CAP, TELEFONO and FAX are text, not numbers, so 00123 keeps its leading zeros and +39 its sign.
// In the last entry the third argument has to be written out, although it is empty, because the
// fourth can only be reached by position.
constexpr FieldSpec kVozivuricaFields[] = {
    text("CODICE", 20),
    text("RAGIONE_SOCIALE", 100),
    text("INDIRIZZO", 100),
    text("CAP", 10),
    text("LOCALITA", 100),
    text("PROVINCIA", 3),
    text("STATO", 3),
    text("TELEFONO", 25),
    text("TELEFONO2", 25),
    text("FAX", 100),
    text("EMAIL", 150),
    text("EXTRA1", 100),
    text("EXTRA2", 100),
    text("EXTRA3", 100),
    text("COD_ASSEGNATO", 30),
    text("CONTATTO", 50),
    text("DENOMINAZIONE", 100, "", "A.A046"),
};
constexpr IndexFieldSpec kVozivuricaIdtabIdx[] = {{"CODICE"}};
// The index is called IDTAB but covers CODICE. The three flags are told apart by position alone,
// and swapping two of them still compiles; this is the only index here that sets the third.
constexpr IndexSpec kVozivuricaIndexes[] = {
    {"IDTAB", kVozivuricaIdtabIdx, false, false, true},
};

// Made again by every invoice analysis, with the row fields only when rows are imported; amounts
// are doubles so that cents survive large totals.
constexpr FieldSpec kTmpImpfattureFields[] = {
    text("CODDITTA", 255, "firm code"),
    text("CODCLI", 255, "client reference"),
    text("CODAGENZIA", 255, "agency code"),
    text("CODAGE", 255, "sub-agent code"),
    field("DATA", Date, "invoice date"),
    text("NUMFAT", 255, "invoice number"),
    field("IMPORTO", Double, "amount"),
    field("PROVV_AGZ", Double, "agency commission"),
    field("PROVV_AGE", Double, "sub-agent commission"),
    field("IVA", Double, "VAT rate or amount"),
    text("CODMODPAG", 255, "payment method"),
    text("STAGIONE", 255, "season"),
    text("VALUTA", 255, "currency"),
    field("SPTRASPORTO_VAL", Double, "transport expenses"),
    text("CODPRO", 255, "product code"),
    text("DESCR", 255, "product description"),
    field("QTA", Double, "quantity"),
    text("PREZZO_VAL", 255, "price as the sheet holds it"),
    text("Scontotesto", 255, "discount text"),
    field("Provv", Double, "agency commission rate"),
    field("Provsubp", Double, "sub-agent commission rate"),
    field("RIF_RIGAEXCEL", Long, "worksheet row"),
    text("RIF_EXTRA", 255, "spare reference"),
    field("ESITO_VERIFICA", Boolean, "the row passed the checks"),
};

// One amount per row with neither currency nor due date, so whatever fills VALORE must already
// have picked the period and brought the amounts to one currency before they are added up.
constexpr FieldSpec kTmpTabstatFields[] = {
    text("CODCLI", 8, "client code"),
    text("DITTA", 8, "firm code"),
    field("VALORE", Double, "open amount"),
};

// One user's lines of an order-to-invoice conversion; each workstation has its own.
constexpr FieldSpec kTmpordfatFields[] = {
    text("CODCLI", 8, "client code"),
    text("NUMORD", 15, "order number"),
    field("DATA", Date, "order date"),
    text("DITTA", 8, "firm of the order"),
    field("RIGA", Integer, "order row number"),
    text("CODPRO", 30, "product code"),
    text("DISEGNO", 50, "design"),
    text("VARIANTE", 30, "variant"),
    text("DESCR", 255, "description"),
    text("DESCR2", 100, "second description"),
    field("QTA", Double, "quantity ordered"),
    field("QTO", Double, "free quantity ordered"),
    field("QTC", Double, "quantity already fulfilled"),
    field("QTDAF", Double, "quantity to invoice now"),
    field("QTOF", Double, "free quantity to invoice now"),
    field("ID_KEY", Long, "order (VENDITE.ID_KEY)"),
    field("PREZZO_VAL", Single, "unit price in the document currency"),
    field("PRERIF", Double, "pieces the price refers to"),
    text("COD_TIPO", 10, "row type code"),
    text("COD_RIFCLI", 50, "the client's code of the product"),
    text("APPOGGIO", 10, "carried into the invoice row"),
    text("COD_AGENTE", 30, "agent code"),
    text("TIPOCONF", 10, "packaging type"),
    field("STRATI", Single, "layers"),
    field("PALLET", Single, "pallets"),
};
// The order of the two columns matters: ID_KEY first lets the index find all lines of an order,
// and RIGA then narrows that to one line or returns them in row order. A search by RIGA alone
// gains nothing from it.
constexpr IndexFieldSpec kTmpordfatOrdineIdx[] = {{"ID_KEY"}, {"RIGA"}};
constexpr IndexSpec kTmpordfatIndexes[] = {
    {"ORDINE", kTmpordfatOrdineIdx, false, false, false},
};

// The digits give the month and the letter the year, counted back from the chosen one, so 3C is
// March two years before. After Chiave the columns run in threes: month m, k years back, is at
// zero-based position 1 + 3 * (m - 1) + k, which puts 3C at 9 and TotA at 37. The totals are
// ordinary columns, so whoever changes a month must also update its total. Names that begin with a
// digit need delimiters in SQL.
constexpr FieldSpec kMesiFields[] = {
    text("Chiave", 50, "report the row belongs to"),
    field("1A", Double, "month 1, chosen year"),
    field("1B", Double, "month 1, year before"),
    field("1C", Double, "month 1, two years before"),
    field("2A", Double, "month 2, chosen year"),
    field("2B", Double, "month 2, year before"),
    field("2C", Double, "month 2, two years before"),
    field("3A", Double, "month 3, chosen year"),
    field("3B", Double, "month 3, year before"),
    field("3C", Double, "month 3, two years before"),
    field("4A", Double, "month 4, chosen year"),
    field("4B", Double, "month 4, year before"),
    field("4C", Double, "month 4, two years before"),
    field("5A", Double, "month 5, chosen year"),
    field("5B", Double, "month 5, year before"),
    field("5C", Double, "month 5, two years before"),
    field("6A", Double, "month 6, chosen year"),
    field("6B", Double, "month 6, year before"),
    field("6C", Double, "month 6, two years before"),
    field("7A", Double, "month 7, chosen year"),
    field("7B", Double, "month 7, year before"),
    field("7C", Double, "month 7, two years before"),
    field("8A", Double, "month 8, chosen year"),
    field("8B", Double, "month 8, year before"),
    field("8C", Double, "month 8, two years before"),
    field("9A", Double, "month 9, chosen year"),
    field("9B", Double, "month 9, year before"),
    field("9C", Double, "month 9, two years before"),
    field("10A", Double, "month 10, chosen year"),
    field("10B", Double, "month 10, year before"),
    field("10C", Double, "month 10, two years before"),
    field("11A", Double, "month 11, chosen year"),
    field("11B", Double, "month 11, year before"),
    field("11C", Double, "month 11, two years before"),
    field("12A", Double, "month 12, chosen year"),
    field("12B", Double, "month 12, year before"),
    field("12C", Double, "month 12, two years before"),
    field("TotA", Double, "total of the chosen year"),
    field("TotB", Double, "total of the year before"),
    field("TotC", Double, "total of two years before"),
};
// Chiave tells apart the rows of different reports, so a reader has to filter on it or it will mix
// their figures.
constexpr IndexFieldSpec kMesiChiaveIdx[] = {{"Chiave"}};
// Unlike the other indexes here, this one sets the second flag.
constexpr IndexSpec kMesiIndexes[] = {
    {"Chiave", kMesiChiaveIdx, false, true, false},
};

// Each user's last campaign analysis, so two workstations never print each other's.
constexpr FieldSpec kOvdDescrFields[] = {
    field("NMOB", Integer, "objective number"),
    memo("DESCR", "the objective described in words"),
    text("IDCMP", 50, "campaign"),
    field("VAL", Double, "objective value"),
    text("UMIS", 50, "unit of the objective"),
};

// NMOB ties these rows to their objective in OVD_DESCR, and QTACONV is already in that objective's
// UMIS, so it can be summed against VAL: rows of 200 and 150 make 350 of an objective of 500. QTA,
// PESO and IMP keep their own units and must not be added to it. The campaign is named only in
// OVD_DESCR.
constexpr FieldSpec kOvdAnalisiFields[] = {
    field("NMOB", Integer, "objective number"),
    text("NUMDOC", 15, "document number"),
    field("DATADOC", Date, "date of the row"),
    text("CODPRO", 30, "product code"),
    text("DESCRPRO", 255, "product description"),
    field("QTA", Double, "pieces"),
    field("PESO", Double, "weight"),
    field("IMP", Double, "net value in the base currency"),
    field("QTACONV", Double, "contribution in the unit of the objective"),
};

// Due and collected amounts are kept apart, so the open part is their difference: IMPORTO_VAL 1000
// with PAGATO_VAL 400 leaves 600. DATPAG has room for one date only, so the dates of earlier part
// payments are not kept. VALUTA can differ from row to row, so totals belong within one currency.
constexpr FieldSpec kTmpAnomimportFields[] = {
    text("TESTO", 255, "anomaly code"),
    text("CODCLI", 8, "client code"),
    field("SCADENZA", Date, "due date"),
    text("DITTA", 8, "firm code"),
    text("AGENTE", 4, "agent code"),
    text("TIPO", 40, "payment type"),
    text("NUMFAT", 15, "invoice number"),
    field("DATFAT", Date, "invoice date"),
    text("VALUTA", 10, "currency code"),
    field("IMPORTO_VAL", Double, "amount due"),
    field("PAGATO_VAL", Double, "amount collected"),
    field("DATPAG", Date, "date of the last collection"),
    field("VALPROV_VAL", Double, "agency commission matured"),
    field("VALPROVSUB_VAL", Double, "sub-agent commission matured"),
    text("ANNOT", 255, "annotation"),
};

// The entries are positional: name, file, fields, indexes, two lists left empty throughout, a flag
// and a description. An empty fourth entry means the table has no index. The flag is true only for
// TMP_IMPFATTURE and TMP_TABSTAT.
constexpr TableSpec kTables[] = {
    {"CONFIG", DatabaseFile::Scratch, kConfigFields, {},
     {}, {}, false, "parameters of the report being printed"},
    {"TESTI", DatabaseFile::Scratch, kTestiFields, kTestiIndexes, {}, {}, false, "print texts"},
    {"APPO1", DatabaseFile::Scratch, kAppo1Fields, {},
     {}, {}, false, "rows of the ordered-and-invoiced statistics"},
    {"TMP_TESSUTI", DatabaseFile::Scratch, kTmpTessutiFields, kTmpTessutiIndexes,
     {}, {}, false, "textile sampling and production choices"},
    {"VOZIVURICA", DatabaseFile::Scratch, kVozivuricaFields, kVozivuricaIndexes,
     {}, {}, false, "recipients of a mail merge"},
    {"TMP_IMPFATTURE", DatabaseFile::Scratch, kTmpImpfattureFields, {},
     {}, {}, true, "rows of a worksheet imported as invoices"},
    {"TMP_TABSTAT", DatabaseFile::Scratch, kTmpTabstatFields, {},
     {}, {}, true, "work table of the due-date statistics"},
    {"TMPORDFAT", DatabaseFile::Scratch, kTmpordfatFields, kTmpordfatIndexes,
     {}, {}, false, "lines of an order-to-invoice conversion"},
    {"mesi", DatabaseFile::Scratch, kMesiFields, kMesiIndexes,
     {}, {}, false, "month table of the periodic comparison"},
    {"OVD_DESCR", DatabaseFile::Scratch, kOvdDescrFields, {},
     {}, {}, false, "campaign analysis: objectives"},
    {"OVD_ANALISI", DatabaseFile::Scratch, kOvdAnalisiFields, {},
     {}, {}, false, "campaign analysis: counted rows"},
    {"TMP_ANOMIMPORT", DatabaseFile::Scratch, kTmpAnomimportFields, {},
     {}, {}, false, "anomalies of a received due-date or collection file"},
};

}  // namespace

std::span<const TableSpec> tablesStampe()
{
    // The array turns into a span without copying; kTables lives as long as the program, so a
    // caller may keep the view.
    return kTables;
}

}  // namespace ordivo::schema::internal

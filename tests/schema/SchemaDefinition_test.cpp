// Consistency of the table definitions: the faults a transcription of the schema can carry.
#include "schema/SchemaDefinition.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace ordivo::schema {
namespace {

using db::FieldType;

// Checks the schema's definitions in memory, without opening an archive. Some tests walk
// allTables() and apply a general rule to each table, field or index; others compare the
// definitions with lists kept here by hand, such as the expected tables, the shared code widths,
// the copied values and the indexes opened by name. The parameterised tests give each list entry a
// test of its own, named after it. The lists are deliberately a second record, so a change to the
// schema often needs the matching entry changed here too.
std::string upper(std::string_view s)
{
    std::string out(s);
    // Only the ASCII letters a to z are changed, by subtracting 32: 'a' is 97 and becomes 65, 'A'.
    // Digits and underscores pass through, and the result does not depend on the locale.
    std::transform(out.begin(), out.end(), out.begin(),
        [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; });
    return out;
}

std::string where(const TableSpec& t)
{
    // The table's file is used as an index, so these names must follow the order of the
    // DatabaseFile values, and a new value needs a name here or the read runs past the end.
    static const char* const files[] = {"main", "scratch", "query"};
    return std::string(t.name) + " (" + files[static_cast<int>(t.file)] + ")";
}

// The tables each archive file must hold, listed apart from the definitions so that a table
// dropped or added by mistake shows up.
struct IndexedTable {
    const char* name;
    // Part of the identity, since a name can stand in more than one file: TESTI and APPO1 each
    // have a row for Main and another for Scratch.
    DatabaseFile file;
};
// A new table needs a row here, or EveryDefinedTableIsIndexed fails; a row whose table has been
// removed fails the test that goes the other way.
constexpr IndexedTable kIndexedTables[] = {
    {"AGENZIA", DatabaseFile::Main},
    {"AGENTI", DatabaseFile::Main},
    {"BANCHE", DatabaseFile::Main},
    {"CLIDITT", DatabaseFile::Main},
    {"CLIENTI", DatabaseFile::Main},
    {"CONTATTI_DITTE", DatabaseFile::Main},
    {"DESTINAZ", DatabaseFile::Main},
    {"FORNIT", DatabaseFile::Main},
    {"INSEGNE", DatabaseFile::Main},
    {"MODPAGAM", DatabaseFile::Main},
    {"PRODINT", DatabaseFile::Main},
    {"CATEG", DatabaseFile::Main},
    {"ZONE", DatabaseFile::Main},
    {"ESITI", DatabaseFile::Main},
    {"STATI", DatabaseFile::Main},
    {"POSIZIONI", DatabaseFile::Main},
    {"TIPRISOL", DatabaseFile::Main},
    {"CAUSALI", DatabaseFile::Main},
    {"ESITIATT", DatabaseFile::Main},
    {"VALUTE", DatabaseFile::Main},
    {"LINEE", DatabaseFile::Main},
    {"TIPI_PRODOTTO", DatabaseFile::Main},
    {"STAGIONI", DatabaseFile::Main},
    {"COLORI", DatabaseFile::Main},
    {"TAGLIE", DatabaseFile::Main},
    {"VARIANTIBASE", DatabaseFile::Main},
    {"CAUSMAG", DatabaseFile::Main},
    {"TIPOINT", DatabaseFile::Main},
    {"TIPISCA", DatabaseFile::Main},
    {"PRODOTTI", DatabaseFile::Main},
    {"PRODCOL", DatabaseFile::Main},
    {"VARIANTI", DatabaseFile::Main},
    {"LISTINI", DatabaseFile::Main},
    {"LISTINI_DETT", DatabaseFile::Main},
    {"REGOLE", DatabaseFile::Main},
    {"RILPREZZI", DatabaseFile::Main},
    {"STORCLI", DatabaseFile::Main},
    {"PROMO_DINAMICHE", DatabaseFile::Main},
    {"PROMO_DEFINIZIONI", DatabaseFile::Main},
    {"PROMO_CLIENTI", DatabaseFile::Main},
    {"PROMO_PRODOTTI", DatabaseFile::Main},
    {"PROMOZIONI", DatabaseFile::Main},
    {"PROMOCLIENTI", DatabaseFile::Main},
    {"PROMOPROD", DatabaseFile::Main},
    {"VENDITE", DatabaseFile::Main},
    {"DETT_ORD", DatabaseFile::Main},
    {"FATTURE", DatabaseFile::Main},
    {"DETT_FAT", DatabaseFile::Main},
    {"IMPGREG", DatabaseFile::Main},
    {"TMPORDFAT", DatabaseFile::Main},
    {"PAGAM", DatabaseFile::Main},
    {"RISOLTI", DatabaseFile::Main},
    {"PAGAM_RISOLTI", DatabaseFile::Main},
    {"RIBA", DatabaseFile::Main},
    {"DISTINTE", DatabaseFile::Main},
    {"PRIMANOTA", DatabaseFile::Main},
    {"CLASSIPROV", DatabaseFile::Main},
    {"FATTPROV", DatabaseFile::Main},
    {"PARAMETRI", DatabaseFile::Main},
    {"MOVMAG", DatabaseFile::Main},
    {"DETT_MAG", DatabaseFile::Main},
    {"NOTECLI", DatabaseFile::Main},
    {"PIANIFICAZIONI", DatabaseFile::Main},
    {"SCADENZE", DatabaseFile::Main},
    {"AGENDA", DatabaseFile::Main},
    {"RUBRICA", DatabaseFile::Main},
    {"OFFERTE", DatabaseFile::Main},
    {"TESTI", DatabaseFile::Main},
    {"INVIO_TESTI", DatabaseFile::Main},
    {"LINK_DOCUMENTI", DatabaseFile::Main},
    {"CAMPAGNE", DatabaseFile::Main},
    {"ORDIVO", DatabaseFile::Main},
    {"OVD_DESCR", DatabaseFile::Main},
    {"OVD_ANALISI", DatabaseFile::Main},
    {"PROFTRASF", DatabaseFile::Main},
    {"DETTPROF", DatabaseFile::Main},
    {"SAVENUMORDAGE", DatabaseFile::Main},
    {"RIEPORD", DatabaseFile::Main},
    {"FILTRODOC", DatabaseFile::Main},
    {"APPO1", DatabaseFile::Main},
    {"QUERY", DatabaseFile::Query},
    {"TIPO_QUERY", DatabaseFile::Query},
    {"CONFIG", DatabaseFile::Scratch},
    {"APPO1", DatabaseFile::Scratch},
    {"TESTI", DatabaseFile::Scratch},
    {"TMP_TESSUTI", DatabaseFile::Scratch},
    {"VOZIVURICA", DatabaseFile::Scratch},
    {"TMP_IMPFATTURE", DatabaseFile::Scratch},
    {"TMP_TABSTAT", DatabaseFile::Scratch},
    {"TMPORDFAT", DatabaseFile::Scratch},
    {"mesi", DatabaseFile::Scratch},
    {"CLIENTI", DatabaseFile::Scratch},
    {"FILTRODOC", DatabaseFile::Scratch},
    {"OVD_DESCR", DatabaseFile::Scratch},
    {"OVD_ANALISI", DatabaseFile::Scratch},
    {"TMP_ANOMIMPORT", DatabaseFile::Scratch},
};

TEST(SchemaTables, EveryIndexedTableIsDefinedInItsFile)
{
    // Copied tables have no definition of their own in the scratch file, so looking them up there
    // would find nothing.
    const auto copied = scratchCopiedTables();
    for (const IndexedTable& t : kIndexedTables) {
        // a staged copy in the scratch file takes its shape from the main table
        const bool derived = t.file == DatabaseFile::Scratch
            && std::any_of(copied.begin(), copied.end(),
                [&t](std::string_view c) { return sameName(c, t.name); });
        // A scratch row whose name is among the copied tables is looked up in the main file, and
        // any other row in the file it names. EXPECT lets the loop go on, so one run reports every
        // table that is missing.
        EXPECT_NE(findTable(t.name, derived ? DatabaseFile::Main : t.file), nullptr) << t.name;
    }
}

// The reverse of the test above: it starts from the definitions and looks for the row. Both file
// and name must agree, so a main table is not excused by a scratch row of the same name.
TEST(SchemaTables, EveryDefinedTableIsIndexed)
{
    for (const TableSpec* t : allTables()) {
        const bool indexed = std::any_of(std::begin(kIndexedTables), std::end(kIndexedTables),
            [t](const IndexedTable& i) { return i.file == t->file && sameName(i.name, t->name); });
        EXPECT_TRUE(indexed) << where(*t);
    }
}

TEST(SchemaTables, NamesAreUniqueWithinAFileIgnoringCase)
{
    // The file is part of the key, so one name may appear once in each file. emplace() reports
    // false in second when the pair was already there, which is what a repeated name gives.
    std::set<std::pair<int, std::string>> seen;
    for (const TableSpec* t : allTables())
        EXPECT_TRUE(seen.emplace(static_cast<int>(t->file), upper(t->name)).second) << where(*t);
}

TEST(SchemaTables, FieldAndIndexNamesAreUniqueWithinATableIgnoringCase)
{
    for (const TableSpec* t : allTables()) {
        // New sets for each table, because the same field name may appear in many tables. Fields
        // and indexes are kept apart since an index may be named like a field: AGENZIA has both a
        // field and an index called COD.
        std::set<std::string> fields, indexes;
        for (const FieldSpec& f : t->fields)
            EXPECT_TRUE(fields.insert(upper(f.name)).second) << where(*t) << " field " << f.name;
        for (const IndexSpec& i : t->indexes)
            EXPECT_TRUE(indexes.insert(upper(i.name)).second) << where(*t) << " index " << i.name;
    }
}

TEST(SchemaTables, LookupIgnoresCaseAndKeepsFilesApart)
{
    // Without a file the lookup searches the main one, as the QUERY check further down confirms.
    const TableSpec* mainTexts = findTable("testi");
    const TableSpec* printTexts = findTable("Testi", DatabaseFile::Scratch);
    ASSERT_NE(mainTexts, nullptr);
    ASSERT_NE(printTexts, nullptr);
    EXPECT_NE(mainTexts, printTexts);
    // TESTORTF exists in the scratch table only. This shows that the two lookups reach different
    // definitions, and not merely two copies of one.
    EXPECT_NE(findField(*printTexts, "testortf"), nullptr);
    EXPECT_EQ(findField(*mainTexts, "TESTORTF"), nullptr);
    EXPECT_EQ(findTable("QUERY"), nullptr) << "saved searches live in their own file";
    EXPECT_EQ(findTable("NO_SUCH_TABLE"), nullptr);
    // A name that is only the beginning of another must not match, as it would if the comparison
    // stopped at the shorter length.
    EXPECT_FALSE(sameName("CODICE", "CODIC"));
}

TEST(SchemaFields, ShapeMatchesType)
{
    for (const TableSpec* t : allTables()) {
        // A table without fields ends the whole test here, so the tables after it go unchecked
        // until that is put right.
        ASSERT_FALSE(t->fields.empty()) << where(*t);
        // Counted afresh for each table, since the limit of one AutoNumber applies to a table and
        // not to a file.
        int counters = 0;
        for (const FieldSpec& f : t->fields) {
            const std::string at = where(*t) + "." + std::string(f.name);
            // Text declares its length, from 1 to 255 characters. The other types, Memo included,
            // have no length to declare and must carry 0, so a size left on a number field is
            // reported.
            if (f.type == FieldType::Text) {
                EXPECT_GE(f.size, 1) << at;
                EXPECT_LE(f.size, 255) << at;
            } else {
                EXPECT_EQ(f.size, 0) << at;
            }
            if (!f.isText()) {
                EXPECT_FALSE(f.allowZeroLength) << at << ": only text takes the empty text";
            }
            if (f.autoIncrement) {
                // An AutoNumber is a Long, and so are the fields that refer to one, as the
                // Identifier tests check further down.
                EXPECT_EQ(f.type, FieldType::Long) << at;
                ++counters;
            }
        }
        EXPECT_LE(counters, 1) << where(*t) << ": the engine allows one AutoNumber per table";
    }
}

// Text fields accept the empty text, so an empty code and a missing one are both possible;
// only these codes refuse it.
TEST(SchemaFields, TextAcceptsEmptyTextExceptListedCodes)
{
    // Matched letter for letter as TABLE.FIELD, unlike the lookups that ignore case, so an entry
    // must be spelt exactly as in the definitions.
    const std::set<std::string> refusing = {"TIPOINT.COD", "CONTATTI_DITTE.COD_DITTA",
        "PROMO_DINAMICHE.COD", "PROMO_DINAMICHE.DESCR", "PROMO_DEFINIZIONI.CODICE",
        "PROMO_DEFINIZIONI.DESCR", "PROMO_CLIENTI.CODICE_PROMO", "PROMO_PRODOTTI.CODICE_PROMO"};
    for (const TableSpec* t : allTables()) {
        for (const FieldSpec& f : t->fields) {
            if (!f.isText())
                continue;
            const std::string id = std::string(t->name) + "." + std::string(f.name);
            // The exceptions apply to the main file alone. A scratch table with the same table and
            // field name must still accept the empty text.
            const bool refuses = t->file == DatabaseFile::Main && refusing.count(id) > 0;
            // Tested in both directions: TIPOINT.COD fails if it accepts the empty text, and a
            // field outside the list fails if it refuses it.
            EXPECT_EQ(f.allowZeroLength, !refuses) << where(*t) << "." << f.name;
        }
    }
}

// A default the engine cannot convert to the field's type makes every insertion fail.
TEST(SchemaFields, DefaultsFitTheirType)
{
    for (const TableSpec* t : allTables()) {
        for (const FieldSpec& f : t->fields) {
            // No default means there is nothing to convert.
            if (f.defaultValue.empty())
                continue;
            const std::string value(f.defaultValue);
            const std::string at = where(*t) + "." + std::string(f.name);
            // Each type has its own test. Text must fit the declared length, Memo takes anything,
            // Boolean accepts only the exact words True and False, and the remaining types, dates
            // among them, must be written as a plain number.
            switch (f.type) {
            case FieldType::Text: EXPECT_LE(static_cast<int>(value.size()), f.size) << at; break;
            case FieldType::Memo: break;
            case FieldType::Boolean:
                EXPECT_TRUE(value == "True" || value == "False") << at << " = " << value;
                break;
            default: {
                size_t used = 0;
                // stod() stops quietly at the first character it cannot use, so the count of
                // characters read is compared with the whole length. For "12x" it reads 2 of 3 and
                // the next check fails; for "0" it reads 1 of 1 and passes. Text with no number at
                // the start throws.
                EXPECT_NO_THROW(std::stod(value, &used)) << at;
                EXPECT_EQ(used, value.size()) << at << " = " << value;
            }
            }
        }
    }
}

// A field added by an upgrade step later than the declared version would never be created
// by an archive that claims that version.
TEST(SchemaFields, AddedInAVersionNotAfterTheSchemaVersion)
{
    for (const TableSpec* t : allTables()) {
        for (const FieldSpec& f : t->fields) {
            // An empty since means that the field names no upgrade step, so there is no version to
            // compare.
            if (f.since.empty())
                continue;
            EXPECT_EQ(f.since.substr(0, 2), "A.") << where(*t) << "." << f.name;
            // This compares text, not numbers. It gives the right order because versions share the
            // "A." prefix and have the same length: "A.A099" comes before "A.A213", while a longer
            // "A.A1000" would also sort before it.
            EXPECT_LE(f.since, VersioneSchema) << where(*t) << "." << f.name;
        }
    }
}

// Codes copied between tables keep one width, so a value that fits where it was typed also
// fits where it is copied to.
struct CodeWidthCase {
    const char* id;
    std::vector<std::string> fields; // TABLE.FIELD
    int width;
};
// Names here are looked up in the main file, so APPO1.CODPRO means the main APPO1. The scratch
// table of the same name has its own test, StatisticsWorkTableHoldsWhatItCollects.
const CodeWidthCase kCodeWidths[] = {
    {"client_code",
        {"CLIENTI.CODICE", "DESTINAZ.CODCLI", "CLIDITT.CODCLI", "PRODINT.CODCLI", "VENDITE.CODCLI",
            "DETT_ORD.CODCLI", "FATTURE.CODCLI", "DETT_FAT.CODCLI", "PAGAM.CODCLI",
            "RISOLTI.CODCLI", "NOTECLI.CODCLI", "STORCLI.CODCLI", "RILPREZZI.CODCLI",
            "REGOLE.COD_CLIENTE", "INVIO_TESTI.CODCLI", "RIBA.CODCLI"},
        8},
    {"firm_code",
        {"FORNIT.COD", "CLIDITT.CODDIT", "PRODOTTI.FORNITORE", "LISTINI_DETT.FORNITORE",
            "VENDITE.DITTA", "DETT_ORD.DITTA", "FATTURE.CODDITTA", "DETT_FAT.DITTA", "PAGAM.DITTA",
            "RISOLTI.DITTA", "REGOLE.COD_DITTA", "CONTATTI_DITTE.COD_DITTA", "CLASSIPROV.DITTA",
            "PRODINT.COD_DITTA", "STORCLI.DITTA", "DETT_MAG.DITTA"},
        8},
    {"agent_code",
        {"AGENTI.CODAGE", "CLIENTI.CODAGE", "CLIDITT.CODAGE", "VENDITE.CODAGE", "FATTURE.CODAGE",
            "PAGAM.AGENTE", "NOTECLI.AGENTE", "PIANIFICAZIONI.CODAGE", "PROMO_DEFINIZIONI.CODAGE"},
        4},
    {"product_code",
        {"PRODOTTI.CODICE", "LISTINI_DETT.CODICE", "DETT_ORD.CODPRO", "DETT_FAT.CODPRO",
            "DETT_MAG.CODPRO", "PRODINT.CODPRO", "PRODCOL.IDPROD", "VARIANTI.CODPRO",
            "REGOLE.COD_PRODOTTO", "RILPREZZI.CODPROD", "STORCLI.CODPRO", "TMPORDFAT.CODPRO",
            "CLASSIPROV.CODICE", "ORDIVO.CODPROD", "APPO1.CODPRO"},
        30},
    {"discount_text",
        {"CLIENTI.SCONTOTESTO", "CLIDITT.SCONTOTESTO", "PRODOTTI.SCONTOTESTO",
            "LISTINI_DETT.SCONTOTESTO", "REGOLE.SCONTOTESTO", "VENDITE.SCONTOTESTO",
            "DETT_ORD.SCONTOTESTO", "FATTURE.SCONTOTESTO", "DETT_FAT.SCONTOTESTO",
            "STORCLI.SCONTOTESTO", "PROMO_PRODOTTI.SCONTOTESTO"},
        30},
    {"promotion_code",
        {"PROMO_DEFINIZIONI.CODICE", "PROMO_CLIENTI.CODICE_PROMO", "PROMO_PRODOTTI.CODICE_PROMO",
            "DETT_ORD.PROMO_ID"},
        10},
    {"colour_code",
        {"COLORI.IDCOLORE", "PRODCOL.IDCOLORE", "DETT_ORD.COLORE", "DETT_FAT.COLORE",
            "DETT_MAG.COLORE", "APPO1.IDCOLORE"},
        8},
    {"activity_type", {"TIPOINT.COD", "NOTECLI.TIPO", "PIANIFICAZIONI.TIPO_ATT"}, 10},
    {"price_list",
        {"CLIDITT.ID_LISTINO", "LISTINI.ID_INTERNO", "LISTINI_DETT.ID_INTERNO", "VENDITE.LISTINO"},
        15},
};

class CodeWidth : public ::testing::TestWithParam<CodeWidthCase> { };

TEST_P(CodeWidth, SameWidthWhereverCopied)
{
    for (const std::string& qualified : GetParam().fields) {
        // The name is split at its dot: in "CLIENTI.CODICE" the dot is at position 7, so the first
        // 7 characters give the table and the text from position 8 gives the field.
        const auto dot = qualified.find('.');
        const TableSpec* t = findTable(qualified.substr(0, dot));
        // An unknown table or field ends this group's test before the pointer is used; the other
        // groups still run.
        ASSERT_NE(t, nullptr) << qualified;
        const FieldSpec* f = findField(*t, qualified.substr(dot + 1));
        ASSERT_NE(f, nullptr) << qualified;
        EXPECT_EQ(f->type, FieldType::Text) << qualified;
        // Compared with a written width and not with the other fields, so widening a code
        // everywhere also means changing the number in its group.
        EXPECT_EQ(f->size, GetParam().width) << qualified;
    }
}

// The id becomes the end of the test's name. The test library accepts only letters, digits and
// underscores there and wants each name once.
INSTANTIATE_TEST_SUITE_P(Schema, CodeWidth, ::testing::ValuesIn(kCodeWidths),
    [](const auto& info) { return std::string(info.param.id); });

// Values the program copies from one field into another: the destination must hold whatever
// the source can, or the copy fails with "field too small" on long values.
struct CopyCase {
    const char* id;
    const char* from; // TABLE.FIELD of the main database
    const char* to;
};
// Unlike the widths above, a destination here may be wider than its source. Copies in several hops
// have one entry per hop: PRODOTTI.IVA goes to DETT_ORD.LIB1 and from there to DETT_FAT.IVA, and
// since neither hop may narrow the value, the whole chain holds it.
const CopyCase kCopies[] = {
    {"client_bank_to_order", "CLIENTI.BANCA", "VENDITE.BANCA"},
    {"terms_bank_to_order", "CLIDITT.BANCADEST", "VENDITE.BANCA"},
    {"terms_bank_to_invoice", "CLIDITT.BANCADEST", "FATTURE.BANCA"},
    {"terms_abi_to_order", "CLIDITT.ABIDEST", "VENDITE.ABI"},
    {"terms_cab_to_order", "CLIDITT.CABDEST", "VENDITE.CAB"},
    {"terms_account_to_order", "CLIDITT.CCDEST", "VENDITE.CC"},
    {"terms_cin_to_order", "CLIDITT.CINDEST", "VENDITE.CIN"},
    {"terms_iban_to_order", "CLIDITT.IBAN", "VENDITE.IBAN"},
    {"terms_shipping_to_order", "CLIDITT.SPEDIZ", "VENDITE.SPEDIZ"},
    {"terms_shipping2_to_order", "CLIDITT.SPEDIZ2", "VENDITE.SPEDIZ2"},
    {"price_list_to_order", "LISTINI.ID_INTERNO", "VENDITE.LISTINO"},
    {"product_descr_to_row", "PRODOTTI.DESCR", "DETT_ORD.DESCR"},
    {"product_descr2_to_row", "PRODOTTI.DESCR2", "DETT_ORD.DESCR2"},
    {"product_unit_to_row", "PRODOTTI.UNM", "DETT_ORD.UNM"},
    {"product_barcode_to_row", "PRODOTTI.CODBAR", "DETT_ORD.CODBAR"},
    {"product_agent_code_to_row", "PRODOTTI.COD_AGENTE", "DETT_ORD.COD_AGENTE"},
    {"product_client_code_to_row", "PRODOTTI.COD_CLIENTE", "DETT_ORD.COD_RIFCLI"},
    {"product_line_to_row", "PRODOTTI.LINEA", "DETT_ORD.LINEA"},
    {"product_sizes_to_row", "PRODOTTI.RANGETAGLIA", "DETT_ORD.TAGLIA"},
    {"product_pack_to_row", "PRODOTTI.TIPOCONF", "DETT_ORD.TIPOCONF"},
    {"row_descr_invoiced", "DETT_ORD.DESCR", "DETT_FAT.DESCR"},
    {"row_descr2_invoiced", "DETT_ORD.DESCR2", "DETT_FAT.DESCR2"},
    {"row_notes_invoiced", "DETT_ORD.NOTE", "DETT_FAT.NOTE"},
    {"row_unit_invoiced", "DETT_ORD.UNM", "DETT_FAT.UNM"},
    {"row_agent_code_invoiced", "DETT_ORD.COD_AGENTE", "DETT_FAT.COD_AGENTE"},
    {"row_client_code_invoiced", "DETT_ORD.COD_RIFCLI", "DETT_FAT.COD_RIFCLI"},
    {"row_line_invoiced", "DETT_ORD.LINEA", "DETT_FAT.LINEA"},
    {"row_sizes_invoiced", "DETT_ORD.TAGLIA", "DETT_FAT.TAGLIA"},
    {"row_variant_invoiced", "DETT_ORD.VARIANTE", "DETT_FAT.VARIANTE"},
    {"row_colour_invoiced", "DETT_ORD.COLORE", "DETT_FAT.COLORE"},
    {"row_order_number_invoiced", "DETT_ORD.NUMORD", "DETT_FAT.NUMORD"},
    {"row_list_code_invoiced", "DETT_ORD.CODPRO_LISTINO", "DETT_FAT.CODPRO_LISTINO"},
    {"row_pack_invoiced", "DETT_ORD.TIPOCONF", "DETT_FAT.TIPOCONF"},
    {"row_design_invoiced", "DETT_ORD.DISEGNO", "DETT_FAT.DISEGNO"},
    {"row_agent_code_to_work", "DETT_ORD.COD_AGENTE", "TMPORDFAT.COD_AGENTE"},
    {"row_client_code_to_work", "DETT_ORD.COD_RIFCLI", "TMPORDFAT.COD_RIFCLI"},
    {"row_descr2_to_work", "DETT_ORD.DESCR2", "TMPORDFAT.DESCR2"},
    {"order_number_to_invoice", "VENDITE.NUMORD", "FATTURE.NUMORD"},
    {"outcome_to_client", "ESITI.DESCR", "CLIENTI.ESITO"},
    {"outcome_to_activity", "ESITIATT.DESCR", "NOTECLI.ESITO"},
    {"state_to_client", "STATI.DESCR", "CLIENTI.STATO"},
    {"category_to_client", "CATEG.CATEGORIA", "CLIENTI.CATEG"},
    {"category_to_terms", "CATEG.CATEGORIA", "CLIDITT.CAT_CLI"},
    {"zone_to_client", "ZONE.DESCR", "CLIENTI.ZONA"},
    {"zone_to_firm", "ZONE.DESCR", "FORNIT.ZONA"},
    {"group_to_client", "INSEGNE.DESCR", "CLIENTI.INSEGNA"},
    {"group_to_price_list", "INSEGNE.DESCR", "LISTINI.CD_GRUPPO"},
    {"season_to_product", "STAGIONI.DESCR", "PRODOTTI.STAGIONE"},
    {"season_to_order", "STAGIONI.DESCR", "VENDITE.STAGIONE"},
    {"position_to_survey", "POSIZIONI.DESCR", "RILPREZZI.POS"},
    {"line_to_product", "LINEE.LINEA", "PRODOTTI.LINEA"},
    {"type_to_product", "TIPI_PRODOTTO.COD", "PRODOTTI.COD_TIPO"},
    {"size_range_to_product", "TAGLIE.IDTAGLIA", "PRODOTTI.RANGETAGLIA"},
    {"settlement_code", "TIPRISOL.COD", "RISOLTI.CODICE"},
    {"settlement_descr", "TIPRISOL.DESCR", "RISOLTI.DESCRTIPO"},
    {"stock_reason_code", "CAUSMAG.COD", "MOVMAG.CAUS"},
    {"stock_reason_descr", "CAUSMAG.DESCR", "MOVMAG.DESCR"},
    {"stock_reason_on_order", "CAUSMAG.COD", "VENDITE.CAUS"},
    {"cash_reason", "CAUSALI.COD", "PRIMANOTA.COD"},
    {"payment_to_terms", "MODPAGAM.COD", "CLIDITT.PAGAM"},
    {"payment_to_invoice", "MODPAGAM.COD", "FATTURE.CODMODPAG"},
    {"currency_to_client", "VALUTE.VALUTA", "CLIENTI.VALUTA"},
    {"currency_to_order", "VALUTE.VALUTA", "VENDITE.VALUTA"},
    {"currency_to_due_date", "VALUTE.VALUTA", "PAGAM.VALUTA"},
    {"activity_type", "TIPOINT.COD", "NOTECLI.TIPO"},
    {"plan_to_activity", "PIANIFICAZIONI.COD", "NOTECLI.ID_PIANO"},
    {"dynamic_to_promotion", "PROMO_DINAMICHE.COD", "PROMO_DEFINIZIONI.DINAMICA"},
    {"agency_code_to_bank", "AGENZIA.COD", "BANCHE.CODICE"},
    {"agency_bank_to_bank", "AGENZIA.BANCA", "BANCHE.BANCA"},
    {"agency_branch_to_bank", "AGENZIA.AGBANCA", "BANCHE.AGENZIA"},
    {"agency_account_to_bank", "AGENZIA.NCC", "BANCHE.CC"},
    {"agency_abi_to_bank", "AGENZIA.ABI", "BANCHE.ABI"},
    {"agency_cab_to_bank", "AGENZIA.CAB", "BANCHE.CAB"},
    {"agency_code_to_firm", "AGENZIA.COD", "FORNIT.CODAGE"},
    {"client_town_to_due_date", "CLIENTI.LOC", "PAGAM.LOC"},
    {"client_zone_to_due_date", "CLIENTI.ZONA", "PAGAM.ZONA"},
    {"contact_phone_to_client", "CONTATTI_DITTE.TEL", "CLIENTI.TELCONT"},
    {"contact_mail_to_client", "CONTATTI_DITTE.EMAIL", "CLIENTI.EMAIL_CONTATTO"},
    {"client_name_to_sent_log", "CLIENTI.RAGSOC", "INVIO_TESTI.RAGSOC"},
    {"colour_to_product", "COLORI.IDCOLORE", "PRODCOL.IDCOLORE"},
    {"colour_descr_to_product", "COLORI.DESCR", "PRODCOL.DESCOLORE"},
    {"product_vat_to_list", "PRODOTTI.IVA", "LISTINI_DETT.IVA"},
    {"product_vat_to_order_row", "PRODOTTI.IVA", "DETT_ORD.LIB1"},
    {"order_row_vat_invoiced", "DETT_ORD.LIB1", "DETT_FAT.IVA"},
};

const FieldSpec* qualifiedField(const std::string& qualified)
{
    const auto dot = qualified.find('.');
    const TableSpec* t = findTable(qualified.substr(0, dot));
    // An unknown table and an unknown field both give null, so callers assert on the result before
    // reading it. Only the main file is searched.
    return t ? findField(*t, qualified.substr(dot + 1)) : nullptr;
}

// One test per copy, so a field that is too narrow is reported under the name of the copy it would
// break.
class FieldCopy : public ::testing::TestWithParam<CopyCase> { };

// Whether every value of the source type fits the destination type.
bool holds(FieldType to, FieldType from)
{
    // Equal types are enough here even for two texts of different length; the caller compares
    // their sizes.
    if (to == from)
        return true;
    // Lists the widening conversions only, and anything not listed is refused. An Integer may go
    // into a Long, but a Long into an Integer falls to the final return and gives false.
    switch (to) {
    case FieldType::Integer: return from == FieldType::Byte;
    case FieldType::Long: return from == FieldType::Byte || from == FieldType::Integer;
    case FieldType::Double:
        return from == FieldType::Byte || from == FieldType::Integer || from == FieldType::Long
            || from == FieldType::Single;
    // A memo has no declared length, so any text fits. The reverse is refused, because a memo can
    // be longer than the 255 characters a text field may have.
    case FieldType::Memo: return from == FieldType::Text;
    default: return false;
    }
}

TEST_P(FieldCopy, DestinationHoldsTheSource)
{
    const FieldSpec* from = qualifiedField(GetParam().from);
    const FieldSpec* to = qualifiedField(GetParam().to);
    ASSERT_NE(from, nullptr) << GetParam().from;
    ASSERT_NE(to, nullptr) << GetParam().to;
    // The destination comes first in this call. Swapping the two would accept the narrowing copies
    // and refuse the widening ones.
    EXPECT_TRUE(holds(to->type, from->type));
    // Sizes matter only between texts, since other types carry 0. A source of 40 characters and a
    // destination of 30 fails; equal sizes pass.
    if (to->type == FieldType::Text) {
        EXPECT_GE(to->size, from->size);
    }
}

INSTANTIATE_TEST_SUITE_P(Schema, FieldCopy, ::testing::ValuesIn(kCopies),
    [](const auto& info) { return std::string(info.param.id); });

// Copies into the scratch database's statistics table.
TEST(SchemaFields, StatisticsWorkTableHoldsWhatItCollects)
{
    // Named with its file because the main archive also has an APPO1. The pairs cannot join
    // kCopies, whose names are searched in the main file alone.
    const TableSpec* stats = findTable("APPO1", DatabaseFile::Scratch);
    ASSERT_NE(stats, nullptr);
    // The source is a main field written TABLE.FIELD; the destination is a bare field name within
    // the statistics table.
    const std::pair<const char*, const char*> collected[] = {
        {"DETT_ORD.CODCLI", "CODCLI"},
        {"DETT_ORD.LINEA", "LINEA"},
        {"DETT_ORD.COD_TIPO", "COD_TIPO"},
        {"STAGIONI.DESCR", "STAGIONE"},
        {"DETT_ORD.CODPRO", "CODPRO"},
        {"DETT_ORD.DITTA", "DITTA"},
        {"VENDITE.CODAGE", "CODAGE"},
    };
    for (const auto& [from, to] : collected) {
        const FieldSpec* source = qualifiedField(from);
        const FieldSpec* target = findField(*stats, to);
        ASSERT_NE(source, nullptr) << from;
        ASSERT_NE(target, nullptr) << to;
        // Sizes are what is compared here: a scratch field shorter than its source would not hold
        // the longest values collected into it.
        EXPECT_GE(target->size, source->size) << from << " -> " << to;
    }
}

// The row-change stamp the merges compare: present, as a date, on every table that carries it.
TEST(SchemaFields, LastUpdateStampWhereMergesCompareIt)
{
    // A table that starts to be merged by this stamp belongs in this list as well.
    const char* const stamped[] = {"CLIENTI", "DESTINAZ", "CONTATTI_DITTE", "FORNIT", "AGENTI",
        "CLIDITT", "LISTINI", "LISTINI_DETT", "NOTECLI", "PRODOTTI", "LINEE", "PIANIFICAZIONI",
        "PRODCOL", "PRODINT", "REGOLE"};
    for (const char* name : stamped) {
        const TableSpec* t = findTable(name);
        ASSERT_NE(t, nullptr) << name;
        const FieldSpec* f = findField(*t, "LASTUPDATE");
        ASSERT_NE(f, nullptr) << name;
        // A stamp kept as text would be compared letter by letter, which need not follow the order
        // of time.
        EXPECT_EQ(f->type, FieldType::Date) << name;
    }
}

// Rows of two archives are matched on these fields when they are merged.
struct MergeKeyCase {
    const char* table;
    std::vector<const char*> fields;
};
// A table has one entry with all the fields of its key, because the table's name also names the
// test and a second entry would repeat it. CLIDITT is matched on client and firm together, so
// terms with two firms stay two separate rows.
const MergeKeyCase kMergeKeys[] = {
    {"CLIENTI", {"CODICE"}},
    {"CLIDITT", {"CODCLI", "CODDIT"}},
    {"CONTATTI_DITTE", {"COD_DITTA", "TIPO"}},
    {"DESTINAZ", {"CODCLI", "NUM"}},
    {"ESITI", {"DESCR"}},
    {"LINEE", {"LINEA"}},
    {"LISTINI", {"ID_INTERNO"}},
    {"LISTINI_DETT", {"ID_INTERNO", "FORNITORE", "CODICE"}},
    {"NOTECLI", {"CODCLI", "DATA", "AGENTE"}},
    {"PAGAM", {"CODCLI", "DITTA", "SCADENZA", "NUMFAT"}},
    {"PAGAM_RISOLTI", {"IDPAG"}},
    {"PRODCOL", {"IDPROD", "IDCOLORE"}},
    {"PRODINT", {"CODCLI", "CODPRO"}},
    {"PRODOTTI", {"CODICE", "FORNITORE"}},
    {"REGOLE", {"COD_DITTA", "COD_CLIENTE", "COD_LINEA", "COD_PRODOTTO"}},
    {"RISOLTI", {"CODCLI", "DITTA", "NFATTURA", "SCADENZA"}},
    {"STORCLI", {"CODCLI", "DITTA", "CODPRO"}},
    {"TAGLIE", {"IDTAGLIA"}},
    {"VALUTE", {"VALUTA"}},
    {"RILPREZZI", {"CODCLI", "CODDITTA", "CODPROD"}},
    {"CAMPAGNE", {"IDCAMPAGNA"}},
    {"CATEG", {"CATEGORIA"}},
    {"CLASSIPROV", {"DITTA", "TIPO", "CODICE"}},
    {"COLORI", {"IDCOLORE"}},
    {"CAUSMAG", {"COD"}},
};

class MergeKey : public ::testing::TestWithParam<MergeKeyCase> { };

// Looks only for the fields' existence, not for an index over them: a renamed field would leave a
// merge asking for a column that is no longer there.
TEST_P(MergeKey, FieldsExist)
{
    const TableSpec* t = findTable(GetParam().table);
    ASSERT_NE(t, nullptr);
    for (const char* f : GetParam().fields)
        EXPECT_NE(findField(*t, f), nullptr) << f;
}

INSTANTIATE_TEST_SUITE_P(Schema, MergeKey, ::testing::ValuesIn(kMergeKeys),
    [](const auto& info) { return std::string(info.param.table); });

TEST(SchemaIndexes, NameFieldsOfTheirTable)
{
    // Each table is checked twice over, for the fields of its indexes and for the names in its
    // key, because both refer to fields by name and nothing else ties them to the field list.
    for (const TableSpec* t : allTables()) {
        for (const IndexSpec& i : t->indexes) {
            // Other tests here read the first field of an index directly and rely on the list not
            // being empty.
            EXPECT_FALSE(i.fields.empty()) << where(*t) << " index " << i.name;
            for (const IndexFieldSpec& f : i.fields) {
                const FieldSpec* field = findField(*t, f.name);
                // Stops the test before the next check reads the type through a null pointer.
                ASSERT_NE(field, nullptr)
                    << where(*t) << " index " << i.name << " field " << f.name;
                EXPECT_NE(field->type, FieldType::Memo) << "a memo cannot be indexed";
            }
        }
        for (std::string_view k : t->key)
            EXPECT_NE(findField(*t, k), nullptr) << where(*t) << " key " << k;
    }
}

TEST(SchemaIndexes, AtMostOnePrimaryAndItIsUniqueWithoutNulls)
{
    for (const TableSpec* t : allTables()) {
        // Having no primary index is allowed; having two is not, since a table can have only one
        // primary key.
        const auto primaries = std::count_if(
            t->indexes.begin(), t->indexes.end(), [](const IndexSpec& i) { return i.primary; });
        EXPECT_LE(primaries, 1) << where(*t);
        if (const IndexSpec* p = primaryIndex(*t)) {
            EXPECT_TRUE(p->unique) << where(*t);
            // An index that ignores nulls leaves out the rows without a value, while a primary key
            // has to cover every row.
            EXPECT_FALSE(p->ignoreNulls) << where(*t);
        }
    }
}

// Saving a second row with one of these codes must fail with the duplicate-key error.
TEST(SchemaIndexes, CodesThatMustStayUnique)
{
    const std::pair<const char*, const char*> unique[] = {
        {"CLIENTI", "CODICE"},
        {"FORNIT", "COD"},
        {"MODPAGAM", "COD"},
        {"TIPOINT", "COD"},
        {"PIANIFICAZIONI", "COD"},
        {"TIPI_PRODOTTO", "COD"},
        {"PROMO_DEFINIZIONI", "CODICE"},
        {"PROMO_DINAMICHE", "COD"},
    };
    for (const auto& [table, field] : unique) {
        const TableSpec* t = findTable(table);
        ASSERT_NE(t, nullptr) << table;
        // Only a unique index on this single field counts. One over CODICE and FORNITORE would
        // accept the same code twice with two different firms, so it does not protect the code
        // alone.
        const bool covered
            = std::any_of(t->indexes.begin(), t->indexes.end(), [&](const IndexSpec& i) {
                  return i.unique && i.fields.size() == 1 && sameName(i.fields[0].name, field);
              });
        EXPECT_TRUE(covered) << table << "." << field;
    }
}

// Indexes other parts of the system open by name to seek rows; a missing or misspelt one
// fails there, at run time.
TEST(SchemaIndexes, IndexesOpenedByName)
{
    // An index's name need not tell which field it covers: on AGENZIA the index COD is named like
    // a field, while CLIENTI has CLICOD and CLIRAG. Renaming one in the definitions means changing
    // the places that open it as well as this list.
    const std::pair<const char*, const char*> used[] = {
        {"CLIENTI", "CLICOD"},
        {"CLIENTI", "CLIRAG"},
        {"FORNIT", "CODICE"},
        {"AGENTI", "CODICE"},
        {"AGENZIA", "COD"},
        {"CLIDITT", "CODICE"},
        {"VALUTE", "VALUTA"},
        {"LISTINI", "ID_KEY"},
        {"LISTINI_DETT", "ID_KEY"},
        {"PRODOTTI", "PROCOD"},
        {"PRODOTTI", "PROCOD2"},
        {"MOVMAG", "TAG1"},
        {"COLORI", "COLORI"},
        {"LINEE", "LINEE"},
        {"PROFTRASF", "IDPROF"},
        {"VENDITE", "NUMORDOK"},
        {"FATTURE", "FATTUREOK"},
        {"DETT_ORD", "SELRIGA"},
        {"DETT_FAT", "SELRIGA"},
        {"NOTECLI", "NOTECLI"},
        {"DESTINAZ", "DESTINAZ"},
        {"RILPREZZI", "RILEV"},
        {"CONTATTI_DITTE", "CHIAVE"},
        {"PRODINT", "CHIAVE"},
        {"PRODCOL", "INDTRASF"},
        {"VARIANTI", "VARIANTI"},
        {"VARIANTIBASE", "VARIANTIBASE"},
        {"MODPAGAM", "MODPAGAM"},
        {"TAGLIE", "TAGLIE"},
        {"TIPI_PRODOTTO", "ID_TAB"},
        {"INVIO_TESTI", "TESTI"},
        {"SAVENUMORDAGE", "COD"},
        {"STORCLI", "STORCLI2"},
        {"STORCLI", "codcli"},
        {"TIPOINT", "KEY"},
        {"PIANIFICAZIONI", "KEY"},
    };
    for (const auto& [table, index] : used) {
        const TableSpec* t = findTable(table);
        ASSERT_NE(t, nullptr) << table;
        // Only the name is checked here. The fields behind the two product indexes are checked in
        // the next test.
        EXPECT_NE(findIndex(*t, index), nullptr) << table << "." << index;
    }
}

// A seek on a product code alone works only when the code leads the index.
TEST(SchemaIndexes, ProductLookupIndexesLeadWithTheCode)
{
    const TableSpec* products = findTable("PRODOTTI");
    ASSERT_NE(products, nullptr);
    for (const char* name : {"PROCOD", "PROCOD2"}) {
        const IndexSpec* i = findIndex(*products, name);
        ASSERT_NE(i, nullptr) << name;
        // An index is ordered by its first field. With FORNITORE in front, the rows of one code
        // would be scattered among the firms, and a seek on the code alone could not find them
        // together.
        EXPECT_TRUE(sameName(i->fields[0].name, "CODICE")) << name;
    }
}

TEST(SchemaRelations, JoinExistingFieldsOnAUniqueKey)
{
    // Without this, an empty list would skip the loop and the test would pass having checked
    // nothing.
    ASSERT_FALSE(relations().empty());
    for (const RelationSpec& r : relations()) {
        // The table is the side that is referred to and must own the unique key; the foreign table
        // holds the references, many of which may point to one row.
        const TableSpec* one = findTable(r.table);
        const TableSpec* many = findTable(r.foreignTable);
        ASSERT_NE(one, nullptr) << r.name;
        ASSERT_NE(many, nullptr) << r.name;
        for (const RelationFieldSpec& f : r.fields) {
            const FieldSpec* key = findField(*one, f.field);
            const FieldSpec* ref = findField(*many, f.foreignField);
            ASSERT_NE(key, nullptr) << r.name;
            ASSERT_NE(ref, nullptr) << r.name;
            // Both sides must have the same type and size, so that any key value can be stored
            // unchanged in the rows that refer to it.
            EXPECT_EQ(key->type, ref->type) << r.name;
            EXPECT_EQ(key->size, ref->size) << r.name;
        }
        // the engine enforces a relation only towards a primary or unique index
        const bool keyed
            = std::any_of(one->indexes.begin(), one->indexes.end(), [&](const IndexSpec& i) {
                  // The sizes are compared first because equal() reads as many relation fields as
                  // the index has, and would run past a shorter list. The fields must also come in
                  // the same order on both sides.
                  return i.unique && i.fields.size() == r.fields.size()
                      && std::equal(i.fields.begin(), i.fields.end(), r.fields.begin(),
                          [](const IndexFieldSpec& a, const RelationFieldSpec& b) {
                              return sameName(a.name, b.field);
                          });
              });
        EXPECT_TRUE(keyed) << r.name;
        // deleting or renaming a promotion takes its rules along
        EXPECT_TRUE(r.cascadeDelete) << r.name;
        EXPECT_TRUE(r.cascadeUpdate) << r.name;
    }
}

TEST(SchemaProperties, NameFieldsOfTheirTable)
{
    for (const TableSpec* t : allTables()) {
        for (const PropertySpec& p : t->properties) {
            EXPECT_FALSE(p.name.empty()) << where(*t);
            // A property may come without a field, and then there is no name to look up. One that
            // names a field must name a field that exists.
            if (!p.field.empty()) {
                EXPECT_NE(findField(*t, p.field), nullptr)
                    << where(*t) << " property on " << p.field;
            }
        }
    }
}

// The custom-fields window reads these three properties on each free field of the headers.
TEST(SchemaProperties, FreeFieldsOfDocumentHeadersCarryTheirSettings)
{
    for (const char* table : {"VENDITE", "FATTURE"}) {
        const TableSpec* t = findTable(table);
        ASSERT_NE(t, nullptr);
        for (int n = 1; n <= 10; ++n) {
            // Gives the names CAMPO_LIBERO_1 to CAMPO_LIBERO_10 in turn, for each of the two
            // header tables.
            const std::string field = "CAMPO_LIBERO_" + std::to_string(n);
            // Filled anew for each field with the properties that name it.
            std::map<std::string, std::string> props;
            for (const PropertySpec& p : t->properties) {
                if (sameName(p.field, field))
                    props[std::string(p.name)] = std::string(p.value);
            }
            // The whole map is compared, so a missing property, an extra one and a changed value
            // all fail. Opzioni is a single space and not an empty text.
            EXPECT_EQ(props,
                (std::map<std::string, std::string>{
                    {"Attivo", "N"}, {"Nome", "?"}, {"Opzioni", " "}}))
                << table << "." << field;
        }
    }
}

TEST(SchemaFiles, ScratchCopiesAreMainTablesWithAnIdentifier)
{
    for (std::string_view name : scratchCopiedTables()) {
        EXPECT_NE(findTable(name), nullptr) << name;
        // A second definition could drift away from the main one, so the copy must not have one.
        // EveryIndexedTableIsDefinedInItsFile relies on the same rule when it looks such tables up
        // in the main file.
        EXPECT_EQ(findTable(name, DatabaseFile::Scratch), nullptr)
            << name << " is derived from the main table, not defined twice";
    }
    // The general tests walk allTables(), so a table present in its own file's list but absent
    // from there would escape them. The three counts must add up to its length, which leaves the
    // scratch copies out of the sum.
    EXPECT_EQ(
        scratchTables().size() + mainTables().size() + queryTables().size(), allTables().size());
}

// Identifiers the engine assigns on insertion, and the fields that only refer to one: a row
// that refers must not get a number of its own.
struct IdentifierCase {
    const char* id;
    const char* field; // TABLE.FIELD
    bool assigned;
};
// The same name can stand on both sides: PAGAM.IDPAG is numbered by the engine, while
// PAGAM_RISOLTI.IDPAG repeats that number to say which due date was settled.
const IdentifierCase kIdentifiers[] = {
    {"order_header", "VENDITE.ID_KEY", true},
    {"invoice_header", "FATTURE.ID_KEY", true},
    {"due_date", "PAGAM.IDPAG", true},
    {"collection", "RISOLTI.IDRIS", true},
    {"activity", "NOTECLI.ID_ATTIV", true},
    {"linked_file", "LINK_DOCUMENTI.ID_LINK", true},
    {"contact", "CONTATTI_DITTE.ID_CONTATTO", true},
    {"commission_invoice", "FATTPROV.ID_RIGA", true},
    {"bank_account", "BANCHE.ID", true},
    {"promotion_client_rule", "PROMO_CLIENTI.IDREC", true},
    {"promotion_product_rule", "PROMO_PRODOTTI.IDREC", true},
    {"transfer_profile", "PROFTRASF.IDPROF", true},
    {"order_row", "DETT_ORD.ID_KEY", false},
    {"invoice_row", "DETT_FAT.ID_KEY", false},
    {"row_invoiced_by", "DETT_ORD.ID_FAT", false},
    {"row_from_order", "DETT_FAT.ID_ORD", false},
    {"due_date_invoice", "PAGAM.ID_FAT", false},
    {"applied_due_date", "PAGAM_RISOLTI.IDPAG", false},
    {"applied_collection", "PAGAM_RISOLTI.IDRIS", false},
    {"riba_due_date", "RIBA.IDPAG", false},
    {"greige_order", "IMPGREG.ID_KEY", false},
    {"profile_table", "DETTPROF.IDPROF", false},
    {"file_activity", "LINK_DOCUMENTI.ID_ATTIV", false},
};

class Identifier : public ::testing::TestWithParam<IdentifierCase> { };

TEST_P(Identifier, AssignedOnlyWhereTheRowIsNumbered)
{
    const FieldSpec* f = qualifiedField(GetParam().field);
    ASSERT_NE(f, nullptr) << GetParam().field;
    // Required on both sides, so that a field that refers can hold any number the engine assigns.
    EXPECT_EQ(f->type, FieldType::Long);
    // An equality, so it fails both when a numbered row loses its AutoNumber and when a referring
    // field gains one. In the second case the engine would put in a number of its own and the link
    // to the other row would be lost.
    EXPECT_EQ(f->autoIncrement, GetParam().assigned);
}

INSTANTIATE_TEST_SUITE_P(Schema, Identifier, ::testing::ValuesIn(kIdentifiers),
    [](const auto& info) { return std::string(info.param.id); });

TEST(SchemaFiles, DocumentHeadersArePrimaryKeyedOnTheirIdentifier)
{
    for (const char* table : {"VENDITE", "FATTURE"}) {
        const TableSpec* t = findTable(table);
        ASSERT_NE(t, nullptr);
        // A primary index is required here, although in general a table may do without one.
        const IndexSpec* p = primaryIndex(*t);
        ASSERT_NE(p, nullptr) << table;
        // Exactly one field: with a second field in the key, two headers could share an ID_KEY,
        // and the document rows, which refer to their header by that number alone, would belong to
        // both.
        ASSERT_EQ(p->fields.size(), 1u) << table;
        EXPECT_TRUE(sameName(p->fields[0].name, "ID_KEY")) << table;
    }
}

} // namespace
} // namespace ordivo::schema

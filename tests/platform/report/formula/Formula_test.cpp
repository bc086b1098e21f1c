// The formula language: expressions and their values, record selections as the program's windows
// write them, syntax errors with their positions, and what a formula tells the engine it reads.
#include "platform/report/formula/Formula.h"

#include "FormulaTestRecord.h"
#include "platform/vb/Clock.h"
#include "platform/vb/ExpressionLimits.h"
#include "platform/vb/Strings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>

using namespace ordivo::report::formula;
using ordivo::vb::Variant;

namespace {

// Runs formula texts through parsing, evaluation, record selection and translation to SQL, and
// compares the value or the error with what is expected. Most cases sit in tables of structs, with
// a parameterised test that takes one row at a time. Tests that evaluate build a fresh
// sampleRecord(), so variables set by one table row cannot reach another. The two tables with rows
// that read CurrentDate run under a pinned clock. The remaining tests cover size limits and the
// lists of names a formula reads.
Variant day(int y, int m, int d) { return Variant::date(QDate(y, m, d)); }

// Expected results in the tables below are worked out from these values, so changing one field can
// alter several cases. Null fields are set explicitly because a field missing from the record
// throws instead of reading as null.
std::unique_ptr<test::TestRecord> sampleRecord()
{
    auto r = std::make_unique<test::TestRecord>();
    r->set("CLIENTI.RAGSOC", "Rossi");
    r->set("CLIENTI.INDIR", "Via Roma 1");
    r->set("CLIENTI.CAP", "20100");
    r->set("CLIENTI.LOC", "Milano");
    // Null, not an empty text: comparing it with 'MI' gives null, and the joined address becomes
    // null as a whole.
    r->set("CLIENTI.PROV", Variant::null());
    r->set("CLIENTI.TEL_UF", "02 1234");
    // One character per weekday from Monday: positions 1 and 3 hold '1', so the closing days read
    // LUN-MER-.
    r->set("CLIENTI.GGCHIUSURA", "1010000");
    r->set("CLIENTI.ZONA", "Z1");
    r->set("CLIENTI.CATEG", "ABC");
    // A text, so the formulas pass it through Val before adding it to a date. Thirty days after 10
    // February 2024, a leap year, is 11 March.
    r->set("CLIENTI.PERIODICITA", "30");
    r->set("CLIENTI.DATA_ULT", day(2024, 2, 10));
    r->set("NOTECLI.DATA", Variant::date(QDateTime(QDate(2025, 3, 7), QTime(9, 5))));
    r->set("NOTECLI.COSTO", 1250);
    r->set("PAGAM.SCADENZA", day(2024, 3, 15));
    r->set("PAGAM.DATPAG", Variant::null());
    r->set("PAGAM.DATAPAG_PROVV_AGE", day(2024, 3, 25));
    r->set("PAGAM.NUMFAT_PROVV", Variant::null());
    r->set("PAGAM.IMPORTO", 100.5);
    r->set("PAGAM.PAGATO", 0.0);
    r->set("DETT_ORD.CODCLI", "C1");
    r->set("DETT_ORD.DATA", day(2026, 5, 4));
    // With LIB2 at 4, @Conta gives 10 - 4 = 6, and the delivered share 4 / 10 just meets the 40 /
    // 100 limit.
    r->set("DETT_ORD.QTA", 10.0);
    r->set("DETT_ORD.LIB2", 4.0);
    r->set("DETT_ORD.PESO", 2.5);
    r->set("DETT_ORD.DITTA", "X1");
    r->set("VENDITE.TIPODEP", "Ordine");
    r->set("VENDITE.CODAGE", "A1");
    r->set("VENDITE.STAGIONE", "B");
    r->set("VENDITE.ID_KEY", Variant::null());
    r->set("PRODOTTI.GIACENZA", 3.0);
    r->set("PRODOTTI.SCMIN", 8.0);
    r->set("PRODOTTI.FORNITORE", "X1");
    r->set("PRODOTTI.LINEA", "L2");
    r->set("RILPREZZI.CODDITTA", "D2");
    r->set("RILPREZZI.DATARIL", day(2024, 2, 1));
    r->set("RIBA.NUMDISP", 12);
    r->set("RIBA.FLAG", "I");
    r->set("DETT_MAG.DATADOC", day(2024, 1, 20));
    r->set("CONFIG.DATA1", day(2024, 1, 1));
    r->set("CONFIG.DATA2", day(2024, 3, 31));
    r->set("MOVMAG.CF", "c");
    r->set("FATTPROV.DATA", day(2024, 2, 29));
    // The amount_sum row works out as (1000 + 10 + 0) * 2 - 80 * 2 = 1860.
    r->set("FATTPROV.IMPON", 1000.0);
    r->set("FATTPROV.VAL3", 10.0);
    r->set("FATTPROV.VAL4", 0.0);
    r->set("FATTPROV.ENASARCO", 80.0);
    r->set("FATTPROV.FATTCONV", 2.0);
    r->set("PROMO_DEFINIZIONI.CODICE", "P1");
    r->set("PROMO_DEFINIZIONI.DESCR", "Estate");
    r->set("PROMO_DEFINIZIONI.SI_DATA_INI", day(2024, 6, 1));
    r->set("PROMO_DEFINIZIONI.SI_DATA_FINE", day(2024, 6, 30));
    r->set("PROMO_DEFINIZIONI.SO_DATA_INI", Variant::null());
    r->formulas.setText(QStringLiteral("Conta"), QStringLiteral("{DETT_ORD.QTA} - {DETT_ORD.LIB2}"));
    r->formulas.setText(QStringLiteral("ExtFattConv"), QStringLiteral("'0,5000000000'"));
    r->formulas.setText(QStringLiteral("Diff_provv"), QStringLiteral("0"));
    r->formulas.setText(QStringLiteral("CalcVar"), QStringLiteral("2"));
    // Stored directly, not added up: @Conta itself gives 6 here, so a result of 8 shows that the
    // value came from the summary lookup. The percentage row uses it as 2 / 8 * 100 = 25. The key
    // has no blank after the bar, even where the formula writes one after its comma.
    r->sums[QStringLiteral("{@Conta}|{CLIENTI.RAGSOC}")] = Variant(8.0);
    r->parameters[QStringLiteral("Anno")] = Variant(2024);
    r->specials[SpecialField::PageNumber] = Variant(2);
    r->specials[SpecialField::TotalPageCount] = Variant(5);
    return r;
}

bool sameValue(const Variant& actual, const Variant& expected)
{
    // Decimal results such as 1.01 have no exact binary form, so two numbers match within a fixed
    // 1e-9. Other pairs use Variant equality, which has to treat two nulls as equal for the null
    // rows to pass.
    if (actual.isNumber() && expected.isNumber())
        return std::fabs(actual.number() - expected.number()) < 1e-9;
    return actual == expected;
}

struct ExprCase {
    // Becomes part of the test's name, so it must be unique in its table and use only letters,
    // digits and underscores.
    const char* id;
    const char* text;
    Variant expected;
};

// GoogleTest finds this overload through the argument's namespace and prints the id for a
// parameter; without it the struct would be shown as raw bytes.
void PrintTo(const ExprCase& c, std::ostream* os) { *os << c.id; }

// Several rows fix a rule that is easy to break. Powers group from the right, so 2^3^2 is 2^9 =
// 512, and minus applies after the power, so -2^2 is -4. The percent operator gives the left side
// as a percentage of the right: 50 / 200 * 100 = 25. Null spreads through comparisons, joins and
// function arguments, but null and false is false, null or true is true, and a null condition
// takes the else branch. Text positions count from 1.
const ExprCase kExpressions[] = {
    // operators and literals
    {"precedence", "1+2*3", 7.0},
    {"parentheses", "(1+2)*3", 9.0},
    {"power_right_to_left", "2^3^2", 512.0},
    {"minus_before_power", "-2^2", -4.0},
    {"leading_point_number", "{DETT_ORD.PESO}* .5", 1.25},
    {"percent_operator", "50 % 200", 25.0},
    {"mod_and_whole_division", "7 mod 3 + 7 \\ 2", 4.0},
    {"apostrophe_doubled", "'l''ape'", "l'ape"},
    {"double_quote_doubled", "\"a\"\"b\"", "a\"b"},
    {"ampersand_writes_number_as_text", "'N. ' & 5", "N. 5,00"},
    {"plus_joins_texts", "'a' + 'b'", "ab"},
    {"text_compare_ignores_case", "'abc' = 'ABC'", true},
    {"and_before_or", "true or false and false", true},
    {"not_before_and", "not 1 = 2 and true", true},
    {"keywords_any_case", "NOT (1=1) Or TRUE", true},
    {"in_list", "'B' in ['A','B']", true},
    {"not_in_list", "'C' in ['A','B']", false},
    {"in_range", "3 in 1 to 5", true},
    {"in_range_open_top", "5 in 1 to_ 5", false},
    {"in_text_is_substring", "'ss' in 'Rossi'", true},
    {"startswith", "'Rossi' startswith 'RO'", true},
    // statements and variables
    {"if_else", "if 1 > 2 then 'a' else 'b'", "b"},
    {"if_without_else_text", "if false then 'a'", ""},
    {"if_without_else_number", "if false then 5", 0.0},
    {"last_statement_is_value", "numbervar x := 2; x := x * 3; x", 6.0},
    {"local_variable", "local stringvar s := 'a'; s + 'b'", "ab"},
    {"parenthesised_statements", "numbervar n; if true then (n := 1; n := n + 1); n", 2.0},
    {"comment_to_line_end", "1 + // una nota\n2", 3.0},
    {"text_index", "'Rossi'[2]", "o"},
    {"text_index_range", "'Rossi'[2 to 4]", "oss"},
    // a short text gives nothing rather than stopping the print
    {"text_index_past_end", "'ab'[5]", ""},
    {"array_index", "stringvar array a := ['x','y']; a[2]", "y"},
    {"array_ubound", "numbervar array a := [4, 5, 6]; UBound(a)", 3.0},
    // fields and nulls
    {"field", "{CLIENTI.RAGSOC}", "Rossi"},
    {"isnull_field", "isnull({CLIENTI.PROV})", true},
    {"null_comparison_is_null", "{CLIENTI.PROV} = 'MI'", Variant::null()},
    {"null_and_false_is_false", "{CLIENTI.PROV} = 'MI' and false", false},
    {"null_or_true_is_true", "{CLIENTI.PROV} = 'MI' or true", true},
    {"null_condition_takes_else", "if {CLIENTI.PROV} = 'MI' then 1 else 2", 2.0},
    {"null_ampersand_is_null", "'x' & {CLIENTI.PROV}", Variant::null()},
    {"null_function_argument", "UpperCase({CLIENTI.PROV})", Variant::null()},
    {"address_with_null_province",
     "{CLIENTI.INDIR}+' '+{CLIENTI.CAP}+' '+{CLIENTI.LOC}+' ('+{CLIENTI.PROV}+')'",
     Variant::null()},
    {"closing_days",
     "stringvar Risp:='';IF {CLIENTI.GGCHIUSURA}[1]='1' THEN Risp:=Risp + 'LUN-';"
     "IF {CLIENTI.GGCHIUSURA}[2]='1' THEN Risp:=Risp + 'MAR-';"
     "IF {CLIENTI.GGCHIUSURA}[3]='1' THEN Risp:=Risp + 'MER-';"
     "IF {CLIENTI.GGCHIUSURA}[7]='1' THEN Risp:=Risp + 'DOM-';Risp",
     "LUN-MER-"},
    {"days_late_unpaid",
     "if not isnull({PAGAM.DATPAG}) then {PAGAM.DATPAG}-{PAGAM.SCADENZA} else 0", 0.0},
    {"days_between_dates", "{PAGAM.DATAPAG_PROVV_AGE}-{PAGAM.SCADENZA}", 10.0},
    {"date_plus_days", "{CLIENTI.DATA_ULT} + Val({CLIENTI.PERIODICITA})", day(2024, 3, 11)},
    {"invoice_reference_null", "('N.' + {PAGAM.NUMFAT_PROVV} + '  emessa il  ' + "
                               "totext({PAGAM.SCADENZA}))",
     Variant::null()},
    {"amount_sum",
     "0+({FATTPROV.IMPON}+{FATTPROV.VAL3}+{FATTPROV.VAL4})*{FATTPROV.Fattconv}"
     "-{FATTPROV.ENASARCO}*{FATTPROV.Fattconv}",
     1860.0},
    // dates
    {"date_literal_range",
     "{PAGAM.SCADENZA} >= Date(2024,3,1) and {PAGAM.SCADENZA} <= Date(2024,3,31)", true},
    {"date_with_blank_before_parenthesis", "{RILPREZZI.DATARIL}>=Date (2024,1,1)", true},
    {"empty_date_is_null", "isnull(Date(0,0,0))", true},
    {"date_of_datetime_drops_time", "Date({NOTECLI.DATA}) = Date(2025,3,7)", true},
    {"date_value_of_text", "DateValue('07/03/2025 09:05')", day(2025, 3, 7)},
    {"current_date", "{PAGAM.SCADENZA} < CurrentDate", true},
    {"month_name", "monthname(MONTH({FATTPROV.DATA}))", "febbraio"},
    {"quarter_caption", "'Trim. '+ cstr(DATEPART('q',{FATTPROV.DATA}),0)", "Trim. 1"},
    {"four_month_caption", "'Quad. '+cstr(1+int((month({FATTPROV.DATA})-1)/4),0)", "Quad. 1"},
    // the engine's own rule: whole numbers in ToText keep the thousands separator
    {"year_caption_keeps_grouping", "cstr(Year({FATTPROV.DATA}),0)", "2.024"},
    {"year_caption_without_grouping", "ToText(Year({FATTPROV.DATA}),0,'')", "2024"},
    {"date_add_month_end", "DateAdd('m', 1, Date(2024,1,31))", day(2024, 2, 29)},
    {"date_diff_days", "DateDiff('d', Date(2024,1,1), Date(2024,3,1))", 60.0},
    {"datetime_parts", "Hour(DateTime(2024,1,2,13,45,0)) * 100 + Minute(DateTime(2024,1,2,13,45,0))",
     1345.0},
    {"day_of_week_sunday_first", "DayOfWeek(Date(2024,3,17))", 1.0},
    // conversions
    {"totext_date_pattern", "ToText({PAGAM.SCADENZA},'dd/MM/yy')", "15/03/24"},
    {"totext_date_default", "totext({PAGAM.SCADENZA})", "15/03/2024"},
    {"totext_hours_minutes", "totext({NOTECLI.DATA},'HH:mm')", "09:05"},
    {"totext_month_name_year", "totext({NOTECLI.DATA},'MMMM yyyy')", "marzo 2025"},
    {"totext_short_month_and_time", "totext({NOTECLI.DATA},'dd/MMM HH:mm')", "07/mar 09:05"},
    {"cstr_amount", "cstr({NOTECLI.COSTO})", "1.250,00"},
    {"totext_number_default", "ToText(1234.5)", "1.234,50"},
    {"totext_decimals", "ToText(1234.567, 1)", "1.234,6"},
    {"totext_pattern", "ToText(0.5, '0.000')", "0,500"},
    {"totext_separators", "ToText(1234.5, 2, '', '.')", "1234.50"},
    {"tonumber_point", "tonumber('0.5000000000')", 0.5},
    {"tonumber_comma", "ToNumber({@ExtFattConv})", 0.5},
    {"tonumber_italian_grouping", "ToNumber('1.234,5')", 1234.5},
    {"val_stops_at_comma", "Val('12,5')", 12.0},
    {"isdate_of_date_text", "IsDate(Cstr({CLIENTI.DATA_ULT}))", true},
    {"isdate_of_null", "isdate(ToText({PROMO_DEFINIZIONI.SO_DATA_INI}))", false},
    // numbers: halves away from zero on the printed value
    {"round_half_up", "Round(2.5)", 3.0},
    {"round_half_up_negative", "Round(-2.5)", -3.0},
    {"round_printed_value", "Round(1.005, 2)", 1.01},
    {"round_to_tens", "Round(1250, -2)", 1300.0},
    {"abs_round_threshold", "abs(round(-0.004,2))>0.01", false},
    {"truncate", "Truncate(1.159, 2)", 1.15},
    {"truncate_exact_decimal", "Truncate(1.15, 2)", 1.15},
    {"remainder", "Remainder(7, 3)", 1.0},
    // text
    {"left_and_mid", "Left('Rossi',2) + Mid('Rossi',3,2)", "Ross"},
    {"instr", "InStr('Rossi','s')", 3.0},
    {"replace", "Replace('a-b-c','-','/')", "a/b/c"},
    {"replicate", "ReplicateString('ab',3)", "ababab"},
    {"length_of_space", "Length(Space(3))", 3.0},
    {"trim", "Trim('  a  ')", "a"},
    {"upper_accented", "UpperCase('città')", "CITTÀ"},
    {"chr_13", "Len('a'+chr(13)+'b')", 3.0},
    {"iif", "IIF(1>2,'a','b')", "b"},
    // formulas, summaries, parameters and page counters
    {"formula_reference", "{@Conta} + 1", 7.0},
    {"formula_reference_any_case", "{@conta}", 6.0},
    {"summary_by_group", "Sum ({@Conta}, {CLIENTI.RAGSOC})", 8.0},
    {"percent_variation",
     "if Sum ({@Conta},{CLIENTI.RAGSOC})=0 then '-' else "
     "cstr({@CalcVar}/Sum ({@Conta},{CLIENTI.RAGSOC})*100)+' %'",
     "25,00 %"},
    {"parameter", "{?Anno} + 1", 2025.0},
    {"page_n_of_m", "'Pagina ' & ToText(PageNumber,0) & ' di ' & ToText(TotalPageCount,0)",
     "Pagina 2 di 5"},
    {"conversion_prelude",
     "Numbervar FCExt;\rFCExt:=tonumber({@ExtFattConv});\rif FCExt=0 then FCExt:=1 ;\r"
     "{DETT_ORD.PESO}*FCExt",
     1.25},
    {"promotion_caption",
     "stringvar Buff:={PROMO_DEFINIZIONI.CODICE}+' - '+{PROMO_DEFINIZIONI.DESCR};"
     "if not isnull({PROMO_DEFINIZIONI.SI_DATA_INI}) then "
     "Buff:=Buff+chr(13)+'Sell-In: dal '+ToText({PROMO_DEFINIZIONI.SI_DATA_INI},'dd/MM/yy')"
     "+' al '+totext({PROMO_DEFINIZIONI.SI_DATA_FINE},'dd/MM/yy');"
     "if isdate(ToText({PROMO_DEFINIZIONI.SO_DATA_INI})) then "
     "Buff:=Buff+'  -  Sell-out: dal '+ToText({PROMO_DEFINIZIONI.SO_DATA_INI},'dd/MM/yy');"
     "Buff",
     "P1 - Estate\rSell-In: dal 01/06/24 al 30/06/24"},
};

class ExpressionTest : public ::testing::TestWithParam<ExprCase> {};

TEST_P(ExpressionTest, Evaluates)
{
    // Pinned before evaluating, so CurrentDate does not depend on the day of the run; the due date
    // of 15 March 2024 lies before it.
    const ordivo::vb::PinnedClock clock(QDateTime(QDate(2024, 6, 1), QTime(10, 0)));
    const ExprCase& c = GetParam();
    auto record = sampleRecord();
    const Variant actual = Formula::parse(QString::fromUtf8(c.text)).evaluate(*record);
    // EXPECT_TRUE alone would report only false, so the formula and both values are added to the
    // message.
    EXPECT_TRUE(sameValue(actual, c.expected))
        << c.text << "\n got " << actual.debugText().toStdString() << "\n want "
        << c.expected.debugText().toStdString();
}

// The lambda names each case after its id, giving Formula/ExpressionTest.Evaluates/precedence
// instead of a bare index.
INSTANTIATE_TEST_SUITE_P(Formula, ExpressionTest, ::testing::ValuesIn(kExpressions),
                         [](const auto& info) { return std::string(info.param.id); });

struct SelectionCase {
    const char* id;
    const char* text;
    // A condition that comes out null counts as not selected: with NUMFAT_PROVV null, comparing it
    // with '' by <> is null, so the record is left out.
    bool selected;
};

void PrintTo(const SelectionCase& c, std::ostream* os) { *os << c.id; }

// Selections as the program's windows build them, spacing and letter case included.
const SelectionCase kSelections[] = {
    {"orders_of_agent_in_period",
     "not(isnull({DETT_ORD.CODCLI}))and {VENDITE.TIPODEP}='Ordine'  and {DETT_ORD.DATA} >= "
     "Date(2026,1,1) and {DETT_ORD.DATA} <= Date(2026,12,16)and {VENDITE.CODAGE}='A1'",
     true},
    {"other_agent", "{VENDITE.TIPODEP} = 'Ordine' AND {VENDITE.CODAGE}='A2'", false},
    {"stock_below_half_minimum",
     "{PRODOTTI.GIACENZA}<=({PRODOTTI.SCMIN}* .5) and {PRODOTTI.FORNITORE}='X1'", true},
    {"double_blank_after_and", "{PRODOTTI.FORNITORE}='X1' AND  {PRODOTTI.LINEA}='L2'", true},
    {"leading_blank", " {PRODOTTI.GIACENZA}>0", true},
    {"true_then_conditions", "TRUE AND {DETT_ORD.DITTA}='X1' ", true},
    {"seasons_in_double_quotes",
     "({VENDITE.STAGIONE}=\"A\" OR {VENDITE.STAGIONE}=\"B\")  AND {CLIENTI.RAGSOC}=\"Rossi\" ",
     true},
    {"party_letter_either_case",
     "{DETT_MAG.DATADOC} >= {CONFIG.DATA1} and {DETT_MAG.DATADOC} <= {CONFIG.DATA2} "
     "and ({MOVMAG.CF}='C' or {MOVMAG.CF}='c') ",
     true},
    {"formula_not_zero", "{@Diff_provv} <> 0", false},
    {"null_key_not_listed", "not isnull({VENDITE.ID_KEY})", false},
    {"null_text_compare_not_selected", "{PAGAM.NUMFAT_PROVV}<>''", false},
    {"null_or_empty", "(ISNULL({PAGAM.NUMFAT_PROVV}) OR {PAGAM.NUMFAT_PROVV}='') ", true},
    {"null_province_upper", "ucase({CLIENTI.PROV})='MI'", false},
    {"null_or_blank_province", "NOT (ISNULL({CLIENTI.PROV}) OR {CLIENTI.PROV}='')", false},
    {"number_typed_with_blanks", "{RIBA.NUMDISP} =  12  and {RIBA.FLAG} = 'I'", true},
    {"unpaid_and_overdue",
     "((ISNULL({PAGAM.DATPAG}) AND {PAGAM.SCADENZA}<CurrentDate) OR (NOT ISNULL({PAGAM.DATPAG})"
     " AND {PAGAM.SCADENZA}<{PAGAM.DATPAG}))",
     true},
    {"visit_due_in_period",
     "Val({CLIENTI.PERIODICITA}) > 0 AND IsDate(Cstr({CLIENTI.DATA_ULT})) and "
     "({CLIENTI.DATA_ULT} + Val({CLIENTI.PERIODICITA})) >= date(2024,3,1) and "
     "({CLIENTI.DATA_ULT} + Val({CLIENTI.PERIODICITA})) <= date(2024,3,31)",
     true},
    {"price_survey_arrays",
     "stringVar array MatDitte := ['D1','D2'];\rstringVar array MatZone:= ['Z9'];\r"
     "{RILPREZZI.DATARIL}>=Date (2024,1,1) AND {RILPREZZI.DATARIL}<=Date (2024,6,30)  AND "
     "({RILPREZZI.CODDITTA} in MatDitte)  AND not({CLIENTI.ZONA} in MatZone) ",
     true},
    {"delivered_share",
     " {DETT_ORD.QTA}<>0 AND ({DETT_ORD.LIB2}/{DETT_ORD.QTA})>=(40/100)", true},
    {"abs_amounts", "ABS({PAGAM.PAGATO}) < ABS({PAGAM.IMPORTO})", true},
    {"blank_selects_all", "  ", true},
};

class SelectionTest : public ::testing::TestWithParam<SelectionCase> {};

TEST_P(SelectionTest, SelectsAsExpected)
{
    // With today at 1 June 2024, the payment due on 15 March and still without a payment date is
    // overdue, as unpaid_and_overdue expects.
    const ordivo::vb::PinnedClock clock(QDateTime(QDate(2024, 6, 1), QTime(10, 0)));
    const SelectionCase& c = GetParam();
    auto record = sampleRecord();
    // Unlike evaluate(), selects() has to settle on a plain true or false; a text of blanks only
    // sets no condition and selects the record.
    EXPECT_EQ(Formula::parse(QString::fromUtf8(c.text)).selects(*record), c.selected) << c.text;
}

INSTANTIATE_TEST_SUITE_P(Formula, SelectionTest, ::testing::ValuesIn(kSelections),
                         [](const auto& info) { return std::string(info.param.id); });

TEST(FormulaSelection, ValueThatIsNotTrueOrFalseIsAnError)
{
    auto record = sampleRecord();
    // The field holds the text "Rossi". Such a result is refused, whereas a null result is merely
    // not selected.
    EXPECT_THROW(Formula::parse(QStringLiteral("{CLIENTI.RAGSOC}")).selects(*record),
                 FormulaError);
}

struct SyntaxCase {
    const char* id;
    const char* text;
    // Counted from 0 in characters of the text. When something is missing at the end it equals the
    // text's length: "(1 + 2" has six characters and the missing bracket is reported at 6.
    int position;
    // Only the beginning is compared, so the rest of a message may carry details such as the name
    // involved.
    const char* messageStart;
};

void PrintTo(const SyntaxCase& c, std::ostream* os) { *os << c.id; }

// An unclosed text or brace is reported where it opens, not where the input ends: the quote in
// unclosed_text is at 8. A wrong argument count points at the function name. In empty_number_typed
// the number is missing, so the parser meets "and" at 18 where it needs an expression; this is
// what a window writes when its number box is left empty.
const SyntaxCase kSyntaxErrors[] = {
    {"unclosed_text", "{A.B} = 'abc", 8, "Testo non chiuso"},
    {"unclosed_brace", "{A.B = 1", 0, "Manca la }"},
    {"field_without_table", "{CLIENTI} = 1", 0, "Campo non valido"},
    {"missing_parenthesis", "(1 + 2", 6, "Atteso )"},
    {"extra_parenthesis", "1)", 1, "Parentesi ) senza apertura"},
    {"unknown_function", "1 + Foo(2)", 4, "Nome sconosciuto"},
    {"invalid_character", "1 $ 2", 2, "Carattere non valido"},
    {"missing_then", "if 1 = 1 'a'", 9, "Atteso then"},
    {"operator_at_end", "1 +", 3, "Espressione attesa"},
    {"empty_number_typed", "{RIBA.NUMDISP} =  and {RIBA.FLAG} = 'I'", 18, "Espressione attesa"},
    {"two_values_without_separator", "1 2", 2, "Atteso ;"},
    {"undeclared_variable", "x := 1", 0, "Variabile non dichiarata"},
    {"wrong_argument_count", "Left('a')", 0, "Numero di argomenti errato"},
    {"unclosed_list", "'a' in ['a', 'b'", 16, "Atteso ]"},
    {"declaration_without_name", "numbervar := 1", 10, "Atteso il nome"},
};

class SyntaxTest : public ::testing::TestWithParam<SyntaxCase> {};

TEST_P(SyntaxTest, ReportsPositionAndText)
{
    const SyntaxCase& c = GetParam();
    const auto error = Formula::syntaxCheck(QString::fromUtf8(c.text));
    // ASSERT ends the test here, because the lines below read through the optional.
    ASSERT_TRUE(error.has_value()) << c.text;
    EXPECT_EQ(error->position, c.position) << error->message.toStdString();
    EXPECT_TRUE(error->message.startsWith(QString::fromUtf8(c.messageStart)))
        << error->message.toStdString();
    // The same text goes through parse(), which throws where syntaxCheck() returns the error; both
    // must give the same position.
    try {
        Formula::parse(QString::fromUtf8(c.text));
        ADD_FAILURE() << "parse accepted " << c.text;
    } catch (const FormulaError& e) {
        EXPECT_EQ(e.position(), c.position);
        EXPECT_EQ(e.number(), err::FormulaError);
    }
}

INSTANTIATE_TEST_SUITE_P(Formula, SyntaxTest, ::testing::ValuesIn(kSyntaxErrors),
                         [](const auto& info) { return std::string(info.param.id); });

TEST(FormulaSyntax, DeepNestingIsRefusedNotACrash)
{
    // The brackets balance and hold a valid number, so the depth is the only reason to refuse this
    // text.
    const QString deep = QString(100000, u'(') + u'1' + QString(100000, u')');
    const auto error = Formula::syntaxCheck(deep);
    ASSERT_TRUE(error.has_value());
    EXPECT_TRUE(error->message.startsWith(QStringLiteral("Formula troppo annidata")));
    // Repeated minus signs nest one inside another just as brackets do, without any bracket to
    // count. The next check keeps the limit from being set so low that 20 levels fail.
    EXPECT_TRUE(Formula::syntaxCheck(QString(100000, u'-') + u'1').has_value());
    EXPECT_FALSE(Formula::syntaxCheck(QString(20, u'(') + u'1' + QString(20, u')')).has_value());
}

// The first term counts towards terms, so op is added terms - 1 times: three terms of "1" and " +
// 1" give "1 + 1 + 1". With an empty first text, only the repeated part remains.
QString chain(const QString& first, const QString& op, int terms)
{
    QString text = first;
    for (int i = 1; i < terms; ++i)
        text += op;
    return text;
}

// A long chain, or chains stacked in brackets, is refused before evaluating, translating into
// SQL or freeing it could exhaust the stack; one within the limit still works everywhere.
TEST(FormulaSyntax, OverlongChainsAreRefusedNotACrash)
{
    QString stacked = QStringLiteral("1");
    // Each level puts the text so far in brackets behind a minus and adds 599 more additions. No
    // single chain here nears the 100000 terms of the flat ones, but over 100 levels they stack up
    // to 59900 additions.
    for (int level = 0; level < 100; ++level)
        stacked = "-(" + stacked + ")" + chain(QString(), QStringLiteral(" + 1"), 600);
    for (const QString& text :
         {chain(QStringLiteral("1"), QStringLiteral(" + 1"), 100000),
          chain(QStringLiteral("'a'"), QStringLiteral(" & 'a'"), 100000),
          chain(QStringLiteral("{DETT_ORD.QTA} = 1"), QStringLiteral(" or {DETT_ORD.QTA} = 1"),
                100000),
          stacked}) {
        const auto error = Formula::syntaxCheck(text);
        ASSERT_TRUE(error.has_value()) << text.left(40).toStdString();
        // Either limit may be met first, depending on the shape of the text, so both messages are
        // accepted.
        EXPECT_TRUE(error->message.startsWith(QStringLiteral("Formula troppo complessa")) ||
                    error->message.startsWith(QStringLiteral("Formula troppo annidata")))
            << error->message.toStdString();
    }
    auto record = sampleRecord();
    // Ten below the limit leaves room for the levels that a formula built around the chain adds,
    // such as the comparison in the last check.
    const int terms = ordivo::vb::kMaxExpressionHeight - 10;
    const Formula sum = Formula::parse(chain(QStringLiteral("1"), QStringLiteral(" + 1"), terms));
    // The terms are all 1, so the sum equals their number and a dropped term would show.
    EXPECT_EQ(sum.evaluate(*record).number(), terms);
    const Formula text = Formula::parse(chain(QStringLiteral("'a'"), QStringLiteral(" & 'a'"), terms));
    EXPECT_EQ(text.evaluate(*record).text().size(), terms);
    const Formula picked = Formula::parse(
        chain(QStringLiteral("{DETT_ORD.QTA} = 1"), QStringLiteral(" or {DETT_ORD.QTA} = 1"),
              terms / 2));
    EXPECT_TRUE(picked.toSqlWhere().has_value());
    // The whole sum becomes the right side of a comparison, so its tree is taller than the sum's
    // own and must still parse and translate.
    EXPECT_TRUE(Formula::parse("{DETT_ORD.QTA} = " + sum.text()).toSqlWhere().has_value());
}

TEST(FormulaSyntax, ValidTextHasNoError)
{
    EXPECT_FALSE(Formula::syntaxCheck(QStringLiteral("{A.B} = 'x' // nota")).has_value());
    // Empty text is valid, in line with a blank selection that takes the record.
    EXPECT_FALSE(Formula::syntaxCheck(QString()).has_value());
}

struct RunErrorCase {
    const char* id;
    const char* text;
    // Where evaluation failed, counted from 0, or -1 when the fault lies in the final result and
    // not at one place in the text.
    int position;
};

void PrintTo(const RunErrorCase& c, std::ostream* os) { *os << c.id; }

// Errors point at the part that failed. The division is reported at its operator, 19, not at the
// start of the expression, and the array case at the index 2 inside the brackets, position 28, not
// at the array's name.
const RunErrorCase kRunErrors[] = {
    {"division_by_zero", "1 + {DETT_ORD.QTA} / 0", 19},
    {"unknown_field", "{NESSUNA.TABELLA} = 1", 0},
    {"unknown_formula", "{@Manca}", 0},
    {"array_index_outside", "numbervar array a := [1]; a[2]", 28},
    {"tonumber_of_words", "ToNumber('abc')", 0},
    {"list_as_result", "[1, 2]", -1},
};

class RunErrorTest : public ::testing::TestWithParam<RunErrorCase> {};

TEST_P(RunErrorTest, StopsWithPosition)
{
    const RunErrorCase& c = GetParam();
    auto record = sampleRecord();
    // Parsing stays outside the try block: these texts are valid, and a syntax error here would
    // end the test as a failure instead of passing for the expected one.
    const Formula f = Formula::parse(QString::fromUtf8(c.text));
    try {
        f.evaluate(*record);
        ADD_FAILURE() << "no error for " << c.text;
    } catch (const FormulaError& e) {
        EXPECT_EQ(e.position(), c.position) << e.message().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Formula, RunErrorTest, ::testing::ValuesIn(kRunErrors),
                         [](const auto& info) { return std::string(info.param.id); });

// Texts past the run time's limit stop the formula with its error, before memory runs out.
TEST(FormulaRun, TextsBeyondTheLimitAreOutOfStringSpace)
{
    auto record = sampleRecord();
    // One text of this length is within the limit but two together exceed it, whether the limit is
    // odd or even: for a limit of 10 or 11 it is 6, and 6 + 6 = 12.
    const QString half = QString::number(ordivo::vb::kMaxStringLength / 2 + 1);
    // Growth comes by different routes: a huge count, joining two texts that fit alone, and
    // replacing. In the Replace row 100 blanks each become 700000 characters, 70 million in all.
    // The last two rows ask for a huge number of decimals and must end with the same error.
    for (const QString& text :
         {QStringLiteral("ReplicateString('x', 2000000000)"), QStringLiteral("Space(2000000000)"),
          QStringLiteral("Replace(Space(100), ' ', ReplicateString('ab', 350000))"),
          "StringVar s := Space(" + half + "); s & s", "StringVar s := Space(" + half + "); s + s",
          "Join([Space(" + half + "), Space(" + half + ")], '')",
          QStringLiteral("ToText(1, 2000000000)"), QStringLiteral("Round(1.5, 2000000000)")}) {
        try {
            Formula::parse(text).evaluate(*record);
            ADD_FAILURE() << "no error for " << text.toStdString();
        } catch (const FormulaError& e) {
            // The whole message is compared, so another formula error does not pass. An exception
            // of another type, such as a failed allocation, is not caught here and fails the test.
            EXPECT_EQ(e.message(), QStringLiteral("Spazio stringa esaurito")) << text.toStdString();
        }
    }
}

TEST(FormulaReads, ListsFieldsFormulasParametersAndSummariesOnce)
{
    // The text repeats names in different letter case, and the same Sum with and without a blank
    // after the comma, so that each repeat must fold into one entry.
    const Formula f = Formula::parse(QStringLiteral(
        "if Sum ({@Conta},{CLIENTI.RAGSOC})=0 then {?Anno} else {clienti.ragsoc} & "
        "{CLIENTI.RAGSOC} & {@CalcVar} & {@calcvar} & {PAGAM.IMPORTO} & "
        "Sum ({@Conta}, {CLIENTI.RAGSOC}) & Count({PAGAM.IMPORTO})"));
    ASSERT_EQ(f.fields().size(), 2u);
    // The spelling expected is that of the first direct reading. CLIENTI.RAGSOC stands earlier in
    // the text, but there it is the group of a summary.
    EXPECT_EQ(f.fields()[0], (FieldRef{QStringLiteral("clienti"), QStringLiteral("ragsoc")}));
    EXPECT_EQ(f.fields()[1], (FieldRef{QStringLiteral("PAGAM"), QStringLiteral("IMPORTO")}));
    // @Conta is absent because it appears only inside Sum, where it belongs to the summary;
    // @calcvar folds into CalcVar.
    EXPECT_EQ(f.formulas(), (std::vector<QString>{QStringLiteral("CalcVar")}));
    EXPECT_EQ(f.parameters(), (std::vector<QString>{QStringLiteral("Anno")}));
    ASSERT_EQ(f.summaries().size(), 2u);
    EXPECT_EQ(f.summaries()[0], (SummaryRef{SummaryKind::Sum, QStringLiteral("{@Conta}"),
                                            QStringLiteral("{CLIENTI.RAGSOC}"), QString()}));
    // A summary written without a group has an empty group text.
    EXPECT_EQ(f.summaries()[1], (SummaryRef{SummaryKind::Count, QStringLiteral("{PAGAM.IMPORTO}"),
                                            QString(), QString()}));
    EXPECT_FALSE(f.whilePrintingRecords());
    EXPECT_TRUE(Formula::parse(QStringLiteral("Whileprintingrecords;\rGlobal Numbervar Saldo;"))
                    .whilePrintingRecords());
}

}  // namespace

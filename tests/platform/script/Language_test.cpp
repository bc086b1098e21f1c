// The language as user scripts write it: each case runs a script and compares what it wrote.
#include "ScriptTestHost.h"

#include <gtest/gtest.h>

namespace ordivo::script::test {
namespace {

// In output, a comma separates the values of one Out.Add call and `|` separates calls. Numbers use
// a decimal comma too, so "3,5" for 7 / 2 is a single value while "3,2,-1" is three; tell them
// apart by counting the arguments in code.
struct LanguageCase {
    const char* id;
    const char* code;
    const char* output;
};

void PrintTo(const LanguageCase& c, std::ostream* os) { *os << c.id; }

// One fixture serves all the tables below, each under its own instantiation prefix, so an id has
// to be unique within its table but may return in another.
class Language : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(Language, WritesExpectedOutput)
{
    const LanguageCase& c = GetParam();
    const Ran ran = runScript(QString::fromUtf8(c.code));
    // The test stops here on an error, and the message gives its number, text and script line,
    // which says more than a comparison with cut-off output would.
    ASSERT_FALSE(ran.error) << ran.error->number() << " " << ran.error->what() << " at line "
                            << ran.error->line();
    // Both sides are decoded as UTF-8 because some expected texts hold the euro sign.
    EXPECT_EQ(ran.output, QString::fromUtf8(c.output));
}

// Power binds tighter than the minus sign, so -2 ^ 2 is -(2 ^ 2) = -4, and it groups from the
// left: (2 ^ 3) ^ 2 = 64. Mod takes the sign of its left operand, so -7 Mod 3 is -1. &HFFFF is
// read as a 16-bit value, giving -1, while &H10000 needs a Long and stays positive. Joining two
// Nulls gives Null, but "a" & Null gives "a". A date literal is month first unless the first
// number cannot be a month, as in #31/12/2024#.
const LanguageCase kExpressions[] = {
    {"precedence_mul_add", "Out.Add 1 + 2 * 3", "7"},
    {"unary_minus_below_power", "Out.Add -2 ^ 2", "-4"},
    {"power_left_to_right", "Out.Add 2 ^ 3 ^ 2", "64"},
    {"int_divide_and_mod", "Out.Add 17 \\ 5, 17 Mod 5, -7 Mod 3", "3,2,-1"},
    {"divide_is_floating", "Out.Add 7 / 2", "3,5"},
    {"concat_below_add", "Out.Add \"a\" & 1 + 2", "a3"},
    {"plus_on_texts_joins", "Out.Add \"1\" + \"2\"", "12"},
    {"plus_text_and_number_adds", "Out.Add \"1\" + 2", "3"},
    {"comparison_chain_with_not", "Out.Add Not 1 = 2, Not 1 = 1", "True,False"},
    {"and_or_precedence", "Out.Add True Or False And False", "True"},
    {"bitwise_on_numbers", "Out.Add 6 And 3, 6 Or 3, 6 Xor 3", "2,7,5"},
    {"null_propagates", "Out.Add Null + 1, IsNull(Null & Null), \"a\" & Null",
     "<Null>,True,a"},
    {"empty_is_zero_and_blank", "Out.Add x + 1, \"[\" & x & \"]\"", "1,[]"},
    {"hex_literals", "Out.Add &HFF, &HFFFF, &H10000", "255,-1,65536"},
    {"string_quotes_doubled", "Out.Add \"say \"\"hi\"\"\"", "say \"hi\""},
    {"date_literal_day_first_when_month_cannot_be",
     "Out.Add Day(#31/12/2024#), Month(#31/12/2024#)", "31,12"},
    {"date_literal_month_first", "Out.Add Day(#2/3/2024#), Month(#2/3/2024#)", "3,2"},
    {"bracketed_names", "[Totale netto] = 5\nOut.Add [Totale netto] * 2", "10"},
    {"names_ignore_case", "Dim Abc\nABC = 5\nOut.Add abc", "5"},
    {"constants_builtin", "Out.Add Len(vbCrLf), vbYesNo, vbTextCompare", "2,4,1"},
    {"typename_of_literals",
     "Out.Add TypeName(1), TypeName(70000), TypeName(1.5), TypeName(\"\"), TypeName(Empty), "
     "TypeName(Nothing)",
     "Integer,Long,Double,String,Empty,Nothing"},
};
// The lambda returns the id, so a failing case can be picked out by name, for example
// Expressions/Language.WritesExpectedOutput/hex_literals.
INSTANTIATE_TEST_SUITE_P(Expressions, Language, ::testing::ValuesIn(kExpressions),
                         [](const auto& info) { return std::string(info.param.id); });

// After a loop the counter is one step past the limit, so For i = 1 To 3 leaves 4. The limit is
// read once: setting n to 10 inside the loop still gives three rounds. The name after Next is not
// matched against the counter, since `For x ... Next i` runs. In a single-line If, statements
// after a colon belong to the branch they stand in, so with False both Out.Add 1 and Out.Add 2 are
// skipped. A Null condition takes the Else branch.
const LanguageCase kControlFlow[] = {
    {"if_elseif_else",
     "For i = 1 To 3\nIf i = 1 Then\nOut.Add \"one\"\nElseIf i = 2 Then\nOut.Add \"two\"\n"
     "Else\nOut.Add \"many\"\nEnd If\nNext",
     "one|two|many"},
    {"single_line_if_with_else", "x = 5\nIf x > 3 Then Out.Add \"big\" Else Out.Add \"small\"",
     "big"},
    {"single_line_if_several_statements",
     "If True Then Out.Add 1 : Out.Add 2 Else Out.Add 3\nOut.Add 4", "1|2|4"},
    {"single_line_if_false_runs_else_only",
     "If False Then Out.Add 1 : Out.Add 2 Else Out.Add 3 : Out.Add 4", "3|4"},
    {"null_condition_is_false", "If Null Then Out.Add \"t\" Else Out.Add \"f\"", "f"},
    {"select_case_lists_and_else",
     "For Each v In Array(1, 4, 9, \"x\")\nSelect Case v\nCase 1, 2\nOut.Add \"low\"\n"
     "Case 4 : Out.Add \"four\"\nCase Else\nOut.Add \"other\"\nEnd Select\nNext",
     "low|four|other|other"},
    {"for_step_down", "For i = 10 To 1 Step -3 : Out.Add i : Next", "10|7|4|1"},
    {"for_bounds_evaluated_once", "n = 3\nFor i = 1 To n\nn = 10\nOut.Add i\nNext", "1|2|3"},
    {"for_counter_after_loop", "For i = 1 To 3 : Next\nOut.Add i", "4"},
    {"for_fractional_step", "For x = 0 To 1 Step 0.5 : Out.Add x : Next i", "0|0,5|1"},
    {"exit_for_inside_nested_do",
     "For i = 1 To 5\nDo\nExit Do\nLoop\nIf i = 2 Then Exit For\nOut.Add i\nNext\nOut.Add \"end\"",
     "1|end"},
    {"do_while_before", "i = 0\nDo While i < 3\ni = i + 1\nLoop\nOut.Add i", "3"},
    {"do_until_after_runs_once", "i = 10\nDo\ni = i + 1\nLoop Until i > 5\nOut.Add i", "11"},
    {"do_loop_exit_do", "Do\nn = n + 1\nIf n = 4 Then Exit Do\nLoop\nOut.Add n", "4"},
    {"while_wend", "i = 1\nWhile i < 100\ni = i * 3\nWend\nOut.Add i", "243"},
    {"with_block_members",
     "With Out\n.Caption = \"T\"\n.Add .Caption & \"!\"\nEnd With", "T!"},
    {"line_continuation_and_comments",
     "x = 1 + _\n    2 ' comment\nRem another comment\nOut.Add x ' trailing", "3"},
    {"stop_does_nothing", "Out.Add 1\nStop\nOut.Add 2", "1|2"},
    {"colon_separated_statements", "a = 1 : b = 2 : Out.Add a + b", "3"},
    {"crlf_and_cr_line_breaks", "a = 1\r\nb = 2\rOut.Add a + b", "3"},
    {"for_each_over_object", "Out.Add \"a\"\nOut.Add \"b\"\nFor Each s In Out\nt = t & s\n"
                             "Next\nOut.Add t",
     "a|b|ab"},
};
INSTANTIATE_TEST_SUITE_P(ControlFlow, Language, ::testing::ValuesIn(kControlFlow),
                         [](const auto& info) { return std::string(info.param.id); });

// Parameters are by reference unless marked ByVal, so `Inc x` and `Call Inc(x)` both change x,
// taking it from 1 to 3. In `Inc (x)` the brackets make the argument an expression, and the
// procedure changes a copy. In `Show (1), 2` they enclose just the first argument. An undeclared
// name assigned in a Sub is local to it, so y is still empty afterwards. Procedures can be called
// above their definition.
const LanguageCase kProcedures[] = {
    {"byref_default_changes_caller",
     "Sub Inc(n)\nn = n + 1\nEnd Sub\nx = 1\nInc x\nCall Inc(x)\nOut.Add x", "3"},
    {"byval_leaves_caller", "Sub Inc(ByVal n)\nn = n + 1\nEnd Sub\nx = 1\nInc x\nOut.Add x", "1"},
    {"parentheses_pass_by_value",
     "Sub Inc(n)\nn = n + 1\nEnd Sub\nx = 1\nInc (x)\nOut.Add x", "1"},
    {"byref_expression_is_a_copy",
     "Sub Inc(n)\nn = n + 1\nEnd Sub\nx = 1\nInc x + 0\nOut.Add x", "1"},
    {"function_value_and_recursion",
     "Function Fact(n)\nIf n <= 1 Then\nFact = 1\nElse\nFact = n * Fact(n - 1)\nEnd If\n"
     "End Function\nOut.Add Fact(10)",
     "3628800"},
    {"exit_function_keeps_value",
     "Function F()\nF = 7\nExit Function\nF = 8\nEnd Function\nOut.Add F()", "7"},
    {"exit_sub", "Sub S()\nOut.Add 1\nExit Sub\nOut.Add 2\nEnd Sub\nS", "1"},
    {"locals_hide_globals",
     "x = \"global\"\nSub S()\nDim x\nx = \"local\"\nEnd Sub\nS\nOut.Add x", "global"},
    {"undeclared_in_sub_is_local",
     "Sub S()\ny = 5\nEnd Sub\nS\nOut.Add \"[\" & y & \"]\"", "[]"},
    {"procedure_defined_after_use", "Out.Add Twice(4)\nFunction Twice(v)\nTwice = v * 2\n"
                                    "End Function",
     "8"},
    {"call_with_several_arguments_no_parens",
     "Sub Show(a, b)\nOut.Add a & \"-\" & b\nEnd Sub\nShow (1), 2\nShow 1 + 1, \"x\"", "1-2|2-x"},
    {"const_global_and_local",
     "Const RATE = 22\nFunction Gross(n)\nConst ONE = 1\nGross = n * (ONE + RATE / 100)\n"
     "End Function\nOut.Add Gross(100)",
     "122"},
};
// exit_function_keeps_value depends on the result being whatever was last assigned to the
// function's name: 7 is set before Exit Function, and the 8 after it is not reached.
INSTANTIATE_TEST_SUITE_P(Procedures, Language, ::testing::ValuesIn(kProcedures),
                         [](const auto& info) { return std::string(info.param.id); });

// Conto starts at 100 in Class_Initialize, and Versa 50 makes 150. Assigning -1 leaves the Let
// procedure early, so the balance stays 150 until 10 is accepted. Quadruplo calls Doppio in three
// ways, with brackets, through Me and as a bare name: with Valore 3 that is 6 * 2 + 6 - 6 = 12.
// `l(2)` goes through the default property to the same getter as `l.Item(2)`. `Set c = a` shares
// the object, so adding 10 through c makes a.N 11, while b keeps 2.
const LanguageCase kClasses[] = {
    {"fields_methods_properties",
     "Class Conto\nPrivate mSaldo\nPublic Titolare\nPrivate Sub Class_Initialize()\n"
     "mSaldo = 100\nEnd Sub\nPublic Sub Versa(importo)\nmSaldo = mSaldo + importo\nEnd Sub\n"
     "Public Property Get Saldo()\nSaldo = mSaldo\nEnd Property\n"
     "Public Property Let Saldo(v)\nIf v < 0 Then Exit Property\nmSaldo = v\nEnd Property\n"
     "End Class\n"
     "Set c = New Conto\nc.Titolare = \"Rossi\"\nc.Versa 50\nOut.Add c.Titolare, c.Saldo, "
     "TypeName(c)\nc.Saldo = -1\nOut.Add c.Saldo\nc.Saldo = 10\nOut.Add c.Saldo",
     "Rossi,150,Conto|150|10"},
    {"me_and_bare_member_calls",
     "Class Nodo\nPublic Valore\nPublic Function Doppio()\nDoppio = Valore * 2\nEnd Function\n"
     "Public Function Quadruplo()\nQuadruplo = Doppio() * 2 + Me.Doppio - Doppio\nEnd Function\n"
     "End Class\nSet n = New Nodo\nn.Valore = 3\nOut.Add n.Quadruplo()",
     "12"},
    {"default_member_and_array_field",
     "Class Lista\nPrivate v(2)\nPublic Default Property Get Item(i)\nItem = v(i)\nEnd Property\n"
     "Public Property Let Item(i, x)\nv(i) = x\nEnd Property\nEnd Class\n"
     "Set l = New Lista\nl.Item(2) = \"c\"\nOut.Add l(2), l.Item(2)",
     "c,c"},
    {"property_set_keeps_the_object",
     "Class Scrittore\nPrivate mDest\nPublic Property Set Dest(o)\nSet mDest = o\nEnd Property\n"
     "Public Sub Scrivi(t)\nmDest.Add \"> \" & t\nEnd Sub\nEnd Class\n"
     "Set w = New Scrittore\nSet w.Dest = Out\nw.Scrivi \"riga\"",
     "> riga"},
    {"instances_are_separate_references_shared",
     "Class C\nPublic N\nEnd Class\nSet a = New C\nSet b = New C\nSet c = a\na.N = 1\nb.N = 2\n"
     "c.N = c.N + 10\nOut.Add a.N, b.N, a Is c, a Is b",
     "11,2,True,False"},
    {"globals_visible_in_members",
     "Dim Aliquota\nAliquota = 22\nClass Riga\nPublic Netto\nPublic Function Lordo()\n"
     "Lordo = Netto * (100 + Aliquota) / 100\nEnd Function\nEnd Class\n"
     "Set r = New Riga\nr.Netto = 50\nOut.Add r.Lordo",
     "61"},
};
INSTANTIATE_TEST_SUITE_P(Classes, Language, ::testing::ValuesIn(kClasses),
                         [](const auto& info) { return std::string(info.param.id); });

// Class_Terminate runs when the last reference goes, at once, in the order references go.
const LanguageCase kClassLifetime[] = {
    {"terminate_on_set_nothing",
     "Class T\nPublic Nome\nPrivate Sub Class_Terminate()\nOut.Add \"fine \" & Nome\nEnd Sub\n"
     "End Class\nSet a = New T\na.Nome = \"a\"\nOut.Add \"prima\"\nSet a = Nothing\n"
     "Out.Add \"dopo\"",
     "prima|fine a|dopo"},
    {"terminate_waits_for_the_last_reference",
     "Class T\nPrivate Sub Class_Terminate()\nOut.Add \"fine\"\nEnd Sub\nEnd Class\n"
     "Set a = New T\nSet b = a\nSet a = Nothing\nOut.Add \"una resta\"\nSet b = Nothing",
     "una resta|fine"},
    {"terminate_when_a_local_goes_out_of_scope",
     "Class T\nPrivate Sub Class_Terminate()\nOut.Add \"fine\"\nEnd Sub\nEnd Class\n"
     "Sub Usa()\nDim t\nSet t = New T\nOut.Add \"uso\"\nEnd Sub\nUsa\nOut.Add \"tornato\"",
     "uso|fine|tornato"},
    {"terminate_on_reassignment_and_temporary",
     "Class T\nPublic N\nPrivate Sub Class_Terminate()\nOut.Add \"fine \" & N\nEnd Sub\n"
     "End Class\nSet a = New T\na.N = 1\nSet a = New T\na.N = 2\nOut.Add \"x\"\n"
     "Set a = Nothing",
     "fine 1|x|fine 2"},
    {"terminate_calls_members_and_globals",
     "Dim Chiusi\nClass File\nPublic Nome\nPrivate Sub Chiudi()\nChiusi = Chiusi & Nome\n"
     "End Sub\nPrivate Sub Class_Terminate()\nChiudi\nEnd Sub\nEnd Class\n"
     "Set f = New File\nf.Nome = \"x.txt\"\nSet f = Nothing\nOut.Add Chiusi",
     "x.txt"},
    {"error_in_terminate_does_not_reach_the_caller",
     "Class T\nPrivate Sub Class_Terminate()\nx = 1 / 0\nEnd Sub\nEnd Class\n"
     "Set a = New T\nSet a = Nothing\nOut.Add \"avanti\", Err.Number",
     "avanti,0"},
    {"object_in_dictionary_ends_with_it",
     "Class T\nPrivate Sub Class_Terminate()\nOut.Add \"fine\"\nEnd Sub\nEnd Class\n"
     "Set d = CreateObject(\"Scripting.Dictionary\")\nd.Add \"k\", New T\nd.Remove \"k\"\n"
     "Out.Add \"rimosso\"",
     "fine|rimosso"},
};
// In the lifetime table the position of "fine" in the output is the real check. On reassignment,
// "fine 1" comes before "x", because the first object loses its last reference as soon as the
// variable takes the second. The local in Usa ends before "tornato", that is, before the caller
// goes on. With two variables on one object, clearing the first writes nothing. A division by zero
// inside Class_Terminate is dropped, and Err.Number stays 0 for the script.
INSTANTIATE_TEST_SUITE_P(ClassLifetime, Language, ::testing::ValuesIn(kClassLifetime),
                         [](const auto& info) { return std::string(info.param.id); });

// GetRef: a procedure handed around as an object and called through it; GetObject with an
// empty path makes a new object.
const LanguageCase kObjectFunctions[] = {
    {"function_called_through_reference",
     "Function Doppio(x)\nDoppio = x * 2\nEnd Function\nSet f = GetRef(\"doppio\")\n"
     "Out.Add f(21), TypeName(f) <> \"\"",
     "42,True"},
    {"sub_called_with_call",
     "Sub Scrivi(a, b)\nOut.Add a & b\nEnd Sub\nSet s = GetRef(\"Scrivi\")\nCall s(\"x\", 1)",
     "x1"},
    {"reference_passed_as_callback",
     "Function Netto(v)\nNetto = v / 1.22\nEnd Function\n"
     "Function Applica(f, valori)\nFor Each v In valori\nApplica = Applica + f(v)\nNext\n"
     "End Function\nOut.Add Round(Applica(GetRef(\"Netto\"), Array(122, 244)), 2)",
     "300"},
    {"arguments_go_by_value",
     "Sub Cambia(x)\nx = 99\nEnd Sub\ny = 1\nSet c = GetRef(\"Cambia\")\nc y\nOut.Add y",
     "1"},
    {"getobject_empty_path_makes_new",
     "Set d = GetObject(\"\", \"Scripting.Dictionary\")\nd.Add 1, 2\nOut.Add d.Count", "1"},
};
// GetRef finds the procedure whatever the case of the name, so "doppio" reaches Doppio. A call
// through the reference passes copies even to a by-reference parameter: Cambia sets x to 99, yet y
// stays 1, unlike a direct call. In the callback case, 122 / 1.22 and 244 / 1.22 add up to 100 +
// 200 = 300.
INSTANTIATE_TEST_SUITE_P(ObjectFunctions, Language, ::testing::ValuesIn(kObjectFunctions),
                         [](const auto& info) { return std::string(info.param.id); });

// The Format functions with the Italian conventions, whatever the machine's locale.
const LanguageCase kFormatFunctions[] = {
    {"currency_default", "Out.Add FormatCurrency(1234.5)", "€ 1.234,50"},
    {"currency_negative", "Out.Add FormatCurrency(-1234.567)", "-€ 1.234,57"},
    {"currency_parentheses", "Out.Add FormatCurrency(-5, 2, -1, -1)", "(€ 5,00)"},
    {"currency_no_decimals_no_groups", "Out.Add FormatCurrency(1234.5, 0, -1, 0, 0)",
     "€ 1235"},
    {"currency_rounds_to_zero_without_sign", "Out.Add FormatCurrency(-0.001)", "€ 0,00"},
    {"currency_text_number", "Out.Add FormatCurrency(\"12,5\")", "€ 12,50"},
    {"number_groups", "Out.Add FormatNumber(1234567.891)", "1.234.567,89"},
    {"percent", "Out.Add FormatPercent(0.225, 1)", "22,5%"},
    {"date_time_named", "Out.Add FormatDateTime(#3/5/2026 14:30:00#, vbShortDate), "
     "FormatDateTime(#3/5/2026 14:30:00#, vbShortTime)", "05/03/2026,14:30"},
};
// The arguments after the value are decimals, leading zero, brackets for negatives, and grouping,
// with -1 for yes and 0 for no. So (1234.5, 0, -1, 0, 0) drops the decimals and the thousands
// point and rounds the half up to 1235. The sign is decided after rounding: -0.001 becomes 0,00
// without a minus. Text is read with a decimal comma, so "12,5" is twelve and a half.
INSTANTIATE_TEST_SUITE_P(FormatFunctions, Language, ::testing::ValuesIn(kFormatFunctions),
                         [](const auto& info) { return std::string(info.param.id); });

// Bounds are inclusive and start at 0, so Dim a(2) has three elements, and an upper bound of -1,
// as after splitting an empty text, means none. Assigning an array copies it: changing b leaves a
// alone. In the by-reference case `Inc a(1)` writes 3 back, while `Inc (a(0))` does not touch
// a(0). Shrink goes further and resizes the array while one of its elements is its argument. That
// element is gone when the call ends, which must cause no error and leave the upper bound at 0.
const LanguageCase kArrays[] = {
    {"dim_fixed_bounds_inclusive", "Dim a(2)\na(0) = 1 : a(2) = 3\nOut.Add UBound(a), a(2)",
     "2,3"},
    {"two_dimensions",
     "Dim m(1, 2)\nm(1, 2) = \"x\"\nOut.Add UBound(m, 1), UBound(m, 2), m(1, 2), LBound(m)",
     "1,2,x,0"},
    {"redim_preserve_keeps_values",
     "Dim a()\nReDim a(1)\na(0) = \"p\" : a(1) = \"q\"\nReDim Preserve a(3)\na(3) = \"s\"\n"
     "Out.Add Join(a, \"/\")",
     "p/q//s"},
    {"redim_without_preserve_clears",
     "ReDim a(1)\na(1) = 5\nReDim a(2)\nOut.Add \"[\" & a(1) & \"]\", UBound(a)", "[],2"},
    {"redim_preserve_shrinks", "a = Array(1, 2, 3)\nReDim Preserve a(0)\nOut.Add UBound(a), a(0)",
     "0,1"},
    {"assignment_copies_array", "a = Array(1, 2)\nb = a\nb(0) = 9\nOut.Add a(0), b(0)", "1,9"},
    {"array_byref_changes_caller",
     "Sub Fill(arr)\narr(0) = \"set\"\nEnd Sub\nDim a(0)\nFill a\nOut.Add a(0)", "set"},
    {"array_element_byref_written_back",
     "Sub Inc(n)\nn = n + 1\nEnd Sub\nSub Shrink(n)\nReDim a(0)\nn = 9\nEnd Sub\n"
     "a = Array(1, 2)\nInc a(1)\nInc (a(0))\nOut.Add a(0), a(1)\nShrink a(1)\nOut.Add UBound(a)",
     "1,3|0"},
    {"split_and_join", "p = Split(\"a;b;;c\", \";\")\nOut.Add UBound(p), p(3), Join(p, \"+\")",
     "3,c,a+b++c"},
    {"filter_keeps_or_drops",
     "a = Array(\"Rossi\", \"Bianchi\", \"rosa\")\nOut.Add Join(Filter(a, \"ros\"), \"/\"), "
     "Join(Filter(a, \"ros\", True, vbTextCompare), \"/\"), Join(Filter(a, \"ros\", False), \"/\")",
     "rosa,Rossi/rosa,Rossi/Bianchi"},
    {"split_empty_text", "p = Split(\"\")\nOut.Add UBound(p)", "-1"},
    {"for_each_over_array", "For Each v In Array(\"x\", \"y\")\nOut.Add v\nNext", "x|y"},
    {"is_array_and_typename", "a = Array()\nOut.Add IsArray(a), TypeName(a), IsArray(1)",
     "True,Variant(),False"},
    {"redim_declares_under_option_explicit",
     "Option Explicit\nSub S()\nReDim t(2)\nt(2) = \"ok\"\nOut.Add t(2)\nEnd Sub\nS", "ok"},
    {"erase_dynamic_then_redim", "ReDim a(3)\nErase a\nReDim a(1)\nOut.Add UBound(a)", "1"},
};
// Filter matches case by default, so "ros" finds just "rosa" in that case; with vbTextCompare it
// finds "Rossi" too, and with False it returns the elements that do not match.
INSTANTIATE_TEST_SUITE_P(Arrays, Language, ::testing::ValuesIn(kArrays),
                         [](const auto& info) { return std::string(info.param.id); });

// Trapping resumes at the statement after the failing one. When the condition of an If fails, that
// next statement is the first in its branch, so "dentro" is written and Else is not; an ElseIf
// behaves alike. A Sub without trapping of its own is left at the failing line, and the caller
// goes on after the call, so "never" does not appear. In the loop, 6 / 0 skips one Out.Add, and
// the rounds for 1 and 2 give 6 and 3. On Error GoTo 0 also clears Err.
const LanguageCase kErrorTrapping[] = {
    {"resume_next_sets_err",
     "On Error Resume Next\nx = 1 / 0\nOut.Add Err.Number, Err.Description\nOut.Add \"went on\"",
     "11,Divisione per zero|went on"},
    {"err_clear", "On Error Resume Next\nx = 1 / 0\nErr.Clear\nOut.Add Err.Number, Err.Description",
     "0,"},
    {"err_is_number_by_default", "On Error Resume Next\nDim a(1)\na(5) = 1\nn = Err\nOut.Add n",
     "9"},
    {"err_raise_own_number_and_source",
     "On Error Resume Next\nErr.Raise vbObjectError + 5, \"Mio\", \"Guasto\"\n"
     "Out.Add Err.Number - vbObjectError, Err.Source, Err.Description",
     "5,Mio,Guasto"},
    {"err_raise_known_number_gets_text",
     "On Error Resume Next\nErr.Raise 13\nOut.Add Err.Description", "Tipo non corrispondente"},
    {"goto_0_stops_trapping_and_clears",
     "On Error Resume Next\nx = 1 / 0\nOn Error GoTo 0\nOut.Add Err.Number", "0"},
    {"error_in_callee_skips_rest_of_callee",
     "Sub S()\nOut.Add \"in\"\nx = 1 / 0\nOut.Add \"never\"\nEnd Sub\nOn Error Resume Next\nS\n"
     "Out.Add Err.Number",
     "in|11"},
    {"callee_traps_its_own",
     "Sub S()\nOn Error Resume Next\nx = CInt(\"abc\")\nOut.Add Err.Number\n"
     "End Sub\nS\nOut.Add \"after\"",
     "13|after"},
    {"failing_if_condition_enters_the_branch",
     "On Error Resume Next\nIf 1 / 0 = 1 Then\nOut.Add \"dentro\", Err.Number\nElse\n"
     "Out.Add \"altro\"\nEnd If\nIf False Then\nElseIf CLng(\"x\") Then\nOut.Add \"elseif\"\n"
     "End If",
     "dentro,11|elseif"},
    {"error_inside_loop_goes_on", "On Error Resume Next\nFor i = 0 To 2\nOut.Add 6 / i\nNext",
     "6|3"},
};
INSTANTIATE_TEST_SUITE_P(ErrorTrapping, Language, ::testing::ValuesIn(kErrorTrapping),
                         [](const auto& info) { return std::string(info.param.id); });

// A month added to 31 January 2024 is cut to the last day of February, the 29th. CInt rounds a
// half to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. Int rounds down and Fix towards
// zero, hence -2 and -1 for -1.5. RGB(1, 2, 3) is 1 + 2 * 256 + 3 * 65536, hex 30201, and a part
// above 255 counts as 255. Rnd(0) repeats the previous number.
const LanguageCase kFunctions[] = {
    {"text_functions",
     "s = \"  Ordivo  \"\nOut.Add \"[\" & Trim(s) & \"]\", Len(s), UCase(Left(Trim(s), 3)), "
     "Mid(\"abcdef\", 2, 3), InStr(\"abcabc\", \"c\"), Replace(\"a.b.c\", \".\", \"-\")",
     "[Ordivo],10,ORD,bcd,3,a-b-c"},
    {"conversions_italian", "Out.Add CDbl(\"1,5\") * 2, CInt(2.5), CInt(3.5), CLng(\"12\")",
     "3,2,4,12"},
    {"date_functions",
     "d = DateSerial(2024, 1, 31)\nOut.Add Day(DateAdd(\"m\", 1, d)), Year(d), "
     "DateDiff(\"d\", d, DateSerial(2024, 3, 1)), Weekday(d)",
     "29,2024,30,4"},
    {"format_number_and_date",
     "Out.Add Format(1234.5, \"###,###,##0.00\"), Format(DateSerial(2024, 2, 3), \"dd/mm/yyyy\")",
     "1.234,50,03/02/2024"},
    {"is_functions",
     "Out.Add IsNumeric(\"12,5\"), IsNumeric(\"x\"), IsEmpty(z), IsDate(\"3/2/2024\")",
     "True,False,True,True"},
    {"rgb_is_blue_green_red", "Out.Add Hex(RGB(1, 2, 3)), RGB(300, 0, 0)", "30201,255"},
    {"chr_asc_space", "Out.Add Asc(\"A\"), Chr(66), \"[\" & Space(2) & \"]\"", "65,B,[  ]"},
    {"rnd_repeats_the_legacy_sequence", "Out.Add Rnd(-1), Rnd, Rnd(0)",
     "0,224007,0,03584582,0,03584582"},
    {"rnd_first_value_unseeded", "Out.Add Rnd", "0,7055475"},
    {"format_number_percent_datetime",
     "Out.Add FormatNumber(1234.567), FormatNumber(-0.5, 1, 0, -1), FormatPercent(0.125, 1), "
     "FormatDateTime(#2/3/2024 14:05:09#, vbShortDate), FormatDateTime(#2/3/2024 14:05:09#, 4)",
     "1.234,57,(,5),12,5%,03/02/2024,14:05"},
    {"math_and_wide_chars", "Out.Add Round(Atn(1) * 4, 5), Sin(0), AscW(ChrW(8364)), Oct(8)",
     "3,14159,0,8364,10"},
    {"eval_sees_the_calling_scope",
     "Sub S()\nDim n\nn = 4\nOut.Add Eval(\"n * 2\"), Eval(\"n = 4\")\nEnd Sub\nS", "8,True"},
    {"execute_and_execute_global",
     "Sub S()\nDim v\nExecute \"v = 5\"\nExecuteGlobal \"g = v + 1\"\nOut.Add v\nEnd Sub\nS\n"
     "Out.Add \"[\" & g & \"]\"\n"
     "ExecuteGlobal \"Function Tre()\" & vbCrLf & \"Tre = 3\" & vbCrLf & \"End Function\"\n"
     "Out.Add Tre()",
     "5|[1]|3"},
    {"round_and_int", "Out.Add Round(2.675, 2), Int(-1.5), Fix(-1.5), Abs(-3)", "2,68,-2,-1,3"},
};
// Execute and ExecuteGlobal differ in scope: `v = 5` sets the local of S, but `g = v + 1` runs at
// script level, where v is empty, so g is 1 and not 6. In Eval the equals sign compares, so "n =
// 4" gives True and assigns nothing.
INSTANTIATE_TEST_SUITE_P(Functions, Language, ::testing::ValuesIn(kFunctions),
                         [](const auto& info) { return std::string(info.param.id); });

}  // namespace
}  // namespace ordivo::script::test

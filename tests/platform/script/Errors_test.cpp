// Compile errors with their number, line and column; run-time errors with the run time's numbers.
#include "ScriptTestHost.h"

#include "platform/vb/ExpressionLimits.h"

#include <gtest/gtest.h>

namespace ordivo::script::test {
namespace {

// Line and column together name the spot where compiling stopped, not the start of the statement.
// In name_redefined, column 4 of `Sub a()` is the repeated name itself, which clashes with `A`
// because names ignore case.
struct SyntaxCase {
    const char* id;
    const char* code;
    int number;
    int line;    // 1-based
    int column;  // 0-based
    // The whole source line, leading blanks kept and line break dropped, so the column indexes
    // straight into it: in unterminated_string, column 6 of `  y = "abc` is the opening quote.
    const char* lineText;
};

// GoogleTest finds this overload through the type's namespace. Without it a failing case would be
// printed as raw bytes, which are mostly pointers, instead of its id.
void PrintTo(const SyntaxCase& c, std::ostream* os) { *os << c.id; }

class SyntaxErrors : public ::testing::TestWithParam<SyntaxCase> {};

TEST_P(SyntaxErrors, ReportNumberLineColumnAndText)
{
    const SyntaxCase& c = GetParam();
    const Ran ran = runScript(QString::fromUtf8(c.code));
    // This must be an ASSERT, because the checks below dereference ran.error and a script that
    // compiles by mistake leaves it empty.
    ASSERT_TRUE(ran.error);
    EXPECT_EQ(ran.error->kind(), ScriptError::Kind::Compile);
    EXPECT_EQ(ran.error->number(), c.number) << ran.error->what();
    EXPECT_EQ(ran.error->line(), c.line);
    EXPECT_EQ(ran.error->column(), c.column);
    EXPECT_EQ(ran.error->lineText(), QString::fromUtf8(c.lineText));
    EXPECT_EQ(ran.error->source(), QStringLiteral("Errore di compilazione VBScript"));
    EXPECT_TRUE(ran.output.isEmpty()) << "nothing runs when the code does not compile";
}

const SyntaxCase kSyntax[] = {
    {"missing_then", "Out.Add 1\nIf x = 1\nEnd If", 1017, 2, 8, "If x = 1"},
    {"missing_end_if", "If x Then\nOut.Add 1\n", 1014, 3, 0, ""},
    {"unterminated_string", "x = 1\n  y = \"abc", 1033, 2, 6, "  y = \"abc"},
    {"missing_next", "For i = 1 To 2\nOut.Add i", 1020, 2, 9, "Out.Add i"},
    {"missing_to", "For i = 1 2\nNext", 1013, 1, 10, "For i = 1 2"},
    {"missing_close_paren", "x = (1 + 2\n", 1006, 1, 10, "x = (1 + 2"},
    {"expression_expected", "x = * 2", 1023, 1, 4, "x = * 2"},
    {"invalid_character", "x = 1 ? 2", 1032, 1, 6, "x = 1 ? 2"},
    {"loop_without_do", "x = 1\nLoop", 1024, 2, 0, "Loop"},
    {"exit_do_outside_do", "Sub S()\nExit Do\nEnd Sub", 1039, 2, 5, "Exit Do"},
    {"exit_sub_in_function", "Function F()\nExit Sub\nEnd Function", 1039, 2, 5, "Exit Sub"},
    {"end_sub_for_function", "Function F()\nEnd Sub", 1015, 2, 4, "End Sub"},
    {"name_redefined", "Sub A()\nEnd Sub\nSub a()\nEnd Sub", 1041, 3, 4, "Sub a()"},
    {"garbage_after_statement", "x = 1 2", 1025, 1, 6, "x = 1 2"},
    {"class_inside_procedure", "Sub S()\nClass C\nEnd Class\nEnd Sub", 1024, 2, 0, "Class C"},
    {"exit_property_outside_property", "Class C\nSub S()\nExit Property\nEnd Sub\nEnd Class", 1039,
     3, 5, "Exit Property"},
    {"line_counted_after_continuation", "x = 1 + _\n2\ny = (", 1023, 3, 5, "y = ("},
    {"cr_only_lines_counted", "\rx = 1\r\rIf", 1023, 4, 2, "If"},
};
// The id becomes the last part of the test's name, so it must be unique in the table and hold just
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Compile, SyntaxErrors, ::testing::ValuesIn(kSyntax),
                         [](const auto& info) { return std::string(info.param.id); });

// A script that compiles and then fails while running. There is no column or line text here;
// CarriesColumnAndLineText checks those for run-time errors.
struct RuntimeCase {
    const char* id;
    const char* code;
    int number;
    // Counted in the code as written in the table. It is compared in the untrapped run alone,
    // since the trapped run puts one more line on top.
    int line;
};

void PrintTo(const RuntimeCase& c, std::ostream* os) { *os << c.id; }

class RuntimeErrors : public ::testing::TestWithParam<RuntimeCase> {};

// Untrapped, the error stops the script at its line; trapped, Err.Number tells the same number.
TEST_P(RuntimeErrors, CarryTheRunTimesNumber)
{
    const RuntimeCase& c = GetParam();
    const Ran ran = runScript(QString::fromUtf8(c.code));
    ASSERT_TRUE(ran.error) << "no error raised";
    EXPECT_EQ(ran.error->kind(), ScriptError::Kind::Runtime);
    EXPECT_EQ(ran.error->number(), c.number) << ran.error->what();
    EXPECT_EQ(ran.error->line(), c.line);
    EXPECT_FALSE(ran.error->description().isEmpty());

    // The same code runs again with trapping on, and the line appended at the end reads the number
    // back. A new case must therefore leave its own error as the last one raised: a later failing
    // statement would replace the number in Err. The check uses endsWith, so a case may write
    // output of its own before that.
    const Ran trapped = runScript(QStringLiteral("On Error Resume Next\n")
                                  + QString::fromUtf8(c.code)
                                  + QStringLiteral("\nOut.Add Err.Number"));
    ASSERT_FALSE(trapped.error) << trapped.error->what();
    EXPECT_TRUE(trapped.output.endsWith(QString::number(c.number))) << trapped.output.toStdString();
}

const RuntimeCase kRuntime[] = {
    {"subscript_out_of_range", "Dim a(2)\nx = a(3)", 9, 2},
    {"subscript_wrong_dimensions", "Dim a(2)\nx = a(1, 1)", 9, 2},
    {"redim_preserve_first_dimension", "ReDim a(1, 1)\nReDim Preserve a(2, 1)", 9, 2},
    {"division_by_zero", "x = 0\ny = 5 / x", 11, 2},
    {"type_mismatch_text_arithmetic", "x = \"abc\" * 2", 13, 1},
    {"type_mismatch_unknown_function", "x = NoSuchFunction(1)", 13, 1},
    {"object_required_member_on_number", "x = 5\ny = x.Name", 424, 2},
    {"object_required_set_plain_value", "Set x = 5", 424, 1},
    {"object_variable_not_set", "Set o = Nothing\no.Add 1", 91, 2},
    {"member_not_supported", "Out.NoSuchMember 1", 438, 1},
    {"variable_undefined_with_option_explicit", "Option Explicit\nDim a\na = 1\nb = 2", 500, 4},
    {"undefined_read_with_option_explicit", "Option Explicit\nOut.Add c", 500, 2},
    {"wrong_argument_count", "Sub S(a)\nEnd Sub\nS 1, 2", 450, 3},
    {"assign_to_constant", "Const K = 1\nK = 2", 501, 2},
    {"fixed_array_redim", "Dim a(2)\nReDim a(3)", 10, 2},
    {"not_a_collection", "For Each x In 5\nNext", 451, 1},
    {"invalid_use_of_null", "x = CLng(Null)", 94, 1},
    {"create_unknown_object", "Set o = CreateObject(\"Word.Application\")", 429, 1},
    {"runaway_recursion", "Sub R()\nR\nEnd Sub\nR", 28, 2},
    {"private_member_from_outside",
     "Class C\nPrivate Sub Segreto()\nEnd Sub\nEnd Class\nSet o = New C\no.Segreto", 438, 6},
    {"class_not_defined", "Set o = New Nessuna", 506, 1},
    {"runaway_execute", "s = \"Execute s\"\nExecute s", 28, 1},  // the executed text's line
    {"runaway_eval", "s = \"Eval(s)\"\nx = Eval(s)", 28, 2},
    {"array_beyond_memory", "ReDim a(2000000000)", 7, 1},
    {"array_dimensions_multiply_beyond_memory", "ReDim a(100000, 100000, 100000)", 7, 1},
    {"error_in_procedure_reports_its_line", "Sub S()\n\nx = 1 / 0\nEnd Sub\nS", 11, 3},
    {"getref_of_unknown_procedure", "Set f = GetRef(\"Nessuna\")", 5, 1},
    {"getobject_of_a_file", "Set o = GetObject(\"C:\\listino.xls\")", 429, 1},
    {"getobject_of_a_running_program", "Set o = GetObject(, \"Excel.Application\")", 429, 1},
    {"getobject_new_unknown_class", "Set o = GetObject(\"\", \"Excel.Application\")", 429, 1},
    {"me_inside_terminate",
     "Class T\nPrivate Sub Class_Terminate()\nSet Salvato = Me\nEnd Sub\nEnd Class\n"
     "Set a = New T\nSet a = Nothing\nx = Salvato.Nome", 424, 8},
};
INSTANTIATE_TEST_SUITE_P(Runtime, RuntimeErrors, ::testing::ValuesIn(kRuntime),
                         [](const auto& info) { return std::string(info.param.id); });

// A refused ReDim leaves the array as it was, usable and consistent.
TEST(RuntimeErrorPlace, RefusedReDimKeepsTheArray)
{
    // The array holds 0 to 2 and its last slot is filled, so both a lost bound and a lost value
    // would show. Values passed to one Out.Add are joined with commas: error 7, upper bound 2,
    // then the kept "k".
    const Ran ran = runScript(QStringLiteral(
        "ReDim a(2)\na(2) = \"k\"\nOn Error Resume Next\nReDim Preserve a(2000000000)\n"
        "Out.Add Err.Number, UBound(a), a(2)"));
    ASSERT_FALSE(ran.error) << ran.error->what();
    EXPECT_EQ(ran.output, QStringLiteral("7,2,k"));
}

TEST(RuntimeErrorPlace, CarriesColumnAndLineText)
{
    const Ran ran = runScript(QStringLiteral("x = 1\n   y = x / 0\n"));
    ASSERT_TRUE(ran.error);
    EXPECT_EQ(ran.error->line(), 2);
    // A run-time error points at the start of its statement, here the `y` after three blanks, and
    // not at the division further right. Compile errors point at the offending token instead.
    EXPECT_EQ(ran.error->column(), 3);
    EXPECT_EQ(ran.error->lineText(), QStringLiteral("   y = x / 0"));
    EXPECT_EQ(ran.error->source(), QStringLiteral("Errore di run-time VBScript"));
}

TEST(RuntimeErrorPlace, UntrappedRaiseKeepsItsSourceAndText)
{
    // Source and description given to Err.Raise take the place of the run time's own texts, even
    // when nothing traps the error.
    const Ran ran = runScript(QStringLiteral("Err.Raise 1234, \"Listino\", \"Prezzo mancante\""));
    ASSERT_TRUE(ran.error);
    EXPECT_EQ(ran.error->number(), 1234);
    EXPECT_EQ(ran.error->source(), QStringLiteral("Listino"));
    EXPECT_EQ(ran.error->description(), QStringLiteral("Prezzo mancante"));
}

TEST(RuntimeErrorPlace, UndefinedVariableNamesTheVariable)
{
    const Ran ran = runScript(QStringLiteral("Option Explicit\nTotale = 1"));
    ASSERT_TRUE(ran.error);
    EXPECT_TRUE(ran.error->description().contains(u"Totale")) << ran.error->what();
}

// Source nested beyond reason is refused at compile time instead of exhausting the stack.
TEST(Robustness, AbsurdNestingIsACompileError)
{
    // The brackets balance, 5000 on each side, so the code has no other syntax error and depth is
    // the one reason to refuse it.
    const QString deep = QStringLiteral("x = ") + QString(5000, u'(') + u'1' + QString(5000, u')');
    const Ran ran = runScript(deep);
    ASSERT_TRUE(ran.error);
    EXPECT_EQ(ran.error->kind(), ScriptError::Kind::Compile);
    EXPECT_EQ(ran.error->number(), err::OutOfStackSpace);

    // Prefix operators nest without any bracket, so they have to count towards the depth as well.
    const Ran negations = runScript(QStringLiteral("x = ") + QString(5000, u'-') + u'1');
    ASSERT_TRUE(negations.error);
    EXPECT_EQ(negations.error->number(), err::OutOfStackSpace);
}

// Builds a chain of the given number of terms, with first as term one and op appended terms - 1
// times: ("1", " + 1", 3) gives "1 + 1 + 1". With an empty first the result is a tail to hang on
// another expression, so 600 gives 599 additions.
QString repeated(const QString& first, const QString& op, int terms)
{
    QString text = first;
    for (int i = 1; i < terms; ++i)
        text += op;
    return text;
}

// A chain of thousands of terms, or chains stacked in brackets, is refused at compile time
// before running or freeing it could exhaust the stack; one within the limit runs.
TEST(Robustness, OverlongChainsAreACompileError)
{
    // Each round wraps the text so far in `-( )` and adds 599 additions. One such chain compiles,
    // as the function in the next test shows, so the refusal has to come from heights adding up
    // across the brackets, about 60,000 after 100 rounds.
    QString stacked = QStringLiteral("1");
    for (int level = 0; level < 100; ++level)
        stacked = "-(" + stacked + ")" + repeated(QString(), QStringLiteral(" + 1"), 600);
    // Additions, text joins and member accesses are tried separately, because each kind of chain
    // has to be counted towards the height.
    for (const QString& expression :
         {repeated(QStringLiteral("1"), QStringLiteral(" + 1"), 100000),
          repeated(QStringLiteral("\"a\""), QStringLiteral(" & \"a\""), 100000),
          repeated(QStringLiteral("Out"), QStringLiteral(".Me"), 100000), stacked}) {
        const Ran ran = runScript("x = " + expression);
        ASSERT_TRUE(ran.error) << expression.left(30).toStdString();
        EXPECT_EQ(ran.error->kind(), ScriptError::Kind::Compile);
        EXPECT_EQ(ran.error->number(), err::OutOfStackSpace);
    }
    // Ten terms below the limit, the chain has to compile and run. It sums that many ones, so the
    // output equals terms only if the whole chain was evaluated.
    const int terms = vb::kMaxExpressionHeight - 10;
    const Ran ran = runScript("Out.Add " + repeated(QStringLiteral("1"), QStringLiteral(" + 1"), terms));
    EXPECT_FALSE(ran.error);
    EXPECT_EQ(ran.output, QString::number(terms));
}

// A function recursing through the bottom of a tall expression stops with 28, not a crash.
TEST(Robustness, RecursionThroughTallExpressionsStopsCleanly)
{
    // The call F(n - 1) is the leftmost operand, so evaluation goes down through 599 additions
    // before it recurses. F(1) is 0 + 599, which proves that one level works. F(150) needs 150
    // such levels at once and has to stop, although the next test completes 150 calls with a short
    // expression.
    const Ran ran = runScript(
        "Function F(n)\nIf n > 0 Then\nF = F(n - 1)" +
        repeated(QString(), QStringLiteral(" + 1"), 600) +
        "\nElse\nF = 0\nEnd If\nEnd Function\nOut.Add F(1)\nOut.Add F(150)");
    ASSERT_TRUE(ran.error);
    EXPECT_EQ(ran.error->number(), err::OutOfStackSpace);
    EXPECT_EQ(ran.output, QStringLiteral("599"));
}

// Runaway recursion through nested blocks stops with 28 before the C++ stack runs out.
TEST(Robustness, DeepRecursionThroughNestedBlocksStopsCleanly)
{
    // Each level passes through If, For, Do, Select Case and With, then adds 1. Exit Do ends the
    // otherwise endless loop after one pass. F(0) assigns nothing and counts as zero, so F(150)
    // gives 150 and shows that moderate depth still works; F(100000) has to stop.
    const Ran ran = runScript(QStringLiteral(
        "Function F(n)\nIf n > 0 Then\nFor i = 1 To 1\nDo\nSelect Case 1\nCase 1\nWith Out\n"
        "F = F(n - 1) + 1\nEnd With\nEnd Select\nExit Do\nLoop\nNext\nEnd If\nEnd Function\n"
        "Out.Add F(150)\nOut.Add F(100000)"));
    ASSERT_TRUE(ran.error);
    EXPECT_EQ(ran.error->number(), err::OutOfStackSpace);
    EXPECT_EQ(ran.output, QStringLiteral("150"));
}

// Cutting a real script anywhere gives either a run or a clean ScriptError, never a crash.
TEST(Robustness, EveryPrefixOfAScriptRunsOrFailsCleanly)
{
    // The full script writes three lines. Lordo(10.5) is 10.5 * 1.22 = 12.81, so the first Case
    // sets tot to "x". The second d.Add repeats the key "k" and leaves 457 in Err.
    const QString script = QStringLiteral(
        "Option Explicit\r\nDim tot, i, a(3), d\r\nConst IVA = 22 ' aliquota\r\n"
        "Set d = CreateObject(\"Scripting.Dictionary\")\r\n"
        "Function Lordo(ByVal netto)\r\n  Lordo = Round(netto * (1 + IVA / 100), 2)\r\n"
        "End Function\r\n"
        "For i = 0 To 3 : a(i) = Lordo(i * 10.5) : Next\r\n"
        "If UBound(a) = 3 Then Out.Add \"ok\" Else Out.Add \"ko\"\r\n"
        "Select Case a(1)\r\n  Case 12.81 : tot = \"x\"\r\n  Case Else\r\n    tot = _\r\n"
        "      \"y\" & #12/31/2024#\r\nEnd Select\r\nOn Error Resume Next\r\nd.Add \"k\", 1\r\n"
        "d.Add \"k\", 2\r\nWith Out\r\n  .Add Err.Number, tot\r\nEnd With\r\n"
        "Do While i > 0 : i = i - 1 : Loop\r\nOut.Add Join(Array(1, \"b\"), \";\")\r\n");
    // Both ends are included: 0 is the empty script and size() the whole one. The cuts also fall
    // inside strings, the date literal, the continued line and CR LF pairs. For a shorter prefix
    // it is enough that runScript returns, since the outcome depends on where the cut falls.
    for (qsizetype n = 0; n <= script.size(); ++n) {
        const Ran ran = runScript(script.left(n));
        if (n == script.size()) {
            ASSERT_FALSE(ran.error) << ran.error->what();
            EXPECT_EQ(ran.output, QStringLiteral("ok|457,x|1;b"));
        }
    }
}

}  // namespace
}  // namespace ordivo::script::test

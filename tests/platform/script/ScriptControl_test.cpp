// The host: running procedures, the time-out, the event pump, host objects and the prompter.
#include "ScriptTestHost.h"

#include "platform/script/AppObject.h"
#include "platform/script/ScriptArray.h"
#include "platform/ui/Prompter.h"
#include "platform/vb/Convert.h"

#include "support/ScopedScriptedPrompter.h"

#include <gtest/gtest.h>

namespace ordivo::script::test {
namespace {

// Turns a script error into its number so that a test can compare it in one line. Exceptions of
// other types pass through.
int errorNumber(const std::function<void()>& action)
{
    try {
        action();
    } catch (const ScriptError& e) {
        return e.number();
    }
    // Zero stands for "no error", so a call that wrongly succeeds fails the comparison with the
    // expected number.
    return 0;
}

TEST(ScriptControlRun, FunctionValueAndArguments)
{
    ScriptControl host;
    host.addCode(QStringLiteral("Function Somma(a, b)\nSomma = a + b\nEnd Function"));
    // The procedure is declared as Somma and called as somma: names are found without regard to
    // case.
    EXPECT_EQ(vb::CLng(host.run(QStringLiteral("somma"), {vb::Variant(2), vb::Variant(3)})
                           .variant()),
              5);
    // A missing argument is an error and is not filled in with an empty value.
    EXPECT_EQ(errorNumber([&] { host.run(QStringLiteral("Somma"), {vb::Variant(1)}); }),
              err::WrongArgumentCount);
    EXPECT_EQ(errorNumber([&] { host.run(QStringLiteral("Altro")); }),
              err::SubOrFunctionNotDefined);
}

// Objects a script still holds end with it: on reset their Class_Terminate runs; when the host
// itself goes, nothing runs and nothing breaks, even for an object the program kept.
TEST(ScriptControlRun, ResetEndsTheScriptsObjectsAndAHostGoneLeavesThemInert)
{
    // Owned by the test as well as the host, so its lines can still be read once the host is
    // destroyed.
    auto out = std::make_shared<OutputObject>();
    const QString code = QStringLiteral(
        "Class T\nPublic N\nPrivate Sub Class_Terminate()\nOut.Add \"fine \" & N\nEnd Sub\n"
        "End Class\nSet g = New T\ng.N = 1\nFunction Nuovo()\nSet Nuovo = New T\n"
        "Nuovo.N = 2\nEnd Function");
    // Declared outside the block so that the object it receives outlives the host.
    Value kept;
    {
        ScriptControl host;
        host.addObject(QStringLiteral("Out"), out);
        host.addCode(code);
        kept = host.run(QStringLiteral("Nuovo"));
        // Only g (N = 1) ends here. The object from Nuovo (N = 2) is still held by kept, so "fine
        // 2" must not appear.
        host.reset();
        EXPECT_EQ(out->lines, QStringList{QStringLiteral("fine 1")});
        host.addObject(QStringLiteral("Out"), out);
        // Loads the script a second time so that a live g exists when the host is destroyed at the
        // end of the block. That one must end silently, which is why the list still has one line
        // afterwards.
        host.addCode(code);
    }
    EXPECT_EQ(out->lines, QStringList{QStringLiteral("fine 1")});
    // The object itself is still there, but without its host even reading a public field raises an
    // error.
    EXPECT_EQ(errorNumber([&] { kept.object()->get(QStringLiteral("N"), {}); }),
              err::ObjectVariableNotSet);
    kept = Value();  // its Class_Terminate cannot run any more, and must not crash
    EXPECT_EQ(out->lines.size(), 1);
}

TEST(ScriptControlRun, GlobalsLiveAcrossCallsAndAddCode)
{
    ScriptControl host;
    host.addCode(QStringLiteral("Dim n\nn = 10\nSub Inc()\nn = n + 1\nEnd Sub"));
    host.run(QStringLiteral("Inc"));
    // Adding code keeps the globals: n starts at 10, is 11 after the first Inc, and must not start
    // over here. The second Inc makes it 12, and eval sees the same n, giving 24.
    host.addCode(QStringLiteral("Function Valore()\nValore = n\nEnd Function"));
    host.run(QStringLiteral("Inc"));
    EXPECT_EQ(vb::CLng(host.run(QStringLiteral("Valore")).variant()), 12);
    EXPECT_EQ(vb::CLng(host.eval(QStringLiteral("n * 2")).variant()), 24);
}

TEST(ScriptControlRun, ErrorIsKeptForTheCallerAndClearedOnTheNextCall)
{
    ScriptControl host;
    host.addCode(QStringLiteral("Sub Rompi()\nx = 1 / 0\nEnd Sub\nSub Bene()\nEnd Sub"));
    // The error reaches the caller as an exception and is also kept in the host, where its details
    // can be read later.
    EXPECT_EQ(errorNumber([&] { host.run(QStringLiteral("Rompi")); }), err::DivisionByZero);
    ASSERT_TRUE(host.error());
    EXPECT_EQ(host.error()->line(), 2);
    host.run(QStringLiteral("Bene"));
    EXPECT_FALSE(host.error());
}

TEST(ScriptControlRun, OnlyVBScriptIsOffered)
{
    ScriptControl host;
    // The language name is accepted in any case; an exception here would fail the test.
    host.setLanguage(QStringLiteral("vbscript"));
    EXPECT_EQ(errorNumber([&] { host.setLanguage(QStringLiteral("JScript")); }),
              err::InvalidProcedureCall);
}

// An endless script. With an empty procedure the loop sits in the top-level code; otherwise that
// procedure is run after the code is added.
struct RunawayCase {
    const char* id;
    const char* code;
    const char* procedure;
};

void PrintTo(const RunawayCase& c, std::ostream* os) { *os << c.id; }

class Timeout : public ::testing::TestWithParam<RunawayCase> {};

// A tiny time-out stops endless scripts, even those that trap every error.
TEST_P(Timeout, StopsARunawayScript)
{
    const RunawayCase& c = GetParam();
    const Ran ran = runScript(QString::fromUtf8(c.code), QString::fromUtf8(c.procedure), {}, 20);
    ASSERT_TRUE(ran.error);
    // The kind is checked besides the number because a time-out is no ordinary script error: On
    // Error Resume Next must not swallow it.
    EXPECT_EQ(ran.error->kind(), ScriptError::Kind::Timeout);
    EXPECT_EQ(ran.error->number(), err::Timeout);
    // Every case has an Out.Add behind its loop, so any output means that the script went on after
    // being stopped.
    EXPECT_EQ(ran.output, QString()) << "nothing after the loop ran";
}

// In for_with_step_zero the counter stays at 1 and never passes 2. In resume_next_cannot_trap_it
// each pass raises a division error that the script ignores, so the time-out arrives amid trapped
// errors and must still get through. The procedures in endless_calls each return at once; only the
// outer loop never ends.
const RunawayCase kRunaway[] = {
    {"do_loop_at_top_level", "Do\nLoop\nOut.Add 1", ""},
    {"while_in_procedure", "Sub Main()\nWhile True\nWend\nOut.Add 1\nEnd Sub", "Main"},
    {"resume_next_cannot_trap_it",
     "Sub Main()\nOn Error Resume Next\nDo\nx = 1 / 0\nLoop\nOut.Add 1\nEnd Sub", "Main"},
    {"for_with_step_zero", "For i = 1 To 2 Step 0\nNext\nOut.Add 1", ""},
    {"endless_calls", "Sub A()\nB\nEnd Sub\nSub B()\nEnd Sub\nDo\nA\nLoop\nOut.Add 1", ""},
};
INSTANTIATE_TEST_SUITE_P(Runaway, Timeout, ::testing::ValuesIn(kRunaway),
                         [](const auto& info) { return std::string(info.param.id); });

TEST(ScriptControlTimeout, EachCallGetsItsOwnTime)
{
    ScriptControl host;
    host.setTimeout(10000);
    host.addCode(QStringLiteral("Function F(n)\nFor i = 1 To n : Next\nF = i\nEnd Function"));
    // A For counter ends one step past its limit, so 1 To 1000 leaves i at 1001, which is what F
    // returns.
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(vb::CLng(host.run(QStringLiteral("F"), {vb::Variant(1000)}).variant()), 1001);
}

// The host's pump runs while a script loops; what it throws stops the script.
TEST(ScriptControlTimeout, EventPumpRunsDuringTheScript)
{
    // Deliberately no ScriptError: the engine has to let a foreign exception through with its type
    // intact.
    struct Stop {};
    ScriptControl host;
    // With 0 there is no time-out, so the exception from the pump is the only way out of the loop.
    host.setTimeout(0);
    int calls = 0;
    host.setEventPump([&calls] {
        if (++calls == 3)
            throw Stop{};
    }, 0);
    EXPECT_THROW(host.addCode(QStringLiteral("Do\nLoop")), Stop);
    // Exactly three: the pump is not called again once it has thrown.
    EXPECT_EQ(calls, 3);
}

// Doubling a text in a loop reaches the run time's limit long before memory runs out, and
// counts and joins beyond it are refused the same way.
TEST(ScriptControlLimits, TextsBeyondTheLimitAreOutOfStringSpace)
{
    // Both & and + are tried, as either operator can build the text. The Join case asks for
    // 80,000,000 characters made of two halves. Doubling from one character passes that size at
    // the 27th step, with 134,217,728.
    for (const char* code : {"x = \"x\"\nDo\nx = x & x\nLoop", "x = \"x\"\nDo\nx = x + x\nLoop",
                             "x = String(2000000000, \"x\")", "x = Space(2000000000)",
                             "x = Join(Array(Space(40000000), Space(40000000)), \"\")"}) {
        // The time-out is a backstop: if the limit did not hold, the script would end with another
        // error number instead of running on.
        const Ran ran = runScript(QString::fromUtf8(code), {}, {}, 10000);
        ASSERT_TRUE(ran.error) << code;
        EXPECT_EQ(ran.error->number(), 14) << code;
        EXPECT_EQ(ran.error->description(), QStringLiteral("Spazio stringa esaurito")) << code;
    }
}

// The clock (and with it the pump) is read on every pass of a loop and every call, not now and
// then: a loop of a few slow statements stops on time.
TEST(ScriptControlTimeout, ClockIsReadOnEveryLoopPassAndCall)
{
    // Each script gives ten occasions to read the clock: ten For passes, ten Do passes, and ten
    // calls in a single statement with no loop at all.
    for (const char* code : {"For i = 1 To 10 : Next", "i = 0\nDo While i < 10 : i = i + 1 : Loop",
                             "Function F()\nEnd Function\nx = F() + F() + F() + F() + F() + "
                             "F() + F() + F() + F() + F()"}) {
        ScriptControl host;
        host.setTimeout(0);
        int reads = 0;
        // The pump only counts. With 0 as its interval it is due at each reading of the clock,
        // which makes the readings visible to the test.
        host.setEventPump([&reads] { ++reads; }, 0);
        host.addCode(QString::fromUtf8(code));
        // A lower bound, because further readings, for example between statements, do no harm.
        EXPECT_GE(reads, 10) << code;
    }
}

TEST(HostObjects, PropertiesMethodsDefaultMemberIdentityAndEnumeration)
{
    // Indexes start at 0, so Out(1) is the second line, "b", and Count is 2 at that point. The
    // loop at the end counts six lines: Titolo, b, b/2, Titolo, the line with four values, and
    // True. Out.Add with several arguments makes one line, joined by commas.
    const Ran ran = runScript(QStringLiteral(
        "Out.Caption = \"Titolo\"\n"
        "Out.Add Out.Caption\n"
        "Out.Add \"b\"\n"
        "Out.Add Out(1) & \"/\" & Out.Count\n"
        "v = Out\n"   // the default member without arguments: the caption
        "Out.Add v\n"
        "Set o = Out.Self\n"
        "Out.Add o Is Out, o Is Nothing, IsObject(o), TypeName(o)\n"
        "Set o = Nothing\n"
        "Out.Add o Is Nothing\n"
        "For Each line In Out\nn = n + 1\nNext\nOut.Add n"));
    ASSERT_FALSE(ran.error) << ran.error->what();
    EXPECT_EQ(ran.output,
              QStringLiteral("Titolo|b|b/2|Titolo|True,False,True,Output|True|6"));
}

// A host object that calls back into the host running the script.
class CallBack : public ScriptObject {
public:
    // Keeps a plain reference, so the host must still exist whenever a member is called.
    explicit CallBack(ScriptControl& host) : m_host(host) {}
    // Handles two names itself, without regard to case, and leaves every other one to the base
    // class.
    Value get(const QString& name, const std::vector<Value>& args) override
    {
        if (name.compare(u"Again", Qt::CaseInsensitive) == 0)
            return m_host.run(QStringLiteral("Inner"));
        if (name.compare(u"Reset", Qt::CaseInsensitive) == 0) {
            // While a script runs the host refuses this with an error, which travels back into the
            // calling script; the empty value is returned only if the reset went through.
            m_host.reset();
            return {};
        }
        return ScriptObject::get(name, args);
    }

private:
    ScriptControl& m_host;
};

TEST(HostObjects, CallBackIntoTheRunningHostKeepsTheCallersState)
{
    ScriptControl host;
    auto out = std::make_shared<OutputObject>();
    host.addObject(QStringLiteral("Out"), out);
    host.addObject(QStringLiteral("Cb"), std::make_shared<CallBack>(host));
    // Inner runs inside Main's loop on the same host, so the nested run must leave Main's local x
    // and its loop counter alone. Three calls of 7 give 21, and i ends at 4. The refused reset is
    // then trapped as error 5, and Main carries on to its last line.
    host.addCode(QStringLiteral(
        "Function Inner()\nDim k\nk = 7\nInner = k\nEnd Function\n"
        "Sub Main()\nDim x\nFor i = 1 To 3\nx = x + Cb.Again\nNext\nOut.Add x, i\n"
        "On Error Resume Next\nCb.Reset\nOut.Add Err.Number\nEnd Sub"));
    host.run(QStringLiteral("Main"));
    EXPECT_EQ(out->lines.join(u'|'), QStringLiteral("21,4|5"));
    EXPECT_TRUE(host.hasProcedure(QStringLiteral("Inner"))) << "reset refused while running";
}

// A script object the host keeps after the host is gone answers 91 instead of crashing.
TEST(HostObjects, ScriptClassInstanceOutlivingItsHost)
{
    Value kept;
    {
        ScriptControl host;
        host.addCode(QStringLiteral("Class C\nPublic Function F()\nF = 1\nEnd Function\nEnd Class\n"
                                    "Function Make()\nSet Make = New C\nEnd Function"));
        kept = host.run(QStringLiteral("Make"));
        EXPECT_EQ(vb::CLng(kept.object()->get(QStringLiteral("F"), {}).variant()), 1);
        // The instance in kept still needs its class's code, so resetting the host may not take
        // that away; F is called again afterwards, this time as f.
        host.reset();
        EXPECT_EQ(vb::CLng(kept.object()->get(QStringLiteral("f"), {}).variant()), 1)
            << "the class stays usable after a reset";
    }
    EXPECT_EQ(errorNumber([&] { kept.object()->get(QStringLiteral("F"), {}); }),
              err::ObjectVariableNotSet);
}

TEST(HostObjects, AppGivesTheProgramFolderWithoutItsSeparator)
{
    ScriptControl host;
    auto out = std::make_shared<OutputObject>();
    host.addObject(QStringLiteral("Out"), out);
    // The path is given with its trailing slash and must come back without it, so that a script's
    // App.Path & "/x.vbs" has one separator and not two. The three numbers are major, minor and
    // revision.
    host.addObject(QStringLiteral("App"),
                   std::make_shared<AppObject>(AppInfo{QStringLiteral("/opt/ordivo/"),
                                                       QStringLiteral("Ordivo"),
                                                       QStringLiteral("ordivo"), 3, 1, 7}));
    host.addCode(QStringLiteral("Out.Add App.Path & \"/x.vbs\", App.Title, App.EXEName, "
                                "App.Major & \".\" & App.Minor & \".\" & App.Revision"));
    EXPECT_EQ(out->lines.join(u'|'), QStringLiteral("/opt/ordivo/x.vbs,Ordivo,ordivo,3.1.7"));
}

TEST(HostObjects, NamedObjectCannotBeReassigned)
{
    // Reading Out gives its default member, the caption, but assigning to the bare name is not
    // passed on to that member: it is an error, and the name keeps its object.
    const Ran ran = runScript(QStringLiteral("Out = 5"));
    ASSERT_TRUE(ran.error);
    EXPECT_EQ(ran.error->number(), err::IllegalAssignment);
}

TEST(HostObjects, ObjectErrorsAreTrappable)
{
    // Err.Clear between the two attempts ensures that the second number comes from Out.Nope (438)
    // and is not left over from the index error (9).
    const Ran ran = runScript(QStringLiteral(
        "On Error Resume Next\nx = Out(99)\nOut.Add Err.Number\nErr.Clear\nOut.Nope\n"
        "Out.Add Err.Number"));
    ASSERT_FALSE(ran.error) << ran.error->what();
    EXPECT_EQ(ran.output, QStringLiteral("9|438"));
}

TEST(Prompts, MsgBoxAndInputBoxGoThroughThePrompter)
{
    // Has to be in place before the script runs, so that its boxes are answered from the list
    // below, in order, and nothing waits for a user.
    ordivo::test::ScopedScriptedPrompter boxes;
    boxes.expectMsgBox(ui::vbNo, QStringLiteral("Continuare?"));
    boxes.expectInputBox(QStringLiteral("42"), QStringLiteral("Quantità"));
    // No value stands for a cancelled box. The script gets an empty text, made visible by the
    // brackets it puts around it.
    boxes.expectInputBox(std::nullopt, QStringLiteral("Ancora"));
    const Ran ran = runScript(QStringLiteral(
        "r = MsgBox(\"Continuare?\", vbYesNo + vbQuestion, \"Invio\")\nOut.Add r = vbNo\n"
        "Out.Add InputBox(\"Quantità\", \"Titolo\", \"1\")\n"
        "Out.Add \"[\" & InputBox(\"Ancora\") & \"]\""));
    ASSERT_FALSE(ran.error) << ran.error->what();
    EXPECT_EQ(ran.output, QStringLiteral("True|42|[]"));
    ASSERT_EQ(boxes.shown().size(), 3);
    // The style arrives as the sum the script passed, buttons and icon together.
    EXPECT_EQ(boxes.shown()[0].style, ui::vbYesNo + ui::vbQuestion);
    EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("Invio"));
    EXPECT_EQ(boxes.shown()[1].defaultText, QStringLiteral("1"));
}

TEST(Prompts, MsgBoxStatementWithoutParentheses)
{
    ordivo::test::ScopedScriptedPrompter boxes;
    // The expected text is only a part of the prompt: the box shows "Fatto ora" and still matches.
    boxes.expectMsgBox(ui::vbOK, QStringLiteral("Fatto"));
    const Ran ran = runScript(QStringLiteral("MsgBox \"Fatto\" & \" ora\", vbInformation"));
    ASSERT_FALSE(ran.error) << ran.error->what();
    ASSERT_EQ(boxes.shown().size(), 1);
    // Without parentheses the whole expression up to the comma is the first argument, so the two
    // texts are joined before the box is shown.
    EXPECT_EQ(boxes.shown()[0].prompt, QStringLiteral("Fatto ora"));
    EXPECT_EQ(boxes.shown()[0].icon(), ui::vbInformation);
}

}  // namespace
}  // namespace ordivo::script::test

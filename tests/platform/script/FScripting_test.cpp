// Loading user script files into a host: description, objects, PathScript, and the error box.
#include "ScriptTestHost.h"

#include "platform/script/FScripting.h"
#include "platform/script/ScriptControl.h"
#include "platform/ui/Prompter.h"

#include "support/ScopedScriptedPrompter.h"
#include "support/TempFolder.h"

#include <QFile>

#include <gtest/gtest.h>

namespace ordivo::script::test {
namespace {

// Each test gets a new control, form object and folder, but FScripting::instance() is shared by
// them all, so whatever a test registers there has to be undone.
class PreparaScriptingTest : public ::testing::Test {
protected:
    // Writes the bytes unchanged, without text mode, so the line breaks in the file are exactly
    // those in the literal. The file is closed when f goes out of scope, before the caller gets to
    // load the path. EXPECT is used because ASSERT cannot appear in a function that returns a
    // value.
    QString writeScript(const QString& name, const QByteArray& content)
    {
        const QString path = m_dir.file(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        return path;
    }

    // Runs after a failed ASSERT too, so the Db provider set by one test cannot reach the next.
    void TearDown() override
    {
        FScripting::instance().setProvider(QStringLiteral("Db"), {});
    }

    ordivo::test::TempFolder m_dir;
    // Boxes are announced with expectMsgBox before the load that shows them, and read back from
    // shown() afterwards.
    ordivo::test::ScopedScriptedPrompter m_boxes;
    ScriptControl m_wsc;
    // Scripts see this object as Frm. Each Add call becomes one entry in lines, with its values
    // joined by commas.
    std::shared_ptr<OutputObject> m_frm = std::make_shared<OutputObject>();
    // Starts with a wrong text so that the tests can tell a replaced description from one left
    // alone or appended to.
    QString m_descr = QStringLiteral("stale");
};

TEST_F(PreparaScriptingTest, LoadsCodeAndRunsMainWithTheCallersArgument)
{
    const QString path = writeScript(
        QStringLiteral("Cliente.vbs"),
        "Stampa il codice\r\ndel cliente\r\n[INIZIO CODICE]\r\nSub Main(Codice)\r\n"
        "  Frm.Add Codice\r\n  Frm.Add PathScript\r\nEnd Sub\r\n");
    ASSERT_TRUE(FScripting::instance().PreparaScripting(m_wsc, path, m_frm, m_descr));
    // Each description line is preceded by a line break, the first included, and none follows the
    // last. The marker line itself is not part of the text.
    EXPECT_EQ(m_descr, QStringLiteral("\r\nStampa il codice\r\ndel cliente"));
    m_wsc.run(QStringLiteral("Main"), {vb::Variant("C001")});
    EXPECT_EQ(m_frm->lines, QStringList({QStringLiteral("C001"), path}));
}

TEST_F(PreparaScriptingTest, OffersTheNamedObjects)
{
    FScripting::instance().setProvider(QStringLiteral("Db"),
                                       [] { return std::make_shared<OutputObject>(); });
    const QString path = writeScript(
        QStringLiteral("o.vbs"),
        "[INIZIO CODICE]\r\nFrm.Add TypeName(Db), TypeName(Frm), TypeName(ScriptHelper), "
        "DbEngine Is Nothing, TypeName(MAPISession), TypeName(MAPIMessages)\r\n"
        "ScriptHelper.Sleep 0\r\n");
    // Statements outside procedures run during the load, so the form is already filled here
    // without a call to run.
    ASSERT_TRUE(FScripting::instance().PreparaScripting(m_wsc, path, m_frm, m_descr));
    // Db is an OutputObject from the provider above and so has the same type name as Frm. DbEngine
    // can be named although this test sets no provider for it, and is Nothing.
    EXPECT_EQ(m_frm->lines.join(u'|'),
              QStringLiteral("Output,Output,FScripting,True,MAPISession,MAPIMessages"));
}

TEST_F(PreparaScriptingTest, SyntaxErrorShowsTheProblemBoxAndKeepsTheDescription)
{
    m_boxes.expectMsgBox(ui::vbOK, QStringLiteral("Problemi nel file :"));
    const QString path = writeScript(
        QStringLiteral("rotto.vbs"),
        "Descrizione\r\n[INIZIO CODICE]\r\nSub Main()\r\nIf x = 1\r\nEnd If\r\nEnd Sub\r\n");
    // An error in the script is shown in a box and turned into false, not thrown. The description
    // is still set, because it does not depend on the code compiling.
    EXPECT_FALSE(FScripting::instance().PreparaScripting(m_wsc, path, m_frm, m_descr));
    EXPECT_EQ(m_descr, QStringLiteral("\r\nDescrizione"));
    // This has to stop the test on a mismatch, since the lines below read the first box.
    ASSERT_EQ(m_boxes.shown().size(), 1);
    // The code starts with a line break, so its first line is line 2.
    EXPECT_EQ(m_boxes.shown()[0].prompt,
              QStringLiteral("Problemi nel file :\rSource: Errore di compilazione VBScript\r"
                             "Riga: 3\rColonna: 8\rTesto:If x = 1\r\rPrevisto 'Then'"));
    EXPECT_EQ(m_boxes.shown()[0].icon(), ui::vbInformation);
    // A script that does not compile leaves none of its procedures behind in the control.
    EXPECT_FALSE(m_wsc.hasProcedure(QStringLiteral("Main")));
}

TEST_F(PreparaScriptingTest, FailingTopLevelStatementIsReportedToo)
{
    m_boxes.expectMsgBox(ui::vbOK, QStringLiteral("Divisione per zero"));
    const QString path = writeScript(QStringLiteral("t.vbs"), "[INIZIO CODICE]\r\nx = 1 / 0\r\n");
    EXPECT_FALSE(FScripting::instance().PreparaScripting(m_wsc, path, m_frm, m_descr));
    ASSERT_EQ(m_boxes.shown().size(), 1);
    EXPECT_TRUE(m_boxes.shown()[0].prompt.contains(QStringLiteral(
        "Source: Errore di run-time VBScript\rRiga: 2\rColonna: 0\rTesto:x = 1 / 0")));
}

TEST_F(PreparaScriptingTest, FileWithoutMarkerLoadsNothingAndMainIsMissing)
{
    const QString path = writeScript(QStringLiteral("d.vbs"), "Sub Main()\r\nEnd Sub\r\n");
    // Without the marker the whole file is description and there is no code, which counts as a
    // successful load. The lack of Main shows up at the later run call.
    ASSERT_TRUE(FScripting::instance().PreparaScripting(m_wsc, path, m_frm, m_descr));
    EXPECT_EQ(m_descr, QStringLiteral("\r\nSub Main()\r\nEnd Sub"));
    try {
        m_wsc.run(QStringLiteral("Main"));
        FAIL() << "Main ran";
    } catch (const ScriptError& e) {
        EXPECT_EQ(e.number(), err::SubOrFunctionNotDefined);
    }
}

TEST_F(PreparaScriptingTest, ResetDropsThePreviousScript)
{
    const QString first =
        writeScript(QStringLiteral("a.vbs"),
                    "[INIZIO CODICE]\r\nDim Resto\r\nResto = 5\r\nSub Vecchia()\r\n"
                    "End Sub\r\n");
    const QString second =
        writeScript(QStringLiteral("b.vbs"),
                    "[INIZIO CODICE]\r\nSub Main()\r\nFrm.Add \"[\" & Resto & \"]\"\r\n"
                    "End Sub\r\n");
    // Both loads use the same control. The second script does not declare Resto, so it reads as
    // empty and gives "[]"; a value left from the first script would give "[5]".
    ASSERT_TRUE(FScripting::instance().PreparaScripting(m_wsc, first, m_frm, m_descr));
    ASSERT_TRUE(FScripting::instance().PreparaScripting(m_wsc, second, m_frm, m_descr));
    EXPECT_FALSE(m_wsc.hasProcedure(QStringLiteral("Vecchia")));
    m_wsc.run(QStringLiteral("Main"));
    EXPECT_EQ(m_frm->lines, QStringList({QStringLiteral("[]")}));
}

// A quote in the file name must stay inside the PathScript text, not become code.
TEST_F(PreparaScriptingTest, QuoteInThePathStaysText)
{
    // If the path were pasted between quotes, the quote in this name would end the text, and the
    // rest would run as a second Frm.Add and add a line. The second name tries the same with a
    // line break. Both need a file system that accepts such names.
    const QString path = writeScript(QStringLiteral("x\" : Frm.Add \"iniettato.vbs"),
                                     "[INIZIO CODICE]\r\nFrm.Add PathScript\r\n");
    ASSERT_TRUE(FScripting::instance().PreparaScripting(m_wsc, path, m_frm, m_descr));
    const QString broken = writeScript(QStringLiteral("a\"\nFrm.Add \"b.vbs"),
                                       "[INIZIO CODICE]\r\nFrm.Add PathScript\r\n");
    ASSERT_TRUE(FScripting::instance().PreparaScripting(m_wsc, broken, m_frm, m_descr));
    EXPECT_EQ(m_frm->lines, QStringList({path, broken}));
}

TEST_F(PreparaScriptingTest, MissingFileReachesTheCaller)
{
    // A missing file is not handled like a faulty script: the error is thrown to the caller and no
    // box appears.
    try {
        FScripting::instance().PreparaScripting(m_wsc, m_dir.file(QStringLiteral("no.vbs")),
                                                m_frm, m_descr);
        FAIL() << "no error";
    } catch (const ScriptError& e) {
        EXPECT_EQ(e.number(), err::FileNotFound);
    }
    EXPECT_TRUE(m_boxes.shown().isEmpty());
}

}  // namespace
}  // namespace ordivo::script::test

// Dlg: the common dialog scripts drive, answered through the prompter.
#include "ScriptTestHost.h"

#include "platform/script/CommonDialogObject.h"
#include "platform/ui/Prompter.h"

#include "support/ScopedScriptedPrompter.h"

#include <QColor>

#include <gtest/gtest.h>

namespace ordivo::script::test {
namespace {

// Runs short scripts against a Dlg object whose dialogs get prepared replies instead of a user's.
// A test first queues replies in m_boxes, then run executes the script and returns what it passed
// to Out.Add, with | between calls. The replies have to be queued before run, because the script
// opens its dialogs during that call.
class CommonDialogScripts : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_host.addObject(QStringLiteral("Dlg"), std::make_shared<CommonDialogObject>());
        m_host.addObject(QStringLiteral("Out"), m_out);
    }
    QString run(const QString& code)
    {
        m_host.addCode(code);
        return m_out->lines.join(u'|');
    }

    ordivo::test::ScopedScriptedPrompter m_boxes;
    ScriptControl m_host;
    std::shared_ptr<OutputObject> m_out = std::make_shared<OutputObject>();
};

TEST_F(CommonDialogScripts, ShowOpenPassesTheRequestAndReturnsTheFile)
{
    m_boxes.expectOpenFile(QStringLiteral("/dati/listino.csv"), QStringLiteral("Scegli listino"));
    const QString out = run(QStringLiteral(
        "Dlg.DialogTitle = \"Scegli listino\"\nDlg.Filter = \"Testo (*.csv)|*.csv|Tutti|*.*\"\n"
        "Dlg.FilterIndex = 2\nDlg.InitDir = \"/dati\"\nDlg.Flags = &H1000\nDlg.ShowOpen\n"
        "Out.Add Dlg.FileName, Dlg.FileTitle"));
    EXPECT_EQ(out, QStringLiteral("/dati/listino.csv,listino.csv"));
    ASSERT_EQ(m_boxes.shown().size(), 1);
    const ui::FileDialogRequest& r = m_boxes.shown()[0].file;
    EXPECT_EQ(r.filter, QStringLiteral("Testo (*.csv)|*.csv|Tutti|*.*"));
    EXPECT_EQ(r.filterIndex, 2);
    EXPECT_EQ(r.startFolder, QStringLiteral("/dati"));
    // The script's Flags value &H1000 arrives as mustExist and doesn't turn on confirmOverwrite.
    EXPECT_TRUE(r.mustExist);
    EXPECT_FALSE(r.confirmOverwrite);
}

TEST_F(CommonDialogScripts, CancelKeepsTheNameOrRaisesWhenAskedTo)
{
    // Two cancelled dialogs, one per ShowSave. The first leaves FileName as it was; the second,
    // with CancelError set, raises 32755, which On Error Resume Next lets the script read.
    m_boxes.expectSaveFile(std::nullopt).expectSaveFile(std::nullopt);
    const QString out = run(QStringLiteral(
        "Dlg.FileName = \"ordini.txt\"\nDlg.ShowSave\nOut.Add Dlg.FileName\n"
        "Dlg.CancelError = True\nOn Error Resume Next\nDlg.ShowSave\nOut.Add Err.Number"));
    EXPECT_EQ(out, QStringLiteral("ordini.txt|32755"));
}

TEST_F(CommonDialogScripts, ColorIsBlueGreenRed)
{
    // Red is the lowest byte: 0x11 + 0x22 * 256 + 0x33 * 65536 is &H332211.
    m_boxes.expectColor(QColor(0x11, 0x22, 0x33));
    const QString out =
        run(QStringLiteral("Dlg.Color = &HFF\nDlg.ShowColor\nOut.Add Hex(Dlg.Color)"));
    EXPECT_EQ(out, QStringLiteral("332211"));
}

}  // namespace
}  // namespace ordivo::script::test

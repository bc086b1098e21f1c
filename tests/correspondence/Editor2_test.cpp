// The template text editor offscreen: OK, Annulla and the close box, the field placeholders, and
// the print data it leaves in the scratch database.
#include "LinkDocFixture.h"

#include "correspondence/Editor2.h"
#include "correspondence/Editor2Logic.h"

#include "common/ProgramState.h"
#include "common/SuperRTF.h"
#include "reports/FpreviewReport.h"
#include "reports/ReportViewer.h"
#include "schema/ArchivePaths.h"

#include "support/ModalWindows.h"
#include "support/ScopedScriptedPrompter.h"

#include "platform/rtf/RtfReader.h"
#include "platform/settings/ProgramFolders.h"
#include "platform/ui/SharedInstance.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QTextDocument>
#include <QTreeWidget>

namespace ordivo::correspondence {
namespace {

class Editor2Test : public test::LinkDocTest {};

// Reduces RTF to its plain text, so comparisons do not depend on how the editor writes its markup.
QString testoDi(const QString& rtf) {
    QTextDocument d;
    rtf::readRtfText(rtf, d);
    return d.toPlainText();
}

TEST_F(Editor2Test, OkReturnsTheRtfAndTheCloseBoxKeepsTheText) {
    QString testo = "{\\rtf1\\ansi Gentile cliente}";
    {
        Editor2 e;
        // Apri does not return until the window is closed, so what is to happen inside must be
        // registered beforehand. This holds for each whenOpen in these tests.
        test::whenOpen("Editor2", [](QWidget& w) { w.findChild<QPushButton*>("Fine")->click(); });
        EXPECT_TRUE(e.Apri(testo));
    }
    EXPECT_TRUE(testo.startsWith("{\\rtf1"));
    EXPECT_EQ(testoDi(testo), "Gentile cliente");
    const QString prima = testo;
    Editor2 e;
    test::whenOpen("Editor2", [](QWidget& w) {
        auto* combo = w.findChild<QComboBox*>("Combo1");
        // A field is inserted before closing, so there is a real change to throw away. Apri then
        // returns false and the caller's text is untouched.
        combo->setCurrentIndex(15);
        emit combo->activated(15);
        w.close();
    });
    EXPECT_FALSE(e.Apri(testo));
    EXPECT_EQ(testo, prima);
}

TEST_F(Editor2Test, AFieldReplacesTheSelectionWithItsPlaceholder) {
    // The text passed in need not be RTF. "NOME" starts at position 7, after "Spett. ", and is 4
    // characters long, so exactly that word is replaced.
    QString testo = "Spett. NOME";
    Editor2 e;
    test::whenOpen("Editor2", [](QWidget& w) {
        auto* srtf = w.findChild<common::SuperRTF*>("SRTF");
        srtf->setSelStart(7);
        srtf->setSelLength(4);
        auto* combo = w.findChild<QComboBox*>("Combo1");
        combo->setCurrentIndex(15);  // "CIN"
        emit combo->activated(15);
        w.findChild<QPushButton*>("Fine")->click();
    });
    ASSERT_TRUE(e.Apri(testo));
    EXPECT_EQ(testoDi(testo), "Spett. @(CIN)");
    // The placeholder for a field number is the field name between "@(" and ")". A number past the
    // last field gives an empty text, not an error.
    EXPECT_EQ(SegnapostoCampo(1), "@(RAGSOC)");
    EXPECT_EQ(SegnapostoCampo(16), "");
}

TEST_F(Editor2Test, ABlankTextIsNotPrinted) {
    test::ScopedScriptedPrompter boxes;
    boxes.expectMsgBox(ui::vbOK, "Documento Vuoto");
    // Blanks alone count as an empty document.
    QString testo = "   ";
    Editor2 e;
    test::whenOpen("Editor2", [](QWidget& w) {
        emit w.findChild<common::SuperRTF*>("SRTF")->RichiestaStampa();
        // The window stays open after the message, so it has to be closed here for Apri to return.
        w.close();
    });
    e.Apri(testo);
    // Nothing pending means the expected message was really shown.
    EXPECT_EQ(boxes.pending(), 0);
}

// The print request on a text longer than a page: the report window shows "testortf.rpt" over
// the one TESTI row, every paragraph once, the bold word still bold, the group tree hidden.
TEST_F(Editor2Test, ThePrintShowsTheWholeTextOverPagesWithItsBold) {
    // The report definition is looked for in the program folder, so it is copied there before the
    // print is requested.
    ASSERT_TRUE(QFile::copy(ORDIVO_SOURCE_DIR "/resources/reports/testortf.rpt",
                            settings::PathProgramma + "testortf.rpt"));
    // The print path works with this global database, so it is set for the test and put back to an
    // empty one at the end, before later tests can meet it.
    common::DbPrincipale = m_db;
    // An earlier text is left in the scratch table on purpose. The single row found at the end
    // proves that the new print replaced it.
    PreparaStampaTesto(schema::scratchPath(), "{\\rtf1 un testo di prima}");
    QString testo = "{\\rtf1\\ansi\\f0\\fs22 ";
    // Eighty paragraphs are enough to pass one page, and each carries its number so that a lost or
    // repeated one is noticed.
    for (int i = 1; i <= 80; ++i)
        testo += QString("Capoverso %1 con una parola {\\b evidenziata} nel mezzo.\\par ").arg(i);
    testo += "}";
    report::RenderedReport stampato;
    QString titolo;
    bool alberoNascosto = false;
    test::ScopedScriptedPrompter boxes;
    Editor2 e;
    test::whenOpen("Editor2", [&](QWidget& w) {
        // Registered from inside the editor's handler, before the print request that opens the
        // preview. The report, title and tree state are copied out here, because the preview is
        // closed before they are checked.
        test::whenOpen("FpreviewReport", [&](QWidget& anteprima) {
            auto* viewer = anteprima.findChild<reports::ReportViewer*>("CrVW");
            stampato = viewer->report();
            titolo = anteprima.windowTitle();
            alberoNascosto = viewer->findChild<QTreeWidget*>()->isHidden();
            anteprima.findChild<QPushButton*>("Puls")->click();
        });
        emit w.findChild<common::SuperRTF*>("SRTF")->RichiestaStampa();
        w.close();
    });
    e.Apri(testo);
    // The preview is a shared instance that outlives its closing, so it is unloaded to leave none
    // for the next test.
    ui::SharedInstance<reports::FpreviewReport>::unload();
    common::DbPrincipale = db::Database();
    EXPECT_EQ(boxes.pending(), 0);

    EXPECT_EQ(titolo, "Stampa DOCUMENTO");
    EXPECT_TRUE(alberoNascosto);
    ASSERT_GE(stampato.pages.size(), 2u);
    QStringList righe;
    bool grassetto = false, normale = false;
    for (const report::Page& pagina : stampato.pages)
        for (const report::DrawItem& riga : pagina.items) {
            righe << riga.text;
            for (const report::TextRun& r : riga.runs) {
                // The bold word must be in a run marked bold, and the last paragraph's opening
                // words in one that is not. Checking both rules out a page printed wholly in bold.
                if (r.text.contains("evidenziata")) grassetto = r.bold;
                if (r.text.contains("Capoverso 80")) normale = !r.bold;
            }
        }
    // One item per paragraph: exactly 80 means that none was split, lost at the page break or
    // printed twice.
    ASSERT_EQ(righe.size(), 80);
    EXPECT_EQ(righe.first(), "Capoverso 1 con una parola evidenziata nel mezzo.");
    EXPECT_EQ(righe.last(), "Capoverso 80 con una parola evidenziata nel mezzo.");
    EXPECT_TRUE(grassetto);
    EXPECT_TRUE(normale);

    db::Database scratch = db::Database::open(schema::scratchPath());
    db::Recordset rs = scratch.openRecordset("SELECT TESTORTF FROM TESTI");
    ASSERT_EQ(rs.recordCount(), 1);
    // Compared as plain text, since the editor writes its own RTF and the markup need not match
    // what was passed in.
    EXPECT_EQ(testoDi(rs.value(0).toString()), testoDi(testo));
}

// Calling the preparation directly, without the editor, stores the RTF exactly as given, so the
// raw strings can be compared. The second call must replace the first row and not add to it.
TEST_F(Editor2Test, EachPrintLeavesOnlyItsTextInTheScratchTable) {
    PreparaStampaTesto(schema::scratchPath(), "{\\rtf1 primo}");
    PreparaStampaTesto(schema::scratchPath(), "{\\rtf1 secondo}");
    db::Database scratch = db::Database::open(schema::scratchPath());
    db::Recordset rs = scratch.openRecordset("SELECT TESTORTF FROM TESTI");
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.value(0).toString(), "{\\rtf1 secondo}");
}

}  // namespace
}  // namespace ordivo::correspondence

// The template text editor offscreen: OK, Annulla and the close box, the field placeholders, and
// the print data it leaves in the scratch database.
#include "LinkDocFixture.h"

#include "correspondence/Editor2.h"
#include "correspondence/Editor2Logic.h"

#include "common/SuperRTF.h"
#include "schema/ArchivePaths.h"

#include "support/ModalWindows.h"
#include "support/ScopedScriptedPrompter.h"

#include "platform/rtf/RtfReader.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <QTextDocument>

namespace ordivo::correspondence {
namespace {

class Editor2Test : public test::LinkDocTest {};

QString testoDi(const QString& rtf) {
    QTextDocument d;
    rtf::readRtfText(rtf, d);
    return d.toPlainText();
}

TEST_F(Editor2Test, OkReturnsTheRtfAndTheCloseBoxKeepsTheText) {
    QString testo = "{\\rtf1\\ansi Gentile cliente}";
    {
        Editor2 e;
        test::whenOpen("Editor2", [](QWidget& w) { w.findChild<QPushButton*>("Fine")->click(); });
        EXPECT_TRUE(e.Apri(testo));
    }
    EXPECT_TRUE(testo.startsWith("{\\rtf1"));
    EXPECT_EQ(testoDi(testo), "Gentile cliente");
    const QString prima = testo;
    Editor2 e;
    test::whenOpen("Editor2", [](QWidget& w) {
        auto* combo = w.findChild<QComboBox*>("Combo1");
        combo->setCurrentIndex(15);
        emit combo->activated(15);
        w.close();
    });
    EXPECT_FALSE(e.Apri(testo));
    EXPECT_EQ(testo, prima);
}

TEST_F(Editor2Test, AFieldReplacesTheSelectionWithItsPlaceholder) {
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
    EXPECT_EQ(SegnapostoCampo(1), "@(RAGSOC)");
    EXPECT_EQ(SegnapostoCampo(16), "");
}

TEST_F(Editor2Test, ABlankTextIsNotPrinted) {
    test::ScopedScriptedPrompter boxes;
    boxes.expectMsgBox(ui::vbOK, "Documento Vuoto");
    QString testo = "   ";
    Editor2 e;
    test::whenOpen("Editor2", [](QWidget& w) {
        emit w.findChild<common::SuperRTF*>("SRTF")->RichiestaStampa();
        w.close();
    });
    e.Apri(testo);
    EXPECT_EQ(boxes.pending(), 0);
}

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

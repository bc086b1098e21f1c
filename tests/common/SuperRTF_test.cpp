// The editor control offscreen: states and events, toolbar and menu commands, files, printing.
#include "common/SuperRTF.h"

#include "common/SuperRTFLogic.h"
#include "SuperRTFTestFiles.h"
#include "support/ScopedScriptedPrompter.h"
#include "support/TempFolder.h"

#include "platform/rtf/RtfReader.h"
#include "platform/ui/Twips.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QMimeData>
#include <QProcess>
#include <QSignalSpy>
#include <QTextDocument>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace ordivo::common {
namespace {

using test::BoxKind;

// Object names of the toolbar actions that are switched on and off together. BOK and BEDIT are
// left out because they follow the state by being shown or hidden.
const QStringList kOtherKeys = {"APRI", "SALVA", "STAMPA", "COPIA", "TAGLIA", "INCOLLA", "IMAGE",
                                "FONT", "COLORE", "GRASSETTO", "CORSIVO", "SOTTOLINEATO",
                                "GSINISTRA", "GCENTRO", "GDESTRA"};

class SuperRtfTest : public ::testing::Test {
protected:
    // Finds an action by its object name and gives null when there is none, so renaming an action
    // in the control breaks these tests.
    QAction* key(const QString& name) { return m_control.findChild<QAction*>(name); }
    QTextEdit* rtb() { return m_control.findChild<QTextEdit*>("RTB"); }
    QMenu* menu() { return m_control.findChild<QMenu*>("MnPU"); }
    void press(const QString& name)
    {
        QAction* action = key(name);
        ASSERT_NE(action, nullptr) << name.toStdString();
        action->trigger();
    }
    // The event goes to the viewport, the child widget of a text edit that receives the mouse,
    // with the same point given in local and in global coordinates.
    void rightClick()
    {
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                                rtb()->viewport()->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(rtb()->viewport(), &event);
    }
    // Closes the menu after looking, so that the next check does not find it still open from an
    // earlier click.
    bool menuShown()
    {
        const bool shown = menu()->isVisible();
        menu()->hide();
        return shown;
    }
    void select(int start, int end)
    {
        // The start must be set before the length, because setting it drops the current selection.
        // The length is the distance between the two positions: select(6, 15) takes 9 characters.
        m_control.setSelStart(start);
        m_control.setSelLength(end - start);
    }
    QString file(const QString& name, const QByteArray& bytes)
    {
        return writeTestFile(m_dir, name, bytes);
    }

    test::TempFolder m_dir;
    // The prompter is declared before the control, so it is in place while the control is built
    // and outlives it.
    test::ScopedScriptedPrompter m_boxes;
    SuperRTF m_control;
};

// A new control is in state 1. The visibility checks ask the actions themselves, so the control
// does not have to be on screen.
TEST_F(SuperRtfTest, StartsViewingWithOnlyModificaAndNoMenu)
{
    EXPECT_EQ(m_control.Stato(), 1);
    EXPECT_FALSE(m_control.StampaEsterna());
    EXPECT_TRUE(m_control.Text().isEmpty());
    EXPECT_TRUE(key("BEDIT")->isVisible());
    EXPECT_TRUE(key("BEDIT")->isEnabled());
    EXPECT_FALSE(key("BOK")->isVisible());
    for (const QString& k : kOtherKeys)
        EXPECT_FALSE(key(k)->isEnabled()) << k.toStdString();
    EXPECT_TRUE(rtb()->isReadOnly());
    // While viewing, a right click must bring up nothing at all.
    rightClick();
    EXPECT_FALSE(menuShown());
}

TEST_F(SuperRtfTest, ModificaAndConfermaSwitchStateAndRaiseTheirEvents)
{
    QSignalSpy edit(&m_control, &SuperRTF::RichiestaModifica);
    QSignalSpy done(&m_control, &SuperRTF::ModificaEffettuata);
    // -99 is no state used here, so a later 0 shows both that the handler ran and what it saw.
    int statoSeen = -99;
    QObject::connect(&m_control, &SuperRTF::RichiestaModifica, [&] { statoSeen = m_control.Stato(); });
    press("BEDIT");
    EXPECT_EQ(edit.count(), 1);
    EXPECT_EQ(statoSeen, 0);  // already switched when the host hears of it
    EXPECT_TRUE(key("BOK")->isVisible());
    EXPECT_FALSE(key("BEDIT")->isVisible());
    for (const QString& k : kOtherKeys)
        EXPECT_TRUE(key(k)->isEnabled()) << k.toStdString();
    EXPECT_FALSE(rtb()->isReadOnly());
    rightClick();
    EXPECT_TRUE(menuShown());
    // Confirming raises its own event once and puts the control back to viewing, read-only again.
    press("BOK");
    EXPECT_EQ(done.count(), 1);
    EXPECT_EQ(m_control.Stato(), 1);
    EXPECT_TRUE(rtb()->isReadOnly());
}

TEST_F(SuperRtfTest, HostMayRefuseTheEditFromItsHandler)
{
    // The handler sets the state back to 1 while the event is still being raised. This works
    // because the control switches to editing before it raises the event; switching afterwards
    // would overwrite the host's refusal.
    QObject::connect(&m_control, &SuperRTF::RichiestaModifica, [&] { m_control.setStato(1); });
    press("BEDIT");
    EXPECT_EQ(m_control.Stato(), 1);
    EXPECT_TRUE(key("BEDIT")->isVisible());
    EXPECT_TRUE(rtb()->isReadOnly());
}

TEST_F(SuperRtfTest, FreeEditingHidesBothStateKeys)
{
    // 9 is not a defined state and must behave like 2.
    for (int stato : {2, 9}) {
        m_control.setStato(stato);
        EXPECT_FALSE(key("BOK")->isVisible());
        EXPECT_FALSE(key("BEDIT")->isVisible());
        EXPECT_TRUE(key("APRI")->isEnabled());
        EXPECT_FALSE(rtb()->isReadOnly());
    }
}

TEST_F(SuperRtfTest, ConsentiImgHidesAndShowsThePictureCommand)
{
    QAction* entry = m_control.findChild<QAction*>("MnImg");
    // The separator goes away with the menu entry, since it would otherwise be left with nothing
    // to separate.
    QAction* separator = m_control.findChild<QAction*>("L1");
    ASSERT_NE(separator, nullptr);
    m_control.setConsentiImg(false);
    EXPECT_FALSE(key("IMAGE")->isVisible());
    EXPECT_FALSE(entry->isVisible());
    EXPECT_FALSE(separator->isVisible());
    m_control.setConsentiImg(true);
    EXPECT_TRUE(key("IMAGE")->isVisible());
    EXPECT_TRUE(entry->isVisible());
    EXPECT_TRUE(separator->isVisible());
}

TEST_F(SuperRtfTest, SavingOverAnExistingFileAsksFirst)
{
    m_control.setStato(2);
    m_control.setText("Nuovo testo");
    const QString path = file("lettera.rtf", "vecchio");
    // The answers are queued before the key is pressed and are used in order: first the path
    // chosen in the save dialog, then No to the question. The file must still hold its old bytes.
    m_boxes.expectSaveFile(path).expectMsgBox(ui::vbNo, "gia' esiste");
    press("SALVA");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "vecchio");
    f.close();
    const test::ShownBox& question = m_boxes.shown().last();
    EXPECT_EQ(question.text(), domandaSovrascrivi(path));
    EXPECT_EQ(question.buttons(), ui::vbYesNo);
    EXPECT_EQ(question.icon(), ui::vbInformation);
    EXPECT_TRUE(question.title.isEmpty());
    // The first box shown is the save dialog, which opens with the filter for saving and no file
    // name filled in.
    EXPECT_EQ(m_boxes.shown().first().file.filter, kSuperRtfFiltroSalva);
    EXPECT_TRUE(m_boxes.shown().first().file.fileName.isEmpty());

    // The same path again, now answered with Yes: the old bytes give way to RTF that reads back as
    // the control's text.
    m_boxes.expectSaveFile(path).expectMsgBox(ui::vbYes, "gia' esiste");
    press("SALVA");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QTextDocument back;
    rtf::readRtf(f.readAll(), back);
    EXPECT_EQ(back.toPlainText(), "Nuovo testo");
}

TEST_F(SuperRtfTest, CancelledDialogsChangeNothing)
{
    m_control.setStato(2);
    m_control.setRTFText("{\\rtf1 {\\b uno} due}");
    select(0, 3);
    const QString before = m_control.RTFText();
    // The answers stand in the order of the keys pressed below. The second open dialog belongs to
    // IMAGE, which also picks a file.
    m_boxes.expectOpenFile(std::nullopt).expectSaveFile(std::nullopt).expectPrinter(false)
        .expectOpenFile(std::nullopt).expectFont(std::nullopt).expectColor(std::nullopt);
    for (const char* k : {"APRI", "SALVA", "STAMPA", "IMAGE", "FONT", "COLORE"})
        press(k);
    // Comparing the whole RTF would also show a change of formatting, and the selection has to
    // stay as it was.
    EXPECT_EQ(m_control.RTFText(), before);
    EXPECT_EQ(m_control.SelStart(), 0);
    EXPECT_EQ(m_control.SelLength(), 3);
    EXPECT_EQ(m_boxes.messages(), QStringList());
}

TEST_F(SuperRtfTest, OpenLoadsRichTextAndReportsAFileItCannotRead)
{
    m_control.setStato(2);
    m_boxes.expectOpenFile(file("a.rtf", "{\\rtf1 {\\b Caro} cliente}"));
    press("APRI");
    EXPECT_EQ(m_control.Text(), "Caro cliente");
    EXPECT_EQ(m_boxes.shown().first().file.filter, kSuperRtfFiltroApri);
    // Selecting "Caro" and looking at the bold key shows that the file came in with its
    // formatting.
    select(0, 4);
    EXPECT_TRUE(key("GRASSETTO")->isChecked());

    // The path does not exist, so the load fails. The user gets a critical message and the text
    // loaded before stays in place.
    m_boxes.expectOpenFile(m_dir.file("manca.rtf")).expectMsgBox(ui::vbOK, kSuperRtfProblemiFile);
    press("APRI");
    EXPECT_EQ(m_control.Text(), "Caro cliente");
    const test::ShownBox& box = m_boxes.shown().last();
    EXPECT_EQ(box.icon(), ui::vbCritical);
    EXPECT_EQ(box.title, kSuperRtfTitoloAttenzione);
}

TEST_F(SuperRtfTest, ExternalPrintOnlyRaisesTheEvent)
{
    m_control.setStato(2);
    // With external printing the host does the work: the key and the menu entry each raise the
    // event once, and the control opens no dialog of its own.
    m_control.setStampaEsterna(true);
    QSignalSpy print(&m_control, &SuperRTF::RichiestaStampa);
    press("STAMPA");
    m_control.findChild<QAction*>("MnStampa")->trigger();
    EXPECT_EQ(print.count(), 2);
    EXPECT_TRUE(m_boxes.shown().isEmpty());  // no print dialog
}

TEST_F(SuperRtfTest, PrintingASelectionPrintsOnlyIt)
{
    m_control.setStato(2);
    m_control.setText("Primo paragrafo\nSecondo paragrafo");
    // "Primo paragrafo" has 15 characters, so 6 to 15 is the word "paragrafo" of the first line.
    select(6, 15);
    const QString pdf = m_dir.file("sel.pdf");
    // The control's own printer is pointed at a PDF beforehand, because the scripted dialog merely
    // answers that the user accepted.
    m_control.stampante().setOutputFormat(QPrinter::PdfFormat);
    m_control.stampante().setOutputFileName(pdf);
    m_boxes.expectPrinter(true);
    press("STAMPA");
    const ui::PrinterDialogRequest asked = m_boxes.shown().first().printer;
    // The dialog must offer no page range and have the selection already chosen, as there is one
    // in the text.
    EXPECT_FALSE(asked.allowPageRange);
    EXPECT_TRUE(asked.selectionChosen);
    QProcess text;
    text.start("pdftotext", {pdf, "-"});
    ASSERT_TRUE(text.waitForFinished(60000));
    // simplified() removes the line ends and the form feed that pdftotext adds, leaving the
    // printed word. Any other word would mean that text outside the selection was printed.
    EXPECT_EQ(QString::fromUtf8(text.readAllStandardOutput()).simplified(), "paragrafo");
}

TEST_F(SuperRtfTest, PictureGoesInThroughTheClipboard)
{
    m_control.setStato(2);
    m_control.setText("logo: ");
    // "logo: " has 6 characters, so the caret is at the end and the picture comes after the text.
    m_control.setSelStart(6);
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QString png = m_dir.file("logo.png");
    ASSERT_TRUE(image.save(png));
    // Known text goes on the clipboard first, to show that the command puts the picture there and
    // does not bring the earlier content back.
    QApplication::clipboard()->setText("appunti di prima");
    m_boxes.expectOpenFile(png);
    press("IMAGE");
    EXPECT_EQ(m_boxes.shown().first().file.filter, kSuperRtfFiltroImmagine);
    // A picture counts as one character in the text, the object replacement character, so
    // positions after it move by one.
    EXPECT_EQ(m_control.Text(), QString("logo: ") + QChar::ObjectReplacementCharacter);
    EXPECT_TRUE(QApplication::clipboard()->mimeData()->hasImage());
    EXPECT_NE(QApplication::clipboard()->text(), "appunti di prima");
    EXPECT_TRUE(m_control.RTFText().contains("\\pngblip"));

    // These bytes are not an image, in spite of the file's extension. The message appears and the
    // text keeps the one picture it had.
    m_boxes.expectOpenFile(file("rotta.png", "non un'immagine"))
        .expectMsgBox(ui::vbOK, kSuperRtfProblemiFile);
    press("IMAGE");
    EXPECT_EQ(m_control.Text(), QString("logo: ") + QChar::ObjectReplacementCharacter);
}

TEST_F(SuperRtfTest, KeysFollowTheSelection)
{
    // The first paragraph is "grassetto normale", 17 characters with the first 9 bold; the break
    // is at 17 and "destra" runs from 18 to 24. The control is still in viewing state, so the
    // marks must follow the selection there too.
    m_control.setRTFText("{\\rtf1 \\pard\\qc {\\b grassetto} normale\\par\\pard\\qr destra\\par}");
    QAction* menuBold = m_control.findChild<QAction*>("MnGrassetto");
    select(0, 9);
    EXPECT_TRUE(key("GRASSETTO")->isChecked());
    EXPECT_TRUE(menuBold->isChecked());
    EXPECT_TRUE(key("GCENTRO")->isChecked());
    select(5, 12);  // mixed boldness
    EXPECT_FALSE(key("GRASSETTO")->isChecked());
    EXPECT_TRUE(menuBold->isChecked());  // the menu keeps its mark on a mixed selection
    // 12 to 20 goes from the centred paragraph into the right-aligned one, so none of the three
    // alignment keys may be marked.
    select(12, 20);  // mixed alignment
    EXPECT_FALSE(key("GSINISTRA")->isChecked());
    EXPECT_FALSE(key("GCENTRO")->isChecked());
    EXPECT_FALSE(key("GDESTRA")->isChecked());
    select(20, 22);
    EXPECT_TRUE(key("GDESTRA")->isChecked());
    // "destra" has no bold at all, so the menu mark is finally cleared; a mixed selection alone
    // had not done that.
    EXPECT_FALSE(menuBold->isChecked());
}

// Each menu entry does what its key does: the same start, the same result.
struct PairCase { const char* entry; const char* key; };
const PairCase kPairs[] = {
    {"MnGrassetto", "GRASSETTO"}, {"MnCorsivo", "CORSIVO"}, {"MnSottolineato", "SOTTOLINEATO"},
    {"MnSinistra", "GSINISTRA"}, {"MnCentrato", "GCENTRO"}, {"MnDestra", "GDESTRA"},
    {"MnSeleziona", "FONT"}, {"MnColore", "COLORE"},
};

TEST(SuperRtfMenu, EveryEntryRunsItsKeysCommand)
{
    test::ScopedScriptedPrompter boxes;
    for (const PairCase& c : kPairs) {
        SCOPED_TRACE(c.entry);
        QStringList results;
        // A new control for each route gives both the same text and selection, since the first
        // command changes them. The results are then the menu's at 0 and the key's at 1.
        for (bool viaMenu : {true, false}) {
            SuperRTF control;
            control.setStato(2);
            control.setRTFText("{\\rtf1 \\pard\\qr uno {\\b due} tre\\par}");
            control.setSelStart(0);
            // Seven characters cover "uno due", which is partly bold, so the bold command has
            // something to change.
            control.setSelLength(7);
            // The two commands that open a dialog need one answer per route, so it is queued
            // inside the inner loop.
            if (std::string(c.key) == "FONT")
                boxes.expectFont(QFont("Courier New", 15));
            if (std::string(c.key) == "COLORE")
                boxes.expectColor(QColor(0, 0, 200));
            control.findChild<QAction*>(viaMenu ? c.entry : c.key)->trigger();
            results << control.RTFText();
        }
        EXPECT_EQ(results[0], results[1]);
        // Compares with an empty control, so that two equal but blank results do not pass.
        EXPECT_NE(results[0], SuperRTF().RTFText());
    }
}

TEST_F(SuperRtfTest, FontAndColourApplyTheChoice)
{
    m_control.setStato(2);
    m_control.setText("uno due");
    select(0, 3);
    QFont chosen("Courier New", 15);
    chosen.setBold(true);
    chosen.setUnderline(true);
    // Both choices apply to the same selection, so the font command has to leave it in place for
    // the colour that follows.
    m_boxes.expectFont(chosen).expectColor(QColor(0, 0, 200));
    press("FONT");
    press("COLORE");
    QTextCursor at(rtb()->document());
    // A cursor reports the format of the character before it: at 2 that is the "n" of "uno",
    // inside the selection, and at 6 the "u" of "due", outside it.
    at.setPosition(2);
    const QTextCharFormat f = at.charFormat();
    EXPECT_EQ(f.fontFamilies().toStringList().value(0), "Courier New");
    EXPECT_DOUBLE_EQ(f.fontPointSize(), 15);
    EXPECT_GE(f.fontWeight(), QFont::Bold);
    EXPECT_TRUE(f.fontUnderline());
    EXPECT_FALSE(f.fontItalic());
    EXPECT_EQ(f.foreground().color(), QColor(0, 0, 200));
    at.setPosition(6);
    EXPECT_LT(at.charFormat().fontWeight(), QFont::Bold);  // outside the selection
}

TEST_F(SuperRtfTest, BoldOnAMixedSelectionMakesItAllBold)
{
    m_control.setStato(2);
    m_control.setRTFText("{\\rtf1 {\\b uno} due}");
    // The selection covers "uno", which is bold, and " due", which is not. The first press must
    // make it bold throughout instead of turning the bold part off; the second press then takes it
    // off.
    select(0, 7);
    press("GRASSETTO");
    select(0, 7);
    EXPECT_TRUE(key("GRASSETTO")->isChecked());
    press("GRASSETTO");
    select(0, 7);
    EXPECT_FALSE(key("GRASSETTO")->isChecked());
}

TEST_F(SuperRtfTest, NeverShorterThanTheMinimum)
{
    // 600 twips are asked for and 1000 is the least height, so the control must come out taller
    // than requested. Both sides go through the same conversion, which keeps the check independent
    // of the screen resolution.
    m_control.resize(400, ui::twipsToPixels(600, ui::Axis::Y));
    EXPECT_EQ(m_control.height(), ui::twipsToPixels(1000, ui::Axis::Y));
}

TEST_F(SuperRtfTest, FindSelectsTheMatchAndIgnoresItsLastArguments)
{
    m_control.setText("Offerta per il cliente, offerta valida");
    EXPECT_EQ(m_control.Find("offerta"), 0);  // the box's find ignores case
    // Searching from 1 skips the match at 0 and finds the second one, which begins at 24. The find
    // also selects it.
    EXPECT_EQ(m_control.Find("offerta", 1), 24);
    EXPECT_EQ(m_control.SelStart(), 24);
    EXPECT_EQ(m_control.SelText(), "offerta");
    // An end of 5 would exclude the match at 24 if it were obeyed, yet the answer stays 24.
    EXPECT_EQ(m_control.Find("offerta", 1, 5, 4), 24);
    EXPECT_EQ(m_control.Find("ordine"), -1);
    // An empty search text gives -1, the same answer as text that does not occur.
    EXPECT_EQ(m_control.Find(""), -1);
}

TEST_F(SuperRtfTest, TextPropertiesWorkOnTheBox)
{
    m_control.setText("Gentile cliente");
    // From 8 there are 7 characters left of the 15, so a length of 99 selects just "cliente".
    m_control.setSelStart(8);
    m_control.setSelLength(99);  // beyond the end stops at the end
    EXPECT_EQ(m_control.SelText(), "cliente");
    // Setting the selected text replaces the selection; further down, with nothing selected, the
    // same call inserts at the caret.
    m_control.setSelText("Rossi");
    EXPECT_EQ(m_control.Text(), "Gentile Rossi");
    m_control.setSelStart(0);
    EXPECT_EQ(m_control.SelLength(), 0);
    m_control.setSelText("Al ");
    EXPECT_EQ(m_control.Text(), "Al Gentile Rossi");
    // Text that does not begin as RTF is taken as plain text, braces and backslash included,
    // instead of being refused.
    m_control.setRTFText("non rtf {\\b}");
    EXPECT_EQ(m_control.Text(), "non rtf {\\b}");
    m_control.setRTFText("{\\rtf1 citt\\'e0}");
    const QString rtf = m_control.RTFText();
    EXPECT_TRUE(rtf.startsWith("{\\rtf1"));
    // The box is emptied between taking the RTF and setting it, so that "città" can come only from
    // the RTF itself.
    m_control.setText("");
    m_control.setRTFText(rtf);
    EXPECT_EQ(m_control.Text(), QString::fromUtf16(u"città"));
}

}  // namespace
}  // namespace ordivo::common

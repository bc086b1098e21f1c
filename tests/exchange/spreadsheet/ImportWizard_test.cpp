// The frame offscreen through a small client-like test wizard: step 1's workbook and range
// picked with real keys, the link lists driven by drops and by the keyboard, the analysis with
// its stop question, the final step and leaving. Boxes and file dialogs are scripted.
#include "exchange/spreadsheet/ImportWizard.h"

#include "exchange/spreadsheet/FRange.h"
#include "exchange/spreadsheet/SheetViewer.h"

#include "common/ProgramState.h"
#include "common/Wait.h"
#include "masterdata/products/RicPr.h"
#include "platform/sheet/Worksheet.h"
#include "platform/sheet/XlsxWriter.h"
#include "platform/ui/WindowRegistry.h"

#include "platform/sheet/SheetFiles.h"
#include "support/ArchiveFixture.h"
#include "support/ModalWindows.h"
#include "support/QStringPrinter.h"
#include "support/ScopedScriptedPrompter.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <memory>

namespace ordivo::exchange {
namespace {

using test::childNamed;

class WizardDiProva : public ImportWizard {
public:
    WizardDiProva() : ImportWizard(WizardKind::Clients, LinkModel(WizardKind::Clients)) {
        setObjectName(QStringLiteral("WizardDiProva"));
        carica(testiWizard(WizardKind::Clients).caption);
    }

    // Runs inside the analysis loop, after a row's counters are set and before proseguiAnalisi is
    // asked, so a button pressed from here takes effect at that same row.
    std::function<void(int analysed)> dopoRiga;
    // Copy of the status label taken when the analysis is stopped. It stays empty if every row was
    // analysed.
    QString statoAlloStop;
    // One entry per transfer, holding the outcome that transfer is to return: {false, true} gives
    // two transfers, the first failing.
    QList<bool> esitiTrasferimenti{true};
    // Numbers of the transfers that ran, from 1 and in the order they ran.
    QStringList trasferiti;

    sheet::Worksheet* foglio() const { return FoglioExcel(); }

protected:
    // The order here fixes the rows of LVwDest0 that the tests address by number: CODICE is row 0,
    // RAGSOC row 1, LOC row 2.
    void PreparaListeCampi() override {
        for (const char* f : {"CODICE", "RAGSOC", "LOC"})
            collegamenti().AggiungiCampoLista(0, common::DbPrincipale, "CLIENTI", f, false);
    }
    // Logs every data row as added, up to and including ultimaRigaDati. With A1:C4, headings and
    // results in E, r runs from 1 to 3, so three rows are analysed.
    void Analisi() override {
        // ScriviLog takes positions counted from 1, hence the + 1 here and on the row, while
        // foglio()->text counts from 0. The first data row, r = 1, is logged as row 2 and read
        // back in column E as text(1, 4).
        const int column = exchange::colonnaRisultati(colonnaRisultati()) + 1;
        int analysed = 0;
        for (int r = primaRigaDati(AreaExcel(), intestazioni()); r <= ultimaRigaDati(AreaExcel());
             ++r) {
            ScriviLog(r + 1, column, QStringLiteral("O"), QStringLiteral("Aggiunto"));
            impostaContatore(0, ++analysed);
            impostaContatore(1, analysed);
            if (dopoRiga) dopoRiga(analysed);
            if (!proseguiAnalisi()) {
                // Has to be read here: once the analysis has ended the same label says "Analisi
                // Terminata".
                statoAlloStop = statoAnalisi()->text();
                break;
            }
        }
    }
    // Builds one transfer for each entry of esitiTrasferimenti, numbered from 1 in both the title
    // and the problem text.
    QList<Trasferimento> trasferimenti() override {
        QList<Trasferimento> list;
        for (int n = 0; n < esitiTrasferimenti.size(); ++n) {
            const bool ok = esitiTrasferimenti[n];
            // The action runs long after this loop, so n and ok are captured by value. The comma
            // operator first notes the number in trasferiti and then returns ok as the outcome.
            list.append({QStringLiteral("%1 ) Trasferimento di prova").arg(n + 1),
                         QStringLiteral("Problemi con il trasferimento %1.").arg(n + 1),
                         [this, n, ok] { return trasferiti << QString::number(n + 1), ok; }});
        }
        return list;
    }
};

// Gives each test its own workbook, with one sheet holding headings in row 1 and three clients in
// rows 2 to 4 (A1:C4), and a wizard already shown on its opening page.
class ImportWizardTest : public test::ArchiveTest {
protected:
    void SetUp() override {
        ArchiveTest::SetUp();
        // Set before the wizard exists because PreparaListeCampi hands this global database to the
        // link lists.
        common::DbPrincipale = m_db;
        m_book = m_dir.file(QStringLiteral("clienti.xlsx"));
        sheet::XlsxWriter book(m_book);
        const QStringList headings{"Codice", "Ragione sociale", "Località"};
        for (int c = 0; c < 3; ++c) book.writeText(0, c, headings[c]);
        for (int r = 1; r <= 3; ++r) {
            book.writeText(r, 0, QStringLiteral("C%1").arg(r));
            book.writeText(r, 1, QStringLiteral("Ditta %1").arg(r));
            book.writeText(r, 2, QStringLiteral("Milano"));
        }
        book.close();
        m_wizard = std::make_unique<WizardDiProva>();
        m_wizard->show();
    }
    // Undoes SetUp in reverse: the wizard goes first, while the global database is still set, then
    // the global is emptied, and the archive underneath is torn down last.
    void TearDown() override {
        m_wizard.reset();
        common::DbPrincipale = db::Database();
        ArchiveTest::TearDown();
    }
    template <class T>
    T* child(const char* name) {
        return childNamed<T>(*m_wizard, name);
    }
    // The slots run before click returns, including any modal window they open. Answers to boxes
    // and actions on windows must therefore be queued before the call. A disabled button ignores
    // the click.
    void click(const char* name) { child<QPushButton>(name)->click(); }

    // Step 1 with the workbook open and the picker answered by pick.
    void openBook(const std::function<void(SheetViewer&)>& pick) {
        click("PulsGen1");
        m_boxes.expectOpenFile(m_book, "Specificare il file da aprire");
        click("PulsFile");
        // Armed before PulsGetRange is pressed, since that click does not return until the picker
        // closes. The action runs later, inside that click, so pick is copied into it.
        test::whenOpen("FRange", [pick](QWidget& w) {
            pick(*childNamed<SheetViewer>(w, "VistaFoglio"));
            // PulsRange0 confirms the selection, while PulsRange1 leaves the picker without a
            // range.
            childNamed<QPushButton>(w, "PulsRange0")->click();
        });
        click("PulsGetRange");
    }
    // Rows and columns count from 0 and both corners are included: 0, 0, 3, 2 is A1:C4. The Select
    // flag adds to what is already selected, so two calls make a range of two blocks.
    static void select(SheetViewer& v, int r1, int c1, int r2, int c2) {
        v.selectionModel()->select(
            QItemSelection(v.model()->index(r1, c1), v.model()->index(r2, c2)),
            QItemSelectionModel::Select);
    }
    // Drags source row src of LVwSrc over destination row dest of LVwDest0: whether the move
    // was accepted, and then the drop.
    bool dragOver(int dest, int src, bool drop) {
        auto* source = child<QTreeWidget>("LVwSrc");
        // The dragged data is the same "K" for every column, so the current row of LVwSrc is what
        // tells the wizard which column is being linked.
        source->setCurrentItem(source->topLevelItem(src));
        auto* list = child<QTreeWidget>("LVwDest0");
        // A negative dest aims three pixels above the bottom edge of the list, below its last row,
        // to try a drop on no field at all.
        const QPoint at = dest < 0 ? QPoint(5, list->viewport()->height() - 3)
                                   : list->visualItemRect(list->topLevelItem(dest)).center();
        QMimeData data;
        data.setData(QStringLiteral("application/x-ordivo-sheet-column"), "K");
        // The events are built by hand and sent to the viewport, the part of a Qt item view that
        // receives drags. This avoids QDrag, whose exec would wait for a real mouse.
        QDragEnterEvent enter(at, Qt::LinkAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(list->viewport(), &enter);
        QDragMoveEvent move(at, Qt::LinkAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(list->viewport(), &move);
        // The drop is sent even when the move was refused, so a test can check that the drop
        // itself links nothing.
        if (drop) {
            QDropEvent dropped(QPointF(at), Qt::LinkAction, &data, Qt::LeftButton, {});
            QApplication::sendEvent(list->viewport(), &dropped);
        }
        return move.isAccepted();
    }
    QString destText(int row, int column) {
        return child<QTreeWidget>("LVwDest0")->topLevelItem(row)->text(column);
    }
    // Steps 1 to 4 with A1:C4 (headings) and CODICE, RAGSOC linked; results into E.
    void toStep4() {
        // Four rows are selected, and the tick on ChkIntest turns the first into headings, which
        // leaves three data rows. Each later PulsGen1 goes one step forward: to the links, to the
        // result column, then to the analysis.
        openBook([](SheetViewer& v) { select(v, 0, 0, 3, 2); });
        child<QCheckBox>("ChkIntest")->setChecked(true);
        click("PulsGen1");
        dragOver(0, 0, true);
        dragOver(1, 1, true);
        click("PulsGen1");
        // E lies outside the selected columns A to C. It is index 4 when the tests read the
        // results from the sheet.
        child<QComboBox>("CmbCol")->setCurrentText(QStringLiteral("E"));
        click("PulsGen1");
        // A failed ASSERT here leaves this helper but not the test that called it, which goes on
        // from whatever step was reached.
        ASSERT_EQ(m_wizard->findChild<QStackedWidget*>("SSTab")->currentIndex(), 4);
    }

    // Step 1, with an .xls to choose that only its reader would take further.
    QString toXlsOfStepOne() {
        // Stops before PulsFile is pressed, so the caller can first script the file dialog and the
        // box that follows it.
        const QString book = m_dir.file(QStringLiteral("listino.xls"));
        sheet::test::writeXlsHead(book);
        click("PulsGen1");
        return book;
    }

    // Declared before the wizard, so it would outlive it even if members were destroyed without
    // TearDown.
    test::ScopedScriptedPrompter m_boxes;
    QString m_book;
    std::unique_ptr<WizardDiProva> m_wizard;
};

// Runs act in the shared small prompt once it is up (it has no name of its own).
void whenPrompted(std::function<void(QWidget&)> act, int tries = 500) {
    // Looks again every 10 ms, about 5 seconds in all with 500 tries, because the prompt may open
    // well after the call. The window is recognised by its class. If it never shows, the test
    // fails with a message instead of waiting forever.
    QTimer::singleShot(10, [act, tries] {
        auto* prompt = qobject_cast<masterdata::RicPr*>(QApplication::activeModalWidget());
        if (prompt && prompt->isVisible())
            act(*prompt);
        else if (tries > 0)
            whenPrompted(act, tries - 1);
        else
            ADD_FAILURE() << "the prompt is not shown";
    });
}

// The page index matches the step number: 0 is the opening page and 1 to 5 are the steps.
int step(QWidget& w) { return w.findChild<QStackedWidget*>("SSTab")->currentIndex(); }

TEST_F(ImportWizardTest, StepOneTakesAWorkbookASheetAndACellRangePickedWithKeys) {
    EXPECT_EQ(child<QLabel>("LTit")->text(), "Importazione Clienti da Microsoft Excel");
    EXPECT_EQ(m_wizard->windowTitle(), "Importazione clienti da file Excel");
    openBook([](SheetViewer& v) {
        // The click puts the anchor on A1. Two Shift+Right reach column C and three Shift+Down
        // reach row 4, which gives $A$1:$C$4.
        QTest::mouseClick(v.viewport(), Qt::LeftButton, {},
                          v.visualRect(v.model()->index(0, 0)).center());
        for (int i = 0; i < 2; ++i) QTest::keyClick(&v, Qt::Key_Right, Qt::ShiftModifier);
        for (int i = 0; i < 3; ++i) QTest::keyClick(&v, Qt::Key_Down, Qt::ShiftModifier);
    });
    EXPECT_EQ(child<QLineEdit>("txtfile")->text(), m_book);
    EXPECT_EQ(child<QComboBox>("CmbFoglio")->count(), 1);
    EXPECT_EQ(child<QLineEdit>("TxtRange")->text(), "$A$1:$C$4");
    EXPECT_EQ(child<QLabel>("LTit")->text(),
              " - Passo 1 di 5 - Specifica del foglio di lavoro da utilizzare");

    child<QCheckBox>("ChkIntest")->setFocus();
    // With the headings ticked, the source list shows the texts of row 1 instead of names such as
    // "Colonna 1".
    QTest::keyClick(child<QCheckBox>("ChkIntest"), Qt::Key_Space);
    click("PulsGen1");
    ASSERT_EQ(step(*m_wizard), 2);
    auto* source = child<QTreeWidget>("LVwSrc");
    ASSERT_EQ(source->topLevelItemCount(), 3);
    EXPECT_EQ(source->topLevelItem(1)->text(0), "Ragione sociale");
    // The key stored on a source row is K and the column's number counted from 1, so the third row
    // carries K3.
    EXPECT_EQ(source->topLevelItem(2)->data(0, Qt::UserRole).toString(), "K3");
}

TEST_F(ImportWizardTest, ACancelledPickerOrAWrongBlockKeepsStepOne) {
    openBook([](SheetViewer& v) {
        // Two separate blocks, A1:B2 and D4. The picker returns both, joined by a comma, and it is
        // the wizard that refuses them on the way to step 2.
        select(v, 0, 0, 1, 1);
        select(v, 3, 3, 3, 3);
    });
    EXPECT_EQ(child<QLineEdit>("TxtRange")->text(), "$A$1:$B$2,$D$4");
    m_boxes.expectMsgBox(ui::vbOK, "Area di importazione non valida.");
    click("PulsGen1");
    EXPECT_EQ(step(*m_wizard), 1);

    test::whenOpen("FRange", [](QWidget& w) {
        select(*childNamed<SheetViewer>(w, "VistaFoglio"), 0, 0, 2, 2);  // a fresh window
        childNamed<QPushButton>(w, "PulsRange1")->click();
    });
    click("PulsGetRange");
    // Leaving the picker through PulsRange1 empties the range that was there. An empty range then
    // gets a different message from a range of two blocks.
    EXPECT_EQ(child<QLineEdit>("TxtRange")->text(), "");
    m_boxes.expectMsgBox(ui::vbOK, "Area di importazione non correttamente specificata.");
    click("PulsGen1");
    EXPECT_EQ(step(*m_wizard), 1);
}

TEST_F(ImportWizardTest, AWorkbookThatFailsToOpenLeavesTheOneBefore) {
    openBook([](SheetViewer& v) { select(v, 0, 0, 3, 1); });
    const QString damaged = m_dir.file(QStringLiteral("rotto.xlsx"));
    QFile f(damaged);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Starts with the zip signature, as a real .xlsx does, but no archive follows, so opening it
    // has to fail.
    f.write("PK\x03\x04 non una cartella di lavoro");
    f.close();
    m_boxes.expectOpenFile(damaged).expectMsgBox(ui::vbOK, "Errore:");
    click("PulsFile");
    EXPECT_EQ(child<QLineEdit>("txtfile")->text(), m_book);
    EXPECT_EQ(child<QLineEdit>("TxtRange")->text(), "$A$1:$B$4");
    // Going on to step 2 shows that the earlier workbook is still usable with its range, not just
    // still named in the boxes.
    click("PulsGen1");
    EXPECT_EQ(step(*m_wizard), 2);
    // A cancelled dialog changes nothing either.
    m_boxes.expectMsgBox(ui::vbYes, "Proseguire ?").expectOpenFile(std::nullopt);
    // Going back from step 2 uses up the Yes, and PulsFile then gets the cancelled dialog. The
    // answers must be queued in that order.
    click("PulsGen0");
    click("PulsFile");
    EXPECT_EQ(child<QLineEdit>("txtfile")->text(), m_book);
    EXPECT_EQ(child<QLineEdit>("TxtRange")->text(), "$A$1:$B$4");
}

// freexl crashes on this file: the wizard tells it damaged and takes the next workbook.
TEST_F(ImportWizardTest, AnXlsTheLibraryCrashesOnIsToldDamagedAndTheWizardGoesOn) {
    const QString crash = m_dir.file(QStringLiteral("danneggiato.xls"));
    // Works on a copy in the test's own folder. The macro is a string literal, joined to the file
    // name at compile time.
    ASSERT_TRUE(QFile::copy(QStringLiteral(ORDIVO_DAMAGED_FILES "/freexl-crash.xls"), crash));
    click("PulsGen1");
    m_boxes.expectOpenFile(crash).expectMsgBox(
        ui::vbOK, QStringLiteral("Errore:Il file %1 è danneggiato").arg(crash));
    click("PulsFile");
    // Nothing left pending proves that the error box really appeared and that the click on
    // PulsFile returned after it.
    EXPECT_EQ(m_boxes.pending(), 0);
    // No workbook had been opened before, so the name stays empty. The next choice shows that the
    // wizard can still read a file in the same run.
    EXPECT_EQ(child<QLineEdit>("txtfile")->text(), QString());
    m_boxes.expectOpenFile(m_book);
    click("PulsFile");
    EXPECT_EQ(child<QLineEdit>("txtfile")->text(), m_book);
}

// Without its reader no .xls can be read: the box names the reader, not the file, as damaged.
TEST_F(ImportWizardTest, AnXlsWithoutItsReaderNamesTheMissingReader) {
    const sheet::test::StandInXlsReader reader(m_dir.path(),
                                               sheet::test::StandInXlsReader::Missing);
    const QString book = toXlsOfStepOne();
    m_boxes.expectOpenFile(book).expectMsgBox(
        ui::vbOK,
        QStringLiteral("Errore:Il lettore dei file .xls %1 non è installato")
            .arg(reader.program()));
    click("PulsFile");
    EXPECT_EQ(m_boxes.pending(), 0);
    EXPECT_EQ(child<QLineEdit>("txtfile")->text(), QString());
}

// Once the wait offers its stop and the reader is running, notes the file the wait names and
// presses the stop from the keyboard. Gives up after tries, so a failing test leaves no timer.
void pressInterrompiWhenShown(const sheet::test::StandInXlsReader& reader,
                              std::shared_ptr<QString> named, int tries = 3000) {
    // Looks every 10 ms for up to about 30 seconds. The reader is captured by reference and must
    // outlive the polling, while the name is shared and stays valid by itself.
    QTimer::singleShot(10, [&reader, named, tries] {
        auto* wait = qobject_cast<common::Wait*>(QApplication::activeModalWidget());
        auto* stop = wait ? wait->findChild<QPushButton*>(QStringLiteral("PulsInterrompi"))
                          : nullptr;
        // A pid of 0 means the reader has not started. Pressing the stop before then would not
        // show that a running reader is ended.
        if (!stop || !stop->isVisible() || reader.pid() == 0) {
            if (tries > 0) pressInterrompiWhenShown(reader, named, tries - 1);
            return;
        }
        *named = wait->findChild<QLabel*>(QStringLiteral("LDescr"))->text();
        // The label is read before this key, because the stop closes the wait and its labels with
        // it.
        QTest::keyClick(stop, Qt::Key_Space);
    });
}

TEST_F(ImportWizardTest, ASilentXlsReaderShowsAWaitWhoseInterrompiEndsIt) {
    const sheet::test::StandInXlsReader reader(m_dir.path(),
                                               sheet::test::StandInXlsReader::Silent);
    const QString book = toXlsOfStepOne();
    m_boxes.expectOpenFile(book).expectMsgBox(
        ui::vbOK, QStringLiteral("Errore:Lettura del file %1 interrotta.").arg(book));
    const auto named = std::make_shared<QString>();
    // Armed before the click, since PulsFile does not return until the reading has been stopped.
    pressInterrompiWhenShown(reader, named);
    click("PulsFile");
    EXPECT_EQ(*named, book);
    EXPECT_EQ(m_boxes.pending(), 0);
    EXPECT_FALSE(ui::isLoaded(QStringLiteral("wait")));
    // The stop must also end the reader's process. Closing the wait alone would leave it running.
    EXPECT_FALSE(sheet::test::StandInXlsReader::running(reader.pid()));
    EXPECT_EQ(child<QLineEdit>("txtfile")->text(), QString());
}

TEST_F(ImportWizardTest, ColumnsAreDroppedOnFreeFieldsAndValuesFixedThroughTheKeys) {
    // The selection starts at row 2 and the headings are not ticked, so the columns get numbered
    // names: the first is "Colonna 1".
    openBook([](SheetViewer& v) { select(v, 1, 0, 3, 2); });
    click("PulsGen1");
    EXPECT_TRUE(dragOver(0, 0, false));
    EXPECT_TRUE(dragOver(0, 0, true));
    EXPECT_EQ(destText(0, 2), "Colonna 1");
    // A linked field refuses, and so does the space below the rows.
    EXPECT_FALSE(dragOver(0, 1, false));
    EXPECT_FALSE(dragOver(-1, 1, false));
    // Drops on the linked field although the move was refused. The second source row must still
    // show no linked field in its column 1.
    dragOver(0, 1, true);
    EXPECT_EQ(child<QTreeWidget>("LVwSrc")->topLevelItem(1)->text(1), "");

    // F3 on the company name opens the menu; its first entry fixes a typed value.
    auto* dest = child<QTreeWidget>("LVwDest0");
    dest->setFocus();
    dest->setCurrentItem(dest->topLevelItem(1));
    // Queued before F3 because the menu keeps control until it is closed. No entry is current when
    // it opens, so one Down reaches the first and Return picks it.
    QTimer::singleShot(0, [] {
        QWidget* menu = QApplication::activePopupWidget();
        ASSERT_NE(menu, nullptr);
        QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    // Also armed before F3: the prompt opens after the menu entry is chosen, and the polling
    // bridges the time between the two.
    whenPrompted([](QWidget& w) {
        EXPECT_EQ(childNamed<QLabel>(w, "LDescr")->text(), "Immettere il valore per RAGSOC");
        QTest::keyClicks(childNamed<QLineEdit>(w, "Txt"), "Rossi Srl");
        childNamed<QPushButton>(w, "Puls_0")->click();
    });
    QTest::keyClick(dest, Qt::Key_F3);
    EXPECT_EQ(destText(1, 2), "Fissato a [Rossi Srl]");

    // Back to step 1 asks first; No keeps every link.
    m_boxes.expectMsgBox(ui::vbNo, "Tutti i collegamenti impostati verranno persi.");
    click("PulsGen0");
    EXPECT_EQ(step(*m_wizard), 2);
    EXPECT_EQ(destText(0, 2), "Colonna 1");
    m_boxes.expectMsgBox(ui::vbYes, "Cancellare tutti i collegamenti impostati ?");
    // A single Yes clears both kinds of link, the column dropped on CODICE and the value fixed for
    // RAGSOC.
    click("PulsListe");
    EXPECT_EQ(destText(0, 2), "");
    EXPECT_EQ(destText(1, 2), "");
}

// Without the picker: the range typed in A1 notation, the result column proposed beside it, and
// the columns linked from the keyboard (Enter, or a double click, on a field).
TEST_F(ImportWizardTest, ARangeTypedInA1AndColumnsLinkedWithEnterOrADoubleClick) {
    click("PulsGen1");
    m_boxes.expectOpenFile(m_book, "Specificare il file da aprire");
    click("PulsFile");
    auto* range = child<QLineEdit>("TxtRange");
    range->setFocus();
    // Two blocks are a readable but unusable range. "A1:B" below lacks its last row number and
    // gets the other message. Both keep step 1.
    QTest::keyClicks(range, "A1:B4,D9");
    m_boxes.expectMsgBox(ui::vbOK, "Area di importazione non valida.");
    click("PulsGen1");
    range->clear();
    QTest::keyClicks(range, "A1:B");
    m_boxes.expectMsgBox(ui::vbOK, "Area di importazione non correttamente specificata.");
    click("PulsGen1");
    EXPECT_EQ(step(*m_wizard), 1);
    range->selectAll();
    // Small letters are accepted. The column right after the range would be C, but the sheet has
    // data there, so the next one, D, is proposed.
    QTest::keyClicks(range, "a1:b4");
    EXPECT_EQ(child<QComboBox>("CmbCol")->currentText(), "D") << "C holds the towns";
    child<QCheckBox>("ChkIntest")->setChecked(true);
    click("PulsGen1");
    ASSERT_EQ(step(*m_wizard), 2);
    auto* source = child<QTreeWidget>("LVwSrc");
    ASSERT_EQ(source->topLevelItemCount(), 2);

    auto* dest = child<QTreeWidget>("LVwDest0");
    // Enter links the current source row to the current field, so both must be set before the key
    // is pressed.
    source->setCurrentItem(source->topLevelItem(1));
    dest->setFocus();
    dest->setCurrentItem(dest->topLevelItem(1));
    QTest::keyClick(dest, Qt::Key_Return);
    EXPECT_EQ(destText(1, 2), "Ragione sociale");
    EXPECT_EQ(source->topLevelItem(1)->text(1), destText(1, 0));
    source->setCurrentItem(source->topLevelItem(0));
    const QPoint codice = dest->visualItemRect(dest->topLevelItem(0)).center();
    QTest::mouseClick(dest->viewport(), Qt::LeftButton, {}, codice);
    QTest::mouseDClick(dest->viewport(), Qt::LeftButton, {}, codice);
    EXPECT_EQ(destText(0, 2), "Codice");
    // A column already linked feeds no second field.
    dest->setCurrentItem(dest->topLevelItem(2));
    // The current source row is still the first, linked to CODICE just above, so Enter on LOC must
    // do nothing.
    QTest::keyClick(dest, Qt::Key_Return);
    EXPECT_EQ(destText(2, 2), "");
    click("PulsGen1");
    EXPECT_EQ(step(*m_wizard), 3);
    EXPECT_EQ(child<QComboBox>("CmbCol")->currentText(), "D");
}

// One answer to the stop question and what it leads to: the rows analysed and the status seen at
// the stop, empty if the analysis went on. The id becomes the last part of the test's name.
struct StopCase {
    const char* id;
    int answer;
    int analysed;
    const char* status;
};

const StopCase kStops[] = {{"no_goes_on", ui::vbNo, 3, ""},
                           {"yes_ends", ui::vbYes, 1, "Importazione Interrotta"}};

class StopTable : public ImportWizardTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(StopTable, AnnullaAsksAndTheAnalysisEndsOnlyOnYes) {
    const StopCase& c = GetParam();
    toStep4();
    // Starts as true so that the later check for false also fails if the callback was never run.
    bool navigationDuring = true;
    m_wizard->dopoRiga = [this, &navigationDuring](int analysed) {
        navigationDuring = child<QPushButton>("PulsGen1")->isEnabled();
        // Presses Annulla at the first row only. With No all three rows are analysed, and with Yes
        // the loop ends after that one.
        if (analysed == 1) click("PulsAnalisi1");
    };
    // The closing message comes after both answers, so an interrupted analysis also reports its
    // end.
    m_boxes.expectMsgBox(c.answer, "Interrompere l'importazione ?")
        .expectMsgBox(ui::vbOK, "Analisi importazione terminata.");
    click("PulsAnalisi0");
    EXPECT_FALSE(navigationDuring);
    EXPECT_TRUE(child<QPushButton>("PulsGen1")->isEnabled());
    EXPECT_EQ(child<QLabel>("LStat0")->text(), QString::number(c.analysed));
    EXPECT_EQ(m_wizard->statoAlloStop, QString::fromUtf8(c.status));
    EXPECT_EQ(child<QLabel>("LStatoImp")->text(), "Analisi Terminata");
    EXPECT_EQ(m_wizard->foglio()->text(1, 4), "Ok - Aggiunto");
    EXPECT_EQ(m_wizard->foglio()->fillColour(1, 4), 35);
    // The row after the last one analysed must be blank. After Yes that is the second data row,
    // sheet row 3; after No it is row 5, just below the range.
    EXPECT_EQ(m_wizard->foglio()->text(c.analysed + 1, 4), "");
}

INSTANTIATE_TEST_SUITE_P(Stops, StopTable, ::testing::ValuesIn(kStops),
                         [](const auto& info) { return std::string(info.param.id); });

TEST_F(ImportWizardTest, TheFinalStepRunsEveryTransferAndLeavesOnlyExit) {
    toStep4();
    // The first transfer fails and the second succeeds, to show that a failure is reported without
    // stopping those that follow.
    m_wizard->esitiTrasferimenti = {false, true};
    m_boxes.expectMsgBox(ui::vbOK, "Analisi importazione terminata.");
    click("PulsAnalisi0");
    // The outcomes can be looked at and saved as a copy, never over the workbook read.
    test::whenOpen("SheetWindow", [this](QWidget& w) {
        // Choosing the workbook being read brings up the box and leaves the window open, so the
        // second PulsSalva can save under another name.
        m_boxes.expectSaveFile(m_book).expectMsgBox(ui::vbOK, "un altro nome");
        childNamed<QPushButton>(w, "PulsSalva")->click();
        m_boxes.expectSaveFile(m_dir.file(QStringLiteral("copia.xlsx")));
        childNamed<QPushButton>(w, "PulsSalva")->click();
        childNamed<QPushButton>(w, "PulsChiudi")->click();
    });
    click("PulsAnalisi2");
    EXPECT_TRUE(QFile::exists(m_dir.file(QStringLiteral("copia.xlsx"))));

    click("PulsGen1");  // every row added: no question
    ASSERT_EQ(step(*m_wizard), 5);
    m_boxes.expectMsgBox(ui::vbOK, "Problemi con il trasferimento 1.");
    click("PulsImpDef");
    EXPECT_EQ(m_wizard->trasferiti, (QStringList{"1", "2"}));
    EXPECT_EQ(child<QLabel>("LRisult0")->text(), "( Problemi )");
    EXPECT_EQ(child<QLabel>("LRisult1")->text(), "( OK )");
    // With back and next hidden and PulsImpDef disabled, the transfers cannot be started a second
    // time.
    EXPECT_TRUE(child<QPushButton>("PulsGen0")->isHidden());
    EXPECT_TRUE(child<QPushButton>("PulsGen1")->isHidden());
    EXPECT_FALSE(child<QPushButton>("PulsImpDef")->isEnabled());
    click("PulsGen2");  // no question on the last step
    EXPECT_FALSE(m_wizard->isVisible());
}

TEST_F(ImportWizardTest, TheCloseBoxIsTheExitButton) {
    click("PulsGen1");
    m_boxes.expectMsgBox(ui::vbNo, "Si desidera uscire dall'importazione ?");
    // A No must keep the window open. Closing it and pressing Escape ask the same question, so
    // neither way out skips it.
    m_wizard->close();
    EXPECT_TRUE(m_wizard->isVisible());
    m_boxes.expectMsgBox(ui::vbYes, "Si desidera uscire dall'importazione ?");
    QTest::keyClick(m_wizard.get(), Qt::Key_Escape);
    EXPECT_FALSE(m_wizard->isVisible());
}

TEST_F(ImportWizardTest, LeavingStepFourWithoutAnAnalysisIsRefused) {
    // Reaches step 4 without pressing PulsAnalisi0, so there are no results to go on with.
    toStep4();
    m_boxes.expectMsgBox(ui::vbOK, "Analisi non effettuata o nulla da importare");
    click("PulsGen1");
    EXPECT_EQ(step(*m_wizard), 4);
}

TEST_F(ImportWizardTest, AnotherSheetTakesTheRangeAway) {
    const QString two = m_dir.file(QStringLiteral("due.xlsx"));
    // Makes a workbook with two sheets, Clienti and Fornitori. The path passed in the list arrives
    // as sys.argv[1].
    sheet::test::runPython(
        QStringLiteral("import sys, openpyxl\n"
                       "wb = openpyxl.Workbook(); ws = wb.active; ws.title = 'Clienti'\n"
                       "ws['A1'] = 'C1'; ws['B1'] = 'Rossi'\n"
                       "wb.create_sheet('Fornitori')['A1'] = 'F1'\n"
                       "wb.save(sys.argv[1])\n"),
        {two});
    // openBook answers the file dialog with m_book, so replacing it is enough to open this
    // workbook instead.
    m_book = two;
    openBook([](SheetViewer& v) { select(v, 0, 0, 0, 1); });
    auto* sheets = child<QComboBox>("CmbFoglio");
    EXPECT_EQ(sheets->count(), 2);
    EXPECT_EQ(child<QLineEdit>("TxtRange")->text(), "$A$1:$B$1");
    sheets->setFocus();
    QTest::keyClick(sheets, Qt::Key_Down);
    EXPECT_EQ(sheets->currentText(), "Fornitori");
    // The range was picked on the other sheet, so changing sheet drops it and step 1 cannot be
    // left until a new one is given.
    EXPECT_EQ(child<QLineEdit>("TxtRange")->text(), "");
    m_boxes.expectMsgBox(ui::vbOK, "Area di importazione non correttamente specificata.");
    click("PulsGen1");
    // "F1" is the text written in cell A1 of Fornitori. It shows that foglio() now gives the newly
    // chosen sheet.
    EXPECT_EQ(m_wizard->foglio()->text(0, 0), "F1");
}

TEST_F(ImportWizardTest, OnlyAFreeColumnHeldDownStartsTheDragTimer) {
    openBook([](SheetViewer& v) { select(v, 1, 0, 3, 2); });
    click("PulsGen1");
    auto* source = child<QTreeWidget>("LVwSrc");
    auto* timer = m_wizard->findChild<QTimer*>("TmDrag");
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->interval(), 100);
    // Links the first column, so that the list holds one column already used and two free ones to
    // press on.
    dragOver(0, 0, true);
    const auto rowCentre = [source](int row) {
        return source->visualItemRect(source->topLevelItem(row)).center();
    };
    QTest::mousePress(source->viewport(), Qt::LeftButton, {}, rowCentre(0));  // linked
    EXPECT_FALSE(timer->isActive());
    QTest::mouseRelease(source->viewport(), Qt::LeftButton, {}, rowCentre(0));
    QTest::mousePress(source->viewport(), Qt::LeftButton, {}, rowCentre(1));
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(source->currentItem(), source->topLevelItem(1));
    // Released before the timer: the tick only stops it, and no drag begins.
    QTest::mouseRelease(source->viewport(), Qt::LeftButton, {}, rowCentre(1));
    // Longer than the timer's 100 ms, so the tick has come by the time the checks run.
    QTest::qWait(150);
    EXPECT_FALSE(timer->isActive());
    EXPECT_EQ(destText(1, 2), "");
}

TEST(FRangeLarge, ALongSheetIsPickedToItsLastRow) {
    sheet::Worksheet sheet(QStringLiteral("Listino"));
    // Fills A1 to A100000. Indexes count from 0, so the last row is 99999 and holds "A99999".
    for (int r = 0; r < 100000; ++r) sheet.setText(r, 0, QStringLiteral("A%1").arg(r));
    // Armed before RangeSelezionato, which returns only after the picker has been closed from this
    // action.
    test::whenOpen("FRange", [](QWidget& w) {
        auto* v = childNamed<SheetViewer>(w, "VistaFoglio");
        v->setFocus();
        QTest::keyClick(v, Qt::Key_End, Qt::ControlModifier);
        const QModelIndex last = v->currentIndex();
        // Starts again from A100000 whatever cell Ctrl+End reached, as the grid may go on past the
        // data. Shift+Right then extends the selection to column B.
        v->setCurrentIndex(v->model()->index(99999, 0));
        QTest::keyClick(v, Qt::Key_Right, Qt::ShiftModifier);
        EXPECT_GE(last.row(), 99999);
        EXPECT_EQ(v->model()->data(v->model()->index(99999, 0)).toString(), "A99999");
        childNamed<QPushButton>(w, "PulsRange0")->click();
    });
    EXPECT_EQ(FRange::RangeSelezionato(&sheet), "$A$100000:$B$100000");
}

}  // namespace
}  // namespace ordivo::exchange

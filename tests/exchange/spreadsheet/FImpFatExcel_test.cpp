// The invoice wizard offscreen: opened from the firm card on its firm, and a workbook of three
// invoices written by openpyxl taken through the five steps into FATTURE. Boxes are scripted.
#include "exchange/spreadsheet/FImpFatExcel.h"

#include "exchange/spreadsheet/SheetViewer.h"

#include "common/ProgramState.h"
#include "common/SpreadsheetImportHooks.h"
#include "masterdata/firms/insforn.h"
#include "platform/db/Recordset.h"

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
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace ordivo::exchange {
namespace {

using test::childNamed;

// Keeps one wizard per test, opened without a parent, and the scripted answers to its boxes.
// Widgets are found by object name, so a renamed one shows up when the tests run and not when they
// compile.
class FImpFatExcelTest : public test::ArchiveTest {
protected:
    void SetUp() override {
        ArchiveTest::SetUp();
        // apri() gives the wizard a firm but no database, so the global is set here, before a
        // wizard exists.
        common::DbPrincipale = m_db;
        // F1 is the firm the wizard opens on; A1, C1 and C2 are the codes the three-invoice
        // workbook refers to.
        for (const char* sql :
             {"INSERT INTO VALUTE (VALUTA, NDEC, CONV, RIF) VALUES ('EUR', 2, 1, True)",
              "INSERT INTO FORNIT (COD, RAGSOC) VALUES ('F1', 'Tessiture Riunite')",
              "INSERT INTO AGENZIA (COD, RAG) VALUES ('A1', 'Agenzia')",
              "INSERT INTO CLIENTI (CODICE, RAGSOC) VALUES ('C1', 'Rossi')",
              "INSERT INTO CLIENTI (CODICE, RAGSOC) VALUES ('C2', 'Bianchi')"})
            m_db.execute(QString::fromLatin1(sql), db::ExecuteMode::FailOnError);
    }
    void TearDown() override {
        // The wizard goes while the global database and the archive still stand. The QPointer is
        // null when no wizard was opened or Qt has already destroyed it, and deleting null does
        // nothing.
        delete m_wizard.data();
        common::DbPrincipale = db::Database();
        ArchiveTest::TearDown();
    }
    void apri() {
        // Shown with show(), so the call returns and the test drives the window. The QPointer does
        // not own the wizard: call this once per test and leave the deletion to TearDown.
        m_wizard = new FImpFatExcel(QStringLiteral("F1"), QStringLiteral("Tessiture Riunite"));
        m_wizard->show();
    }
    template <class T>
    T* child(const char* name) {
        return childNamed<T>(*m_wizard, name);
    }
    void click(const char* name) { child<QPushButton>(name)->click(); }
    // The page index doubles as the step number: index 2 is step 2.
    int step() { return child<QStackedWidget>("SSTab")->currentIndex(); }
    // Drags column src of LVwSrc onto row dest of the header list.
    void trascina(int dest, int src) {
        auto* source = child<QTreeWidget>("LVwSrc");
        // The dropped data is the same byte whatever src is, so the current item of LVwSrc is what
        // tells one column from another.
        source->setCurrentItem(source->topLevelItem(src));
        auto* list = child<QTreeWidget>("LVwDest0");
        // visualItemRect answers in viewport coordinates, and a row scrolled out of sight would
        // give a point outside the viewport.
        list->scrollToItem(list->topLevelItem(dest));
        const QPoint at = list->visualItemRect(list->topLevelItem(dest)).center();
        QMimeData data;
        data.setData(QStringLiteral("application/x-ordivo-sheet-column"), "K");
        // Enter, move and drop go straight to the viewport in the order Qt delivers them. A real
        // QDrag would run its own event loop and wait for the mouse.
        QDragEnterEvent enter(at, Qt::LinkAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(list->viewport(), &enter);
        QDragMoveEvent move(at, Qt::LinkAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(list->viewport(), &move);
        QDropEvent dropped(QPointF(at), Qt::LinkAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(list->viewport(), &dropped);
    }
    QString riga(int row, int column) {
        // Column 2 tells the state of a row: the value it is fixed to, where its preset comes
        // from, or the heading of the linked column. It is empty while the row is free.
        return child<QTreeWidget>("LVwDest0")->topLevelItem(row)->text(column);
    }
    // The wizard on step 2, over the workbook the openpyxl lines fill, its block A1:F4 picked
    // with headings.
    void alPasso2(const QString& righe) {
        const QString book = m_dir.file(QStringLiteral("fatture.xlsx"));
        // The caller's lines run between the prologue that defines ws and the save, so the last of
        // them must end in a newline. The path travels as sys.argv[1] and needs no quoting inside
        // the script.
        sheet::test::runPython(QStringLiteral("import sys, datetime, openpyxl\n"
                                              "wb = openpyxl.Workbook(); ws = wb.active\n") +
                                   righe + QStringLiteral("wb.save(sys.argv[1])\n"),
                               {book});
        apri();
        foglio(book);
        // The second forward click: foglio() makes the first and fills in the page that this one
        // leaves.
        click("PulsGen1");
        ASSERT_EQ(step(), 2);
    }
    void foglio(const QString& book) {
        click("PulsGen1");
        // The answer is queued before the click, because the file box is asked for while the click
        // is still running.
        m_boxes.expectOpenFile(book, "Specificare il file da aprire");
        click("PulsFile");
        test::whenOpen("FRange", [](QWidget& w) {
            auto* v = childNamed<SheetViewer>(w, "VistaFoglio");
            // Model indexes count from zero, so (0, 0) to (3, 5) is four rows by six columns,
            // A1:F4.
            v->selectionModel()->select(
                QItemSelection(v->model()->index(0, 0), v->model()->index(3, 5)),
                QItemSelectionModel::Select);
            childNamed<QPushButton>(w, "PulsRange0")->click();
        });
        click("PulsGetRange");
        // With headings on, row 1 of the block supplies names and the three rows below it are
        // data.
        child<QCheckBox>("ChkIntest")->setChecked(true);
    }
    int count(const QString& sql) {
        // Reads the first column of the first row, so the query has to return a row, as COUNT(*)
        // does even when nothing matches.
        return m_db.openRecordset(sql, db::RecordsetType::Snapshot).value(0).toInt();
    }

    test::ScopedScriptedPrompter m_boxes;
    QPointer<FImpFatExcel> m_wizard;
};

TEST_F(FImpFatExcelTest, FirmCardNodeOpensTheWizardOnItsFirm) {
    common::ApriImportFattureExcel = [](const QString& ditta, const QString& ragSoc) {
        FImpFatExcel::Apri(ditta, ragSoc);
    };
    // The hook is a global that outlives the test; the guard clears it even when an ASSERT below
    // returns early.
    const auto rilascia = qScopeGuard([] { common::ApriImportFattureExcel = nullptr; });
    masterdata::insforn card(&m_db);
    auto* albero = card.findChild<QTreeWidget*>("Trv");
    ASSERT_NE(albero, nullptr);
    // The node is taken by position, and its text is checked before it is clicked, so a reordered
    // tree fails here.
    QTreeWidgetItem* nodo = albero->topLevelItem(0)->child(4);
    ASSERT_EQ(nodo->text(0), "Importa fatture da Excel");
    QString ditta, caption, stato;
    bool modale = false;
    // Registered before the click because the wizard runs modally inside it. The values are copied
    // out while the window is up, and PulsGen2 then closes it so that the emit can return.
    test::whenShown("FImpFatExcel", [&](QWidget& w) {
        auto& wizard = static_cast<FImpFatExcel&>(w);
        ditta = wizard.CodiceDitta;
        caption = w.windowTitle();
        modale = w.isModal();
        stato = childNamed<QTreeWidget>(w, "LVwDest0")->topLevelItem(0)->text(2);
        childNamed<QPushButton>(w, "PulsGen2")->click();
    });
    emit albero->itemClicked(nodo, 0);
    EXPECT_EQ(ditta, "F1");
    EXPECT_EQ(caption, "Importazione Fatture");
    EXPECT_TRUE(modale);
    EXPECT_EQ(stato, "Impostato a [Tessiture Riunite]");
}

TEST_F(FImpFatExcelTest, LeavingStepTwoStopsOnTheFirstFreeRequiredField) {
    alPasso2(QStringLiteral("for r in range(1, 5):\n"
                            "    for c in range(1, 7): ws.cell(r, c, 'x%d%d' % (r, c))\n"));
    // Row 3 starts with a preset of its own, so it does not count as free although nothing was
    // dropped on it.
    EXPECT_EQ(riga(3, 2), "da Rel.Cliente-Ditta");
    EXPECT_FALSE(child<QTreeWidget>("LVwDest1")->isVisibleTo(m_wizard));
    // Row 0 is already set to the firm, which makes row 1, the client, the first one missing. The
    // step stays at 2 and the selection moves to that row.
    m_boxes.expectMsgBox(ui::vbOK, "valore per Ident. cliente !!!");
    click("PulsGen1");
    EXPECT_EQ(step(), 2);
    EXPECT_EQ(child<QTreeWidget>("LVwDest0")->currentIndex().row(), 1);
    child<QCheckBox>("ChkDett")->setChecked(true);
    EXPECT_TRUE(child<QTreeWidget>("LVwDest1")->isVisibleTo(m_wizard));
    EXPECT_TRUE(child<QLabel>("LDescr13")->isVisibleTo(m_wizard));
}

// The small prompt of the products' code tables, once it is up.
void quandoChiesto(std::function<void(QWidget&)> act, int tries = 500) {
    // Looks again every 10 ms, up to 500 more times, about five seconds, and then fails the test.
    // The timers also fire inside the event loop of the modal prompt, where the test's own code is
    // held up.
    QTimer::singleShot(10, [act, tries] {
        QWidget* prompt = QApplication::activeModalWidget();
        if (prompt && prompt->isVisible() && prompt->inherits("ordivo::masterdata::RicPr"))
            act(*prompt);
        else if (tries > 0)
            quandoChiesto(act, tries - 1);
        else
            ADD_FAILURE() << "the prompt is not shown";
    });
}

TEST_F(FImpFatExcelTest, ValuesFixedThroughThePopUpAndDropsRefused) {
    alPasso2(QStringLiteral("for r in range(1, 5):\n"
                            "    for c in range(1, 7): ws.cell(r, c, 'x%d%d' % (r, c))\n"));
    auto* dest = child<QTreeWidget>("LVwDest0");
    const auto menu = [dest](int row) {
        dest->scrollToItem(dest->topLevelItem(row));
        QTest::mousePress(dest->viewport(), Qt::RightButton, {},
                          dest->visualItemRect(dest->topLevelItem(row)).center());
    };
    // "Provv.Agente": the first entry fixes a typed number, shown in the money pattern.
    QTimer::singleShot(0, [] {
        // Runs from a timer queued before the right click, since menu() does not come back until
        // the pop-up and what it opens are done.
        QWidget* popup = QApplication::activePopupWidget();
        ASSERT_NE(popup, nullptr);
        QTest::keyClick(popup, Qt::Key_Down);
        QTest::keyClick(popup, Qt::Key_Return);
    });
    // Waiting starts before the menu is opened: choosing the entry brings up the prompt within the
    // same call to menu(8).
    quandoChiesto([](QWidget& w) {
        QTest::keyClicks(childNamed<QLineEdit>(w, "Txt"), "5.5");
        childNamed<QPushButton>(w, "Puls_0")->click();
    });
    menu(8);
    EXPECT_EQ(riga(8, 2), "Fissato a [5,50]");
    // No key opens the menu on these lists.
    bool aperto = false;
    // Should a menu open after all, this notes it and closes it, so the test fails instead of
    // hanging.
    QTimer::singleShot(0, [&aperto] {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            aperto = true;
            popup->close();
        }
    });
    dest->setFocus();
    QTest::keyClick(dest, Qt::Key_F3);
    // Gives the zero timer its turn. Without it the flag could be read before anything had looked
    // for a pop-up.
    QApplication::processEvents();
    EXPECT_FALSE(aperto);
    // The firm's preset removed through the second entry; a column dropped on it is refused.
    QTimer::singleShot(0, [] {
        QWidget* popup = QApplication::activePopupWidget();
        ASSERT_NE(popup, nullptr);
        QTest::keyClick(popup, Qt::Key_Down);
        QTest::keyClick(popup, Qt::Key_Down);
        QTest::keyClick(popup, Qt::Key_Return);
    });
    menu(0);
    EXPECT_EQ(riga(0, 2), "");
    m_boxes.expectMsgBox(ui::vbOK, "Non è possibile importare Cod.Ditta.");
    trascina(0, 0);
    EXPECT_EQ(riga(0, 2), "");
    // A refused drop leaves no mark on the source side either: the column's own state stays empty.
    EXPECT_EQ(child<QTreeWidget>("LVwSrc")->topLevelItem(0)->text(1), "");
}

TEST_F(FImpFatExcelTest, WorkbookOfThreeInvoicesImportedEndToEnd) {
    // On a new sheet append starts at row 1, so the headings and three invoices fill exactly the
    // block A1:F4.
    alPasso2(QStringLiteral(
        "ws.append(['Cliente', 'Agenzia', 'Data', 'Numero', 'Importo', 'IVA'])\n"
        "ws.append(['C1', 'A1', datetime.date(2026, 3, 1), '101', 122, 22])\n"
        "ws.append(['C2', 'A1', datetime.date(2026, 3, 2), '102', 61, 22])\n"
        "ws.append(['C1', 'A1', datetime.date(2026, 3, 3), '103', 110, 10])\n"));
    // Client, agency, date, number, amount, VAT.
    const int righe[] = {1, 2, 4, 5, 6, 9};
    // Row 3 is skipped because it keeps its preset; the third column, the date, therefore lands on
    // row 4.
    for (int c = 0; c < 6; ++c) trascina(righe[c], c);
    EXPECT_EQ(riga(1, 2), "Cliente");
    auto* idCli = child<QComboBox>("CmbIdCli");
    idCli->setFocus();
    // A key press also emits activated, which a call to setCurrentIndex would not.
    QTest::keyClick(idCli, Qt::Key_Down);
    EXPECT_EQ(idCli->currentText(), "Codice Cliente");
    auto* imp = child<QComboBox>("CmbImp");
    imp->setFocus();
    QTest::keyClick(imp, Qt::Key_Down);
    auto* modPag = child<QComboBox>("CmbModPag");
    modPag->setFocus();
    QTest::keyClick(modPag, Qt::Key_Down);
    // Moving the payment choice off its first entry empties the preset of row 10, and step 2
    // cannot be left until the choice goes back.
    EXPECT_EQ(riga(10, 2), "");
    m_boxes.expectMsgBox(ui::vbOK, "valore per Mod.Pag. !!!");
    click("PulsGen1");
    EXPECT_EQ(step(), 2);
    QTest::keyClick(modPag, Qt::Key_Up);
    EXPECT_EQ(riga(10, 2), "da Rel.Cliente-Ditta");
    click("PulsGen1");
    ASSERT_EQ(step(), 3);
    // H lies outside the picked columns A to F.
    child<QComboBox>("CmbCol")->setCurrentText(QStringLiteral("H"));
    click("PulsGen1");
    ASSERT_EQ(step(), 4);

    click("PulsAnalisi0");
    auto* analisi = child<QTreeWidget>("LvwAnalisi");
    ASSERT_EQ(analisi->topLevelItemCount(), 7);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(analisi->topLevelItem(i)->text(1), "Ok") << i;
    EXPECT_EQ(child<QLabel>("LStatoImp")->text(), "Analisi Terminata");
    // Three rows analysed: the heading row is not counted.
    EXPECT_EQ(child<QLabel>("LStat0")->text(), "3");
    click("PulsGen1");
    ASSERT_EQ(step(), 5);

    m_boxes.expectMsgBox(ui::vbOK, "Trasferimento completato con successo.");
    click("PulsImpDef");
    EXPECT_EQ(child<QLabel>("LRisult0")->text(), "( OK )");
    // The button goes dead after a successful transfer, so the same rows cannot be sent twice from
    // this page.
    EXPECT_FALSE(child<QPushButton>("PulsImpDef")->isEnabled());
    EXPECT_EQ(count("SELECT COUNT(*) FROM FATTURE WHERE CODDITTA = 'F1'"), 3);
    // Number and client are tested together, which would expose columns linked to the wrong rows
    // even with the total right.
    EXPECT_EQ(count("SELECT COUNT(*) FROM FATTURE WHERE NUMFAT = '102' AND CODCLI = 'C2'"), 1);
    db::Recordset r = m_db.openRecordset(
        "SELECT PREZZO_VAL FROM DETT_FAT WHERE NUMFAT = '101'", db::RecordsetType::Snapshot);
    // The amount is read with VAT included: 122 at 22 per cent is 122 / 1.22 = 100.
    EXPECT_NEAR(r.value(0).toDouble(), 100, 1e-4);
    EXPECT_TRUE(m_boxes.messages().filter("Problemi").isEmpty());
}

}  // namespace
}  // namespace ordivo::exchange

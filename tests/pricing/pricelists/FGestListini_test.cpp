/*
 * Drives the price list window through its own buttons, fields and grids, then reads the archive
 * back to see what was kept. Apri returns only once the window has closed, so a test first queues
 * its clicks with whenShown, then calls Apri, and checks the returned codes and the tables
 * afterwards. Message boxes are answered from a script: an expected box is queued before the click
 * that raises it, in the order the boxes appear. The fixture starts with one list, PRINCIPALE, and
 * three products, and the tests add what else they need.
 */
#include "pricing/pricelists/FGestListini.h"

#include "pricing/pricelists/AggiornaListini.h"
#include "reports/FpreviewReport.h"

#include "common/ProgramState.h"
#include "common/SpreadsheetImportHooks.h"

#include "support/ArchiveFixture.h"
#include "support/QStringPrinter.h"
#include "support/ScopedScriptedPrompter.h"
#include "platform/ui/GridTyping.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/BoundGrid.h"
#include "platform/report/ReportDocument.h"
#include "platform/settings/ProgramFolders.h"
#include "platform/ui/Prompter.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace ordivo::pricing {
namespace {

// P1 and P2 belong to firm D1, P3 to D2, while P1 and P3 share line LA, so a filter on LA must
// leave two of the three rows. The window is a member and so is built before SetUp inserts these
// rows: what it shows has to be read from the archive after its constructor.
class FGestListiniTest : public test::ArchiveTest {
protected:
    void SetUp() override {
        test::ArchiveTest::SetUp();
        m_db.execute("INSERT INTO VALUTE (VALUTA) VALUES ('EUR')");
        m_db.execute("INSERT INTO LISTINI (ID_INTERNO, DESCR, VALUTA, NUMDEC) VALUES "
                     "('PRINCIPALE', 'Principale', 'EUR', 2)");
        // The four parts are CODICE, FORNITORE, LINEA and DESCR, bound in that order. The price is
        // 10 for all three, which lets a test find a changed price with PREZZO <> 10.
        for (const char* p : {"P1|D1|LA|Vite", "P2|D1|LB|Dado", "P3|D2|LA|Bullone"}) {
            const QStringList v = QString(p).split('|');
            m_db.execute("INSERT INTO PRODOTTI (CODICE, FORNITORE, LINEA, DESCR, PREZZO) "
                         "VALUES (?, ?, ?, ?, 10)", db::ExecuteMode::FailOnError,
                         {v[0], v[1], v[2], v[3]});
        }
    }
    // Finds a child by object name and by type, so both must match the widget in the window. A
    // miss is reported with the name, but EXPECT does not stop the test and the caller then gets
    // null.
    template <typename T> T* w(const char* nome) {
        T* found = m_win.findChild<T*>(QLatin1String(nome));
        EXPECT_NE(found, nullptr) << nome;
        return found;
    }
    // A zero timer fires on the first turn of an event loop, which here is the one Apri runs, so
    // the actions find the window already open. They may capture the test's locals by reference
    // because Apri returns before those go out of scope.
    void whenShown(const std::function<void()>& act) { QTimer::singleShot(0, &m_win, act); }
    // Declared before the window, so it is in place before the window is built and is destroyed
    // after it.
    test::ScopedScriptedPrompter m_boxes;
    FGestListini m_win{&m_db};
};

// Adds a list, goes back to the main one, filters it and closes: the three strings given to Apri
// must come back with the list and the product that were current at the close.
TEST_F(FGestListiniTest, HeadAddedFilterBlinksCloseReturnsTheProduct) {
    auto* griglia = w<ui::BoundGrid>("DbgProd");
    whenShown([&] {
        // browse mode: the list keys, no head frame
        EXPECT_EQ(w<QPushButton>("PulsList0")->text(), "&Aggiungi");
        EXPECT_FALSE(w<QWidget>("FrmEdit")->isVisible());
        EXPECT_EQ(griglia->model()->rowCount(), 3);
        EXPECT_EQ(m_win.windowTitle(), "Gestione listini - [Principale]");

        // a new head
        w<QPushButton>("PulsList0")->click();
        EXPECT_TRUE(w<QWidget>("FrmEdit")->isVisible());
        EXPECT_EQ(w<QPushButton>("PulsList0")->text(), "Ok");
        EXPECT_FALSE(w<QPushButton>("PulsList2")->isEnabled());
        EXPECT_FALSE(griglia->isEnabled());
        w<QLineEdit>("TxtIdInt")->setText("NUOVO");
        w<QLineEdit>("TxtDescr")->setText("Nuovo listino");
        w<QComboBox>("DbCmbVal")->setCurrentText("EUR");
        w<QPushButton>("PulsList0")->click();
        EXPECT_FALSE(w<QWidget>("FrmEdit")->isVisible());
        EXPECT_EQ(m_win.windowTitle(), "Gestione listini - [Nuovo listino]");

        // back on the main list, a filter on line LA
        auto* listini = w<ui::BoundGrid>("DbGList");
        listini->setBookmark(listini->dataSource()->recordset().bookmark());
        // Saving made the new list current, as the title shows, and it has no products yet. The
        // filter needs the rows of the main list, so the position goes back to the first.
        listini->dataSource()->moveFirst();
        EXPECT_EQ(m_win.windowTitle(), "Gestione listini - [Principale]");
        w<QPushButton>("PulsList3")->click();
        // the unit beside the value: the list's currency for a price set, "%" for a percent
        auto* campoMod = w<QComboBox>("CmbCampoMod");
        // The entry is looked up by the number attached to it, not by its place in the combo, so
        // the order of the entries may change without breaking this step.
        campoMod->setCurrentIndex(campoMod->findData(7));
        w<QComboBox>("CmbTipoOpCampo")->setCurrentIndex(Imposta);
        EXPECT_EQ(w<QLabel>("LValCampo")->text(), "EUR");
        w<QComboBox>("CmbTipoOpCampo")->setCurrentIndex(VariaPercento);
        EXPECT_EQ(w<QLabel>("LValCampo")->text(), "%");
        campoMod->setCurrentIndex(campoMod->findData(21));
        w<QComboBox>("CmbTipoOpCampo")->setCurrentIndex(Imposta);
        EXPECT_EQ(w<QLabel>("LValCampo")->text(), "");
        w<QComboBox>("CmbOperaz")->setCurrentIndex(OpFiltra);
        w<QCheckBox>("ChkCond0")->setChecked(true);
        // The second condition can be ticked only after the first one is.
        EXPECT_TRUE(w<QCheckBox>("ChkCond1")->isEnabled());
        w<QComboBox>("CmbCampo0")->setCurrentIndex(3);
        w<QLineEdit>("TxtCond10")->setText("LA");
        w<QPushButton>("PulsAgg1")->click();
        EXPECT_EQ(griglia->model()->rowCount(), 2);
        auto* etichetta = w<QLabel>("LFiltro");
        // The phase of the blink is not known at this point, so the label is compared with its own
        // earlier state after a wait rather than with a fixed one.
        const bool prima = etichetta->isVisible();
        QTest::qWait(600);
        EXPECT_NE(etichetta->isVisible(), prima);  // blinking

        // "contiene" is refused on the price
        m_boxes.expectMsgBox(ui::vbOK, "Codice - Ditta - Linea - Descrizione");
        w<QComboBox>("CmbCampo0")->setCurrentIndex(7);
        w<QComboBox>("CmbOperatore0")->setCurrentIndex(Contiene);
        // After the message the operator has to be back on Uguale, so the refused pair of field
        // and operator cannot stay selected.
        EXPECT_EQ(w<QComboBox>("CmbOperatore0")->currentIndex(), Uguale);

        // The row current at the close decides the product returned, so this move is what makes
        // the result P3 and not P1.
        griglia->dataSource()->moveLast();
        w<QPushButton>("PulsChiudi")->click();
    });
    // Recognisable values, so that the checks below prove Apri replaced all three.
    QString pro = "X", ditta = "Y", lista = "Z";
    EXPECT_TRUE(m_win.Apri(pro, ditta, lista));
    EXPECT_EQ(lista, "PRINCIPALE");
    // line LA, sorted on the firm: P1 of D1, then P3 of D2, the last row
    EXPECT_EQ(ditta, "D2");
    EXPECT_EQ(pro, "P3");
    db::Recordset rs = m_db.openRecordset("SELECT DESCR FROM LISTINI WHERE ID_INTERNO='NUOVO'");
    EXPECT_EQ(rs.value(0).toString(), "Nuovo listino");
}

TEST_F(FGestListiniTest, TheProductsCaptionFollowsTheirPosition) {
    auto* griglia = w<ui::BoundGrid>("DbgProd");
    whenShown([&] {
        auto* caption = w<QLabel>("LNavProdotti");
        EXPECT_EQ(caption->text(), "Articolo n. 1");
        griglia->dataSource()->moveLast();
        EXPECT_EQ(caption->text(), "Articolo n. 3");
        // An emptied table read through a new recordset has no current row; the caption must then
        // go from "Articolo n. 3" to an empty text instead of keeping the last number.
        m_db.execute("DELETE * FROM PRODOTTI");  // a list without products: no caption
        griglia->dataSource()->setRecordset(
            m_db.openRecordset("SELECT * FROM PRODOTTI", db::RecordsetType::Dynaset));
        EXPECT_EQ(caption->text(), "");
        w<QPushButton>("PulsChiudi")->click();
    });
    QString pro, ditta, lista;
    m_win.Apri(pro, ditta, lista);
}

// A price beyond what the single-precision column holds, typed and confirmed with Enter: the
// window's message for no number, the typed text kept in the cell, nothing stored.
TEST_F(FGestListiniTest, APriceTheColumnCannotHoldIsRefused) {
    auto* griglia = w<ui::BoundGrid>("DbgProd");
    whenShown([&] {
        // Column 7 is the price, row 0 the first product.
        const QModelIndex prezzo = griglia->model()->index(0, 7);
        griglia->setCurrentIndex(prezzo);
        griglia->edit(prezzo);
        QLineEdit* editor = test::openEditor(*griglia);
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        // 1e308 is a valid double, so parsing alone accepts it. A single ends near 3.4e38, and it
        // is the check against the column's range that has to refuse the text.
        QTest::keyClicks(editor, "1e308");
        m_boxes.expectMsgBox(ui::vbOK, "Valore non numerico.");
        test::press(editor, Qt::Key_Return);
        EXPECT_EQ(m_boxes.pending(), 0);
        EXPECT_TRUE(griglia->isEditing());
        EXPECT_EQ(editor->text(), "1e308");
        // The refused Enter leaves the editor open, so Escape drops the text before the window is
        // closed.
        test::press(editor, Qt::Key_Escape);
        w<QPushButton>("PulsChiudi")->click();
    });
    QString pro, ditta, lista;
    m_win.Apri(pro, ditta, lista);
    // No product starts with a price other than 10, so a count of 0 shows that nothing was stored,
    // not even a clipped value.
    db::Recordset rs = m_db.openRecordset("SELECT COUNT(*) FROM PRODOTTI WHERE PREZZO <> 10");
    EXPECT_EQ(rs.value(0).toInt(), 0);
}

// Tries to save a head with no description, then one with a code already in use. Both refusals
// must leave the fields open for correction, and Annulla then drops the edit without a new row.
TEST_F(FGestListiniTest, RefusedHeadsKeepTheEditOpen) {
    whenShown([&] {
        w<QPushButton>("PulsList0")->click();
        m_boxes.expectMsgBox(ui::vbOK, "Attenzione!  Descrizione nulla");
        w<QPushButton>("PulsList0")->click();
        EXPECT_TRUE(w<QWidget>("FrmEdit")->isVisible());
        // PRINCIPALE is the code SetUp inserted. The description is filled in this time so that
        // the save gets past the first refusal and reaches the test for a unique code.
        w<QLineEdit>("TxtIdInt")->setText("PRINCIPALE");
        w<QLineEdit>("TxtDescr")->setText("Doppio");
        w<QComboBox>("DbCmbVal")->setCurrentText("EUR");
        m_boxes.expectMsgBox(ui::vbOK, "Codice Listino non univoco.");
        w<QPushButton>("PulsList0")->click();
        EXPECT_TRUE(w<QWidget>("FrmEdit")->isVisible());
        w<QPushButton>("PulsList1")->click();  // Annulla
        EXPECT_FALSE(w<QWidget>("FrmEdit")->isVisible());
        // Leaving by reject instead of PulsChiudi makes Apri return false, and the caller's three
        // strings must then keep their old values A, B and C.
        m_win.reject();
    });
    QString pro = "A", ditta = "B", lista = "C";
    EXPECT_FALSE(m_win.Apri(pro, ditta, lista));
    EXPECT_EQ(pro + ditta + lista, "ABC");
    // Only the list from SetUp may be there: neither refused head was written.
    db::Recordset rs = m_db.openRecordset("SELECT COUNT(*) FROM LISTINI");
    EXPECT_EQ(rs.value(0).toInt(), 1);
}

TEST_F(FGestListiniTest, CloseWhileEditingAsksAndNoKeepsTheWindow) {
    whenShown([&] {
        w<QPushButton>("PulsList2")->click();  // modify the main list
        // For the main list the edit opens with the description, the code and the association box
        // locked.
        EXPECT_FALSE(w<QLineEdit>("TxtDescr")->isEnabled());
        EXPECT_FALSE(w<QCheckBox>("ChkAss0")->isEnabled());
        EXPECT_FALSE(w<QLineEdit>("TxtIdInt")->isEnabled());
        // Closing during an edit asks first. No must keep both the window and the edit, and Yes on
        // the second try leaves, with Apri still returning true and the current list.
        m_boxes.expectMsgBox(ui::vbNo, "Il listino è in fase di modifica.");
        w<QPushButton>("PulsChiudi")->click();
        EXPECT_TRUE(m_win.isVisible());
        EXPECT_TRUE(w<QWidget>("FrmEdit")->isVisible());
        m_boxes.expectMsgBox(ui::vbYes, "Uscire ?");
        w<QPushButton>("PulsChiudi")->click();
    });
    QString pro, ditta, lista;
    EXPECT_TRUE(m_win.Apri(pro, ditta, lista));
    EXPECT_EQ(lista, "PRINCIPALE");
}

// The heading's click sorts and its right click asks the decimals; "Stampa" stages the rows the
// conditions select and opens the listing sorted like the grid.
TEST_F(FGestListiniTest, DecimalsOnRightClickAndThePrintOfTheSelection) {
    // The print looks for its reports in the program folder, so they are copied there first.
    // QFile::copy does not overwrite, so the ASSERT also fails if a copy is already in place.
    for (const char* rpt : {"stlistini.rpt", "stcatalogo.rpt"})
        ASSERT_TRUE(QFile::copy(QStringLiteral(ORDIVO_SOURCE_DIR "/resources/reports/") + rpt,
                                settings::PathProgramma + rpt));
    // This handle is global. The guard clears it however the test ends, an ASSERT included, so
    // later tests do not find an archive that is gone.
    common::DbPrincipale = m_db;
    const auto rilascia = qScopeGuard([] { common::DbPrincipale = db::Database(); });
    auto* griglia = w<ui::BoundGrid>("DbgProd");
    // Filled while the preview is open and checked after Apri, when the preview has been closed.
    QString report, ordine, decimali, provv;
    whenShown([&] {
        QHeaderView* testa = griglia->horizontalHeader();
        // Three pixels inside the price section; the next line confirms that the point really
        // falls on column 7.
        const QPoint prezzo(testa->sectionViewportPosition(7) + 3, 3);
        ASSERT_EQ(testa->logicalIndexAt(prezzo), 7);
        // With 3 decimals the price 10 must read "10,000". The two heading signals are emitted
        // directly, so the test does not depend on mouse events.
        m_boxes.expectInputBox(QStringLiteral("3"), "numero di decimali");
        emit testa->customContextMenuRequested(prezzo);
        EXPECT_EQ(griglia->model()->index(0, 7).data().toString(), "10,000");
        emit testa->sectionClicked(7);  // sorts on the price, asks nothing
        EXPECT_EQ(m_boxes.pending(), 0);

        w<QPushButton>("PulsList3")->click();
        EXPECT_EQ(w<QComboBox>("CmbOperaz")->currentText(), "Stampa");
        EXPECT_TRUE(w<QWidget>("FrmStampa")->isVisible());
        EXPECT_FALSE(w<QWidget>("FrmMod")->isVisible());
        w<QCheckBox>("ChkStProvv")->setChecked(true);
        // The catalogue box disables the commission box without clearing it, so the earlier tick
        // is still there when the box is enabled again.
        w<QCheckBox>("StCatalog")->setChecked(true);
        EXPECT_FALSE(w<QCheckBox>("ChkStProvv")->isEnabled());
        w<QCheckBox>("StCatalog")->setChecked(false);
        EXPECT_TRUE(w<QCheckBox>("ChkStProvv")->isEnabled());
        EXPECT_TRUE(w<QCheckBox>("ChkStProvv")->isChecked());
        auto* numDec = w<QLineEdit>("TxtNumDec");
        numDec->setText("ab");
        // setText does not emit editingFinished, so it is emitted by hand to run the check of the
        // typed text. "ab" is no number and the field must return to 2, the decimals SetUp gave
        // the list, not the 3 just chosen for the grid.
        emit numDec->editingFinished();
        EXPECT_EQ(numDec->text(), "2");

        w<QCheckBox>("ChkCond0")->setChecked(true);
        w<QComboBox>("CmbCampo0")->setCurrentIndex(3);
        w<QLineEdit>("TxtCond10")->setText("LA");
        // The click on PulsAgg1 does not return while the preview is open. This timer fires inside
        // the preview's loop, copies what the checks need and then presses its button so that the
        // click can return.
        QTimer::singleShot(0, [&] {
            auto& anteprima = reports::FpreviewReport::instance();
            auto& stato = reports::FpreviewReport::state();
            report = QFileInfo(stato.PercorsoReport).fileName();
            ordine = anteprima.Rpt()->layout().sorts.back().field;
            decimali = anteprima.Rpt()->layout().formula("Ext_NumDec")->text;
            provv = anteprima.Rpt()->layout().formula("Ext_StampaProvv")->text;
            anteprima.findChild<QPushButton*>("Puls")->click();
        });
        w<QPushButton>("PulsAgg1")->click();
        m_win.reject();
    });
    QString pro, ditta, lista;
    m_win.Apri(pro, ditta, lista);
    EXPECT_EQ(report, "stlistini.rpt");
    EXPECT_EQ(ordine, "{PRODOTTI.PREZZO}");
    // The formulas hold quoted literals, so the quotes belong to the expected text.
    EXPECT_EQ(decimali, "\"2\"");
    EXPECT_EQ(provv, "\"S\"");
    // The rows to print are staged in a separate database. P2 is of line LB and must be missing
    // from it.
    db::Database stampe = db::Database::open(scratchFile());
    db::Recordset rs = stampe.openRecordset("SELECT CODICE FROM LISTINI_DETT ORDER BY CODICE");
    QStringList staged;
    for (; !rs.eof(); rs.moveNext()) staged << rs.value(0).toString();
    EXPECT_EQ(staged, QStringList({"P1", "P3"}));
}

}  // namespace
}  // namespace ordivo::pricing

namespace ordivo::pricing {
namespace {

// "Carica Prodotti da ..." from another list of the archive into the current one, then the same
// list refused with the focus on the list picker.
TEST_F(FGestListiniTest, LoadsRowsFromAnotherListAndRefusesTheSameList) {
    for (const char* l : {"L1|Estate", "L2|Inverno"}) {
        const QStringList v = QString(l).split('|');
        m_db.execute("INSERT INTO LISTINI (ID_INTERNO, DESCR, VALUTA, NUMDEC) VALUES (?, ?, 'EUR', 2)",
                     db::ExecuteMode::FailOnError, {v[0], v[1]});
    }
    // Estate gets all three products at price 5 with a discount of 10, while Inverno stays empty,
    // so a load from one into the other must add 3 rows and update none.
    m_db.execute("INSERT INTO LISTINI_DETT (ID_INTERNO, CODICE, FORNITORE, PREZZO, SCONTO) "
                 "SELECT 'L1', CODICE, FORNITORE, 5, 10 FROM PRODOTTI");
    auto* griglia = w<ui::BoundGrid>("DbgProd");
    whenShown([&] {
        // Positions count from 0: Principale, Estate, Inverno.
        w<ui::BoundGrid>("DbGList")->dataSource()->setPosition(2);  // Inverno, empty
        EXPECT_EQ(griglia->model()->rowCount(), 0);
        w<QPushButton>("PulsList3")->click();
        w<QComboBox>("CmbOperaz")->setCurrentIndex(OpCarica);
        EXPECT_TRUE(w<QWidget>("FrmCarica")->isVisible());
        EXPECT_FALSE(w<QRadioButton>("OptTab2")->isEnabled());  // the workbook comes later
        auto* sorgente = w<QComboBox>("DbCmbList");
        EXPECT_EQ(sorgente->itemText(0), "Principale");
        sorgente->setCurrentText("Estate");
        m_boxes.expectMsgBox(ui::vbYes, "Verranno importati 3 articoli dal listino << Estate >>.")
            .expectMsgBox(ui::vbOK, "Articoli aggiunti : 3");
        w<QPushButton>("PulsAgg1")->click();
        EXPECT_EQ(griglia->model()->rowCount(), 3);
        EXPECT_FALSE(m_win.findChild<QProgressBar*>()->isVisible());
        // Inverno is the current list, so source and destination are now the same and the load
        // must stop at the message, with no question before it.
        sorgente->setCurrentText("Inverno");
        m_boxes.expectMsgBox(ui::vbOK, "Impossibile eseguire il trasferimento con lo stesso listino.");
        w<QPushButton>("PulsAgg1")->click();
        w<QPushButton>("PulsChiudi")->click();
    });
    QString pro, ditta, lista;
    m_win.Apri(pro, ditta, lista);
    db::Recordset rs = m_db.openRecordset(
        "SELECT SCONTOTESTO FROM LISTINI_DETT WHERE ID_INTERNO='L2' AND CODICE='P1'");
    // The source row had a single discount of 10; the load writes it as a chain of five terms with
    // zeros for the unused ones.
    EXPECT_EQ(rs.value(0).toString(), "10+0+0+0+0");
    EXPECT_EQ(m_boxes.pending(), 0);
}

// The sources follow the operation chosen with the arrow keys: the workbook takes the condition
// rows away, and leaving the load goes back to a list with the sources out of reach.
TEST_F(FGestListiniTest, TheLoadSourcesFollowTheOperationAndTheWorkbookDropsTheConditions) {
    // An empty hook is enough here, since the test chooses the workbook source but never runs the
    // load. The guard removes it so that other tests start without one.
    common::ApriImportListinoExcel = [](db::DataSource&) {};
    const auto senzaExcel = qScopeGuard([] { common::ApriImportListinoExcel = nullptr; });
    // On the button itself: a wide option button does not toggle on a click beside its text.
    const auto scegli = [&](const char* nome) {
        auto* b = w<QRadioButton>(nome);
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
        EXPECT_TRUE(b->isChecked()) << nome;
    };
    whenShown([&] {
        w<QPushButton>("PulsList3")->click();
        auto* operazione = w<QComboBox>("CmbOperaz");
        operazione->setFocus();
        // The panel opens on OpStampa, and each Up moves one entry back. The count of steps is the
        // distance between the two constants, so the combo must keep their order.
        for (int i = OpCarica; i < OpStampa; ++i) QTest::keyClick(operazione, Qt::Key_Up);
        ASSERT_EQ(operazione->currentIndex(), OpCarica);
        auto* frame = w<QWidget>("FrmCarica");
        auto* elenco = w<QComboBox>("DbCmbList");
        auto* opzione = w<QComboBox>("cmbOptImp");
        auto* primo = w<QCheckBox>("ChkCond0");
        auto* secondo = w<QCheckBox>("ChkCond1");
        // Both conditions are ticked first, so that choosing the workbook has something to clear.
        primo->click();
        secondo->click();
        scegli("OptTab2");
        EXPECT_FALSE(primo->isChecked());
        EXPECT_FALSE(primo->isEnabled());
        EXPECT_FALSE(secondo->isChecked());
        EXPECT_FALSE(secondo->isEnabled());
        EXPECT_FALSE(elenco->isEnabled());
        EXPECT_FALSE(opzione->isEnabled());
        // Back on a list source the first condition can be used again, but its tick is not
        // restored.
        scegli("OptTab0");
        EXPECT_TRUE(primo->isEnabled());
        EXPECT_FALSE(primo->isChecked());
        EXPECT_TRUE(elenco->isEnabled());
        EXPECT_TRUE(opzione->isEnabled());

        // Starts from a source other than the first, so the return to OptTab0 on leaving the load
        // is visible. That reset is also why the list picker is enabled again when the load comes
        // back.
        scegli("OptTab1");
        EXPECT_FALSE(elenco->isEnabled());
        for (int i = OpCarica; i < OpFiltra; ++i) QTest::keyClick(operazione, Qt::Key_Down);
        ASSERT_EQ(operazione->currentIndex(), OpFiltra);
        EXPECT_TRUE(w<QRadioButton>("OptTab0")->isChecked());
        EXPECT_FALSE(frame->isEnabled());
        for (int i = OpCarica; i < OpFiltra; ++i) QTest::keyClick(operazione, Qt::Key_Up);
        EXPECT_TRUE(frame->isEnabled());
        EXPECT_TRUE(elenco->isEnabled());
        w<QPushButton>("PulsChiudi")->click();
    });
    QString pro, ditta, lista;
    m_win.Apri(pro, ditta, lista);
}

}  // namespace
}  // namespace ordivo::pricing

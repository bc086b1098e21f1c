// The stock windows offscreen: the causals' grid, a new document from the register with two
// picked products, its delivery note printed, and the layouts read back.
#include "stock/Causmag.h"
#include "stock/MOVMAGD.h"
#include "stock/Movmag.h"

#include "StockFixture.h"

#include "common/ContatoriDocumenti.h"
#include "common/ProgramState.h"
#include "platform/report/PdfText.h"
#include "platform/ui/GridTyping.h"
#include "reports/FpreviewReport.h"
#include "reports/FpreviewReportLogic.h"
#include "support/QStringPrinter.h"
#include "support/ScopedScriptedPrompter.h"

#include "platform/report/PagePainter.h"
#include "platform/report/ReportDocument.h"
#include "platform/settings/ProgramFolders.h"
#include "platform/settings/ProfileFile.h"
#include "platform/ui/BoundGrid.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace ordivo::stock {
namespace {

// Drives the stock windows through their own widgets against the test's archive, then checks the
// outcome with SQL, the agency counters and the printed text. Windows that block while open are
// worked from zero-delay timers: the timer is queued first, the call that opens the window comes
// next, and the timer's steps run inside that window's event loop and end by closing it. Message
// boxes follow the same order, the expected text being scripted before the action that raises it.
// The two layout tests at the end open no window and render the reports directly.
class StockWindowsTest : public test::StockTest {
protected:
    // The base runs first because the global is assigned from the fixture's m_db. Calls such as
    // Causmag::Apri() are given no database, so the global has to be in place before a test opens
    // a window.
    void SetUp() override {
        StockTest::SetUp();
        common::DbPrincipale = m_db;
    }
    // Undone in the reverse order of SetUp: the global is emptied before the base tears down, so
    // this test's database is not left in it for the next test.
    void TearDown() override {
        common::DbPrincipale = db::Database();
        StockTest::TearDown();
    }
    // findChild matches both the object name and the type T, at any depth below w. A miss is
    // reported with the name looked for, but EXPECT does not end the test and null is returned.
    template <class T>
    static T* child(QWidget& w, const char* name) {
        T* c = w.findChild<T*>(name);
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    // click() runs the connected slots before it returns, so the next line sees their effect. If a
    // slot opens a blocking window, the call returns when that window has closed.
    static void click(QWidget& w, const char* name) { child<QPushButton>(w, name)->click(); }
};

TEST_F(StockWindowsTest, CausalsGridChecksEachCellAndKeepsACausalInUse) {
    ordivo::test::ScopedScriptedPrompter boxes;
    // This document puts the causal VEN in use, which is what makes the later change of its code
    // refused.
    documento("VEN", test::giorno(2024, 3, 5), "C1", "1");
    Causmag::Apri();
    Causmag& finestra = Causmag::instance();
    auto* grid = child<ui::BoundGrid>(finestra, "DBGrid1");
    EXPECT_EQ(child<QLabel>(finestra, "Data1")->text(), "1/2");
    // The box opens while the Return key is being handled, so its answer has to be scripted before
    // the typing. Afterwards the stored value is the capital S, not the small one typed.
    boxes.expectMsgBox(ui::vbOK, "Sono accettati solo S (Causale per Bolla/DDT)");
    ordivo::test::typeInto(*grid, 0, 3, "s");
    ordivo::test::press(grid, Qt::Key_Return);
    EXPECT_EQ(valore("SELECT DDT FROM CAUSMAG WHERE COD='VEN'"), "S");
    boxes.expectMsgBox(ui::vbOK, "il codice non può essere cambiato");
    // VEN is refused as VEX because a document carries it; the count of 1 shows that the row kept
    // its old code.
    ordivo::test::typeInto(*grid, 0, 0, "VEX");
    ordivo::test::press(grid, Qt::Key_Return);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM CAUSMAG WHERE COD='VEN'"), 1);
    // A new row shows "+" before anything is typed.
    grid->setCurrentIndex(grid->model()->index(2, 0));
    EXPECT_EQ(ordivo::test::shownCell(*grid, 2, 2), "+");
    ordivo::test::typeInto(*grid, 2, 0, "RES");
    ordivo::test::press(grid, Qt::Key_Return);
    // The new row is looked up only after the window has closed. Just the code RES was typed, so
    // the "+" found in SEGNO is the one the grid had shown by itself.
    finestra.close();
    EXPECT_EQ(valore("SELECT SEGNO FROM CAUSMAG WHERE COD='RES'"), "+");
}

TEST_F(StockWindowsTest, ANewDocumentWithTwoPickedProducts) {
    ordivo::test::ScopedScriptedPrompter boxes;
    Movmag& registro = Movmag::instance();
    // Stands in for the choice of a client: the "lista" button further down receives C1 from here
    // without a picker to drive.
    registro.richiestaCliente = [] { return QString("C1"); };
    bool apertaDettaglio = false;
    // Queued before Mostra() because that call blocks; the steps then run against the open
    // register. Capturing locals by reference works since Mostra() returns before they go out of
    // scope.
    QTimer::singleShot(0, &registro, [&] {
        // "Annulla" leaves nothing behind.
        registro.findChild<QAction*>("Aggiungi")->trigger();
        click(registro, "BtAnnAdd");
        EXPECT_EQ(conta("SELECT COUNT(*) FROM MOVMAG"), 0);
        registro.findChild<QAction*>("Aggiungi")->trigger();
        EXPECT_FALSE(registro.findChild<QAction*>("Elimina")->isVisible());
        auto* causale = child<QComboBox>(registro, "DBCombo1");
        const int ven = causale->findText("Vendita con DDT");
        causale->setCurrentIndex(ven);
        // setCurrentIndex() does not emit activated(), which Qt keeps for a choice made by the
        // user, so the signal is sent by hand to make the window react to the causal.
        emit causale->activated(ven);
        EXPECT_EQ(child<QLineEdit>(registro, "ENumdoc")->text(), "1");
        click(registro, "lista");
        EXPECT_EQ(child<QLineEdit>(registro, "ECodcf")->text(), "C1");
        // Text after the number is typed on purpose: NCOLLI is read back at the end as plain 3.
        child<QLineEdit>(registro, "ENcolli")->setText("3 scatole");
        // This inner timer must be queued before BokAdd is clicked, as that click opens the detail
        // window and returns once "Fine" has closed it.
        QTimer::singleShot(0, &registro, [&] {
            MOVMAGD& dettaglio = MOVMAGD::instance();
            // Remembered here and checked after Mostra() has returned, which proves both that
            // these steps ran and that the detail window was really open.
            apertaDettaglio = dettaglio.isVisible();
            // Replaces the product picker with a fixed result of two products, handed over when
            // "Aggiungi" is clicked.
            dettaglio.richiestaArticoli = [](const documents::picker::PickerContext& ctx) {
                EXPECT_EQ(ctx.ditta, "");  // a client document offers every firm's products
                return documents::picker::Risultato{
                    {}, {"P1", "F1", "PRINCIPALE", "10", "", "Vite", "1", "2", "", "0", "", "4"},
                    {"P2", "F2", "PRINCIPALE", "3", "", "Bullone", "1", "5", "", "0", "", "1"}};
            };
            click(dettaglio, "Aggiungi");
            // The totals agree with the eighth and fourth values of the two rows: 2 + 5 = 7 for
            // TotP, and 10 x 2 + 3 x 5 = 35 for Tot.
            EXPECT_EQ(child<QLabel>(dettaglio, "TotP")->text(), "7,00");
            EXPECT_EQ(child<QLabel>(dettaglio, "Tot")->text(), "35,00");
            click(dettaglio, "Fine");
        });
        click(registro, "BokAdd");
        // Reached after the detail window has closed; leaving the register here is what lets
        // Mostra() return.
        registro.findChild<QAction*>("Exit")->trigger();
    });
    ASSERT_TRUE(registro.Mostra());
    EXPECT_TRUE(apertaDettaglio);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM MOVMAG"), 1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM DETT_MAG WHERE NDOC='1' AND CAUS='VEN'"), 2);
    EXPECT_EQ(valore("SELECT DITTADDT FROM MOVMAG"), "AGENZIA");
    EXPECT_EQ(valore("SELECT NCOLLI FROM MOVMAG"), "3");
    // The number proposed for the document, 1, is now the last one used in Dati.INI.
    EXPECT_EQ(common::agencyCounter(datiIni(), kSezioneDeposito, kChiaveUltimaBolla), "1");
}

TEST_F(StockWindowsTest, ACausalWithoutDeliveryNoteLeavesTheCounter) {
    ordivo::test::ScopedScriptedPrompter boxes;
    Movmag& registro = Movmag::instance();
    registro.richiestaDitta = [] { return QString("F1"); };
    QTimer::singleShot(0, &registro, [&] {
        registro.findChild<QAction*>("Aggiungi")->trigger();
        auto* causale = child<QComboBox>(registro, "DBCombo1");
        const int car = causale->findText("Carico da ditta");
        causale->setCurrentIndex(car);
        emit causale->activated(car);
        // Not a delivery note: the number box keeps what it held, nothing is proposed.
        EXPECT_EQ(child<QLineEdit>(registro, "ENumdoc")->text(), "1");
        // Read through the Qt property "checked" on a plain QWidget, so the test does not depend
        // on the option's own class.
        EXPECT_TRUE(registro.findChild<QWidget*>("Option1_1")->property("checked").toBool());
        click(registro, "lista");
        child<QLineEdit>(registro, "ENumdoc")->setText("B7");
        QTimer::singleShot(0, &registro, [&] {
            MOVMAGD& dettaglio = MOVMAGD::instance();
            // With Check1 off, "Aggiungi" gives an empty row, where the test above received picked
            // products.
            child<QWidget>(dettaglio, "Check1")->setProperty("checked", false);
            click(dettaglio, "Aggiungi");  // an empty row, stored
            // One box is scripted for two clicks on "Elimina", since the first click asks nothing.
            boxes.expectMsgBox(ui::vbOK, "Conferma cancellazione voce.");
            click(dettaglio, "Elimina");  // only drops the row's editing
            click(dettaglio, "Elimina");  // asks and deletes it
            boxes.expectMsgBox(ui::vbOK, "Non sono stati definiti articoli nel dettaglio");
            click(dettaglio, "Fine");
        });
        click(registro, "BokAdd");
        registro.findChild<QAction*>("Exit")->trigger();
    });
    ASSERT_TRUE(registro.Mostra());
    EXPECT_EQ(conta("SELECT COUNT(*) FROM MOVMAG"), 0);  // closed empty: deleted
    // Still empty, where the document entered with VEN in the test above left 1.
    EXPECT_EQ(common::agencyCounter(datiIni(), kSezioneDeposito, kChiaveUltimaBolla), "");
}

// A firm's document prints as the agency: the first print advances both counters and marks the
// note printed, a reprint stores the numbers shown but leaves Dati.INI as it is.
TEST_F(StockWindowsTest, TheFirstPrintAdvancesTheCountersAndAReprintDoesNot) {
    ordivo::test::ScopedScriptedPrompter boxes;
    // The print opens the layout from the program folder, so it is put there first. QFile::copy
    // does not overwrite and returns false if the target exists, which would stop the test here.
    ASSERT_TRUE(QFile::copy(ORDIVO_SOURCE_DIR "/resources/reports/Staddt.rpt",
                            settings::PathProgramma + "Staddt.rpt"));
    exec("UPDATE CAUSMAG SET SEGNO='-' WHERE COD='CAR'");
    documento("CAR", test::giorno(2024, 3, 5), "F1", "R1",
              {{"DATADOC", test::giorno(2024, 3, 5)}, {"AGENZIA", "0001"}, {"SEGNO", "-"}});
    riga("CAR", test::giorno(2024, 3, 5), "F1", "R1", "P1", "F1", 2);
    QString formula, titolo;
    // One full print: opens the detail window over the stored document, prints, closes the preview
    // and then the window. A null progA accepts the number proposed, otherwise progA is typed over
    // it.
    const auto stampa = [&](const char* progA) {
        db::DataSource lista;
        // Opened anew for each print, so the second run reads the document as the first one left
        // it.
        lista.setRecordset(m_db.openRecordset("SELECT * FROM MOVMAG", db::RecordsetType::Dynaset));
        MOVMAGD& dettaglio = MOVMAGD::instance();
        QTimer::singleShot(0, &dettaglio, [&, progA] {
            click(dettaglio, "Stampa");
            // The choice of issuer is fixed: one option is disabled, the other already checked,
            // and the agency comes from the document's AGENZIA 0001.
            EXPECT_FALSE(child<QWidget>(dettaglio, "OptIntCed_0")->isEnabled());
            EXPECT_TRUE(child<QWidget>(dettaglio, "OptIntCed_1")->property("checked").toBool());
            EXPECT_FALSE(child<QWidget>(dettaglio, "DbCmbDest")->isVisibleTo(&dettaglio));
            EXPECT_EQ(child<QComboBox>(dettaglio, "ComboDdt")->currentText(), "Agenzia Nord");
            if (progA) child<QLineEdit>(dettaglio, "ProgA")->setText(progA);
            // The preview blocks inside the click on Okddt, so this timer is queued before it.
            // Formula and title are copied out while the preview is open, then "Puls" closes it.
            QTimer::singleShot(0, [&] {
                auto& anteprima = reports::FpreviewReport::instance();
                formula = anteprima.Rpt()->layout().selectionFormula;
                titolo = reports::FpreviewReport::state().TitoloReport;
                anteprima.findChild<QPushButton*>("Puls")->click();
            });
            click(dettaglio, "Okddt");
            EXPECT_FALSE(child<QWidget>(dettaglio, "Panddt")->isVisibleTo(&dettaglio));
            click(dettaglio, "Fine");
        });
        dettaglio.Apri(lista);
    };
    stampa(nullptr);
    EXPECT_EQ(titolo, "Stampa ddt");
    EXPECT_EQ(formula, SelezioneDdt({test::giorno(2024, 3, 5), "CAR", "F1", "R1"}));
    const QString ini = datiIni();
    // Both counters start from nothing and are kept as eight digits with leading zeros, one under
    // the agency's code and one under the firm's.
    EXPECT_EQ(common::agencyCounter(ini, kUltProgBolAgenzia, "0001"), "00000001");
    EXPECT_EQ(common::agencyCounter(ini, kUltProgBolDitta, "F1"), "00000001");
    // True is stored as -1, as in Visual Basic and Access.
    EXPECT_EQ(valore("SELECT STAMPATO FROM MOVMAG"), "-1");
    EXPECT_EQ(valore("SELECT TIPO_CEDENTE FROM MOVMAG"), "A");
    EXPECT_EQ(valore("SELECT COD_CEDENTE FROM MOVMAG"), "0001");
    stampa("00000007");  // printed already: the numbers shown are stored, the counters stay
    EXPECT_EQ(valore("SELECT PROGAGZ FROM MOVMAG"), "00000007");
    EXPECT_EQ(common::agencyCounter(ini, kUltProgBolAgenzia, "0001"), "00000001");
}

// Without products a document cannot be entered: an empty one goes, one with rows is kept.
TEST_F(StockWindowsTest, NoProductsDeletesOnlyAnEmptyDocument) {
    ordivo::test::ScopedScriptedPrompter boxes;
    exec("DELETE FROM PRODOTTI");
    documento("VEN", test::giorno(2024, 3, 5), "C1", "1");
    documento("VEN", test::giorno(2024, 3, 5), "C1", "2");
    riga("VEN", test::giorno(2024, 3, 5), "C1", "2", "P1", "F1", 1);
    // Each document is opened alone. The box is the same for both, so the difference shows only in
    // what is left in MOVMAG: number 2, which has a row.
    for (const char* ndoc : {"1", "2"}) {
        db::DataSource lista;
        lista.setRecordset(m_db.openRecordset("SELECT * FROM MOVMAG WHERE NDOC=?",
                                              db::RecordsetType::Dynaset, {ndoc}));
        boxes.expectMsgBox(ui::vbOK, "senza alcun prodotto definito");
        // No timer is queued to close the window, so Apri() has to come back by itself once the
        // box is answered.
        MOVMAGD::instance().Apri(lista);
    }
    EXPECT_EQ(valore("SELECT NDOC FROM MOVMAG"), "2");
    EXPECT_EQ(conta("SELECT COUNT(*) FROM MOVMAG"), 1);
}

// The delivery note's layout over a document of two firms: issuer heading, recipient,
// destination, transport, rows and notes, read back from a PDF.
TEST_F(StockWindowsTest, TheDeliveryNotePrintsItsIssuerDestinationRowsAndNotes) {
    documento("VEN", test::giorno(2024, 3, 5), "C1", "7",
              {{"DATADOC", test::giorno(2024, 3, 5)}, {"DEST", 1}, {"TIPO_CEDENTE", "F"},
               {"COD_CEDENTE", "F1"}, {"CAUSTRASP", "Vendita"}, {"MEZZOTRASP", "V"},
               {"NOTE", "Consegna al mattino"}});
    documento("VEN", test::giorno(2024, 3, 6), "C1", "7");  // same number, another day
    riga("VEN", test::giorno(2024, 3, 5), "C1", "7", "P1", "F1", 2);
    riga("VEN", test::giorno(2024, 3, 5), "C1", "7", "P2", "F2", 5);
    riga("VEN", test::giorno(2024, 3, 6), "C1", "7", "PX", "F2", 9);
    // The descriptions are set afterwards because riga() is not given one; the layout is expected
    // to print them.
    exec("UPDATE DETT_MAG SET DESCR = 'Vite' WHERE CODPRO = 'P1'");
    exec("UPDATE DETT_MAG SET DESCR = 'Bullone' WHERE CODPRO = 'P2'");
    QFile::copy(ORDIVO_SOURCE_DIR "/resources/reports/Staddt.rpt", settings::PathProgramma + "Staddt.rpt");
    reports::FpreviewReportLogic logic;
    ordivo::test::ScriptedPrompter prompter;
    // ASSERT rather than EXPECT, because logic.Rpt is used right after.
    ASSERT_TRUE(logic.Apri("Staddt.rpt", "CONFIG|", false, m_db, prompter));
    // The whole key is needed: date, causal, client and number. The number 7 alone would also
    // bring in the document of 6 March and its product PX.
    logic.Rpt->layout().selectionFormula =
        SelezioneDdt({test::giorno(2024, 3, 5), "VEN", "C1", "7"});
    // The value is a formula, not plain text, so a string carries its own single quotes inside the
    // C++ ones.
    logic.Rpt_AssegnaFormula("Ext_NumDoc", "'00000003'");
    logic.Rpt_AssegnaFormula("Ext_Intest", "'D'");
    const auto pagine = logic.Rpt->render(m_db);
    const QString pdf = m_dir.path() + "/ddt.pdf";
    report::writePdf(pagine, pdf, "Stampa ddt");
    // simplified() turns every run of spaces and line breaks into one space, so a phrase such as
    // "Consegna al mattino" is found even if the PDF text breaks it.
    const QString testoPdf = ordivo::test::pdfText(pdf).simplified();
    for (const char* atteso : {"Ditta Uno", "00000003", "Bar Sport", "Magazzino Est", "Vendita",
                               "Vettore", "Vite", "Bullone", "Consegna al mattino"})
        EXPECT_TRUE(testoPdf.contains(atteso)) << atteso << "\n" << testoPdf.toStdString();
    EXPECT_FALSE(testoPdf.contains("PX"));  // the other day's rows
}

TEST_F(StockWindowsTest, TheRegisterPrintListsThePeriod) {
    // One document for each outcome: a client's inside the period, a firm's inside it, and a
    // client's a year too early. Only the first may be printed.
    documento("VEN", test::giorno(2024, 3, 5), "C1", "7");
    documento("CAR", test::giorno(2024, 3, 6), "F1", "B1");
    documento("VEN", test::giorno(2023, 3, 5), "C1", "1");
    QFile::copy(ORDIVO_SOURCE_DIR "/resources/reports/Movimentazioni.rpt",
                settings::PathProgramma + "Movimentazioni.rpt");
    reports::FpreviewReportLogic logic;
    ordivo::test::ScriptedPrompter prompter;
    ASSERT_TRUE(logic.Apri("Movimentazioni.rpt", "", false, m_db, prompter));
    StampaMovmag s;
    s.dal = QDate(2024, 1, 1);
    s.al = QDate(2024, 12, 31);
    s.soloClienti = true;
    logic.Rpt->layout().selectionFormula = SelezioneStampaMovmag(s);
    logic.Rpt_AssegnaFormula("Periodo", FormulaPeriodo(s.dal, s.al));
    const auto pagine = logic.Rpt->render(m_db);
    QStringList righe;
    // The lines are taken from the rendered pages directly, without going through a PDF.
    for (int p = 0; p < int(pagine.pages.size()); ++p) righe << pagine.pageLines(p);
    const QString t = righe.join("\n");
    EXPECT_TRUE(t.contains("Periodo dal 01/01/2024 al 31/12/2024")) << t.toStdString();
    EXPECT_TRUE(t.contains("Bar Sport"));
    EXPECT_FALSE(t.contains("Ditta Uno"));  // clients only
    EXPECT_FALSE(t.contains("05/03/2023"));
}

}  // namespace
}  // namespace ordivo::stock

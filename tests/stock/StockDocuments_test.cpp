// The delivery note generated from a staged order, its notes and the stock posting, offscreen;
// the stock report layouts rendered over a small archive.
#include "stock/FAutoGenBolla.h"
#include "stock/FGiacenzaProd_Qel.h"
#include "stock/FSitMag.h"
#include "stock/FStatMagaz_Qel.h"
#include "stock/MOVMAGD.h"
#include "stock/Movmag.h"
#include "stock/StatisticheMagazzinoLogic.h"

#include "StockFixture.h"

#include "common/ProgramState.h"
#include "reports/FpreviewReportLogic.h"
#include "support/ScopedScriptedPrompter.h"

#include "platform/report/ReportDocument.h"
#include "platform/settings/ProgramFolders.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

namespace ordivo::stock {
namespace {

// Works the stock windows offscreen by finding their controls by object name and clicking them,
// then checks the archive, the focus or the rendered report. A modal window blocks the call that
// opens it, so its handler is queued with quandoAperta beforehand, and a window opened from within
// another has its handler queued inside the outer one. The global DbPrincipale points to the
// test's archive from SetUp to TearDown, while staged orders and the report period are written to
// a separate scratch database. Report tests go through righeReport, which renders a layout and
// returns its lines of text.
class StockDocumentsTest : public test::StockTest {
protected:
    void SetUp() override {
        StockTest::SetUp();
        common::DbPrincipale = m_db;
    }
    void TearDown() override {
        // The global lets go of the archive before the base class tears it down.
        common::DbPrincipale = db::Database();
        StockTest::TearDown();
    }
    // Runs action on the next modal window of that class once it shows.
    template <class T>
    static void quandoAperta(std::function<void(T&)> azione) {
        // The timer fires inside the event loop that the modal window runs. If no window of class
        // T is active yet, the function queues itself again, so it can be called before the window
        // exists. The action is copied into each timer, but what it captured by reference must
        // still be alive when it runs.
        QTimer::singleShot(0, [azione] {
            // The cast also accepts subclasses, so a handler asking for a plain QDialog gets
            // whichever dialog is on top and checks its objectName.
            T* w = qobject_cast<T*>(QApplication::activeModalWidget());
            if (!w) {
                quandoAperta<T>(azione);
                return;
            }
            azione(*w);
        });
    }
    template <class T>
    static T* child(QWidget& w, const char* name) {
        T* c = w.findChild<T*>(name);
        // The ASSERT macros need a function returning void, so a missing control is recorded here
        // along with its name.
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    QStringList righeReport(const QString& file, const QString& tabelle, const QString& formula) {
        // Apri receives a bare file name, so the layout is first put in the program folder.
        // QFile::copy does not overwrite, so a layout copied earlier stays as it is.
        QFile::copy(QString(ORDIVO_SOURCE_DIR "/resources/reports/") + file,
                    settings::PathProgramma + file);
        reports::FpreviewReportLogic logic;
        ordivo::test::ScriptedPrompter prompter;
        EXPECT_TRUE(logic.Apri(file, tabelle, false, m_db, prompter));
        // A report that did not open gives an empty list, so the callers' checks for expected text
        // fail too.
        if (!logic.Rpt) return {};
        // The selection has to be set before render, which is where the rows are read.
        logic.Rpt->layout().selectionFormula = formula;
        const auto pagine = logic.Rpt->render(m_db);
        QStringList righe;
        for (int p = 0; p < int(pagine.pages.size()); ++p) righe << pagine.pageLines(p);
        return righe;
    }
};

TEST_F(StockDocumentsTest, AnOrdersDeliveryNoteOpensInTheDocumentWindowWithItsNotes) {
    // One piece in stock against the two ordered below brings up the message about exceeding the
    // stock.
    exec("UPDATE PRODOTTI SET GIACENZA=1 WHERE CODICE='P1'");
    db::Database scratch = db::Database::open(scratchFile());
    // The staging tables are emptied so that the order inserted next is the only one.
    for (const char* t : {"VENDITE", "DETT_ORD"}) scratch.execute(QString("DELETE * FROM %1").arg(t));
    // ID_KEY 3 ties this header to its row in DETT_ORD. The note "Fragile" is expected to reach
    // the notes dialog of the new document.
    scratch.execute("INSERT INTO VENDITE (ID_KEY, CODCLI, NUMORD, DITTA, NOTE) "
                    "VALUES (3, 'C1', '0005', 'F1', 'Fragile')");
    scratch.execute("INSERT INTO DETT_ORD (ID_KEY, RIGA, CODPRO, DITTA, DESCR, QTA, QOMAG) "
                    "VALUES (3, 1, 'P1', 'F1', 'Vite', 2, 0)");
    db::Recordset testata = scratch.openRecordset("SELECT * FROM VENDITE", db::RecordsetType::Dynaset);
    db::Recordset righe = scratch.openRecordset("SELECT * FROM DETT_ORD", db::RecordsetType::Dynaset);
    ordivo::test::ScopedScriptedPrompter boxes;
    bool dettaglioAperto = false;
    quandoAperta<FAutoGenBolla>([&](FAutoGenBolla& w) {
        // The archive has no documents yet, so the proposed number is 1, and there is nothing to
        // print until the note is generated.
        EXPECT_EQ(child<QLineEdit>(w, "Bolnum")->text(), "1");
        EXPECT_FALSE(child<QPushButton>(w, "Stabol")->isEnabled());
        // Only the number is kept: "2 colli" is stored as 2 in NCOLLI.
        child<QLineEdit>(w, "ENcolli")->setText("2 colli");
        boxes.expectMsgBox(ui::vbOK, "supera la giacenza di magazzino che è di 1");
        // This must be queued before OkBol is clicked, because that click returns only after the
        // document window has closed.
        quandoAperta<MOVMAGD>([&](MOVMAGD& d) {
            dettaglioAperto = true;
            quandoAperta<QDialog>([&](QDialog& note) {
                EXPECT_EQ(note.objectName(), "NoteDDT");
                EXPECT_EQ(child<QPlainTextEdit>(note, "Text1")->toPlainText(), "Fragile");
                child<QPlainTextEdit>(note, "Text1")->setPlainText("Consegna al mattino");
                note.close();  // the close box stores as "Ok" does
                // The click waits for the next turn of the event loop, so the notes dialog can
                // finish closing and the click on btNote can return before the document window
                // ends. With d as its context, the timer is dropped if that window is destroyed
                // first.
                QTimer::singleShot(0, &d, [&d] { child<QPushButton>(d, "Fine")->click(); });
            });
            child<QPushButton>(d, "btNote")->click();
        });
        child<QPushButton>(w, "OkBol")->click();
    });
    FAutoGenBolla::GeneraBolla(scratch, righe, testata, false, "O", 300, 300);
    // Had the document window not opened, the checks in its handler would have been skipped
    // without a failure; this flag makes that visible.
    EXPECT_TRUE(dettaglioAperto);
    EXPECT_EQ(boxes.pending(), 0);
    EXPECT_EQ(valore("SELECT NOTE FROM MOVMAG WHERE NDOC='1'"), "Consegna al mattino");
    EXPECT_EQ(valore("SELECT NCOLLI FROM MOVMAG WHERE NDOC='1'"), "2");
    EXPECT_EQ(conta("SELECT COUNT(*) FROM DETT_MAG WHERE NDOC='1'"), 1);
    // The number is written back to the staged order, which is how the second opening finds that
    // its note exists.
    EXPECT_EQ(testo(testata.value("NUMBOL")), "1");

    // Opened again, the order shows its note read-only with only the print.
    quandoAperta<FAutoGenBolla>([&](FAutoGenBolla& w) {
        EXPECT_FALSE(child<QPushButton>(w, "OkBol")->isEnabled());
        EXPECT_TRUE(child<QPushButton>(w, "Stabol")->isEnabled());
        EXPECT_FALSE(child<QLineEdit>(w, "Bolnum")->isEnabled());
        EXPECT_EQ(child<QLineEdit>(w, "ENcolli")->text(), "2");
        child<QPushButton>(w, "NoBol")->click();
    });
    FAutoGenBolla::GeneraBolla(scratch, righe, testata, false, "O", -1, -1);
    // Opening the order again and leaving with NoBol adds no second header.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM MOVMAG"), 1);
}

TEST_F(StockDocumentsTest, NoCausalForANoteShowsTheMessageAndNoWindow) {
    // The causal that remains, CAR, is incoming, meant for firms and has DDT set to N, so none
    // suits a delivery note to a client.
    exec("DELETE FROM CAUSMAG WHERE COD='VEN'");
    db::Database scratch = db::Database::open(scratchFile());
    db::Recordset testata = scratch.openRecordset("SELECT * FROM VENDITE", db::RecordsetType::Dynaset);
    db::Recordset righe = scratch.openRecordset("SELECT * FROM DETT_ORD", db::RecordsetType::Dynaset);
    ordivo::test::ScopedScriptedPrompter boxes;
    boxes.expectMsgBox(ui::vbOK, "l'emissione di un DDT verso un cliente con movimentazione in uscita.");
    // No window handler is queued, so the call has to return by itself after the message.
    FAutoGenBolla::GeneraBolla(scratch, righe, testata, false, "O", -1, -1);
    EXPECT_EQ(boxes.pending(), 0);
}

TEST_F(StockDocumentsTest, TheRegistersUpdatePostsTheRows) {
    documento("VEN", test::giorno(2024, 3, 5), "C1", "1");
    riga("VEN", test::giorno(2024, 3, 5), "C1", "1", "P1", "F1", 2);
    // riga leaves SEGNO unset, and the posting needs the sign to know that the quantity goes out.
    exec("UPDATE DETT_MAG SET SEGNO='-'");
    ordivo::test::ScopedScriptedPrompter boxes;
    Movmag& registro = Movmag::instance();
    // Mostra blocks while the register is open, so the steps are queued first and run inside its
    // event loop.
    QTimer::singleShot(0, &registro, [&] {
        quandoAperta<QDialog>([&](QDialog& w) {
            EXPECT_EQ(w.objectName(), "Aggmag");
            auto* intervallo = w.findChild<QWidget*>("IntervData");
            ASSERT_NE(intervallo, nullptr);
            const auto date = intervallo->findChildren<QLineEdit*>();
            // The date fields are plain line edits inside IntervData, taken by position: the start
            // first, then the end.
            ASSERT_GE(date.size(), 2);
            date[0]->setText("01/01/2024");
            date[1]->setText("31/12/2024");
            child<QPushButton>(w, "Ok")->click();
            // Closing the register lets Mostra return, so the checks after it can run.
            registro.findChild<QAction*>("Exit")->trigger();
        });
        QAction* aggiorna = registro.findChild<QAction*>("AggGiacenze");
        ASSERT_TRUE(aggiorna->isEnabled());
        aggiorna->trigger();
    });
    ASSERT_TRUE(registro.Mostra());
    // P1 starts at 12 in the fixture and the row takes out 2, which leaves 10. The row is also
    // marked S.
    EXPECT_EQ(valore("SELECT GIACENZA FROM PRODOTTI WHERE CODICE='P1'"), "10");
    EXPECT_EQ(valore("SELECT STATO FROM DETT_MAG"), "S");
}

TEST_F(StockDocumentsTest, TheReportLayoutsListWhatTheSelectionKeeps) {
    documento("VEN", test::giorno(2024, 3, 5), "C1", "1");
    riga("VEN", test::giorno(2024, 3, 5), "C1", "1", "P1", "F1", 2);
    // This update has no WHERE clause, so it must come before the P2 row is added. It fills the
    // fields the report reads and riga leaves out, among them the DATADOC compared with the
    // period.
    exec("UPDATE DETT_MAG SET SEGNO='-', DATADOC=DATA, DESCR='Vite'");
    riga("CAR", test::giorno(2024, 5, 5), "F1", "9", "P2", "F2", 4);  // outside the period
    exec("UPDATE DETT_MAG SET SEGNO='+', DATADOC=DATA, DESCR='Bullone' WHERE CODPRO='P2'");
    db::Database scratch = db::Database::open(scratchFile());
    scratch.execute("INSERT INTO CONFIG (TITOLO) VALUES ('altra stampa')");
    ScriviPeriodo(scratch, QDate(2024, 1, 1), QDate(2024, 3, 31));
    SceltaMovimentati mov;
    // Both signs are wanted, so the incoming P2 row can be left out only because of its date.
    mov.carichi = true;
    for (const bool giornaliero : {true, false}) {
        mov.giornaliero = giornaliero;
        const QString t =
            righeReport(NomeReportMovimentati(mov), "CONFIG|", FormulaMovimentati(mov)).join("\n");
        EXPECT_TRUE(t.contains("P1 Vite")) << t.toStdString();
        EXPECT_FALSE(t.contains("Bullone")) << t.toStdString();
        EXPECT_EQ(t.count("P1 Vite"), 1) << t.toStdString();  // one CONFIG row: no doubled rows
    }
    // P1 has 12 in stock, below the new minimum of 20, so it is listed. P2 has no minimum set and
    // is left out.
    exec("UPDATE PRODOTTI SET SCMIN=20 WHERE CODICE='P1'");
    SceltaGiacenze giac;
    QString t = righeReport(NomeReportGiacenze(giac), "", FormulaGiacenze(giac)).join("\n");
    EXPECT_TRUE(t.contains("Vite")) << t.toStdString();
    EXPECT_FALSE(t.contains("Bullone")) << t.toStdString();
    giac.ultimoMovimento = true;
    t = righeReport(NomeReportGiacenze(giac), "", FormulaGiacenze(giac)).join("\n");
    EXPECT_TRUE(t.contains("Analisi giacenza prodotti")) << t.toStdString();
    SceltaSituazione sit;
    sit.ditta = true;
    // F2 supplies only the Bullone, so the Vite of F1 must not appear.
    sit.codDitta = "F2";
    t = righeReport("Sitdep.rpt", "", FormulaSituazione(sit)).join("\n");
    EXPECT_TRUE(t.contains("Bullone")) << t.toStdString();
    EXPECT_FALSE(t.contains("Vite")) << t.toStdString();
}

TEST_F(StockDocumentsTest, TheReportWindowsOpenWithTheirChoices) {
    ordivo::test::ScopedScriptedPrompter boxes;
    {
        FStatMagaz_Qel w;
        EXPECT_TRUE(child<QCheckBox>(w, "ChkData")->isChecked());
        EXPECT_TRUE(child<QCheckBox>(w, "ChkForn")->isEnabled());
        child<QCheckBox>(w, "ChkCS_0")->click();  // unticking the only sign ticks the other
        EXPECT_TRUE(child<QCheckBox>(w, "ChkCS_1")->isChecked());
        child<QCheckBox>(w, "ChkForn")->click();
        // Grouping by counterpart and by firm exclude each other, so ticking this box clears
        // ChkForn.
        child<QCheckBox>(w, "ChkCliFor")->click();
        EXPECT_FALSE(child<QCheckBox>(w, "ChkForn")->isChecked());
        EXPECT_EQ(NomeReportMovimentati(w.scelta()), "MovMSIC.rpt");
    }
    {
        // The window looks for suppliers when it is built, so the table is emptied before a new
        // one is created.
        exec("DELETE FROM FORNIT");
        FStatMagaz_Qel w;
        EXPECT_FALSE(child<QCheckBox>(w, "ChkForn")->isEnabled());
        boxes.expectMsgBox(ui::vbOK, "Non esistono fornitori !");
        w.findChild<QAction*>("Stampa")->trigger();
        EXPECT_EQ(boxes.pending(), 0);
    }
    {
        FGiacenzaProd_Qel w;
        EXPECT_FALSE(child<QLineEdit>(w, "TxtPerc")->isEnabled());
        EXPECT_EQ(NomeReportGiacenze(w.scelta()), "giapron.rpt");
    }
    {
        FSitMag w;
        EXPECT_EQ(FormulaSituazione(w.scelta()), "");
    }
}

TEST_F(StockDocumentsTest, MovedProductsEnterWalksTheChoices) {
    ordivo::test::ScopedScriptedPrompter boxes;
    FStatMagaz_Qel w;
    w.show();
    w.activateWindow();
    // Keyboard focus is reported only for an active window, so nothing below is meaningful until
    // this one is.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    // Opening puts the focus on the period; Enter in its end date goes on to the daily report.
    auto* periodo = child<QWidget>(w, "IntervData");
    // IntervData is a composite widget and the focus sits on one of its inner fields, hence the
    // test for an ancestor.
    EXPECT_TRUE(periodo->isAncestorOf(QApplication::focusWidget())) << QApplication::focusWidget();
    auto* fine = child<QLineEdit>(*periodo, "MskEdit1");
    fine->setFocus();
    QTest::keyClick(fine, Qt::Key_Return);
    auto* chkData = child<QCheckBox>(w, "ChkData");
    EXPECT_TRUE(chkData->hasFocus());
    // Each step sets its own starting focus, so the rows of the table do not depend on one
    // another.
    const struct {
        const char* from;
        const char* to;  // where Enter leaves the focus
    } passi[] = {
        {"ChkData", "ChkCS_0"},
        {"ChkCS_0", "ChkCS_1"},
        {"ChkCS_1", "ChkCS_1"},  // the last sign box goes nowhere
        {"ChkForn", "ChkForn"},  // the firm choices are disabled while ungrouped
    };
    for (const auto& p : passi) {
        QWidget* da = child<QWidget>(w, p.from);
        da->setFocus();
        QTest::keyClick(da, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), child<QWidget>(w, p.to)) << p.from;
    }
    EXPECT_TRUE(chkData->isChecked());  // Enter moves, it does not tick
    EXPECT_TRUE(w.isVisible());         // nor does it close the window
    auto* chkForn = child<QCheckBox>(w, "ChkForn");
    // Ticking the box enables the firm choices, so the same Enter that went nowhere in the table
    // now moves to the first of them.
    chkForn->click();
    chkForn->setFocus();
    QTest::keyClick(chkForn, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), child<QRadioButton>(w, "OptSelForn_0"));
    // PassaA leaves a disabled control alone.
    auto* prodotto = child<QRadioButton>(w, "OptSelProd_1");
    ASSERT_FALSE(prodotto->isEnabled());
    FStatMagaz_Qel::PassaA(prodotto);
    EXPECT_EQ(QApplication::focusWidget(), child<QRadioButton>(w, "OptSelForn_0"));
    FStatMagaz_Qel::PassaA(chkData);
    EXPECT_TRUE(chkData->hasFocus());
    EXPECT_EQ(boxes.pending(), 0);
}

}  // namespace
}  // namespace ordivo::stock

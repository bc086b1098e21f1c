// The invoice window's totals, rounding, due dates and weight panel offscreen.
#include "documents/invoices/FDettFat.h"

#include "documents/linetools/InvoiceTestArchive.h"

#include "documents/linetools/FSOrdFat.h"

#include "common/GestioneDocumentoHooks.h"
#include "common/ProgramState.h"
#include "platform/settings/ProgramFolders.h"
#include "platform/ui/BoundGrid.h"
#include "support/ScadPagRecorder.h"
#include "support/QStringPrinter.h"
#include "support/ScopedScriptedPrompter.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QScopeGuard>
#include <QTimer>

#include <functional>

namespace ordivo::documents {
namespace {

// Opens the invoice window on one stored invoice and drives its controls as a user would, checking
// what they show and what reaches the staged copy and the archive. SetUp stores invoice 7 with two
// equal rows, and each test acts on the window from inside the event loop that Apri runs. Edits
// are first looked up in the scratch database, and what PulsOk writes in the archive. Message and
// input boxes are answered by a script that must be filled before the click that raises them and
// must be empty at the end.
class FDettFatConteggiTest : public test::InvoiceArchiveTest {
protected:
    void SetUp() override
    {
        InvoiceArchiveTest::SetUp();
        qputenv("XDG_CONFIG_HOME", (m_dir.path() + "/config").toUtf8());
        // The rows stored below carry IVA 0, so this rate adds nothing to them and net and gross
        // totals start out equal.
        common::ParametriFiscali.IVA = "22";
        insert("LISTINI", {{"ID_INTERNO", "PRINCIPALE"}, {"DESCR", "Listino base"},
                           {"CD_DITTA", "F1"}, {"VALUTA", "Euro"}});
        m_db.execute("UPDATE CLIENTI SET VALUTA='Euro'");
        // There is no WHERE, so the terms hold for whichever payment method the invoice names,
        // here "RB".
        m_db.execute("UPDATE MODPAGAM SET NSCA=1, SC1=30, MODO=0");
        insert("FATTURE", {{"ID_KEY", 7}, {"NUMFAT", "0007"}, {"TIPOFAT", 0}, {"CODCLI", "C1"},
                           {"CODDITTA", "F1"}, {"VALUTA", "Euro"}, {"DATA", QDate(2025, 4, 1)},
                           {"CODAGE", "A1"}, {"CODAGENZIA", "AG1"}, {"LISTINO", "PRINCIPALE"},
                           {"FATTCONV", 1}, {"TIPO_CALCOLO_PROVV", "D"}, {"TIPO_COND_EC", "C"},
                           {"CODMODPAG", "RB"}, {"PIUDITTE", "N"}});
        // With free goods each row has 10 + 2 = 12 packs of 1,5. Only the 10 sold ones count in
        // the amount, while all 12 count in the weight.
        for (int riga = 1; riga <= 2; ++riga)
            insert("DETT_FAT", {{"ID_KEY", 7}, {"RIGA", riga}, {"CODPRO", "P1"},
                                {"DITTA", "F1"}, {"QTA", 10}, {"QOMAG", 2}, {"PREZZO", 10},
                                {"PREZZO_VAL", 10}, {"IVA", 0}, {"CONFEZIONE", 1.5}});
    }
    // Apri does not return until the window closes, so the test body is queued first and runs
    // inside that wait. This is also why the body and its locals can be captured by reference.
    void whileOpen(const std::function<void()>& act)
    {
        QTimer::singleShot(0, &m_window, [&] {
            act();
            // If the body did not close the window, hiding it here ends the wait; otherwise Apri
            // would never return.
            if (m_window.isVisible()) m_window.hide();
        });
        m_window.Apri("", 7, "", 0, "", "", false, "", false);
    }
    template <class W> W* child(const char* name) { return m_window.findChild<W*>(name); }
    QString text(const char* name) { return child<QLineEdit>(name)->text(); }

    // Built together with the fixture, hence before SetUp and before any hook a test body sets. A
    // test that needs a hook at construction has to build its own window.
    FDettFat m_window{&m_db};
};

TEST_F(FDettFatConteggiTest, TotalsShowAndATypedTotalBecomesARounding)
{
    ordivo::test::ScopedScriptedPrompter boxes;
    whileOpen([&] {
        EXPECT_EQ(text("TxtTotNetto"), "300,00");  // 2 rows of 10 packs of 1,5 at 10
        EXPECT_EQ(text("TxtTotLordo"), "300,00");
        // The button for typing a total appears when the mouse moves over the gross total, so the
        // move is sent straight to that field.
        QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(child<QLineEdit>("TxtTotLordo"), &move);
        EXPECT_TRUE(child<QPushButton>("PulsImponibile")->isVisibleTo(&m_window));
        // The box takes a point as the decimal sign, so an amount with a thousands point and a
        // comma is refused with a message, while "299.5" below is accepted and shown as 299,50.
        boxes.expectInputBox(QString("1.234,56"), "IMPORTO TOTALE");
        boxes.expectMsgBox(ui::vbOK, "Valore non numerico");
        child<QPushButton>("PulsImponibile")->click();
        boxes.expectInputBox(QString("299.5"), "IMPORTO TOTALE");
        child<QPushButton>("PulsImponibile")->click();
        EXPECT_EQ(text("TxtTotLordo"), "299,50");
        // Typing zero does not make the invoice worth nothing: it drops the rounding of -0,50 and
        // the computed 300,00 comes back.
        boxes.expectInputBox(QString("0"), "IMPORTO TOTALE");
        child<QPushButton>("PulsImponibile")->click();
        EXPECT_EQ(text("TxtTotLordo"), "300,00");
        // Text that is no number in an expense field is replaced by 0 when the totals are
        // recalculated.
        child<QLineEdit>("txtSpese_3")->setText("abc");
        child<QPushButton>("RunRicalc_0")->click();
        EXPECT_EQ(text("txtSpese_3"), "0");
        // PulsOk offers to generate the due dates when the header is not marked as having them; No
        // closes without creating any.
        boxes.expectMsgBox(ui::vbNo, "Generare le scadenze associate alla fattura ?");
        child<QPushButton>("PulsOk")->click();
    });
    // Nothing left in the script proves that every expected box really came up.
    EXPECT_EQ(boxes.pending(), 0);
}

TEST_F(FDettFatConteggiTest, RigeneraWritesBackFillsTheDueDatesAndMarksTheHeader)
{
    ordivo::test::ScopedScriptedPrompter boxes;
    whileOpen([&] {
        auto* pag = child<ui::BoundGrid>("DBGPag");
        EXPECT_EQ(pag->model()->rowCount(), 0);
        // Generating fills the grid and sets FLAG1 in the staged header, and that mark is what
        // keeps PulsOk from asking again. No box is scripted here, so a question would be
        // unexpected.
        child<QPushButton>("PulsScad_0")->click();
        EXPECT_GT(pag->model()->rowCount(), 0);
        EXPECT_EQ(scalar(m_scratch, "SELECT FLAG1 FROM FATTURE").toString(), "S");
        child<QPushButton>("PulsOk")->click();  // marked: no offer of due dates
    });
    EXPECT_EQ(boxes.pending(), 0);
    // The due dates reach the archive under the key of the invoice, not only the grid.
    EXPECT_GT(scalar(m_db, "SELECT COUNT(*) FROM PAGAM WHERE ID_FAT=7").toInt(), 0);
}

// "Pagamenti" opens the due-date window on the invoice's client, modal, unless one is open.
TEST_F(FDettFatConteggiTest, PagamentiOpensTheDueDatesOfTheInvoicesClient)
{
    ordivo::test::ScopedScriptedPrompter boxes;
    // Has to exist before the window below, because the button for the due dates is enabled only
    // in a window built while the hook is set.
    ordivo::test::ScadPagRecorder scadenze;
    FDettFat window{&m_db};  // built after the hook is set, as the program does
    QTimer::singleShot(0, &window, [&] {
        auto* pagamenti = window.findChild<QPushButton*>("PulsScad_1");
        ASSERT_TRUE(pagamenti->isEnabled());
        pagamenti->click();
        // One call is recorded, and it carries C1, the client of invoice 7.
        EXPECT_EQ(scadenze.chiamate, QStringList{"S|C1||||1"});
        // From here on a due-date window counts as open, so the second click gives a message and
        // the list of calls stays at one.
        scadenze.caricata = true;
        boxes.expectMsgBox(ui::vbOK, "già attiva una visualizzazione delle scadenze");
        pagamenti->click();
        EXPECT_EQ(scadenze.chiamate.size(), 1);
        boxes.expectMsgBox(ui::vbNo, "Generare le scadenze associate alla fattura ?");
        window.findChild<QPushButton*>("PulsOk")->click();
        if (window.isVisible()) window.hide();
    });
    window.Apri("", 7, "", 0, "", "", false, "", false);
    EXPECT_EQ(boxes.pending(), 0);
    // The window of the fixture was built before the recorder, so its button stayed disabled.
    EXPECT_FALSE(m_window.findChild<QPushButton*>("PulsScad_1")->isEnabled());  // no hook set
}

TEST_F(FDettFatConteggiTest, WeightPanelFromTheSecondRowAndTheStampDuty)
{
    ordivo::test::ScopedScriptedPrompter boxes;
    whileOpen([&] {
        auto* grid = child<ui::BoundGrid>("DBGrid1");
        const QModelIndex second = grid->model()->index(1, 5);
        grid->setCurrentIndex(second);
        // The right click goes to the viewport, which is the widget that receives a grid's mouse
        // events, at the centre of the cell in the second row.
        QTest::mouseClick(grid->viewport(), Qt::RightButton, {},
                          grid->visualRect(second).center());
        ASSERT_TRUE(child<QWidget>("PesoTot")->isVisibleTo(&m_window));
        // (10 sold + 2 free) * 1,5 = 18.
        EXPECT_EQ(child<QLabel>("LblPesoTot")->text(), "18");
        auto* peso = child<QLineEdit>("TxTPesoVero");
        peso->clear();
        // Typed key by key, since setText would bypass the key handling that turns the point into
        // a comma.
        QTest::keyClicks(peso, "2.5");
        EXPECT_EQ(peso->text(), "2,5");  // a point is typed as the decimal comma
        // The real weight is spread over all the packs, free ones included: 24 / 12 = 2 becomes
        // the new CONFEZIONE of row 2.
        peso->setText("24");
        child<QPushButton>("btEndUltOrd")->click();
        EXPECT_FALSE(child<QWidget>("PesoTot")->isVisibleTo(&m_window));
        EXPECT_EQ(scalar(m_scratch, "SELECT CONFEZIONE FROM DETT_FAT WHERE RIGA=2").toDouble(),
                  2);
        auto* bollo = child<QCheckBox>("Check1");
        // An amount already present survives ticking the stamp duty; the default of 2,00 is filled
        // in only when the field is empty, as the second round shows.
        child<QLineEdit>("ImportoBollo")->setText("0,50");
        bollo->click();
        EXPECT_EQ(text("ImportoBollo"), "0,50");
        EXPECT_EQ(child<QComboBox>("CmbNatEsBollo")->currentText(), "N1");
        // Unticks the box, so that the click after the clearing ticks it again.
        bollo->click();
        child<QLineEdit>("ImportoBollo")->clear();
        bollo->click();
        EXPECT_EQ(text("ImportoBollo"), "2,00");
        // The last-price options exclude each other and keep the date frame open.
        child<QCheckBox>("Check3")->click();
        child<QCheckBox>("Check2")->click();
        EXPECT_FALSE(child<QCheckBox>("Check3")->isChecked());
        EXPECT_FALSE(child<QWidget>("FUltPrez")->isHidden());
        // With neither option ticked any more the date frame closes.
        child<QCheckBox>("Check2")->click();
        EXPECT_TRUE(child<QWidget>("FUltPrez")->isHidden());
        auto* ddt = child<QLineEdit>("DataDDT");
        QFocusEvent out(QEvent::FocusOut);
        boxes.expectMsgBox(ui::vbOK, "Attenzione, Data DDT non valida");
        QCoreApplication::sendEvent(ddt, &out);  // left empty
        boxes.expectMsgBox(ui::vbNo, "Generare le scadenze associate alla fattura ?");
        child<QPushButton>("PulsOk")->click();
    });
    EXPECT_EQ(boxes.pending(), 0);
}

TEST_F(FDettFatConteggiTest, GeneraBollaHandsTheStagedInvoiceToTheStock)
{
    int chiamate = 0;
    // The hook is global and captures locals of this test, so the guard below must empty it before
    // they go out of scope.
    common::GeneraBolla = [&](db::Database& locale, db::Recordset& righe, db::Recordset& testata,
                              bool, const QString& tipo, int, int) {
        ++chiamate;
        EXPECT_EQ(tipo, "F");
        // The stock gets the staged database, with the edits still to be saved, rather than the
        // archive.
        EXPECT_EQ(locale.name(), m_scratch.name());
        EXPECT_GT(righe.recordCount(), 0);
        EXPECT_EQ(testata.value("CODCLI").toString(), "C1");
    };
    const auto rilascia = qScopeGuard([] { common::GeneraBolla = {}; });
    ordivo::test::ScopedScriptedPrompter boxes;
    whileOpen([&] {
        auto* opzione = child<QRadioButton>("OptOperazioni_2");
        ASSERT_TRUE(opzione->isEnabled());
        opzione->click();
        // The entry works as a command: it runs on the click and does not stay chosen.
        EXPECT_FALSE(opzione->isChecked());
        boxes.expectMsgBox(ui::vbNo, "Generare le scadenze associate alla fattura ?");
        child<QPushButton>("PulsOk")->click();
    });
    EXPECT_EQ(chiamate, 1);
    EXPECT_EQ(boxes.pending(), 0);
}

TEST_F(FDettFatConteggiTest, OperationsShowTheirPanelsAndPrintTheLabel)
{
    // The preview needs the report in the program folder. QFile::copy does not overwrite, so a
    // copy already there stays as it is.
    QFile::copy(QString(ORDIVO_SOURCE_DIR "/resources/reports/staetic.rpt"),
                settings::PathProgramma + "staetic.rpt");
    common::DbPrincipale = m_db;  // the preview reads the clients from the archive
    ordivo::test::ScopedScriptedPrompter boxes;
    bool previewShown = false;
    whileOpen([&] {
        auto* gest = child<QGroupBox>("Panfatt");
        auto* pag = child<QGroupBox>("FrmPag");
        child<QRadioButton>("OptOperazioni_1")->click();
        EXPECT_FALSE(pag->isHidden());
        EXPECT_TRUE(gest->isHidden());
        child<QRadioButton>("OptOperazioni_0")->click();
        EXPECT_FALSE(gest->isHidden());
        EXPECT_FALSE(child<QRadioButton>("OptOperazioni_1")->isChecked());
        // The print options cancelled: nothing printed, no entry left chosen.
        QTimer::singleShot(0, [] {
            FSOrdFat::instance().findChild<QPushButton*>("Puls_1")->click();
        });
        child<QRadioButton>("OptOperazioni_4")->click();
        EXPECT_FALSE(child<QRadioButton>("OptOperazioni_4")->isChecked());
        EXPECT_TRUE(gest->isHidden());
        EXPECT_TRUE(pag->isHidden());
        // The preview is modal and blocks the click that opens it, so a timer looks every 20 ms
        // for a modal window other than the invoice and closes it. It stops itself first, so that
        // no later tick closes another dialog.
        auto* poll = new QTimer(&m_window);
        QObject::connect(poll, &QTimer::timeout, [&, poll] {
            if (QWidget* w = QApplication::activeModalWidget(); w && w != &m_window) {
                previewShown = true;
                poll->stop();
                w->close();
            }
        });
        poll->start(20);
        child<QRadioButton>("OptOperazioni_5")->click();
        // The client for the label is passed through the staged FILTRODOC table.
        EXPECT_EQ(scalar(m_scratch, "SELECT CODCLI FROM FILTRODOC").toString(), "C1");
        boxes.expectMsgBox(ui::vbNo, "Generare le scadenze associate alla fattura ?");
        child<QPushButton>("PulsOk")->click();
    });
    // The archive handle is global, so it is put back to an empty one for the tests that follow.
    common::DbPrincipale = db::Database();
    EXPECT_TRUE(previewShown);
    EXPECT_EQ(boxes.pending(), 0);
}

}  // namespace
}  // namespace ordivo::documents

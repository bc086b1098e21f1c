/*
 * Drives the due-date print window through its widgets: the switches between group levels, the
 * coupled amount columns, the agent notice and the prints that end in the preview. Opening the
 * window and showing the preview both block, so the work for each is queued on a zero timer
 * beforehand: whileOpen does this for the window, printedLines and the three-level test for the
 * preview. The prints also need the global main archive set to the test's database and
 * scadenze.rpt present in the program folder. SetUp leaves one due date, 100 with 40 paid, which
 * the tests print as it is or alter first.
 */
#include "accounts/duedates/ScadPagam.h"
#include "reports/FpreviewReport.h"

#include "common/ProgramState.h"

#include "support/ArchiveFixture.h"
#include "support/QStringPrinter.h"
#include "support/ScopedScriptedPrompter.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/report/ReportDocument.h"
#include "platform/settings/ProgramFolders.h"
#include "platform/vb/Clock.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>

namespace ordivo::accounts {
namespace {

class ScadPagamTest : public test::ArchiveTest {
protected:
    void SetUp() override {
        ArchiveTest::SetUp();
        // Login is global and one test limits the user, so it is reset here to keep that from
        // reaching the next test.
        common::Login = {};
        for (const char* t : {"PAGAM", "CLIENTI", "FORNIT", "AGENTI"})
            m_db.execute(QStringLiteral("DELETE FROM ") + t);
        m_db.execute("INSERT INTO FORNIT (COD, RAGSOC) VALUES ('F1', 'Alfa')");
        m_db.execute("INSERT INTO AGENTI (CODAGE, RAGSOC) VALUES ('A1', 'Bianchi')");
        m_db.execute("INSERT INTO CLIENTI (CODICE, RAGSOC) VALUES ('C1', 'Rossi')");
        m_db.execute("INSERT INTO PAGAM (CODCLI, DITTA, AGENTE, SCADENZA, NUMFAT, IMPORTO_VAL, "
                     "PAGATO_VAL) VALUES ('C1', 'F1', 'A1', #01/10/2030#, '1', 100, 40)");
    }
    // Widgets are looked up by object name. An unknown name gives a null pointer, which the tests
    // use without checking.
    template <class T> T* w(const QString& nome) { return m_window.findChild<T*>(nome); }
    QComboBox* cmb(const char* nome) { return w<QComboBox>(nome); }
    QCheckBox* chk(const char* nome) { return w<QCheckBox>(nome); }
    // Apri does not return until the window closes, so the timer is armed first and fires inside
    // its event loop. Exit is triggered after act, even when an ASSERT has ended act early, since
    // that returns only from act itself. If Apri returned without running events, aperta would
    // stay false and the check would fail.
    void whileOpen(const std::function<void()>& act) {
        bool aperta = false;
        QTimer::singleShot(0, &m_window, [&] {
            aperta = m_window.isVisible();
            act();
            m_window.findChild<QAction*>("Exit")->trigger();
        });
        m_window.Apri();
        EXPECT_TRUE(aperta);
    }
    // The print's button clicked, the preview's first page read and the preview closed.
    QStringList printedLines() {
        common::DbPrincipale = m_db;  // the report window reads the main archive
        // The guard lets go of the global archive handle on every way out, so it does not outlive
        // the test's own database.
        const auto rilascia = qScopeGuard([] { common::DbPrincipale = db::Database(); });
        const QString layout = settings::PathProgramma + "scadenze.rpt";
        // QFile::copy does not overwrite, and a test may print more than once, so the layout is
        // copied only when absent. The check is an EXPECT because an ASSERT cannot be used in a
        // function that returns a value.
        if (!QFile::exists(layout))
            EXPECT_TRUE(QFile::copy(
                QStringLiteral(ORDIVO_SOURCE_DIR "/resources/reports/scadenze.rpt"), layout));
        QStringList righe;
        // Armed before the click, because the click returns only once the preview is closed. The
        // handler reads the first page and then presses the button that closes it.
        QTimer::singleShot(0, [&] {
            auto& anteprima = reports::FpreviewReport::instance();
            righe = anteprima.Rpt()->render(m_db).pageLines(0);
            anteprima.findChild<QPushButton*>("Puls")->click();
        });
        auto* barra = m_window.findChild<QToolBar*>("Toolbar1");
        QTest::mouseClick(barra->widgetForAction(m_window.findChild<QAction*>("Stampa")),
                          Qt::LeftButton);
        return righe;
    }
    // Built together with the fixture, before SetUp runs, so the window receives the address of
    // m_db before the test rows exist.
    ScadPagam m_window{&m_db};
    test::ScopedScriptedPrompter m_boxes;
};

TEST_F(ScadPagamTest, LevelSwitchesEnableAndClearTheInnerRows) {
    whileOpen([&] {
        EXPECT_FALSE(chk("ChkGrp_1")->isEnabled());
        chk("ChkGrp_0")->setChecked(true);
        EXPECT_TRUE(cmb("CmbGrp_1")->isEnabled());
        EXPECT_TRUE(chk("ChkGrp_1")->isEnabled());
        chk("ChkGrp_1")->setChecked(true);
        chk("ChkSel_2")->setChecked(true);
        chk("ChkTot_2")->setChecked(true);
        // Clearing the first level cascades: ChkGrp_1 is cleared, which in turn disables CmbGrp_2
        // and clears ChkSel_2. The subtotal tick ChkTot_2 is the exception and stays set.
        chk("ChkGrp_0")->setChecked(false);
        EXPECT_FALSE(chk("ChkGrp_1")->isChecked());
        EXPECT_FALSE(cmb("CmbGrp_2")->isEnabled());
        EXPECT_FALSE(chk("ChkSel_2")->isChecked());
        EXPECT_TRUE(chk("ChkTot_2")->isChecked());
        EXPECT_EQ(chk("ChkIntPage")->text(), "Inserisci interruzioni di pagina per ogni ditta");
    });
}

TEST_F(ScadPagamTest, AmountColumnsCoupleAndMirrorIntoTheSortEntries) {
    whileOpen([&] {
        QComboBox* primo = cmb("CmbElenca_2");
        QComboBox* secondo = cmb("CmbElenca_3");
        EXPECT_EQ(primo->currentText(), "Imp. Pagato");
        EXPECT_EQ(secondo->itemText(secondo->count() - 1), "Progr. Imp. Pagato");
        secondo->setCurrentIndex(1);  // "Provv. Agenzia"
        // Moving the first amount column to a matured commission pulls the second from "Provv.
        // Agenzia" to the matured sub-agent one. The last entry of the second box follows the
        // first box's text, prefixed with "Progr.".
        primo->setCurrentIndex(3);    // "Provv. Agz. (maturate)"
        EXPECT_EQ(secondo->currentText(), "Provv. SubAg. (maturate)");
        secondo->setCurrentIndex(0);
        primo->setCurrentIndex(8);  // "Imp. Netto": the second stays on "Differenza"
        EXPECT_EQ(secondo->currentText(), "Differenza");
        EXPECT_EQ(secondo->itemText(secondo->count() - 1), "Progr. Imp. Netto");
        EXPECT_EQ(cmb("CmbOrdina_0")->itemText(6), "Imp. Netto");
        EXPECT_EQ(cmb("CmbOrdina_1")->itemText(1), "Cliente");
        chk("ChkNoNull_2")->setChecked(true);
        // Choosing the progressive entry both disables and clears ChkNoNull_2; going back to
        // another entry enables it again.
        secondo->setCurrentIndex(secondo->count() - 1);
        EXPECT_FALSE(chk("ChkNoNull_2")->isEnabled());
        EXPECT_FALSE(chk("ChkNoNull_2")->isChecked());
        secondo->setCurrentIndex(0);
        EXPECT_TRUE(chk("ChkNoNull_2")->isEnabled());
    });
}

TEST_F(ScadPagamTest, ThreeLevelsWithSubtotalsPrintThroughThePreview) {
    QStringList righe;
    common::DbPrincipale = m_db;  // the report window reads the main archive
    const auto rilascia = qScopeGuard([] { common::DbPrincipale = db::Database(); });
    ASSERT_TRUE(QFile::copy(QStringLiteral(ORDIVO_SOURCE_DIR "/resources/reports/scadenze.rpt"),
                            settings::PathProgramma + "scadenze.rpt"));
    whileOpen([&] {
        chk("ChkGrp_0")->setChecked(true);
        chk("ChkGrp_1")->setChecked(true);
        // Only the third level is chosen by hand. The other two keep their preselected entries,
        // which the title shows to be Ditta and Agente.
        cmb("CmbGrp_2")->setCurrentIndex(3);
        for (const char* t : {"ChkTot_0", "ChkTot_1", "ChkTot_2"}) chk(t)->setChecked(true);
        QTimer::singleShot(0, [&] {
            auto& anteprima = reports::FpreviewReport::instance();
            righe = anteprima.Rpt()->render(m_db).pageLines(0);
            anteprima.findChild<QPushButton*>("Puls")->click();
        });
        m_window.findChild<QAction*>("Stampa")->trigger();
    });
    ASSERT_FALSE(righe.isEmpty());
    EXPECT_EQ(righe.first(), "SCADENZE PAGAMENTO RAGGRUPPATE PER Ditta - Agente - Cliente");
    for (const char* r : {"DITTA:\tAlfa", "AGENTE:\tBianchi", "Cliente\tRossi",
                          "Totale Cliente\t100,00\t40,00\t60,00",
                          "Totale Agente\t100,00\t40,00\t60,00",
                          "Totale Ditta\t100,00\t40,00\t60,00"})
        EXPECT_TRUE(righe.contains(QString::fromUtf8(r))) << r;
}

TEST_F(ScadPagamTest, AUserBoundToAnAgentIsToldFirst) {
    common::Login.UtenteLimitato = true;
    // The box comes up while the window is opening, so the expected message is registered before
    // Apri is called.
    m_boxes.expectMsgBox(ui::vbOK, "solo i documenti relativi all'agente corrente");
    whileOpen([] {});
}

// A remainder left by subtracting two amounts in cents is still a cent: 100 - 99.99 counts
// as settled, picked with the keys in the state box.
TEST_F(ScadPagamTest, ARemainingCentPrintsUnderSettled) {
    // In doubles 100 - 99.99 is about 0.010000000000005, slightly above 0.01, so a plain
    // comparison with one cent would count this row as open.
    m_db.execute("UPDATE PAGAM SET PAGATO_VAL = 99.99");
    struct Caso {
        int freccieGiu;
        bool stampata;
    };
    for (const Caso c : {Caso{1, true}, Caso{2, false}}) {  // "Saldate", "Non Saldate"
        QStringList righe;
        whileOpen([&] {
            QComboBox* stato = cmb("CmbStatoScad");
            stato->setFocus();
            // The key presses count from the entry selected at opening, so the second round relies
            // on the reopened window starting from the same entry as the first.
            for (int i = 0; i < c.freccieGiu; ++i) QTest::keyClick(stato, Qt::Key_Down);
            righe = printedLines();
        });
        // An empty list means nothing was printed at all, which the second case would otherwise
        // accept as the row being absent.
        ASSERT_FALSE(righe.isEmpty());
        EXPECT_EQ(righe.join('\n').contains("Rossi"), c.stampata) << righe.join('\n').toStdString();
    }
}

// With "Data Incasso" ticked the print reads the shares collected in the period and comes
// back from the preview.
TEST_F(ScadPagamTest, TheCollectionPeriodPrintsThroughThePreviewAndComesBack) {
    // The printed period spans the whole of the pinned year, so the clock has to be fixed before
    // the window opens.
    const vb::PinnedClock orologio(QDateTime(QDate(2030, 3, 10), QTime(9, 0)));
    const int idPag = m_db.openRecordset("SELECT IDPAG FROM PAGAM", db::RecordsetType::Snapshot)
                          .value(0).toInt();
    m_db.execute("UPDATE PAGAM SET DATPAG = #02/01/2030#");  // the period's condition
    m_db.execute("INSERT INTO RISOLTI (CODCLI, DITTA, DATAASS) VALUES ('C1', 'F1', #02/01/2030#)");
    const int idRis = m_db.openRecordset("SELECT MAX(IDRIS) FROM RISOLTI",
                                         db::RecordsetType::Snapshot).value(0).toInt();
    // 25 of 100 is collected in the period, so the paid column must show 25,00 instead of the 40
    // stored on the due date.
    m_db.execute("INSERT INTO PAGAM_RISOLTI (IDPAG, IDRIS, IMPORTO_VAL) VALUES (?, ?, 25)",
                 db::ExecuteMode::FailOnError, {idPag, idRis});
    QStringList righe;
    whileOpen([&] {
        auto* periodi = m_window.findChild<QTreeWidget*>("LvwDate");
        periodi->setFocus();
        periodi->setCurrentItem(periodi->topLevelItem(0));
        for (int i = 0; i < 5; ++i) QTest::keyClick(periodi, Qt::Key_Down);  // "Data Incasso"
        QTest::keyClick(periodi, Qt::Key_Space);
        // If the list order changes, this stops before printing; righe then stays empty and the
        // checks after the window closes fail as well.
        ASSERT_EQ(periodi->currentItem()->text(0), "Data Incasso");
        righe = printedLines();
    });
    const QString testo = righe.join('\n');
    EXPECT_TRUE(testo.contains("(incasso) dal 01/01/2030 al 31/12/2030")) << testo.toStdString();
    // Paid: the share collected in the period, a quarter of the amount.
    EXPECT_TRUE(testo.contains("Rossi\t100,00\t25,00")) << testo.toStdString();
}

}  // namespace
}  // namespace ordivo::accounts

/*
 * Works the window that assigns interests to a client: a category and a grid of candidates on one
 * side, the client's PRODINT rows on the other. Each test acts through the toolbar actions and
 * checks the rows written, or the report opened. Questions are scripted before the action that
 * asks them, once with No and once with Yes, to show that No changes nothing.
 */
#include "masterdata/clients/CliInter.h"

#include "masterdata/clients/FClienti.h"
#include "reports/FpreviewReport.h"

#include "common/ProgramState.h"
#include "support/ArchiveFixture.h"
#include "support/QStringPrinter.h"
#include "support/ScopedScriptedPrompter.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/settings/ProgramFolders.h"
#include "platform/ui/BoundGrid.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SharedInstance.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

namespace ordivo::masterdata {
namespace {

// The firms' names run against their codes: by name the order is F2, F3, F1, by code F1, F2, F3. A
// sort on the wrong field is therefore visible.
class CliInterTest : public test::ArchiveTest {
protected:
    void SetUp() override {
        test::ArchiveTest::SetUp();
        common::DbPrincipale = m_db;
        m_db.execute("INSERT INTO CLIENTI (CODICE, RAGSOC) VALUES ('C1', 'Alfa')");
        m_db.execute("INSERT INTO FORNIT (COD, RAGSOC) VALUES ('F1', 'Zeta')");
        m_db.execute("INSERT INTO FORNIT (COD, RAGSOC) VALUES ('F2', 'Alba')");
        m_db.execute("INSERT INTO FORNIT (COD, RAGSOC) VALUES ('F3', 'Mare')");
        m_win = std::make_unique<CliInter>(&m_db);
        m_win->ApriQui("C1", false);
    }
    void TearDown() override {
        // The window goes first because it works on m_db, which the base class takes down last.
        m_win.reset();
        common::DbPrincipale = db::Database();
        test::ArchiveTest::TearDown();
    }
    template <typename T> T* w(const char* name) { return m_win->findChild<T*>(name); }
    int rows() { return m_db.openRecordset("SELECT COUNT(*) FROM PRODINT", db::RecordsetType::Snapshot).value(0).toInt(); }
    // The codes in the first column of the candidates grid, top to bottom as displayed.
    QStringList source() {
        QStringList codici;
        auto* grid = w<ui::BoundGrid>("dbgSrc");
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            codici << grid->model()->index(r, 0).data().toString();
        return codici;
    }
    std::unique_ptr<CliInter> m_win;
};

TEST_F(CliInterTest, SelectedFirmsAreAddedInOrderAndOnlyOnce) {
    test::ScopedScriptedPrompter boxes;
    EXPECT_EQ(m_win->windowTitle(), "Interessi del cliente [C1] Alfa");
    w<QComboBox>("cmbCatInt")->setCurrentIndex(1);
    EXPECT_EQ(source(), QStringList({"F2", "F3", "F1"}));  // by company name
    // Calls the grid's heading hook directly, as a click on the first column would, and the list
    // is sorted again by code.
    w<ui::BoundGrid>("dbgSrc")->hooks().headClick(0);
    EXPECT_EQ(source(), QStringList({"F1", "F2", "F3"}));
    auto* grid = w<ui::BoundGrid>("dbgSrc");
    grid->selectRow(2);
    // Adds row 0 to the selection without clearing row 2. The rows are picked bottom up.
    grid->selectionModel()->select(grid->model()->index(0, 0),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    w<QAction>("Inserisci")->trigger();
    // Compared with the grid's own count of selected rows. The same action is then repeated with
    // the selection unchanged, and the count must not grow because the interests exist already.
    EXPECT_EQ(rows(), static_cast<int>(grid->selBookmarks().size()));
    w<QAction>("Inserisci")->trigger();
    EXPECT_EQ(rows(), static_cast<int>(grid->selBookmarks().size()));
    // Keeps the comparisons above from passing with nothing selected and nothing written.
    EXPECT_GE(rows(), 1);

    boxes.expectMsgBox(ui::vbNo, "Proseguire ?");
    w<QAction>("Elimina")->trigger();
    EXPECT_GE(rows(), 1);
    boxes.expectMsgBox(ui::vbYes, "Proseguire ?");
    w<QAction>("Elimina")->trigger();
    EXPECT_EQ(rows(), 0);
}

TEST_F(CliInterTest, ThePrintNoteReachesTheReportOnOneLine) {
    test::ScopedScriptedPrompter boxes;
    ASSERT_TRUE(QFile::copy(ORDIVO_SOURCE_DIR "/resources/reports/CliInter.rpt",
                            settings::PathProgramma + "CliInter.rpt"));
    m_win->findChild<QAction*>("st1")->trigger();
    w<QPlainTextEdit>("Note")->setPlainText("a\nb");
    QString formula, selezione;
    // Armed before the button is clicked: the callback runs from the event loop while the preview
    // is open, and the values are checked right after click() returns. It has to click Puls
    // itself, as nobody else is there to dismiss the preview.
    QTimer::singleShot(0, [&] {
        auto& anteprima = reports::FpreviewReport::instance();
        // The note reaches the report as the formula named Note, so it is searched by name and not
        // by position.
        for (const auto& f : anteprima.Rpt()->layout().formulas)
            if (f.name == u"Note") formula = f.text;
        selezione = anteprima.Rpt()->layout().selectionFormula;
        anteprima.findChild<QPushButton*>("Puls")->click();
    });
    w<QPushButton>("btOkStampa")->click();
    // The line break has become a space, and the quotes belong to the formula, which holds a text
    // literal.
    EXPECT_EQ(formula, "'a b'");
    EXPECT_EQ(selezione, "{PRODINT.CODCLI} = 'C1';");
}

TEST_F(CliInterTest, RemoveAsksAndTakesTheCurrentInterest) {
    test::ScopedScriptedPrompter boxes;
    // Both firms sell a product coded P1, so the two interests added below differ only in the
    // firm.
    m_db.execute("INSERT INTO PRODOTTI (CODICE, FORNITORE, DESCR) VALUES ('P1', 'F2', 'Vite')");
    m_db.execute("INSERT INTO PRODOTTI (CODICE, FORNITORE, DESCR) VALUES ('P1', 'F1', 'Bullone')");
    // Opened again because the products were inserted after SetUp had already opened the window.
    m_win->ApriQui("C1", false);
    // Products follow the firm chosen; Alba (F2) is the first by name.
    EXPECT_EQ(source(), QStringList({"P1"}));
    w<QAction>("Inserisci")->trigger();
    // Choosing the firm reloads the candidates, so the next Inserisci adds F1's P1 and is not
    // refused as a repeat of F2's.
    w<QComboBox>("dbcmbDit")->setCurrentIndex(2);  // Zeta, F1
    w<QAction>("Inserisci")->trigger();
    EXPECT_EQ(rows(), 2);
    boxes.expectMsgBox(ui::vbNo, "Rimuovere il/i riferimenti selezionati ?");
    w<QAction>("Rimuovi")->trigger();
    EXPECT_EQ(rows(), 2);
    boxes.expectMsgBox(ui::vbYes, "Rimuovere il/i riferimenti selezionati ?");
    w<QAction>("Rimuovi")->trigger();
    // Only the current interest goes; the other P1 must remain, which tells this action from
    // Elimina, which empties the list.
    EXPECT_EQ(rows(), 1);
}

}  // namespace
}  // namespace ordivo::masterdata

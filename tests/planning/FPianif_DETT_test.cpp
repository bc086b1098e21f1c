// The activity list window offscreen: a field row typed into with real keys, the detail panel's
// day count and place, a failed list, the firm's hidden client columns and the resizing rules.
#include "planning/FPianif_DETT.h"

#include "support/ArchiveFixture.h"
#include "support/ModalWindows.h"
#include "support/QStringPrinter.h"
#include "support/ScopedScriptedPrompter.h"

#include "common/ProgramState.h"

#include "platform/db/Recordset.h"
#include "platform/ui/BoundGrid.h"
#include "platform/ui/Twips.h"
#include "platform/vb/Clock.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <functional>

using namespace ordivo;
using namespace ordivo::planning;

namespace {

// Apri is modal and holds the test until the window closes, so each test queues its actions with
// whenShown first and then calls Apri. The expectations in the lambda run while Apri is still on
// the stack, and those after the call see what the closed window left in the archive or in
// captured variables.
class ActivityListWindow : public test::ArchiveTest {
protected:
    void SetUp() override
    {
        ArchiveTest::SetUp();
        // The program-wide handle points at this test's archive before any window opens. TearDown
        // clears it before the base class takes the archive down, so the global does not outlast
        // it.
        common::DbPrincipale = m_db;
        m_db.execute("INSERT INTO AGENTI (CODAGE, RAGSOC) VALUES ('A01', 'Rossi')");
        // C1 and C2 differ in LOC, so a filter on the place can tell them apart. The codes A01 and
        // VIS must match the ones attivita writes into its rows.
        m_db.execute("INSERT INTO CLIENTI (CODICE, RAGSOC, LOC) VALUES ('C1', 'Uno', 'ROMA')");
        m_db.execute("INSERT INTO CLIENTI (CODICE, RAGSOC, LOC) VALUES ('C2', 'Due', 'MILANO')");
        m_db.execute("INSERT INTO FORNIT (COD, RAGSOC) VALUES ('F1', 'Ditta Uno')");
        m_db.execute("INSERT INTO TIPOINT (COD, DESCR) VALUES ('VIS', 'Visita')");
    }
    void TearDown() override
    {
        common::DbPrincipale = db::Database();
        ArchiveTest::TearDown();
    }
    // The code goes into CODCLI whether it belongs to a client or to a firm. The tests pair a
    // client's code with tipoatt "C" and the firm's F1 with "D".
    void attivita(const QString& cli, const QString& tipoatt, const QDateTime& data)
    {
        m_db.execute("INSERT INTO NOTECLI (CODCLI, TIPOATT, AGENTE, DATA, STATO, TIPO) VALUES "
                     "(?, ?, 'A01', ?, '', 'VIS')",
                     db::ExecuteMode::FailOnError, {cli, tipoatt, data});
    }
    // Runs act on the modal window once it is shown; the window closes afterwards.
    static void whenShown(std::function<void(QWidget&)> act)
    {
        // act is captured by value because the callback runs after whenShown has returned.
        test::whenOpen("FPianif_DETT", [act](QWidget& w) {
            act(w);
            // This click closes the window and lets Apri return. A failed ASSERT inside act leaves
            // only act, so the click still happens and the test does not hang on an open window.
            w.findChild<QPushButton*>("Puls_3")->click();
        });
    }
    static QString conta(QWidget& w) { return w.findChild<QLabel*>("Label4")->text(); }
    static ui::BoundGrid* griglia(QWidget& w) { return w.findChild<ui::BoundGrid*>("DbgLista"); }

    // Today is 10 March 2024 for every test in the class. The day counts expected from the detail
    // panel are measured from this date.
    vb::PinnedClock m_clock{QDateTime(QDate(2024, 3, 10), QTime(9, 0))};
};

TEST_F(ActivityListWindow, APlaceTypedIntoAFieldRowFiltersOnEnter)
{
    attivita("C1", "C", QDateTime(QDate(2024, 3, 1), QTime(9, 0)));
    attivita("C2", "C", QDateTime(QDate(2024, 3, 2), QTime(9, 0)));
    test::ScopedScriptedPrompter boxes;
    whenShown([&](QWidget& w) {
        EXPECT_EQ(w.windowTitle(), "Elenco attività ");
        EXPECT_EQ(conta(w), "N. Attività: 2");
        // Ticking this box goes with an enabled text field, which the next lines check before
        // typing. Keys sent to a disabled field would be lost.
        QTest::mouseClick(w.findChild<QCheckBox*>("ChkVis_3"), Qt::LeftButton);
        auto* testo = w.findChild<QLineEdit*>("TxtSel_0");
        ASSERT_TRUE(testo->isEnabled());
        auto* campo = w.findChild<QWidget*>("CmbCampo_0");
        // One step down from the combo's starting entry reaches the place, so the test depends on
        // the order of the entries.
        QTest::keyClick(campo, Qt::Key_Down);  // "Località"
        QTest::keyClicks(testo, "ROMA");
        EXPECT_EQ(conta(w), "N. Attività: 2");  // nothing until Enter
        QTest::keyClick(testo, Qt::Key_Return);
        // Of the two activities only the one of C1, whose LOC is ROMA, is left. Column 2 then
        // shows that client's RAGSOC.
        EXPECT_EQ(conta(w), "N. Attività: 1");
        EXPECT_EQ(griglia(w)->model()->index(0, 2).data().toString(), "Uno");
    });
    FPianif_DETT window(&m_db);
    window.Apri({}, {}, {}, {}, {});
}

TEST_F(ActivityListWindow, DetailPanelCountsTheDaysAndSitsUnderTheRow)
{
    attivita("C1", "C", QDateTime(QDate(2024, 3, 7), QTime(9, 0)));   // three days ago
    attivita("C1", "C", QDateTime(QDate(2024, 3, 11), QTime(9, 0)));  // tomorrow
    test::ScopedScriptedPrompter boxes;
    QStringList giorni;
    whenShown([&](QWidget& w) {
        ui::BoundGrid* g = griglia(w);
        auto* pannello = w.findChild<QWidget*>("FrmDett");
        for (int riga : {0, 1}) {
            // visualRect gives viewport coordinates, which is why the clicks go to the viewport
            // and not to the grid itself.
            const QRect cella = g->visualRect(g->model()->index(riga, 0));
            QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cella.center());
            QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, cella.center());
            ASSERT_TRUE(pannello->isVisible());
            // The grid is disabled while the panel is open. Closing the panel has to enable it
            // again, or the clicks of the second pass would have no effect.
            EXPECT_FALSE(g->isEnabled());
            // The cell's top is measured from the viewport and leaves out the header's height, so
            // this is a lower bound for the panel and not its exact place.
            EXPECT_GT(pannello->y(), g->y() + cella.top());
            giorni << w.findChild<QLineEdit*>("TxtFld_5")->text();
            w.findChild<QPushButton*>("PulsChiudiDett")->click();
            EXPECT_FALSE(pannello->isVisible());
        }
    });
    FPianif_DETT window(&m_db);
    window.Apri({}, "C1", {}, {}, "C");
    // Row 0 is 11 March and row 1 is 7 March. The panel shows today minus the activity's date: 10
    // - 11 = -1, then 10 - 7 = 3.
    EXPECT_EQ(giorni, (QStringList{"-1", "3"}));  // the latest first
}

TEST_F(ActivityListWindow, AFailedListShowsTheMessageAndNeverThePreviousRows)
{
    attivita("C1", "C", QDateTime(QDate(2024, 3, 1), QTime(9, 0)));
    test::ScopedScriptedPrompter boxes;
    boxes.expectMsgBox(ui::vbOK);
    whenShown([&](QWidget& w) {
        // One row must be listed first, otherwise the empty grid expected below would prove
        // nothing.
        ASSERT_EQ(conta(w), "N. Attività: 1");
        // With the table gone while the window is open, the next reload of the list fails in the
        // database.
        m_db.execute("DROP TABLE TIPOINT", db::ExecuteMode::FailOnError);
        auto* svolte = w.findChild<QCheckBox*>("ChkVis_0");
        // On the box itself: a wide check box does not toggle on a click beside its text.
        QTest::mouseClick(svolte, Qt::LeftButton, {}, QPoint(6, svolte->height() / 2));
        EXPECT_FALSE(svolte->isChecked());
        // The count is blanked, not set to zero: a failed list must not look like a list without
        // activities.
        EXPECT_EQ(conta(w), "");
        EXPECT_EQ(griglia(w)->model()->rowCount(), 0);
    });
    FPianif_DETT window(&m_db);
    window.Apri({}, {}, {}, {}, {});
    // Exactly one message, so a single failure is not reported twice.
    EXPECT_EQ(boxes.messages().size(), 1);
}

TEST_F(ActivityListWindow, AFirmHidesTheClientColumnsAndResizingFollowsTheRules)
{
    attivita("F1", "D", QDateTime(QDate(2024, 3, 1), QTime(9, 0)));
    test::ScopedScriptedPrompter boxes;
    whenShown([&](QWidget& w) {
        EXPECT_EQ(w.windowTitle(), "Elenco attività per la Ditta [ Ditta Uno ]");
        ui::BoundGrid* g = griglia(w);
        // Columns 2 to 13 describe the client and are hidden for a firm. Column 15 stands for
        // those that stay in view.
        for (int c = 2; c <= 13; ++c)
            EXPECT_TRUE(g->isColumnHidden(c)) << c;
        EXPECT_FALSE(g->isColumnHidden(15));
        auto* barra = w.findChild<QProgressBar*>("PBar");
        const int largo = ui::twipsToPixels(13000, ui::Axis::X);
        w.resize(largo, ui::twipsToPixels(9000, ui::Axis::Y));
        // When the window is wide enough the bar follows it, less 300 twips: 13000 gives 12700.
        // One pixel is allowed because both twip values are rounded separately.
        EXPECT_NEAR(barra->width(), ui::twipsToPixels(13000 - 300, ui::Axis::X), 1);
        const int disegnata = barra->width();
        w.resize(ui::twipsToPixels(11000, ui::Axis::X), ui::twipsToPixels(9000, ui::Axis::Y));
        EXPECT_NE(barra->width(), disegnata);
        // At 11000 twips the bar goes back to its designed width of 14544, wider than the window,
        // and neither shrinks with it nor keeps the width of the last resize.
        EXPECT_EQ(barra->width(), ui::twipsToPixels(14544, ui::Axis::X));  // as designed
        const int gridHeight = g->height();
        w.resize(largo, ui::twipsToPixels(8000, ui::Axis::Y));
        // Going from 9000 to 8000 twips in height gives the grid a fixed 3600. The comparison with
        // gridHeight shows that the taller window had given it another height.
        EXPECT_EQ(g->height(), ui::twipsToPixels(3600, ui::Axis::Y));
        EXPECT_NE(g->height(), gridHeight);
    });
    FPianif_DETT window(&m_db);
    window.Apri({}, "F1", {}, "F1", "D");
}

// Rows picked with the row selectors and Delete: a restricted user's go, another's stay.
TEST_F(ActivityListWindow, ARestrictedUserDeletesOnlyTheActivitiesTheyCreated)
{
    attivita("C1", "C", QDateTime(QDate(2024, 3, 1), QTime(9, 0)));
    attivita("C1", "C", QDateTime(QDate(2024, 3, 2), QTime(9, 0)));
    // Date literals are month first, so this is 2 March at midnight. The activity of 1 March goes
    // to A01, and the one of 2 March at 9:00 to A02.
    m_db.execute("UPDATE NOTECLI SET CREATOR = 'A01' WHERE DATA < #03/02/2024#");
    m_db.execute("UPDATE NOTECLI SET CREATOR = 'A02' WHERE DATA >= #03/02/2024#");
    // Login is global, so it is set before the window opens and reset straight after Apri. The
    // reset comes before the ASSERT, which could leave the test early and pass the restricted user
    // on to later tests.
    common::Login.UtenteLimitato = true;
    common::Login.CodAgenteUtente = "A01";
    test::ScopedScriptedPrompter boxes;
    whenShown([&](QWidget& w) {
        ui::BoundGrid* g = griglia(w);
        QHeaderView* selettori = g->verticalHeader();
        // The first click is plain and starts the selection; the second holds Control so that row
        // 1 is added and does not replace row 0.
        for (int riga : {0, 1})
            QTest::mouseClick(selettori->viewport(), Qt::LeftButton,
                              riga ? Qt::ControlModifier : Qt::NoModifier,
                              QPoint(5, selettori->sectionViewportPosition(riga)
                                            + selettori->sectionSize(riga) / 2));
        // Both rows are selected, so the one that survives was spared by the deletion rule and not
        // by a missed click.
        EXPECT_EQ(g->selBookmarks().size(), 2);
        QTest::keyClick(g, Qt::Key_Delete);
    });
    FPianif_DETT window(&m_db);
    window.Apri({}, {}, {}, {}, {});
    common::Login = {};
    db::Recordset rs = m_db.openRecordset("SELECT CREATOR FROM NOTECLI", db::RecordsetType::Snapshot);
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.value(0).toString(), "A02");
}

// The sort column outlives the window: a later opening lists by the column last clicked, from
// the latest down again.
TEST_F(ActivityListWindow, AReopenedListKeepsTheSortColumnAndStartsDescending)
{
    // Day of March and outcome. The letters follow neither the order of the days nor its reverse,
    // so sorting by date and by outcome give different strings.
    const char* righe[][2] = {{"1", "B"}, {"2", "C"}, {"3", "A"}};
    for (const auto& r : righe) {
        attivita("C1", "C", QDateTime(QDate(2024, 3, QString(r[0]).toInt()), QTime(9, 0)));
        m_db.execute("UPDATE NOTECLI SET ESITO = ? WHERE DAY(DATA) = ?",
                     db::ExecuteMode::FailOnError, {r[1], QString(r[0]).toInt()});
    }
    const auto esiti = [](QWidget& w) {
        QString s;
        for (int r = 0; r < griglia(w)->model()->rowCount(); ++r)
            s += griglia(w)->model()->index(r, 17).data().toString();
        return s;
    };
    const auto intestazione = [](QWidget& w, int colonna) {
        ui::BoundGrid* g = griglia(w);
        // The column may lie outside the visible part of the grid, where a click on its header
        // would miss. Scrolling goes through a cell of row 0, so the list must not be empty.
        g->scrollTo(g->model()->index(0, colonna));
        QHeaderView* h = g->horizontalHeader();
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                          QPoint(h->sectionViewportPosition(colonna) + h->sectionSize(colonna) / 2,
                                 h->height() / 2));
    };
    test::ScopedScriptedPrompter boxes;
    QStringList viste;
    whenShown([&](QWidget& w) {
        viste << esiti(w);
        intestazione(w, 17);  // "Esito", still descending
        viste << esiti(w);
        intestazione(w, 17);
        viste << esiti(w);
    });
    // The same shared instance is opened twice here, where the other tests build a window of their
    // own.
    FPianif_DETT::instance().Apri({}, {}, {}, {}, {});
    // The actions are queued again for the second opening.
    whenShown([&](QWidget& w) {
        viste << esiti(w);
        intestazione(w, 0);  // back to the date, as the other cases expect
        viste << esiti(w);
    });
    FPianif_DETT::instance().Apri({}, {}, {}, {}, {});
    // By date from the latest, days 3, 2, 1 read ACB. The first click on the outcome keeps the
    // descending order, CBA, and the second turns it to ABC. Reopened, the column is kept but the
    // order is descending again, CBA, and the click on the date brings back ACB.
    EXPECT_EQ(viste, (QStringList{"ACB", "CBA", "ABC", "CBA", "ACB"}));
}

}  // namespace

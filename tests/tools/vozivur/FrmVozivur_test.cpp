// The lookup window offscreen, driven by keys as a user drives it, through the tray's menu.
#include "tools/vozivur/FMain.h"
#include "tools/vozivur/FrmVozivur.h"

#include "VozivurFixture.h"

#include "support/ModalWindows.h"
#include "support/QStringPrinter.h"
#include "support/ScopedScriptedPrompter.h"

#include "platform/db/Recordset.h"
#include "platform/ui/BoundGrid.h"
#include "platform/ui/Prompter.h"
#include "platform/vb/Clock.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QCryptographicHash>
#include <QTimeZone>
#include <QFile>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace ordivo::vozivur {
namespace {

using ordivo::test::childNamed;

// Seeds a small archive, starts the program on it and checks what the window shows after simulated
// keys, clicks and menu choices. Rows are written through the seeding connection, while the
// program reads them through a read-only one, so a row added mid-test stands for another user's
// work. Each case calls avvia first, because the helpers that find widgets and menu entries go
// through the program object it creates. Message boxes are answered by replies queued beforehand,
// and the clock is pinned so that dates come out the same on every run.
class FrmVozivurTest : public test::VozivurTest {
protected:
    void SetUp() override
    {
        // The base must run first: it opens the connection that the inserts below use and empties
        // the tables they fill.
        VozivurTest::SetUp();
        cliente(QStringLiteral("C1"), QStringLiteral("BIANCHI"));
        cliente(QStringLiteral("C2"), QStringLiteral("ROSSI LUCA"), {{"LOC", "Roma"}});
        cliente(QStringLiteral("C3"), QStringLiteral("ROSSI MARIO"));
        cliente(QStringLiteral("C4"), QStringLiteral("VERDI"));
        // This firm shares code C2 with the client ROSSI LUCA on purpose. Their contacts below
        // differ only by TIPO, C or D, so a lookup by code alone would return both.
        inserisci(QStringLiteral("FORNIT"), {{"COD", "C2"}, {"RAGSOC", "DITTA UNO"}});
        inserisci(QStringLiteral("FORNIT"), {{"COD", "F2"}, {"RAGSOC", "DITTA DUE"}});
        inserisci(QStringLiteral("AGENTI"), {{"CODAGE", "A1"}, {"RAGSOC", "AGENTE UNO"}});
        inserisci(QStringLiteral("CONTATTI_DITTE"),
                  {{"NOMINATIVO", "ANNA"}, {"COD_DITTA", "C2"}, {"TIPO", "C"}});
        inserisci(QStringLiteral("CONTATTI_DITTE"),
                  {{"NOMINATIVO", "PAOLO"}, {"COD_DITTA", "C2"}, {"TIPO", "D"}});
    }
    // The program as it starts: the tray's owner on its read-only connection.
    FrmVozivur& avvia(bool tray = true)
    {
        m_main = std::make_unique<FMain>(lettura(), tray);
        m_main->Mostra();
        // With a tray the window is opened by the first menu entry; without one Mostra alone has
        // to show it, which the checks below then prove.
        if (tray)
            voce(0)->trigger();
        FrmVozivur* f = m_main->finestra();
        EXPECT_NE(f, nullptr);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(f));
        return *f;
    }
    QAction* voce(int i) { return m_main->MnPu()->actions().at(i); }
    template <class T>
    T* w(const char* nome) { return childNamed<T>(*m_main->finestra(), nome); }
    // Reads the first column of the grid's current row, so a test can name the row it expects by
    // its text instead of by its position.
    QString corrente(const char* griglia = "DbgAn")
    {
        ui::BoundGrid* g = w<ui::BoundGrid>(griglia);
        return g->model()->index(g->currentIndex().row(), 0).data().toString();
    }
    void tasto(QWidget* dove, Qt::Key k) { QTest::keyClick(dove, k); }

    // Fixes today at 13 March 2024, on which the activities case relies for its empty first list
    // and for the year of a short date.
    vb::PinnedClock m_oggi{QDateTime(QDate(2024, 3, 13), QTime(10, 0))};
    ordivo::test::ScopedScriptedPrompter m_boxes;
    // Declared last so that it is destroyed first: the program ends while the pinned clock, the
    // scripted replies and the base's archive folder still exist.
    std::unique_ptr<FMain> m_main;
};

TEST_F(FrmVozivurTest, TypingSearchesAndTheKeysMoveTheList)
{
    avvia();
    QLineEdit* ric = w<QLineEdit>("TxtRic");
    EXPECT_TRUE(ric->hasFocus());
    // The names sort as BIANCHI, ROSSI LUCA, ROSSI MARIO, VERDI, so "ros" stops at the first of
    // two matches and leaves one for Return to find.
    QTest::keyClicks(ric, "ros");
    EXPECT_EQ(corrente(), QStringLiteral("ROSSI LUCA"));
    tasto(ric, Qt::Key_Return);  // the same text: the next match
    EXPECT_EQ(corrente(), QStringLiteral("ROSSI MARIO"));
    tasto(ric, Qt::Key_Down);
    EXPECT_EQ(corrente(), QStringLiteral("VERDI"));
    // Moving the list from the search box must not rewrite what was typed there.
    EXPECT_EQ(ric->text(), QStringLiteral("ros"));
    tasto(ric, Qt::Key_Home);  // the caret, not the list
    EXPECT_EQ(corrente(), QStringLiteral("VERDI"));
    EXPECT_EQ(ric->cursorPosition(), 0);
    // The same key sent to the grid does move the list, so the outcome depends on which widget
    // receives it.
    tasto(w<ui::BoundGrid>("DbgAn"), Qt::Key_Home);
    EXPECT_EQ(corrente(), QStringLiteral("BIANCHI"));
    tasto(w<ui::BoundGrid>("DbgAn"), Qt::Key_End);
    EXPECT_EQ(corrente(), QStringLiteral("VERDI"));
}

TEST_F(FrmVozivurTest, MovesPastTheEndsLeaveNoCurrentRowUntilMovedBack)
{
    FrmVozivur& f = avvia();
    ui::BoundGrid* g = w<ui::BoundGrid>("DbgAn");
    db::DataSource* ds = g->dataSource();
    tasto(g, Qt::Key_End);
    // End stands on VERDI, the last row, so one more step down leaves the recordset at its end
    // with no row under it.
    tasto(g, Qt::Key_Down);
    EXPECT_TRUE(ds->recordset().eof());
    // No current row: the second view stays off.
    QTest::mouseClick(w<QCheckBox>("ChkCont"), Qt::LeftButton);
    EXPECT_FALSE(w<QCheckBox>("ChkCont")->isChecked());
    EXPECT_FALSE(w<QWidget>("PnlCont")->isVisible());
    // One step back from the end lands on the last row itself, not on the one before it.
    tasto(g, Qt::Key_Up);
    EXPECT_EQ(corrente(), QStringLiteral("VERDI"));
    // The four rows are fewer than a page, so the jump from VERDI passes BIANCHI and stops before
    // the first row.
    tasto(g, Qt::Key_PageUp);
    EXPECT_TRUE(ds->recordset().bof());
    tasto(g, Qt::Key_Down);
    EXPECT_EQ(corrente(), QStringLiteral("BIANCHI"));
    // Sent to the form and not to the grid: the window has to pass the paging key on to the list.
    tasto(&f, Qt::Key_PageDown);
    EXPECT_TRUE(ds->recordset().eof());
}

TEST_F(FrmVozivurTest, EachTabKeepsItsRowAndTheOptionsTabHidesTheSearch)
{
    FrmVozivur& f = avvia();
    QTest::keyClicks(w<QLineEdit>("TxtRic"), "rossi m");
    tasto(&f, Qt::Key_F6);
    EXPECT_EQ(w<QTabBar>("TabStr")->currentIndex(), 1);
    // DITTA DUE was inserted second but comes first, as this list is ordered by name too.
    EXPECT_EQ(corrente(), QStringLiteral("DITTA DUE"));
    EXPECT_EQ(w<QCheckBox>("ChkCont")->text(), QStringLiteral("&Contatti"));
    tasto(&f, Qt::Key_F7);
    EXPECT_EQ(w<QCheckBox>("ChkCont")->text(), QStringLiteral("&Attività "));
    tasto(&f, Qt::Key_F8);
    EXPECT_FALSE(w<QCheckBox>("ChkCont")->isVisible());
    tasto(&f, Qt::Key_F9);
    EXPECT_TRUE(w<QFrame>("FrmOpz")->isVisible());
    EXPECT_FALSE(w<QFrame>("FrmGrid")->isVisible());
    EXPECT_FALSE(w<QLineEdit>("TxtRic")->isVisible());
    EXPECT_FALSE(w<QLabel>("LDescr")->isVisible());
    tasto(&f, Qt::Key_F5);
    // The first tab comes back on the row found before the four tab changes, not on its first row.
    EXPECT_EQ(corrente(), QStringLiteral("ROSSI MARIO"));
}

TEST_F(FrmVozivurTest, HiddenAndOpenedAgainItShowsTheSameRowAndRowsAddedSince)
{
    FrmVozivur& f = avvia();
    QTest::keyClicks(w<QLineEdit>("TxtRic"), "rossi m");
    voce(1)->trigger();  // "Nascondi"
    EXPECT_FALSE(f.isVisible());
    // Another workstation adds a client before it.
    cliente(QStringLiteral("C0"), QStringLiteral("ALFA"));
    voce(0)->trigger();  // "Apri"
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(f.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // ALFA pushes ROSSI MARIO from index 2 to 3, so restoring the old position would give ROSSI
    // LUCA instead.
    EXPECT_EQ(corrente(), QStringLiteral("ROSSI MARIO"));
    EXPECT_EQ(w<ui::BoundGrid>("DbgAn")->model()->index(0, 0).data().toString(),
              QStringLiteral("ALFA"));
    tasto(&f, Qt::Key_Escape);
    EXPECT_FALSE(f.isVisible());
    voce(0)->trigger();
    f.close();  // the close box hides it too
    EXPECT_FALSE(f.isVisible());
    // Hiding keeps the same window object alive, which is why the reference taken at the start is
    // still valid here.
    EXPECT_EQ(m_main->finestra(), &f);
}

TEST_F(FrmVozivurTest, ApriOnTheShownWindowDoesNotReadTheListsAgain)
{
    FrmVozivur& f = avvia();
    QTest::keyClicks(w<QLineEdit>("TxtRic"), "verdi");
    cliente(QStringLiteral("C0"), QStringLiteral("ALFA"));
    voce(0)->trigger();
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(corrente(), QStringLiteral("VERDI"));
    // ALFA is in the archive by now, yet row 0 is still BIANCHI: only opening from hidden reads
    // the lists again.
    EXPECT_EQ(w<ui::BoundGrid>("DbgAn")->model()->index(0, 0).data().toString(),
              QStringLiteral("BIANCHI"));
}

TEST_F(FrmVozivurTest, ChiudiAnsweredNoKeepsEverythingAndYesEndsTheProgram)
{
    FrmVozivur& f = avvia();
    QSignalSpy fine(m_main.get(), &FMain::chiuso);
    // The reply is queued before the trigger, because the question is asked and answered while the
    // menu entry runs.
    m_boxes.expectMsgBox(ui::vbNo, QStringLiteral("Chiudere la gestione ricerche vozivuriche ?"));
    voce(3)->trigger();
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(fine.count(), 0);
    ASSERT_EQ(m_boxes.shown().size(), 1);
    EXPECT_EQ(m_boxes.shown().at(0).shownTitle(),
              QStringLiteral("Gestione Vozivuriche OrdivoWin 2001"));
    m_boxes.expectMsgBox(ui::vbYes);
    voce(3)->trigger();
    EXPECT_EQ(fine.count(), 1);
    // After a yes the window is gone, so f must not be used from here on.
    EXPECT_EQ(m_main->finestra(), nullptr);
}

TEST_F(FrmVozivurTest, WithoutATrayTheWindowIsShownAndEscAsksToEnd)
{
    FrmVozivur& f = avvia(false);
    EXPECT_TRUE(f.isVisible());
    m_boxes.expectMsgBox(ui::vbNo, QStringLiteral("Chiudere"));
    tasto(&f, Qt::Key_Escape);
    // Lets pending events run for a moment, so that a question raised a second time would show in
    // the count.
    QTest::qWait(10);
    EXPECT_EQ(m_boxes.shown().size(), 1);
    EXPECT_TRUE(f.isVisible());
}

TEST_F(FrmVozivurTest, ADoubleClickPutsTheCellInTheCopyPanel)
{
    avvia();
    ui::BoundGrid* g = w<ui::BoundGrid>("DbgAn");
    QTest::keyClicks(w<QLineEdit>("TxtRic"), "rossi l");
    // Row 1 is ROSSI LUCA and column 1 holds the town. The rectangle is in viewport coordinates,
    // so the clicks go to the viewport and not to the grid.
    const QRect cella = g->visualRect(g->model()->index(1, 1));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cella.center());
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, cella.center());
    QLineEdit* cpy = w<QLineEdit>("TxtCpy");
    EXPECT_TRUE(w<QFrame>("FrmCpy")->isVisible());
    EXPECT_EQ(cpy->text(), QStringLiteral("  Roma "));
    // The panel's text has two blanks before the town and one after; start 2 and length 4 select
    // exactly "Roma".
    cpy->setSelection(2, 4);
    QTest::mouseClick(w<QToolButton>("PulsCpy0"), Qt::LeftButton);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Roma"));
    cpy->deselect();
    m_boxes.expectMsgBox(ui::vbOK, QStringLiteral("Selezionare la parte di testo da copiare."));
    QTest::mouseClick(w<QToolButton>("PulsCpy0"), Qt::LeftButton);
    // One box in all: the copy with a selection showed none, the one without showed the request to
    // select.
    EXPECT_EQ(m_boxes.shown().size(), 1);
    // Any key hides the panel.
    tasto(cpy, Qt::Key_A);
    EXPECT_FALSE(w<QFrame>("FrmCpy")->isVisible());
}

TEST_F(FrmVozivurTest, TheContactsOfTheCurrentClientAndThenOfTheFirmWithTheSameCode)
{
    FrmVozivur& f = avvia();
    QTest::keyClicks(w<QLineEdit>("TxtRic"), "rossi l");
    QCheckBox* chk = w<QCheckBox>("ChkCont");
    QTest::mouseClick(chk, Qt::LeftButton);
    EXPECT_TRUE(w<QWidget>("PnlCont")->isVisible());
    EXPECT_EQ(w<QLabel>("LCont")->text(), QStringLiteral("Contatti del cliente [ROSSI LUCA]"));
    EXPECT_EQ(corrente("DbgCont"), QStringLiteral("ANNA"));
    // One row although two contacts carry code C2: PAOLO, of type D, is left out.
    EXPECT_EQ(w<ui::BoundGrid>("DbgCont")->model()->rowCount(), 1);
    // Moving on in the list keeps the view of the row it was built for.
    tasto(w<QLineEdit>("TxtRic"), Qt::Key_Down);
    EXPECT_EQ(w<QLabel>("LCont")->text(), QStringLiteral("Contatti del cliente [ROSSI LUCA]"));
    // Changing tab closes the second view, so the check box must be clicked again to build it for
    // the firm.
    tasto(&f, Qt::Key_F6);
    EXPECT_FALSE(chk->isChecked());
    EXPECT_FALSE(w<QWidget>("PnlCont")->isVisible());
    tasto(w<ui::BoundGrid>("DbgAn"), Qt::Key_End);  // DITTA UNO, code C2
    QTest::mouseClick(chk, Qt::LeftButton);
    EXPECT_EQ(w<QLabel>("LCont")->text(), QStringLiteral("Contatti della ditta [DITTA UNO]"));
    EXPECT_EQ(corrente("DbgCont"), QStringLiteral("PAOLO"));
}

TEST_F(FrmVozivurTest, AShortDateTypedInABoxRebuildsTheActivities)
{
    cliente(QStringLiteral("C9"), QStringLiteral("CLIENTE VISITATO"));
    // The only activity is eight days before the pinned today, outside the first period shown but
    // inside the range typed later.
    inserisci(QStringLiteral("NOTECLI"),
              {{"DATA", QDateTime(QDate(2024, 3, 5), QTime(9, 30), Qt::UTC)},
               {"AGENTE", "A1"}, {"CODCLI", "C9"}});
    FrmVozivur& f = avvia();
    tasto(&f, Qt::Key_F7);
    QTest::mouseClick(w<QCheckBox>("ChkCont"), Qt::LeftButton);
    EXPECT_TRUE(w<QFrame>("FrmAtt")->isVisible());
    EXPECT_EQ(w<QLabel>("LCont")->text(), QStringLiteral("Attivita per l'agente [AGENTE UNO]"));
    EXPECT_EQ(w<ui::BoundGrid>("DbgCont")->model()->rowCount(), 0);  // none today
    QComboBox* cmb = w<QComboBox>("CmbAtt");
    cmb->setFocus();
    // Three steps take the box from its first entry to index 3, the choice that shows the date
    // fields.
    tasto(cmb, Qt::Key_Down);
    tasto(cmb, Qt::Key_Down);
    tasto(cmb, Qt::Key_Down);
    ASSERT_EQ(cmb->currentIndex(), 3);
    QLineEdit* dal = w<QLineEdit>("TxtDt0");
    EXPECT_TRUE(dal->isVisible());
    dal->setFocus();
    QCoreApplication::processEvents();  // the focus selects the whole text
    // Day and month only: 0503 becomes 5 March, with the year 2024 filled in. The activity of that
    // very day is listed, so the lower bound is included.
    QTest::keyClicks(dal, "0503");
    tasto(dal, Qt::Key_Return);
    EXPECT_EQ(dal->text(), QStringLiteral("05/03/2024"));
    EXPECT_EQ(w<QLineEdit>("TxtDt1")->text(), QStringLiteral("31/12/2024"));
    ui::BoundGrid* g = w<ui::BoundGrid>("DbgCont");
    ASSERT_EQ(g->model()->rowCount(), 1);
    EXPECT_EQ(g->model()->index(0, 2).data().toString(), QStringLiteral("CLIENTE VISITATO"));
    EXPECT_EQ(g->model()->index(0, 1).data().toString(), QStringLiteral("09:30"));
}

TEST_F(FrmVozivurTest, ARunLeavesTheArchiveFileAsItWas)
{
    if (!QFileInfo(m_location).isFile())
        GTEST_SKIP() << "the archive is on the server";
    // The seeding connection is closed before the first hash, so that nothing but the program has
    // the archive open between the two readings.
    m_db.close();
    const auto somma = [this] {
        QFile file(m_location);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
    };
    const QByteArray prima = somma();
    FrmVozivur& f = avvia();
    QTest::keyClicks(w<QLineEdit>("TxtRic"), "rossi");
    QTest::mouseClick(w<QCheckBox>("ChkCont"), Qt::LeftButton);
    tasto(&f, Qt::Key_F7);
    tasto(&f, Qt::Key_Escape);
    // Ends the program, and with it its use of the archive, before the file is hashed again.
    m_main.reset();
    EXPECT_EQ(somma(), prima);
}

}  // namespace
}  // namespace ordivo::vozivur

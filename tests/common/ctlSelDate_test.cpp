/*
 * Drives the period control in a real, active window by ticking boxes, triggering menu actions and
 * typing dates, then reads the outcome from the list cells and the SelezioneModificata signal. The
 * fixture loads three periods for the year 2024 under a pinned clock. Inner parts are reached by
 * object name, so these names belong to what the tests rely on. List rows count from 0 while the
 * control numbers its periods from 1: row(1) is period 2.
 */
#include "common/ctlSelDate.h"

#include "platform/vb/Clock.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

using namespace ordivo;
using common::ctlSelDate;

namespace {

class ctlSelDateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QVariantList args;
        for (const char* name : {"Scadenza", "Fattura", "Pagamento Scadenza"})
            args << QString::fromUtf8(name) << QDate(2024, 1, 1) << QDate(2024, 12, 31);
        w.Inizializza(args);
        w.resize(500, 200);
        w.show();
        w.activateWindow();
        // Keyboard focus needs an active window. If it does not become active the test ends here,
        // before the key strokes can go nowhere.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    }
    QTreeWidget* list() { return w.findChild<QTreeWidget*>(QStringLiteral("LvwDate")); }
    QLineEdit* editor() { return w.findChild<QLineEdit*>(QStringLiteral("Txt")); }
    QTreeWidgetItem* row(int i) { return list()->topLevelItem(i); }
    void trigger(const QString& name) { w.findChild<QAction*>(name)->trigger(); }

    // Declared before the control so that the pinned day is in force while the control is built
    // and until it is destroyed. Swapping the two members would let the real date in.
    vb::PinnedClock clock{QDateTime(QDate(2024, 3, 17), QTime(9, 0))};  // a Sunday
    ctlSelDate w;
};

TEST_F(ctlSelDateTest, TickingTheBoxRaisesTheEventAndBoldsTheRow)
{
    QSignalSpy changed(&w, &ctlSelDate::SelezioneModificata);
    // Changing the item directly acts like the user's click on the box, so the event is expected,
    // unlike for a tick set through setSelezionata.
    row(1)->setCheckState(0, Qt::Checked);
    EXPECT_TRUE(w.Selezionata(2));
    EXPECT_TRUE(row(1)->font(0).bold());
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][0].toInt(), 2);
    EXPECT_TRUE(w.InteroAnno(2));
    // A number beyond the last period is answered with false.
    EXPECT_FALSE(w.Selezionata(7));
}

TEST_F(ctlSelDateTest, HostTickRaisesNothing)
{
    QSignalSpy changed(&w, &ctlSelDate::SelezioneModificata);
    w.setSelezionata(1, true);
    EXPECT_TRUE(row(0)->checkState(0) == Qt::Checked);
    EXPECT_EQ(changed.count(), 0);
}

TEST_F(ctlSelDateTest, InactivePeriodIsClearedAndCannotBeTicked)
{
    w.setSelezionata(3, true);
    // Switching a period off takes away its tick and empties its start cell, so no dates are left
    // on show for a period that cannot be chosen.
    w.setVoceAttiva(3, false);
    EXPECT_FALSE(w.Selezionata(3));
    EXPECT_EQ(row(2)->text(1), "");
    EXPECT_FALSE(w.findChild<QPushButton*>("PulsPer")->isVisible());
    QSignalSpy changed(&w, &ctlSelDate::SelezioneModificata);
    // The list itself accepts the tick at first; the control has to set the box back, and neither
    // change may raise the event.
    row(2)->setCheckState(0, Qt::Checked);
    EXPECT_FALSE(w.Selezionata(3));
    EXPECT_EQ(row(2)->checkState(0), Qt::Unchecked);
    EXPECT_EQ(changed.count(), 0);
}

struct MenuCase {
    const char* id;
    const char* action;
    const char* startBefore;
    const char* start;
    const char* end;
};

// All expected dates follow from the pinned 17/03/2024. The week runs from Monday to Sunday, so on
// that Sunday it is 11/03 to 17/03 and not the week that follows. Month actions count from 0,
// which makes MnMese1 February, and they take the year of the row's start, or the pinned year when
// it is empty. MnAnno0 is three years back, 2021.
const MenuCase kMenu[] = {
    {"today", "MnOggi", "01/01/2024", "17/03/2024", "17/03/2024"},
    {"week_on_sunday", "MnSetCorr", "01/01/2024", "11/03/2024", "17/03/2024"},
    {"february_of_row_year", "MnMese1", "15/06/2023", "01/02/2023", "28/02/2023"},
    {"february_empty_row_leap_year", "MnMese1", "", "01/02/2024", "29/02/2024"},
    {"current_month_of_row_year", "MnMeseCorr", "15/06/2022", "01/03/2022", "31/03/2022"},
    {"first_year_entry", "MnAnno0", "", "01/01/2021", "31/12/2021"},
    {"current_year", "MnAnnoCorr", "", "01/01/2024", "31/12/2024"},
};

class ctlSelDateMenuTest : public ctlSelDateTest, public ::testing::WithParamInterface<MenuCase> {};

TEST_P(ctlSelDateMenuTest, WritesTheSelectedRow)
{
    const MenuCase& c = GetParam();
    // An empty text gives an invalid QDate, which leaves the start cell empty. This comes before
    // the spy is created, so just the menu action is counted.
    w.setDataIni(2, QDate::fromString(QString::fromUtf8(c.startBefore), "dd/MM/yyyy"));
    list()->setCurrentItem(row(1));
    QSignalSpy changed(&w, &ctlSelDate::SelezioneModificata);
    trigger(QString::fromUtf8(c.action));
    EXPECT_EQ(row(1)->text(1), QString::fromUtf8(c.start));
    EXPECT_EQ(row(1)->text(2), QString::fromUtf8(c.end));
    // The action writes two cells but raises one event for the row.
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][0].toInt(), 2);
}

INSTANTIATE_TEST_SUITE_P(Cases, ctlSelDateMenuTest, ::testing::ValuesIn(kMenu),
                         [](const auto& info) { return std::string(info.param.id); });

TEST_F(ctlSelDateTest, MenuWithoutSelectedRowDoesNothing)
{
    list()->setCurrentItem(nullptr);
    QSignalSpy changed(&w, &ctlSelDate::SelezioneModificata);
    trigger("MnOggi");
    EXPECT_EQ(changed.count(), 0);
}

TEST_F(ctlSelDateTest, TypedShortDateIsCompletedAndEditorMovesToTheEnd)
{
    w.setSelezionata(1, true);
    list()->setCurrentItem(row(0));
    list()->setFocus();
    // Return on the list opens the editor on the start date. Its tag holds the cell's column
    // counted from 1, so "2" is the start and "3" the end.
    QTest::keyClick(list(), Qt::Key_Return);
    ASSERT_TRUE(editor()->isVisible());
    EXPECT_EQ(editor()->property("tag").toString(), "2");
    QSignalSpy changed(&w, &ctlSelDate::SelezioneModificata);
    // The editor opens with the old date in it; selecting everything makes the typed keys replace
    // it.
    editor()->selectAll();
    QTest::keyClicks(editor(), "0503");
    QTest::keyClick(editor(), Qt::Key_Return);
    // The four digits are read as day and month, 05 and 03, and the year 2024 is added.
    EXPECT_EQ(row(0)->text(1), "05/03/2024");
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(editor()->property("tag").toString(), "3");

    // letters keep the old end and still raise the event
    editor()->selectAll();
    QTest::keyClicks(editor(), "abc");
    QTest::keyClick(editor(), Qt::Key_Return);
    EXPECT_EQ(row(0)->text(2), "31/12/2024");
    EXPECT_EQ(changed.count(), 2);
    // After the end date there is no further cell to fill, so confirming it closes the editor.
    EXPECT_FALSE(editor()->isVisible());
}

TEST_F(ctlSelDateTest, ZeroDateEmptiesTheCell)
{
    w.setDataIni(1, QDate(1899, 12, 30));
    EXPECT_EQ(row(0)->text(1), "");
    // With its start empty the period is no longer valid, although its end is still there.
    EXPECT_FALSE(w.SelPeriodoOk(1));
    w.setDataIni(1, QDate(2024, 3, 5));
    EXPECT_EQ(row(0)->text(1), "05/03/2024");
    // The end was not touched, so the condition joins the new start with the 31/12/2024 loaded by
    // the fixture, both written month first.
    EXPECT_EQ(w.QuerySqlPeriodo(1, "D"), "D>=#03/05/2024# AND D <=#12/31/2024#");
}

}  // namespace

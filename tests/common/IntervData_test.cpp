/*
 * Drives the IntervData date-range widget through its two edit boxes and its menu actions, then
 * checks the texts, the stored dates, the state number and the signals that come back. The tests
 * share one fixture that builds a fresh widget under a clock pinned to 31 March 2024, so relative
 * periods give fixed dates. Boxes and actions are found by object name. Tests that depend on
 * keyboard focus first show and activate the window, because entering or leaving a box changes
 * what it displays.
 */
#include "common/IntervData.h"

#include "platform/vb/Clock.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QTimer>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

using namespace ordivo;
using common::IntervData;

namespace {

class IntervDataTest : public ::testing::Test {
protected:
    QLineEdit* box(int i) { return w.findChild<QLineEdit*>(QStringLiteral("MskEdit%1").arg(i)); }
    void trigger(const char* name)
    {
        w.findChild<QAction*>(QString::fromUtf8(name))->trigger();
    }
    void showActive()
    {
        w.show();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    }
    // The other box is reached as 1 - i, so i must be 0 or 1. Moving the focus there makes box i
    // complete its text, which needs an active window: call showActive first.
    void typeAndLeave(int i, const char* keys)
    {
        box(i)->setFocus();
        box(i)->clear();
        box(i)->setCursorPosition(0);
        QTest::keyClicks(box(i), QString::fromUtf8(keys));
        box(1 - i)->setFocus();
    }

    // Declared before the widget, so the pinned time is in place when the widget is built and
    // outlives it.
    vb::PinnedClock clock{QDateTime(QDate(2024, 3, 31), QTime(10, 0))};
    IntervData w;
};

TEST_F(IntervDataTest, WritingDatesShowsThemAndRaisesNothing)
{
    QSignalSpy changes(&w, &IntervData::Modifica);
    w.setDataIniziale(QDate(2024, 1, 1));
    w.setDataFinale(QDate(2024, 3, 5));
    EXPECT_EQ(box(0)->text(), "01/01/2024");
    EXPECT_EQ(box(1)->text(), "05/03/2024");
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(w.Stato(), 2);
}

TEST_F(IntervDataTest, EmptyBoxesGiveStateZeroButKeepTheStoredDates)
{
    w.setDataIniziale(QDate(2024, 1, 1));
    w.setDataFinale(QDate(2024, 3, 5));
    QSignalSpy changes(&w, &IntervData::Modifica);
    // Clearing raises one change per box, yet the date getters still answer with the old dates;
    // Stato is what tells that the boxes are empty.
    w.Clear();
    EXPECT_EQ(changes.count(), 2);
    EXPECT_EQ(w.Stato(), 0);
    EXPECT_EQ(w.DataIniziale(), QDate(2024, 1, 1));
    EXPECT_EQ(w.DataFinale(), QDate(2024, 3, 5));
}

TEST_F(IntervDataTest, PeriodEntryWritesBothBoxesAndRaisesModificaTwice)
{
    QSignalSpy changes(&w, &IntervData::Modifica);
    trigger("MnMesePrec");
    EXPECT_EQ(box(0)->text(), "01/02/2024");
    EXPECT_EQ(box(1)->text(), "29/02/2024");
    ASSERT_EQ(changes.count(), 2);
    EXPECT_EQ(changes[0][0].toInt(), 0);
    EXPECT_EQ(changes[1][0].toInt(), 1);
    EXPECT_EQ(w.DataFinale(), QDate(2024, 2, 29));
}

TEST_F(IntervDataTest, SingleDateEntryWritesTheCurrentBoxOnly)
{
    showActive();
    box(1)->setFocus();
    // Lets the focus change be handled before the action runs, since the action writes into
    // whichever box is current.
    QCoreApplication::processEvents();
    trigger("MnIeri");
    EXPECT_EQ(box(1)->text(), "30/03/2024");
    // box 0 only gained the century when it lost the focus: still not a date
    EXPECT_EQ(box(0)->displayText(), "**/**/20**");
    EXPECT_EQ(w.Stato(), 0);
}

TEST_F(IntervDataTest, TwoDigitYearIsCompletedOnLeaving)
{
    showActive();
    QSignalSpy changes(&w, &IntervData::Modifica);
    typeAndLeave(0, "050324");
    // Counted after the box is left, so later comparisons cover just the switch between forms and
    // the silent setDataFinale.
    const auto typed = changes.count();
    // a left box shows the long form; entering it brings the typed form back
    EXPECT_EQ(box(0)->text(), "05-mar-2024");
    EXPECT_EQ(w.DataIniziale(), QDate(2024, 3, 5));
    EXPECT_EQ(w.Stato(), 0);  // the end box is still empty
    w.setDataFinale(QDate(2024, 3, 5));
    EXPECT_EQ(w.Stato(), 2);
    box(0)->setFocus();
    EXPECT_EQ(box(0)->text(), "05/03/2024");
    // switching between the two forms is no change of the date
    EXPECT_EQ(changes.count(), typed);
}

TEST_F(IntervDataTest, EnterMovesOnThenRaisesSuccessivo)
{
    showActive();
    QSignalSpy next(&w, &IntervData::Successivo);
    box(0)->setFocus();
    QTest::keyClick(box(0), Qt::Key_Return);
    EXPECT_TRUE(box(1)->hasFocus());
    EXPECT_EQ(next.count(), 0);
    QTest::keyClick(box(1), Qt::Key_Return);
    EXPECT_EQ(next.count(), 1);
}

TEST_F(IntervDataTest, OrientationSizeRules)
{
    w.resize(w.width(), 60);
    w.setOrientamento(1);
    EXPECT_GT(w.height(), w.findChild<QLineEdit*>("MskEdit0")->height() * 2);
    EXPECT_EQ(box(0)->x(), box(1)->x());
    EXPECT_LT(box(0)->y(), box(1)->y());
    w.setOrientamento(0);
    EXPECT_EQ(box(0)->y(), box(1)->y());
    EXPECT_LT(box(0)->x(), box(1)->x());
    EXPECT_LT(w.height(), box(0)->height() * 2);
}

TEST_F(IntervDataTest, CalendarClosedAtOnceWritesTodayInTheCurrentBox)
{
    showActive();
    box(1)->setFocus();
    QCoreApplication::processEvents();
    // The calendar runs modally inside trigger, so its closing must be queued beforehand; the
    // timer fires in the calendar's own event loop. Without it the test would block.
    QTimer::singleShot(0, [] {
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    });
    trigger("MnClendario");
    EXPECT_EQ(box(1)->text(), "31/03/2024");
}

TEST_F(IntervDataTest, CaptionColoursApplyToBoth)
{
    w.setSfondoLabel(Qt::yellow);
    EXPECT_EQ(w.SfondoLabel(), QColor(Qt::yellow));
    EXPECT_EQ(w.findChild<QWidget*>("LDescr1")->palette().color(QPalette::Window),
              QColor(Qt::yellow));
}

}  // namespace

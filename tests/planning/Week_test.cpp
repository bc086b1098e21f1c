// The week agenda window offscreen: what it shows for the given day and what it answers.
#include "planning/Week.h"

#include "support/ArchiveFixture.h"
#include "support/QStringPrinter.h"
#include "support/ScopedScriptedPrompter.h"

#include "common/ProgramState.h"

#include "platform/db/Recordset.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace ordivo;
using namespace ordivo::planning;

namespace {

// These tests drive the modal agenda window from inside its own event loop and compare what it
// shows, what it answers and what it leaves in AGENDA. The window reaches the archive through the
// global common::DbPrincipale, so the fixture points that global at its own database, and a test
// can close it to make a read or a save fail.
class WeekWindow : public test::ArchiveTest {
protected:
    void SetUp() override
    {
        ArchiveTest::SetUp();
        common::DbPrincipale = m_db;
    }
    void TearDown() override
    {
        // An empty handle replaces the global before the base teardown, so this test's archive
        // does not stay reachable through it.
        common::DbPrincipale = db::Database();
        ArchiveTest::TearDown();
    }
    // Runs act on the week window once it is shown, then Apri's answer.
    QString open(const QDate& gg, std::function<void(QWidget&)> act)
    {
        // The zero timer is queued before Apri blocks and fires once the window's event loop runs.
        // The callback must therefore close the window, or Apri would not return.
        QTimer::singleShot(0, [act] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w) {
                ADD_FAILURE() << "the week agenda is not shown";
                return;
            }
            act(*w);
        });
        return Week::Apri(gg);
    }
    static QPlainTextEdit* box(QWidget& w, int i)
    {
        // Boxes are numbered from Monday: T0 is Monday and T6 is Sunday.
        return w.findChild<QPlainTextEdit*>(QString("T%1").arg(i));
    }
    static void close(QWidget& w) { w.findChild<QPushButton*>("Chiudi")->click(); }
};

TEST_F(WeekWindow, SundayOpensItsWeekAndAnswersTheNotes)
{
    // Date literals put the month first, so this is 10 March, the Tuesday of the week that holds
    // Sunday 15 March.
    m_db.execute("INSERT INTO AGENDA (GIORNO, TESTO) VALUES (#03/10/2026#, 'Tuesday')");
    QString monday, sundayColour, focused, tuesday;
    const QString answer = open({2026, 3, 15}, [&](QWidget& w) {
        monday = w.findChild<QLabel*>("LGiorno0")->text();
        sundayColour = w.findChild<QLabel*>("LGiorno6")->styleSheet();
        tuesday = box(w, 1)->toPlainText();
        // With no focused widget the name stays empty, and the check below fails instead of
        // reading a null pointer.
        if (w.focusWidget())
            focused = w.focusWidget()->objectName();
        box(w, 6)->setPlainText("Sunday lunch");
        close(w);
    });
    // One character per day from Monday: the stored Tuesday note sets index 1 and the typed Sunday
    // note index 6.
    EXPECT_EQ(answer, "0100001");
    EXPECT_EQ(monday, "lun 09/03/2026");
    EXPECT_TRUE(sundayColour.contains("255, 0, 0")) << sundayColour.toStdString();
    EXPECT_EQ(tuesday, "Tuesday");
    EXPECT_EQ(focused, "T6");
    db::Recordset rs = m_db.openRecordset("SELECT TESTO FROM AGENDA WHERE GIORNO = #03/15/2026#");
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.value(0).toString(), "Sunday lunch");
}

TEST_F(WeekWindow, ALineBreakTypedIsStoredAsTheArchiveKeepsLines)
{
    m_db.execute("INSERT INTO AGENDA (GIORNO, TESTO) VALUES (#03/10/2026#, ?)",
                 db::ExecuteMode::FailOnError, {QStringLiteral("Rossi\r\nBianchi")});
    QString tuesday;
    open({2026, 3, 9}, [&](QWidget& w) {
        tuesday = box(w, 1)->toPlainText();
        box(w, 2)->setFocus();
        QTest::keyClicks(box(w, 2), "Verdi");
        QTest::keyClick(box(w, 2), Qt::Key_Return);
        QTest::keyClicks(box(w, 2), "Neri");
        close(w);
    });
    EXPECT_EQ(tuesday, "Rossi\nBianchi");  // one line break on screen, not two
    db::Recordset rs = m_db.openRecordset(
        "SELECT TESTO FROM AGENDA WHERE GIORNO >= #03/10/2026# ORDER BY GIORNO");
    ASSERT_EQ(rs.recordCount(), 2);
    // Tuesday was shown but not edited, so closing the window must leave its stored line break as
    // it was.
    EXPECT_EQ(rs.value(0).toString(), "Rossi\r\nBianchi");
    rs.moveNext();
    EXPECT_EQ(rs.value(0).toString(), "Verdi\r\nNeri");
}

TEST_F(WeekWindow, BoxesColourWithTheirContent)
{
    QColor empty, filled;
    open({2026, 3, 9}, [&](QWidget& w) {
        // Blanks alone count as an empty box, while a letter between blanks counts as content.
        box(w, 2)->setPlainText("  ");
        empty = box(w, 2)->palette().color(QPalette::Base);
        box(w, 2)->setPlainText(" x ");
        filled = box(w, 2)->palette().color(QPalette::Base);
        box(w, 2)->clear();
        close(w);
    });
    EXPECT_EQ(empty, QColor(0xD0, 0xD0, 0xD0));
    EXPECT_EQ(filled, QColor(0xFF, 0xFF, 0xEE));
}

TEST_F(WeekWindow, UnreadableWeekIsReportedAndAnswersNothing)
{
    test::ScopedScriptedPrompter boxes;
    boxes.expectMsgBox(ui::vbOK);
    common::DbPrincipale.close();
    // Apri is called directly because no window should open here, so there is nothing for a
    // callback to close.
    EXPECT_EQ(Week::Apri({2026, 3, 9}), "");
    EXPECT_EQ(boxes.shown().size(), 1);
}

TEST_F(WeekWindow, FailedSaveKeepsTheNotesOnScreenOnce)
{
    test::ScopedScriptedPrompter boxes;
    // Each of the two attempts to close fails to save and shows its own message, so two answers
    // are needed.
    boxes.expectMsgBox(ui::vbOK).expectMsgBox(ui::vbOK);
    bool stillShown = false;
    const QString answer = open({2026, 3, 9}, [&](QWidget& w) {
        box(w, 0)->setPlainText("typed");
        common::DbPrincipale.close();
        close(w);
        // Read between the two clicks: the first failure must keep the window open, and the second
        // click lets it go with an empty answer.
        stillShown = w.isVisible();
        close(w);
    });
    EXPECT_TRUE(stillShown);
    EXPECT_EQ(answer, "");
    EXPECT_EQ(boxes.shown().size(), 2);
}

}  // namespace

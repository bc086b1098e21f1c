/*
 * Checks that an exception leaving an event handler or slot ends up as a message box while the
 * program keeps running, and that the box's wording, Qt's standard texts and the calendar are
 * Italian. The text cases throw, catch and format an exception directly. The guard cases let it
 * escape into Qt's event dispatch, which relies on the process-wide application object being an
 * Application. A scripted prompter stands in for the real boxes: expectations are queued before
 * the action that raises them.
 */
#include "platform/ui/Application.h"
#include "platform/ui/UnhandledError.h"
#include "platform/ui/WaitCursor.h"
#include "platform/vb/Error.h"
#include "support/ScopedScriptedPrompter.h"

#include <QCalendarWidget>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace ordivo::ui {
namespace {

// raise throws instead of handing back an exception object, so a type outside std::exception, such
// as int, fits in the same table.
struct TextCase {
    const char* id;
    std::function<void()> raise;
    const char* text;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TextCase.
void PrintTo(const TextCase& c, std::ostream* os) {
    *os << c.id;
}

// An Error keeps its number, an exception without one loses the quoted part of the first line, and
// the int gets a fixed text because it carries no message. bad_alloc is a std::exception too, so
// its row pins that it is told apart from the plain ones and gets number 7.
const TextCase kTexts[] = {
    {"legacy_numbered", [] { throw Error(3022, "Chiave duplicata"); },
     "Errore di run-time '3022':\n\nChiave duplicata"},
    {"accented_description", [] { throw Error(94, "Uso non valido di Null: è vuoto"); },
     "Errore di run-time '94':\n\nUso non valido di Null: è vuoto"},
    {"plain_exception", [] { throw std::runtime_error("disco pieno"); },
     "Errore di run-time:\n\ndisco pieno"},
    {"out_of_memory", [] { throw std::bad_alloc(); },
     "Errore di run-time '7':\n\nMemoria esaurita"},
    {"not_an_exception", [] { throw 5; }, "Errore di run-time:\n\nErrore imprevisto"},
};

class UnhandledTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(UnhandledTextTest, WordedAsTheOldRunTime) {
    std::exception_ptr error;
    try {
        GetParam().raise();
    } catch (...) {
        // The exception_ptr keeps the exception alive after the handler ends, so it can be
        // formatted outside the catch block.
        error = std::current_exception();
    }
    EXPECT_EQ(displayText(unhandledErrorText(error)), QString::fromUtf8(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(Cases, UnhandledTextTest, ::testing::ValuesIn(kTexts),
                         [](const auto& info) { return std::string(info.param.id); });

class Thrower : public QObject {
public:
    bool event(QEvent* e) override {
        if (e->type() == QEvent::User) {
            // Counted before the throw, so a second delivery of the same event would show as 2.
            ++handled;
            throw Error(3022, "Chiave duplicata");
        }
        return QObject::event(e);
    }
    int handled = 0;
};

// Precondition of the guard tests here: under a plain QApplication nothing would turn the escaping
// exceptions into boxes.
TEST(ErrorGuardTest, TestsRunUnderTheGuardingApplication) {
    ASSERT_NE(qobject_cast<Application*>(QCoreApplication::instance()), nullptr);
}

// The tests run with LC_ALL=C: widgets still name months and days in Italian.
TEST(ApplicationLocaleTest, WidgetsSpeakItalianWhateverTheMachine) {
    QCalendarWidget calendar;
    // QLocale counts months and days from 1 and starts the week on Monday, so 12 is December and
    // day 1 is Monday.
    EXPECT_EQ(calendar.locale().monthName(12), "dicembre");
    EXPECT_EQ(calendar.locale().dayName(1, QLocale::ShortFormat), "lun");
    EXPECT_EQ(calendar.firstDayOfWeek(), Qt::Monday);
}

TEST(ErrorGuardTest, ErrorFromEventHandlerIsShownAndHourglassTakenDown) {
    test::ScopedScriptedPrompter boxes;
    boxes.expectMsgBox(vbOK, "Errore di run-time '3022'");
    Thrower target;
    ImpostaClessidra(true);
    // Still in scope at the checks below, so the zero depth and the missing override cursor come
    // from the error handling and not from this object's destructor.
    WaitCursor busy;
    QCoreApplication::postEvent(&target, new QEvent(QEvent::User));
    // Delivers the event synchronously, without an event loop. Reaching the next line already
    // shows that the exception did not get through.
    QCoreApplication::sendPostedEvents(&target, QEvent::User);
    EXPECT_EQ(target.handled, 1);
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].text(), "Errore di run-time '3022':\n\nChiave duplicata");
    EXPECT_EQ(boxes.shown()[0].icon(), vbCritical);
    EXPECT_EQ(boxes.shown()[0].buttons(), vbOKOnly);
    EXPECT_EQ(boxes.shown()[0].shownTitle(), "Ordivo");
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(waitCursorDepth(), 0);
}

TEST(ErrorGuardTest, ErrorFromSlotEndsThatActionAndTheLoopGoesOn) {
    test::ScopedScriptedPrompter boxes;
    boxes.expectMsgBox(vbOK, "disco pieno");
    QEventLoop loop;
    bool later = false;
    QTimer::singleShot(0, &loop, [] { throw std::runtime_error("disco pieno"); });
    QTimer::singleShot(5, &loop, [&] {
        later = true;
        loop.quit();
    });
    // A watchdog: if the loop is never quit, exec() returns 1 after five seconds and the test
    // fails instead of hanging.
    QTimer::singleShot(5000, &loop, [&] { loop.exit(1); });
    EXPECT_EQ(loop.exec(), 0);
    EXPECT_TRUE(later);
}

// The usual road: a button's handler fails; the button still works for the next try.
TEST(ErrorGuardTest, ErrorFromButtonHandlerLeavesButtonUsable) {
    test::ScopedScriptedPrompter boxes;
    boxes.expectMsgBox(vbOK, "Chiave duplicata").expectMsgBox(vbOK, "Chiave duplicata");
    QPushButton button("Salva");
    int clicks = 0;
    QObject::connect(&button, &QPushButton::clicked, [&] {
        ++clicks;
        throw Error(3022, "Chiave duplicata");
    });
    button.show();
    QTest::mouseClick(&button, Qt::LeftButton);
    // clicked is emitted during the mouse release, so the exception cuts into the button's own
    // handling; the pressed look must not stick.
    EXPECT_FALSE(button.isDown());
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(clicks, 2);
}

// An error inside a modal window ends the handler, not the window or its opener.
TEST(ErrorGuardTest, ErrorInsideModalWindowLeavesItOpen) {
    test::ScopedScriptedPrompter boxes;
    boxes.expectMsgBox(vbOK, "Chiave duplicata");
    QDialog dialog;
    Thrower target;
    bool openAfterError = false;
    // The timer fires once exec() is running, so the error is raised inside the dialog's nested
    // loop.
    QTimer::singleShot(0, &dialog,
                       [&] { QCoreApplication::postEvent(&target, new QEvent(QEvent::User)); });
    QTimer::singleShot(20, &dialog, [&] {
        openAfterError = dialog.isVisible();
        dialog.accept();
    });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_TRUE(openAfterError);
    EXPECT_EQ(target.handled, 1);
}

// Qt's own dialogs and buttons read Italian: the standard buttons, the print dialog and the
// file chooser's labels.
TEST(QtTextsTest, StandardDialogsAreItalian) {
    QDialogButtonBox box(QDialogButtonBox::Cancel | QDialogButtonBox::Yes);
    EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text().remove(u'&'), "Annulla");
    EXPECT_EQ(box.button(QDialogButtonBox::Yes)->text().remove(u'&'), "Sì");
    QPrinter printer;
    QPrintDialog print(&printer);
    EXPECT_EQ(print.windowTitle(), "Stampa");
    QFileDialog chooser;
    // The non-native dialog is built from child widgets. A native one would leave no QLabel to
    // search.
    chooser.setOption(QFileDialog::DontUseNativeDialog);
    QStringList labels;
    for (const QLabel* label : chooser.findChildren<QLabel*>())
        labels << label->text().remove(u'&');
    EXPECT_TRUE(labels.contains("Cerca in:")) << labels.join(" | ").toStdString();
}

// A step of an action that fails is shown and answers false, so the action stops there; one
// that works shows nothing.
TEST(ErrorGuardTest, StepReportsItsErrorAndAnswersFalse) {
    test::ScopedScriptedPrompter boxes;
    boxes.expectMsgBox(vbOK, "Errore di run-time '3022'");
    int passi = 0;
    EXPECT_TRUE(runReportingError([&] { ++passi; }, prompter()));
    // Checked between the two steps, so a box raised by the successful one can't be mistaken for
    // the failing one's.
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_FALSE(runReportingError([&] {
        ++passi;
        throw Error(3022, "Chiave duplicata");
    }, prompter()));
    EXPECT_EQ(passi, 2);
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].text(), "Errore di run-time '3022':\n\nChiave duplicata");
    EXPECT_EQ(boxes.shown()[0].icon(), vbCritical);
}

}  // namespace
}  // namespace ordivo::ui

/*
 * Opens the shared wait window in its two ways, with a build line or with a plain caption, and
 * checks its labels, its progress bar and the hourglass depth. The tests work on the one instance
 * that Wait::instance() hands out and find its parts by object name. Window and cursor outlive a
 * test body, so the fixture unloads the one and resets the other after each test. One test reads
 * pixels back from the screen, because the window must paint while its caller keeps the event loop
 * busy.
 */
#include "common/Wait.h"

#include "platform/ui/SharedInstance.h"
#include "platform/ui/WaitCursor.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QScreen>
#include <QWindow>

using namespace ordivo;

namespace {

class WaitTest : public ::testing::Test {
protected:
    // The cursor is reset directly and not left to the unload: as the last test shows, the depth
    // is checked after the deferred deletes have been delivered, and nothing delivers them here.
    void TearDown() override
    {
        ui::SharedInstance<common::Wait>::unload();
        ui::resetWaitCursor();
    }
};

TEST_F(WaitTest, InizializzaShowsVersionAndAnEmptyBarUnderTheHourglass)
{
    common::Wait& w = common::Wait::instance();
    w.Inizializza(QStringLiteral("JET 4.0"), 1);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Attenzione"));
    EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("LVers"))->text(), QStringLiteral("Build: JET 4.0"));
    auto* bar = w.findChild<QProgressBar*>(QStringLiteral("PrgBar"));
    // The second argument of Inizializza is the bar's maximum, so with 1 a single step fills it.
    EXPECT_EQ(bar->maximum(), 1);
    EXPECT_EQ(bar->value(), 0);
    // Showing the window takes one level of the hourglass, which has to be given back when the
    // window goes.
    EXPECT_EQ(ui::waitCursorDepth(), 1);

    w.setDescrizione(QStringLiteral("Adeguamento Data Base per compatibilità con Microsoft Office 2000"));
    w.setValore(1);
    EXPECT_EQ(bar->value(), 1);
    // The label is compared by its beginning, so the check does not depend on how the rest of the
    // long text is set.
    EXPECT_TRUE(w.findChild<QLabel*>(QStringLiteral("LDescr"))->text().startsWith(
        QStringLiteral("Adeguamento")));
}

TEST_F(WaitTest, OtherWorkShowsItsCaptionWithoutTheBuildLine)
{
    common::Wait& w = common::Wait::instance();
    w.Mostra(QStringLiteral("Estrazione dati in corso..."), 1);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("Label1"))->text(),
              QStringLiteral("Estrazione dati in corso..."));
    // isHidden tells that the label itself was hidden, whatever the state of the window around it.
    EXPECT_TRUE(w.findChild<QLabel*>(QStringLiteral("LVers"))->isHidden());
}

// The caller's work holds the event loop from the moment the window is shown: what it is told
// must reach the screen without the loop turning, or the user sees nothing until the end.
TEST_F(WaitTest, WhatItIsToldReachesTheScreenWhileTheCallerWorks)
{
    common::Wait& w = common::Wait::instance();
    w.Mostra(QStringLiteral("Ricostruzione indici"), 5);
    ASSERT_NE(w.windowHandle(), nullptr);
    // No events are processed between Mostra and this line, so the window has to be exposed by the
    // time Mostra returns.
    EXPECT_TRUE(w.windowHandle()->isExposed());
    auto* descr = w.findChild<QLabel*>(QStringLiteral("LDescr"));
    w.setDescrizione(QStringLiteral("Ricostruzione indici e compattamento database"));
    w.setValore(3);
    // The grab below works in screen coordinates, so the label's corner is mapped from its own
    // system first.
    const QRect area(descr->mapToGlobal(QPoint(0, 0)), descr->size());
    ASSERT_FALSE(area.isEmpty());
    const QImage screen = QGuiApplication::primaryScreen()
                              ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
                              .toImage();
    ASSERT_FALSE(screen.isNull()) << "the window never reached the screen";
    // A label that was not painted would be one flat colour. Each pixel is compared with the one
    // at the top left, and the scan stops at the first that differs, which the drawn text
    // provides.
    bool oneColour = true;
    for (int y = 0; y < screen.height() && oneColour; ++y)
        for (int x = 0; x < screen.width() && oneColour; ++x)
            oneColour = screen.pixel(x, y) == screen.pixel(0, 0);
    EXPECT_FALSE(oneColour) << "the description is not on screen";
}

TEST_F(WaitTest, UnloadRestoresThePointerAlsoWithoutDescription)
{
    common::Wait::instance().Inizializza(QStringLiteral("JET 4.0"), 1);
    ASSERT_TRUE(ui::SharedInstance<common::Wait>::unload());
    // No event loop runs in the test, so a deferred delete would stay queued; sending it by hand
    // lets the window be destroyed before the depth is read.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(ui::waitCursorDepth(), 0);
}

}  // namespace

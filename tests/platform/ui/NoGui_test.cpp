// Logic that shows the hourglass or lays out in twips also runs under a core application only.
#include "platform/ui/Twips.h"
#include "platform/ui/WaitCursor.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <gtest/gtest.h>

namespace ordivo::ui {
namespace {

TEST(NoGuiTest, RunsUnderCoreApplicationOnly) {
    ASSERT_NE(QCoreApplication::instance(), nullptr);
    ASSERT_EQ(qobject_cast<QGuiApplication*>(QCoreApplication::instance()), nullptr);
}

TEST(NoGuiTest, HourglassOnlyCounts) {
    ImpostaClessidra(true);
    {
        WaitCursor busy;
        EXPECT_EQ(waitCursorDepth(), 2);
    }
    ImpostaClessidra(false);
    EXPECT_EQ(waitCursorDepth(), 0);
}

TEST(NoGuiTest, TwipsAtNinetySixDpiWithoutScreen) {
    EXPECT_DOUBLE_EQ(logicalDpi(Axis::X), 96.0);
    EXPECT_EQ(twipsToPixels(1440, Axis::Y), 96);
}

}  // namespace
}  // namespace ordivo::ui

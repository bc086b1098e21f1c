#include "platform/ui/WaitCursor.h"

#include <QCursor>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <memory>

namespace ordivo::ui {
namespace {

// Qt's own stack of override cursors, which is what the screen shows.
int qtOverrideDepth() {
    int depth = 0;
    while (QGuiApplication::overrideCursor()) {
        QGuiApplication::restoreOverrideCursor();
        ++depth;
    }
    for (int i = 0; i < depth; ++i)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    return depth;
}

class WaitCursorTest : public ::testing::Test {
protected:
    void TearDown() override {
        resetWaitCursor();
        EXPECT_EQ(qtOverrideDepth(), 0) << "a test left an hourglass up";
    }
};

TEST_F(WaitCursorTest, LegacySwitchSetTwiceClearedOnce) {
    ImpostaClessidra(true);
    ImpostaClessidra(true);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    ImpostaClessidra(false);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(waitCursorDepth(), 0);
}

TEST_F(WaitCursorTest, ClearingWhatWasNeverSetLeavesOthersAlone) {
    WaitCursor scope;
    ImpostaClessidra(false);
    EXPECT_EQ(qtOverrideDepth(), 1);
}

TEST_F(WaitCursorTest, InnerScopeEndingKeepsOuterHourglass) {
    {
        WaitCursor outer;
        {
            WaitCursor inner;
            EXPECT_EQ(qtOverrideDepth(), 2);
        }
        EXPECT_EQ(qtOverrideDepth(), 1);
    }
    EXPECT_EQ(qtOverrideDepth(), 0);
}

TEST_F(WaitCursorTest, LegacySwitchInsideScopeEndsClean) {
    {
        WaitCursor scope;
        ImpostaClessidra(true);
        EXPECT_EQ(qtOverrideDepth(), 2);
        ImpostaClessidra(false);
        EXPECT_EQ(qtOverrideDepth(), 1);
    }
    EXPECT_EQ(qtOverrideDepth(), 0);
}

// The error guard resets; scopes still alive must then not pop cursors pushed after the reset.
TEST_F(WaitCursorTest, ResetTakesDownAllAndOlderScopesDoNotPopNewerOnes) {
    auto stale = std::make_unique<WaitCursor>();
    ImpostaClessidra(true);
    resetWaitCursor();
    EXPECT_EQ(qtOverrideDepth(), 0);
    WaitCursor fresh;
    stale.reset();
    EXPECT_EQ(qtOverrideDepth(), 1);
    // the legacy switch is off after a reset, so setting it puts one up again
    ImpostaClessidra(true);
    EXPECT_EQ(qtOverrideDepth(), 2);
    ImpostaClessidra(false);
}

}  // namespace
}  // namespace ordivo::ui

/*
 * Resizes a real window and checks how its child widgets follow, including one nested in a frame.
 * Setting the control active takes the window's present size as the base, and each later resize
 * scales the children from the size before it. While inactive, it leaves them alone.
 */
#include "common/ucRedimFinestre.h"

#include <gtest/gtest.h>

#include <QFrame>
#include <QLabel>
#include <QTest>

using namespace ordivo::common;

namespace {

class ucRedimTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The host owns everything created here, so nothing is deleted by hand. The window is
        // shown and exposed before any test resizes it.
        host.resize(400, 300);
        frame = new QFrame(&host);
        frame->setGeometry(40, 30, 200, 100);
        inner = new QLabel("x", frame);
        inner->setGeometry(10, 10, 50, 20);
        redim = new ucRedimFinestre(&host);
        host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    }
    QWidget host;
    QFrame* frame = nullptr;
    QLabel* inner = nullptr;
    ucRedimFinestre* redim = nullptr;
};

TEST_F(ucRedimTest, ActiveControlScalesAndLabelsKeepTheirHeight)
{
    redim->setAttivo(true);
    host.resize(800, 600);
    EXPECT_EQ(frame->geometry(), QRect(80, 60, 400, 200));
    // Both factors are 2. The nested label's position is relative to the frame and doubles too,
    // but its height stays 20.
    EXPECT_EQ(inner->geometry(), QRect(20, 20, 100, 20));
    host.resize(400, 300);  // incremental: back to where it was
    EXPECT_EQ(frame->geometry(), QRect(40, 30, 200, 100));
}

TEST_F(ucRedimTest, InactiveControlLeavesEverything)
{
    redim->setAttivo(true);
    redim->setAttivo(false);
    host.resize(800, 600);
    EXPECT_EQ(frame->geometry(), QRect(40, 30, 200, 100));
}

TEST_F(ucRedimTest, WritingTrueAgainRebases)
{
    redim->setAttivo(false);
    host.resize(800, 600);
    // The base is now 800 by 600 with the frame still at its first geometry, so going to 400 by
    // 300 halves it.
    redim->setAttivo(true);
    host.resize(400, 300);
    EXPECT_EQ(frame->geometry(), QRect(20, 15, 100, 50));
}

}  // namespace

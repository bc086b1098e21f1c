/*
 * Checks the conversions between twips, 1440 to the inch, and pixels in both directions, first at
 * a dpi given by each table row and then for the screen the tests run on.
 */
#include "platform/ui/Twips.h"

#include <gtest/gtest.h>

namespace ordivo::ui {
namespace {

struct TwipsCase {
    const char* id;
    int twips;
    double dpi;
    int pixels;
};

const TwipsCase kToPixels[] = {
    {"inch_at_96", 1440, 96, 96},
    {"one_pixel_at_96", 15, 96, 1},
    {"just_under_half_rounds_down", 7, 96, 0},
    {"just_over_half_rounds_up", 8, 96, 1},
    {"half_rounds_away_from_zero", 45, 80, 3},  // 2.5 pixels
    {"negative_position", -15, 96, -1},
    {"taskbar_allowance", 480, 96, 32},
    {"inch_at_120", 1440, 120, 120},
    {"odd_dpi", 1000, 144, 100},
};

class TwipsToPixelsTest : public ::testing::TestWithParam<TwipsCase> {};

TEST_P(TwipsToPixelsTest, RoundsToNearestPixel) {
    EXPECT_EQ(twipsToPixels(GetParam().twips, GetParam().dpi), GetParam().pixels);
}

INSTANTIATE_TEST_SUITE_P(Cases, TwipsToPixelsTest, ::testing::ValuesIn(kToPixels),
                         [](const auto& info) { return std::string(info.param.id); });

struct PixelsCase {
    const char* id;
    int pixels;
    double dpi;
    int twips;
};

// The other way round, pixels * 1440 / dpi: one pixel at 120 dpi is 1440 / 120 = 12 twips.
const PixelsCase kToTwips[] = {
    {"one_at_96", 1, 96, 15},
    {"one_at_120", 1, 120, 12},
    {"screen_width_at_96", 1024, 96, 15360},
    {"one_at_144_rounds", 1, 144, 10},
    {"one_at_72", 1, 72, 20},
    {"one_at_110_rounds", 1, 110, 13},  // 13.09
};

class PixelsToTwipsTest : public ::testing::TestWithParam<PixelsCase> {};

TEST_P(PixelsToTwipsTest, RoundsToNearestTwip) {
    EXPECT_EQ(pixelsToTwips(GetParam().pixels, GetParam().dpi), GetParam().twips);
}

INSTANTIATE_TEST_SUITE_P(Cases, PixelsToTwipsTest, ::testing::ValuesIn(kToTwips),
                         [](const auto& info) { return std::string(info.param.id); });

// Window tests lay out in pixels from twips; they must not depend on the machine's screen.
TEST(TwipsScreenTest, OffscreenTestScreenHasFifteenTwipsPerPixel) {
    // 15 twips a pixel means 1440 / 15 = 96 dpi; on a screen of another dpi this test fails.
    EXPECT_DOUBLE_EQ(twipsPerPixel(Axis::X), 15.0);
    EXPECT_DOUBLE_EQ(twipsPerPixel(Axis::Y), 15.0);
    EXPECT_EQ(twipsToPixels(1440, Axis::Y), 96);
    EXPECT_EQ(pixelsToTwips(2, Axis::X), 30);
}

}  // namespace
}  // namespace ordivo::ui

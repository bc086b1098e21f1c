// The report window's resize rules, in twips.
#include "platform/report/PreviewWindowLayout.h"

#include <gtest/gtest.h>

namespace ordivo::report {
namespace {

// The expected rectangles keep these widths and heights; the buttons', panel's and viewer's places
// are worked out anew from the window size.
PreviewControls designed()
{
    PreviewControls c;
    c.Puls = {9000, 7000, 1200, 400};
    c.PulsFunz0 = {7700, 7000, 1100, 400};
    c.PulsFunz1 = {6500, 7000, 1000, 400};
    c.FrmExp = {1000, 1000, 6000, 4000};
    c.CrVW = {0, 0, 10000, 6900};
    c.LDescr = {100, 7200, 1500, 250};
    c.LPrinter = {1700, 7200, 2500, 250};
    c.PulsSetupPrinter = {4300, 7150, 800, 350};
    return c;
}

// Expected places for one window size; labelsTop is shared by both labels and the printer setup
// button.
struct ResizeCase {
    const char* id;
    double width, height;
    TwipRect puls, funz0, funz1, panel, viewer;
    double labelsTop;
};
// In "large", Puls sits at 15000 - 1200 - 200 = 13600 and 11000 - 400 - 800 = 9800; each further
// button lies 60 to the left of the one before, as 13600 - 1100 - 60 = 12440. The viewer ends 50
// above the buttons, at 9750, and the labels start 300 below its end. In "tiny" the viewer's
// height stops at 0, so the labels come to 300 although the buttons are at -200.
const ResizeCase kResize[] = {
    {"large", 15000, 11000, {13600, 9800, 1200, 400}, {12440, 9800, 1100, 400},
     {11380, 9800, 1000, 400}, {4500, 3500, 6000, 4000}, {0, 0, 14850, 9750}, 10050},
    {"odd_width_centres_by_halves", 12001, 9001, {10601, 7801, 1200, 400},
     {9441, 7801, 1100, 400}, {8381, 7801, 1000, 400}, {3000.5, 2500.5, 6000, 4000},
     {0, 0, 11851, 7751}, 8051},
    // Smaller than the buttons: the viewer gets no room rather than a negative height.
    {"tiny", 100, 1000, {-1300, -200, 1200, 400}, {-2460, -200, 1100, 400},
     {-3520, -200, 1000, 400}, {-2950, -1500, 6000, 4000}, {0, 0, 0, 0}, 300},
};

class PreviewResize : public ::testing::TestWithParam<ResizeCase> {};

TEST_P(PreviewResize, PlacesEveryControl)
{
    const ResizeCase& c = GetParam();
    const auto placed = layoutPreviewWindow(c.width, c.height, false, designed());
    // Stops the test here, since the lines below dereference the result.
    ASSERT_TRUE(placed);
    EXPECT_EQ(placed->Puls, c.puls);
    EXPECT_EQ(placed->PulsFunz0, c.funz0);
    EXPECT_EQ(placed->PulsFunz1, c.funz1);
    EXPECT_EQ(placed->FrmExp, c.panel);
    EXPECT_EQ(placed->CrVW, c.viewer);
    EXPECT_EQ(placed->LDescr.top, c.labelsTop);
    EXPECT_EQ(placed->LPrinter.top, c.labelsTop);
    EXPECT_EQ(placed->PulsSetupPrinter.top, c.labelsTop);
    // Horizontal places of the labels stay; "Cambia" follows the printer name.
    EXPECT_EQ(placed->LDescr.left, 100);
    // Gives 4215 rather than the designed 4300: the place comes from the printer label's right
    // edge.
    EXPECT_EQ(placed->PulsSetupPrinter.left, 1700 + 2500 + 15);
}

INSTANTIATE_TEST_SUITE_P(Cases, PreviewResize, ::testing::ValuesIn(kResize),
                         [](const auto& info) { return std::string(info.param.id); });

TEST(PreviewResizeMinimised, LeavesTheControlsAlone)
{
    // Same size as the "large" case, so the flag alone makes the result empty.
    EXPECT_FALSE(layoutPreviewWindow(15000, 11000, true, designed()));
    // An inch has 1440 twips: 1440 / 96 = 15.
    EXPECT_EQ(twipsPerPixel(96), 15);
    EXPECT_EQ(twipsPerPixel(144), 10);
}

}  // namespace
}  // namespace ordivo::report

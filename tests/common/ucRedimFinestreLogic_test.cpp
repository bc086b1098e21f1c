/*
 * Checks the arithmetic for resizing a window's controls without creating any widget. ScalaAltezza
 * decides from a control's type and, for one check box, its name and window whether its height may
 * change. FattoreRedim turns a new and an old size into a factor, and RiscalaGeometria applies one
 * factor per axis to a rectangle, using that decision as its last argument.
 */
#include "common/ucRedimFinestreLogic.h"

#include <gtest/gtest.h>

using namespace ordivo::common;

namespace {

struct AltezzaCase {
    const char* id;
    TipoControlloRedim tipo;
    const char* control;
    const char* window;
    bool scaled;
};

// Labels, text boxes, buttons and check boxes keep their height. The one exception needs both the
// control's name and the window's name to match.
const AltezzaCase kAltezza[] = {
    {"label", TipoControlloRedim::Label, "L1", "FOrd", false},
    {"text_box", TipoControlloRedim::TextBox, "T1", "FOrd", false},
    {"button", TipoControlloRedim::CommandButton, "C1", "FOrd", false},
    {"check_box", TipoControlloRedim::CheckBox, "ChkMod", "FOrd", false},
    {"the_one_check_box_scaled", TipoControlloRedim::CheckBox, "ChkMod", "FDettFatTot", true},
    // names compare case-sensitively
    {"other_case_kept", TipoControlloRedim::CheckBox, "chkmod", "FDettFatTot", false},
    {"list_view", TipoControlloRedim::ListView, "Lvw", "FOrd", true},
    {"grid_or_frame", TipoControlloRedim::Altro, "G", "FOrd", true},
};

class ScalaAltezzaTest : public ::testing::TestWithParam<AltezzaCase> {};

TEST_P(ScalaAltezzaTest, KeepsTheHeightOfFixedHeightControls)
{
    const AltezzaCase& c = GetParam();
    EXPECT_EQ(ScalaAltezza(c.tipo, QString::fromUtf8(c.control), QString::fromUtf8(c.window)),
              c.scaled);
}

INSTANTIATE_TEST_SUITE_P(Cases, ScalaAltezzaTest, ::testing::ValuesIn(kAltezza),
                         [](const auto& info) { return std::string(info.param.id); });

TEST(RiscalaGeometria, ScalesPositionAndSize)
{
    // The new size comes first, so 600 over 400 is 1.5 and 150 over 300 is 0.5. The x of 10
    // becomes 15 and the width 150.
    const float fx = FattoreRedim(600, 400);
    const float fy = FattoreRedim(150, 300);
    EXPECT_EQ(RiscalaGeometria(QRect(10, 20, 100, 40), fx, fy, true), QRect(15, 10, 150, 20));
    // A kept height still leaves y scaled: 20 becomes 10 while the height stays 40.
    EXPECT_EQ(RiscalaGeometria(QRect(10, 20, 100, 40), fx, fy, false), QRect(15, 10, 150, 40));
    // An old size of zero gives factor 1, avoiding a division by zero.
    EXPECT_FLOAT_EQ(FattoreRedim(500, 0), 1.0f);
}

}  // namespace

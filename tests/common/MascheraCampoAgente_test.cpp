// Commission figures hidden from users bound to an agent; centring windows.
#include "common/CentraForm.h"
#include "common/MascheraCampoAgente.h"

#include <gtest/gtest.h>

namespace ordivo::common {
namespace {

// One row of the rule table: limited says whether the user is bound to an agent, maskOwn asks for
// hiding on the user's own records too, and the last three fields are the expected mask.
struct FieldCase {
    const char* id;
    bool limited;
    bool maskOwn;
    const char* recordAgent;
    bool locked;
    bool hidden;
    bool tabStop;
};

// The user, when bound, is agent "01".
const FieldCase kFields[] = {
    {"free_user_sees_all", false, false, "02", false, false, true},
    {"free_user_mask_own_flag", false, true, "02", false, false, true},
    {"bound_other_agent", true, false, "02", true, true, false},
    {"bound_own_record", true, false, "01", true, false, false},
    {"bound_mask_own_flag", true, true, "01", true, true, true},
    {"bound_record_without_agent", true, false, "", true, true, false},
};

class AgentFieldMaskTest : public ::testing::TestWithParam<FieldCase> {};

// A bound user gets the field locked in all the cases here. It is also hidden unless the record
// carries the user's own code and maskOwn is off; a record without an agent counts as somebody
// else's. The tab stop survives for a bound user just in the maskOwn case.
TEST_P(AgentFieldMaskTest, LockHideTabStop) {
    const FieldCase& c = GetParam();
    // The code "01" is passed for free users as well, which shows that it has no effect while
    // limited is false.
    const AgentFieldMask mask = agentFieldMask({c.limited, "01"}, c.maskOwn, c.recordAgent);
    EXPECT_EQ(mask.locked, c.locked);
    EXPECT_EQ(mask.hidden, c.hidden);
    EXPECT_EQ(mask.tabStop, c.tabStop);
}

INSTANTIATE_TEST_SUITE_P(Cases, AgentFieldMaskTest, ::testing::ValuesIn(kFields),
                         [](const auto& info) { return std::string(info.param.id); });

// For a bound user maskA is set whoever the record belongs to, while maskB depends on comparing
// the two codes. A free user gets neither mask nor lock.
TEST(MascheraColonneAgente, AgencyColumnAlwaysAgentColumnForOthers) {
    const AgentColumnsMask own = MascheraColonneAgente({true, "01"}, "01");
    EXPECT_TRUE(own.maskA);
    EXPECT_FALSE(own.maskB);
    EXPECT_TRUE(own.locked);
    const AgentColumnsMask other = MascheraColonneAgente({true, "01"}, "02");
    EXPECT_TRUE(other.maskA);
    EXPECT_TRUE(other.maskB);
    const AgentColumnsMask free = MascheraColonneAgente({false, ""}, "02");
    EXPECT_FALSE(free.maskA || free.maskB || free.locked);
}

struct CentreCase {
    const char* id;
    QSize screen;
    QSize window;
    QPoint expected;
};

// The strip is 32 pixels (480 twips at 96 dots per inch).
const CentreCase kCentre[] = {
    {"fits", {1920, 1080}, {800, 600}, {560, 224}},
    {"exactly_fills", {1024, 768}, {1024, 736}, {0, 0}},
    {"taller_than_screen_less_strip", {1024, 768}, {600, 800}, {212, -32}},
};

class PosizioneCentrataTest : public ::testing::TestWithParam<CentreCase> {};

// The strip is taken off the screen height before halving: (1080 - 32 - 600) / 2 = 224. The result
// is not clamped, so a window of 800 on a screen of 768 gets a top of (768 - 32 - 800) / 2 = -32.
TEST_P(PosizioneCentrataTest, CentredAboveStrip) {
    EXPECT_EQ(posizioneCentrata(GetParam().screen, GetParam().window, 32), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, PosizioneCentrataTest, ::testing::ValuesIn(kCentre),
                         [](const auto& info) { return std::string(info.param.id); });

}  // namespace
}  // namespace ordivo::common

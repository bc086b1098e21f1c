/*
 * Checks that Apri shows its title as the prompt and hands back the chosen folder unchanged, with
 * a cancelled choice becoming an empty string. Each case scripts one answer before the call, then
 * looks at the result and at the boxes shown.
 */
#include "common/DirSelector.h"

#include "support/ScopedScriptedPrompter.h"

#include <gtest/gtest.h>

using namespace ordivo;

namespace {

struct PickCase {
    const char* id;
    const char* title;
    std::optional<QString> answer;
    const char* expected;
};

const PickCase kPicks[] = {
    {"cancel_is_empty", "Path Archivi di Ordivo", std::nullopt, ""},
    {"folder_without_separator", "Path Archivi di Ordivo", QStringLiteral("/srv/Dati"), "/srv/Dati"},
    {"root_keeps_separator", "", QStringLiteral("/"), "/"},
};

class DirSelectorTest : public ::testing::TestWithParam<PickCase> {};

TEST_P(DirSelectorTest, ReturnsTheChosenFolderOrNothing)
{
    const PickCase& c = GetParam();
    test::ScopedScriptedPrompter boxes;
    boxes.expectFolder(c.answer);
    const common::DirSelector DirSel;
    EXPECT_EQ(DirSel.Apri(QString::fromUtf8(c.title)), QString::fromUtf8(c.expected));
    // Asserted, not just expected, because the next line reads element 0.
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].prompt, QString::fromUtf8(c.title));
}
INSTANTIATE_TEST_SUITE_P(, DirSelectorTest, ::testing::ValuesIn(kPicks),
                         [](const auto& info) { return std::string(info.param.id); });

}  // namespace

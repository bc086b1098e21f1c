// Test main for window tests: the program's own application object on the offscreen platform,
// so an error escaping a handler reaches the test as a box, and nothing waits for a user.
#include "support/ScriptedPrompter.h"
#include "support/TestBackend.h"
#include "support/TestEnvironment.h"

#include "platform/ui/Application.h"
#include "platform/ui/ScopedPrompter.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ordivo::test::pinTestEnvironment(true);
    ::testing::InitGoogleTest(&argc, argv);
    ordivo::test::chooseBackend(argc, argv);
    ordivo::ui::Application app(argc, argv);
    ordivo::test::ScriptedPrompter strict;
    ordivo::ui::ScopedPrompter use(strict);
    return RUN_ALL_TESTS();
}

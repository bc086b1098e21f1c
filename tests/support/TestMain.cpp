// Test main for logic tests: a core application, and any box a test did not script fails it.
#include "support/ScriptedPrompter.h"
#include "support/TestBackend.h"
#include "support/TestEnvironment.h"

#include "platform/ui/ScopedPrompter.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ordivo::test::pinTestEnvironment(false);
    ::testing::InitGoogleTest(&argc, argv);
    ordivo::test::chooseBackend(argc, argv);
    QCoreApplication app(argc, argv);
    ordivo::test::ScriptedPrompter strict;
    ordivo::ui::ScopedPrompter use(strict);
    return RUN_ALL_TESTS();
}
